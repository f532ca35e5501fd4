#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

// Keeps one running instance per user. A lock file in the user's runtime
// folder is held for the life of the process; the lock records the holder's
// process id, so a lock left by a crashed instance is recognised as stale and
// taken over. The holder also listens on a local socket beside the lock, so
// that a second start can ask it to come to the front before ending.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(const QString& lockFilePath = defaultLockFilePath());
    ~SingleInstance() override;

    // True when this process now holds the lock (and listens for later
    // starts); false when another live instance does.
    bool tryAcquire();
    bool isHeld() const;
    // From a second start: asks the running instance to show itself.
    // False when it could not be reached.
    bool activateRunning(int timeoutMs = 3000) const;

    static QString defaultLockFilePath();

signals:
    // A later start asked this instance to come to the front.
    void activationRequested();

private:
    // The socket beside the lock file.
    QString socketPath() const;

    QString m_lockFilePath;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr; // child
};
