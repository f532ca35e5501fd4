#pragma once

#include <QString>

// Sign-in passwords in the system keyring (the Secret Service on this
// platform), under the program's name, by server and user. Nothing is ever
// kept in a file of the program's own. Each call waits for the keyring,
// which may first ask the user to unlock or create it, so the bound is
// generous; where no keyring service runs, it fails at once with the reason.
class PasswordStore
{
public:
    static constexpr const char* Service = "Vardelo";
    static constexpr int TimeoutMs = 120000;

    struct Result
    {
        bool ok = false;
        QString password; // for read
        QString error;    // why it failed, in words a user can act on
    };

    static Result read(const QString& server, const QString& user);
    static Result write(const QString& server, const QString& user, const QString& password);
    static Result remove(const QString& server, const QString& user);
};
