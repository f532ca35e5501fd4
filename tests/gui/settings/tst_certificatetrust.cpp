// The question whether to trust a server's certificate that could not be
// verified, from Server Security (sending) and from Check Mailbox: Enter
// and Escape answer that it is not trusted, and then nothing is trusted.
#include "core/recipients/DoNotMailList.h"
#include "core/mailbox/MailboxCheck.h"
#include "core/journal/DeliveryJournal.h"
#include "core/settings/SettingsStore.h"
#include "gui/common/MessageBox.h"
#include "gui/mailbox/MailboxDialog.h"
#include "gui/settings/SecurityDialog.h"
#include "smtp/TestCertificate.h"
#include "TestEnvironment.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A server that only does TLS, with a certificate no one vouches for: the
// handshake fails on it, as with a stranger's server.
class TlsOnly : public QTcpServer
{
public:
    // The certificate is kept by reference, so it must outlive the server. The test passes its own
    // member, which initTestCase has filled before any row runs.
    explicit TlsOnly(const TestCertificate& certificate)
        : m_certificate(certificate)
    {
        // Port 0 lets the system pick a free port; the test reads it back with serverPort(). A
        // failed listen shows up in the test's isListening() check.
        listen(QHostAddress::LocalHost, 0);
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        // The socket is not queued as a pending connection. Its parent is the server, which
        // deletes it at the latest when it goes itself.
        auto* socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        socket->setLocalCertificate(m_certificate.certificate);
        socket->setPrivateKey(m_certificate.key);
        // The handshake starts at once, with no plain greeting first, which is what "SSL/TLS" and
        // ImplicitTls expect of a server. The call returns immediately; the handshake itself runs
        // in the event loop, while the test waits.
        socket->startServerEncryption();
    }

private:
    const TestCertificate& m_certificate;
};

} // namespace

class tst_CertificateTrust : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    TestCertificate m_cert;

private slots:
    void initTestCase() { QVERIFY(m_cert.create(m_dir.path())); }
    void init() { TestEnvironment::clearSettings(); }
    // Both handlers capture locals of the test by reference, and a failing QVERIFY leaves the test
    // early. Clearing them here removes them on that path too.
    void cleanup()
    {
        MessageBox::setObserver({});
        MessageBox::setAnswerer({});
    }

    void enterDoesNotTrust_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("key");
        QTest::newRow("sending, Enter") << "sending" << int(Qt::Key_Return);
        QTest::newRow("sending, Escape") << "sending" << int(Qt::Key_Escape);
        QTest::newRow("mailbox, Enter") << "mailbox" << int(Qt::Key_Return);
        QTest::newRow("mailbox, Escape") << "mailbox" << int(Qt::Key_Escape);
    }

    void enterDoesNotTrust()
    {
        QFETCH(QString, where);
        QFETCH(int, key);
        TlsOnly server(m_cert);
        QVERIFY(server.isListening());
        QList<MessageBox::Shown> asked;
        QString defaultText;
        MessageBox::setObserver([&](const MessageBox::Shown& box) { asked << box; });
        // The user answers with the key, on the box as it would be shown.
        MessageBox::setAnswerer([&](const MessageBox::Shown& box) {
            QList<QAbstractButton*> buttons;
            const std::unique_ptr<QMessageBox> dialog = MessageBox::buildQuestion(nullptr, box, &buttons);
            dialog->show();
            // A box that never appears also returns false, which would look like a refusal. It
            // cannot pass unnoticed: defaultText then stays empty and the comparison with "Do &Not
            // Trust" fails.
            if (!QTest::qWaitForWindowExposed(dialog.get()) || buttons.isEmpty())
                return false;
            defaultText = dialog->defaultButton() ? dialog->defaultButton()->text() : QString();
            QTest::keyClick(dialog.get(), Qt::Key(key));
            // True stands for the first button, "&Trust This Certificate". keyClick delivers the
            // key before it returns, so the clicked button is already known here.
            return dialog->clickedButton() == buttons.first();
        });

        if (where == "sending") {
            SecurityDialog dialog;
            dialog.setServer("127.0.0.1");
            dialog.setPort(QString::number(server.serverPort()));
            dialog.setMode("SSL/TLS");
            dialog.show();
            dialog.cmdTestConnection->click();
            // The button being enabled again is taken as the end of the attempt; the offer to
            // trust is looked for after that.
            QTRY_VERIFY_WITH_TIMEOUT(dialog.cmdTestConnection->isEnabled(), 20000);
            QVERIFY(dialog.cmdTrustCertificate->isVisible());
            dialog.cmdTrustCertificate->click();
            // The offer must remain after a refusal: had the certificate been accepted, there
            // would be nothing left to trust.
            QVERIFY(dialog.cmdTrustCertificate->isVisible());
        } else {
            // The list and the check both use the journal, so it is declared first and destroyed
            // last.
            DeliveryJournal journal(m_dir.filePath("journal.sqlite"));
            QVERIFY(journal.open());
            DoNotMailList list(journal.database());
            MailboxCheck check(journal, list);
            MailboxSettings settings;
            settings.server = "127.0.0.1";
            settings.port = QString::number(server.serverPort());
            settings.security = SmtpSecurity::Mode::ImplicitTls;
            settings.user = "ann";
            MailboxDialog dialog(check, settings, Unsubscribe{}, MailboxDialog::Passwords{});
            dialog.show();
            dialog.txtMailboxPassword->setText("secret");
            dialog.cmdTestMailbox->click();
            QTRY_VERIFY_WITH_TIMEOUT(dialog.cmdTrustCertificate->isVisible(), 20000);
            dialog.cmdTrustCertificate->click();
            QVERIFY(dialog.cmdTrustCertificate->isVisible());
        }
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked[0].text.startsWith("Trust this certificate for 127.0.0.1"), qPrintable(asked[0].text));
        QCOMPARE(asked[0].buttons, (QStringList{"&Trust This Certificate", "Do &Not Trust"}));
        QCOMPARE(defaultText, QStringLiteral("Do &Not Trust"));
        // Trust is looked up by host and port, so the question is asked for exactly the server
        // that was contacted.
        QCOMPARE(SettingsStore::trustedCertificate("127.0.0.1", server.serverPort()), QString());
    }
};

QTEST_MAIN(tst_CertificateTrust)
#include "tst_certificatetrust.moc"
