// Runs the real main window offscreen: imports a list, presses Send against
// Postfix's smtp-sink and measures from Send to "Done!", next to
// smtp-source -d -m N against the same sink. Then times the status log as it
// grows to 300,000 lines. The batch keeps its delivery journal, as in real
// use; the journal's own cost per message is printed apart.
#include "app/frmMain.h"
#include "MailFields.h"
#include "sending/DeliveryJournal.h"
#include "recipients/RecipientListFile.h"
#include "servers/SmtpSink.h"

#include <QAccessible>
#include <QApplication>
#include <QThread>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace {

// CPU time used so far, in seconds: this process (in the kernel alone when
// asked), or another by its pid.
double cpuSeconds(bool kernelOnly = false)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_stime) + (kernelOnly ? 0.0 : seconds(usage.ru_utime));
}

double cpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // After the command name in parentheses: fields 14 and 15 are user and system ticks.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

} // namespace

int main(int argc, char* argv[])
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings and journal in a folder of the benchmark's own.
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath("data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath("config")));
    QApplication app(argc, argv);
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 5000;
    // "--batch-only": the batch and its reference alone, e.g. under a profiler.
    const bool batchOnly = argc > 2 && QByteArray(argv[2]) == "--batch-only";

    SmtpSink sink;
    if (!sink.start({}, false)) {
        std::fprintf(stderr, "smtp-sink did not start\n");
        return 1;
    }
    QList<Recipient> recipients;
    for (int i = 0; i < count; ++i)
        recipients.append(Recipient{QStringLiteral("member.%1@example.org").arg(i), QStringLiteral("First%1").arg(i),
                                    QStringLiteral("Last%1").arg(i)});
    const QString list = dir.filePath(QStringLiteral("list.txt"));
    RecipientListFile::write(list, recipients);

    frmMain window;
    window.setProcessEnder([] {});
    window.show();
    fillMailFields(window, sink.port(), QStringLiteral("Choir practice"),
                   QStringLiteral("La de da de da 1.\nLa de da de da 2.\nLa de da de da 3.\nLa de da de da 4.\n"));
    window.ReadListFromTextFile(list);
    StatusLogModel* log = window.statusLog();
    // With QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 and an AT-SPI bus, the bridge
    // comes up a moment after the window: as a screen-reader user runs it.
    if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) {
        QElapsedTimer wait;
        wait.start();
        while (!QAccessible::isActive() && wait.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            QThread::msleep(10);
        }
    }
    std::printf("accessibility bridge:     %s\n", QAccessible::isActive() ? "on" : "off");
    auto* send = window.findChild<QPushButton*>("cmdSend");

    // Five rounds, each the program's batch and then smtp-source: the
    // medians, as a busy machine slows one run or another.
    QElapsedTimer timer;
    QList<double> programs;
    QList<double> references;
    QList<double> programCpu;
    QList<double> programKernel;
    QList<double> sinkCpu;
    QList<double> sinkCpuReference;
    bool done = true;
    int logLines = 0;
    constexpr int kRounds = 5;
    for (int round = 0; round < kRounds; ++round) {
        log->clear();
        const double self = cpuSeconds();
        const double kernel = cpuSeconds(true);
        double sinkBefore = cpuSeconds(sink.processId());
        timer.start();
        send->click();
        while (!send->isEnabled())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        programs << timer.nsecsElapsed() / 1e9;
        programCpu << cpuSeconds() - self;
        programKernel << cpuSeconds(true) - kernel;
        sinkCpu << cpuSeconds(sink.processId()) - sinkBefore;
        sinkBefore = cpuSeconds(sink.processId());
        done = done && log->count() > 1 && log->line(log->count() - 2) == QLatin1String("Done!");
        logLines = log->count();

        QProcess source;
        timer.restart();
        source.start(QStringLiteral("/usr/sbin/smtp-source"),
                     {"-d", "-m", QString::number(count), "-f", "ann@example.org", "-t", "member@example.org", "-S",
                      "Choir practice", QStringLiteral("127.0.0.1:%1").arg(sink.port())});
        source.waitForFinished(600000);
        references << timer.nsecsElapsed() / 1e9;
        sinkCpuReference << cpuSeconds(sink.processId()) - sinkBefore;
    }
    const auto median = [](QList<double> values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    const double program = median(programs);
    const double reference = median(references);

    std::printf("recipients:               %d (log %d lines, \"Done!\" then the summary: %s)\n", count, logLines,
                done ? "yes" : "NO");
    std::printf("program, Send to Done!:   %.0f messages/s (median of %d: %.3f s)\n", count / program, kRounds, program);
    std::printf("smtp-source -d -m %d:   %.0f messages/s (median of %d: %.3f s)\n", count, count / reference, kRounds,
                reference);
    std::printf("ratio program/smtp-source: %.2f (target >= 1.5; rounds:", reference / program);
    for (int i = 0; i < programs.size(); ++i)
        std::printf(" %.2f", references[i] / programs[i]);
    std::printf(")\n");
    std::printf("CPU a message, us:        program %.1f (in the kernel %.1f), smtp-sink %.1f; smtp-sink for "
                "smtp-source %.1f (medians)\n",
                median(programCpu) * 1e6 / count, median(programKernel) * 1e6 / count, median(sinkCpu) * 1e6 / count,
                median(sinkCpuReference) * 1e6 / count);
    if (batchOnly)
        return done ? 0 : 1;
    {
        DeliveryJournal* journal = window.journal();
        const QList<DeliveryJournal::Batch> last = journal ? journal->recentBatches(1) : QList<DeliveryJournal::Batch>();
        std::printf("journal of that batch:    %s\n",
                    last.isEmpty() ? "NONE"
                                   : qPrintable(QStringLiteral("%1 of %2 sent").arg(last[0].sent).arg(last[0].total)));
    }
    // What the journal alone costs a message: "sending", then "sent", each
    // committed (write-ahead log).
    {
        DeliveryJournal journal(dir.filePath("cost.sqlite"));
        if (!journal.open()) {
            std::printf("journal: %s\n", qPrintable(journal.errorText()));
            return 1;
        }
        timer.restart();
        const std::int64_t batch = journal.beginBatch("digest", "ann@example.org", "Choir", "127.0.0.1", 25, recipients);
        const double begin = timer.nsecsElapsed() / 1e6;
        timer.restart();
        for (int i = 0; i < count; ++i) {
            journal.record({batch, i + 1, recipients[i], DeliveryJournal::Outcome::Sending, i, 0, {}, {}});
            journal.recordWithNext(
                {batch, i + 1, recipients[i], DeliveryJournal::Outcome::Sent, i, 250, "2.0.0", "250 2.0.0 Ok: queued as 4XyZ"});
        }
        const double perMessage = timer.nsecsElapsed() / 1e3 / count;
        std::printf("journal: new batch of %d in %.1f ms; %.1f us a message (sending, then sent)\n", count, begin, perMessage);
    }

    // The log as a batch of 100,000 recipients fills it.
    log->clear();
    const int lines = 300000;
    const int slice = 30000;
    std::printf("status log, %d lines, ms per %d lines:", lines, slice);
    for (int i = 0; i < lines; i += slice) {
        timer.restart();
        for (int j = 0; j < slice; ++j)
            window.ShowStatus(QStringLiteral("Sent to member.%1@example.org (First Last)").arg(i + j));
        QCoreApplication::processEvents();
        std::printf(" %.0f", timer.nsecsElapsed() / 1e6);
    }
    std::printf("\n");
    return done ? 0 : 1;
}
