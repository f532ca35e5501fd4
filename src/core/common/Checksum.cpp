#include "core/common/Checksum.h"

#include <array>

namespace {

constexpr std::array<quint32, 256> table()
{
    std::array<quint32, 256> out{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        out[i] = c;
    }
    return out;
}

constexpr std::array<quint32, 256> Table = table();

} // namespace

quint32 Checksum::crc32(QByteArrayView bytes, quint32 previous)
{
    quint32 c = previous ^ 0xFFFFFFFFu;
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        c = Table[(c ^ at[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}
