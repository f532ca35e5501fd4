#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// Keeps one running instance per user. A lock file in the user's runtime
// folder is held for the life of the process; the lock records the holder's
// process id, so a lock left by a crashed instance is recognised as stale and
// taken over.
class SingleInstance
{
public:
    explicit SingleInstance(const QString& lockFilePath = defaultLockFilePath());

    // True when this process now holds the lock; false when another live
    // instance does.
    bool tryAcquire();
    bool isHeld() const;

    static QString defaultLockFilePath();

private:
    std::unique_ptr<QLockFile> m_lock;
};
