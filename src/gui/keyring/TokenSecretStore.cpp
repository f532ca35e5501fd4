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
    const PasswordStore::Result read = PasswordStore::read(parent, Key, User);
    if (read.ok && !read.password.isEmpty())
        return read.password.toLatin1();
    if (!read.ok && !read.notFound)
        return Failure{Failure::Kind::Unreadable, read.error};
    const QByteArray made = UnsubscribeToken::newSecret();
    const PasswordStore::Result written = PasswordStore::write(parent, Key, User, QString::fromLatin1(made));
    if (!written.ok)
        return Failure{Failure::Kind::Unwritable,
                       QCoreApplication::translate("TokenSecretStore", "the new secret could not be kept in the keyring: %1")
                           .arg(written.error)};
    return made;
}
