// CRC-32 as zip and PNG compute it: the values other tools give, whatever
// the length (eight bytes a step, then the rest), and in pieces.
#include "core/common/Checksum.h"

#include <QtTest>

class tst_Checksum : public QObject
{
    Q_OBJECT

private slots:
    void knownValues_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<quint32>("crc");
        QTest::newRow("nothing") << QByteArray() << quint32(0);
        QTest::newRow("the check value") << QByteArray("123456789") << quint32(0xCBF43926);
        QTest::newRow("43 bytes") << QByteArray("The quick brown fox jumps over the lazy dog") << quint32(0x414FA339);
        QTest::newRow("16 bytes, two steps") << QByteArray("g220.89443@examp") << quint32(0x243F84E9);
        QTest::newRow("high bytes") << QByteArray(7, '\xFF') << quint32(0xFF41D9ED);
    }

    void knownValues()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(quint32, crc);
        QCOMPARE(Checksum::crc32(bytes), crc);
        // In two pieces, the first one's sum carried on.
        const qsizetype half = bytes.size() / 2;
        QCOMPARE(Checksum::crc32(QByteArrayView(bytes).sliced(half), Checksum::crc32(QByteArrayView(bytes).first(half))), crc);
    }
};

QTEST_GUILESS_MAIN(tst_Checksum)
#include "tst_checksum.moc"
