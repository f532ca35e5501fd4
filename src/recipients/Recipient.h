#pragma once

#include <QString>

// One recipient, its three texts exactly as entered.
struct Recipient
{
    QString email;
    QString firstName;
    QString lastName;

    bool operator==(const Recipient&) const = default;

    // How the status log names a recipient: "ann@example.org (Ann Lee)".
    QString label() const
    {
        return email + QStringLiteral(" (") + firstName + QLatin1Char(' ') + lastName + QLatin1Char(')');
    }
};
