/*
 * Keeps sign-in passwords in a hash in memory and asks the keyring only on a miss. find() tries
 * cached(), then the keyring, and stores a hit through keep(); the other methods touch memory
 * only.
 */
#include "gui/settings/SignInPasswords.h"

#include "gui/keyring/PasswordStore.h"

// The line break keeps the two parts apart, so "ab" with "c" and "a" with "bc" get different keys.
// The user's case counts: "Ann" and "ann" are two entries.
QString SignInPasswords::key(const QString& server, const QString& user)
{
    // Host names compare without case, as the keyring's keys do.
    return server.toLower() + QLatin1Char('\n') + user;
}

// A stored empty password is still a hit; only a missing entry gives nullopt.
std::optional<QString> SignInPasswords::cached(const QString& server, const QString& user) const
{
    const auto found = m_passwords.constFind(key(server, user));
    if (found == m_passwords.constEnd())
        return std::nullopt;
    return *found;
}

std::optional<QString> SignInPasswords::find(QWidget* parent, const QString& server, const QString& user)
{
    if (std::optional<QString> password = cached(server, user))
        return password;
    const Result<QString> stored = PasswordStore::read(parent, server, user);
    // A failed read is not remembered, so the next call asks the keyring again.
    if (!stored)
        return std::nullopt;
    keep(server, user, stored.value());
    return stored.value();
}

void SignInPasswords::keep(const QString& server, const QString& user, const QString& password)
{
    m_passwords.insert(key(server, user), password);
}

// A password still in the keyring comes back with the next find().
void SignInPasswords::forget(const QString& server, const QString& user)
{
    m_passwords.remove(key(server, user));
}
