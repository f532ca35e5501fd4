// The window while the keyring keeps it waiting: run inside a private D-Bus
// session whose Secret Service never answers (silent_secret_service).
#include "gui/common/PasswordPrompt.h"
#include "gui/keyring/PasswordStore.h"
#include "core/settings/SettingsStore.h"
#include "MainWindowFixture.h"
#include "TestEnvironment.h"

#include <QLineEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeView>
#include <QtTest>

namespace {

// A window ready to send to one recipient as "ann", whose password only the
// keyring could give.
void fillIn(MainWindowFixture& f)
{
    f.control<QTextEdit>("rtxtBody")->setPlainText("Hi");
    f.window->AddToRecipientList("bob@example.org", "Bob", "Ray");
    f.control<QLineEdit>("txtEmail")->setText("ann@example.org");
    f.control<QLineEdit>("txtSMTPServer")->setText("mail.example.org");
}

// Runs action once the wait's box is showing, from inside the wait.
void whenTheWaitShows(QObject* context, std::function<void(QProgressDialog* box)> action)
{
    // The caller is blocked in the wait while its events still run, so a timer is what gets the
    // action in. As a child of context it also goes away with the window if the box never shows.
    auto* poll = new QTimer(context);
    QObject::connect(poll, &QTimer::timeout, context, [poll, action] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QProgressDialog*>(top); box && box->isVisible()) {
                // Stopped before the action runs, since the action handles events itself and
                // another tick would start it a second time. The timer is deleted later because
                // its own slot is still running.
                poll->stop();
                poll->deleteLater();
                action(box);
                return;
            }
        }
    });
    poll->start(20);
}

} // namespace

// One silent service process serves all the tests, while each test opens its own window on
// settings that init() writes afresh. A send then has to ask the keyring, the box shows, and the
// test acts from inside the wait and ends it with Cancel.
class tst_KeyringWait : public QObject
{
    Q_OBJECT

    QProcess m_service;
    // Prompts shown in the current test; init() sets it back to 0.
    int m_prompts = 0;

private slots:
    void initTestCase()
    {
        // Only the error output is passed through; standard output stays with the test, which
        // reads the READY line from it.
        m_service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_service.start(qEnvironmentVariable("SILENT_SECRET_SERVICE"), QStringList());
        QVERIFY2(m_service.waitForReadyRead(10000) && m_service.readLine().startsWith("READY"),
                 "the silent Secret Service did not start: run this test inside dbus-run-session");
        // Long enough that Cancel, not the timeout, ends the wait in these tests.
        PasswordStore::setTimeoutMs(20000);
    }

    void cleanupTestCase()
    {
        // Closing its input is the service's cue to end; it is killed only if it still runs after
        // 5 seconds.
        m_service.closeWriteChannel();
        if (!m_service.waitForFinished(5000))
            m_service.kill();
    }

    void init()
    {
        TestEnvironment::clearSettings();
        SettingsStore::Options options;
        options.port = "25";
        // A user name is saved but no password, which is what sends the window to the keyring.
        options.signInUser = "ann";
        SettingsStore::saveOptions(options);
        m_prompts = 0;
        PasswordPrompt::setScript([this](const QString&) {
            ++m_prompts;
            return std::optional<QString>(QStringLiteral("typed"));
        });
    }

    void cleanup() { PasswordPrompt::setScript({}); }

    void sendAgainDuringTheWaitStartsNothing()
    {
        MainWindowFixture f;
        fillIn(f);
        auto* send = f.control<QPushButton>("cmdSend");
        int clicksDuringWait = 0;
        whenTheWaitShows(f.window.get(), [&](QProgressDialog* box) {
            // The user presses Send again and tries Delete on the list.
            QVERIFY(send->isEnabled());
            // The button is still enabled, so it is not a greyed button that stops this click; the
            // wait itself must.
            QTest::mouseClick(send, Qt::LeftButton);
            f.control("lstvwRecipients")->setFocus();
            // Sent to the window rather than to the list, so that it takes the route of a real key
            // press.
            QTest::keyClick(f.window->windowHandle(), Qt::Key_Delete);
            ++clicksDuringWait;
            box->findChild<QPushButton*>()->click(); // Cancel: the password is asked instead
        });
        QTest::mouseClick(send, Qt::LeftButton);
        QCOMPARE(clicksDuringWait, 1);
        // One prompt and one message: the second click started no send of its own.
        QCOMPARE(m_prompts, 1);
        QCOMPARE(f.transfer->messages.size(), 1);
        QCOMPARE(f.transfer->Security().password, QStringLiteral("typed"));
        // The recipient is still there, so Delete did not get through either.
        QCOMPARE(f.window->recipientList()->count(), 1);
        QVERIFY2(f.boxes.isEmpty(), qPrintable(f.boxes.value(0).text));
        QVERIFY(!send->isEnabled());
        f.transfer->succeed();
        QTRY_VERIFY(send->isEnabled());
        // Counted again after the end, in case the click made during the wait was kept and acted
        // on late.
        QCOMPARE(f.transfer->messages.size(), 1);
    }

    void listEmptiedDuringTheWaitIsCaughtBeforeSending()
    {
        MainWindowFixture f;
        fillIn(f);
        whenTheWaitShows(f.window.get(), [&](QProgressDialog* box) {
            // Positions count from 1, so this removes the only recipient, after Send was pressed
            // but before the password is known.
            f.window->recipientList()->removeAt(1);
            box->findChild<QPushButton*>()->click();
        });
        QTest::mouseClick(f.control<QPushButton>("cmdSend"), Qt::LeftButton);
        // The list has to be looked at again after the wait; a check made only at the click would
        // have seen one recipient and sent.
        QCOMPARE(f.transfer->messages.size(), 0);
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(f.boxes[0].text, QStringLiteral("There is no recipient for the message."));
        QVERIFY(f.control<QPushButton>("cmdSend")->isEnabled());
    }

    void securityDialogWaitsWithoutTakingInput()
    {
        MainWindowFixture f;
        fillIn(f);
        bool waited = false;
        whenTheWaitShows(f.window.get(), [&](QProgressDialog* box) {
            waited = true;
            QTest::mouseClick(f.control<QPushButton>("cmdSecurity"), Qt::LeftButton); // blocked
            box->findChild<QPushButton*>()->click();
        });
        int dialogs = 0;
        auto* closer = new QTimer(f.window.get());
        QObject::connect(closer, &QTimer::timeout, f.window.get(), [&] {
            // Matched by name, so that the progress box, which may be the active modal widget too,
            // is left alone.
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->objectName() == "SecurityDialog") {
                ++dialogs;
                modal->close();
            }
        });
        closer->start(20);
        f.control<QPushButton>("cmdSecurity")->click();
        QVERIFY(waited);
        // The timer goes on closing and counting, so a second dialog opened by the blocked click
        // would make this 2.
        QCOMPARE(dialogs, 1);
    }
};

QTEST_MAIN(tst_KeyringWait)
#include "tst_keyringwait.moc"
