#pragma once

#include <QtGlobal>

#include <atomic>

// Shared between an import running on a worker thread and the window that
// waits for it: how far it has come, and whether the user cancelled.
struct ImportControl
{
    std::atomic<bool> cancelled{false};
    std::atomic<qint64> done{0}; // characters of the text read so far
    qint64 total = 0;

    bool stopRequested() const { return cancelled.load(std::memory_order_relaxed); }
    void reach(qint64 position) { done.store(position, std::memory_order_relaxed); }
};
