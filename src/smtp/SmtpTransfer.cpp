/*
 * Builds each message from its headers, body and stored parts, hands it to the SMTP session, and
 * turns the session's signals back into this transfer's notifications. A first message begins a
 * transfer and sets server and security. One that arrives while busy goes ahead on the open
 * connection, if the session agrees. The outcome comes back later through the session's finished
 * signal, so a true result means accepted, not sent.
 */
#include "smtp/SmtpTransfer.h"

#include "smtp/DateClock.h"
#include "smtp/SmtpMessageBuilder.h"
#include "smtp/SmtpSession.h"

#include <QDateTime>
#include <QTimer>

SmtpTransfer::SmtpTransfer(QObject* parent)
    : MailTransfer(parent)
    , m_session(new SmtpSession(this))
{
    // All four handlers ask isBusy() first, so a signal that arrives once no transfer is under way
    // is dropped.
    connect(m_session, &SmtpSession::progress, this, [this](TransferInput::State state) {
        if (isBusy())
            reportProgress(state);
    });
    connect(m_session, &SmtpSession::contentAboutToGo, this, [this](int behind) {
        if (isBusy())
            emit ContentAboutToGo(behind);
    });
    connect(m_session, &SmtpSession::dropped, this, [this](int count) {
        if (isBusy())
            dropMessages(count);
    });
    connect(m_session, &SmtpSession::finished, this,
            [this](bool ok, const QString& reason, const SmtpReply& reply, TransferInput::Failure failure) {
        if (!isBusy())
            return;
        // The outcome is stored before the transfer ends, so whoever is told of the end reads this
        // message's reply. Code 0 goes with an empty text.
        MessageInput()->setReply(reply.code, reply.enhancedCode(), reply.code ? reply.text() : QString());
        MessageInput()->setFailureKind(failure);
        MessageInput()->setConnectionFailure(failure == TransferInput::Failure::Connection ? m_session->lastFailureKind()
                                                                                          : SmtpFailureKind::None);
        if (ok)
            endTransfer();
        else
            failTransfer(reason);
    });
}

SmtpTransfer::~SmtpTransfer() = default;

bool SmtpTransfer::AcceptsNextMessage() const
{
    // Asked with an empty message, before anything is built; TransmitMessage() asks again with the
    // real one.
    return isBusy() && m_session->canTakeAhead(SmtpMessage());
}

QList<bool> SmtpTransfer::ContentOnTheWire() const
{
    return m_session->contentOnTheWire();
}

Result<SmtpMessage> SmtpTransfer::build(const HeaderList& headers, const QString& body)
{
    QList<QByteArray> parts = MessageInput()->AttachmentParts();
    qint64 ownBytes = 0;
    // Taking the own parts empties them in the input object. Only they count in ownBytes: shared
    // parts of 1000 bytes and an own file of 300 give 300.
    for (QByteArray& own : MessageInput()->takeOwnParts()) {
        ownBytes += own.size();
        parts.append(std::move(own));
    }
    Result<SmtpMessage> built = SmtpMessageBuilder::build(headers, body, DateClock::now(), MessageInput()->AlternativeHtml(),
                                                          parts, MessageInput()->RelatedParts());
    if (built.ok())
        built.value().ownBytes = ownBytes;
    return built;
}

bool SmtpTransfer::TransmitMessage(const HeaderList& headers, const QString& body)
{
    if (isBusy()) {
        // The next message, behind those under way: taken only when it can
        // go on this connection as it is, else the caller sends it later.
        if (!AcceptsNextMessage())
            return beginTransfer();
        const Result<SmtpMessage> built = build(headers, body);
        if (!built.ok() || !m_session->canTakeAhead(built.value())) {
            MessageInput()->setErrorText(built.ok() ? tr("The message cannot go ahead of its turn.") : built.message());
            return false;
        }
        beginAhead();
        m_session->sendAhead(built.value());
        return true;
    }
    if (!beginTransfer())
        return false;
    MessageInput()->setReply(0, QString());
    MessageInput()->setFailureKind(TransferInput::Failure::None);
    const Result<SmtpMessage> built = build(headers, body);
    if (!built.ok()) {
        // Reported like any failed transfer, after this call has returned.
        const quint64 transfer = generation();
        const QString reason = built.message();
        // The transfer may have been cancelled and another begun before the timer fires. The
        // generation kept from now tells them apart, so the newer one is not failed with this
        // reason.
        QTimer::singleShot(0, this, [this, transfer, reason] {
            if (transfer == generation() && isBusy()) {
                MessageInput()->setFailureKind(TransferInput::Failure::Refused);
                failTransfer(reason);
            }
        });
        return true;
    }
    m_session->setServer(ServerHost(), ServerPort());
    m_session->setSecurity(Security());
    m_session->send(built.value());
    return true;
}

void SmtpTransfer::securityChanged()
{
    m_session->setSecurity(Security());
}

void SmtpTransfer::CancelTransfer()
{
    m_session->cancel();
    MailTransfer::CancelTransfer();
}
