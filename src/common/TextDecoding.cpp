/*
 * Turns the bytes of a text file into a QString. A caller can let the one-argument decode() try
 * UTF-8 and fall back to Windows-1252, or get an encoding from detect() and pass it to the
 * two-argument decode(). detect() keeps none of the text it converts, so the bytes are decoded
 * again afterwards.
 */
#include "TextDecoding.h"

#include <QStringDecoder>

#include <algorithm>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five bytes it
// leaves undefined keep their C1 code points.
constexpr char16_t Windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QString TextDecoding::decodeWindows1252(QByteArrayView bytes)
{
    // One byte gives one QChar, so the length is known beforehand and the loop fills the whole
    // uninitialised string.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        // Plain char may be signed, and 0x80 would then be -128 and miss the range test. As
        // unsigned it picks entry 0, U+20AC, while 0xE9 passes through as U+00E9.
        const auto byte = static_cast<unsigned char>(c);
        *out++ = (byte >= 0x80 && byte <= 0x9F) ? QChar(Windows1252High[byte - 0x80]) : QChar(byte);
    }
    return text;
}

QString TextDecoding::decode(const QByteArray& bytes)
{
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    // Stateless makes a sequence cut off at the end an error. hasError() can answer only after the
    // conversion to QString has run; a lone 0xE9 fails here and is read as Windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(view);
    if (!utf8.hasError())
        return text;
    return decodeWindows1252(view);
}

// A byte-order mark decides at once, without a look at the bytes after it; UTF-16 lacking one is
// not recognised. Empty input counts as UTF-8.
TextDecoding::Encoding TextDecoding::detect(QByteArrayView bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return Encoding::Utf16LE;
    if (bytes.startsWith("\xFE\xFF"))
        return Encoding::Utf16BE;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return Encoding::Utf8;
    // Only whether it decodes matters; the text is thrown away in slices,
    // carried over from one to the next.
    QStringDecoder utf8(QStringDecoder::Utf8);
    // Slices of 1 MiB bound the memory the discarded text takes. The decoder keeps its state, so a
    // letter split between two slices is no error.
    constexpr qsizetype Slice = 1 << 20;
    for (qsizetype from = 0; from < bytes.size(); from += Slice) {
        // decode() is lazy: the conversion to a string does the work.
        const QString slice = utf8.decode(bytes.sliced(from, std::min(Slice, bytes.size() - from)));
        if (utf8.hasError())
            return Encoding::Windows1252;
    }
    // A sequence cut off at the very end.
    const QString rest = utf8.decode(QByteArrayView());
    return utf8.hasError() ? Encoding::Windows1252 : Encoding::Utf8;
}

// No fallback here: bytes invalid in the given encoding become replacement characters. A mark is
// cut off only when it belongs to that encoding.
QString TextDecoding::decode(QByteArrayView bytes, Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8: {
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes = bytes.sliced(3);
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        return utf8.decode(bytes);
    }
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
        const bool little = encoding == Encoding::Utf16LE;
        if (bytes.startsWith(little ? "\xFF\xFE" : "\xFE\xFF"))
            bytes = bytes.sliced(2);
        QStringDecoder utf16(little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                             QStringDecoder::Flag::Stateless);
        return utf16.decode(bytes);
    }
    case Encoding::Windows1252:
        return decodeWindows1252(bytes);
    }
    return QString();
}

QString TextDecoding::name(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8: return QStringLiteral("UTF-8");
    case Encoding::Utf16LE: return QStringLiteral("UTF-16 (little-endian)");
    case Encoding::Utf16BE: return QStringLiteral("UTF-16 (big-endian)");
    case Encoding::Windows1252: return QStringLiteral("Windows-1252 (Western European)");
    }
    return QString();
}
