// Whether the real window keeps answering with a long list: the longest
// time its thread did not run the event loop at each step a user takes
// (import, import again over the kept list, delete a row, sort, find,
// Send, the batch, its end, Export Results, the log's menu, Stop,
// Continue, the list restored at start), the memory of the batch and of
// the export, and the speed against smtp-source.
//   bench_window [recipients] [recipients for the speed rounds]
// Offscreen by default; on Xvfb with a private accessibility bus, as a
// screen-reader user runs it:
//   DISPLAY=:9 QT_QPA_PLATFORM=xcb dbus-run-session -- bench/with_atspi.sh
//       ./build/bench/bench_window 1000000 5000   (one line)
#include "gui/app/frmMain.h"
#include "core/settings/SettingsStore.h"
#include "EventWait.h"
#include "MemoryProbe.h"
#include "StallProbe.h"
#include "WholeProgramRounds.h"
#include "core/recipients/RecipientListFile.h"
#include "gui/common/CommonDialog.h"
#include "gui/recipients/RecipientFilterModel.h"
#include "gui/recipients/RecipientListView.h"
#include "gui/recipients/RecipientOrderModel.h"
#include "core/journal/DeliveryJournal.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

QElapsedTimer& stepClock()
{
    static QElapsedTimer clock;
    return clock;
}

// The step's longest stall, and how long the step took in all since the last report.
void report(const char* step, double ms, const char* note = "")
{
    const double took = stepClock().isValid() ? static_cast<double>(stepClock().restart()) / 1000.0 : 0.0;
    std::printf("  %-34s %8.0f ms   (step %6.1f s)%s%s\n", step, ms, took, *note ? "  " : "", note);
}

int sentLines(StatusLogModel* log)
{
    int sent = 0;
    for (int i = 0; i < log->count() && sent < 1; ++i)
        sent += log->line(i).startsWith(QLatin1String("Sent to ")) ? 1 : 0;
    return sent;
}

} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir dir;
    WholeProgramRounds::setUp(dir);
    QApplication app(argc, argv);
    // The batch is timed, not the question a new sender gets first.
    SettingsStore::setOffersSenderCheck(false);
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    const int speedCount = argc > 2 ? QByteArray(argv[2]).toInt() : 5000;

    SmtpSink sink;
    if (!WholeProgramRounds::startSink(sink))
        return 1;
    StallProbe probe;
    auto window = std::make_unique<frmMain>();
    window->setProcessEnder([] {});
    window->show();
    if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        waitFor([] { return QAccessible::isActive(); }, 5000);
    std::printf("platform %s, accessibility bridge %s, %d recipients\n", qPrintable(QGuiApplication::platformName()),
                QAccessible::isActive() ? "on" : "off", count);
    std::printf("longest time the window did not answer:\n");
    stepClock().start();

    // Import: the list file read, checked and kept.
    const QString listPath = dir.filePath(QStringLiteral("list.txt"));
    {
        QList<Recipient> recipients;
        recipients.reserve(count);
        for (int i = 0; i < count; ++i)
            recipients.append(Recipient{QStringLiteral("member.%1@example.org").arg(i), QStringLiteral("First%1").arg(i),
                                        QStringLiteral("Last%1").arg(i)});
        RecipientListFile::write(listPath, recipients);
    }
    const double fileMiB = QFileInfo(listPath).size() / 1048576.0;
    fillMailFields(*window, sink.port(), QStringLiteral("Choir practice"),
                   QStringLiteral("La de da de da 1.\nLa de da de da 2.\n"));
    double before = MemoryProbe::residentMiB();
    MemoryProbe::resetPeak();
    probe.begin();
    window->ReadListFromTextFile(listPath);
    settle(1500); // the check and the kept list's save that follow
    report("import of the list file", probe.longestMs());
    const double importPeak = MemoryProbe::peakMiB() - before;

    // The same file imported again: the kept list it replaces is emptied after the save.
    probe.begin();
    window->ReadListFromTextFile(listPath);
    settle(2500);
    report("import again, over the kept list", probe.longestMs());

    // One row deleted, and the kept list saved after it.
    auto* view = window->findChild<RecipientListView*>(QStringLiteral("lstvwRecipients"));
    window->recipientList()->select(2);
    probe.begin();
    window->findChild<QPushButton*>(QStringLiteral("cmdDelete"))->click();
    settle(1500);
    report("delete one row (and its save)", probe.longestMs());

    // Sorted by a heading, and back to the list's order.
    probe.begin();
    QElapsedTimer sorting;
    sorting.start();
    emit view->header()->sectionClicked(1);
    waitFor([view] { return !view->order()->isOrdering(); }, 60000);
    const qint64 inOrder = sorting.elapsed();
    settle(300);
    report("sort by a heading", probe.longestMs(), qPrintable(QStringLiteral("(the rows in order after %1 ms)").arg(inOrder)));
    emit view->header()->sectionClicked(1);
    emit view->header()->sectionClicked(1);
    waitFor([view] { return !view->order()->isOrdering(); }, 60000);
    settle(500);

    // A find text typed a key at a time, matching a row in ten, scattered;
    // then sorted with it, and cleared.
    auto* find = window->findChild<QLineEdit*>(QStringLiteral("txtFind"));
    auto* shown = qobject_cast<RecipientFilterModel*>(view->model());
    probe.begin();
    QElapsedTimer finding;
    finding.start();
    find->setText(QStringLiteral("5"));
    settle(150);
    find->setText(QStringLiteral("5@"));
    waitFor([shown] { return !shown->isFinding(); }, 60000);
    const qint64 found = finding.elapsed();
    settle(300);
    report("find, typed", probe.longestMs(),
           qPrintable(QStringLiteral("(%1 rows shown %2 ms after the last key)").arg(shown->rowCount()).arg(found - 150)));
    probe.begin();
    emit view->header()->sectionClicked(1);
    waitFor([view] { return !view->order()->isOrdering(); }, 60000);
    settle(300);
    emit view->header()->sectionClicked(1);
    emit view->header()->sectionClicked(1);
    waitFor([view] { return !view->order()->isOrdering(); }, 60000);
    settle(300);
    report("sort with the find text", probe.longestMs());
    probe.begin();
    find->clear();
    settle(300);
    report("find cleared", probe.longestMs(), qPrintable(QStringLiteral("(%1 rows shown)").arg(shown->rowCount())));

    // Send: until the first message; the batch; its end.
    StatusLogModel* log = window->statusLog();
    auto* send = window->findChild<QPushButton*>(QStringLiteral("cmdSend"));
    before = MemoryProbe::residentMiB();
    probe.begin();
    send->click();
    waitFor([&] { return sentLines(log) > 0 || send->isEnabled(); }, 600000);
    report("Send, to the first message", probe.longestMs());
    QList<std::pair<int, double>> samples;
    probe.begin();
    const int total = window->recipientList()->count();
    waitFor([&] {
        const int sent = window->batch()->progress().sent();
        if (sent >= (samples.size() + 1) * total / 10)
            samples.append({sent, MemoryProbe::residentMiB()});
        return sent >= total - total / 100 || send->isEnabled();
    }, 3600000);
    report("during the batch", probe.longestMs());
    probe.begin();
    waitFor([&] { return send->isEnabled(); }, 600000);
    settle(1000);
    report("the batch's end, to \"Done!\"", probe.longestMs());
    const bool done = log->count() > 1 && log->line(log->count() - 2) == QLatin1String("Done!");
    const double afterBatch = MemoryProbe::residentMiB();
    const QString journalPath = window->journal() ? window->journal()->path() : QString();
    const double journalMiB = QFileInfo(journalPath).size() / 1048576.0;
    const double walMiB = QFileInfo(journalPath + QStringLiteral("-wal")).size() / 1048576.0;

    // Export Results of that batch.
    const QString results = dir.filePath(QStringLiteral("results.csv"));
    CommonDialog::setScript([&results](CommonDialog::Mode, const QString&) { return std::optional<QString>(results); });
    const double beforeExport = MemoryProbe::residentMiB();
    MemoryProbe::resetPeak();
    probe.begin();
    window->findChild<QPushButton*>(QStringLiteral("cmdExportResults"))->click();
    waitFor([&] { return QFileInfo(results).size() > 0; }, 600000);
    settle(500);
    report("Export Results", probe.longestMs());
    const double exportPeak = MemoryProbe::peakMiB() - beforeExport;
    const double exportMiB = QFileInfo(results).size() / 1048576.0;

    // The log's menu, closed again as soon as it shows.
    auto* status = window->findChild<QWidget*>(QStringLiteral("lstStatus"));
    QTimer::singleShot(0, window.get(), [] {
        waitFor([] { return QApplication::activePopupWidget() != nullptr; }, 60000);
        if (QWidget* menu = QApplication::activePopupWidget())
            menu->close();
    });
    probe.begin();
    emit status->customContextMenuRequested(QPoint(5, 5));
    report("the status log's menu", probe.longestMs());

    // Stop a fifth of the way into a second batch, to everyone again.
    MessageBox::setChooser([](const MessageBox::Shown& box) {
        return static_cast<int>(box.buttons.indexOf(QStringLiteral("Send to Everyone")));
    });
    probe.begin();
    send->click();
    waitFor([&] { return window->batch()->progress().sent() >= total / 5 || send->isEnabled(); }, 3600000);
    const double untilStop = probe.longestMs();

    probe.begin();
    window->findChild<QPushButton*>(QStringLiteral("cmdStop"))->click();
    waitFor([&] { return send->isEnabled(); }, 600000);
    settle(1000);
    report("Stop", probe.longestMs(), qPrintable(QStringLiteral("(the second batch's start and run: %1 ms)").arg(untilStop, 0, 'f', 0)));

    // Continue the stopped batch, and stop it again once it sends.
    QTimer answering;
    answering.setInterval(20);
    QObject::connect(&answering, &QTimer::timeout, window.get(), [&answering] {
        QWidget* resume = QApplication::activeModalWidget();
        if (resume && resume->objectName() == QLatin1String("ResumeDialog")) {
            answering.stop();
            if (auto* go = resume->findChild<QPushButton*>(QStringLiteral("cmdContinue")))
                go->click();
        }
    });
    answering.start();
    probe.begin();
    send->click();
    waitFor([&] { return sentLines(log) > 0 || send->isEnabled(); }, 600000);
    report("Continue, to the first message", probe.longestMs());
    window->findChild<QPushButton*>(QStringLiteral("cmdStop"))->click();
    waitFor([&] { return send->isEnabled(); }, 600000);
    settle(500);

    // Leave, and start again with the list kept.
    window->OnExit();
    window.reset();
    probe.begin();
    window = std::make_unique<frmMain>();
    window->setProcessEnder([] {});
    window->show();
    settle(1000);
    report("start with the kept list", probe.longestMs(),
           qPrintable(QStringLiteral("(%1 rows)").arg(window->recipientList()->count())));

    std::printf("memory:\n");
    std::printf("  import peak:                       %.0f MiB = %.1f x the %.0f MiB file\n", importPeak,
                importPeak / fileMiB, fileMiB);
    std::printf("  during the batch (MiB above Send): ");
    for (const auto& [sent, mib] : samples)
        std::printf("%d: %.0f  ", sent, mib - before);
    std::printf("\n");
    if (samples.size() >= 2)
        std::printf("  growth:                            %.0f bytes a message\n",
                    (samples.constLast().second - samples.constFirst().second) * 1048576.0
                        / std::max(1, samples.constLast().first - samples.constFirst().first));
    std::printf("  after the batch:                   %.0f MiB above Send (\"Done!\": %s)\n", afterBatch - before,
                done ? "yes" : "NO");
    std::printf("  journal after the batch:           %.0f MiB, its write-ahead log %.1f MiB\n", journalMiB, walMiB);
    std::printf("  Export Results peak:               %.0f MiB above before it, for a %.0f MiB file\n", exportPeak, exportMiB);

    // The speed against smtp-source, on a list of its own.
    if (speedCount > 0) {
        const QString speedList = dir.filePath(QStringLiteral("speed.txt"));
        WholeProgramRounds::prepare(*window, speedList, sink.port(), speedCount);
        WholeProgramRounds rounds;
        rounds.run(*window, sink, speedCount, 5);
        rounds.print();
    }
    return done ? 0 : 1;
}
