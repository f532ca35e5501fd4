/*
 * Decides how to sign in to a server: with an account through OAuth, and with which service and
 * client id, or without one. signInFor() is the way in: it asks providerFor() for the service and
 * clientIdFor() for the id, then notes in problem what is still lacking. The user's own client id
 * goes before the one built in. The method's text forms for the settings file come from one table
 * used in both directions.
 */
#include "core/signin/AccountSettings.h"

#include <QCoreApplication>

#include <array>
#include <utility>

#ifndef VARDELO_MICROSOFT_CLIENT_ID
// The build may define this and the two macros below; the guards let its value win over the
// fallback here. Each must be a string literal, as QStringLiteral takes nothing else.
#define VARDELO_MICROSOFT_CLIENT_ID ""
#endif
#ifndef VARDELO_GOOGLE_CLIENT_ID
#define VARDELO_GOOGLE_CLIENT_ID ""
#endif
#ifndef VARDELO_GOOGLE_CLIENT_SECRET
#define VARDELO_GOOGLE_CLIENT_SECRET ""
#endif

namespace {

// A new method needs a row here and a larger array size. Without the row, methodText() would write
// it as "Automatic" and the choice would be lost at the next load.
constexpr std::array<std::pair<AccountSettings::Method, const char*>, 5> methodTexts{{
    {AccountSettings::Method::Automatic, "Automatic"},
    {AccountSettings::Method::Password, "Password"},
    {AccountSettings::Method::Microsoft, "Microsoft"},
    {AccountSettings::Method::Google, "Google"},
    {AccountSettings::Method::Other, "Other"},
}};

} // namespace

// No provider means no account sign-in. Automatic goes by the server's name; the other methods do
// not look at it.
std::optional<OAuthProvider> AccountSettings::providerFor(const QString& server) const
{
    switch (method) {
    case Method::Automatic: return OAuthProvider::forServer(server);
    case Method::Password: return std::nullopt;
    case Method::Microsoft: return OAuthProvider::microsoft();
    case Method::Google: return OAuthProvider::google();
    case Method::Other: break;
    }
    // The user's own service, taken from the settings as typed apart from outer blanks. Scopes are
    // split at blanks and empty parts dropped, so "mail  offline" with two blanks gives two
    // scopes, and a blank field gives none, which signInFor() reports.
    return OAuthProvider{OAuthProvider::Kind::Other,
                         QCoreApplication::translate("OAuthProvider", "account"),
                         authorizationEndpoint.trimmed(),
                         tokenEndpoint.trimmed(),
                         deviceCodeEndpoint.trimmed(),
                         scopes.split(QLatin1Char(' '), Qt::SkipEmptyParts)};
}

std::optional<AccountSettings::SignIn> AccountSettings::signInFor(const QString& server, const QString& user) const
{
    // Without a user name there is nobody to sign in, so the provider is not even looked up.
    const std::optional<OAuthProvider> provider = user.isEmpty() ? std::nullopt : providerFor(server);
    if (!provider)
        return std::nullopt;
    // From here on a SignIn is returned even when it cannot work yet: the caller must look at
    // problem before using it. Missing addresses or scopes are reported before a missing client
    // id, one problem at a time. The device code address is not required.
    SignIn signIn{*provider, clientIdFor(*provider), {}};
    if (provider->authorizationEndpoint.isEmpty() || provider->tokenEndpoint.isEmpty() || provider->scopes.isEmpty())
        signIn.problem = QCoreApplication::translate("AccountSettings", "The sign-in service's addresses and scopes are not set: give them under "
                                                                        "Options, Security..., or choose another sign-in there.");
    else if (signIn.clientId.isEmpty())
        signIn.problem = QCoreApplication::translate("AccountSettings", "Signing in with a %1 needs an application (client) id, and this copy of "
                                                                        "Vardelo was built without one: enter your organisation's under Options, "
                                                                        "Security... (the help says how to register one), or use an app password.")
                             .arg(provider->name);
    return signIn;
}

QString AccountSettings::builtInClientId(const OAuthProvider& provider)
{
    switch (provider.kind) {
    case OAuthProvider::Kind::Microsoft: return QStringLiteral(VARDELO_MICROSOFT_CLIENT_ID);
    case OAuthProvider::Kind::Google: return QStringLiteral(VARDELO_GOOGLE_CLIENT_ID);
    case OAuthProvider::Kind::Other: break;
    }
    // A service of the user's own has no built-in id, so clientIdFor() can then give only what the
    // user entered.
    return {};
}

QString AccountSettings::builtInClientSecret(const OAuthProvider& provider)
{
    return provider.kind == OAuthProvider::Kind::Google ? QStringLiteral(VARDELO_GOOGLE_CLIENT_SECRET) : QString();
}

QString AccountSettings::clientIdFor(const OAuthProvider& provider) const
{
    // An id of blanks only counts as not entered.
    return clientId.trimmed().isEmpty() ? builtInClientId(provider) : clientId.trimmed();
}

QString AccountSettings::methodText(Method method)
{
    for (const auto& [value, text] : methodTexts)
        if (value == method)
            return QString::fromLatin1(text);
    return QStringLiteral("Automatic");
}

AccountSettings::Method AccountSettings::methodFromText(const QString& text)
{
    // Blanks around the text and letter case do not matter: " google " gives Google. Unknown text
    // falls through to Automatic, the same default as for an absent key.
    for (const auto& [value, name] : methodTexts)
        if (text.trimmed().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return value;
    return Method::Automatic;
}
