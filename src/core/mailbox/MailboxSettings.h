#pragma once

#include "smtp/SmtpSecurity.h"

#include <QString>

// Where the sender's mailbox is read: an IMAP server, its connection
// security, the user who signs in (the password is in the keyring), the
// folder read, and whether handled messages are moved to another folder.
struct MailboxSettings
{
    QString server;
    QString port = QStringLiteral("993"); // as typed
    SmtpSecurity::Mode security = SmtpSecurity::Mode::ImplicitTls;
    QString user;
    QString folder = QStringLiteral("INBOX");
    bool moveHandled = false;
    QString handledFolder = QStringLiteral("Vardelo Handled");

    bool operator==(const MailboxSettings&) const = default;
    bool isSet() const { return !server.trimmed().isEmpty(); }
    // The port as a number; 0 when the text is not one.
    int portNumber() const;
    // What the read position is kept under: user, server, port and folder.
    QString key() const;
    // Where the password is kept in the keyring, beside the mail server's.
    QString keyringServer() const { return QStringLiteral("imap:") + server.trimmed(); }
};
