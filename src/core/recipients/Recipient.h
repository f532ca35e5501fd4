#pragma once

#include <QString>
#include <QStringView>

// One recipient, its three texts exactly as entered.
struct Recipient
{
    QString email;
    QString firstName;
    QString lastName;
    // Not part of the list: filled in when a message is built, for the
    // {Unsubscribe Token} field.
    QString unsubscribeToken = {};

    bool operator==(const Recipient&) const = default;

    // How an address is told apart from another: without the blanks
    // around it and without regard to letter case, as mailbox providers
    // treat addresses.
    static QString addressKey(QStringView email) { return email.trimmed().toString().toLower(); }

    // How the status log names a recipient: "ann@example.org (Ann Lee)".
    QString label() const
    {
        return email + QStringLiteral(" (") + firstName + QLatin1Char(' ') + lastName + QLatin1Char(')');
    }
};
