#pragma once

#include "base/Result.h"

#include <QString>

class QWidget;

// Sign-in passwords in the system keyring (the Secret Service on this
// platform), under the program's name, by server and user. Nothing is ever
// kept in a file of the program's own. Each call waits for the keyring,
// which may first ask the user to unlock or create it, so the bound is
// generous; meanwhile the program takes no input (BlockingWait) and, after a
// moment, says what it waits for and offers Cancel. Where no keyring service
// runs, a call fails at once with the reason.
class PasswordStore
{
public:
    static constexpr const char* Service = "Vardelo";
    static constexpr int DefaultTimeoutMs = 120000;

    // Each call's failure says why in words a user can act on. Its kinds:
    // read    Missing (nothing is stored under that key), Cancelled (the user
    //         stopped waiting), Timeout (the keyring did not answer),
    //         Refused (the keyring did not allow it), Unreadable (any other).
    // write   Cancelled, Timeout, Refused, Unwritable (any other).
    // remove  Missing, Cancelled, Timeout, Refused, Unwritable (any other).
    static Result<QString> read(QWidget* parent, const QString& server, const QString& user);
    static Result<> write(QWidget* parent, const QString& server, const QString& user, const QString& password);
    static Result<> remove(QWidget* parent, const QString& server, const QString& user);

    // Why a keyring call failed, in words a user can act on, from the
    // keyring's error code and text.
    static QString describe(int error, const QString& keyringText);
    // Tests shorten the wait.
    static void setTimeoutMs(int ms);
};
