#pragma once

#include "base/Result.h"

#include <QByteArray>

class QWidget;

// The secret of the {Unsubscribe Token} field, in the system keyring beside
// the sign-in passwords, never in a file of the program's; made the first
// time it is asked for. Waits for the keyring as PasswordStore does.
class TokenSecretStore
{
public:
    static Result<QByteArray> secret(QWidget* parent);
};
