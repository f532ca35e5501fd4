/*
 * Sends a single message through a transfer of its own and boils the transfer's signals down to
 * one ended(). The reason for a failure and the end of the transfer come in separate signals, so
 * m_failure carries the text from the first to the second.
 */
#include "core/batch/TestMessage.h"

#include "smtp/SmtpTransfer.h"

TestMessage::TestMessage(QObject* parent)
    : QObject(parent)
    , m_transfer(new SmtpTransfer(this))
{
    connect(m_transfer, &MailTransfer::InputProgress, this, [this](TransferInput* input) {
        if (input->InputState() == TransferInput::Failed)
            m_failure = input->ErrorText();
    });
    connect(m_transfer, &MailTransfer::TransferState, this, [this](std::int16_t state) {
        if (state == MailTransfer::TransferEnded)
            emit ended(m_failure.isEmpty(), m_failure);
    });
}

bool TestMessage::isBusy() const
{
    return m_transfer->isBusy();
}

Result<> TestMessage::send(const QString& host, int port, const SmtpSecurity& security, const HeaderList& headers,
                           const QString& body, const QString& html, const QList<QByteArray>& attachmentParts,
                           const QList<QByteArray>& pictureParts)
{
    // ended() judges success by this text being empty, so a reason left from an earlier test would
    // make this one look failed.
    m_failure.clear();
    // The same message as the batch's: its formatting, pictures and attachments too.
    m_transfer->MessageInput()->setAlternativeHtml(html);
    m_transfer->MessageInput()->setAttachmentParts(attachmentParts);
    m_transfer->MessageInput()->setRelatedParts(pictureParts);
    m_transfer->SetServerHost(host);
    m_transfer->SetServerPort(port);
    m_transfer->SetSecurity(security);
    // Everything is set before this call, which starts the transfer. When it returns false the
    // reason goes straight back to the caller.
    if (m_transfer->TransmitMessage(headers, body))
        return {};
    return Failure{Failure::Kind::Refused, m_transfer->MessageInput()->ErrorText()};
}
