/*
 * Decides how the program signs in to a mail server: with a password or through an OAuth account,
 * and then with which provider and client id. signInFor() is the full path: providerFor() picks
 * the provider from the chosen method, clientIdFor() adds the id, and a problem text says what is
 * still lacking. Under Automatic the pick rests on automaticChoice(), which also explains itself
 * in words for the user. An empty optional stands for no account sign-in, not for an error.
 */
#include "core/signin/AccountSettings.h"

#include <QCoreApplication>

#include <array>
#include <utility>

#ifndef VARDELO_MICROSOFT_CLIENT_ID
// The build can define these three names. Each has to be a quoted literal, because QStringLiteral
// below accepts nothing else. A client id that is empty counts as none.
#define VARDELO_MICROSOFT_CLIENT_ID ""
#endif
#ifndef VARDELO_GOOGLE_CLIENT_ID
#define VARDELO_GOOGLE_CLIENT_ID ""
#endif
#ifndef VARDELO_GOOGLE_CLIENT_SECRET
#define VARDELO_GOOGLE_CLIENT_SECRET ""
#endif

namespace {

// Read in both directions, by methodText() and methodFromText(). The words stand in users' files,
// and SettingsMigration writes "Password" too, so a renamed one would make existing files read as
// Automatic. A new Method needs a row here and a larger array size.
constexpr std::array<std::pair<AccountSettings::Method, const char*>, 5> methodTexts{{
    {AccountSettings::Method::Automatic, "Automatic"},
    {AccountSettings::Method::Password, "Password"},
    {AccountSettings::Method::Microsoft, "Microsoft"},
    {AccountSettings::Method::Google, "Google"},
    {AccountSettings::Method::Other, "Other"},
}};

} // namespace

std::optional<OAuthProvider> AccountSettings::providerFor(const QString& server) const
{
    switch (method) {
    case Method::Automatic:
        // Knowing the server is not enough: a Google server for which there is no client id still
        // means the password.
        if (automaticChoice(server).method == Method::Password)
            return std::nullopt;
        // automaticChoice() names an account only when forServer() knows the server, so a provider
        // is found here.
        return OAuthProvider::forServer(server);
    case Method::Password: return std::nullopt;
    // A provider chosen by hand holds for any server; the name is not looked at.
    case Method::Microsoft: return OAuthProvider::microsoft();
    case Method::Google: return OAuthProvider::google();
    case Method::Other: break;
    }
    // Built from what the user typed, with outer blanks removed; the scopes "a  b" become "a" and
    // "b". Missing addresses go on as empty texts, and signInFor() reports them.
    return OAuthProvider{OAuthProvider::Kind::Other,
                         QCoreApplication::translate("OAuthProvider", "account"),
                         authorizationEndpoint.trimmed(),
                         tokenEndpoint.trimmed(),
                         deviceCodeEndpoint.trimmed(),
                         scopes.split(QLatin1Char(' '), Qt::SkipEmptyParts)};
}

// Looks up the built-in id and leaves the decision to the overload below, which takes the id as an
// argument and so can be asked about any id.
AccountSettings::Choice AccountSettings::automaticChoice(const QString& server) const
{
    const std::optional<OAuthProvider> provider = OAuthProvider::forServer(server);
    return automaticChoice(server, provider ? builtInClientId(*provider) : QString());
}

// The first case that fits decides: unknown server, typed id, built-in id, no id. The parameter
// hides the function builtInClientId() in this body, so a plain call to that function would not
// compile here.
AccountSettings::Choice AccountSettings::automaticChoice(const QString& server, const QString& builtInClientId) const
{
    const std::optional<OAuthProvider> provider = OAuthProvider::forServer(server);
    const QString name = server.trimmed();
    if (!provider) {
        if (name.isEmpty())
            return {Method::Password, QCoreApplication::translate("AccountSettings", "Automatic signs in with the password until a server is "
                                                                                    "given on the Options page.")};
        return {Method::Password, QCoreApplication::translate("AccountSettings", "Automatic signs in with the password: %1 is not a "
                                                                                "Microsoft or Google server.")
                                      .arg(name)};
    }
    // Any kind but Google is taken for Microsoft from here on. Another provider known to
    // forServer() would need its own method and texts.
    const bool google = provider->kind == OAuthProvider::Kind::Google;
    const Method account = google ? Method::Google : Method::Microsoft;
    // The typed id is looked at before the built-in one, as in clientIdFor(). The two orders must
    // agree, or the text would name a different id from the one used.
    if (!clientId.trimmed().isEmpty())
        return {account, QCoreApplication::translate("AccountSettings", "Automatic signs in with your %1: %2 is its server, and the "
                                                                        "application (client) id below is typed for it.")
                             .arg(provider->name, name)};
    if (!builtInClientId.trimmed().isEmpty())
        return {account, QCoreApplication::translate("AccountSettings", "Automatic signs in with your %1: %2 is its server, and this copy "
                                                                        "of Vardelo brings an application (client) id for it.")
                             .arg(provider->name, name)};
    // Without an id the account's sign-in cannot begin; the password can.
    return {Method::Password,
            google ? QCoreApplication::translate("AccountSettings", "Automatic signs in with the password: %1 is Google's, but this copy of "
                                                                   "Vardelo has no application (client) id for signing in with a Google "
                                                                   "account. Type an app password (a personal Google account takes no "
                                                                   "other; see Help), or choose Google account here and type your "
                                                                   "organisation's id.")
                         .arg(name)
                   : QCoreApplication::translate("AccountSettings", "Automatic signs in with the password: %1 is Microsoft's, but this copy of "
                                                                   "Vardelo has no application (client) id for signing in with a Microsoft "
                                                                   "account. Microsoft takes a password only where SMTP sign-in is allowed for "
                                                                   "the mailbox; otherwise choose Microsoft account here and type your "
                                                                   "organisation's id (see Help).")
                         .arg(name)};
}

// Empty when there is no user or the method comes down to the password. Otherwise the result may
// carry a problem text, which means that the account sign-in is wanted but cannot begin, so a
// caller has to look at problem before using the rest.
std::optional<AccountSettings::SignIn> AccountSettings::signInFor(const QString& server, const QString& user) const
{
    const std::optional<OAuthProvider> provider = user.isEmpty() ? std::nullopt : providerFor(server);
    if (!provider)
        return std::nullopt;
    SignIn signIn{*provider, clientIdFor(*provider), {}};
    // Missing addresses or scopes are reported before a missing id, so only one problem shows at a
    // time. An empty device code address is not counted as one. Automatic does not reach the
    // missing id case, since it picks an account only when there is an id; a method chosen by hand
    // can.
    if (provider->authorizationEndpoint.isEmpty() || provider->tokenEndpoint.isEmpty() || provider->scopes.isEmpty())
        signIn.problem = QCoreApplication::translate("AccountSettings", "The sign-in service's addresses and scopes are not set: give them under "
                                                                        "Options, Security..., or choose another sign-in there.");
    else if (signIn.clientId.isEmpty())
        signIn.problem = QCoreApplication::translate("AccountSettings", "Signing in with a %1 needs an application (client) id, and this copy of "
                                                                        "Vardelo was built without one: type your organisation's under Options, "
                                                                        "Security..., Application (client) id (the help says how to register "
                                                                        "one), or choose Password as the Sign-in there and use an app password.")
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
    // Other has no built-in id, so signInFor() reports a problem until the user types one.
    return {};
}

QString AccountSettings::builtInClientSecret(const OAuthProvider& provider)
{
    // For Microsoft and Other the result is an empty text.
    return provider.kind == OAuthProvider::Kind::Google ? QStringLiteral(VARDELO_GOOGLE_CLIENT_SECRET) : QString();
}

QString AccountSettings::clientIdFor(const OAuthProvider& provider) const
{
    // The typed id is not tied to a provider: it goes to whichever one is asked about. Blanks
    // alone count as nothing typed.
    return clientId.trimmed().isEmpty() ? builtInClientId(provider) : clientId.trimmed();
}

QString AccountSettings::methodText(Method method)
{
    for (const auto& [value, text] : methodTexts)
        if (value == method)
            return QString::fromLatin1(text);
    // Reached only for a method without a row in the table.
    return QStringLiteral("Automatic");
}

AccountSettings::Method AccountSettings::methodFromText(const QString& text)
{
    // Blanks around the word and letter case do not matter, so " google " gives Google. An empty
    // or unknown text falls through to Automatic.
    for (const auto& [value, name] : methodTexts)
        if (text.trimmed().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return value;
    return Method::Automatic;
}
