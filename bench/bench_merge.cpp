// Merge fields and conditional text: the time to fill in one recipient's
// subject, text and formatted text of a letter, the time of Next Different
// over a long list, and how the reading of hostile texts grows with their
// length (it should double when the text doubles).
#include "core/composing/MergeBranches.h"
#include "core/composing/MergeTemplate.h"
#include "core/composing/MessageHtml.h"
#include "MemoryProbe.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstdio>
#include <functional>

namespace {

// A letter of about 3 KB: ten blocks, two of them nested, twenty fields.
QString letter()
{
    // The fallback after the bar gives the fill a second kind of field to resolve besides the
    // plain {First Name} further down.
    QString text = QStringLiteral("Dear {First Name|friend},\n\n");
    for (int i = 0; i < 8; ++i) {
        // %1 stands once in the If branch and once in the Else branch. QString::arg replaces every
        // occurrence of the lowest-numbered marker, so a single arg(i) numbers both.
        text += QStringLiteral("{If Company}\nOur thanks to all at {Company} for paragraph %1; "
                               "we look forward to seeing you, {First Name}.\n"
                               "{If Language = \"de\"}Mit besten Grüßen.{Else}With best wishes.{End If}\n"
                               "{Else}\nThank you for your support, {First Name|friend}, in paragraph %1.\n{End If}\n")
                    .arg(i);
        text += QStringLiteral("Some text that every recipient reads, the same for all of them, a line or two long "
                               "so that the letter reads as a letter does.\n");
    }
    return text + QStringLiteral("{If Not Company}\nYours,\n{End If}\nThe office\n");
}

// The values depend on i alone, so every run measures the same recipients. Company is empty when i
// divides by 3 and Language is "de" for odd i, so the pair goes through its combinations every six
// rows: member(6) has no company and "en", member(100) is First3 at "Acme 1" with "en".
// fieldValues must keep the order of fieldNames.
Recipient member(int i)
{
    Recipient r{QStringLiteral("member.%1@example.org").arg(i), QStringLiteral("First%1").arg(i % 97), QStringLiteral("Last")};
    r.fieldNames = QStringList{"Company", "Language"};
    r.fieldValues = QStringList{i % 3 ? QStringLiteral("Acme %1").arg(i % 11) : QString(), i % 2 ? "de" : "en"};
    return r;
}

// Runs the work once, on this thread, and counts everything inside it. Set-up that should stay out
// of a figure has to be done before the call.
double seconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char* argv[])
{
    // Qt picks its platform plugin while the application object is built, so this must come first;
    // with it the program needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString text = letter();
    const QString subject = QStringLiteral("{If Language = \"de\"}Neuigkeiten{Else}News{End If} for {First Name|you}");

    constexpr int Messages = 100000;
    // Every result adds its size here and the exit code depends on the sum, so the work timed has
    // a use that can't be dropped.
    qsizetype sink = 0;
    // member(i) is built twice a message, so that small cost is part of the figure.
    const double plain = seconds([&] {
        for (int i = 0; i < Messages; ++i)
            sink += MergeTemplate::fill(subject, member(i)).size() + MergeTemplate::fill(text, member(i)).size();
    });
    std::printf("letter:                %lld characters, %d blocks\n", static_cast<long long>(text.size()), 26);
    std::printf("subject and text:      %.2f us a message (%d messages, read anew for each)\n", plain / Messages * 1e6, Messages);

    QTextDocument document;
    // Escaping comes before the tags are put in, or the tags themselves would be escaped. The
    // field is then split between bold and italic, so its name spans two character formats. {If
    // Company} doesn't match the pattern and stays in one piece.
    QString html = text.toHtmlEscaped();
    html.replace(QStringLiteral("{Company}"), QStringLiteral("<b>{Com</b><i>pany}</i>"));
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    document.setHtml(QStringLiteral("<p>") + html + QStringLiteral("</p>"));
    constexpr int Formatted = 10000;
    const double formatted = seconds([&] {
        for (int i = 0; i < Formatted; ++i)
            sink += MessageHtml::fromDocument(document, member(i)).size();
    });
    std::printf("formatted part:        %.2f us a message (%d messages)\n", formatted / Formatted * 1e6, Formatted);

    RecipientRows rows;
    rows.setFieldNames({"Company", "Language"});
    constexpr int Rows = 100000;
    for (int i = 0; i < Rows; ++i) {
        const Recipient r = member(i);
        rows.append(r.email, r.firstName, r.lastName, r.fieldValues);
    }
    // The worst case: every row goes the same way but the last.
    RecipientRows same;
    same.setFieldNames({"Company", "Language"});
    for (int i = 0; i < Rows; ++i)
        same.append(u"a@example.org", u"A", u"B", {i == Rows - 1 ? "" : "Acme", "de"});
    // Built outside the timed call, so the figure holds the search alone.
    const MergeBranches branches(subject, text);
    std::optional<qsizetype> found;
    const double next = seconds([&] { found = branches.nextDifferent(same, 0); });
    std::printf("Next Different:        %.3f s over %d rows, found row %lld\n", next, Rows,
                static_cast<long long>(found.value_or(-1)));

    std::printf("hostile texts (read and filled; the time should double with the length):\n");
    const std::pair<const char*, QString> hostile[] = {
        {"braces", QStringLiteral("{")},
        {"open fallbacks", QStringLiteral("{a|")},
        {"open conditions", QStringLiteral("{If a ")},
        {"conditions without quotes", QStringLiteral("{If a = b")},
        {"open If", QStringLiteral("{If First Name}x")},
        {"stray End If", QStringLiteral("{End If}")},
        {"blocks", QStringLiteral("{If First Name}x{Else}y{End If}")},
        {"names with blanks", QStringLiteral("{a a a a a a a a a a a a a a a a a a a a a a a a")},
    };
    const Recipient r = member(1);
    for (const auto& [name, unit] : hostile) {
        double times[2] = {};
        double extra = 0;
        for (int k = 0; k < 2; ++k) {
            // Multiplying before dividing keeps the length close to the target: the three
            // characters of "{a|" are repeated 166,666 times for 499,998 characters, then 333,333
            // times for 999,999.
            const QString big = unit.repeated((k + 1) * 500000 / unit.size());
            // Read once the big text exists, so the text itself isn't counted as extra memory. The
            // second round overwrites extra, which leaves the figure for 1 M.
            const double before = MemoryProbe::residentMiB();
            MemoryProbe::resetPeak();
            times[k] = seconds([&] {
                sink += MergeTemplate::check(big).has_value();
                sink += MergeTemplate::fill(big, r).size();
            });
            extra = MemoryProbe::peakMiB() - before;
        }
        // A ratio near 2 means time in step with the length; near 4 would mean it grows with the
        // square.
        std::printf("  %-26s %.3f s at 0.5 M, %.3f s at 1 M characters (x%.1f), %.0f MiB more at 1 M\n", name, times[0], times[1],
                    times[1] / times[0], extra);
    }
    return sink == 0 ? 1 : 0;
}
