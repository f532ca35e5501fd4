// A batch in which every recipient gets a file of their own (1,000
// recipients, 1 MB each by default) through the real main window to
// Postfix's smtp-sink: the program's memory as the batch goes, which must
// not grow with the number of messages (each file is read when its message
// is made, and let go once it is sent), and the peak against one file.
//   bench_ownattach [recipients] [file MB]
#include "gui/app/frmMain.h"
#include "core/settings/SettingsStore.h"
#include "MailFields.h"
#include "MemoryProbe.h"
#include "SomeBytes.h"
#include "WholeProgramRounds.h"
#include "core/recipients/RecipientRows.h"
#include "gui/common/MessageBox.h"
#include "servers/SmtpSink.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    QTemporaryDir dir;
    WholeProgramRounds::setUp(dir);
    QApplication app(argc, argv);
    // The batch is timed, not the question a new sender gets first.
    SettingsStore::setOffersSenderCheck(false);
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 1000;
    const int megabytes = argc > 2 ? QByteArray(argv[2]).toInt() : 1;

    SmtpSink sink;
    if (!WholeProgramRounds::startSink(sink))
        return 1;
    // Every file its own bytes, so that none can be shared by accident.
    QDir(dir.path()).mkdir(QStringLiteral("invoices"));
    RecipientRows rows;
    rows.setFieldNames({QStringLiteral("Invoice")});
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("invoices/%1.pdf").arg(i, 5, 10, QLatin1Char('0'));
        if (!writeSomeBytes(dir.filePath(name), megabytes * 1000 * 1000, static_cast<quint32>(i)))
            return 1;
        rows.append(QStringLiteral("member.%1@example.org").arg(i), QStringLiteral("First%1").arg(i),
                    QStringLiteral("Last%1").arg(i), {name});
    }

    frmMain window;
    window.setProcessEnder([] {});
    window.show();
    fillMailFields(window, sink.port(), QStringLiteral("Your invoice"),
                   QStringLiteral("Dear {First Name},\nyour invoice is attached.\n"));
    // After the fields, which set an answerer of their own: every question
    // (the batch's size, the files over the size limit) is answered yes.
    MessageBox::setAnswerer([](const MessageBox::Shown&) { return true; });
    window.recipientList()->clear();
    window.recipientList()->appendAll(std::move(rows));
    // Chosen as a user does, in the dialog of Mailing, Attachment per Recipient...
    QTimer::singleShot(0, &window, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        modal->findChild<QComboBox*>("cboField")->setCurrentText(QStringLiteral("Invoice"));
        modal->findChild<QLineEdit*>("txtFolder")->setText(dir.path());
        modal->findChild<QPushButton*>("cmdOK")->click();
    });
    window.findChild<QAction*>("actAttachmentPerRecipient")->trigger();
    if (!window.attachments().perRecipient().isSet()) {
        std::fprintf(stderr, "the field was not chosen\n");
        return 1;
    }
    QCoreApplication::processEvents();

    const double before = MemoryProbe::residentMiB();
    MemoryProbe::resetPeak();
    // Resident memory each time another tenth of the batch is sent.
    QList<std::pair<int, double>> samples;
    QTimer sampler;
    sampler.setInterval(5);
    QObject::connect(&sampler, &QTimer::timeout, &window, [&] {
        const int sent = window.batch()->progress().sent();
        if (sent >= (samples.size() + 1) * count / 10)
            samples.append({sent, MemoryProbe::residentMiB()});
    });
    sampler.start();
    auto* send = window.findChild<QPushButton*>("cmdSend");
    QElapsedTimer timer;
    timer.start();
    send->click();
    while (!send->isEnabled())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double seconds = timer.nsecsElapsed() / 1e9;
    sampler.stop();
    const double peak = MemoryProbe::peakMiB() - before;
    const double after = MemoryProbe::residentMiB();
    StatusLogModel* log = window.statusLog();
    const bool done = log->count() > 1 && log->line(log->count() - 2) == QLatin1String("Done!");
    const double fileMiB = megabytes * 1e6 / 1048576.0;

    std::printf("recipients:          %d, each with a file of its own of %d MB (\"Done!\": %s)\n", count, megabytes,
                done ? "yes" : "NO");
    std::printf("throughput:          %.1f messages/s (%.1f s)\n", count / seconds, seconds);
    std::printf("resident as it went: ");
    for (const auto& [sent, mib] : samples)
        std::printf("%d: %.1f  ", sent, mib - before);
    std::printf("MiB above the start\n");
    if (samples.size() >= 2) {
        const auto& first = samples.constFirst();
        const auto& last = samples.constLast();
        std::printf("growth:              %.1f KiB a message from %d to %d sent\n",
                    (last.second - first.second) * 1024.0 / std::max(1, last.first - first.first), first.first, last.first);
    }
    std::printf("peak extra memory:   %.1f MiB = %.1f x one file (%.1f MiB before, %.1f MiB after)\n", peak,
                peak / fileMiB, before, after);
    if (!done)
        std::fprintf(stderr, "the batch did not run to \"Done!\"\n");
    return done ? 0 : 1;
}
