// The whole loop with real servers: a batch through a private Postfix that
// bounces some addresses, its real bounces and other mail in a private
// Dovecot, Check Mailbox from the Recipients page, Apply, and a second
// batch that passes the listed addresses by.
#include "core/recipients/DoNotMailList.h"
#include "core/journal/DeliveryJournal.h"
#include "core/settings/SettingsStore.h"
#include "gui/app/frmMain.h"
#include "gui/common/MessageBox.h"
#include "gui/recipients/DoNotMailDialog.h"
#include "gui/mailbox/MailboxDialog.h"
#include "gui/recipients/RecipientListView.h"
#include "servers/Dovecot.h"
#include "servers/PostfixSmtpd.h"
#include "ModalDriver.h"
#include "TestCertificate.h"
#include "TestEnvironment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// A file that cannot be opened gives an empty array, not a failure here.
QByteArray fixture(const QString& name)
{
    QFile file(QStringLiteral(VARDELO_FIXTURES "/mailbox/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Postfix returns bounces to the sender, so the sending address and the owner of the mailbox that
// is checked are the same.
const QString Sender = Dovecot::user();
// Addresses the relay delivers. The first of them is also the first recipient, whose message
// serves as the copy in the Sent folder.
const QStringList Good{"good1@example.org", "good2@example.org"};

} // namespace

// The two servers are started once and keep their mail from test to test, while init() gives each
// test new settings and a new journal. The second test therefore meets the first one's messages in
// the mailbox and the relay, and counts from what it finds instead of from zero. Each test sends a
// batch, carries the bounces from Postfix to Dovecot by hand, and works the dialog through
// checkMailbox().
class tst_CheckMailbox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Skipping here skips every test of the class.
        if (!PostfixSmtpd::available() || !Dovecot::available())
            QSKIP("needs root, Postfix and Dovecot");
        // Comes before Dovecot is started, which is given the certificate and key files.
        QVERIFY(m_cert.create(m_dir.path()));
        // Two addresses that the relay takes and then cannot deliver (the
        // local delivery says "no such user", or "unavailable"), so that it
        // writes a real bounce to the sender.
        QVERIFY(m_postfix.writeScript("nouser.sh", "echo 'no mailbox here by that name'; exit 67\n"));
        // The exit code decides the status in the bounce: 67 comes back as 5.1.1 and 69 as 5.3.0,
        // the values the first test expects in its rows.
        QVERIFY(m_postfix.writeScript("unavailable.sh", "echo 'mailbox disabled'; exit 69\n"));
        // The names after the equals signs must match the services defined below. Only these two
        // addresses are routed to a failing script; the others are delivered as usual.
        QVERIFY(m_postfix.start({"transport_maps = inline:{ bad1@example.net=nouser, bad2@example.net=unavailable }"},
                                {"nouser unix - n n - - pipe user=nobody argv=/bin/sh %ROOT%/nouser.sh",
                                 "unavailable unix - n n - - pipe user=nobody argv=/bin/sh %ROOT%/unavailable.sh"}));
        QVERIFY2(m_dovecot.start(m_cert.certificateFile, m_cert.keyFile), m_dovecot.log().constData());
        // The folder the server marks as Sent exists, as a provider's does.
        QVERIFY(m_dovecot.deliverTo(QStringLiteral("Sent Messages"), "Subject: earlier\r\n\r\nearlier\r\n"));
    }

    void init()
    {
        // With the batches forgotten too, mail about an earlier test's batch no longer counts as
        // this program's own.
        TestEnvironment::clearSettings();
        TestEnvironment::forgetBatches();
    }

    void bouncesAndRequestsReachTheDoNotMailList()
    {
        SettingsStore::Options options = servers(m_dovecot.imapPort(), "STARTTLS");
        // The leaver's message below is addressed here, which is what makes it an unsubscribe
        // request.
        options.unsubscribeMail = QStringLiteral("leave@vardelo-test.invalid");
        QVERIFY(SettingsStore::saveOptions(options));

        TestEnvironment::skipSenderCheck();
        frmMain window;
        // Keeps the window from ending the test process.
        window.setProcessEnder([] {});
        QStringList boxes;
        MessageBox::setObserver([&boxes](const MessageBox::Shown& box) { boxes << box.text; });
        // No one is there to answer a message box, so each question gets a yes and each choice its
        // first entry.
        MessageBox::setAnswerer([](const MessageBox::Shown&) { return true; });
        MessageBox::setChooser([](const MessageBox::Shown&) { return 0; });
        // The password comes from the test instead of the keyring, and the certificate made in
        // initTestCase() is passed along for the TLS connection.
        window.setMailboxAccess({[](const MailboxSettings&) { return Dovecot::password(); },
                                 [](const MailboxSettings&, const QString&) { return QString(); }},
                                {m_cert.certificate});
        window.show();
        window.findChild<QLineEdit*>("txtSubject")->setText("Choir practice");
        window.findChild<QTextEdit*>("rtxtBody")->setPlainText("Dear {First Name},\npractice is on Thursday.");
        for (const QString& address : Good + QStringList{"bad1@example.net", "bad2@example.net", "leaver@example.org"})
            window.AddToRecipientList(address, address.section('@', 0, 0), "Choir");

        // The first batch: five messages taken, two of them bounced later.
        window.findChild<QPushButton*>("cmdSend")->click();
        // Send is enabled again once the batch is over. The bounces are waited for separately, as
        // Postfix writes them after it has taken the messages.
        QVERIFY(QTest::qWaitFor([&] { return window.findChild<QPushButton*>("cmdSend")->isEnabled(); }, 30000));
        QList<QByteArray> bounces;
        QVERIFY2(QTest::qWaitFor([&] {
            // messages() gives everything received so far, so without this each new try would
            // count the same bounces again.
            bounces.clear();
            for (const QByteArray& m : m_postfix.messages()) {
                if (m.contains("report-type=delivery-status"))
                    bounces << m;
            }
            return bounces.size() == 2;
        }, 30000), (qWarning().noquote() << m_postfix.log(), "no bounces"));
        // One copy of the batch in the Sent folder: the first recipient's
        // message, saying how many received it, and the log says where.
        const QByteArray count = "X-Vardelo-Copy: the mailing as sent to " + QByteArray::number(Good.size() + 3) + " recipients";
        QByteArray copy;
        QVERIFY(QTest::qWaitFor([&] {
            const auto files = m_dovecot.snapshot();
            for (auto it = files.cbegin(); it != files.cend(); ++it) {
                // Folders below the inbox start with a dot in the snapshot. The count line, here
                // for 2 + 3 = 5 recipients, must open the file, which rules out the "earlier"
                // message already in that folder.
                if (it.key().startsWith(".Sent Messages/cur/") && it.value().startsWith(count))
                    copy = it.value();
            }
            return !copy.isEmpty();
        }, 20000));
        QVERIFY(copy.contains("Subject: Choir practice"));
        QVERIFY(copy.contains("practice is on Thursday."));
        QVERIFY(copy.contains("Dear " + Good.constFirst().section('@', 0, 0).toUtf8()));
        const StatusLogModel* status = window.statusLog();
        QStringList lines;
        QVERIFY(QTest::qWaitFor([&] {
            // The log is read from the start on each try, since the line about the copy may come
            // after Send is enabled.
            lines.clear();
            for (int i = 0; i < status->count(); ++i)
                lines << status->line(i);
            return lines.contains("A copy of the mailing was put in the mailbox folder \"Sent Messages\".");
        }, 10000));
        // Into the mailbox: the real bounces, a request to the unsubscribe
        // address, a report about a message never sent, a complaint about
        // one never sent, and ordinary mail.
        for (const QByteArray& bounce : std::as_const(bounces))
            QVERIFY(m_dovecot.deliver(bounce));
        // The date matters: the second batch's log must give 18 Dec 2026 as the day of leaving,
        // not the day the test runs.
        QVERIFY(m_dovecot.deliver("From: Leaver <leaver@example.org>\r\nTo: leave@vardelo-test.invalid\r\n"
                                  "Subject: unsubscribe\r\nDate: Fri, 18 Dec 2026 10:00:00 +0000\r\n"
                                  "Message-ID: <u1@example.org>\r\n\r\nunsubscribe\r\n"));
        QVERIFY(m_dovecot.deliver(fixture("dsn-full.eml")));
        QVERIFY(m_dovecot.deliver(fixture("arf-complaint.eml")));
        QVERIFY(m_dovecot.deliver(fixture("ordinary-reply.eml")));
        // Taken once all six messages are in, and compared after Check and Apply to show that
        // neither changed the mailbox.
        const auto before = m_dovecot.snapshot();

        QStringList rows;
        QString summary;
        checkMailbox(window, [&](MailboxDialog* dialog) {
            // The field is already filled by the password function given to setMailboxAccess().
            QCOMPARE(dialog->txtMailboxPassword->text(), Dovecot::password());
            dialog->cmdCheck->click();
            // The button is disabled while a check runs, so its return marks the end.
            QVERIFY(QTest::qWaitFor([&] { return dialog->cmdCheck->isEnabled(); }, 20000));
            summary = dialog->lblSummary->text();
            for (int i = 0; i < dialog->lstFindings->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* row = dialog->lstFindings->topLevelItem(i);
                rows << row->text(0) + QLatin1Char('|') + row->text(1) + QLatin1Char('|')
                        + (row->checkState(0) == Qt::Checked ? QStringLiteral("ticked") : row->text(4));
            }
            QVERIFY(dialog->cmdApply->isEnabled());
            // Moving is off unless asked for, and the unchanged mailbox below depends on it.
            QVERIFY(!dialog->chkMoveHandled->isChecked());
            dialog->cmdApply->click();
            // Only ticked rows are applied: bad1, bad2 and the leaver, out of five rows.
            QVERIFY2(dialog->lblSummary->text().startsWith("3 addresses added"), qPrintable(dialog->lblSummary->text()));
            dialog->reject();
        });
        rows.sort();
        QCOMPARE(rows, (QStringList{"Bad1@Example.net|bounced (5.1.1)|not a message this program sent",
                                    "bad1@example.net|bounced (5.1.1)|ticked",
                                    "bad2@example.net|bounced (5.3.0)|ticked",
                                    "grumpy@example.com|complained|not a message this program sent",
                                    "leaver@example.org|unsubscribed|ticked"}));
        // The numbers add up to the six delivered: two real bounces and the one from the fixture
        // make 3, then 1 complaint, 1 request and 1 ordinary reply.
        QVERIFY2(summary.startsWith("6 new messages read: 3 bounces, 1 complaint, 1 unsubscribe request, 0 delays, "
                                    "1 other message left alone."),
                 qPrintable(summary));
        // Read, not changed: the same files, names and flags.
        QCOMPARE(m_dovecot.snapshot(), before);

        // The list, and the journal's row with what came back.
        {
            // The window's own journal, so the list and the results are read where Apply wrote
            // them.
            DeliveryJournal& journal = *window.journal();
            DoNotMailList list(journal.database());
            QCOMPARE(list.find("bad1@example.net")->reason, DoNotMailList::Reason::Bounced);
            // An entry made from a bounce keeps its trail: the message it was about, the batch,
            // and the place in the mailbox it was read from.
            QVERIFY(!list.find("bad1@example.net")->messageId.isEmpty());
            QVERIFY(list.find("bad1@example.net")->batch > 0);
            QVERIFY(list.find("bad1@example.net")->source.contains("UID"));
            QCOMPARE(list.find("bad2@example.net")->reason, DoNotMailList::Reason::Bounced);
            QCOMPARE(list.find("leaver@example.org")->reason, DoNotMailList::Reason::Unsubscribed);
            QVERIFY(!list.find("good1@example.org"));
            // The newest batch is the one just sent. Its rows take the bounce's words for bad1 and
            // stay empty for good1, for which nothing came back.
            const QList<DeliveryJournal::Result> results = journal.results(journal.recentBatches(1).constFirst().id);
            for (const auto& r : results) {
                if (r.email == "bad1@example.net")
                    QVERIFY2(r.returned.startsWith("bounced: ") && r.returned.contains("5.1.1"), qPrintable(r.returned));
                if (r.email == "good1@example.org")
                    QVERIFY(r.returned.isEmpty());
            }
        }

        // A second check reads nothing twice.
        checkMailbox(window, [&](MailboxDialog* dialog) {
            dialog->cmdCheck->click();
            QVERIFY(QTest::qWaitFor([&] { return dialog->cmdCheck->isEnabled(); }, 20000));
            // The messages still lie in the inbox, so it is the remembered reading position that
            // keeps them from being found again.
            QCOMPARE(dialog->lstFindings->topLevelItemCount(), 0);
            QCOMPARE(dialog->lblSummary->text(), QStringLiteral("No new messages since the last check."));
            dialog->reject();
        });

        // The next batch passes the three by, says so, and records it.
        const int delivered = static_cast<int>(m_postfix.messages().size());
        window.findChild<QLineEdit*>("txtSubject")->setText("Choir practice moved");
        window.findChild<QPushButton*>("cmdSend")->click();
        QVERIFY(QTest::qWaitFor([&] { return window.findChild<QPushButton*>("cmdSend")->isEnabled(); }, 30000));
        // Five recipients less the three listed leaves two. After those arrive, a further half
        // second gives a message sent by mistake time to show up before the exact count is taken.
        QVERIFY(QTest::qWaitFor([&] { return m_postfix.messages().size() >= delivered + 2; }, 30000));
        QTest::qWait(500);
        QCOMPARE(static_cast<int>(m_postfix.messages().size()), delivered + 2);
        QStringList log;
        for (int i = 0; i < window.statusLog()->count(); ++i)
            log << window.statusLog()->line(i);
        const QString today = QLocale().toString(QDate::currentDate(), QStringLiteral("d MMM yyyy"));
        // The bounce was written by Postfix during this run, so its date is today's.
        QVERIFY2(log.contains(QStringLiteral("Skipped bad1@example.net: bounced on ") + today), qPrintable(log.join('\n')));
        QVERIFY(log.contains(QStringLiteral("Skipped leaver@example.org: unsubscribed on 18 Dec 2026")));
        // The observer refers to the local list of boxes, so the handlers are taken off before the
        // function returns.
        MessageBox::setObserver({});
        MessageBox::setAnswerer({});
        MessageBox::setChooser({});
    }

    // Moving is asked for: the handled messages go to the folder, the rest stay.
    void handledMessagesMoveWhenAskedTo()
    {
        // The other way to connect: TLS from the start on its own port, where the first test uses
        // STARTTLS.
        QVERIFY(SettingsStore::saveOptions(servers(m_dovecot.imapsPort(), "SSL/TLS")));
        TestEnvironment::skipSenderCheck();
        frmMain window;
        window.setProcessEnder([] {});
        MessageBox::setAnswerer([](const MessageBox::Shown&) { return true; });
        window.setMailboxAccess({[](const MailboxSettings&) { return Dovecot::password(); }, {}}, {m_cert.certificate});
        window.show();
        window.findChild<QLineEdit*>("txtSubject")->setText("Moving");
        window.findChild<QTextEdit*>("rtxtBody")->setPlainText("Hello");
        window.AddToRecipientList("bad1@example.net", "Bad", "");
        window.AddToRecipientList("good2@example.org", "Good", "");
        const QList<QByteArray> earlier = m_postfix.messages();
        // The relay still holds bounces from the test before, so they are counted before anything
        // is sent.
        const int bouncesBefore = static_cast<int>(std::count_if(earlier.cbegin(), earlier.cend(), [](const QByteArray& m) {
            return m.contains("report-type=delivery-status");
        }));
        window.findChild<QPushButton*>("cmdSend")->click();
        QVERIFY(QTest::qWaitFor([&] { return window.findChild<QPushButton*>("cmdSend")->isEnabled(); }, 30000));
        QByteArray bounce;
        QVERIFY(QTest::qWaitFor([&] {
            int seen = 0;
            for (const QByteArray& m : m_postfix.messages()) {
                // Takes the first bounce past the old count and any after it: with 2 from before,
                // the third one seen is the new one. This relies on messages() listing older mail
                // first.
                if (m.contains("report-type=delivery-status") && ++seen > bouncesBefore)
                    bounce = m;
            }
            return !bounce.isEmpty();
        }, 30000));
        QVERIFY(m_dovecot.deliver(bounce));
        // Kept to show that the folder did not exist before and was made by the move.
        const QStringList foldersBefore = m_dovecot.folders();
        checkMailbox(window, [&](MailboxDialog* dialog) {
            // Both settings are in place before the check; the move itself happens on Apply.
            dialog->chkMoveHandled->setChecked(true);
            dialog->txtHandledFolder->setText("Handled Bounces");
            dialog->cmdCheck->click();
            QVERIFY(QTest::qWaitFor([&] { return dialog->cmdCheck->isEnabled(); }, 20000));
            // What earlier tests left is read too (this is a new journal),
            // but only the new bounce is one of this program's messages.
            int ticked = 0;
            for (int i = 0; i < dialog->lstFindings->topLevelItemCount(); ++i)
                ticked += dialog->lstFindings->topLevelItem(i)->checkState(0) == Qt::Checked ? 1 : 0;
            QCOMPARE(ticked, 1);
            // The inbox alone: copies of the batches sit in the Sent folder.
            const auto before = m_dovecot.snapshot();
            // Inbox files have paths starting with "cur/", while those of other folders start with
            // a dot and the folder's name.
            const auto inbox = std::count_if(before.keyBegin(), before.keyEnd(), [](const QString& path) { return path.startsWith("cur/"); });
            dialog->cmdApply->click();
            // Apply now has work to do on the server, so its end is waited for as with a check.
            QVERIFY(QTest::qWaitFor([&] { return dialog->cmdCheck->isEnabled(); }, 20000));
            QVERIFY2(dialog->lblSummary->text().contains("1 handled message moved to \"Handled Bounces\"."),
                     qPrintable(dialog->lblSummary->text()));
            // Moved, not copied: the inbox holds one message less, the folder one.
            const auto after = m_dovecot.snapshot();
            QCOMPARE(std::count_if(after.keyBegin(), after.keyEnd(), [](const QString& path) { return path.startsWith("cur/"); }),
                     inbox - 1);
            // The moved message may lie in "new" or in "cur" of the folder, so both are counted.
            QCOMPARE(std::count_if(after.keyBegin(), after.keyEnd(), [](const QString& path) {
                         return path.startsWith(".Handled Bounces/cur/") || path.startsWith(".Handled Bounces/new/");
                     }), 1);
            dialog->reject();
        });
        QVERIFY(m_dovecot.folders().contains(".Handled Bounces"));
        QVERIFY(!foldersBefore.contains(".Handled Bounces"));
        MessageBox::setAnswerer({});
    }

private:
    // The sender, the private Postfix, and the private Dovecot on this port.
    SettingsStore::Options servers(quint16 mailboxPort, const char* security) const
    {
        // Both servers listen on the local machine and differ only by port. The mailbox port and
        // the security mode are chosen by the caller and must suit each other.
        SettingsStore::Options options;
        options.email = Sender;
        options.server = QStringLiteral("127.0.0.1");
        options.port = QString::number(m_postfix.port());
        options.mailboxServer = QStringLiteral("127.0.0.1");
        options.mailboxPort = QString::number(mailboxPort);
        options.mailboxSecurity = QString::fromLatin1(security);
        options.mailboxUser = Dovecot::user();
        return options;
    }

    // Check Mailbox from the Recipients page's menu, the dialog handed to act.
    void checkMailbox(frmMain& window, const std::function<void(MailboxDialog*)>& act)
    {
        // Opening the menu may block until it closes, so a timer looks for it and works it from
        // inside.
        QTimer poll;
        poll.setInterval(5);
        connect(&poll, &QTimer::timeout, &poll, [&poll] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                // Looked up while the menu is still open, and triggered only after the menu is
                // closed and the timer stopped, as the dialog it opens runs events of its own and
                // would let the timer fire again.
                QAction* check = menu->findChild<QAction*>("actCheckMailbox");
                menu->close();
                poll.stop();
                if (check)
                    check->trigger();
            }
        });
        int acted = 0;
        ModalDriver driver([&](QWidget* modal) {
            // Other modal windows are passed over and do not count.
            if (auto* dialog = qobject_cast<MailboxDialog*>(modal)) {
                ++acted;
                act(dialog);
            }
        }, 60000);
        poll.start();
        // The signal is emitted directly, standing in for a right click on the list.
        emit window.findChild<RecipientListView*>("lstvwRecipients")->customContextMenuRequested(QPoint(5, 5));
        // The count goes up before act() runs, so reaching 1 only shows that the dialog came up;
        // the line after waits until no modal window is left.
        QTRY_COMPARE_WITH_TIMEOUT(acted, 1, 60000);
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }

    // Declared first and so destroyed last: the certificate and key that Dovecot was started with
    // lie in this directory.
    QTemporaryDir m_dir;
    TestCertificate m_cert;
    PostfixSmtpd m_postfix;
    Dovecot m_dovecot;
};

QTEST_MAIN(tst_CheckMailbox)
#include "tst_checkmailbox.moc"
