#pragma once

#include "HeaderList.h"
#include "SmtpSecurity.h"
#include "TransferInput.h"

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
    void SetSecurity(const SmtpSecurity& security) { m_security = security; }
    const SmtpSecurity& Security() const { return m_security; }

    TransferInput* MessageInput() { return &m_input; }

    // Hands one message over and returns at once. Returns false, with the
    // reason in MessageInput()->ErrorText(), when the message cannot even be
    // taken (a transfer is already under way); no notification follows then.
    virtual bool TransmitMessage(const HeaderList& headers, const QString& body) = 0;
    // Abandons the transfer under way; does nothing when idle.
    virtual void CancelTransfer();

    bool isBusy() const { return m_busy; }

signals:
    void InputProgress(TransferInput* input);
    void TransferState(std::int16_t state);

protected:
    // Marks the start of a transfer; false (with the reason set) when busy.
    bool beginTransfer();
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
    bool m_busy = false;
    quint64 m_generation = 0;
};
