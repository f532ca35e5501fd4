#include "gui/keyring/PasswordStore.h"

#include "gui/common/BlockingWait.h"

#include <QCoreApplication>
#include <qt6keychain/keychain.h>

#include <functional>

namespace {

int& timeoutMs()
{
    static int value = PasswordStore::DefaultTimeoutMs;
    return value;
}

QString keyFor(const QString& server, const QString& user)
{
    return user + QLatin1Char('@') + server.toLower();
}

// Runs one keychain job to its end. The job lives on the heap and deletes
// itself when it finishes: a keyring that answers after the user stopped
// waiting finds it still there.
PasswordStore::Result run(QWidget* parent, QKeychain::Job* job,
                          std::function<void(QKeychain::Job&, PasswordStore::Result&)> onSuccess = {})
{
    job->setAutoDelete(true);
    job->setInsecureFallback(false); // never a plain-text file instead
    PasswordStore::Result result;
    BlockingWait wait(parent, QCoreApplication::translate("PasswordStore", "Waiting for the system keyring..."));
    QObject::connect(job, &QKeychain::Job::finished, &wait, [&](QKeychain::Job* done) {
        if (done->error() == QKeychain::NoError) {
            result.ok = true;
            if (onSuccess)
                onSuccess(*done, result);
        } else {
            result.error = PasswordStore::describe(done->error(), done->errorString());
            result.notFound = done->error() == QKeychain::EntryNotFound;
        }
        wait.finish();
    });
    job->start();
    switch (wait.run(timeoutMs())) {
    case BlockingWait::Outcome::Finished:
        return result;
    case BlockingWait::Outcome::Cancelled:
        return PasswordStore::Result{false, true, {}, QCoreApplication::translate("QObject", "waiting for the keyring was cancelled")};
    case BlockingWait::Outcome::TimedOut:
        break;
    }
    return PasswordStore::Result{false, false, {}, QCoreApplication::translate("QObject", "the keyring did not answer")};
}

} // namespace

QString PasswordStore::describe(int error, const QString& keyringText)
{
    // The keyring's own texts name D-Bus objects; say what they mean.
    switch (error) {
    case QKeychain::EntryNotFound:
        return QCoreApplication::translate("PasswordStore", "no password is stored");
    case QKeychain::NoBackendAvailable:
        return QCoreApplication::translate("PasswordStore", "no keyring service is running on this system");
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
        return QCoreApplication::translate("PasswordStore", "the keyring did not allow it (it may be locked, or the request was declined)");
    default:
        break;
    }
    if (keyringText.contains(QLatin1String("collection"), Qt::CaseInsensitive))
        return QCoreApplication::translate("PasswordStore", "the keyring has no unlocked default keyring to keep it in; create or unlock one in "
                                                            "the system's password manager");
    return QCoreApplication::translate("PasswordStore", "the keyring could not do it");
}

void PasswordStore::setTimeoutMs(int ms)
{
    timeoutMs() = ms;
}

PasswordStore::Result PasswordStore::read(QWidget* parent, const QString& server, const QString& user)
{
    auto* job = new QKeychain::ReadPasswordJob(QString::fromLatin1(Service));
    job->setKey(keyFor(server, user));
    return run(parent, job, [](QKeychain::Job& done, Result& result) {
        result.password = static_cast<QKeychain::ReadPasswordJob&>(done).textData();
    });
}

PasswordStore::Result PasswordStore::write(QWidget* parent, const QString& server, const QString& user,
                                           const QString& password)
{
    auto* job = new QKeychain::WritePasswordJob(QString::fromLatin1(Service));
    job->setKey(keyFor(server, user));
    job->setTextData(password);
    return run(parent, job);
}

PasswordStore::Result PasswordStore::remove(QWidget* parent, const QString& server, const QString& user)
{
    auto* job = new QKeychain::DeletePasswordJob(QString::fromLatin1(Service));
    job->setKey(keyFor(server, user));
    return run(parent, job);
}
