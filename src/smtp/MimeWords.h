#pragma once

#include <QByteArray>
#include <QString>

// Encodings that keep non-ASCII text intact through 7-bit mail.
class MimeWords
{
public:
    static bool isAscii(QStringView text);
    // Quoted-printable (RFC 2045) of text whose lines end in CR LF: every line
    // at most 76 characters, soft line breaks where a line is longer.
    static QByteArray quotedPrintable(QByteArrayView crlfText);
};
