#include "core/batch/BatchScheduler.h"

BatchScheduler::BatchScheduler(QString path, QObject* parent)
    : QObject(parent)
    , m_path(std::move(path))
    , m_clock(new BatchClock(this))
{
}

void BatchScheduler::setClock(BatchClock* clock)
{
    const bool waiting = m_clock && m_clock->isWaiting();
    if (m_clock)
        m_clock->cancelWait();
    m_clock = clock;
    if (waiting)
        arm();
}

Result<> BatchScheduler::load()
{
    const Result<std::optional<BatchSchedule>> kept = BatchSchedule::read(m_path);
    if (!kept)
        return kept.failure();
    m_schedule = kept.value();
    emit changed();
    return {};
}

Result<> BatchScheduler::keep(const BatchSchedule& schedule)
{
    m_schedule = schedule;
    const Result<> written = BatchSchedule::write(m_path, schedule);
    arm();
    emit changed();
    return written;
}

Result<> BatchScheduler::cancel()
{
    m_clock->cancelWait();
    const bool had = m_schedule.has_value();
    m_schedule.reset();
    const Result<> removed = BatchSchedule::remove(m_path);
    if (had)
        emit changed();
    return removed;
}

void BatchScheduler::wait()
{
    arm();
}

void BatchScheduler::arm()
{
    m_clock->cancelWait();
    if (!m_schedule)
        return;
    const std::int64_t left = m_schedule->atMs - m_clock->nowMs();
    // A timer runs at most about 24 days: a longer wait is taken again.
    m_clock->wait(std::max<std::int64_t>(0, left), [this] {
        if (!m_schedule)
            return;
        if (!m_schedule->isDue(m_clock->nowMs())) {
            arm();
            return;
        }
        const BatchSchedule schedule = *m_schedule;
        emit due(schedule);
    });
}
