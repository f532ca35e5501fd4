/*
 * Derives what a mailbox connection needs from settings as typed: a checked port, the key of the
 * read position, and a server, user and sign-in guessed from the mail server's. filledFrom() works
 * on a copy and uses imapServerFor() only for a blank server.
 */
#include "core/mailbox/MailboxSettings.h"

int MailboxSettings::portNumber() const
{
    bool ok = false;
    const int number = port.trimmed().toInt(&ok);
    return ok && number > 0 && number < 65536 ? number : 0;
}

QString MailboxSettings::key() const
{
    return user.trimmed() + QLatin1Char('@') + server.trimmed().toLower() + QLatin1Char(':')
        + QString::number(portNumber()) + QLatin1Char('/') + folder;
}

std::optional<AccountSettings::SignIn> MailboxSettings::accountSignIn(const AccountSettings& account,
                                                                     const QString& mailServer, const QString& user)
{
    std::optional<AccountSettings::SignIn> signIn = account.signInFor(mailServer, user);
    // Replaces the scopes in the returned copy; other providers keep theirs.
    if (signIn && signIn->provider.kind == OAuthProvider::Kind::Microsoft)
        signIn->provider.scopes = {QStringLiteral("https://outlook.office.com/IMAP.AccessAsUser.All"),
                                   QStringLiteral("offline_access")};
    return signIn;
}

QString MailboxSettings::imapServerFor(const QString& mailServer)
{
    const QString host = mailServer.trimmed().toLower();
    // Tested before the general rule, which would turn the first name into "imap.office365.com".
    if (host == QLatin1String("smtp.office365.com") || host == QLatin1String("smtp-mail.outlook.com"))
        return QStringLiteral("outlook.office365.com");
    // "smtp.example.org" gives "imap.example.org"; a bare "smtp." has nothing after the dot and
    // stays unchanged.
    if (host.startsWith(QLatin1String("smtp.")) && host.size() > 5)
        return QStringLiteral("imap.") + host.mid(5);
    return host;
}

MailboxSettings MailboxSettings::filledFrom(const QString& mailServer, const QString& signInUser,
                                            const QString& senderEmail) const
{
    MailboxSettings filled = *this;
    if (filled.server.trimmed().isEmpty())
        filled.server = imapServerFor(mailServer);
    if (filled.user.trimmed().isEmpty())
        filled.user = signInUser.trimmed().isEmpty() ? senderEmail.trimmed() : signInUser.trimmed();
    return filled;
}
