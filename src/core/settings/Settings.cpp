/*
 * Converts the user's settings between the texts the settings file keeps and the typed values the
 * program works with. Loading passes the stored texts through fromStored(), saving hands the
 * result of toStored() back to the store, and small helpers turn single values into text and back.
 * The two conversions mirror each other, so a new setting needs a line in both. The helpers here
 * answer an unreadable text with a plain fallback instead of an error.
 */
#include "core/settings/Settings.h"

#include <algorithm>

Settings Settings::fromStored(const SettingsStore::Options& stored)
{
    Settings settings;
    settings.userName = stored.userName;
    settings.organization = stored.organization;
    settings.email = stored.email;
    settings.server = stored.server;
    settings.port = stored.port;
    settings.security = securityFromText(stored.security);
    settings.signInUser = stored.signInUser;
    // The braces fill the members by position, so this list has to follow their order in
    // AccountSettings. Five of the six are texts, and two swapped ones would still compile.
    settings.account = AccountSettings{AccountSettings::methodFromText(stored.signInMethod), stored.signInAuthorization,
                                       stored.signInToken, stored.signInDeviceCode, stored.signInScopes,
                                       stored.signInClientId};
    settings.unsubscribe = Unsubscribe{stored.unsubscribeMail, stored.unsubscribeWeb, isYes(stored.unsubscribeFooter)};
    settings.sending.goOnPastRefusals = isYes(stored.goOnPastRefusals);
    settings.sending.pace = count(stored.pace);
    settings.sending.per = SendingOptions::perFromText(stored.pacePer);
    settings.sending.dailyCap = count(stored.dailyLimit);
    settings.sending.hours = SendingHours::fromText(stored.sendingHours);
    settings.sending.askBeforeLargeBatch = isYes(stored.askBeforeLargeBatch);
    settings.sending.keepBatches = count(stored.keepBatches);
    settings.sending.keepMonths = count(stored.keepMonths);
    settings.replyTo = stored.replyTo;
    // Filled by position as well. The sign-in becomes a flag: "Account" in any letter case gives
    // true, every other text, "Password" included, gives false.
    settings.mailbox = MailboxSettings{stored.mailboxServer,        stored.mailboxPort,
                                       securityFromText(stored.mailboxSecurity), stored.mailboxUser,
                                       stored.mailboxFolder,        isYes(stored.mailboxMoveHandled),
                                       stored.mailboxHandledFolder,
                                       stored.mailboxSignIn.compare(QLatin1String("Account"), Qt::CaseInsensitive) == 0,
                                       stored.mailboxSentFolder, isYes(stored.mailboxCopyToSent),
                                       isYes(stored.mailboxCopyEach)};
    return settings;
}

// Sets every member of Options. One left out would keep its default from SettingKeys, and because
// saveOptions() writes all the keys, that default would replace the user's value in the file.
SettingsStore::Options Settings::toStored() const
{
    SettingsStore::Options stored;
    stored.userName = userName;
    stored.organization = organization;
    stored.email = email;
    stored.server = server;
    stored.port = port;
    stored.security = securityText(security);
    stored.signInUser = signInUser;
    stored.signInMethod = AccountSettings::methodText(account.method);
    stored.signInAuthorization = account.authorizationEndpoint;
    stored.signInToken = account.tokenEndpoint;
    stored.signInDeviceCode = account.deviceCodeEndpoint;
    stored.signInScopes = account.scopes;
    stored.signInClientId = account.clientId;
    stored.unsubscribeMail = unsubscribe.mail;
    stored.unsubscribeWeb = unsubscribe.web;
    stored.unsubscribeFooter = yesNo(unsubscribe.footer);
    stored.goOnPastRefusals = yesNo(sending.goOnPastRefusals);
    // The numbers go out as count() made them, so a loaded "-5" is saved as "0".
    stored.pace = QString::number(sending.pace);
    stored.pacePer = sending.perText();
    stored.dailyLimit = QString::number(sending.dailyCap);
    stored.sendingHours = sending.hours.text();
    stored.askBeforeLargeBatch = yesNo(sending.askBeforeLargeBatch);
    stored.keepBatches = QString::number(sending.keepBatches);
    stored.keepMonths = QString::number(sending.keepMonths);
    stored.replyTo = replyTo;
    stored.mailboxServer = mailbox.server;
    stored.mailboxPort = mailbox.port;
    stored.mailboxSecurity = securityText(mailbox.security);
    stored.mailboxUser = mailbox.user;
    stored.mailboxFolder = mailbox.folder;
    stored.mailboxMoveHandled = yesNo(mailbox.moveHandled);
    stored.mailboxHandledFolder = mailbox.handledFolder;
    stored.mailboxSignIn = mailbox.useAccount ? QStringLiteral("Account") : QStringLiteral("Password");
    stored.mailboxSentFolder = mailbox.sentFolder;
    stored.mailboxCopyToSent = yesNo(mailbox.copyToSent);
    stored.mailboxCopyEach = yesNo(mailbox.copyEach);
    return stored;
}

QString Settings::securityText(SmtpSecurity::Mode mode)
{
    switch (mode) {
    case SmtpSecurity::Mode::StartTls: return QStringLiteral("STARTTLS");
    case SmtpSecurity::Mode::ImplicitTls: return QStringLiteral("SSL/TLS");
    case SmtpSecurity::Mode::None: break;
    }
    return QStringLiteral("None");
}

// The comparison is exact, letter case included, so these two words must stay the same as the ones
// securityText() writes.
SmtpSecurity::Mode Settings::securityFromText(const QString& text)
{
    if (text == QLatin1String("STARTTLS"))
        return SmtpSecurity::Mode::StartTls;
    if (text == QLatin1String("SSL/TLS"))
        return SmtpSecurity::Mode::ImplicitTls;
    return SmtpSecurity::Mode::None;
}

QString Settings::yesNo(bool value)
{
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

// Only the exact "Yes" that yesNo() writes is true; "yes" and an empty text are false. WindowState
// reads its maximised flag through here too.
bool Settings::isYes(const QString& text)
{
    return text == QLatin1String("Yes");
}

int Settings::count(const QString& text)
{
    // toInt() gives 0 for text it cannot read and for numbers too large for an int, and max()
    // lifts negative ones: " 30 " gives 30, "-5" and "99999999999" give 0.
    return std::max(0, text.trimmed().toInt());
}

QString Settings::defaultPort(SmtpSecurity::Mode mode)
{
    switch (mode) {
    case SmtpSecurity::Mode::StartTls:
        return QStringLiteral("587");
    case SmtpSecurity::Mode::ImplicitTls:
        return QStringLiteral("465");
    case SmtpSecurity::Mode::None:
        break;
    }
    // Reached for None. The result is text because Settings keeps the port as typed.
    return QStringLiteral("25");
}
