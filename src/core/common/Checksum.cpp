/*
 * Computes a CRC-32 from tables built at compile time, eight bytes a step and the last few singly,
 * both on the same running value.
 */
#include "core/common/Checksum.h"

#include <array>

namespace {

// Eight tables: eight bytes a step ("slicing by 8"), several times faster
// than a byte a step on the large chunks of the kept list.
using Tables = std::array<std::array<quint32, 256>, 8>;

constexpr Tables tables()
{
    Tables out{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        out[0][i] = c;
    }
    // Table t is a byte's effect with t zero bytes after it, derived from table t-1, so table 0
    // must be complete first.
    for (quint32 i = 0; i < 256; ++i)
        for (int t = 1; t < 8; ++t)
            out[t][i] = (out[t - 1][i] >> 8) ^ out[0][out[t - 1][i] & 0xFF];
    return out;
}

constexpr Tables T = tables();

} // namespace

quint32 Checksum::crc32(QByteArrayView bytes, quint32 previous)
{
    // Undoes the inversion at the end of an earlier call, so that data can be summed in pieces by
    // passing each result on.
    quint32 c = previous ^ 0xFFFFFFFFu;
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    qsizetype left = bytes.size();
    while (left >= 8) {
        // Shifts make the result independent of the machine's byte order.
        const quint32 low = c ^ (quint32(at[0]) | quint32(at[1]) << 8 | quint32(at[2]) << 16 | quint32(at[3]) << 24);
        const quint32 high = quint32(at[4]) | quint32(at[5]) << 8 | quint32(at[6]) << 16 | quint32(at[7]) << 24;
        c = T[7][low & 0xFF] ^ T[6][(low >> 8) & 0xFF] ^ T[5][(low >> 16) & 0xFF] ^ T[4][low >> 24]
            ^ T[3][high & 0xFF] ^ T[2][(high >> 8) & 0xFF] ^ T[1][(high >> 16) & 0xFF] ^ T[0][high >> 24];
        at += 8;
        left -= 8;
    }
    while (left-- > 0)
        c = T[0][(c ^ *at++) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}
