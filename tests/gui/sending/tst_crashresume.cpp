// A batch to a slow server, its process killed with SIGKILL in the middle,
// then continued by a new process: every member has exactly one message,
// except those the question reports as uncertain, who have at most one.
// Killed while it waits for its pace, no message is uncertain: each one the
// server accepted was written down before the wait.
//
// The same executable is both: the test, and (with --child) the program's
// window in a process of its own that the test kills.
#include "ModalDriver.h"
#include "TestEnvironment.h"
#include "gui/app/frmMain.h"
#include "gui/common/MessageBox.h"
#include "gui/sending/ResumeDialog.h"
#include "core/settings/SettingsStore.h"
#include "servers/AioSmtpd.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QtTest>

#include <cstdio>

namespace {

constexpr int kMembers = 60;

QString member(int i)
{
    return QStringLiteral("member%1@example.org").arg(i, 3, 10, QLatin1Char('0'));
}

// The child: a window that sends the batch, continues it when asked, and
// reports what the question listed and what the log says.
int runChild(int argc, char** argv)
{
    // The test's data folder, so both runs share one journal.
    qputenv("XDG_DATA_HOME", qgetenv("VARDELO_CRASH_DATA"));
    QApplication app(argc, argv);
    // Paced, when the test asks: the options the window reads at its start.
    if (const QByteArray pace = qgetenv("VARDELO_CRASH_PACE"); !pace.isEmpty() && QByteArray(argv[2]) == "send") {
        SettingsStore::Options options = SettingsStore::loadOptions();
        options.pace = QString::fromLatin1(pace);
        options.pacePer = QStringLiteral("Minute");
        SettingsStore::saveOptions(options);
    }
    TestEnvironment::skipSenderCheck();
    frmMain window;
    window.setProcessEnder([] {});
    MessageBox::setObserver([](const MessageBox::Shown& box) {
        // The question before a large batch is expected; any other box is not.
        std::printf("%s %s\n", box.checkBox.isEmpty() ? "BOX" : "ASKED", qPrintable(box.text));
        std::fflush(stdout);
    });
    // Yes to "Send to 60 recipients...?".
    MessageBox::setAnswerer([](const MessageBox::Shown& box) { return box.text.startsWith("Send to "); });
    window.show();
    window.findChild<QTextEdit*>("rtxtBody")->setPlainText("The concert is on Saturday.");
    window.findChild<QLineEdit*>("txtSubject")->setText("Concert");
    window.findChild<QLineEdit*>("txtEmail")->setText("secretary@example.org");
    window.findChild<QLineEdit*>("txtSMTPServer")->setText("127.0.0.1");
    window.findChild<QLineEdit*>("txtSMTPPort")->setText(QString::fromLatin1(qgetenv("VARDELO_CRASH_PORT")));
    // The whole list again, whatever the killed run had kept of it.
    window.recipientList()->clear();
    for (int i = 1; i <= kMembers; ++i)
        window.AddToRecipientList(member(i), QStringLiteral("M%1").arg(i), QStringLiteral("Choir"));

    int questions = 0;
    ModalDriver driver([&](QWidget* modal) {
        auto* question = qobject_cast<ResumeDialog*>(modal);
        if (!question) {
            modal->close();
            return;
        }
        ++questions;
        for (int i = 0; i < question->lstUncertain->count(); ++i)
            std::printf("UNCERTAIN %s\n", qPrintable(question->lstUncertain->item(i)->text().section(' ', 0, 0)));
        std::fflush(stdout);
        question->cmdContinue->click();
    }, 60000);
    auto* send = window.findChild<QPushButton*>("cmdSend");
    send->click();
    std::printf("QUESTIONS %d\n", questions);
    std::fflush(stdout);
    // Until the batch ends (the test kills the first run before that).
    if (!QTest::qWaitFor([&] { return send->isEnabled(); }, 120000))
        std::printf("TIMED OUT\n");
    for (int i = 0; i < window.statusLog()->count(); ++i)
        std::printf("LOG %s\n", qPrintable(window.statusLog()->line(i)));
    std::fflush(stdout);
    return 0;
}

QHash<QString, int> deliveriesPerMember(const AioSmtpd& server)
{
    QHash<QString, int> count;
    static const QRegularExpression to(QStringLiteral("^X-Envelope-To: (.*)$"), QRegularExpression::MultilineOption);
    for (const QByteArray& message : server.messages()) {
        const QRegularExpressionMatch m = to.match(QString::fromUtf8(message).remove(QLatin1Char('\r')));
        if (m.hasMatch())
            ++count[m.captured(1)];
    }
    return count;
}

} // namespace

class tst_CrashResume : public QObject
{
    Q_OBJECT

private slots:
    void killedThenContinued_data()
    {
        QTest::addColumn<int>("killAfter");
        QTest::addColumn<bool>("pipelining");
        QTest::addColumn<int>("pace"); // messages a minute; 0: none
        QTest::newRow("killed early") << 3 << false << 0;
        QTest::newRow("killed halfway") << 30 << false << 0;
        QTest::newRow("pipelining, killed early") << 3 << true << 0;
        QTest::newRow("pipelining, killed halfway") << 30 << true << 0;
        QTest::newRow("paced, killed while it waits") << 4 << false << 120;
    }

    void killedThenContinued()
    {
        QFETCH(int, killAfter);
        QFETCH(bool, pipelining);
        QFETCH(int, pace);
        if (!AioSmtpd::available())
            QFAIL("aiosmtpd is missing: the test command installs python3-aiosmtpd");
        AioSmtpd server;
        // Each message is kept, then answered 80 ms later: a kill most
        // likely lands while the program waits for a reply. Paced, the
        // server answers at once and the program waits half a second
        // between messages.
        QStringList options = pace > 0 ? QStringList{} : QStringList{"--delay", "0.08"};
        if (pipelining)
            options << "--pipelining";
        QVERIFY(server.start(options));
        QTemporaryDir data;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VARDELO_CRASH_DATA", data.path());
        env.insert("VARDELO_CRASH_PORT", QString::number(server.port()));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        if (pace > 0)
            env.insert("VARDELO_CRASH_PACE", QString::number(pace));

        QProcess first;
        first.setProcessEnvironment(env);
        first.start(QCoreApplication::applicationFilePath(), {"--child", "send"});
        QVERIFY(first.waitForStarted());
        QVERIFY2(QTest::qWaitFor([&] { return server.messages().size() >= killAfter; }, 60000),
                 qPrintable(QString::fromLocal8Bit(first.readAllStandardOutput())));
        if (pace > 0)
            QTest::qWait(150); // the answer read, well inside the wait for the next message
        first.kill(); // SIGKILL: no chance to write anything down
        QVERIFY(first.waitForFinished(10000));
        QCOMPARE(first.exitStatus(), QProcess::CrashExit);
        const int beforeKill = server.messages().size();
        QVERIFY2(beforeKill < kMembers, "the first run finished before it was killed");

        QProcess second;
        second.setProcessEnvironment(env);
        second.start(QCoreApplication::applicationFilePath(), {"--child", "continue"});
        QVERIFY(second.waitForFinished(120000));
        const QString out = QString::fromLocal8Bit(second.readAllStandardOutput());
        QCOMPARE(second.exitCode(), 0);
        QVERIFY2(out.contains("QUESTIONS 1"), qPrintable(out));
        QVERIFY2(out.contains("LOG Done!"), qPrintable(out));
        QVERIFY2(!out.contains("BOX "), qPrintable(out));
        QSet<QString> uncertain;
        for (const QString& line : out.split('\n'))
            if (line.startsWith("UNCERTAIN "))
                uncertain.insert(line.mid(10));
        // At most the messages whose content had begun to go: one, or with
        // pipelining the two a connection can have on their way.
        QVERIFY2(uncertain.size() <= (pace > 0 ? 0 : pipelining ? 2 : 1), qPrintable(out));

        const QHash<QString, int> count = deliveriesPerMember(server);
        int uncertainDelivered = 0;
        for (const QString& who : uncertain)
            uncertainDelivered += count.value(who);
        for (int i = 1; i <= kMembers; ++i) {
            const QString who = member(i);
            if (uncertain.contains(who))
                QVERIFY2(count.value(who) <= 1, qPrintable(who));
            else
                QVERIFY2(count.value(who) == 1,
                         qPrintable(QStringLiteral("%1 had %2 messages").arg(who).arg(count.value(who))));
        }
        qInfo("killed after %d of %d messages; %d reported uncertain, %d of them delivered", beforeKill, kMembers,
              int(uncertain.size()), uncertainDelivered);
    }
};

int main(int argc, char** argv)
{
    if (argc >= 3 && QByteArray(argv[1]) == "--child")
        return runChild(argc, argv);
    QApplication app(argc, argv);
    tst_CrashResume test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crashresume.moc"
