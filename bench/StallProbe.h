#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

// How long the window's thread went without running its event loop: a
// timer on that thread ticks every few milliseconds, and the longest gap
// between two ticks (or between the start of a step and its first tick) is
// the longest time the window could not answer the user.
class StallProbe : public QObject
{
public:
    StallProbe()
    {
        m_timer.setInterval(2);
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
        m_clock.start();
        m_timer.start();
    }

    // A step begins: the longest gap is counted afresh.
    void begin()
    {
        m_last = m_clock.nsecsElapsed();
        m_longest = 0;
    }
    // The longest gap since begin(), in milliseconds, the time up to now included.
    double longestMs()
    {
        tick();
        return static_cast<double>(m_longest) / 1e6;
    }

private:
    void tick()
    {
        const qint64 now = m_clock.nsecsElapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};
