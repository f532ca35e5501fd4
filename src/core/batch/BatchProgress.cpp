/*
 * Keeps the counts of a batch and turns them into the progress line, the closing line and the
 * log's summary. start() sets the counts of earlier runs, the message calls add this run's, and
 * the texts are worked out from both each time they are asked for. The time left comes from the
 * send times in m_recent, with the pace as its lower bound. The caller passes in the current time,
 * so nothing here reads a clock.
 */
#include "core/batch/BatchProgress.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>

namespace {
constexpr std::size_t kRecentMessages = 50;
const QString kDot = QStringLiteral(" \u00b7 ");
} // namespace

// Resets every field first, the pace and the held or stopped reason included, so
// setPaceIntervalMs() has to come after this call.
void BatchProgress::start(std::int64_t nowMs, int total, int alreadySent, int leftAlone, int refusedBefore)
{
    *this = BatchProgress();
    m_startMs = nowMs;
    m_total = total;
    m_alreadySent = alreadySent;
    m_leftAlone = leftAlone;
    m_refusedBefore = refusedBefore;
}

int BatchProgress::notReached() const
{
    // Refused and skipped recipients stay in this number, unlike in estimateLeftMs(): of 100, with
    // 60 sent, 2 uncertain and 3 left alone, 35 are not reached, whatever was refused.
    return std::max(0, m_total - sent() - m_uncertain - m_leftAlone);
}

void BatchProgress::messageSent(std::int64_t nowMs)
{
    ++m_sent;
    m_recent.push_back(nowMs);
    if (m_recent.size() > kRecentMessages)
        m_recent.pop_front();
}

std::int64_t BatchProgress::estimateLeftMs(std::int64_t nowMs) const
{
    // Whatever has been dealt with, in this run or before, takes no more time. setTotal() can
    // change the total on its own, hence the floor of 0.
    const int left = std::max(0, m_total - sent() - m_refused - m_refusedBefore - m_skipped - m_uncertain - m_leftAlone);
    if (left == 0)
        return 0;
    // The recent rate, from the first of the recent messages to now.
    std::int64_t perMessage = 0;
    // Three messages, the first 3,000 ms ago, give 1,000 ms each. Measuring up to now rather than
    // to the last message lets the estimate grow while nothing goes through.
    if (m_recent.size() >= 2)
        perMessage = (nowMs - m_recent.front()) / static_cast<std::int64_t>(m_recent.size());
    // A paced batch cannot go faster than its pace, however quick the sends were. With neither a
    // pace nor two sends there is no rate, and -1 says so.
    perMessage = std::max(perMessage, m_paceMs);
    if (perMessage <= 0)
        return -1;
    return perMessage * left;
}

QString BatchProgress::duration(std::int64_t ms)
{
    // Seconds round up, so 1 ms shows as "1 s"; minutes round to the nearest, so 89 s is "1 min"
    // and 90 s "2 min". 3,570 s rounds to 60 minutes and reads "1 h 0 min".
    const std::int64_t seconds = (ms + 999) / 1000;
    if (seconds < 60)
        return QStringLiteral("%1 s").arg(seconds);
    const std::int64_t minutes = (seconds + 30) / 60;
    if (minutes < 60)
        return QStringLiteral("%1 min").arg(minutes);
    return QStringLiteral("%1 h %2 min").arg(minutes / 60).arg(minutes % 60);
}

QString BatchProgress::line(std::int64_t nowMs) const
{
    const QLocale locale;
    QString text = QCoreApplication::translate("BatchProgress", "%1 of %2 sent").arg(locale.toString(sent()), locale.toString(m_total));
    if (m_refused + m_refusedBefore)
        text += kDot + QCoreApplication::translate("BatchProgress", "%1 refused").arg(locale.toString(m_refused + m_refusedBefore));
    // Uncertain ones left alone by a continued batch count too.
    if (m_uncertain + m_leftAlone)
        text += kDot + QCoreApplication::translate("BatchProgress", "%1 uncertain").arg(locale.toString(m_uncertain + m_leftAlone));
    // Stopped: why, and no time left, since nothing more is on its way.
    if (!m_heldWhy.isEmpty())
        return text + kDot + m_heldWhy;
    if (!m_stoppedWhy.isEmpty())
        return text + kDot + QCoreApplication::translate("BatchProgress", "stopped: %1").arg(m_stoppedWhy);
    // Both are tested because endWait() clears only the time and leaves m_backOff set. A pacing
    // wait falls through to the estimate.
    if (m_waitUntil > 0 && m_backOff) {
        const std::int64_t left = std::max<std::int64_t>(0, m_waitUntil - nowMs);
        text += kDot + QCoreApplication::translate("BatchProgress", "trying again in %1").arg(duration(left));
        return text;
    }
    const std::int64_t left = estimateLeftMs(nowMs);
    // Leaves the estimate out both for 0 (nothing left) and for -1 (no rate yet).
    if (left > 0)
        text += kDot + QCoreApplication::translate("BatchProgress", "about %1 left").arg(duration(left));
    return text;
}

QString BatchProgress::doneLine() const
{
    const QLocale locale;
    // Counts this run alone, unlike line(): with 100 sent earlier and 77 now, line() says 177,
    // while this says 77 sent and 100 passed over.
    QString text = QCoreApplication::translate("BatchProgress", "Done \u2014 %1 sent").arg(locale.toString(m_sent));
    if (m_refused)
        text += QCoreApplication::translate("BatchProgress", ", %1 refused").arg(locale.toString(m_refused));
    if (m_skipped)
        text += QCoreApplication::translate("BatchProgress", ", %1 skipped").arg(locale.toString(m_skipped));
    if (m_uncertain)
        text += QCoreApplication::translate("BatchProgress", ", %1 uncertain").arg(locale.toString(m_uncertain));
    if (passedOver())
        text += QCoreApplication::translate("BatchProgress", ", %1 passed over").arg(locale.toString(passedOver()));
    return text;
}

QString BatchProgress::summary(std::int64_t nowMs) const
{
    const QLocale locale;
    // The time taken is held at 0 or above, since a system clock set back during the batch would
    // make it negative.
    return QCoreApplication::translate("BatchProgress", "Sent: %1, refused: %2, skipped: %3, uncertain: %4; time taken: %5.")
        .arg(locale.toString(m_sent), locale.toString(m_refused), locale.toString(m_skipped),
             locale.toString(m_uncertain), duration(std::max<std::int64_t>(0, nowMs - m_startMs)));
}
