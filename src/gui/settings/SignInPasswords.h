#pragma once

#include <QHash>
#include <QString>

#include <optional>

class QWidget;

// The sign-in passwords of this run, each belonging to one user on one
// server: a password is never offered for another server or user. Kept in
// memory until the program ends; the keyring is asked for the server set
// now when memory has none.
class SignInPasswords
{
public:
    // The password given in this run for user on server, if any.
    std::optional<QString> cached(const QString& server, const QString& user) const;
    // The cached one, else the keyring's (which is then cached); nothing
    // when neither has one or the user stopped waiting for the keyring.
    std::optional<QString> find(QWidget* parent, const QString& server, const QString& user);
    void keep(const QString& server, const QString& user, const QString& password);
    void forget(const QString& server, const QString& user);

private:
    static QString key(const QString& server, const QString& user);

    QHash<QString, QString> m_passwords;
};
