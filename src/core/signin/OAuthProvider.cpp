/*
 * Holds the fixed endpoints and scopes of the two built-in sign-in services and picks one of them
 * by the mail server's name.
 */
#include "core/signin/OAuthProvider.h"

#include <QCoreApplication>

// The values follow the field order of the struct. The offline_access scope is what makes
// Microsoft send a refresh token, which AccountTokens::renew() depends on.
OAuthProvider OAuthProvider::microsoft()
{
    // The Microsoft identity platform's common endpoints: work, school and
    // personal accounts alike.
    return OAuthProvider{Kind::Microsoft,
                         QCoreApplication::translate("OAuthProvider", "Microsoft account"),
                         QStringLiteral("https://login.microsoftonline.com/common/oauth2/v2.0/authorize"),
                         QStringLiteral("https://login.microsoftonline.com/common/oauth2/v2.0/token"),
                         QStringLiteral("https://login.microsoftonline.com/common/oauth2/v2.0/devicecode"),
                         {QStringLiteral("https://outlook.office.com/SMTP.Send"), QStringLiteral("offline_access")}};
}

// The empty fifth value is the device-code endpoint, so DeviceCodeSignIn::start() fails at once
// for this service.
OAuthProvider OAuthProvider::google()
{
    return OAuthProvider{Kind::Google,
                         QCoreApplication::translate("OAuthProvider", "Google account"),
                         QStringLiteral("https://accounts.google.com/o/oauth2/v2/auth"),
                         QStringLiteral("https://oauth2.googleapis.com/token"),
                         {},
                         {QStringLiteral("https://mail.google.com/")}};
}

std::optional<OAuthProvider> OAuthProvider::forServer(const QString& server)
{
    QString host = server.trimmed().toLower();
    // "SMTP.Gmail.com." becomes "smtp.gmail.com" and matches. Only whole names count, so a host
    // beneath one of these gives nothing.
    if (host.endsWith(QLatin1Char('.')))
        host.chop(1);
    if (host == QLatin1String("smtp.office365.com") || host == QLatin1String("smtp-mail.outlook.com"))
        return microsoft();
    if (host == QLatin1String("smtp.gmail.com"))
        return google();
    return std::nullopt;
}
