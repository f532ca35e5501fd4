// An ended batch's totals are counted once, a slice at a time, and kept;
// a batch that runs again is counted again after its end. The totals read
// must always be what counting the rows gives, kept or not.
#include "core/journal/DeliveryJournal.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Outcome = DeliveryJournal::Outcome;

// Each batch's totals as counting its rows gives them: total, sent,
// refused, uncertain, skipped or left out for an earlier version, pending or under way.
QMap<std::int64_t, QList<int>> countedRows(DeliveryJournal& journal)
{
    QMap<std::int64_t, QList<int>> counted;
    QSqlQuery q(QSqlDatabase::database(journal.connectionName()));
    q.exec("SELECT b.id, COUNT(d.address_key), SUM(d.outcome='sent'), SUM(d.outcome='refused'), "
           "SUM(d.outcome='uncertain'), SUM(d.outcome IN ('skipped','earlier')), SUM(d.outcome IN ('pending','sending')) "
           "FROM batches b LEFT JOIN deliveries d ON d.batch=b.id GROUP BY b.id");
    while (q.next())
        counted.insert(q.value(0).toLongLong(), {q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                                                 q.value(4).toInt(), q.value(5).toInt(), q.value(6).toInt()});
    return counted;
}

// What the batches' list and each batch say; a batch under way, which
// the list does not count, as the batch alone says.
QMap<std::int64_t, QList<int>> readTotals(DeliveryJournal& journal)
{
    QMap<std::int64_t, QList<int>> read;
    for (const DeliveryJournal::Batch& listed : journal.recentBatches(1000)) {
        const std::optional<DeliveryJournal::Batch> one = journal.batch(listed.id);
        if (!one || one->counted != true || listed.counted != (listed.state != DeliveryJournal::State::Running)) {
            read.insert(listed.id, {-1});
            continue;
        }
        const DeliveryJournal::Batch& b = listed.counted ? listed : *one;
        if (listed.counted && (one->total != b.total || one->sent != b.sent))
            read.insert(listed.id, {-2});
        else
            read.insert(b.id, {b.total, b.sent, b.refused, b.uncertain, b.skipped, b.pending});
    }
    return read;
}

// Ended batches whose totals are not kept.
int uncounted(DeliveryJournal& journal)
{
    QSqlQuery q(QSqlDatabase::database(journal.connectionName()));
    q.exec("SELECT COUNT(*) FROM batches WHERE counted IS NULL AND state NOT IN ('running','recording')");
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace

class tst_BatchCounts : public QObject
{
    Q_OBJECT

private slots:
    // Rows recorded, changed back and forth, added by Continue, passed
    // over, a recording cut short, batches forgotten, a crash's messages
    // under way made uncertain at the next open: after each, the totals.
    void totalsFollowEveryChange()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("journal.sqlite");
        auto journal = std::make_unique<DeliveryJournal>(path);
        QVERIFY(journal->open());
        QList<Recipient> list;
        for (int i = 0; i < 40; ++i)
            list << Recipient{QStringLiteral("m%1@x.org").arg(i), "", ""};
        // Before the counting comes round, after a first slice, and once all is counted.
        const auto same = [&](const char* when) {
            const auto counted = countedRows(*journal);
            QVERIFY2(!counted.isEmpty(), when);
            QCOMPARE(readTotals(*journal), counted);
            journal->countSlice(7);
            QCOMPARE(readTotals(*journal), counted);
            while (journal->countSlice(7)) {
            }
            QCOMPARE(uncounted(*journal), 0);
            QCOMPARE(readTotals(*journal), counted);
        };
        const std::int64_t first = journal->beginBatch("one", "me@x.org", "News", "mail.x.org", 25, list, "mailing");
        same("begun, under way");
        const Outcome outcomes[] = {Outcome::Sending, Outcome::Sent, Outcome::Refused, Outcome::Uncertain, Outcome::Skipped};
        for (int i = 0; i < 30; ++i)
            journal->record({first, i + 1, list[i], outcomes[i % 5], 1, 250, {}, {}});
        journal->record({first, 2, list[1], Outcome::Sent, 2, 250, {}, {}}); // the same again
        journal->record({first, 3, list[2], Outcome::Sent, 2, 250, {}, {}}); // refused, then sent
        QVERIFY(journal->endBatch(first, DeliveryJournal::State::Stopped));
        same("recorded");

        // Continued half-way through its counting: counted again from the start.
        QList<Recipient> longer = list;
        std::reverse(longer.begin(), longer.end());
        longer << Recipient{"new@x.org", "", ""};
        QVERIFY(journal->continueBatch(first, list));
        QVERIFY(journal->endBatch(first, DeliveryJournal::State::Stopped));
        QCOMPARE(uncounted(*journal), 1);
        QVERIFY(journal->countSlice(7));
        QVERIFY(journal->continueBatch(first, longer));
        journal->record({first, 41, longer.last(), Outcome::Sent, 3, 250, {}, {}});
        QVERIFY(journal->endBatch(first, DeliveryJournal::State::Stopped));
        same("continued");

        const std::int64_t second = journal->beginBatch("two", "me@x.org", "News", "mail.x.org", 25, longer, "mailing", true);
        QVERIFY(second);
        QVERIFY(journal->endBatch(second, DeliveryJournal::State::Done));
        same("passed over");

        const std::int64_t cut = journal->openBatch("three", "me@x.org", "News", "mail.x.org", 25, "mailing");
        QVERIFY(journal->recordSlice(cut, RecipientRows::fromList(list), 0, 20));
        same("recording");
        journal->dropBatch(cut);
        same("recording dropped");

        const std::int64_t third = journal->beginBatch("one", "me@x.org", "News", "mail.x.org", 25, list);
        journal->record({third, 1, list[0], Outcome::Sending, 1, 0, {}, {}});
        same("under way");
        journal.reset(); // ends without a word: the message under way becomes uncertain
        journal = std::make_unique<DeliveryJournal>(path);
        QVERIFY(journal->open());
        same("reopened");
        QCOMPARE(journal->batch(third)->uncertain, 1);

        while (journal->pruneSlice(1, 0, 7))
            same("forgetting, seven rows a slice");
        QVERIFY(!journal->batch(first));
        QSqlQuery left(QSqlDatabase::database(journal->connectionName()));
        QVERIFY(left.exec(QStringLiteral("SELECT COUNT(*) FROM batch_counts WHERE batch=%1").arg(first)) && left.next());
        QCOMPARE(left.value(0).toInt(), 0);
    }

    // The list of recent batches never counts one under way: a long batch
    // would hold the window.
    void aBatchUnderWayIsNotCountedForTheList()
    {
        QTemporaryDir dir;
        DeliveryJournal journal(dir.filePath("journal.sqlite"));
        QVERIFY(journal.open());
        const QList<Recipient> list{{"a@x.org", "", ""}, {"b@x.org", "", ""}};
        const std::int64_t running = journal.beginBatch("one", "me@x.org", "News", "mail.x.org", 25, list);
        journal.record({running, 1, list[0], Outcome::Sent, 1, 250, {}, {}});
        const QList<DeliveryJournal::Batch> listed = journal.recentBatches(20);
        QCOMPARE(listed.size(), 1);
        QVERIFY(!listed[0].counted);
        QCOMPARE(listed[0].total, 0);
        QVERIFY(!journal.countSlice(100)); // nor counted to be kept
        QCOMPARE(journal.batch(running)->sent, 1);
        QVERIFY(journal.endBatch(running, DeliveryJournal::State::Done));
        QVERIFY(journal.recentBatches(20)[0].counted);
        QCOMPARE(journal.recentBatches(20)[0].total, 2);
    }

    // A journal from before the totals were kept is counted while it is
    // used, and says the same before.
    void anOlderJournalIsCountedOnce()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("journal.sqlite");
        QVERIFY(QFile::copy(QStringLiteral(VARDELO_FIXTURES "/journal-before-versions.sqlite"), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        DeliveryJournal journal(path);
        QVERIFY(journal.open());
        const auto counted = countedRows(journal);
        QVERIFY(!counted.isEmpty());
        QCOMPARE(readTotals(journal), counted);
        QVERIFY(uncounted(journal) > 0);
        while (journal.countSlice(1)) {
        }
        QCOMPARE(uncounted(journal), 0);
        QCOMPARE(readTotals(journal), counted);
    }
};

QTEST_GUILESS_MAIN(tst_BatchCounts)
#include "tst_batchcounts.moc"
