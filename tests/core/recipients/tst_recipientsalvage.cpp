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

// Where row n (from 1) begins in the encoded chunk.
qsizetype rowOffset(const RecipientRows& list, int n)
{
    return RecipientStore::encode(list, 0, n - 1).size();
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
