// A batch's totals are kept by the database as its rows come, change and
// go; they must always be what counting the rows gives.
#include "core/sending/DeliveryJournal.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Outcome = DeliveryJournal::Outcome;

// Each batch's totals as counting its rows gives them: total, sent,
// refused, uncertain, skipped or passed over, pending or under way.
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

QMap<std::int64_t, QList<int>> keptTotals(DeliveryJournal& journal)
{
    QMap<std::int64_t, QList<int>> kept;
    for (const DeliveryJournal::Batch& b : journal.recentBatches(1000)) {
        kept.insert(b.id, {b.total, b.sent, b.refused, b.uncertain, b.skipped, b.pending});
        const std::optional<DeliveryJournal::Batch> one = journal.batch(b.id);
        if (!one || one->total != b.total || one->sent != b.sent)
            kept.insert(b.id, {-1});
    }
    return kept;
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
        const auto same = [&](const char* when) {
            const auto counted = countedRows(*journal);
            QVERIFY2(!counted.isEmpty(), when);
            QCOMPARE(keptTotals(*journal), counted);
        };
        const std::int64_t first = journal->beginBatch("one", "me@x.org", "News", "mail.x.org", 25, list, "mailing");
        same("begun");
        const Outcome outcomes[] = {Outcome::Sending, Outcome::Sent, Outcome::Refused, Outcome::Uncertain, Outcome::Skipped};
        for (int i = 0; i < 30; ++i)
            journal->record({first, i + 1, list[i], outcomes[i % 5], 1, 250, {}, {}});
        journal->record({first, 2, list[1], Outcome::Sent, 2, 250, {}, {}}); // the same again
        journal->record({first, 3, list[2], Outcome::Sent, 2, 250, {}, {}}); // refused, then sent
        QVERIFY(journal->endBatch(first, DeliveryJournal::State::Stopped));
        same("recorded");

        QList<Recipient> longer = list;
        longer << Recipient{"new@x.org", "", ""};
        QVERIFY(journal->continueBatch(first, longer));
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

    // A journal from before the totals were kept gets them from its rows.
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
        QCOMPARE(keptTotals(journal), counted);
    }
};

QTEST_GUILESS_MAIN(tst_BatchCounts)
#include "tst_batchcounts.moc"
