// Importing from a spreadsheet's CSV, restoring the kept list at start, a
// 64 MiB list file of tiny records, and files shaped to hurt (long folded
// quoted-printable vCards, a huge first line, a huge field, a million
// columns): times and memory, printed.
//   bench_import [rows] [tiny-file MiB]
#include "gui/app/frmMain.h"
#include "gui/common/MessageBox.h"
#include "gui/recipients/ImportDialog.h"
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

// A quoted-printable value of the given length, in soft-broken lines of 76.
QByteArray foldedQuotedPrintable(qsizetype length)
{
    QByteArray out;
    out.reserve(length + length / 70 * 3);
    qsizetype column = 0;
    for (qsizetype i = 0; i < length; ++i) {
        out += i % 7 == 0 ? "=C3=A9" : "a";
        column += i % 7 == 0 ? 6 : 1;
        if (column >= 70) {
            out += "=\r\n";
            column = 0;
        }
    }
    return out;
}

QByteArray cardsWithFoldedNotes(int cards, qsizetype noteLength)
{
    QByteArray out;
    for (int i = 0; i < cards; ++i)
        out += "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Lee;Ann" + QByteArray::number(i)
               + "\r\nEMAIL;PREF;INTERNET:ann" + QByteArray::number(i)
               + "@example.org\r\nNOTE;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:" + foldedQuotedPrintable(noteLength)
               + "\r\nEND:VCARD\r\n";
    return out;
}

struct Shape
{
    const char* name;
    QByteArray bytes;
};

// What the window does on its own thread from Import to the dialog shown
// (recognising the file, the dialog's preview and counts), then the reading
// on the worker; with the memory the whole takes beyond what was there.
void measure(frmMain* window, const Shape& shape, const QString& folder)
{
    const double before = MemoryProbe::residentMiB();
    MemoryProbe::resetPeak();
    QElapsedTimer t;
    t.start();
    const RecipientImport::Detected found = RecipientImport::detect(shape.bytes);
    double windowSeconds = 0;
    qsizetype rows = 0;
    double readSeconds = 0;
    if (found.kind == RecipientImport::Kind::Table || found.kind == RecipientImport::Kind::VCard) {
        // Recognising and decoding the file run on the worker.
        QString text = TextDecoding::decode(shape.bytes, found.settings.encoding);
        t.restart();
        ImportDialog dialog(QStringLiteral("shape"), shape.bytes, std::move(text), found, nullptr, window);
        windowSeconds = seconds(t);
        QElapsedTimer r;
        r.start();
        RecipientImport::Result result;
        ImportProgress::run(window, "Importing", [&](ImportControl& control) {
            result = RecipientImport::read(dialog.text(), dialog.kind(), dialog.settings(), {}, &control);
        });
        readSeconds = seconds(r);
        rows = result.counts.rows;
    }
    if (found.kind == RecipientImport::Kind::ListFile) {
        // Read by the list file reader on the worker, as detection was.
        const QString path = folder + QStringLiteral("/shape.txt");
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(shape.bytes);
        file.close();
        QElapsedTimer r;
        r.start();
        window->ReadListFromTextFile(path);
        readSeconds = seconds(r);
        rows = window->recipientList()->count();
        window->recipientList()->clear();
    }
    std::printf("  %-42s %7.1f MB: window's thread %.3f s (target < 0.1 s), reading %.3f s, %lld rows, "
                "extra memory %.0f MiB peak\n",
                shape.name, shape.bytes.size() / 1e6, windowSeconds, readSeconds, static_cast<long long>(rows),
                MemoryProbe::peakMiB() - before);
}

} // namespace

int main(int argc, char* argv[])
{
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
    for (int i = 0; i < count; ++i)
        csv += QByteArray::number(i) + ";Firstname" + QByteArray::number(i % 997) + " Lastname"
               + QByteArray::number(i % 1009) + ";member." + QByteArray::number(i) + "@example-choir.org;555-0100\r\n";
    const QString csvPath = home.filePath("members.csv");
    {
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
        frmMain window;
        window.setProcessEnder([] {});
        window.show();
        QCoreApplication::processEvents();
        // What Import does once the dialog is confirmed: the file, the
        // reading on the worker, the list and its view.
        QElapsedTimer t;
        t.start();
        QByteArray bytes;
        if (RecipientImport::load(csvPath, bytes))
            return 1;
        const RecipientImport::Detected found = RecipientImport::detect(bytes);
        const QString text = TextDecoding::decode(bytes, found.settings.encoding);
        bytes.clear();
        RecipientImport::Result result;
        ImportProgress::run(&window, "Importing", [&](ImportControl& control) {
            result = RecipientImport::read(text, found.kind, found.settings, {}, &control);
        });
        readSeconds = seconds(t);
        window.recipientList()->clear();
        window.recipientList()->appendAll(std::move(result.recipients));
        QCoreApplication::processEvents();
        importSeconds = seconds(t);
        imported = window.recipientList()->count();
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
        t.start();
        window.show(); // reads the settings, opens the journal, restores the list
        QCoreApplication::processEvents();
        restoreSeconds = seconds(t);
        restored = window.recipientList()->count();
        t.restart();
        RecipientStore reader(window.recipientList(), window.journal()->database());
        const RecipientStore::Restored again = reader.load();
        loadSeconds = seconds(t);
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
        for (int i = 0; tinyBytes < qint64(tinyMiB) * 1024 * 1024; ++i) {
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

    std::printf("files shaped to hurt:\n");
    {
        frmMain window;
        window.setProcessEnder([] {});
        window.show();
        QCoreApplication::processEvents();
        QByteArray wideRow;
        wideRow.reserve(2'000'000);
        for (int i = 0; i < 1'000'000; ++i)
            wideRow += i ? ",c" : "c";
        QByteArray hugeField = "\"ann@example.org\",\"Ann\",\"";
        hugeField += QByteArray(50'000'000, 'x');
        hugeField += "\"\r\n";
        QByteArray manyRows = "Email,First,Last\r\n";
        QByteArray manyCards;
        for (int i = 0; i < 100'000; ++i) {
            manyRows += "m" + QByteArray::number(i) + "@example.org,Ann,Lee\r\n";
            manyCards += "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Ann;;;\r\nEMAIL:m" + QByteArray::number(i)
                         + "@example.org\r\nEND:VCARD\r\n";
        }
        const Shape shapes[] = {
            {"CSV, 100,000 rows with headings", manyRows},
            {"vCards, 100,000 cards", manyCards},
            {"vCards, folded quoted-printable, 1.5 MB", cardsWithFoldedNotes(2, 600'000)},
            {"one vCard, a value over 40,000 lines", cardsWithFoldedNotes(1, 40'000 * 60)},
            {"CSV, a first line of 256 KB", QByteArray(256 * 1024, 'h') + "\r\nann@example.org,Ann,Lee\r\n"},
            {"CSV, one field of 50 MB", hugeField},
            {"CSV, a million columns", wideRow + "\r\n" + wideRow + "\r\n"},
        };
        for (const Shape& shape : shapes)
            measure(&window, shape, home.path());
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
    return imported == count && restored == count ? 0 : 1;
}
