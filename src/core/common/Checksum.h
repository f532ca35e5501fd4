#pragma once

#include <QByteArrayView>

// CRC-32 (the one of zip and PNG) of kept data, to find a changed bit:
// not a defence against anyone, a check that what is read is what was written.
namespace Checksum {

quint32 crc32(QByteArrayView bytes, quint32 previous = 0);

} // namespace Checksum
