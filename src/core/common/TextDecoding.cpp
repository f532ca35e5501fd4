#include "core/common/TextDecoding.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include <algorithm>
#include <optional>
#include <cstdint>
#include <cstring>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five bytes it
// leaves undefined keep their C1 code points.
constexpr char16_t Windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

// Each byte gives exactly one UTF-16 unit, so the text can be sized up front and no input fails.
// 0x80 reads index 0, U+20AC; 0x93 reads index 19, U+201C; 0xE9 lies outside the table and stays
// U+00E9.
QString TextDecoding::decodeWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        // Plain char may be signed; without the cast 0x93 could compare as a negative number and
        // miss the table.
        const auto byte = static_cast<unsigned char>(c);
        *out++ = (byte >= 0x80 && byte <= 0x9F) ? QChar(Windows1252High[byte - 0x80]) : QChar(byte);
    }
    return text;
}

qsizetype TextDecoding::decodeInto(QByteArrayView bytes, bool utf8, char16_t* out)
{
    // ASCII, the common case, widens byte by byte.
    qsizetype i = 0;
    for (; i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80; ++i)
        out[i] = static_cast<char16_t>(bytes[i]);
    if (i == bytes.size())
        return i;
    if (!utf8) {
        for (; i < bytes.size(); ++i) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            out[i] = (byte >= 0x80 && byte <= 0x9F) ? Windows1252High[byte - 0x80] : char16_t(byte);
        }
        return i;
    }
    // A byte-order mark inside a file is a letter of its field, as in the
    // text the whole file decodes to; a UTF-8 sequence never takes more
    // UTF-16 units than it has bytes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QChar* end = decoder.appendToBuffer(reinterpret_cast<QChar*>(out), bytes);
    return static_cast<qsizetype>(end - reinterpret_cast<const QChar*>(out));
}

// Chooses between two encodings only; UTF-16 is considered in detect() alone.
QString TextDecoding::decode(const QByteArray& bytes)
{
    return decode(bytes, isUtf8(bytes) ? Encoding::Utf8 : Encoding::Windows1252);
}

std::optional<TextDecoding::Encoding> TextDecoding::unmarkedUtf16(QByteArrayView bytes)
{
    // In ASCII text every other byte is zero.
    const QByteArrayView head = bytes.first(std::min<qsizetype>(bytes.size(), 64 * 1024));
    qsizetype evenZeros = 0;
    qsizetype oddZeros = 0;
    for (qsizetype i = 0; i < head.size(); ++i)
        if (head[i] == 0)
            ++(i % 2 ? oddZeros : evenZeros);
    const qsizetype half = head.size() / 2;
    if (half < 2)
        return std::nullopt;
    // The zeros must fill over 80% of one side and be absent from the other. "Hi" as 48 00 69 00
    // has half = 2 and a limit of 1; its two odd zeros make it little-endian.
    if (oddZeros > half * 8 / 10 && evenZeros == 0)
        return Encoding::Utf16LE;
    if (evenZeros > half * 8 / 10 && oddZeros == 0)
        return Encoding::Utf16BE;
    return std::nullopt;
}

TextDecoding::Encoding TextDecoding::detect(QByteArrayView bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return Encoding::Utf16LE;
    if (bytes.startsWith("\xFE\xFF"))
        return Encoding::Utf16BE;
    // Has to come before isUtf8(): ASCII text stored as UTF-16 holds only bytes below 0x80 and
    // would pass as UTF-8.
    if (const std::optional<Encoding> utf16 = unmarkedUtf16(bytes))
        return *utf16;
    // A UTF-8 mark in front of bytes that are not UTF-8 (an editor's
    // mistake) does not make them UTF-8: no letter may become U+FFFD.
    return isUtf8(bytes) ? Encoding::Utf8 : Encoding::Windows1252;
}

bool TextDecoding::isUtf8(QByteArrayView bytes)
{
    // Well-formed UTF-8 (RFC 3629): no overlong forms, no surrogates,
    // nothing above U+10FFFF, no sequence cut off at the end.
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    while (p < end) {
        // ASCII runs, eight bytes at a time.
        while (end - p >= 8) {
            std::uint64_t eight;
            // Copied rather than read through a cast pointer, since p may not be aligned for a
            // 64-bit load.
            std::memcpy(&eight, p, 8);
            if (eight & 0x8080808080808080ULL)
                break;
            p += 8;
        }
        if (p >= end)
            break;
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int more = 0;
        // Bounds for the second byte only. E0 and F0 raise the lower one against overlong forms,
        // ED lowers the upper one against surrogates, and F4 lowers it to stop at U+10FFFF.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            if (c == 0xE0)
                low = 0xA0;
            else if (c == 0xED)
                high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        // Comes before any read of p[1] onwards. E2 82 at the end has more = 2 and two bytes left,
        // so it is refused.
        if (end - p <= more)
            return false;
        if (p[1] < low || p[1] > high)
            return false;
        for (int i = 2; i <= more; ++i)
            if (p[i] < 0x80 || p[i] > 0xBF)
                return false;
        p += more + 1;
    }
    return true;
}

QString TextDecoding::decode(QByteArrayView bytes, Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8: {
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes = bytes.sliced(3);
        // One mark is skipped above; the decoder would drop a second one,
        // which the readers working on the bytes keep as a letter.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        return utf8.decode(bytes);
    }
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
        const bool little = encoding == Encoding::Utf16LE;
        if (bytes.startsWith(little ? "\xFF\xFE" : "\xFE\xFF"))
            bytes = bytes.sliced(2);
        QStringDecoder utf16(little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                             QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        return utf16.decode(bytes);
    }
    case Encoding::Windows1252:
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes = bytes.sliced(3);
        return decodeWindows1252(bytes);
    }
    return QString();
}

QString TextDecoding::name(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8: return QStringLiteral("UTF-8");
    case Encoding::Utf16LE: return QCoreApplication::translate("TextDecoding", "UTF-16 (little-endian)");
    case Encoding::Utf16BE: return QCoreApplication::translate("TextDecoding", "UTF-16 (big-endian)");
    case Encoding::Windows1252: return QCoreApplication::translate("TextDecoding", "Windows-1252 (Western European)");
    }
    return QString();
}
