#pragma once

#include <QString>

#include <cstdint>
#include <deque>

// Where a batch stands, in numbers and in words for the Status page: how
// many of the list have the message, what is left, and about how long that
// takes at the recent rate (or at the pace, when the batch is paced).
class BatchProgress
{
public:
    // A continued batch counts what earlier runs sent, and the recipients it
    // leaves alone (uncertain ones not sent again) as done.
    // refusedBefore: refused in an earlier run and left alone in this one.
    void start(std::int64_t nowMs, int total, int alreadySent = 0, int leftAlone = 0, int refusedBefore = 0);
    void setTotal(int total) { m_total = total; }
    void setPaceIntervalMs(std::int64_t ms) { m_paceMs = ms; }

    void messageSent(std::int64_t nowMs);
    void messageRefused() { ++m_refused; }
    void messageSkipped() { ++m_skipped; }
    void messageUncertain() { ++m_uncertain; }
    // A wait before the next try (a back-off) or the next message (pacing).
    void waitUntil(std::int64_t ms, bool backOff)
    {
        m_waitUntil = ms;
        m_backOff = backOff;
    }
    void endWait() { m_waitUntil = 0; }
    // The batch ended before the end of the list, and why ("you stopped it").
    void stopped(const QString& why) { m_stoppedWhy = why; }
    bool hasStopped() const { return !m_stoppedWhy.isEmpty(); }
    // Held until it goes on by itself, in words ("held by the daily limit: goes on at 09:12").
    void held(const QString& why) { m_heldWhy = why; }
    const QString& heldWhy() const { return m_heldWhy; }
    // Not sent (nor perhaps sent) yet: what a continued batch would send to.
    int notReached() const;

    int total() const { return m_total; }
    // Sent in the whole batch, earlier runs of a continued batch included.
    int sent() const { return m_alreadySent + m_sent; }
    int sentThisRun() const { return m_sent; }
    int refused() const { return m_refused; }
    int skipped() const { return m_skipped; }
    int uncertain() const { return m_uncertain; }

    // "1,234 of 5,000 sent · 1 refused · about 4 min left"; once stopped,
    // "2 of 9 sent · 1 refused · stopped: a recipient was refused".
    QString line(std::int64_t nowMs) const;
    // Passed over at the start: those who had it (an earlier run or an
    // earlier version), and those left alone after an uncertain or refused try.
    int passedOver() const { return m_alreadySent + m_leftAlone + m_refusedBefore; }
    // After a batch that came to the end of its list, what this run did:
    // "Done — 177 sent, 2 refused" (skipped, uncertain and "passed over"
    // when there are any), as the log's summary counts it.
    QString doneLine() const;
    // The log's last line of a finished batch.
    QString summary(std::int64_t nowMs) const;
    // "4 min", "35 s", "2 h 5 min".
    static QString duration(std::int64_t ms);

private:
    std::int64_t estimateLeftMs(std::int64_t nowMs) const;

    int m_total = 0;
    int m_alreadySent = 0;
    int m_leftAlone = 0;
    int m_refusedBefore = 0;
    QString m_stoppedWhy;
    QString m_heldWhy;
    int m_sent = 0;
    int m_refused = 0;
    int m_skipped = 0;
    int m_uncertain = 0;
    std::int64_t m_startMs = 0;
    std::int64_t m_paceMs = 0;
    std::int64_t m_waitUntil = 0;
    bool m_backOff = false;
    std::deque<std::int64_t> m_recent; // when the last messages went through
};
