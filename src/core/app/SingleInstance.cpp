/*
 * Lets one process hold a lock file and later starts signal it. tryAcquire() takes the lock and
 * then listens on a local socket whose path derives from the lock's. A start that fails to get the
 * lock can call activateRunning(), which sends a fixed message there; the holder answers it by
 * emitting activationRequested().
 */
#include "core/app/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

constexpr char ActivationMessage[] = "activate\n";

} // namespace

SingleInstance::SingleInstance(const QString& lockFilePath)
    : m_lockFilePath(lockFilePath)
    , m_lock(std::make_unique<QLockFile>(lockFilePath))
{
    // A running instance may hold the lock for weeks: only a dead holder makes
    // it stale, never its age.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::tryAcquire()
{
    // A timeout of 0 means a second start learns at once that the lock is taken. The socket is
    // left alone in that case, as it belongs to the holder.
    if (!m_lock->tryLock(0))
        return false;
    // Holding the lock, any socket left at our path is a crashed holder's.
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(socketPath());
    // Failing to listen is only a warning: the lock alone decides who runs.
    if (!m_server->listen(socketPath()))
        qWarning("Vardelo: later starts cannot reach this one: %s", qPrintable(m_server->errorString()));
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied.
        while (QLocalSocket* peer = m_server->nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                // Only the one known message counts; anything else is ignored.
                if (peer->bytesAvailable() >= qint64(sizeof(ActivationMessage) - 1)) {
                    // The message is 9 bytes without its terminating null. Fewer may arrive first;
                    // they stay buffered until a later readyRead completes them.
                    if (peer->read(sizeof(ActivationMessage) - 1) == ActivationMessage)
                        emit activationRequested();
                    peer->disconnectFromServer();
                }
            });
        }
    });
    return true;
}

bool SingleInstance::isHeld() const
{
    return m_lock->isLocked();
}

// Blocks the caller for up to timeoutMs in each of two waits, so about 6 seconds at the default
// 3000. True means the message was written, not that the other window has come forward.
bool SingleInstance::activateRunning(int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(ActivationMessage, sizeof(ActivationMessage) - 1);
    const bool written = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    return written;
}

QString SingleInstance::defaultLockFilePath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("vardelo.lock"));
}

QString SingleInstance::socketPath() const
{
    // Built from the lock path, so two processes given the same lock file also meet at the same
    // socket.
    return m_lockFilePath + QStringLiteral(".socket");
}
