// Runs the real main window offscreen: imports a list, presses Send against
// Postfix's smtp-sink and measures from Send to "Done!", next to
// smtp-source -d -m N against the same sink, with where a batch's time
// goes (before the first message, the first ones, the rest, to "Done!"). Then times the status log as it
// grows to 300,000 lines. The batch keeps its delivery journal, as in real
// use; the journal's own cost per message is printed apart.
#include "gui/app/frmMain.h"
#include "core/settings/SettingsStore.h"
#include "core/journal/DeliveryJournal.h"
#include "WholeProgramRounds.h"

#include <QAccessible>
#include <QApplication>
#include <QThread>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char* argv[])
{
    QTemporaryDir dir;
    WholeProgramRounds::setUp(dir);
    QApplication app(argc, argv);
    // The batch is timed, not the question a new sender gets first.
    SettingsStore::setOffersSenderCheck(false);
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 5000;
    // "--batch-only": the batch and its reference alone, e.g. under a profiler.
    const bool batchOnly = argc > 2 && QByteArray(argv[2]) == "--batch-only";

    SmtpSink sink;
    if (!WholeProgramRounds::startSink(sink))
        return 1;
    const QString list = dir.filePath(QStringLiteral("list.txt"));
    frmMain window;
    window.setProcessEnder([] {});
    window.show();
    const QList<Recipient> recipients = WholeProgramRounds::prepare(window, list, sink.port(), count);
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

    // Five rounds, each the program's batch and then smtp-source: the
    // medians, as a busy machine slows one run or another.
    WholeProgramRounds rounds;
    rounds.run(window, sink, count, 5);
    // A short batch as fast as a long one.
    rounds.print(1.8);
    const bool done = rounds.done();
    QElapsedTimer timer;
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
