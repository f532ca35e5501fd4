#pragma once

#include "base/Result.h"
#include "core/batch/BatchClock.h"
#include "core/batch/BatchSchedule.h"

#include <QObject>
#include <QPointer>

#include <optional>

// Holds the one scheduled batch, keeps it in its file at every change, and
// says when its time has come, on its clock (tests move theirs by hand).
class BatchScheduler : public QObject
{
    Q_OBJECT

public:
    explicit BatchScheduler(QString path, QObject* parent = nullptr);

    // The clock must outlive the scheduler; by default its own.
    void setClock(BatchClock* clock);
    BatchClock* clock() const { return m_clock; }

    // Reads the kept schedule at the start of a run, without waiting for
    // it yet: the window first asks about one whose time passed.
    Result<> load();
    // Replaces the schedule, keeps it and waits for it. A failure to keep
    // it leaves it scheduled for this run.
    Result<> keep(const BatchSchedule& schedule);
    // No schedule any more (Cancel, Stop, or its batch began).
    Result<> cancel();
    // Waits for the schedule loaded or kept; due() when its time comes.
    void wait();
    const std::optional<BatchSchedule>& current() const { return m_schedule; }
    std::int64_t nowMs() const { return m_clock->nowMs(); }

signals:
    void due(const BatchSchedule& schedule);
    void changed();

private:
    void arm();

    QString m_path;
    QPointer<BatchClock> m_clock;
    std::optional<BatchSchedule> m_schedule;
};
