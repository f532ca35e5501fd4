/*
 * Freezes a mailing into a shared, constant Mailing and builds each recipient's message from it on
 * request. Copies of a BatchMessages point to the same Mailing, so the text and the encoded parts
 * are stored once. A Maker, when set, takes the place of all this.
 */
#include "core/batch/BatchMessages.h"

#include "core/composing/MessageComposer.h"
#include "smtp/DateClock.h"

#include <QTextDocument>

struct BatchMessages::Mailing
{
    MailingContent content;
    std::unique_ptr<QTextDocument> formatted; // the editor's document as it was at Send
    QList<QByteArray> attachmentParts;
    QList<QByteArray> pictureParts;
    RecipientAttachment ownFile;
};

BatchMessages::BatchMessages(const MailingContent& mailing, QList<QByteArray> attachmentParts,
                             QList<QByteArray> pictureParts, RecipientAttachment ownFile)
{
    auto kept = std::make_shared<Mailing>();
    kept->content = mailing;
    if (mailing.formatted) {
        kept->formatted.reset(mailing.formatted->clone());
        // The copied content still points to the editor's document; from here on it points to the
        // clone, which lives as long as the Mailing.
        kept->content.formatted = kept->formatted.get();
    }
    kept->attachmentParts = std::move(attachmentParts);
    kept->pictureParts = std::move(pictureParts);
    kept->ownFile = std::move(ownFile);
    m_mailing = std::move(kept);
}

BatchMessages::BatchMessages(Maker maker)
    : m_maker(std::move(maker))
{
}

Result<BatchMessages::Message> BatchMessages::make(HeaderList& headers, const Recipient& recipient,
                                                   const QString& sender) const
{
    if (m_maker)
        return m_maker(headers, recipient, sender);
    if (!m_mailing)
        return Failure{Failure::Kind::Other, tr("there is no message to send")};
    Message message;
    // build() fills both headers and message.html, so headers may already be changed when the
    // recipient's file fails below and no message comes back.
    message.body = OutgoingMessage::build(headers, message.html, m_mailing->content, recipient, sender, recipient.email,
                                          MessageComposer::nameOf(recipient), DateClock::now());
    // The recipient's own file is read now, for this message alone.
    Result<QList<QByteArray>> parts = m_mailing->ownFile.partsFor(recipient, m_mailing->attachmentParts);
    if (!parts)
        return parts.failure();
    message.attachmentParts = m_mailing->attachmentParts;
    // The shared parts come first in the list and are cut off here: with 2 shared parts and 3 in
    // the list, mid(2) leaves the recipient's one.
    message.ownParts = parts.value().mid(m_mailing->attachmentParts.size());
    message.relatedParts = m_mailing->pictureParts;
    return message;
}

const RecipientAttachment& BatchMessages::ownFile() const
{
    // A reference is returned, so the unset rule must outlive the call; it serves objects made
    // with a Maker or by default.
    static const RecipientAttachment none;
    return m_mailing ? m_mailing->ownFile : none;
}
