#pragma once

#include "base/Result.h"
#include "core/recipients/Recipient.h"
#include "core/composing/OutgoingMessage.h"
#include "core/composing/RecipientAttachment.h"
#include "smtp/HeaderList.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

// What every message of a batch is made from, taken at Send: the mailing
// as it was then (its formatted text copied, so that it is the same for
// every recipient whatever happens to the editor), the attachments and
// pictures encoded once, and the rule that names each recipient's own
// file. Copies share all of it.
class BatchMessages
{
    Q_DECLARE_TR_FUNCTIONS(BatchMessages)

public:
    // One recipient's message besides its header fields.
    struct Message
    {
        QString body = {};
        QString html = {}; // the formatted part; empty: the plain text alone
        QList<QByteArray> attachmentParts = {}; // the files every message has
        QList<QByteArray> relatedParts = {};    // the pictures the formatted part refers to
        QList<QByteArray> ownParts = {};        // the recipient's own file: with this message alone
    };
    // Makes each message otherwise (tests and benchmarks): fills the
    // header fields and gives the rest.
    using Maker = std::function<Result<Message>(HeaderList& headers, const Recipient& recipient, const QString& sender)>;

    // No messages: every one fails to be made.
    BatchMessages() = default;
    BatchMessages(const MailingContent& mailing, QList<QByteArray> attachmentParts, QList<QByteArray> pictureParts,
                  RecipientAttachment ownFile = {});
    explicit BatchMessages(Maker maker);

    // The message one recipient receives from the sender, through
    // OutgoingMessage::build, that recipient's own file read now.
    Result<Message> make(HeaderList& headers, const Recipient& recipient, const QString& sender) const;
    // The rule that names each recipient's own file; unset without one.
    const RecipientAttachment& ownFile() const;

private:
    struct Mailing;
    std::shared_ptr<const Mailing> m_mailing;
    Maker m_maker;
};
