#pragma once

#include "smtp/HeaderList.h"
#include "smtp/SmtpSecurity.h"
#include "smtp/TransferInput.h"

#include <QObject>
#include <QString>
#include <cstdint>

// The mail transfer component: it takes one message at a time and reports
// its progress asynchronously, on the thread's event loop.
//
// Notifications for one message: InputProgress with Connecting and Sending as
// the transfer goes on, InputProgress with Failed on a failure, and always
// TransferState(TransferEnded) last. After CancelTransfer no notification of
// the abandoned transfer arrives.
//
// An engine that pipelines may take the next messages while one is under
// way (AcceptsNextMessage): the notifications still come for one message
// at a time, the oldest first, and TransferEnded closes each. Messages
// taken ahead that will not be sent after all are announced by
// MessagesDropped before the failure of the message before them.
//
// Engines derive from it: they implement TransmitMessage and report through
// the protected helpers, which keep that order.
class MailTransfer : public QObject
{
    Q_OBJECT

public:
    static constexpr std::int16_t TransferEnded = 6;

    explicit MailTransfer(QObject* parent = nullptr);
    ~MailTransfer() override;

    void SetServerHost(const QString& host) { m_host = host; }
    QString ServerHost() const { return m_host; }
    void SetServerPort(std::int32_t port) { m_port = port; }
    std::int32_t ServerPort() const { return m_port; }

    // Connection security and sign-in, kept for every following message.
    void SetSecurity(const SmtpSecurity& security)
    {
        m_security = security;
        securityChanged();
    }
    const SmtpSecurity& Security() const { return m_security; }

    TransferInput* MessageInput() { return &m_input; }

    // Hands one message over and returns at once. Returns false, with the
    // reason in MessageInput()->ErrorText(), when the message cannot even be
    // taken (a transfer is already under way and no more can be taken, or
    // a message taken ahead cannot be built); no notification follows then.
    virtual bool TransmitMessage(const HeaderList& headers, const QString& body) = 0;
    // A new access token reaches a connection opened for messages already
    // handed over.
    virtual void securityChanged() {}
    // Abandons every transfer under way; does nothing when idle.
    virtual void CancelTransfer();
    // Whether one more message can be handed over now, while others are
    // under way.
    virtual bool AcceptsNextMessage() const { return false; }
    // For each message under way, oldest first: whether its content has
    // gone out, so that the server may take it whatever happens next.
    virtual QList<bool> ContentOnTheWire() const { return QList<bool>(m_inFlight, false); }

    bool isBusy() const { return m_inFlight > 0; }

signals:
    void InputProgress(TransferInput* input);
    void TransferState(std::int16_t state);
    // The newest count messages taken ahead will not be sent.
    void MessagesDropped(int count);
    // The content of a message is about to be written; behind counts the
    // messages taken after it. What must be on disk before the server may
    // have the message is written now.
    void ContentAboutToGo(int behind);

protected:
    // Marks the start of a transfer; false (with the reason set) when busy.
    bool beginTransfer();
    // One more message taken while others are under way.
    void beginAhead() { ++m_inFlight; }
    void dropMessages(int count);
    void reportProgress(TransferInput::State state);
    // A failure, then the end: the order the program relies on.
    void failTransfer(const QString& reason);
    void endTransfer();
    // Bumped by every cancel, so work queued for an abandoned transfer can
    // tell that it is stale.
    quint64 generation() const { return m_generation; }

private:
    QString m_host;
    std::int32_t m_port = 25;
    SmtpSecurity m_security;
    TransferInput m_input;
    int m_inFlight = 0;
    quint64 m_generation = 0;
};
