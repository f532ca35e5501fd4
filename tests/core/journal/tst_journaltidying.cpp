// The journal's tidying: started, it counts the ended batches and then
// forgets those the settings no longer keep, slice by slice through the
// event loop, by the clock it is given; never while a batch runs.
#include "core/journal/DeliveryJournal.h"
#include "core/journal/JournalTidying.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Journal
{
    QTemporaryDir dir;
    DeliveryJournal journal{dir.filePath("journal.sqlite")};
    QList<Recipient> list;

    Journal()
    {
        for (int i = 0; i < 5; ++i)
            list << Recipient{QStringLiteral("m%1@x.org").arg(i), "", ""};
    }
    // A finished batch of the message, started at that time; a newer one
    // of the same message leaves it to be forgotten.
    std::int64_t batch(const char* digest, const QDateTime& started)
    {
        const std::int64_t id = journal.beginBatch(digest, "me@x.org", "News", "mail.x.org", 25, list);
        journal.record({id, 1, list[0], DeliveryJournal::Outcome::Sent, 1, 250, {}, {}});
        journal.endBatch(id, DeliveryJournal::State::Done);
        QSqlQuery q(QSqlDatabase::database(journal.connectionName()));
        q.prepare("UPDATE batches SET started=? WHERE id=?");
        q.addBindValue(started.toMSecsSinceEpoch());
        q.addBindValue(QVariant::fromValue<qint64>(id));
        q.exec();
        return id;
    }
    // Whether the batch's totals are kept (the lists would count it afresh).
    bool counted(std::int64_t id)
    {
        QSqlQuery q(QSqlDatabase::database(journal.connectionName()));
        q.prepare("SELECT counted FROM batches WHERE id=?");
        q.addBindValue(QVariant::fromValue<qint64>(id));
        return q.exec() && q.next() && q.value(0).toInt() == 1;
    }
};

} // namespace

class tst_JournalTidying : public QObject
{
    Q_OBJECT

private slots:
    // Batches kept for twelve months: how old they are is read from the
    // clock the tidying was given, not from the machine's.
    void forgetsByItsClock_data()
    {
        QTest::addColumn<int>("monthsLater");
        QTest::addColumn<bool>("oldKept");
        QTest::addColumn<bool>("recentKept");
        QTest::newRow("now") << 0 << false << true;
        QTest::newRow("a year on") << 12 << false << false;
        QTest::newRow("a year back") << -12 << true << true;
    }
    void forgetsByItsClock()
    {
        QFETCH(int, monthsLater);
        QFETCH(bool, oldKept);
        QFETCH(bool, recentKept);
        Journal j;
        QVERIFY(j.journal.open());
        const QDateTime now = QDateTime::currentDateTime();
        const std::int64_t old = j.batch("one", now.addMonths(-20));
        const std::int64_t recent = j.batch("one", now.addMonths(-2));
        const std::int64_t newest = j.batch("one", now); // what Continue would offer: always kept
        SendingOptions options;
        options.keepMonths = 12;
        JournalTidying tidying({[&j] { return &j.journal; }, [] { return false; }, [&options] { return options; }},
                               nullptr, [now, monthsLater] { return now.addMonths(monthsLater); });
        tidying.start();
        QVERIFY(tidying.isRunning());
        QTRY_VERIFY(!tidying.isRunning());
        QCOMPARE(j.journal.batch(old).has_value(), oldKept);
        QCOMPARE(j.journal.batch(recent).has_value(), recentKept);
        QVERIFY(j.journal.batch(newest));
        QVERIFY(j.counted(newest));
    }

    // While a batch runs the journal is left alone, and the tidying stops;
    // started again once the batch has ended, it does its work.
    void waitsForTheBatch()
    {
        Journal j;
        QVERIFY(j.journal.open());
        const QDateTime now = QDateTime::currentDateTime();
        const std::int64_t first = j.batch("one", now.addDays(-2));
        const std::int64_t second = j.batch("one", now.addDays(-1));
        SendingOptions options;
        options.keepBatches = 1;
        bool running = true;
        JournalTidying tidying({[&j] { return &j.journal; }, [&running] { return running; }, [&options] { return options; }});
        tidying.start();
        QTRY_VERIFY(!tidying.isRunning());
        QVERIFY(j.journal.batch(first));
        QVERIFY(!j.counted(second));

        running = false;
        tidying.start();
        QTRY_VERIFY(!tidying.isRunning());
        QVERIFY(!j.journal.batch(first));
        QVERIFY(j.counted(second));
    }

    // Settings that keep everything still have the batches counted; with
    // no journal open there is nothing to do.
    void countsWhenAllIsKept()
    {
        Journal j;
        QVERIFY(j.journal.open());
        const std::int64_t only = j.batch("one", QDateTime::currentDateTime().addMonths(-30));
        DeliveryJournal* journal = nullptr;
        JournalTidying tidying({[&journal] { return journal; }, [] { return false; }, [] { return SendingOptions(); }});
        QVERIFY(!tidying.step());
        QVERIFY(!j.counted(only));
        journal = &j.journal;
        while (tidying.step()) {
        }
        QVERIFY(j.counted(only));
        QVERIFY(j.journal.batch(only));
    }
};

QTEST_GUILESS_MAIN(tst_JournalTidying)
#include "tst_journaltidying.moc"
