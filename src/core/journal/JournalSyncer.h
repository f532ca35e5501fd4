#pragma once

#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// Writes a file to disk on a thread of its own, every periodMs, while
// started. The journal's write-ahead log is synced to disk before each
// checkpoint, on the thread that commits; synced in the background as a
// batch goes on, that sync finds little left to write and the batch does
// not wait for the disk. An extra sync only makes commits durable sooner.
class JournalSyncer
{
public:
    explicit JournalSyncer(const QString& path, int periodMs = 50);
    ~JournalSyncer();
    JournalSyncer(const JournalSyncer&) = delete;
    JournalSyncer& operator=(const JournalSyncer&) = delete;

    void start();
    // Returns once the thread has ended, a sync under way included.
    void stop();
    bool isRunning() const { return m_thread.joinable(); }
    // Syncs done so far; a file that is not there is not counted.
    int syncs() const { return m_syncs.load(); }

private:
    void run(std::stop_token stop);

    std::string m_path;
    int m_periodMs;
    std::mutex m_mutex;
    std::condition_variable_any m_wake;
    std::atomic<int> m_syncs{0};
    std::jthread m_thread;
};
