#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Bytes that do not compress (xorshift), the same for the same seed, for
// files to attach.
inline QByteArray someBytes(qsizetype size, quint32 seed = 0)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 x = 2463534242u + seed;
    for (char& c : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x);
    }
    return bytes;
}

inline bool writeSomeBytes(const QString& path, qsizetype size, quint32 seed = 0)
{
    const QByteArray bytes = someBytes(size, seed);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
