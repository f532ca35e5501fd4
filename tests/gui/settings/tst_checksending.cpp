// Check My Sending end to end on loopback: a name server of the test's own
// for the domain, aiosmtpd as the mail server, and a private Dovecot where
// the test puts the message the server took, with the Authentication-Results
// a receiver writes, in the inbox or in the folder marked \Junk.

#include "core/settings/SettingsStore.h"
#include "gui/app/frmMain.h"
#include "gui/common/MessageBox.h"
#include "gui/settings/CheckSendingDialog.h"
#include "servers/AioSmtpd.h"
#include "servers/DnsResponder.h"
#include "servers/Dovecot.h"
#include "TestCertificate.h"
#include "TestEnvironment.h"
#include "ModalDriver.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

namespace {

// The sender is also the mailbox user, so the test message, which goes to the sender, belongs in
// the mailbox the check reads.
const QString Sender = Dovecot::user();

// Put in front of the message as it was taken. The indented lines continue the one header, and the
// block ends without an empty line, so the message's own headers still count as headers. It names
// no DKIM result, hence "DKIM nothing" in the first row.
const QByteArray Received = "Authentication-Results: mx.google.com;\r\n"
                            "       spf=pass (google.com: domain of sender@vardelo-test.invalid designates 127.0.0.1 as "
                            "permitted sender) smtp.mailfrom=sender@vardelo-test.invalid;\r\n"
                            "       dmarc=fail (p=NONE sp=NONE dis=NONE) header.from=vardelo-test.invalid\r\n";

} // namespace

// The name server and Dovecot run for the whole class, while each row starts its own aiosmtpd.
// Mail delivered in one row is therefore still in the mailbox in the next.
class tst_CheckSending : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A skip in initTestCase skips all the tests of the class, including those that need no
        // server.
        if (!Dovecot::available() || !AioSmtpd::available())
            QSKIP("needs root, aiosmtpd and Dovecot");
        if (!m_names.start())
            QSKIP("A name server cannot listen on port 53 here (root is needed).");
        m_names.addTxt(QStringLiteral("vardelo-test.invalid"), "v=spf1 ip4:127.0.0.0/8 -all");
        QVERIFY(m_cert.create(m_dir.path()));
        QVERIFY2(m_dovecot.start(m_cert.certificateFile, m_cert.keyFile), m_dovecot.log().constData());
        // The folder the server marks as Sent exists, as a provider's does.
        QVERIFY(m_dovecot.deliverTo(QStringLiteral("Sent Messages"), "Subject: earlier\r\n\r\nearlier\r\n"));
    }

    void init()
    {
        TestEnvironment::clearSettings();
        TestEnvironment::forgetBatches();
    }

    void cleanup()
    {
        MessageBox::setObserver({});
    }

    // The texts under "says" are fragments that must appear somewhere in the dialog; further lines
    // there do not fail a row.
    void whatReceiversFind_data()
    {
        QTest::addColumn<QString>("mode");     // aiosmtpd's
        QTest::addColumn<QString>("security"); // the program's
        QTest::addColumn<QString>("folder");   // where the test puts it; empty: no mailbox set up
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QStringList>("says");

        QTest::newRow("plain server, spam")
            << "plain" << "None" << "Junk" << true
            << QStringList{"Your domain's SPF record allows the server you send through (127.0.0.1).",
                           "Your domain has no DMARC record. Gmail asks bulk senders for one: add a TXT record "
                           "\"_dmarc.vardelo-test.invalid\" with \"v=DMARC1; p=none\".",
                           "does not offer a secure connection", "landed in your spam folder (\"Junk\")",
                           "The receiving server (mx.google.com) found: SPF \"pass\", DKIM nothing, DMARC \"fail\".",
                           "The message failed DMARC"};
        QTest::newRow("starttls, inbox")
            << "starttls" << "STARTTLS" << "INBOX" << true
            << QStringList{"protects the connection (TLS)", "arrived in your inbox"};
        QTest::newRow("starttls, no mailbox")
            << "starttls" << "STARTTLS" << "" << true << QStringList{"No mailbox is set up"};
        // The server takes mail only after STARTTLS: the test message cannot go.
        QTest::newRow("starttls offered, unused")
            << "starttls" << "None" << "INBOX" << false
            << QStringList{"offers a secure connection, but you send in plain text", "The test message could not be sent"};
    }

    void whatReceiversFind()
    {
        QFETCH(QString, mode);
        QFETCH(QString, security);
        QFETCH(QString, folder);
        QFETCH(bool, sent);
        QFETCH(QStringList, says);
        AioSmtpd smtp;
        // The server's mode and the program's security are set apart from each other, so that a
        // row can make them disagree, as "starttls offered, unused" does.
        QVERIFY(smtp.start({"--mode", mode, "--cert", m_cert.certificateFile, "--key", m_cert.keyFile}));
        SettingsStore::Options options;
        options.email = Sender;
        options.server = QStringLiteral("127.0.0.1");
        options.port = QString::number(smtp.port());
        options.security = security;
        // With no folder the mailbox settings stay unset, which leads to "No mailbox is set up".
        if (!folder.isEmpty()) {
            options.mailboxServer = QStringLiteral("127.0.0.1");
            options.mailboxPort = QString::number(m_dovecot.imapsPort());
            options.mailboxSecurity = QStringLiteral("SSL/TLS");
            options.mailboxUser = Dovecot::user();
        }
        QVERIFY(SettingsStore::saveOptions(options));
        // The mail server's certificate is trusted beforehand, by its SHA-256 digest for this host
        // and port. A question about it would end up in boxes, which must stay empty.
        SettingsStore::setTrustedCertificate(QStringLiteral("127.0.0.1"), smtp.port(),
                                             QString::fromLatin1(m_cert.certificate.digest(QCryptographicHash::Sha256).toHex()));

        frmMain window;
        window.setProcessEnder([] {});
        QStringList boxes;
        MessageBox::setObserver([&boxes](const MessageBox::Shown& box) { boxes << box.text; });
        // The mailbox password comes from a callback, as the saved options hold none, and the
        // certificate for the mailbox connection is handed over separately from the one trusted
        // for sending.
        window.setMailboxAccess({[](const MailboxSettings&) { return Dovecot::password(); }, {}}, {m_cert.certificate});
        window.setCheckNameserver(m_names.address());
        window.setCheckWait(20000, 200, 0.2);
        window.show();
        window.findChild<QLineEdit*>("txtSubject")->setText("Choir practice");
        window.findChild<QTextEdit*>("rtxtBody")->setPlainText("Dear {First Name},\npractice is on Thursday.");
        window.AddToRecipientList("member@example.org", "Member", "Choir");

        // The receiver: what the mail server took goes to the mailbox.
        QTimer relay;
        relay.setInterval(50);
        connect(&relay, &QTimer::timeout, &relay, [&] {
            // Polled from the event loop while the test waits for the dialog. When the server
            // refuses the message, this returns on each tick until the timer is destroyed with the
            // test.
            if (smtp.messages().isEmpty())
                return;
            // Stopped before delivering, so that a later tick cannot put the same message in the
            // mailbox twice.
            relay.stop();
            // deliverTo takes an empty name for the inbox, so "INBOX" is turned into one; "Junk"
            // is passed as it is. A QVERIFY in here leaves just the lambda, but the failure still
            // counts.
            if (!folder.isEmpty())
                QVERIFY(m_dovecot.deliverTo(folder == QLatin1String("INBOX") ? QString() : folder,
                                            Received + smtp.messages().constFirst()));
        });
        relay.start();

        // Copies of the test message in the Sent folder.
        const auto copies = [this] {
            QList<QByteArray> found;
            const auto files = m_dovecot.snapshot();
            for (auto it = files.cbegin(); it != files.cend(); ++it) {
                // Subfolders are directories with a leading dot in the mail store. The "earlier"
                // message from initTestCase lies in the same folder but lacks the X-Vardelo-Copy
                // header at its start, so it is not counted.
                if (it.key().startsWith(".Sent Messages/cur/") && it.value().startsWith("X-Vardelo-Copy: the test message"))
                    found << it.value();
            }
            return found;
        };
        // Counted first because copies from earlier rows remain. Run in order, the spam row goes
        // from 0 to 1 and the inbox row from 1 to 2.
        const qsizetype copiesBefore = copies().size();

        window.checkSending();
        QPointer<CheckSendingDialog> dialog = window.checkSendingDialog();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        // The QPointer becomes null if the dialog is deleted meanwhile. The wait then ends at once
        // and the next check fails, instead of a dangling pointer being used.
        QVERIFY(QTest::qWaitFor([&] { return !dialog || dialog->isDone(); }, 40000));
        QVERIFY(dialog);
        QCOMPARE(smtp.messages().size(), sent ? 1 : 0); // the test message, to the user
        if (sent)
            QVERIFY(smtp.messages().constFirst().contains("To: " + Sender.toUtf8()));
        const QString shown = dialog->lines().join(QLatin1Char('\n'));
        for (const QString& line : says)
            QVERIFY2(shown.contains(line), qPrintable(shown));
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(QLatin1Char('\n'))));
        // The copy may reach the folder after the dialog reports that it is done, so it is waited
        // for. Without a mailbox there is nowhere to put one.
        if (sent && !folder.isEmpty()) {
            // The test message as it went out, one copy, in the Sent folder.
            QVERIFY(QTest::qWaitFor([&] { return copies().size() == copiesBefore + 1; }, 10000));
            const QByteArray copy = copies().constLast();
            QVERIFY(copy.contains("Subject: Choir practice"));
            // The message goes to the sender, yet its {First Name} is filled from the recipient
            // list, where "Member" is the entry.
            QVERIFY(copy.contains("Dear Member,"));
        }
        dialog->close();
        // The dialog deletes itself on closing, which may take a turn of the event loop.
        QTRY_VERIFY(!dialog);
    }

    void usableOverTheSendingDialog()
    {
        // Opened from Sending..., which is modal: the check's window must be
        // one the user can reach, which Qt allows only to that dialog's own.
        SettingsStore::Options options;
        options.email = QStringLiteral("secretary@club.invalid");
        options.server = QStringLiteral("127.0.0.1");
        options.port = QStringLiteral("1");
        QVERIFY(SettingsStore::saveOptions(options));
        frmMain window;
        window.setProcessEnder([] {});
        MessageBox::setObserver([](const MessageBox::Shown&) {});
        window.setCheckNameserver(QHostAddress(QStringLiteral("127.0.0.1")));
        window.show();
        bool reachable = false;
        // Installed before the click on cmdSending below, because that click opens the modal
        // dialog and this callback is what closes it again.
        ModalDriver driver([&](QWidget* modal) {
            modal->findChild<QPushButton*>("cmdCheckSending")->click();
            CheckSendingDialog* check = window.checkSendingDialog();
            // Walks from the check's window up through its parents and looks for the modal dialog.
            // A check parented to the main window would go past it and leave reachable false, as
            // would a check that was not created or is not visible.
            for (QWidget* w = check; w && check->isVisible(); w = w->parentWidget())
                reachable = reachable || w == modal;
            if (check)
                check->close();
            // Queued, so that the dialog closes after this callback has returned; called by name
            // because modal is known here just as a QWidget.
            QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
        });
        window.findChild<QPushButton*>("cmdSending")->click();
        QCOMPARE(driver.shown(), 1);
        QVERIFY(reachable);
    }

    // init() has cleared both the address and the server. The check stops at the first thing
    // missing: one box, about the address, and no dialog.
    void senderAndServerComeFirst()
    {
        frmMain window;
        window.setProcessEnder([] {});
        QStringList boxes;
        MessageBox::setObserver([&boxes](const MessageBox::Shown& box) { boxes << box.text; });
        window.show();
        window.checkSending();
        QVERIFY(!window.checkSendingDialog());
        QCOMPARE(boxes, QStringList{"Please specify your E-Mail address."});
    }

private:
    // Declared first and so destroyed last: the directory with the certificate files outlasts the
    // Dovecot that was started with them.
    QTemporaryDir m_dir;
    TestCertificate m_cert;
    Dovecot m_dovecot;
    DnsResponder m_names;
};

QTEST_MAIN(tst_CheckSending)
#include "tst_checksending.moc"
