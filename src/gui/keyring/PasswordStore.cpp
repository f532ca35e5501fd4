/*
 * Reads, writes and deletes passwords in the system keyring and makes the asynchronous keychain
 * jobs look like plain calls. read, write and remove each set up a job under the same service name
 * with a key from keyFor, and hand it to run, which starts it and waits in a BlockingWait. The
 * outcome comes back as a Result whose failure text is from describe, or from run itself when the
 * wait was cancelled or timed out.
 */
#include "gui/keyring/PasswordStore.h"

#include "gui/common/BlockingWait.h"

#include <QCoreApplication>
#include <qt6keychain/keychain.h>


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
// waiting finds it still there. otherwise: the kind of a failure the
// keyring gives no better kind for.
Result<QString> run(QWidget* parent, QKeychain::Job* job, Failure::Kind otherwise)
{
    job->setAutoDelete(true);
    job->setInsecureFallback(false); // never a plain-text file instead
    Result<QString> result{QString()};
    BlockingWait wait(parent, QCoreApplication::translate("PasswordStore", "Waiting for the system keyring..."));
    // The lambda refers to locals of this call. wait is its context object, so once run returns
    // the connection is gone and a late answer cannot write to them. It is connected before
    // start() so that no answer is missed.
    QObject::connect(job, &QKeychain::Job::finished, &wait, [&](QKeychain::Job* done) {
        switch (done->error()) {
        case QKeychain::NoError:
            // Write and delete jobs bring no text, so their success leaves the empty string set
            // above.
            if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done))
                result = read->textData();
            break;
        case QKeychain::EntryNotFound:
            result = Failure{Failure::Kind::Missing, PasswordStore::describe(done->error(), done->errorString())};
            break;
        case QKeychain::AccessDenied:
        case QKeychain::AccessDeniedByUser:
            result = Failure{Failure::Kind::Refused, PasswordStore::describe(done->error(), done->errorString())};
            break;
        default:
            result = Failure{otherwise, PasswordStore::describe(done->error(), done->errorString())};
            break;
        }
        wait.finish();
    });
    job->start();
    switch (wait.run(timeoutMs())) {
    case BlockingWait::Outcome::Finished:
        return result;
    case BlockingWait::Outcome::Cancelled:
        return Failure{Failure::Kind::Cancelled, QCoreApplication::translate("QObject", "waiting for the keyring was cancelled")};
    case BlockingWait::Outcome::TimedOut:
        break;
    }
    return Failure{Failure::Kind::Timeout, QCoreApplication::translate("QObject", "the keyring did not answer")};
}

// Drops the empty string of a successful write or remove and passes a failure on unchanged.
Result<> withoutValue(const Result<QString>& result)
{
    if (!result)
        return result.failure();
    return {};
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
    // Such a failure has no case of its own above, so it is told apart by a word in the keyring's
    // text.
    if (keyringText.contains(QLatin1String("collection"), Qt::CaseInsensitive))
        return QCoreApplication::translate("PasswordStore", "the keyring has no unlocked default keyring to keep it in; create or unlock one in "
                                                            "the system's password manager");
    return QCoreApplication::translate("PasswordStore", "the keyring could not do it");
}

void PasswordStore::setTimeoutMs(int ms)
{
    timeoutMs() = ms;
}

Result<QString> PasswordStore::read(QWidget* parent, const QString& server, const QString& user)
{
    auto* job = new QKeychain::ReadPasswordJob(QString::fromLatin1(Service));
    job->setKey(keyFor(server, user));
    return run(parent, job, Failure::Kind::Unreadable);
}

Result<> PasswordStore::write(QWidget* parent, const QString& server, const QString& user, const QString& password)
{
    auto* job = new QKeychain::WritePasswordJob(QString::fromLatin1(Service));
    job->setKey(keyFor(server, user));
    job->setTextData(password);
    return withoutValue(run(parent, job, Failure::Kind::Unwritable));
}

Result<> PasswordStore::remove(QWidget* parent, const QString& server, const QString& user)
{
    auto* job = new QKeychain::DeletePasswordJob(QString::fromLatin1(Service));
    job->setKey(keyFor(server, user));
    return withoutValue(run(parent, job, Failure::Kind::Unwritable));
}
