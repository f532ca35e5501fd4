// Imports and exports a 100,000-recipient list file through the main window's
// own routines, with the list view shown, and prints times and memory.
#include "gui/app/frmMain.h"
#include "core/recipients/RecipientListFile.h"
#include "MemoryProbe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

// Writes a list, imports it through the window, exports it again and compares the two. The exit
// code follows that comparison, not the printed targets.
int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;

    QList<Recipient> recipients;
    recipients.reserve(count);
    for (int i = 0; i < count; ++i) {
        recipients.append(Recipient{QStringLiteral("member.%1@example-choir.org").arg(i),
                                    QStringLiteral("Firstname%1").arg(i % 997), QStringLiteral("Lastname%1").arg(i % 1009)});
    }
    const QString source = dir.filePath(QStringLiteral("list.txt"));
    // A true result means that the file could not be written.
    if (RecipientListFile::write(source, recipients))
        return 1;
    const qint64 fileBytes = QFile(source).size();
    recipients.clear();
    // In Qt 6 clear() may keep the allocated block, so squeeze() is needed to release it before
    // the baseline is read.
    recipients.squeeze();

    frmMain window;
    window.setProcessEnder([] {});
    window.show();
    // Showing the window leaves events behind; handling them here keeps them out of both the
    // baseline and the import time.
    QCoreApplication::processEvents();

    const double before = MemoryProbe::residentMiB();
    MemoryProbe::resetPeak();
    QElapsedTimer timer;
    timer.start();
    window.ReadListFromTextFile(source);
    QCoreApplication::processEvents(); // the view catches up, as it would on screen
    const double importSeconds = timer.nsecsElapsed() / 1e9;
    // Read before the export starts, so that the export cannot raise the import's figure.
    const double peakAfterImport = MemoryProbe::peakMiB();

    const QString target = dir.filePath(QStringLiteral("export.txt"));
    timer.restart();
    window.SaveListToTextFile(target);
    const double exportSeconds = timer.nsecsElapsed() / 1e9;
    // The peak is not reset between the two steps, so this is the highest point of import and
    // export together and not the export's own share.
    const double peakAfterExport = MemoryProbe::peakMiB();

    // Equality is judged by the file's size in bytes and the number of rows in the list.
    const bool same = QFile(target).size() == fileBytes && window.recipientList()->count() == count;
    std::printf("recipients:            %d (%.1f MB file)\n", count, fileBytes / 1e6);
    std::printf("import:                %.3f s (target < 0.3 s)\n", importSeconds);
    std::printf("export:                %.3f s (target < 0.1 s)\n", exportSeconds);
    std::printf("extra memory, import:  %.1f MiB peak over %.1f MiB before (target < 50)\n", peakAfterImport - before,
                before);
    std::printf("extra memory, export:  %.1f MiB peak\n", peakAfterExport - before);
    std::printf("export equals import:  %s\n", same ? "yes" : "NO");
    window.setProcessEnder([] {});
    return same ? 0 : 1;
}
