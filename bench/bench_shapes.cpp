// Lists of unusual shape imported through the real Import button, the
// window shown and painting: the longest time its thread did not answer,
// and the memory the import took beyond what was there: CSV files and
// vCards of many rows, long folded values, a huge first line or a million
// columns; a list file with one field of 50 MB (and a second import while
// that row is listed); and a two-row CSV added to a long kept list.
//   bench_shapes [kept rows]     (default 1,000,000)
// Exits non-zero when an import did not bring the rows it should.
#include "gui/app/frmMain.h"
#include "EventWait.h"
#include "MemoryProbe.h"
#include "StallProbe.h"
#include "core/recipients/RecipientListFile.h"
#include "gui/common/CommonDialog.h"
#include "gui/common/MessageBox.h"
#include "gui/recipients/ImportProgress.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Answers the import dialog the way a user does: Add to the list or
// Replace it, as asked, then Import.
class DialogAnswerer : public QObject
{
public:
    explicit DialogAnswerer(bool add)
        : m_add(add)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start(5);
    }
    int dialogs = 0;

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal->objectName() != QLatin1String("ImportDialog"))
            return;
        ++dialogs;
        if (auto* choice = modal->findChild<QRadioButton*>(m_add ? QStringLiteral("optAdd") : QStringLiteral("optReplace")))
            choice->setChecked(true);
        if (auto* import = modal->findChild<QPushButton*>(QStringLiteral("cmdImport")))
            import->click();
    }
    bool m_add;
    QTimer m_timer;
};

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

struct Figures
{
    double stallMs = 0;
    double peakMiB = 0;
};

// One press of Import with the file given to the file dialog, until the list
// holds the rows expected and the window has had time to paint and settle.
Figures importThroughButton(frmMain& window, StallProbe& probe, const QString& path, bool add, int expectedRows,
                            bool& ok)
{
    CommonDialog::setScript([path](CommonDialog::Mode, const QString&) { return std::optional<QString>(path); });
    DialogAnswerer answerer(add);
    auto* import = window.findChild<QPushButton*>(QStringLiteral("cmdImport"));
    const double before = MemoryProbe::residentMiB();
    MemoryProbe::resetPeak();
    probe.begin();
    // Clicked from the event loop, as a press is: Import runs its own loops.
    QTimer::singleShot(0, import, &QPushButton::click);
    const bool arrived = waitFor([&] { return window.recipientList()->count() == expectedRows; }, 120000);
    settle(1500); // the marks, the kept list's save and the paints that follow
    Figures f{probe.longestMs(), MemoryProbe::peakMiB() - before};
    if (!arrived) {
        std::printf("  FAILED: the list holds %d rows, %d expected\n", window.recipientList()->count(), expectedRows);
        ok = false;
    }
    CommonDialog::setScript({});
    return f;
}

} // namespace

int main(int argc, char* argv[])
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QTemporaryDir dir;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath("data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath("config")));
    QApplication app(argc, argv);
    const int kept = argc > 1 ? QByteArray(argv[1]).toInt() : 1000000;
    MessageBox::setObserver([](const MessageBox::Shown& box) { std::printf("  box: %s\n", qPrintable(box.text)); });
    ImportProgress::setShowDelay(1000);

    bool ok = true;
    StallProbe probe;
    frmMain window;
    window.setProcessEnder([] {});
    window.show();
    settle(500);
    std::printf("platform %s; longest time the window did not answer, and the import's memory:\n",
                qPrintable(QGuiApplication::platformName()));

    // Files of other shapes, each replacing the list: many rows, many cards,
    // long folded values, a huge first line, a million columns (every one
    // kept as a field).
    Figures f;
    {
        QByteArray manyRows = "Email,First,Last\r\n";
        QByteArray manyCards;
        for (int i = 0; i < 100'000; ++i) {
            manyRows += "m" + QByteArray::number(i) + "@example.org,Ann,Lee\r\n";
            manyCards += "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Ann;;;\r\nEMAIL:m" + QByteArray::number(i)
                         + "@example.org\r\nEND:VCARD\r\n";
        }
        QByteArray heading = "Email";
        QByteArray wideRow = "wide@example.org";
        heading.reserve(9'000'000);
        wideRow.reserve(3'000'000);
        for (int i = 1; i < 1'000'000; ++i) {
            heading += ",c" + QByteArray::number(i);
            wideRow += ",v";
        }
        struct Shape
        {
            const char* name;
            const char* file;
            QByteArray bytes;
            int rows;
        };
        const Shape shapes[] = {
            {"CSV, 100,000 rows with headings", "rows.csv", manyRows, 100'000},
            {"vCards, 100,000 cards", "cards.vcf", manyCards, 100'000},
            {"vCards, folded quoted-printable, 1.5 MB", "folded.vcf", cardsWithFoldedNotes(2, 600'000), 2},
            {"one vCard, a value over 40,000 lines", "long-value.vcf", cardsWithFoldedNotes(1, 40'000 * 60), 1},
            {"CSV, a first line of 256 KB", "first-line.csv", QByteArray(256 * 1024, 'h') + "\r\nann@example.org,Ann,Lee\r\n", 1},
            {"CSV, a million columns", "wide.csv", heading + "\r\n" + wideRow + "\r\n", 1},
        };
        for (const Shape& shape : shapes) {
            const QString path = dir.filePath(QString::fromLatin1(shape.file));
            if (!writeFile(path, shape.bytes))
                return 2;
            f = importThroughButton(window, probe, path, false, shape.rows, ok);
            std::printf("  %-46s %6.0f ms (target <= 100)   peak %5.0f MiB for %.1f MB\n", shape.name, f.stallMs,
                        f.peakMiB, shape.bytes.size() / 1e6);
        }
    }

    // A list file whose one row has a 50 MB last name.
    const QString hugePath = dir.filePath(QStringLiteral("huge.txt"));
    QByteArray huge = "\"ann@example.org\",\"Ann\",\"";
    huge += QByteArray(50'000'000, 'x');
    huge += "\"\r\n";
    if (!writeFile(hugePath, huge))
        return 2;
    const double hugeMiB = huge.size() / 1048576.0;
    huge.clear();
    f = importThroughButton(window, probe, hugePath, false, 1, ok);
    std::printf("  %-46s %6.0f ms (target <= 100)   peak %5.0f MiB = %.1f x the %.0f MiB file (target <= 4)\n",
                "list file, one field of 50 MB", f.stallMs, f.peakMiB, f.peakMiB / hugeMiB, hugeMiB);

    // A small CSV added while that row is listed.
    const QString smallPath = dir.filePath(QStringLiteral("small.csv"));
    if (!writeFile(smallPath, "Email,First,Last\r\nbo@example.org,Bo,Berg\r\ncy@example.org,Cy,Cole\r\n"))
        return 2;
    f = importThroughButton(window, probe, smallPath, true, 3, ok);
    std::printf("  %-46s %6.0f ms (target <= 100)\n", "a two-row CSV added, the 50 MB row listed", f.stallMs);

    // A long kept list (the 50 MB row gone first), then a two-row CSV added to it.
    window.recipientList()->clear();
    settle(3000);
    const QString longPath = dir.filePath(QStringLiteral("long.txt"));
    {
        QList<Recipient> recipients;
        recipients.reserve(kept);
        for (int i = 0; i < kept; ++i)
            recipients.append(Recipient{QStringLiteral("member.%1@example.org").arg(i), QStringLiteral("First%1").arg(i),
                                        QStringLiteral("Last%1").arg(i)});
        RecipientListFile::write(longPath, recipients);
    }
    window.ReadListFromTextFile(longPath);
    settle(3000);
    if (window.recipientList()->count() != kept) {
        std::printf("  FAILED: the long list was not imported\n");
        return 1;
    }
    f = importThroughButton(window, probe, smallPath, true, kept + 2, ok);
    std::printf("  %-46s %6.0f ms (target <= 100)\n",
                qPrintable(QStringLiteral("a two-row CSV added to %1 kept rows").arg(kept)), f.stallMs);

    window.recipientList()->clear();
    window.OnExit();
    return ok ? 0 : 1;
}
