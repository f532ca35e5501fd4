// The Check Mailbox window while a check reads: the messages are read off
// the window's thread, and Cancel stops the check at once, keeping nothing.
// Against a scripted mailbox on loopback, with a reading the test holds.
#include "core/mailbox/MailboxCheck.h"
#include "core/mailbox/MailboxReadState.h"
#include "core/recipients/DoNotMailList.h"
#include "core/journal/DeliveryJournal.h"
#include "gui/mailbox/MailboxDialog.h"
#include "core/settings/Settings.h"
#include "servers/ScriptedImap.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <atomic>

namespace {

QByteArray bounce(int n)
{
    return "From: MAILER-DAEMON@x.example\r\nTo: me@example.org\r\nSubject: failure notice\r\n"
           "Date: Thu, 17 Dec 2026 13:00:00 +0100\r\n\r\nNo mailbox here by that name. (#5.1.1)\r\n"
           "> Message-ID: <id" + QByteArray::number(n) + "@example.org>\r\n";
}

// A report that names twenty recipients.
QByteArray report(int n)
{
    QByteArray out = "From: MAILER-DAEMON@x.example\r\nTo: me@example.org\r\nSubject: Undelivered\r\nMIME-Version: 1.0\r\n"
                     "Content-Type: message/delivery-status\r\n\r\nReporting-MTA: dns; x\r\n";
    for (int i = 0; i < 20; ++i)
        out += "\r\nFinal-Recipient: rfc822; r" + QByteArray::number(n * 100 + i) + "@example.org\r\nAction: failed\r\nStatus: 5.1.1\r\n";
    return out;
}

// Runs a function each time a widget is enabled, as it happens.
class OnEnabled : public QObject
{
public:
    OnEnabled(QWidget* widget, std::function<void()> then)
        : m_then(std::move(then))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::EnabledChange && static_cast<QWidget*>(watched)->isEnabled())
            m_then();
        return false;
    }

private:
    std::function<void()> m_then;
};

} // namespace

class tst_MailboxDialog : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_journal = std::make_unique<DeliveryJournal>(m_dir->filePath("journal.sqlite"));
        QVERIFY(m_journal->open());
        m_list = std::make_unique<DoNotMailList>(m_journal->database());
        m_check = std::make_unique<MailboxCheck>(*m_journal, *m_list);
        m_server = std::make_unique<ScriptedImap>(QList<QByteArray>{bounce(1), bounce(2), bounce(3)});
        MailboxSettings settings;
        settings.server = QStringLiteral("127.0.0.1");
        settings.port = QString::number(m_server->port());
        settings.security = SmtpSecurity::Mode::None;
        m_settings = settings;
        m_dialog = std::make_unique<MailboxDialog>(*m_check, settings, Unsubscribe(), MailboxDialog::Passwords());
        m_dialog->show();
    }

    void cleanup()
    {
        m_gate.release(100);
        m_dialog.reset();
        m_check.reset();
        m_gate.acquire(m_gate.available());
        m_reading = false;
        m_read = 0;
    }

    // One copy of the mailing or a copy of each message: shown as set, only
    // while copies go at all, and kept in the settings as chosen.
    void copiesChoiceIsKept_data()
    {
        QTest::addColumn<bool>("copyEach");
        QTest::newRow("one copy") << false;
        QTest::newRow("a copy each") << true;
    }

    void copiesChoiceIsKept()
    {
        QFETCH(bool, copyEach);
        MailboxSettings settings = m_settings;
        settings.copyEach = copyEach;
        MailboxDialog dialog(*m_check, settings, Unsubscribe(), MailboxDialog::Passwords());
        QComboBox* copies = dialog.findChild<QComboBox*>("cboSentCopies");
        QVERIFY(copies);
        QCOMPARE(copies->currentIndex(), copyEach ? 1 : 0);
        QVERIFY(copies->isEnabled());
        dialog.findChild<QCheckBox*>("chkCopyToSent")->setChecked(false);
        QVERIFY(!copies->isEnabled());
        dialog.findChild<QCheckBox*>("chkCopyToSent")->setChecked(true);
        copies->setCurrentIndex(copyEach ? 0 : 1);
        QCOMPARE(dialog.settings().copyEach, !copyEach);
        // Through the settings file's form and back.
        Settings kept;
        kept.mailbox = dialog.settings();
        QCOMPARE(Settings::fromStored(kept.toStored()).mailbox.copyEach, !copyEach);
        QCOMPARE(kept.toStored().mailboxCopyEach, copyEach ? QStringLiteral("No") : QStringLiteral("Yes"));
    }

    // The first message's reading waits for the test: the window must go
    // on answering meanwhile, and Cancel must end the check before it ends.
    void cancelStopsAWhileAMessageIsRead()
    {
        holdReading();
        m_dialog->cmdCheck->click();
        QTRY_VERIFY_WITH_TIMEOUT(m_reading, 10000);
        // The window's own events are handled while the reading waits.
        QCOMPARE(m_dialog->cmdClose->text().remove(u'&'), QStringLiteral("Cancel"));
        m_dialog->cmdClose->click();
        QVERIFY2(m_read == 0, "the check was stopped only after the reading ended");
        QVERIFY(m_dialog->isVisible());
        QVERIFY(m_dialog->cmdCheck->isEnabled());
        QCOMPARE(m_dialog->cmdClose->text().remove(u'&'), QStringLiteral("Close"));
        QVERIFY2(m_dialog->lblSummary->text().startsWith("The check was stopped."), qPrintable(m_dialog->lblSummary->text()));
        // What the reading finds afterwards comes to nothing.
        m_gate.release(100);
        QTRY_VERIFY_WITH_TIMEOUT(m_read > 0, 10000);
        QTest::qWait(100);
        QCOMPARE(m_dialog->lstFindings->topLevelItemCount(), 0);
        QVERIFY(m_check->items().isEmpty());
        QVERIFY(m_dialog->lblSummary->text().startsWith("The check was stopped."));
        QCOMPARE(MailboxReadState(m_journal->database()).position(m_settings.key()), MailboxReadState::Position());
        // A check after it reads them all.
        m_dialog->cmdCheck->click();
        QTRY_VERIFY_WITH_TIMEOUT(m_dialog->cmdCheck->isEnabled(), 10000);
        QCOMPARE(m_dialog->lstFindings->topLevelItemCount(), 3);
    }

    // The mailbox is read before the reading is: the check ends only once
    // the last message is read, with every finding in the order read.
    void findingsWaitForTheLastMessageRead()
    {
        holdReading();
        QSignalSpy finished(m_check.get(), &MailboxCheck::finished);
        m_dialog->cmdCheck->click();
        QTRY_VERIFY_WITH_TIMEOUT(m_server->commands().contains("LOGOUT"), 10000);
        QTest::qWait(100);
        QVERIFY(finished.isEmpty());
        QVERIFY(!m_dialog->cmdCheck->isEnabled());
        m_gate.release(100);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
        QStringList ids;
        for (const MailboxCheck::Item& item : m_check->items())
            ids << item.finding.messageId;
        QCOMPARE(ids, (QStringList{"id1@example.org", "id2@example.org", "id3@example.org"}));
        QVERIFY2(m_dialog->lblSummary->text().startsWith("3 new messages read: 3 bounces"), qPrintable(m_dialog->lblSummary->text()));
    }

    // More findings than the review shows at once: all of them are in
    // before the window takes another check.
    void aLongReviewIsShownWhole()
    {
        QList<QByteArray> reports;
        for (int n = 1; n <= 40; ++n)
            reports << report(n);
        ScriptedImap server(reports);
        m_dialog->txtMailboxPort->setText(QString::number(server.port()));
        int rowsWhenReady = -1;
        const OnEnabled ready(m_dialog->cmdCheck, [&] { rowsWhenReady = m_dialog->lstFindings->topLevelItemCount(); });
        m_dialog->cmdCheck->click();
        QTRY_VERIFY_WITH_TIMEOUT(m_dialog->cmdCheck->isEnabled(), 20000);
        QCOMPARE(rowsWhenReady, 800);
        QCOMPARE(m_dialog->lstFindings->topLevelItem(799)->text(0), QStringLiteral("r4019@example.org"));
        QVERIFY2(m_dialog->lblSummary->text().startsWith("40 new messages read: 800 bounces"), qPrintable(m_dialog->lblSummary->text()));
        QCOMPARE(m_dialog->cmdClose->text().remove(u'&'), QStringLiteral("Close"));
    }

private:
    // Each message's reading waits until the test lets it go.
    void holdReading()
    {
        m_check->setReading([this](const ReturnedMailReader& reader, const QByteArray& message) {
            m_reading = true;
            m_gate.tryAcquire(1, 20000);
            const QList<MailboxFinding> findings = reader.read(message);
            ++m_read;
            return findings;
        });
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DeliveryJournal> m_journal;
    std::unique_ptr<DoNotMailList> m_list;
    std::unique_ptr<MailboxCheck> m_check;
    std::unique_ptr<ScriptedImap> m_server;
    std::unique_ptr<MailboxDialog> m_dialog;
    MailboxSettings m_settings;
    QSemaphore m_gate;
    std::atomic<bool> m_reading = false;
    std::atomic<int> m_read = 0;
};

QTEST_MAIN(tst_MailboxDialog)
#include "tst_mailboxdialog.moc"
