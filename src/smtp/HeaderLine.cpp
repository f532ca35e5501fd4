/*
 * Turns a field name and value into wire text by one of two routes. Control characters are dropped
 * first; then text that may stay as it is goes through fold, and the rest through encodedWords,
 * which does its own line breaking. An empty optional means that the field cannot be written
 * within the length limit, and callers must handle it.
 */
#include "smtp/HeaderLine.h"

#include "smtp/MimeWords.h"

#include <QList>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Removes the outer quotes and the backslash escapes: "A \"B\"" in quotes becomes A "B". Text
// without both outer quotes comes back unchanged.
QString unquoted(QString name)
{
    if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"'))) {
        name = name.mid(1, name.size() - 2);
        QString out;
        for (qsizetype i = 0; i < name.size(); ++i) {
            if (name[i] == u'\\' && i + 1 < name.size())
                ++i;
            out += name[i];
        }
        return out;
    }
    return name;
}

} // namespace

// Works on UTF-8 octets. A room of 75 gives (75 - 12) / 4 * 3 = 45 octets, thus a word of 60 + 12
// = 72. At least one octet is taken whatever the room, so the loop always advances.
QByteArray HeaderLine::encodedWords(const QString& text, qsizetype firstRoom)
{
    // "=?UTF-8?B?" and "?=" take 12 octets; base64 turns 3 octets into 4.
    const auto bytesFor = [](qsizetype room) { return std::max<qsizetype>(1, (std::min<qsizetype>(room, 75) - 12) / 4 * 3); };
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    qsizetype pos = 0;
    qsizetype room = firstRoom;
    do {
        const qsizetype most = bytesFor(room);
        qsizetype end = std::min(utf8.size(), pos + most);
        // Never split a UTF-8 sequence: each word decodes on its own.
        while (end < utf8.size() && end > pos + 1 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
            --end;
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + utf8.mid(pos, end - pos).toBase64() + "?=";
        pos = end;
        // The blank that opens each further line uses one of the 78 octets.
        room = Preferred - 1;
    } while (pos < utf8.size());
    return out;
}

std::optional<QByteArray> HeaderLine::fold(const QByteArray& line)
{
    // Fold points: before a run of blanks that has something other than
    // blanks after it, so no line is ever blanks only.
    QList<qsizetype> points;
    const qsizetype colon = line.indexOf(':');
    qsizetype lastText = line.size() - 1;
    while (lastText > colon && isBlank(line[lastText]))
        --lastText;
    for (qsizetype i = colon + 1; i <= lastText; ++i) {
        if (isBlank(line[i]) && !isBlank(line[i - 1]))
            points.append(i);
    }
    // The end of the line counts as a point, so that the last piece is measured too.
    points.append(line.size());

    QByteArray out;
    qsizetype start = 0;
    qsizetype previous = 0; // last fold point that fits on the current line
    for (const qsizetype point : points) {
        // With points at 8, 70 and 90 and a line of 120, point 90 is too far, so the cut falls at
        // 70; the remaining 50 octets fit. A single word longer than 78 stays whole, as there is
        // no earlier point to cut at.
        if (point - start > Preferred && previous > start) {
            if (previous - start > Limit)
                return std::nullopt;
            out += line.mid(start, previous - start) + "\r\n";
            start = previous;
        }
        previous = point;
    }
    if (line.size() - start > Limit)
        return std::nullopt;
    return out + line.mid(start);
}

std::optional<QByteArray> HeaderLine::unstructured(const QString& name, const QString& valueGiven, bool utf8Headers)
{
    const QByteArray prefix = name.toLatin1() + ": ";
    const QString value = MimeWords::withoutControls(valueGiven);
    if (value.isEmpty())
        return prefix;
    // Text that already looks like an encoded word is encoded even when it is ASCII or UTF-8 is
    // allowed.
    if ((utf8Headers || MimeWords::isAscii(value)) && !MimeWords::looksEncoded(value)) {
        if (std::optional<QByteArray> folded = fold(prefix + value.toUtf8()))
            return folded;
        if (utf8Headers)
            return std::nullopt;
    }
    return prefix + encodedWords(value, Preferred - prefix.size());
}

std::optional<QByteArray> HeaderLine::mailbox(const QString& name, const QString& valueGiven, bool utf8Headers)
{
    const QString value = MimeWords::withoutControls(valueGiven);
    const QString trimmed = value.trimmed();
    // The last "<" opens the address, since a quoted name may hold one too. With no name before
    // it, the value takes the plain route below.
    const qsizetype open = trimmed.lastIndexOf(QLatin1Char('<'));
    const QString displayName = open > 0 ? trimmed.left(open).trimmed() : QString();
    if ((utf8Headers || MimeWords::isAscii(displayName)) && !MimeWords::looksEncoded(displayName))
        return fold(name.toLatin1() + ": " + value.toUtf8());
    const QByteArray prefix = name.toLatin1() + ": ";
    const QByteArray address = trimmed.mid(open).toUtf8();
    // The quotes are header syntax, not part of the name, and would show up as text inside an
    // encoded word.
    QByteArray words = encodedWords(unquoted(displayName), Preferred - prefix.size());
    // The address follows on the same line when it fits, else on the next.
    const qsizetype lastBreak = words.lastIndexOf('\n');
    // Without a break the field name shares the line and must be counted; otherwise only the
    // octets after the last line feed count.
    const qsizetype lastLine = lastBreak < 0 ? prefix.size() + words.size() : words.size() - lastBreak - 1;
    words += (lastLine + 1 + address.size() <= Preferred ? " " : "\r\n ") + address;
    return prefix + words;
}
