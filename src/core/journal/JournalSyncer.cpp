/*
 * Runs a loop on a worker thread that opens the file, syncs its data and closes it, once a period
 * until stop() is called. start() and stop() may be repeated: each does nothing when the thread is
 * already in the state asked for.
 */
#include "core/journal/JournalSyncer.h"

#include <QFile>

#include <chrono>

#include <fcntl.h>
#include <unistd.h>

JournalSyncer::JournalSyncer(const QString& path, int periodMs)
    : m_path(QFile::encodeName(path).toStdString())
    , m_periodMs(periodMs)
{
}

JournalSyncer::~JournalSyncer()
{
    stop();
}

void JournalSyncer::start()
{
    if (!m_thread.joinable())
        m_thread = std::jthread([this](std::stop_token stop) { run(stop); });
}

void JournalSyncer::stop()
{
    if (!m_thread.joinable())
        return;
    m_thread.request_stop();
    m_thread.join();
    m_thread = std::jthread();
}

void JournalSyncer::run(std::stop_token stop)
{
    std::unique_lock lock(m_mutex);
    // The predicate is never true, so the wait ends only by the period running out or by a stop
    // request, which cuts it short.
    while (!m_wake.wait_for(lock, stop, std::chrono::milliseconds(m_periodMs), [] { return false; })
           && !stop.stop_requested()) {
        // Opened each time: the file may not be there yet, and a read-only
        // descriptor syncs what any other one wrote.
        const int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::fdatasync(fd) == 0)
            ++m_syncs;
        ::close(fd);
    }
}
