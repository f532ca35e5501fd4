/*
 * Tests a local time against a daily window held as minutes after midnight, finds the window's
 * next opening, and turns the window into settings text and back.
 */
#include "core/batch/SendingHours.h"

#include <QStringList>
#include <QTime>
#include <QTimeZone>

namespace {

// Seconds are dropped, so 06:59:59 still counts as minute 419.
int minuteOf(const QDateTime& local)
{
    const QTime time = local.time();
    return time.hour() * 60 + time.minute();
}

std::optional<int> readMinute(const QString& text)
{
    // 24:00 does not parse; a window ending at midnight is written 20:00-00:00.
    const QTime time = QTime::fromString(text.trimmed(), QStringLiteral("H:mm"));
    if (!time.isValid())
        return std::nullopt;
    return time.hour() * 60 + time.minute();
}

} // namespace

bool SendingHours::allows(const QDateTime& local) const
{
    if (!isSet())
        return true;
    const int m = minuteOf(local);
    // 20:00-07:00 is 1200 and 420, so it takes the last return: 23:00 (1380) and 06:59 (419) pass,
    // 07:00 (420) does not.
    if (fromMinute < toMinute)
        return m >= fromMinute && m < toMinute;
    return m >= fromMinute || m < toMinute; // across midnight
}

QDateTime SendingHours::nextOpening(const QDateTime& local) const
{
    if (allows(local))
        return local;
    const QTime opens(fromMinute / 60, fromMinute % 60);
    QDateTime at(local.date(), opens, local.timeZone());
    // With 09:00-17:00 at 18:00, today's opening has passed, so tomorrow's is taken.
    if (at <= local)
        at = QDateTime(local.date().addDays(1), opens, local.timeZone());
    // A clock change can skip the opening minute: the time Qt moved it to
    // still lies inside the window, or the next day's opening does.
    if (!allows(at))
        at = QDateTime(at.date().addDays(1), opens, local.timeZone());
    return at;
}

QString SendingHours::text() const
{
    if (!isSet())
        return {};
    const auto hhmm = [](int m) { return QTime(m / 60, m % 60).toString(QStringLiteral("HH:mm")); };
    return hhmm(fromMinute) + QLatin1Char('-') + hhmm(toMinute);
}

SendingHours SendingHours::fromText(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('-'));
    // Empty text splits into one part, so an unset window reads back as unset.
    if (parts.size() != 2)
        return {};
    const std::optional<int> from = readMinute(parts[0]);
    const std::optional<int> to = readMinute(parts[1]);
    if (!from || !to)
        return {};
    return SendingHours{*from, *to};
}
