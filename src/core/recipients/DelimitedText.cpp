#include "core/recipients/DelimitedText.h"

#include "core/recipients/ImportControl.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace {

bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

} // namespace

bool DelimitedText::read(QStringView text, QChar delimiter, const RecordSink& sink, ImportControl* control)
{
    QList<QStringView> fields;
    // Quoted fields with doubled quotes or text after the closing quote
    // are put together here; all others are views of the text itself.
    std::vector<QString> joined;
    qsizetype pos = 0;
    const qsizetype size = text.size();
    qsizetype records = 0;
    while (pos < size) {
        // The control is asked once in 4096 records, blank lines counted too, so a shorter text is
        // read without asking it.
        if ((++records & 0xFFF) == 0 && control) {
            if (control->stopRequested())
                return false;
            control->reach(pos);
        }
        fields.clear();
        const qsizetype lineStart = pos;
        // One record: fields up to a line end outside quotes.
        while (true) {
            QStringView field;
            bool started = false;
            bool own = false;
            QString* built = nullptr;
            // The first piece stays a view; a second one copies it into the slot numbered as this
            // field and appends there. Making the slot may move the QStrings in the vector but not
            // their heap characters, so views of earlier fields still hold.
            const auto piece = [&](QStringView part) {
                if (!started) {
                    field = part;
                    started = true;
                    return;
                }
                if (!own) {
                    if (joined.size() <= static_cast<size_t>(fields.size()))
                        joined.resize(fields.size() + 1);
                    built = &joined[static_cast<size_t>(fields.size())];
                    *built = field.toString();
                    own = true;
                }
                *built += part;
            };
            if (pos < size && text[pos] == u'"') {
                ++pos;
                // This empty piece marks the field as started, so that the unquoted step below
                // adds nothing when the closing quote ends the field.
                piece(text.sliced(pos, 0));
                while (pos < size) {
                    const qsizetype close = text.indexOf(u'"', pos);
                    // Without a closing quote the rest of the text, line ends included, becomes
                    // this field and the record is the last.
                    if (close < 0) {
                        piece(text.sliced(pos));
                        pos = size;
                        break;
                    }
                    piece(text.sliced(pos, close - pos));
                    pos = close + 1;
                    // In "a""b" the quote after a is followed by another, so one quote is added
                    // and the loop goes on to b: the field is a"b.
                    if (pos < size && text[pos] == u'"') {
                        piece(QStringView(u"\""));
                        ++pos;
                        continue;
                    }
                    break;
                }
            }
            // Unquoted, or what follows a closing quote before the delimiter.
            const qsizetype start = pos;
            while (pos < size && text[pos] != delimiter && !isLineEnd(text[pos]))
                ++pos;
            if (pos > start || !started)
                piece(text.sliced(start, pos - start));
            fields.append(own ? QStringView(*built) : field);
            // A delimiter is always followed by another field, even at the end of the text: "a,"
            // gives two, the second empty.
            if (pos < size && text[pos] == delimiter) {
                ++pos;
                continue;
            }
            break;
        }
        // A line with nothing but blanks on it is no record.
        const bool empty = text.sliced(lineStart, pos - lineStart).trimmed().isEmpty();
        // CR is taken before LF, so that CR LF ends one record and is not seen as a further blank
        // line.
        if (pos < size && text[pos] == u'\r')
            ++pos;
        if (pos < size && text[pos] == u'\n')
            ++pos;
        // A stop by the sink still returns true, since false is kept for the control. The position
        // passed is already past the line end, where the next record begins.
        if (!empty && !sink(fields, pos))
            return true;
    }
    return true;
}

// Makes copies that may outlive the sink call; the views point into the text or into buffers the
// next record overwrites.
QStringList DelimitedText::toStrings(const QList<QStringView>& fields)
{
    QStringList out;
    out.reserve(fields.size());
    for (const QStringView f : fields)
        out << f.toString();
    return out;
}

QChar DelimitedText::guessDelimiter(QStringView text)
{
    // Judged on the first records only: a few kilobytes say enough.
    const QStringView sample = text.left(64 * 1024);
    QChar best = u',';
    double bestScore = 0;
    for (const QChar candidate : {QChar(u','), QChar(u';'), QChar(u'\t'), QChar(u'|')}) {
        QHash<qsizetype, int> widths;
        int records = 0;
        read(sample, candidate, [&](const QList<QStringView>& fields, qsizetype) {
            ++widths[fields.size()];
            return ++records < 50;
        });
        qsizetype commonWidth = 1;
        int agreeing = 0;
        for (auto it = widths.cbegin(); it != widths.cend(); ++it) {
            // A hash has no fixed order, so a tie goes to the wider width; otherwise the result
            // would depend on the iteration.
            if (it.value() > agreeing || (it.value() == agreeing && it.key() > commonWidth)) {
                agreeing = it.value();
                commonWidth = it.key();
            }
        }
        if (commonWidth < 2 || records == 0)
            continue;
        // Most records agreeing on a width first, then more fields.
        const double score = 100.0 * agreeing / records + static_cast<double>(commonWidth) / 100.0;
        // All of 50 records with 2 fields score 100.02, while 40 of 50 with 3 fields score 80.03.
        // An equal score keeps the earlier candidate.
        if (score > bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

namespace {

bool startsFormula(QChar c)
{
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

// An apostrophe the writer put in front, or one of the cell's own that
// needs one in front of it.
bool escapedByApostrophe(QStringView cell)
{
    return cell.size() >= 2 && cell[0] == u'\'' && (startsFormula(cell[1]) || cell[1] == u'\'');
}

} // namespace

// "=1" becomes "'=1", and a cell that already reads "'=1" becomes "''=1", so the two stay
// distinct. "'tis" is left alone, and fromText() leaves it alone too.
QString DelimitedText::asText(const QString& cell)
{
    if (cell.isEmpty() || !(startsFormula(cell[0]) || escapedByApostrophe(cell)))
        return cell;
    return QLatin1Char('\'') + cell;
}

QStringView DelimitedText::fromText(QStringView cell)
{
    return escapedByApostrophe(cell) ? cell.mid(1) : cell;
}

void DelimitedText::appendRecord(QString& out, const QStringList& fields, QChar delimiter)
{
    // A record of nothing but blanks and tab delimiters would be a blank
    // line, which the reader skips: its first field quoted, it stays
    // a record.
    const bool blankLine = std::all_of(fields.cbegin(), fields.cend(), [](const QString& f) { return f.trimmed().isEmpty(); });
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += delimiter;
        const QString f = asText(fields[i]);
        const bool quote = f.contains(delimiter) || f.contains(u'"') || f.contains(u'\r') || f.contains(u'\n')
                           || f.startsWith(u' ') || f.endsWith(u' ') || (blankLine && i == 0);
        if (!quote) {
            out += f;
            continue;
        }
        out += u'"';
        QString doubled = f;
        doubled.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        out += doubled;
        out += u'"';
    }
    out += QStringLiteral("\r\n");
}

QChar DelimitedText::spreadsheetDelimiter(const QLocale& locale)
{
    return locale.decimalPoint() == QStringLiteral(",") ? u';' : u',';
}
