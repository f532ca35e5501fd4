// A new batch, a continued one and a long list recorded a slice at a time
// all put every row of the list into the journal as "pending", in the
// list's order, however the rows are grouped on the way in; an address the
// list repeats keeps the row of its first place.
#include "core/journal/DeliveryJournal.h"
#include "core/recipients/RecipientRows.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Repeats = QMap<int, int>;

// count rows; the addresses at the places in `repeats` are those of the
// place each maps to (in another case, as people type them).
QList<Recipient> listOf(int count, const QMap<int, int>& repeats)
{
    QList<Recipient> list;
    for (int i = 0; i < count; ++i)
        list.append(Recipient{QStringLiteral("member.%1@example.org").arg(i), QStringLiteral("First%1").arg(i),
                              QStringLiteral("Last%1").arg(i)});
    for (auto it = repeats.cbegin(); it != repeats.cend(); ++it)
        list[it.key()].email = list[it.value()].email.toUpper();
    return list;
}

// What the journal holds of a batch, in the order of its positions.
QStringList rowsOf(DeliveryJournal& journal, std::int64_t batch)
{
    QStringList rows;
    QSqlQuery q(QSqlDatabase::database(journal.connectionName()));
    q.prepare("SELECT position, address_key, email, first_name, last_name, outcome FROM deliveries WHERE batch=? "
              "ORDER BY position");
    q.addBindValue(QVariant::fromValue<qint64>(batch));
    q.exec();
    while (q.next()) {
        QStringList fields;
        for (int i = 0; i < 6; ++i)
            fields << q.value(i).toString();
        rows << fields.join(QLatin1Char('|'));
    }
    return rows;
}

// The rows a list should leave: the first place of each address.
QStringList expectedRows(const QList<Recipient>& list, int firstPosition = 1)
{
    QStringList rows;
    QSet<QString> seen;
    for (int i = 0; i < list.size(); ++i) {
        const Recipient& r = list[i];
        const QString key = Recipient::addressKey(r.email);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        rows << QStringList{QString::number(firstPosition + i), key, r.email, r.firstName, r.lastName, "pending"}.join('|');
    }
    return rows;
}

} // namespace

class tst_JournalRows : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_journal = std::make_unique<DeliveryJournal>(m_dir.filePath(QStringLiteral("journal-%1.sqlite").arg(++m_files)));
        QVERIFY2(m_journal->open(), qPrintable(m_journal->errorText()));
    }
    void cleanup() { m_journal.reset(); }

    void lists_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<Repeats>("repeats");
        const int step = DeliveryJournal::kRowsAStep;
        QTest::newRow("empty") << 0 << Repeats{};
        QTest::newRow("one") << 1 << Repeats{};
        QTest::newRow("one short of a step") << step - 1 << Repeats{};
        QTest::newRow("a step") << step << Repeats{};
        QTest::newRow("a step and one") << step + 1 << Repeats{};
        QTest::newRow("steps and a rest") << 3 * step + 7 << Repeats{};
        QTest::newRow("repeat within a step") << 2 * step + 3 << Repeats{{5, 2}};
        QTest::newRow("repeat in the next step") << 2 * step + 3 << Repeats{{step + 1, 0}};
        QTest::newRow("repeat in the rest") << 2 * step + 3 << Repeats{{2 * step + 1, step}};
    }

    void lists()
    {
        QFETCH(int, count);
        QFETCH(Repeats, repeats);
        const QList<Recipient> list = listOf(count, repeats);
        const std::int64_t batch = m_journal->beginBatch("digest", "ann@example.org", "News", "mail.example.org", 25, list);
        QVERIFY2(batch > 0, qPrintable(m_journal->errorText()));
        QCOMPARE(rowsOf(*m_journal, batch), expectedRows(list));
        QCOMPARE(m_journal->outcomes(batch).size(), expectedRows(list).size());
        // The same from the list as the window keeps it.
        const std::int64_t kept = m_journal->beginBatch("digest", "ann@example.org", "News", "mail.example.org", 25,
                                                        RecipientRows::fromList(list));
        QVERIFY2(kept > 0, qPrintable(m_journal->errorText()));
        QCOMPARE(rowsOf(*m_journal, kept), expectedRows(list));
    }

    // Continued with a list that grew: the rows it had stay as they were,
    // the new ones join at their places.
    void continued_data() { lists_data(); }
    void continued()
    {
        QFETCH(int, count);
        QFETCH(Repeats, repeats);
        const QList<Recipient> list = listOf(count, repeats);
        const QList<Recipient> first = list.mid(0, count / 2);
        const std::int64_t batch = m_journal->beginBatch("digest", "ann@example.org", "News", "mail.example.org", 25, first);
        QVERIFY(batch > 0);
        QVERIFY(m_journal->endBatch(batch, DeliveryJournal::State::Stopped));
        QVERIFY2(m_journal->continueBatch(batch, list), qPrintable(m_journal->errorText()));
        QCOMPARE(rowsOf(*m_journal, batch), expectedRows(list));
    }

    // A long list, recorded in slices that do not fall on a statement's rows.
    void slices_data() { lists_data(); }
    void slices()
    {
        QFETCH(int, count);
        QFETCH(Repeats, repeats);
        const QList<Recipient> list = listOf(count, repeats);
        const RecipientRows rows = RecipientRows::fromList(list);
        const std::int64_t batch = m_journal->openBatch("digest", "ann@example.org", "News", "mail.example.org", 25);
        QVERIFY(batch > 0);
        const qsizetype slice = DeliveryJournal::kRowsAStep + 5;
        for (qsizetype from = 0; from < rows.size(); from += slice)
            QVERIFY2(m_journal->recordSlice(batch, rows, from, std::min(rows.size(), from + slice)),
                     qPrintable(m_journal->errorText()));
        QCOMPARE(rowsOf(*m_journal, batch), expectedRows(list));
    }

    // An outcome recorded for a row at its place changes that row alone; for
    // a row the list has moved since (a continued batch of a changed list)
    // it moves the row to its place now.
    void outcomeAtItsPlaceOrMoved()
    {
        const QList<Recipient> list = listOf(3, {});
        const std::int64_t batch = m_journal->beginBatch("digest", "ann@example.org", "News", "mail.example.org", 25, list);
        QVERIFY(batch > 0);
        const auto sent = [&](const Recipient& r, int position) {
            return m_journal->record({batch, position, r, DeliveryJournal::Outcome::Sent, 1000, 250, "2.0.0", "250 Ok", "id@x"});
        };
        QVERIFY2(sent(list[1], 2), qPrintable(m_journal->errorText()));
        QCOMPARE(rowsOf(*m_journal, batch).value(1), QStringLiteral("2|member.1@example.org|member.1@example.org|First1|Last1|sent"));

        QVERIFY(m_journal->endBatch(batch, DeliveryJournal::State::Stopped));
        const QList<Recipient> grown = QList<Recipient>{Recipient{"new@example.org", "New", "One"}} + list;
        QVERIFY(m_journal->continueBatch(batch, grown));
        QVERIFY2(sent(list[2], 4), qPrintable(m_journal->errorText()));
        const QStringList rows = rowsOf(*m_journal, batch);
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.constLast(), QStringLiteral("4|member.2@example.org|member.2@example.org|First2|Last2|sent"));
    }

private:
    QTemporaryDir m_dir;
    int m_files = 0;
    std::unique_ptr<DeliveryJournal> m_journal;
};

QTEST_GUILESS_MAIN(tst_JournalRows)
#include "tst_journalrows.moc"
