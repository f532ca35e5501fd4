// Batches past those the settings keep are forgotten a slice at a time;
// what Continue could still offer, and the do-not-mail list, stay.
#include "core/recipients/DoNotMailList.h"
#include "core/journal/DeliveryJournal.h"
#include "core/batch/SendingOptions.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

class tst_JournalPrune : public QObject
{
    Q_OBJECT

private slots:
    void forgetsWhatIsNotKept()
    {
        QTemporaryDir dir;
        DeliveryJournal journal(dir.filePath("journal.sqlite"));
        QVERIFY(journal.open());
        QList<Recipient> list;
        for (int i = 0; i < 7; ++i)
            list << Recipient{QStringLiteral("m%1@x.org").arg(i), "", ""};
        using State = DeliveryJournal::State;
        const auto batch = [&](const char* digest, State state) {
            const std::int64_t id = journal.beginBatch(digest, "me@x.org", "News", "mail.x.org", 25, list);
            journal.record({id, 1, list[0], DeliveryJournal::Outcome::Sent, 1, 250, {}, {}});
            journal.endBatch(id, state);
            return id;
        };
        // Oldest first. Continue could offer the newest of a message unless closed.
        const std::int64_t a = batch("one", State::Done);       // superseded by b: forgotten
        const std::int64_t b = batch("one", State::Stopped);    // the newest of "one": kept
        const std::int64_t c = batch("two", State::Done);       // superseded by d: forgotten
        const std::int64_t d = batch("two", State::Done);       // the newest of "two": kept
        const std::int64_t e = batch("three", State::Done);     // the newest of all: kept by the number
        DoNotMailList doNotMail(journal.database());
        QVERIFY(doNotMail.add({"m1@x.org", DoNotMailList::Reason::Bounced, QDateTime::currentDateTimeUtc(), a, {}, {}}));

        int slices = 0;
        while (journal.pruneSlice(1, 0, 3))
            ++slices;
        // Two batches of seven rows, three rows a slice, and the batch itself.
        QCOMPARE(slices, 2 * (3 + 1));
        QCOMPARE(journal.outcomes(a).size(), 0);
        QCOMPARE(journal.outcomes(c).size(), 0);
        QVERIFY(!journal.batch(a) && !journal.batch(c));
        for (const std::int64_t kept : {b, d, e})
            QCOMPARE(journal.outcomes(kept).size(), list.size());
        QVERIFY(journal.resumable("one", list));
        QVERIFY(doNotMail.find("m1@x.org"));

        // Nothing more to do, and 0 keeps everything.
        QVERIFY(!journal.pruneSlice(1, 0, 3));
        QVERIFY(!journal.pruneSlice(0, 0, 3));
    }

    // By age: batches started before the time are forgotten, however few
    // there are, except what Continue could offer; with a number too,
    // either forgets.
    void forgetsWhatIsTooOld()
    {
        QTemporaryDir dir;
        DeliveryJournal journal(dir.filePath("journal.sqlite"));
        QVERIFY(journal.open());
        const QList<Recipient> list{{"a@x.org", "", ""}, {"b@x.org", "", ""}};
        using State = DeliveryJournal::State;
        const auto batch = [&](const char* digest, State state, const QDateTime& started) {
            const std::int64_t id = journal.beginBatch(digest, "me@x.org", "News", "mail.x.org", 25, list);
            journal.endBatch(id, state);
            QSqlQuery q(QSqlDatabase::database(journal.connectionName()));
            q.prepare("UPDATE batches SET started=? WHERE id=?");
            q.addBindValue(started.toMSecsSinceEpoch());
            q.addBindValue(QVariant::fromValue<qint64>(id));
            q.exec();
            return id;
        };
        const QDateTime now = QDateTime::currentDateTime();
        const std::int64_t old = batch("three", State::Done, now.addMonths(-20));
        const std::int64_t oldButOpen = batch("two", State::Stopped, now.addMonths(-19)); // Continue offers it
        const std::int64_t recent = batch("three", State::Done, now.addMonths(-2)); // superseded by the next
        const std::int64_t newer = batch("three", State::Done, now.addDays(-3));
        const std::int64_t newest = batch("four", State::Done, now);

        SendingOptions options;
        options.keepMonths = 12;
        QVERIFY(options.prunes());
        while (journal.pruneSlice(options.keepBatches, options.keptSinceMs(now), 1000)) {
        }
        QVERIFY(!journal.batch(old));
        for (const std::int64_t kept : {oldButOpen, recent, newer, newest})
            QVERIFY(journal.batch(kept));

        // Two batches, or a year: the two newest stay, and what Continue
        // could offer, although all are younger than a year.
        options.keepBatches = 2;
        while (journal.pruneSlice(options.keepBatches, options.keptSinceMs(now), 1000)) {
        }
        QVERIFY(!journal.batch(recent));
        for (const std::int64_t kept : {oldButOpen, newer, newest})
            QVERIFY(journal.batch(kept));
        QCOMPARE(SendingOptions().keptSinceMs(now), 0);
        QVERIFY(!SendingOptions().prunes());
    }
};

QTEST_GUILESS_MAIN(tst_JournalPrune)
#include "tst_journalprune.moc"
