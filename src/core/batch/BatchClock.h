#pragma once

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>

// The time a batch paces and waits by. One wait at a time: a new wait
// replaces the one pending. Tests replace it with a clock they move by hand.
class BatchClock : public QObject
{
    Q_OBJECT

public:
    explicit BatchClock(QObject* parent = nullptr);

    // Milliseconds since the epoch.
    virtual std::int64_t nowMs() const;
    // Runs what after ms milliseconds, on this thread's event loop.
    virtual void wait(std::int64_t ms, std::function<void()> what);
    virtual void cancelWait();
    virtual bool isWaiting() const;

private:
    QTimer m_timer;
    std::function<void()> m_what;
};
