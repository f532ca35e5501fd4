// Importing from a spreadsheet's CSV, restoring the kept list at start, and
// a 64 MiB list file of tiny records: times and memory, printed. Files of
// unusual shape are imported through the window by bench_shapes.
//   bench_import [rows] [tiny-file MiB]
#include "gui/app/frmMain.h"
#include "gui/common/MessageBox.h"
#include "gui/recipients/ImportProgress.h"
#include "core/recipients/RecipientImport.h"
#include "core/recipients/RecipientStore.h"
#include "MemoryProbe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

double seconds(const QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char* argv[])
{
    // Set before the QApplication exists, as Qt picks its platform when that is constructed. The
    // data and config folders must also point into the temporary one before the first window
    // opens, or the benchmark would work on the user's own.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    QApplication app(argc, argv);
    MessageBox::setObserver([](const MessageBox::Shown& box) { std::printf("box: %s\n", qPrintable(box.text)); });
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    const int tinyMiB = argc > 2 ? QByteArray(argv[2]).toInt() : 64;

    // A spreadsheet's export: headings, semicolons, a name column to split.
    QByteArray csv = "Id;Name;E-Mail;Phone\r\n";
    // Row 1000 reads "1000;Firstname3 Lastname1000;member.1000@example-choir.org;555-0100": one
    // name field to split, and an address that no other row has.
    for (int i = 0; i < count; ++i)
        csv += QByteArray::number(i) + ";Firstname" + QByteArray::number(i % 997) + " Lastname"
               + QByteArray::number(i % 1009) + ";member." + QByteArray::number(i) + "@example-choir.org;555-0100\r\n";
    const QString csvPath = home.filePath("members.csv");
    {
        // The block closes the file, which writes out what QFile still buffers, before the import
        // reads it.
        QFile f(csvPath);
        if (!f.open(QIODevice::WriteOnly) || f.write(csv) != csv.size())
            return 1;
    }
    const double csvMB = csv.size() / 1e6;
    csv.clear();

    double importSeconds = 0;
    double readSeconds = 0;
    int imported = 0;
    {
        // A block of its own for each window: one is gone before the next is built, so the second
        // really starts from what was kept on disk.
        frmMain window;
        window.setProcessEnder([] {});
        window.show();
        QCoreApplication::processEvents();
        // What Import does once the dialog is confirmed: the file, the
        // reading on the worker, the list and its view.
        QElapsedTimer t;
        t.start();
        QByteArray bytes;
        // A result that tests true ends the benchmark here; otherwise bytes holds the file.
        if (RecipientImport::load(csvPath, bytes))
            return 1;
        const RecipientImport::Detected found = RecipientImport::detect(bytes);
        const QString text = TextDecoding::decode(bytes, found.settings.encoding);
        // Lets go of the raw bytes once the text is decoded, so that both are not held during the
        // reading.
        bytes.clear();
        RecipientImport::Result result;
        // The lambda fills result by reference and the lines below use it at once, so this relies
        // on run() coming back only when the reading is over.
        ImportProgress::run(&window, "Importing", [&](ImportControl& control) {
            result = RecipientImport::read(text, found.kind, found.settings, {}, &control);
        });
        readSeconds = seconds(t);
        window.recipientList()->clear();
        window.recipientList()->appendAll(std::move(result.recipients));
        QCoreApplication::processEvents();
        // The same clock still runs, so this includes readSeconds; the difference is printed as
        // the time for the list and its view.
        importSeconds = seconds(t);
        imported = window.recipientList()->count();
        // Saved now, because the next window's restored count must equal count for the benchmark
        // to succeed.
        window.recipientStore()->saveNow();
        window.OnExit();
    }

    // The next start restores what the last one kept.
    double restoreSeconds = 0;
    double loadSeconds = 0;
    int restored = 0;
    {
        frmMain window;
        window.setProcessEnder([] {});
        QElapsedTimer t;
        // Started before show(), where the restoring happens; building the window is not counted.
        t.start();
        window.show(); // reads the settings, opens the journal, restores the list
        QCoreApplication::processEvents();
        restoreSeconds = seconds(t);
        restored = window.recipientList()->count();
        t.restart();
        // A second store on the same list and database times the reading without the window's
        // start. The restored count was taken before it, so this load cannot change that figure.
        RecipientStore reader(window.recipientList(), window.journal()->database());
        const RecipientStore::Restored again = reader.load();
        loadSeconds = seconds(t);
        // The emptied list is saved so that the third window, whose memory is measured, does not
        // start with these rows.
        window.recipientList()->clear();
        window.recipientStore()->saveNow();
    }

    // A list file of tiny records, as large as asked.
    const QString tinyPath = home.filePath("tiny.txt");
    qint64 tinyBytes = 0;
    {
        QFile f(tinyPath);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        QByteArray chunk;
        // tinyBytes grows only when a chunk of over 1 MiB is written, so the file ends slightly
        // above the size asked for: 64 MiB takes 64 chunks. The qint64 keeps the product from
        // overflowing an int from 2048 MiB on.
        for (int i = 0; tinyBytes < qint64(tinyMiB) * 1024 * 1024; ++i) {
            // At most 21 bytes a record, so 64 MiB hold over three million. The addresses start
            // again after 100,000, so most records repeat an earlier one.
            chunk += "\"a" + QByteArray::number(i % 100000) + "@x.io\",\"\",\"\"\r\n";
            if (chunk.size() > (1 << 20)) {
                tinyBytes += f.write(chunk);
                chunk.clear();
            }
        }
        tinyBytes += f.write(chunk);
    }
    double tinySeconds = 0;
    double tinyPeak = 0;
    double before = 0;
    int tinyRows = 0;
    {
        frmMain window;
        window.setProcessEnder([] {});
        window.show();
        QCoreApplication::processEvents();
        // Taken with the window already up, so its own memory is subtracted; the reset keeps the
        // higher peak of the earlier imports out of this one.
        before = MemoryProbe::residentMiB();
        MemoryProbe::resetPeak();
        QElapsedTimer t;
        t.start();
        window.ReadListFromTextFile(tinyPath);
        QCoreApplication::processEvents();
        tinySeconds = seconds(t);
        tinyPeak = MemoryProbe::peakMiB() - before;
        tinyRows = window.recipientList()->count();
        window.recipientList()->clear();
        window.recipientStore()->saveNow();
    }

    std::printf("csv import (%d rows, %.1f MB, headings, ';', name split): %.3f s (target < 0.4 s), %d imported; "
                "reading %.3f s, list and view %.3f s\n",
                count, csvMB, importSeconds, imported, readSeconds, importSeconds - readSeconds);
    std::printf("restore at start (%d rows):  %.3f s (target < 0.3 s); reading the store alone %.3f s\n", restored,
                restoreSeconds, loadSeconds);
    std::printf("list file of tiny records:   %.1f MiB, %d rows in %.2f s; extra memory %.0f MiB peak = %.1f x "
                "the file\n",
                tinyBytes / 1048576.0, tinyRows, tinySeconds, tinyPeak, tinyPeak / (tinyBytes / 1048576.0));
    // Only the two row counts decide the exit code; the target times and the tiny-record figures
    // are just printed.
    return imported == count && restored == count ? 0 : 1;
}
