#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Text files of the user: UTF-8 (a byte-order mark skipped), or, when the
// bytes are not valid UTF-8, Windows-1252, the character set older systems
// wrote such files in. No letter turns into a replacement mark.
class TextDecoding
{
public:
    enum class Encoding { Utf8, Utf16LE, Utf16BE, Windows1252 };
    // What the bytes most likely are, decided once for every reader of a
    // file: a UTF-16 byte-order mark, or UTF-16 without one (every other
    // byte zero); otherwise UTF-8 when they are valid UTF-8 (a UTF-8 mark
    // skipped), else Windows-1252.
    static Encoding detect(QByteArrayView bytes);
    static std::optional<Encoding> unmarkedUtf16(QByteArrayView bytes);
    static bool isUtf8(QByteArrayView bytes);
    // The text in that encoding, its byte-order mark left out.
    static QString decode(QByteArrayView bytes, Encoding encoding);
    static QString name(Encoding encoding);

    static QString decode(const QByteArray& bytes);
    static QString decodeWindows1252(QByteArrayView bytes);
    // A field of UTF-8 or Windows-1252 bytes decoded into out, which has
    // room for bytes.size() units, a byte-order mark kept as a letter; the
    // units written.
    static qsizetype decodeInto(QByteArrayView bytes, bool utf8, char16_t* out);
};
