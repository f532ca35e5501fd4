#include "PasswordStore.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QTimer>

namespace {

QString keyFor(const QString& server, const QString& user)
{
    return user + QLatin1Char('@') + server.toLower();
}

// Runs one keychain job to its end.
PasswordStore::Result run(QKeychain::Job& job)
{
    job.setAutoDelete(false);
    job.setInsecureFallback(false); // never a plain-text file instead
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(PasswordStore::TimeoutMs, &loop, &QEventLoop::quit);
    job.start();
    if (!finished)
        loop.exec();
    PasswordStore::Result result;
    if (!finished) {
        result.error = QStringLiteral("the keyring did not answer");
        return result;
    }
    if (job.error() == QKeychain::EntryNotFound) {
        result.error = QStringLiteral("no password is stored");
        return result;
    }
    if (job.error() != QKeychain::NoError) {
        result.error = job.error() == QKeychain::NoBackendAvailable
            ? QStringLiteral("no keyring service is running on this system")
            : job.errorString();
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace

PasswordStore::Result PasswordStore::read(const QString& server, const QString& user)
{
    QKeychain::ReadPasswordJob job(QString::fromLatin1(Service));
    job.setKey(keyFor(server, user));
    Result result = run(job);
    if (result.ok)
        result.password = job.textData();
    return result;
}

PasswordStore::Result PasswordStore::write(const QString& server, const QString& user, const QString& password)
{
    QKeychain::WritePasswordJob job(QString::fromLatin1(Service));
    job.setKey(keyFor(server, user));
    job.setTextData(password);
    return run(job);
}

PasswordStore::Result PasswordStore::remove(const QString& server, const QString& user)
{
    QKeychain::DeletePasswordJob job(QString::fromLatin1(Service));
    job.setKey(keyFor(server, user));
    return run(job);
}
