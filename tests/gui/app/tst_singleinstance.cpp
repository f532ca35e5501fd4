/*
 * Checks that one running copy holds the lock file, that a later one leaves quietly, and that the
 * options are saved on the way out. Some tests call Main() with a SingleInstance inside the test
 * process; others start the real program with QProcess and watch its exit status. Both kinds share
 * the same lock file and settings file, which init() clears before each test.
 */
#include "gui/app/StartUp.h"
#include "core/app/SingleInstance.h"
#include "gui/app/frmMain.h"
#include "core/settings/SettingsStore.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QLineEdit>
#include <QSettings>

#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

namespace {

// The path of the program comes from the environment; without it startProgram() returns false and
// the tests that need the program fail.
QString binary()
{
    return qEnvironmentVariable("VARDELO_BINARY");
}

// Starts the real program offscreen and waits until it holds the lock.
bool startProgram(QProcess& process)
{
    process.setProgram(binary());
    // The child gets a copy of this process's environment with only the platform replaced, so no
    // display is needed.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start();
    if (!process.waitForStarted(10000))
        return false;
    // The lock file is made first and its holder written into it after: a
    // kill between the two leaves a file that names nobody.
    const auto written = [] { return QFileInfo(SingleInstance::defaultLockFilePath()).size() > 0; };
    // This limit starts after the process has started, so the two waits together can last about 20
    // seconds.
    QDeadlineTimer deadline(10000);
    while (!written() && !deadline.hasExpired())
        QTest::qWait(20);
    // The file is looked at once more, so a lock written just as the time ran out still counts as
    // success.
    return written();
}

} // namespace

class tst_SingleInstance : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and each data row. A test that kills the program leaves its lock file
    // behind, and this keeps it from reaching the next one.
    void init()
    {
        TestEnvironment::clearSettings();
        QFile::remove(SingleInstance::defaultLockFilePath());
    }

    void lockLivesInTheRuntimeFolder()
    {
        // init() deletes the file at this path, so it must lie under the test folder and not where
        // a user's running program keeps its lock.
        QVERIFY(SingleInstance::defaultLockFilePath().startsWith(TestEnvironment::root()));
    }

    void secondInstanceInProcessShowsNothingAndTouchesNoSettings()
    {
        SingleInstance first;
        QVERIFY(first.tryAcquire());

        SingleInstance second;
        // The first instance holds the lock, so Main() returns null and the second one stays
        // without it.
        const std::unique_ptr<frmMain> window = Main(second);
        QVERIFY(!window);
        QVERIFY(!second.isHeld());
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
        // Relies on clearSettings() in init(): a settings file left by an earlier test would fail
        // this check.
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
        // Puts in an ender that does nothing, so the window's way out does not take the test
        // process with it.
        window->setProcessEnder([] {});
    }

    void secondStartBringsTheRunningWindowToTheFront()
    {
        SingleInstance first;
        std::unique_ptr<frmMain> window = Main(first);
        QVERIFY(window);
        window->setProcessEnder([] {});
        window->showMinimized();
        QTRY_VERIFY(window->isMinimized());

        SingleInstance second;
        // The second call shows no window of its own, yet the first window comes back from
        // minimized. That happens while events are processed, hence the wait on the next line.
        QVERIFY(!Main(second));
        QTRY_VERIFY(!window->isMinimized());
        QVERIFY(window->isVisible());
    }

    void noCoreFileKeepsThePasswords()
    {
        SingleInstance instance;
        std::unique_ptr<frmMain> window = Main(instance);
        QVERIFY(window);
        window->setProcessEnder([] {});
        // With the dumpable flag at 0 the kernel writes no core file for the process. The flag
        // belongs to the whole process, so it is read after Main() has run.
        QCOMPARE(::prctl(PR_GET_DUMPABLE), 0);
    }

    void terminationSignalsSaveTheOptionsOnce_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM, shutting down") << SIGTERM;
        QTest::newRow("SIGHUP, the session ended") << SIGHUP;
        QTest::newRow("SIGINT") << SIGINT;
    }

    void terminationSignalsSaveTheOptionsOnce()
    {
        QFETCH(int, signalNumber);
        SingleInstance instance;
        std::unique_ptr<frmMain> window = Main(instance);
        QVERIFY(window);
        int ends = 0;
        // Counts the calls in place of ending the process, so the test can go on and look at the
        // saved file.
        window->setProcessEnder([&] { ++ends; });
        window->findChild<QLineEdit*>("txtSMTPServer")->setText("mail.example.org");
        ::raise(signalNumber);
        // Waits with the event loop running until the signal has led to the ender. Without a
        // handler the default action of all three signals would end the test process at raise().
        QTRY_COMPARE(ends, 1);
        ::raise(signalNumber);
        // Gives a second ending 50 ms to show up; comparing at once could miss one that is still
        // on its way.
        QTest::qWait(50);
        QCOMPARE(ends, 1);
        QCOMPARE(QSettings(SettingsStore::fileName(), QSettings::IniFormat).value("Options/Server").toString(),
                 QStringLiteral("mail.example.org"));
    }

    void shutdownOfTheRealProgramSavesItsOptions()
    {
        // A first start has no settings file; only the way out writes it.
        QProcess program;
        QVERIFY(startProgram(program));
        // startProgram() returns once the lock is written, which can be before the window is up.
        QTest::qWait(300); // the window is up
        QVERIFY(!QFile::exists(SettingsStore::fileName()));
        program.terminate(); // SIGTERM
        QVERIFY(program.waitForFinished(10000));
        // NormalExit means the program returned by itself; a process ended by the signal's default
        // action would be reported as CrashExit.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(QFile::exists(SettingsStore::fileName()));
        // The test sets no port, so 25 is the program's own starting value, written out on exit.
        QCOMPARE(QSettings(SettingsStore::fileName(), QSettings::IniFormat).value("Options/Port").toString(),
                 QStringLiteral("25"));
    }

    // Under a file-size limit the journal cannot be written: the program
    // says so and goes on, instead of being ended by SIGXFSZ.
    void aFileSizeLimitIsAFailedWrite()
    {
        TestEnvironment::forgetBatches();
        QProcess program;
        // Runs in the child between fork and exec, so the limit holds for the program and not for
        // the test process. It must be set before the start, and only calls allowed after a fork
        // belong in it.
        program.setChildProcessModifier([] {
            rlimit small{};
            ::getrlimit(RLIMIT_FSIZE, &small);
            // Only the soft limit is lowered; the hard limit is written back as it was read.
            small.rlim_cur = 2048;
            ::setrlimit(RLIMIT_FSIZE, &small);
        });
        QVERIFY(startProgram(program));
        QTest::qWait(1000); // the journal was tried and the warning is up
        QCOMPARE(program.state(), QProcess::Running);
        program.terminate();
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }

    void lockIsFreedWhenTheHolderGoes()
    {
        {
            // The inner scope ends the first instance, and its destructor has to give the lock
            // back before the next one tries.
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
        second.setProcessEnvironment(first.processEnvironment());
        // Started directly and not with startProgram(): the first program has already written the
        // lock file, so waiting for it would say nothing about the second.
        second.start();
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        // The first program is still running and has not saved its options yet, so a file here
        // would come from the second.
        QVERIFY2(!QFile::exists(SettingsStore::fileName()), "the second instance wrote settings");

        QCOMPARE(first.state(), QProcess::Running);
        // Killed and not terminated, so no options are saved on the way out; the lock file it
        // leaves is removed by the next init().
        first.kill();
        first.waitForFinished(10000);
    }

    void staleLockOfACrashedInstanceDoesNotBlock()
    {
        QProcess crashed;
        QVERIFY(startProgram(crashed));
        crashed.kill(); // SIGKILL: the lock file stays behind
        QVERIFY(crashed.waitForFinished(10000));
        // Makes sure there is a stale file to overcome; without it the test would only show that a
        // free lock can be taken.
        QVERIFY(QFile::exists(SingleInstance::defaultLockFilePath()));

        SingleInstance next;
        // The process named in the file is gone by now, so the lock must be taken over. The wait
        // above matters: a holder still alive would rightly keep it.
        QVERIFY(next.tryAcquire());
    }
};

QTEST_MAIN(tst_SingleInstance)
#include "tst_singleinstance.moc"
