/*
 * Returns the stored secret, or makes one, stores it and returns it; the fixed Key and User take
 * the server and user places of PasswordStore.
 */
#include "gui/keyring/TokenSecretStore.h"

#include "core/composing/UnsubscribeToken.h"
#include "gui/keyring/PasswordStore.h"

#include <QCoreApplication>

namespace {

const QString Key = QStringLiteral("unsubscribe-token");
const QString User = QStringLiteral("secret");

} // namespace

Result<QByteArray> TokenSecretStore::secret(QWidget* parent)
{
    const Result<QString> read = PasswordStore::read(parent, Key, User);
    if (read && !read.value().isEmpty())
        return read.value().toLatin1();
    // Only a missing or empty entry leads to a new secret. Any other failure ends here, because
    // writing then could replace a secret that exists but could not be read.
    if (!read && read.kind() != Failure::Kind::Missing)
        return Failure{Failure::Kind::Unreadable, read.message()};
    const QByteArray made = UnsubscribeToken::newSecret();
    const Result<> written = PasswordStore::write(parent, Key, User, QString::fromLatin1(made));
    if (!written)
        return Failure{Failure::Kind::Unwritable,
                       QCoreApplication::translate("TokenSecretStore", "the new secret could not be kept in the keyring: %1")
                           .arg(written.message())};
    return made;
}
