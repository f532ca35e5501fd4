// Secure servers end to end: Test Connection, trusting a certificate, and
// batches through the real window and engine against aiosmtpd.
#include "gui/app/frmMain.h"
#include "gui/common/MessageBox.h"
#include "gui/common/PasswordPrompt.h"
#include "core/settings/SettingsStore.h"
#include "gui/settings/SecurityDialog.h"
#include "servers/AioSmtpd.h"
#include "smtp/TestCertificate.h"
#include "ModalDriver.h"
#include "TestEnvironment.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace {

// Presses Test Connection and waits for its result.
bool runTest(SecurityDialog& dialog)
{
    // The button is disabled while a test runs, so its being enabled again means that the result
    // is complete. False means that 20 seconds passed first, so callers have to check the return
    // value.
    dialog.cmdTestConnection->click();
    return QTest::qWaitFor([&] { return dialog.cmdTestConnection->isEnabled(); }, 20000);
}

// The real window with a message for one recipient, ready to send.
std::unique_ptr<frmMain> windowReadyToSend()
{
    // Set up before the window is created, so that it holds for the window's whole life.
    TestEnvironment::skipSenderCheck();
    auto window = std::make_unique<frmMain>();
    // Replaces what ends the process with a function that does nothing, so that closing the window
    // cannot end the test program.
    window->setProcessEnder([] {});
    window->show();
    window->findChild<QTextEdit*>("rtxtBody")->setPlainText("Hello Bob");
    // Not the list an earlier window left behind.
    window->recipientList()->clear();
    window->AddToRecipientList("bob@example.org", "Bob", "Ray");
    // The caller owns the window and must keep the pointer for as long as it uses the widgets
    // found in it.
    return window;
}

} // namespace

// Each test starts its own server on its own port; only the certificate and the temporary
// directory are shared.
class tst_SecurityEndToEnd : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Its two files lie in m_dir, which deletes them when the test object goes.
    TestCertificate m_cert;

    bool startServer(AioSmtpd& server, const QString& mode)
    {
        // The server knows one account, ann with the password "right", so any other password is
        // refused by a real sign-in attempt. False if it did not start.
        return server.start({"--mode", mode, "--cert", m_cert.certificateFile, "--key", m_cert.keyFile, "--user", "ann",
                             "--password", "right"});
    }

private slots:
    // If this fails, Qt Test runs none of the tests, all of which could otherwise only fail in
    // less obvious ways.
    void initTestCase() { QVERIFY(m_cert.create(m_dir.path())); }
    void init()
    {
        TestEnvironment::clearSettings();
        MessageBox::setObserver([](const MessageBox::Shown&) {});
        // Each question is answered yes at once, so no message box waits for a person.
        MessageBox::setAnswerer([](const MessageBox::Shown&) { return true; });
    }
    void cleanup()
    {
        MessageBox::setObserver({});
        MessageBox::setAnswerer({});
        PasswordPrompt::setScript({});
    }

    void testConnectionThenTrustTheCertificate()
    {
        // Runs the same test twice, before and after the certificate is trusted; nothing else
        // changes between them.
        AioSmtpd server;
        QVERIFY(startServer(server, "starttls"));
        SecurityDialog dialog;
        dialog.setServer("127.0.0.1");
        dialog.setPort(QString::number(server.port()));
        dialog.setMode("STARTTLS");
        dialog.setSignIn("ann", "right");
        // Needed for the check on the Trust button: isVisible() is true only inside a window that
        // is shown.
        dialog.show();
        QVERIFY(runTest(dialog));
        QString result = dialog.txtTestResult->toPlainText();
        // No authority known to the system vouches for the certificate made here, so the first try
        // must fail, but with the details a user needs to compare it.
        QVERIFY2(result.startsWith("The connection failed"), qPrintable(result));
        QVERIFY(result.contains("Subject: localhost"));
        QVERIFY(result.contains("SHA-256: "));
        QVERIFY(dialog.cmdTrustCertificate->isVisible());

        dialog.cmdTrustCertificate->click();
        // Kept per host and port as 64 hex digits, the 32 bytes of the SHA-256 digest without
        // separators.
        QCOMPARE(SettingsStore::trustedCertificate("127.0.0.1", server.port()),
                 QString::fromLatin1(m_cert.certificate.digest(QCryptographicHash::Sha256).toHex()));
        QVERIFY(runTest(dialog));
        result = dialog.txtTestResult->toPlainText();
        QVERIFY2(result.startsWith("The connection works."), qPrintable(result));
        QVERIFY(result.contains("Server greeting: 220"));
        // Matches both TLSv1.2 and TLSv1.3, whichever the two sides agree on.
        QVERIFY(result.contains("Security: TLSv1."));
        QVERIFY(result.contains("Offered: "));
        QVERIFY(result.contains("Sign-in: accepted for ann."));
        // The password must not appear in the report. The check looks for the letters anywhere, so
        // a new report text with the word "right" in it would fail here as well.
        QVERIFY(!result.contains("right"));
    }

    void wrongModeGetsAHint()
    {
        AioSmtpd server;
        // This server waits for a TLS handshake while a STARTTLS client waits for a plain
        // greeting, so neither speaks and only a time limit ends the test.
        QVERIFY(startServer(server, "implicit"));
        SecurityDialog dialog;
        dialog.setServer("127.0.0.1");
        dialog.setPort(QString::number(server.port()));
        dialog.setMode("STARTTLS");
        // Shortens that wait a hundredfold: a limit of 30 seconds would become 0.3. It has to be
        // set before the test starts.
        dialog.setTimeoutScale(0.01);
        QVERIFY(runTest(dialog));
        const QString result = dialog.txtTestResult->toPlainText();
        QVERIFY2(result.startsWith("The connection failed"), qPrintable(result));
        QVERIFY2(result.contains("choose SSL/TLS"), qPrintable(result));
    }

    void hintsFollowWhatTheTestFound()
    {
        AioSmtpd server; // plain text only: no STARTTLS, no TLS
        QVERIFY(server.start({}));
        // One dialog for all three runs, because the last one depends on what the second found
        // out.
        SecurityDialog dialog;
        dialog.setServer("127.0.0.1");
        dialog.setPort(QString::number(server.port()));
        dialog.show();
        // The first run knows nothing of the port yet, so suggesting STARTTLS is a fair guess
        // after a failed handshake.
        dialog.setMode("SSL/TLS");
        QVERIFY(runTest(dialog));
        QString result = dialog.txtTestResult->toPlainText();
        QVERIFY2(result.contains("The secure connection to the mail server 127.0.0.1 could not be made"), qPrintable(result));
        QVERIFY2(result.contains("choose STARTTLS"), qPrintable(result));

        // Now the server itself answers the guess: it greets in plain text, but STARTTLS is not
        // among what it offers.
        dialog.setMode("STARTTLS");
        QVERIFY(runTest(dialog));
        result = dialog.txtTestResult->toPlainText();
        QVERIFY2(result.contains("does not offer STARTTLS"), qPrintable(result));

        // Having just found no STARTTLS there, it no longer suggests it.
        dialog.setMode("SSL/TLS");
        QVERIFY(runTest(dialog));
        result = dialog.txtTestResult->toPlainText();
        QVERIFY2(!result.contains("choose STARTTLS"), qPrintable(result));
        QVERIFY2(result.contains("does not offer STARTTLS on it"), qPrintable(result));
    }

    void batches_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("trusted"); // 0 nothing, 1 the server's certificate, 2 another one
        // Text expected in the log line just before the summary; "Done!" also stands for one
        // delivered message, any other text for none.
        QTest::addColumn<QString>("outcome");
        QTest::newRow("STARTTLS with sign-in") << "starttls" << "right" << 1 << "Done!";
        QTest::newRow("SSL/TLS with sign-in") << "implicit" << "right" << 1 << "Done!";
        QTest::newRow("wrong password") << "starttls" << "wrong" << 1 << "sign-in was refused";
        QTest::newRow("untrusted certificate") << "implicit" << "right" << 0 << "secure connection";
        // A digest is stored, but not this certificate's, so the batch must stop just as it does
        // with none stored.
        QTest::newRow("certificate changed since it was trusted") << "starttls" << "right" << 2 << "secure connection";
    }

    void batches()
    {
        QFETCH(QString, mode);
        QFETCH(QString, password);
        QFETCH(int, trusted);
        QFETCH(QString, outcome);
        AioSmtpd server;
        QVERIFY(startServer(server, mode));
        SettingsStore::Options options;
        options.email = "ann@example.org";
        options.server = "127.0.0.1";
        options.port = QString::number(server.port());
        options.security = mode == "implicit" ? "SSL/TLS" : "STARTTLS";
        options.signInUser = "ann";
        // The window reads these when it is created, so they have to be saved first.
        SettingsStore::saveOptions(options);
        // Case 2 needs a digest of the right form that belongs to no certificate, so it hashes
        // some other text. In case 0 the value is not stored.
        const QByteArray digest = trusted == 1 ? m_cert.certificate.digest(QCryptographicHash::Sha256)
                                               : QCryptographicHash::hash("another certificate", QCryptographicHash::Sha256);
        if (trusted)
            SettingsStore::setTrustedCertificate("127.0.0.1", server.port(), QString::fromLatin1(digest.toHex()));
        PasswordPrompt::setScript([&](const QString&) { return std::optional<QString>(password); });

        const std::unique_ptr<frmMain> ready = windowReadyToSend();
        frmMain& window = *ready;
        auto* send = window.findChild<QPushButton*>("cmdSend");
        send->click();
        // Send stays disabled during the batch; when it is enabled again, the log is complete.
        QVERIFY(QTest::qWaitFor([&] { return send->isEnabled(); }, 30000));
        const StatusLogModel* log = window.statusLog();
        // A batch ends with "Done!" or the reason it stopped, then its summary.
        QVERIFY(log->count() >= 2 && log->line(log->count() - 1).startsWith("Sent: "));
        const QString last = log->line(log->count() - 2);
        QVERIFY2(last.contains(outcome), qPrintable(last));
        // The server's own count is the proof: after a refused sign-in or certificate, no message
        // may have reached it.
        QCOMPARE(server.messages().size(), outcome == "Done!" ? 1 : 0);
        if (outcome != "Done!")
            QVERIFY(last.startsWith("Reason: "));
    }

    void passwordBelongsToItsServer()
    {
        // Two servers that write down what each sign-in carried.
        AioSmtpd serverA;
        // The two servers share the user name and differ in the password, so a password sent to
        // the wrong one would be refused and would also show in its log.
        AioSmtpd serverB;
        const QString logA = m_dir.filePath("auth-a.log");
        const QString logB = m_dir.filePath("auth-b.log");
        QVERIFY(serverA.start({"--user", "ann", "--password", "alpha", "--auth-log", logA}));
        QVERIFY(serverB.start({"--user", "ann", "--password", "beta", "--auth-log", logB}));
        SettingsStore::Options options;
        options.email = "ann@example.org";
        options.server = "127.0.0.1";
        options.port = QString::number(serverA.port());
        options.signInUser = "ann";
        SettingsStore::saveOptions(options);
        QStringList prompts;
        // Gives "alpha" to the first question and "beta" to any later one, which fits the order in
        // which the servers are used below.
        PasswordPrompt::setScript([&](const QString& prompt) {
            prompts << prompt;
            return std::optional<QString>(prompts.size() == 1 ? "alpha" : "beta");
        });

        const std::unique_ptr<frmMain> ready = windowReadyToSend();
        frmMain& window = *ready;
        auto* send = window.findChild<QPushButton*>("cmdSend");
        // The log is read only if the batch ended in time, because && stops at a false left side.
        const auto sendAndWait = [&] {
            send->click();
            return QTest::qWaitFor([&] { return send->isEnabled(); }, 30000)
                && window.statusLog()->line(window.statusLog()->count() - 2) == "Done!";
        };
        QVERIFY(sendAndWait());
        QCOMPARE(prompts.size(), 1);

        // Server B now: nothing of A's password is offered, shown or sent.
        window.findChild<QLineEdit*>("txtSMTPPort")->setText(QString::number(serverB.port()));
        // The same machine under another name and port, which has to count as another server.
        window.findChild<QLineEdit*>("txtSMTPServer")->setText("localhost");
        // Starts with a text, so that the empty string expected below can only come from the
        // dialog's field.
        QString shownPassword = "not looked at";
        ModalDriver driver([&](QWidget* modal) {
            shownPassword = qobject_cast<SecurityDialog*>(modal)->txtSignInPassword->text();
            modal->close();
        });
        window.findChild<QPushButton*>("cmdSecurity")->click();
        QCOMPARE(shownPassword, QString());
        QVERIFY(sendAndWait());
        QCOMPARE(prompts.size(), 2);
        QVERIFY(prompts[1].contains("localhost"));

        // Back to A: its own password, kept from before, without a question.
        window.findChild<QLineEdit*>("txtSMTPServer")->setText("127.0.0.1");
        window.findChild<QLineEdit*>("txtSMTPPort")->setText(QString::number(serverA.port()));
        QVERIFY(sendAndWait());
        // Still two questions after three batches: one for each server.
        QCOMPARE(prompts.size(), 2);

        const auto read = [](const QString& name) {
            // A file that cannot be opened gives an empty array, which then fails the comparison
            // instead of passing unnoticed.
            QFile file(name);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        // A was used by the first and third batch, B by the second. The exact contents also rule
        // out a failed first try with the other server's password.
        QCOMPARE(read(logA), QByteArray("ann:alpha\nann:alpha\n"));
        QCOMPARE(read(logB), QByteArray("ann:beta\n"));
    }
};

QTEST_MAIN(tst_SecurityEndToEnd)
#include "tst_security_e2e.moc"
