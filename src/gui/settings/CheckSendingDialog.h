#pragma once

#include "core/checking/SendingFacts.h"
#include "core/mailbox/MailboxCheck.h"
#include "core/mailbox/MailboxSettings.h"
#include "smtp/SmtpSecurity.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class DnsResolver;
class DomainCheck;
class QLabel;
class QListWidget;
class QPushButton;
class SmtpConnectionTest;
class TestMessageReadback;

// Check My Sending: the sender's domain in DNS (SPF for the mail server,
// DMARC), whether the server offers TLS, then the test message sent to
// the user and read back from the mailbox. The answer is a list in plain
// words, filled in as each step ends.
class CheckSendingDialog : public QDialog
{
    Q_OBJECT

public:
    // What the check is given by the window.
    struct Setup
    {
        QString sender;
        QString server;
        int port = 25;
        SmtpSecurity security; // no sign-in: the test goes as far as TLS
        // Sends the test message; ended(ok, Message-ID, reason) follows.
        std::function<void(std::function<void(bool, const QByteArray&, const QString&)>)> sendTest;
        std::optional<MailboxSettings> mailbox; // nothing when none is set up
        // The mailbox's password or token; nothing when it cannot be had (shown).
        std::function<std::optional<MailboxCheck::Credentials>()> mailboxCredentials;
        double timeoutScale = 1.0;
        int readbackWaitMs = 60000;
        int readbackIntervalMs = 5000;
    };

    CheckSendingDialog(std::unique_ptr<DnsResolver> resolver, Setup setup, QWidget* parent = nullptr);
    ~CheckSendingDialog() override;

    void start();
    bool isDone() const { return m_done; }
    const SendingFacts& facts() const { return m_facts; }
    // The lines as shown.
    QStringList lines() const;

signals:
    void checked();

private:
    void testConnection();
    void sendTestMessage();
    void finish(const QString& status);
    void showLines(const QString& status);

    std::unique_ptr<DnsResolver> m_resolver;
    Setup m_setup;
    SendingFacts m_facts;
    bool m_done = false;
    DomainCheck* m_domainCheck = nullptr;       // child
    SmtpConnectionTest* m_connectionTest = nullptr; // child
    TestMessageReadback* m_readback = nullptr;  // child
    QLabel* lblStatus = nullptr;
    QListWidget* lstFindings = nullptr;
    QPushButton* cmdClose = nullptr;
};
