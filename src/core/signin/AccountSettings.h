#pragma once

#include "core/signin/OAuthProvider.h"

#include <QString>

#include <optional>

// How the program signs in to the mail server: with a password, or with an
// account of Microsoft, Google or another sign-in service (OAuth 2.0), and
// the application (client) id it presents there.
struct AccountSettings
{
    enum class Method {
        Automatic, // the account the server name belongs to where an id is there for it, else a password
        Password,
        Microsoft,
        Google,
        Other, // the endpoints and scopes below
    };

    Method method = Method::Automatic;
    QString authorizationEndpoint; // Other
    QString tokenEndpoint;         // Other
    QString deviceCodeEndpoint;    // Other; empty: no code sign-in
    QString scopes;                // Other: separated by spaces
    QString clientId;              // empty: the one this build was made with

    bool operator==(const AccountSettings&) const = default;

    // The sign-in service for this server; nothing when a password is used.
    std::optional<OAuthProvider> providerFor(const QString& server) const;

    // What Automatic signs in with on a server, and why (the Security
    // dialog says it): the account of the service the server belongs to
    // where an application id is there for it, typed or built into this
    // copy, else the password, which a Send can always try.
    struct Choice
    {
        Method method = Method::Password;
        QString reason;
    };
    Choice automaticChoice(const QString& server) const;
    // The same with the id a build brings for the server's service.
    Choice automaticChoice(const QString& server, const QString& builtInClientId) const;

    // How user signs in to server with an account: the service, the id, and
    // why it cannot begin (no id, no addresses; empty when it can). Nothing
    // without a user or with a password.
    struct SignIn
    {
        OAuthProvider provider;
        QString clientId;
        QString problem;
    };
    std::optional<SignIn> signInFor(const QString& server, const QString& user) const;
    // The id the user gave, else the build's for that service (may be empty).
    QString clientIdFor(const OAuthProvider& provider) const;
    // The client secret a build may carry for a service that wants one even
    // from installed programs (Google); it is not a secret there.
    static QString builtInClientSecret(const OAuthProvider& provider);
    static QString builtInClientId(const OAuthProvider& provider);

    // As the settings file writes it: "Automatic", "Password", "Microsoft",
    // "Google", "Other"; an unknown text is Automatic.
    static QString methodText(Method method);
    static Method methodFromText(const QString& text);
};
