#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// One recipient, its three texts exactly as entered, and the list's further
// fields ("Company", "Member No") with this recipient's values.
struct Recipient
{
    QString email;
    QString firstName;
    QString lastName;
    // The list's further fields and their values, in the same order; the
    // names are the list's, shared between its rows.
    QStringList fieldNames = {};
    QStringList fieldValues = {};
    // Not part of the list: filled in when a message is built, for the
    // {Unsubscribe Token} field.
    QString unsubscribeToken = {};

    bool operator==(const Recipient&) const = default;

    // How an address is told apart from another: without the blanks
    // around it and without regard to letter case, as mailbox providers
    // treat addresses.
    static QString addressKey(QStringView email) { return email.trimmed().toString().toLower(); }

    // The value of the further field of this name (letter case aside), or
    // nothing when the list has no such field.
    std::optional<QString> fieldValue(QStringView name) const
    {
        for (qsizetype i = 0; i < fieldNames.size(); ++i) {
            if (name.compare(fieldNames.at(i), Qt::CaseInsensitive) == 0)
                return fieldValues.value(i);
        }
        return std::nullopt;
    }

    // How the status log names a recipient: "ann@example.org (Ann Lee)".
    QString label() const
    {
        return email + QStringLiteral(" (") + firstName + QLatin1Char(' ') + lastName + QLatin1Char(')');
    }
};
