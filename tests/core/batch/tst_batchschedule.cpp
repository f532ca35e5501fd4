// A batch kept for later: its file, the wait on an injected clock, the
// time that passed while the program was not running, and the answers
// given when Send runs by itself.
#include "core/batch/AutomaticAnswers.h"
#include "core/batch/BatchSchedule.h"
#include "core/batch/BatchScheduler.h"
#include "FakeClock.h"

#include <QtTest>

class tst_BatchSchedule : public QObject
{
    Q_OBJECT

private slots:
    void tonight_data()
    {
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("starts");
        QTest::newRow("afternoon: this evening") << "2027-01-05 15:10" << "2027-01-05 20:00";
        QTest::newRow("evening already: now") << "2027-01-05 21:30" << "2027-01-05 21:30";
        QTest::newRow("just before eight") << "2027-01-05 19:59" << "2027-01-05 20:00";
    }

    void tonight()
    {
        QFETCH(QString, now);
        QFETCH(QString, starts);
        const auto at = [](const QString& text) { return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm")); };
        QCOMPARE(BatchSchedule::tonight(at(now)), at(starts));
    }

    // Kept, it reads back the same; removed, there is none; a damaged file
    // schedules nothing and says so.
    void keptFileReadsBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("app/schedule.json");
        QVERIFY(BatchSchedule::read(path).ok() && !BatchSchedule::read(path).value());
        const BatchSchedule kept{BatchSchedule::Kind::Continue, 1'800'000'123'456, 42, "mailing-1"};
        QVERIFY(BatchSchedule::write(path, kept).ok());
        const auto read = BatchSchedule::read(path);
        QVERIFY(read.ok() && read.value());
        QCOMPARE(*read.value(), kept);
        QVERIFY(BatchSchedule::remove(path).ok());
        QVERIFY(!BatchSchedule::read(path).value());
    }

    void damagedFileSchedulesNothing_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not JSON") << QByteArray("{{{");
        QTest::newRow("no time") << QByteArray(R"({"format":1,"kind":"start"})");
        QTest::newRow("unknown kind") << QByteArray(R"({"format":1,"kind":"resend","at":1800000000000})");
        QTest::newRow("continue without its batch") << QByteArray(R"({"format":1,"kind":"continue","at":1800000000000})");
        QTest::newRow("a later format") << QByteArray(R"({"format":2,"kind":"start","at":1800000000000})");
    }

    void damagedFileSchedulesNothing()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        QFile file(dir.filePath("schedule.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        const auto read = BatchSchedule::read(file.fileName());
        QVERIFY(!read.ok());
        QCOMPARE(read.failure().kind, Failure::Kind::Unreadable);
    }

    // The scheduler says due() at the kept time on its clock, not before,
    // and after a restart the same file gives the same time; a schedule
    // whose time has passed by then is due at once once waited for.
    void dueAtItsTimeAndAfterARestart()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("schedule.json");
        FakeClock clock;
        const std::int64_t start = clock.now + 3 * 3600'000;
        {
            BatchScheduler scheduler(path);
            scheduler.setClock(&clock);
            QSignalSpy due(&scheduler, &BatchScheduler::due);
            QVERIFY(scheduler.keep(BatchSchedule{BatchSchedule::Kind::Start, start, 0, "m"}).ok());
            QVERIFY(clock.isWaiting());
            QCOMPARE(clock.due, start);
            clock.advance(3600'000);
            QCOMPARE(due.size(), 0);
        }
        // The program ended; it starts again after the time passed.
        clock.pending = nullptr;
        clock.now = start + 60'000;
        BatchScheduler again(path);
        again.setClock(&clock);
        QSignalSpy due(&again, &BatchScheduler::due);
        QVERIFY(again.load().ok());
        QVERIFY(again.current() && again.current()->isDue(clock.now));
        QVERIFY(!clock.isWaiting()); // nothing goes before the window asks
        again.wait();
        clock.runWait();
        QCOMPARE(due.size(), 1);
        QCOMPARE(due[0][0].value<BatchSchedule>().atMs, start);
        // Cancelled: the file is gone, nothing is waited for.
        QVERIFY(again.cancel().ok());
        QVERIFY(!clock.isWaiting());
        QVERIFY(!QFile::exists(path));
    }

    // A clock that fires early (a long wait cut short) waits again.
    void earlyWakeWaitsAgain()
    {
        QTemporaryDir dir;
        FakeClock clock;
        BatchScheduler scheduler(dir.filePath("schedule.json"));
        scheduler.setClock(&clock);
        QSignalSpy due(&scheduler, &BatchScheduler::due);
        QVERIFY(scheduler.keep(BatchSchedule{BatchSchedule::Kind::Start, clock.now + 1000, 0, {}}).ok());
        auto what = std::move(clock.pending);
        clock.pending = nullptr;
        what(); // at the old time
        QCOMPARE(due.size(), 0);
        QVERIFY(clock.isWaiting());
        clock.runWait();
        QCOMPARE(due.size(), 1);
    }

    // Only what the user already decided is answered for them; a held
    // batch never turns into a new one or mails anyone again.
    void automaticAnswers_data()
    {
        using Kind = SendController::Question::Kind;
        using Action = AutomaticAnswers::Action;
        QTest::addColumn<bool>("continuing");
        QTest::addColumn<int>("question");
        QTest::addColumn<qint64>("offeredBatch");
        QTest::addColumn<int>("action");
        QTest::newRow("held: its own batch continues") << true << int(Kind::ContinueBatch) << qint64(7) << int(Action::Continue);
        QTest::newRow("held: another batch is not taken up") << true << int(Kind::ContinueBatch) << qint64(8) << int(Action::GiveUp);
        QTest::newRow("held: everyone again is not sent") << true << int(Kind::AlreadyReceived) << qint64(0) << int(Action::GiveUp);
        QTest::newRow("held: an earlier version is not decided") << true << int(Kind::EarlierVersion) << qint64(0) << int(Action::GiveUp);
        QTest::newRow("held: marked rows were answered at its start") << true << int(Kind::MarkedRows) << qint64(0) << int(Action::Yes);
        QTest::newRow("held: the password is looked up or asked") << true << int(Kind::Password) << qint64(0) << int(Action::Ask);
        QTest::newRow("start: the count is answered by the schedule") << false << int(Kind::LargeBatch) << qint64(0) << int(Action::Yes);
        QTest::newRow("start: marked rows are asked") << false << int(Kind::MarkedRows) << qint64(0) << int(Action::Ask);
        QTest::newRow("start: an earlier batch is asked") << false << int(Kind::ContinueBatch) << qint64(7) << int(Action::Ask);
        QTest::newRow("start: everyone again is asked") << false << int(Kind::AlreadyReceived) << qint64(0) << int(Action::Ask);
    }

    void automaticAnswers()
    {
        QFETCH(bool, continuing);
        QFETCH(int, question);
        QFETCH(qint64, offeredBatch);
        QFETCH(int, action);
        const BatchSchedule schedule{continuing ? BatchSchedule::Kind::Continue : BatchSchedule::Kind::Start, 1, 7, {}};
        SendController::Question asked{SendController::Question::Kind(question), {}, {}, {}, {}};
        asked.earlier.batch.id = offeredBatch;
        QCOMPARE(int(AutomaticAnswers::forQuestion(schedule, asked)), action);
    }

    // A held batch goes on only as itself.
    void planFitsOnlyItsBatch()
    {
        const BatchSchedule held{BatchSchedule::Kind::Continue, 1, 7, {}};
        SendController::Plan plan;
        plan.run.batch = 7;
        plan.run.continuing = true;
        QVERIFY(AutomaticAnswers::fits(held, plan));
        plan.run.continuing = false; // a new batch of the same number cannot be it
        QVERIFY(!AutomaticAnswers::fits(held, plan));
        plan.run.batch = 9;
        QVERIFY(AutomaticAnswers::fits(BatchSchedule{BatchSchedule::Kind::Start, 1, 0, {}}, plan));
    }
};

QTEST_GUILESS_MAIN(tst_BatchSchedule)
#include "tst_batchschedule.moc"
