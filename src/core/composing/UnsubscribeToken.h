#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// The {Unsubscribe Token} merge field: for each recipient, HMAC-SHA256 of
// the address (without the blanks around it, in lower case, UTF-8) keyed
// with a secret of the user's, in lower-case hex. An unsubscribe link can
// then carry the address and the token, and the web page that receives it
// computes the same hash with the same secret: an address changed by hand
// no longer matches. The secret is 64 hex characters, used as they are.
class UnsubscribeToken
{
public:
    static QString fieldName() { return QStringLiteral("Unsubscribe Token"); }
    static QString forAddress(const QByteArray& secret, QStringView email);
    static QByteArray newSecret();
    // Whether a text holds the field (in any letter case).
    static bool usedIn(const QString& text);
};
