#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Where an account's sign-in happens (OAuth 2.0): the authorization,
// token and device-code endpoints and the scopes SMTP submission needs.
struct OAuthProvider
{
    enum class Kind { Microsoft, Google, Other };

    Kind kind = Kind::Other;
    QString name;                  // "Microsoft account"
    QString authorizationEndpoint;
    QString tokenEndpoint;
    QString deviceCodeEndpoint;    // empty: no device-code flow
    QStringList scopes;

    static OAuthProvider microsoft();
    static OAuthProvider google();
    // The provider whose servers these are (smtp.office365.com,
    // smtp-mail.outlook.com, smtp.gmail.com), letter case and a final dot
    // aside; nothing for any other server.
    static std::optional<OAuthProvider> forServer(const QString& server);
};
