/*
 * Checks the single-instance lock twice over: inside one process, with SingleInstance objects
 * handed to Main, and between real processes started from the program's binary. The in-process
 * tests look at the window Main returns and at the state left behind. The process tests go through
 * startProgram and look at the lock file, the exit code and the settings file. The tests share one
 * default lock path, so init clears the settings and removes the lock file before each of them.
 */
#include "app/Main.h"
#include "app/SingleInstance.h"
#include "app/frmMain.h"
#include "settings/SettingsStore.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QtTest>

namespace {

// Without the variable this is an empty string; the process then fails to start and startProgram
// returns false.
QString binary()
{
    return qEnvironmentVariable("VARDELO_BINARY");
}

// Starts the real program offscreen and waits until it holds the lock.
bool startProgram(QProcess& process)
{
    process.setProgram(binary());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start();
    if (!process.waitForStarted(10000))
        return false;
    // Started only means that the process was launched, so the lock file itself is polled, every
    // 20 ms for up to ten seconds.
    QDeadlineTimer deadline(10000);
    while (!QFile::exists(SingleInstance::defaultLockFilePath()) && !deadline.hasExpired())
        QTest::qWait(20);
    return QFile::exists(SingleInstance::defaultLockFilePath());
}

} // namespace

class tst_SingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        TestEnvironment::clearSettings();
        // A lock file left by a killed program would satisfy startProgram's wait before the new
        // process had taken the lock.
        QFile::remove(SingleInstance::defaultLockFilePath());
    }

    void lockLivesInTheRuntimeFolder()
    {
        QVERIFY(SingleInstance::defaultLockFilePath().startsWith(TestEnvironment::root()));
    }

    void secondInstanceInProcessShowsNothingAndTouchesNoSettings()
    {
        SingleInstance first;
        QVERIFY(first.tryAcquire());

        SingleInstance second;
        const std::unique_ptr<frmMain> window = Main(second);
        QVERIFY(!window);
        QVERIFY(!second.isHeld());
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!QFile::exists(SettingsStore::fileName()));
    }

    void firstInstanceShowsTheWindowWithNormalPointer()
    {
        SingleInstance instance;
        std::unique_ptr<frmMain> window = Main(instance);
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(instance.isHeld());
        QVERIFY(!QApplication::overrideCursor());
        window->setProcessEnder([] {});
    }

    void lockIsFreedWhenTheHolderGoes()
    {
        {
            // The inner scope destroys the holder before the next object tries; nothing else
            // releases the lock here.
            SingleInstance first;
            QVERIFY(first.tryAcquire());
        }
        SingleInstance next;
        QVERIFY(next.tryAcquire());
    }

    void secondProgramEndsAtOnceAndFirstRunsOn()
    {
        QProcess first;
        QVERIFY(startProgram(first));

        QProcess second;
        second.setProgram(binary());
        // Both processes need the same environment, so that they work out the same lock path.
        second.setProcessEnvironment(first.processEnvironment());
        second.start();
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QVERIFY2(!QFile::exists(SettingsStore::fileName()), "the second instance wrote settings");

        QCOMPARE(first.state(), QProcess::Running);
        first.kill();
        first.waitForFinished(10000);
    }

    void staleLockOfACrashedInstanceDoesNotBlock()
    {
        QProcess crashed;
        QVERIFY(startProgram(crashed));
        crashed.kill(); // SIGKILL: the lock file stays behind
        QVERIFY(crashed.waitForFinished(10000));
        // Makes sure there really is a stale file; without one the acquire below would prove
        // nothing.
        QVERIFY(QFile::exists(SingleInstance::defaultLockFilePath()));

        SingleInstance next;
        QVERIFY(next.tryAcquire());
    }
};

// A full QApplication is needed here, because Main creates a widget.
QTEST_MAIN(tst_SingleInstance)
#include "tst_singleinstance.moc"
