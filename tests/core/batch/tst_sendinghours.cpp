// The sending hours and the decision when a held batch may go on, by the
// local clock, without waiting for any of it.
#include "core/batch/BatchResume.h"
#include "core/batch/SendingHours.h"

#include <QtTest>

namespace {

// The text has no zone, so Qt reads it as local time, the clock the sending hours go by. Text that
// does not fit the pattern, the empty one included, gives an invalid QDateTime rather than an
// error, so a typing mistake in a row shows only when the test compares.
QDateTime at(const QString& local)
{
    return QDateTime::fromString(local, QStringLiteral("yyyy-MM-dd HH:mm"));
}

// The value depends on the time zone of the machine, but the expected times go through the same
// local conversion, so the rows need no fixed zone.
std::int64_t ms(const QString& local)
{
    return at(local).toMSecsSinceEpoch();
}

} // namespace

class tst_SendingHours : public QObject
{
    Q_OBJECT

private slots:
    // The words are the C locale's, as the test reads them.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    // Inside, at the edges, and across midnight; the next opening of a
    // time outside is that day's or the next day's start.
    void windowAndNextOpening_data()
    {
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("now");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QString>("opens");
        QTest::newRow("night, evening inside") << "20:00-07:00" << "2027-01-05 22:30" << true << "2027-01-05 22:30";
        QTest::newRow("night, after midnight inside") << "20:00-07:00" << "2027-01-06 06:59" << true << "2027-01-06 06:59";
        // The end is not part of the window: 06:59 is still inside and 07:00 is outside. With the
        // start counted in (the 20:00 row), every minute belongs to one side only.
        QTest::newRow("night, the end is outside") << "20:00-07:00" << "2027-01-06 07:00" << false << "2027-01-06 20:00";
        QTest::newRow("night, afternoon") << "20:00-07:00" << "2027-01-05 15:10" << false << "2027-01-05 20:00";
        QTest::newRow("night, the start is inside") << "20:00-07:00" << "2027-01-05 20:00" << true << "2027-01-05 20:00";
        QTest::newRow("day, before it") << "09:00-17:00" << "2027-01-05 08:59" << false << "2027-01-05 09:00";
        // At 17:30 today's 09:00 has passed, so the opening moves on by one day. At 08:59 in the
        // row above it is still ahead and the date stays.
        QTest::newRow("day, after it: tomorrow") << "09:00-17:00" << "2027-01-05 17:30" << false << "2027-01-06 09:00";
        QTest::newRow("day, the last day of the year") << "09:00-17:00" << "2027-12-31 18:00" << false << "2028-01-01 09:00";
        // Empty text gives a window that is not set. It allows every time, and its next opening is
        // the very time asked about.
        QTest::newRow("none set: any hour") << "" << "2027-01-05 03:00" << true << "2027-01-05 03:00";
    }

    void windowAndNextOpening()
    {
        QFETCH(QString, hours);
        QFETCH(QString, now);
        QFETCH(bool, allowed);
        QFETCH(QString, opens);
        const SendingHours window = SendingHours::fromText(hours);
        QCOMPARE(window.isSet(), !hours.isEmpty());
        QCOMPARE(window.allows(at(now)), allowed);
        QCOMPARE(window.nextOpening(at(now)), at(opens));
        // The opening must itself be allowed. If the start did not count as inside, a batch due at
        // that moment would be outside the hours again.
        QVERIFY(window.allows(window.nextOpening(at(now))));
    }

    // The settings file's text reads back the same; anything else is no window.
    void textReadsBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("read");
        QTest::newRow("night") << "20:00-07:00" << "20:00-07:00";
        QTest::newRow("single digits") << "8:05-9:30" << "08:05-09:30";
        // Equal times are read as no window, neither as the whole day nor as a window that never
        // opens.
        QTest::newRow("same start and end") << "08:00-08:00" << "";
        QTest::newRow("hour out of range") << "25:00-07:00" << "";
        QTest::newRow("one time only") << "20:00" << "";
        QTest::newRow("words") << "evening-morning" << "";
    }

    void textReadsBack()
    {
        QFETCH(QString, text);
        QFETCH(QString, read);
        // A window that is not set writes itself as empty text, so the rows with an empty second
        // column stand for refused input.
        QCOMPARE(SendingHours::fromText(text).text(), read);
    }

    // When a batch held by the limit, the hours or both goes on.
    void holdDecision_data()
    {
        QTest::addColumn<int>("cap");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QStringList>("sent"); // recent messages, oldest first
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("goesOn"); // empty: not held
        QTest::addColumn<int>("reason");     // BatchResume::Reason
        // The reasons travel through the table as int, which Qt Test can store without a metatype
        // for the enum.
        const int limit = int(BatchResume::Reason::DailyLimit);
        const int hours = int(BatchResume::Reason::Hours);
        QTest::newRow("under the limit")
            << 3 << "" << QStringList{"2027-01-05 09:00", "2027-01-05 09:05"} << "2027-01-05 09:10" << "" << limit;
        // At 10:00 the message of 08:00 the day before is 26 hours old and drops out. The two left
        // reach the cap of 2, and the older one, 09:12, leaves the count 24 hours after it was
        // sent: 09:12 the next day.
        QTest::newRow("at the limit: a day after the oldest that counts")
            << 2 << "" << QStringList{"2027-01-04 08:00", "2027-01-05 09:12", "2027-01-05 09:20"} << "2027-01-05 10:00"
            << "2027-01-06 09:12" << limit;
        QTest::newRow("older than a day does not count")
            << 2 << "" << QStringList{"2027-01-04 08:00", "2027-01-05 09:12"} << "2027-01-05 10:00" << "" << limit;
        // The cap of 0 sets no limit here: with nothing sent, the hours alone hold the batch and
        // are the reason given.
        QTest::newRow("outside the hours") << 0 << "20:00-07:00" << QStringList{} << "2027-01-05 15:00"
                                          << "2027-01-05 20:00" << hours;
        // Sent at noon before the hours were set.
        QTest::newRow("the limit reopens outside the hours: at the next opening")
            << 1 << "20:00-07:00" << QStringList{"2027-01-05 12:00"} << "2027-01-05 13:00" << "2027-01-06 20:00" << limit;
        // The cap of 1 is used up until 23:30, a day after the one message. That time lies in the
        // window, so it stands as it is, although the window closes at 07:00 in between.
        QTest::newRow("the limit reopens inside the hours")
            << 1 << "20:00-07:00" << QStringList{"2027-01-04 23:30"} << "2027-01-05 06:45" << "2027-01-05 23:30" << limit;
        QTest::newRow("inside the hours and under the limit")
            << 5 << "20:00-07:00" << QStringList{"2027-01-05 21:00"} << "2027-01-05 21:01" << "" << limit;
    }

    void holdDecision()
    {
        QFETCH(int, cap);
        QFETCH(QString, hours);
        QFETCH(QStringList, sent);
        QFETCH(QString, now);
        QFETCH(QString, goesOn);
        QFETCH(int, reason);
        SendingOptions options;
        options.dailyCap = cap;
        options.hours = SendingHours::fromText(hours);
        std::deque<std::int64_t> recent;
        for (const QString& time : sent)
            recent.push_back(ms(time));
        const std::optional<BatchResume::Hold> hold = BatchResume::holdAt(options, ms(now), recent);
        QCOMPARE(hold.has_value(), !goesOn.isEmpty());
        // A row that is not held ends here, so the reason written in it is only a filler and is
        // not compared.
        if (!hold)
            return;
        QCOMPARE(QDateTime::fromMSecsSinceEpoch(hold->atMs), at(goesOn));
        QCOMPARE(int(hold->reason), reason);
    }

    // The progress line's words: the time alone today, with the date otherwise.
    void heldWords()
    {
        const BatchResume::Hold today{ms("2027-01-05 09:12"), BatchResume::Reason::DailyLimit};
        QCOMPARE(BatchResume::heldText(today, ms("2027-01-05 08:00")), "held by the daily limit: goes on at 09:12");
        const BatchResume::Hold tomorrow{ms("2027-01-06 20:00"), BatchResume::Reason::Hours};
        // The hold falls on another day than the current time, so the date comes first. The
        // expected text takes the date from the same default locale that initTestCase() sets.
        QCOMPARE(BatchResume::heldText(tomorrow, ms("2027-01-05 15:00")),
                 "outside the sending hours: goes on at " + QLocale().toString(QDate(2027, 1, 6), QLocale::ShortFormat) + " 20:00");
    }
};

QTEST_GUILESS_MAIN(tst_SendingHours)
#include "tst_sendinghours.moc"
