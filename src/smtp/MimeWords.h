#pragma once

#include <QByteArray>
#include <QString>

// Encodings that keep non-ASCII text intact through 7-bit mail.
class MimeWords
{
public:
    static bool isAscii(QStringView text);
    // Whether a reader would take the text, or part of it, for an RFC 2047
    // encoded word ("=?charset?B?...?="): such text must itself be encoded
    // to arrive as written (RFC 2047, section 5).
    static bool looksEncoded(QStringView text);
    // The text without control characters (tabs kept), which have no place
    // in a header.
    static QString withoutControls(const QString& text);
    // Quoted-printable (RFC 2045) of text whose lines end in CR LF: every line
    // at most 76 characters, soft line breaks where a line is longer.
    static QByteArray quotedPrintable(QByteArrayView crlfText);
};
