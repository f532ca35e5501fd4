/*
 * Helpers without state that test, strip or encode text for mail. The header functions look at
 * UTF-16 text, while quotedPrintable works on octets that are already encoded.
 */
#include "smtp/MimeWords.h"

#include <algorithm>

bool MimeWords::looksEncoded(QStringView text)
{
    // The closing mark is sought after the opening one, so "=?=" does not count. The test is
    // loose: no charset or encoding is checked between the marks.
    const qsizetype start = text.indexOf(u"=?");
    return start >= 0 && text.indexOf(u"?=", start + 2) >= 0;
}

QString MimeWords::withoutControls(const QString& text)
{
    // CR and LF are control characters too, so the result is always a single line.
    const auto control = [](QChar c) { return c.category() == QChar::Other_Control && c != u'\t'; };
    if (std::none_of(text.cbegin(), text.cend(), control))
        return text;
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (!control(c))
            out += c;
    }
    return out;
}

bool MimeWords::isAscii(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0x7F)
            return false;
    }
    return true;
}

QByteArray MimeWords::quotedPrintable(QByteArrayView text)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(text.size() + text.size() / 8);
    qsizetype lineStart = 0;
    while (lineStart < text.size()) {
        qsizetype lineEnd = text.indexOf("\r\n", lineStart);
        const bool hasBreak = lineEnd >= 0;
        if (!hasBreak)
            lineEnd = text.size();
        int column = 0;
        for (qsizetype i = lineStart; i < lineEnd; ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            const bool lastOfLine = i + 1 == lineEnd;
            // A blank at the end of a line is written as =20 or =09, because mail systems may
            // strip it. A CR or LF outside a CR LF pair is encoded as well.
            const bool plain = (c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !lastOfLine);
            const int width = plain ? 1 : 3;
            // Stopping at 75 leaves room for the "=" of the soft break. At column 73 a
            // three-character code would reach 76, so it moves whole to the next line.
            if (column + width > 75) {
                out += "=\r\n";
                column = 0;
            }
            if (plain) {
                out += static_cast<char>(c);
            } else {
                out += '=';
                out += hex[c >> 4];
                out += hex[c & 0xF];
            }
            column += width;
        }
        if (hasBreak)
            out += "\r\n";
        lineStart = lineEnd + (hasBreak ? 2 : 0);
    }
    return out;
}
