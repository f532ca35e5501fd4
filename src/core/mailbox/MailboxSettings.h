#pragma once

#include "core/settings/SettingKeys.h"
#include "core/signin/AccountSettings.h"
#include "smtp/SmtpSecurity.h"

#include <QString>

// Where the sender's mailbox is read: an IMAP server, its connection
// security, the user who signs in (the password is in the keyring), the
// folder read, and whether handled messages are moved to another folder.
struct MailboxSettings
{
    QString server;
    QString port = SettingKeys::mailboxPort.defaultValue(); // as typed
    SmtpSecurity::Mode security = SmtpSecurity::Mode::ImplicitTls;
    QString user;
    QString folder = SettingKeys::mailboxFolder.defaultValue();
    bool moveHandled = false;
    QString handledFolder = SettingKeys::mailboxHandledFolder.defaultValue();
    // Signs in with the account the mail server is signed in with
    // (Microsoft, Google, another service) instead of a password.
    bool useAccount = false;
    // Where copies of what was sent go; empty: the folder the server marks
    // as the Sent folder.
    QString sentFolder;
    // A copy of each batch and test message is put in the Sent folder.
    bool copyToSent = true;
    // A batch leaves each recipient's message there, not one copy of the mailing.
    bool copyEach = false;

    bool operator==(const MailboxSettings&) const = default;
    bool isSet() const { return !server.trimmed().isEmpty(); }
    // The port as a number; 0 when the text is not one.
    int portNumber() const;
    // What the read position is kept under: user, server, port and folder.
    QString key() const;
    // Where the password is kept in the keyring, beside the mail server's.
    QString keyringServer() const { return QStringLiteral("imap:") + server.trimmed(); }
    // The account sign-in for the mailbox: the mail server's, with the
    // scope that reads a mailbox (Microsoft grants SMTP and IMAP apart;
    // Google's one scope covers both). Nothing when the mail server signs
    // in with a password.
    // The mailbox the sender most likely has beside this mail server:
    // Microsoft's and Google's known pairs, "imap." for a server named
    // "smtp."; any other name is taken as it is (one host often serves
    // both). Nothing for a blank server name.
    static QString imapServerFor(const QString& mailServer);
    // Settings where the server and the user are not set yet, filled in
    // from the mail server and its sign-in (or the sender's address when
    // it signs in with none); what is already set is kept.
    MailboxSettings filledFrom(const QString& mailServer, const QString& signInUser, const QString& senderEmail) const;
    static std::optional<AccountSettings::SignIn> accountSignIn(const AccountSettings& account, const QString& mailServer,
                                                                const QString& user);
};
