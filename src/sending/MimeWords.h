#pragma once

#include <QByteArray>
#include <QString>

// Encodings that keep non-ASCII text intact through 7-bit mail.
class MimeWords
{
public:
    static bool isAscii(QStringView text);
    // An unstructured header value as RFC 2047 encoded words ("=?UTF-8?B?...?="),
    // each at most 75 characters, separated by CR LF and a blank so the
    // header folds between them. ASCII text comes back unchanged.
    static QByteArray encodeHeaderValue(const QString& value);
    // Quoted-printable (RFC 2045) of text whose lines end in CR LF: every line
    // at most 76 characters, soft line breaks where a line is longer.
    static QByteArray quotedPrintable(QByteArrayView crlfText);
};
