#pragma once

#include "smtp/MailTransfer.h"
#include "smtp/SmtpMessageBuilder.h"
#include "smtp/SmtpSecurity.h"

class SmtpSession;

// The mail transfer component with its SMTP engine: each message is checked
// and built (one recipient, no injected headers), then sent over a
// connection that is kept open from one message to the next.
class SmtpTransfer : public MailTransfer
{
    Q_OBJECT

public:
    explicit SmtpTransfer(QObject* parent = nullptr);
    ~SmtpTransfer() override;

    bool TransmitMessage(const HeaderList& headers, const QString& body) override;
    void CancelTransfer() override;
    void securityChanged() override;
    bool AcceptsNextMessage() const override;
    QList<bool> ContentOnTheWire() const override;

    SmtpSession& session() { return *m_session; }

private:
    // The message on the wire as of now, with this transfer's text parts.
    Result<SmtpMessage> build(const HeaderList& headers, const QString& body);

    SmtpSession* m_session; // child
};
