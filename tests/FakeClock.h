#pragma once

#include "core/batch/BatchClock.h"

#include <QList>

// A clock the test moves: waits are written down and run when the test
// moves the time past them; nothing sleeps.
class FakeClock : public BatchClock
{
public:
    std::int64_t nowMs() const override { return now; }
    void wait(std::int64_t ms, std::function<void()> what) override
    {
        waits << ms;
        due = now + ms;
        pending = std::move(what);
    }
    void cancelWait() override { pending = nullptr; }
    bool isWaiting() const override { return static_cast<bool>(pending); }

    // Moves the time to the pending wait's end and runs it.
    void runWait()
    {
        now = std::max(now, due);
        auto what = std::move(pending);
        pending = nullptr;
        if (what)
            what();
    }
    void advance(std::int64_t ms) { now += ms; }

    std::int64_t now = 1'800'000'000'000; // a fixed moment in 2027
    std::int64_t due = 0;
    std::function<void()> pending;
    QList<std::int64_t> waits;
};
