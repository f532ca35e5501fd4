#include "core/batch/BatchResume.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>

std::optional<BatchResume::Hold> BatchResume::holdAt(const SendingOptions& options, std::int64_t nowMs,
                                                     const std::deque<std::int64_t>& recentSends)
{
    std::int64_t at = nowMs;
    std::optional<Reason> reason;
    if (options.dailyCap > 0) {
        const auto counted = std::find_if(recentSends.begin(), recentSends.end(),
                                          [nowMs](std::int64_t sent) { return sent > nowMs - DayMs; });
        const auto within = static_cast<std::size_t>(recentSends.end() - counted);
        const auto cap = static_cast<std::size_t>(options.dailyCap);
        if (within >= cap) {
            // The next may go when the one that filled the limit is a day old.
            at = *(recentSends.end() - static_cast<std::ptrdiff_t>(cap)) + DayMs;
            reason = Reason::DailyLimit;
        }
    }
    if (options.hours.isSet()) {
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(at);
        if (!options.hours.allows(local)) {
            at = options.hours.nextOpening(local).toMSecsSinceEpoch();
            if (!reason)
                reason = Reason::Hours;
        }
    }
    if (!reason)
        return std::nullopt;
    return Hold{at, *reason};
}

QString BatchResume::whenText(std::int64_t atMs, std::int64_t nowMs)
{
    // To the minute: the seconds of a time hours away say nothing.
    const QLocale locale;
    QString time = locale.timeFormat(QLocale::ShortFormat);
    time.remove(QLatin1String(":ss")).remove(QLatin1String(".ss"));
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(atMs);
    if (at.date() == QDateTime::fromMSecsSinceEpoch(nowMs).date())
        return locale.toString(at.time(), time);
    return locale.toString(at.date(), QLocale::ShortFormat) + QLatin1Char(' ') + locale.toString(at.time(), time);
}

QString BatchResume::heldText(const Hold& hold, std::int64_t nowMs)
{
    const QString when = whenText(hold.atMs, nowMs);
    return hold.reason == Reason::DailyLimit ? tr("held by the daily limit: goes on at %1").arg(when)
                                             : tr("outside the sending hours: goes on at %1").arg(when);
}

QString BatchResume::logText(const Hold& hold, const SendingOptions& options, std::int64_t nowMs)
{
    const QString when = whenText(hold.atMs, nowMs);
    if (hold.reason == Reason::DailyLimit)
        return tr("The limit of %Ln messages in 24 hours is reached. Sending goes on by itself at %1.", nullptr,
                  options.dailyCap)
            .arg(when);
    return tr("Sending is allowed from %1 to %2 only. It goes on by itself at %3.")
        .arg(options.hours.text().section(QLatin1Char('-'), 0, 0), options.hours.text().section(QLatin1Char('-'), 1, 1),
             when);
}
