/*
 * Pairs a single-shot timer with the one function it is to run, and reads the system's clock for
 * the time.
 */
#include "core/batch/BatchClock.h"

#include <QDateTime>

#include <algorithm>
#include <limits>

BatchClock::BatchClock(QObject* parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // Moved out and cleared before the call, because the function may call wait() itself:
        // clearing afterwards would drop the new wait.
        auto what = std::move(m_what);
        m_what = nullptr;
        if (what)
            what();
    });
}

std::int64_t BatchClock::nowMs() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

void BatchClock::wait(std::int64_t ms, std::function<void()> what)
{
    m_what = std::move(what);
    // A negative wait becomes 0 and still runs from the event loop, not inside this call.
    m_timer.start(static_cast<int>(std::clamp<std::int64_t>(ms, 0, std::numeric_limits<int>::max())));
}

void BatchClock::cancelWait()
{
    m_timer.stop();
    m_what = nullptr;
}

bool BatchClock::isWaiting() const
{
    return m_timer.isActive();
}
