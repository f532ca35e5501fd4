/*
 * Derives the port number, the read-position key and the account sign-in from the mailbox
 * settings.
 */
#include "core/mailbox/MailboxSettings.h"

int MailboxSettings::portNumber() const
{
    bool ok = false;
    const int number = port.trimmed().toInt(&ok);
    return ok && number > 0 && number < 65536 ? number : 0;
}

// Stored positions are found by this exact text, so a change of format loses them. The server is
// lowered because host names ignore case; user and folder keep theirs.
QString MailboxSettings::key() const
{
    return user.trimmed() + QLatin1Char('@') + server.trimmed().toLower() + QLatin1Char(':')
        + QString::number(portNumber()) + QLatin1Char('/') + folder;
}

std::optional<AccountSettings::SignIn> MailboxSettings::accountSignIn(const AccountSettings& account,
                                                                     const QString& mailServer, const QString& user)
{
    std::optional<AccountSettings::SignIn> signIn = account.signInFor(mailServer, user);
    // Replaces the scopes signInFor() returned; other providers keep theirs.
    if (signIn && signIn->provider.kind == OAuthProvider::Kind::Microsoft)
        signIn->provider.scopes = {QStringLiteral("https://outlook.office.com/IMAP.AccessAsUser.All"),
                                   QStringLiteral("offline_access")};
    return signIn;
}
