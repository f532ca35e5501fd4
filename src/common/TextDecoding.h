#pragma once

#include <QByteArray>
#include <QString>

// Text files of the user: UTF-8 (a byte-order mark skipped), or, when the
// bytes are not valid UTF-8, Windows-1252, the character set older systems
// wrote such files in. No letter turns into a replacement mark.
class TextDecoding
{
public:
    static QString decode(const QByteArray& bytes);
    static QString decodeWindows1252(QByteArrayView bytes);
};
