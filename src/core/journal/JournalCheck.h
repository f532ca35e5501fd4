#pragma once

#include <QString>

#include <atomic>
#include <memory>
#include <thread>

// Reads every delivery row of the journal's file on a worker thread, with
// a connection of its own, before the program opens the file: a damaged
// file is still noticed at the start, without the window waiting on the
// read. Only a file read through without a fault counts as checked; any
// doubt (no file, a file that cannot be opened or read) leaves the full
// read to the journal's own open.
class JournalCheck
{
public:
    explicit JournalCheck(QString path);
    ~JournalCheck();

    // Waits up to ms for the check; true once it is done.
    bool waitFor(int ms);
    bool isDone() const { return m_done.load(); }
    // Done, and every row read.
    bool passed() const { return m_done.load() && m_passed.load(); }

private:
    void run();

    const QString m_path;
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_passed{false};
    std::thread m_thread;
};
