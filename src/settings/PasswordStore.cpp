/*
 * Stores, reads and removes passwords in the system keyring through QtKeychain. Each operation
 * builds a job with the same service name and key form and passes it to run, which waits for the
 * asynchronous job and turns its outcome into a Result. Failures are returned as readable text.
 */
#include "PasswordStore.h"

#include "../common/BlockingWait.h"

#include <qt6keychain/keychain.h>

namespace {

int& timeoutMs()
{
    // One value shared by setTimeoutMs, which writes through the reference, and run, which reads
    // it.
    static int value = PasswordStore::DefaultTimeoutMs;
    return value;
}

QString keyFor(const QString& server, const QString& user)
{
    return user + QLatin1Char('@') + server.toLower();
}

// The keyring's own texts name D-Bus objects; say what it means instead.
QString readableError(const QKeychain::Job& job)
{
    switch (job.error()) {
    case QKeychain::NoBackendAvailable:
        return QStringLiteral("no keyring service is running on this system");
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
        return QStringLiteral("the keyring did not allow it (it may be locked, or the request was declined)");
    default:
        break;
    }
    // Reached only for codes not handled above, where the error text is the one remaining hint.
    if (job.errorString().contains(QLatin1String("collection"), Qt::CaseInsensitive))
        return QStringLiteral("the keyring has no unlocked default keyring to keep it in; create or unlock one in "
                              "the system's password manager");
    return QStringLiteral("the keyring could not do it");
}

// Runs one keychain job to its end.
PasswordStore::Result run(QWidget* parent, QKeychain::Job& job)
{
    // The jobs are local variables of the callers, so the library must not delete them when they
    // finish.
    job.setAutoDelete(false);
    job.setInsecureFallback(false); // never a plain-text file instead
    BlockingWait wait(parent, QStringLiteral("Waiting for the system keyring..."));
    // Connected before the start, so that even a job that finishes at once ends the wait.
    QObject::connect(&job, &QKeychain::Job::finished, &wait, &BlockingWait::finish);
    job.start();
    const BlockingWait::Outcome outcome = wait.run(timeoutMs());
    PasswordStore::Result result;
    // Cancel and timeout are checked before the job's own error, which says nothing reliable while
    // the job may be unfinished.
    if (outcome == BlockingWait::Outcome::Cancelled) {
        result.cancelled = true;
        result.error = QStringLiteral("waiting for the keyring was cancelled");
        return result;
    }
    if (outcome == BlockingWait::Outcome::TimedOut) {
        result.error = QStringLiteral("the keyring did not answer");
        return result;
    }
    // Kept apart from other errors so that a missing entry does not read as a keyring failure.
    if (job.error() == QKeychain::EntryNotFound) {
        result.error = QStringLiteral("no password is stored");
        return result;
    }
    if (job.error() != QKeychain::NoError) {
        result.error = readableError(job);
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace

void PasswordStore::setTimeoutMs(int ms)
{
    // Takes effect from the next operation; a wait under way keeps the limit it started with.
    timeoutMs() = ms;
}

PasswordStore::Result PasswordStore::read(QWidget* parent, const QString& server, const QString& user)
{
    QKeychain::ReadPasswordJob job(QString::fromLatin1(Service));
    job.setKey(keyFor(server, user));
    Result result = run(parent, job);
    // The password is filled in only on success, and the job is still alive here to supply it.
    if (result.ok)
        result.password = job.textData();
    return result;
}

PasswordStore::Result PasswordStore::write(QWidget* parent, const QString& server, const QString& user,
                                           const QString& password)
{
    QKeychain::WritePasswordJob job(QString::fromLatin1(Service));
    job.setKey(keyFor(server, user));
    job.setTextData(password);
    return run(parent, job);
}

PasswordStore::Result PasswordStore::remove(QWidget* parent, const QString& server, const QString& user)
{
    QKeychain::DeletePasswordJob job(QString::fromLatin1(Service));
    job.setKey(keyFor(server, user));
    // If the keyring reports that there is no such entry, the result is not ok and says that no
    // password is stored.
    return run(parent, job);
}
