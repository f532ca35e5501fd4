/*
 * Turns text into forms made of ASCII characters only: encoded words for header values and
 * quoted-printable for longer text. Both split their output to keep within the line limits of
 * mail.
 */
#include "MimeWords.h"

bool MimeWords::isAscii(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0x7F)
            return false;
    }
    return true;
}

QByteArray MimeWords::encodeHeaderValue(const QString& value)
{
    if (isAscii(value))
        return value.toUtf8();
    // 75 characters per word: "=?UTF-8?B?" (10) + base64 + "?=" (2) leaves 63,
    // so 45 bytes of text; never split inside a UTF-8 sequence.
    constexpr qsizetype MaxBytes = 45;
    const QByteArray utf8 = value.toUtf8();
    QByteArray out;
    qsizetype pos = 0;
    while (pos < utf8.size()) {
        qsizetype end = std::min(utf8.size(), pos + MaxBytes);
        // Steps back while the next word would begin with a continuation byte. With 44 ASCII bytes
        // and then "é", the end moves from 45 to 44, and the whole letter goes into the next word.
        while (end < utf8.size() && end > pos && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
            --end;
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + utf8.mid(pos, end - pos).toBase64() + "?=";
        pos = end;
    }
    return out;
}

QByteArray MimeWords::quotedPrintable(QByteArrayView text)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(text.size() + text.size() / 8);
    qsizetype lineStart = 0;
    while (lineStart < text.size()) {
        // Only CR LF counts as a line break; a lone CR or LF is escaped as =0D or =0A.
        qsizetype lineEnd = text.indexOf("\r\n", lineStart);
        const bool hasBreak = lineEnd >= 0;
        if (!hasBreak)
            lineEnd = text.size();
        int column = 0;
        for (qsizetype i = lineStart; i < lineEnd; ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            const bool lastOfLine = i + 1 == lineEnd;
            // A blank or tab that ends a line is escaped, because mail systems may strip trailing
            // white space.
            const bool plain = (c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !lastOfLine);
            const int width = plain ? 1 : 3;
            // The limit of 75 leaves room for the "=" of a soft break. Testing before writing
            // keeps an escape whole: at column 73 its three characters would reach 76, so the
            // break comes first.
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
