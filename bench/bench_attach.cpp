// A batch with a 5 MB attachment through the real main window to Postfix's
// smtp-sink: peak memory of the program against the attachment's size, and
// throughput.   bench_attach [recipients] [attachment MB]
#include "gui/app/frmMain.h"
#include "core/settings/SettingsStore.h"
#include "MailFields.h"
#include "gui/common/CommonDialog.h"
#include "gui/common/MessageBox.h"
#include "servers/SmtpSink.h"
#include "MemoryProbe.h"
#include "SomeBytes.h"
#include "WholeProgramRounds.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char* argv[])
{
    QTemporaryDir dir;
    WholeProgramRounds::setUp(dir);
    QApplication app(argc, argv);
    // The batch is timed, not the question a new sender gets first.
    SettingsStore::setOffersSenderCheck(false);
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 1000;
    const int megabytes = argc > 2 ? QByteArray(argv[2]).toInt() : 5;

    SmtpSink sink;
    if (!WholeProgramRounds::startSink(sink))
        return 1;
    const QString file = dir.filePath("newsletter.pdf");
    if (!writeSomeBytes(file, megabytes * 1000 * 1000))
        return 1;

    frmMain window;
    window.setProcessEnder([] {});
    window.show();
    fillMailFields(window, sink.port(), QStringLiteral("Newsletter"),
                   QStringLiteral("Dear {First Name},\nthe newsletter is attached.\n"));
    // Over 10 MB Send asks first: the benchmark says Send Anyway, as a user
    // who sends such files would (and yes to the large batch, once).
    MessageBox::setAnswerer([](const MessageBox::Shown& box) {
        return !box.checkBox.isEmpty() || box.text.startsWith(QLatin1String("The attachments come to"));
    });
    window.recipientList()->clear();
    for (int i = 0; i < count; ++i)
        window.AddToRecipientList(QStringLiteral("member.%1@example.org").arg(i), QStringLiteral("First%1").arg(i),
                                  QStringLiteral("Last%1").arg(i));
    CommonDialog::setScript([&file](CommonDialog::Mode, const QString&) { return std::optional<QString>(file); });
    window.findChild<QPushButton*>("cmdAttach")->click();
    QCoreApplication::processEvents();

    const double before = MemoryProbe::residentMiB();
    MemoryProbe::resetPeak();
    auto* send = window.findChild<QPushButton*>("cmdSend");
    QElapsedTimer timer;
    timer.start();
    send->click();
    while (!send->isEnabled())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double seconds = timer.nsecsElapsed() / 1e9;
    const double peak = MemoryProbe::peakMiB() - before;
    StatusLogModel* log = window.statusLog();
    const bool done = log->count() > 1 && log->line(log->count() - 2) == QLatin1String("Done!");
    const double attachmentMiB = megabytes * 1e6 / 1048576.0;

    std::printf("recipients:        %d, attachment %d MB (\"Done!\": %s)\n", count, megabytes, done ? "yes" : "NO");
    std::printf("throughput:        %.1f messages/s, %.0f MB/s of message data (%.1f s)\n", count / seconds,
                count * megabytes * 1.37 / seconds, seconds);
    std::printf("peak extra memory: %.1f MiB = %.1f x the attachment (%.1f MiB before)\n", peak, peak / attachmentMiB,
                before);
    QCoreApplication::processEvents();
    std::printf("after the batch:   %.1f MiB above the start (%.1f x the attachment)\n", MemoryProbe::residentMiB() - before,
                (MemoryProbe::residentMiB() - before) / attachmentMiB);
    return done ? 0 : 1;
}
