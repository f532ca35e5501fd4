// What is read back of a damaged chunk of the kept recipient list: every
// row that fits, and the text of those that do not, made out as rows to check.
#include "core/recipients/RecipientSalvage.h"
#include "core/recipients/RecipientStore.h"

#include <QtTest>

namespace {

RecipientRows rows(int count)
{
    RecipientRows out;
    for (int i = 1; i <= count; ++i)
        out.append(QStringLiteral("member%1@example.org").arg(i), QStringLiteral("First%1").arg(i),
                   QStringLiteral("Last%1").arg(i));
    return out;
}

// Where row n (from 1) begins in the encoded chunk (before the checksum at its end).
qsizetype rowOffset(const RecipientRows& list, int n)
{
    return RecipientStore::encode(list, 0, n - 1).size() - 4;
}

QStringList emails(const RecipientRows& list)
{
    QStringList out;
    for (qsizetype i = 0; i < list.size(); ++i)
        out << list.field(i, 0).toString();
    return out;
}

} // namespace

class tst_RecipientSalvage : public QObject
{
    Q_OBJECT

private slots:
    void damagedChunk_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("readBack");
        QTest::addColumn<QStringList>("toCheck"); // rows made out of the rest: address|first|last

        const RecipientRows list = rows(8);
        const QByteArray good = RecipientStore::encode(list);
        QStringList all = emails(list);
        const auto without = [&all](int n) {
            QStringList out = all;
            out.removeAt(n - 1);
            return out;
        };

        QByteArray length = good;
        length[rowOffset(list, 5)] = '\x7F'; // row 5's address says 127 characters
        QTest::newRow("a length in the middle") << length << without(5) << QStringList{"member5@example.org|First5|Last5"};

        QByteArray huge = good;
        huge[rowOffset(list, 3) + 2] = '\x01'; // row 3's address: a length beyond the bytes
        QTest::newRow("a length beyond the bytes") << huge << without(3) << QStringList{"member3@example.org|First3|Last3"};

        QByteArray first = good;
        first[rowOffset(list, 1)] = '\x02';
        QTest::newRow("the first row") << first << without(1) << QStringList{"member1@example.org|First1|Last1"};

        QByteArray count = good;
        count[4] = '\x63';
        QTest::newRow("the count") << count << all << QStringList{};

        QByteArray magic = good;
        magic[0] = 'X';
        QTest::newRow("the mark at the start") << magic << all << QStringList{};

        QTest::newRow("cut inside the last row") << good.left(good.size() - 5) << without(8)
                                                 << QStringList{"member8@example.org|First8|La"};

        QByteArray inserted = good;
        inserted.insert(rowOffset(list, 4), QByteArray(3, 0));
        QTest::newRow("bytes put in between rows") << inserted << all << QStringList{};
    }

    void damagedChunk()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, readBack);
        QFETCH(QStringList, toCheck);
        QVERIFY(!RecipientStore::decode(bytes));
        const RecipientSalvage::Result result = RecipientSalvage::read(bytes);
        QVERIFY(result.damaged);
        QCOMPARE(emails(result.rows), readBack);
        // Rows read back are whole.
        for (qsizetype i = 0; i < result.rows.size(); ++i) {
            const QString n = result.rows.field(i, 0).toString().section('@', 0, 0).mid(6);
            QCOMPARE(result.rows.field(i, 2).toString(), "Last" + n);
        }
        QStringList made;
        for (const Recipient& r : result.unreadable)
            made << r.email + '|' + r.firstName + '|' + r.lastName;
        QCOMPARE(made, toCheck);
    }

    // A changed bit that leaves every row readable ("g220.89443" read as
    // "g220/89443"): the chunk's checksum finds it, and since which row
    // changed is not known, every row of the chunk is given to check
    // rather than put back in the list.
    void changedBitIsFound_data()
    {
        QTest::addColumn<int>("at"); // the byte, from row 5's start; -1: the checksum itself
        QTest::addColumn<char>("bit");
        QTest::newRow("a dot in an address becomes a slash") << 4 + 2 * 4 << char(0x01);
        QTest::newRow("a letter of a name") << 4 + 2 * 22 + 4 << char(0x20);
        QTest::newRow("the checksum") << -1 << char(0x10);
    }

    void changedBitIsFound()
    {
        QFETCH(int, at);
        QFETCH(char, bit);
        RecipientRows list;
        for (int i = 1; i <= 8; ++i)
            list.append(QStringLiteral("g22%1.89443@example.org").arg(i), QStringLiteral("First%1").arg(i), QStringLiteral("Last%1").arg(i));
        QByteArray bytes = RecipientStore::encode(list);
        const qsizetype where = at < 0 ? bytes.size() - 2 : rowOffset(list, 5) + at;
        bytes[where] = char(bytes[where] ^ bit);
        QVERIFY(!RecipientStore::decode(bytes));
        const RecipientSalvage::Result result = RecipientSalvage::read(bytes);
        QVERIFY(result.damaged);
        QCOMPARE(result.rows.size(), 0);
        QCOMPARE(result.unreadable.size(), 8);
        if (at == 4 + 2 * 4)
            QCOMPARE(result.unreadable[4].email, QStringLiteral("g225/89443@example.org"));
    }

    // Chunks written before checksums were kept ("VRL1", "VRL2") read as they did.
    void chunkFromBeforeChecksums()
    {
        RecipientRows list = rows(3);
        QByteArray bytes = RecipientStore::encode(list);
        QCOMPARE(bytes.left(4), QByteArray("VRL3"));
        bytes.chop(4);
        bytes[3] = '1';
        const std::optional<RecipientRows> back = RecipientStore::decode(bytes);
        QVERIFY(back);
        QCOMPARE(emails(*back), emails(list));
        const RecipientSalvage::Result salvaged = RecipientSalvage::read(bytes);
        QVERIFY(!salvaged.damaged);
        QCOMPARE(emails(salvaged.rows), emails(list));
    }

    void intactChunkIsReadWhole()
    {
        const RecipientRows list = rows(3);
        const RecipientSalvage::Result result = RecipientSalvage::read(RecipientStore::encode(list));
        QVERIFY(!result.damaged);
        QCOMPARE(emails(result.rows), emails(list));
        QVERIFY(result.unreadable.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_RecipientSalvage)
#include "tst_recipientsalvage.moc"
