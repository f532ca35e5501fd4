#pragma once

#include "core/mailbox/MailboxSettings.h"
#include "core/batch/SendingOptions.h"
#include "core/composing/Unsubscribe.h"
#include "core/settings/SettingsStore.h"
#include "core/signin/AccountSettings.h"
#include "smtp/SmtpSecurity.h"

#include <QString>

// The settings as the program uses them: flags, numbers and choices. The
// settings file keeps texts ("Yes"/"No", "None"/"STARTTLS"/"SSL/TLS",
// numbers in decimal); the conversions live here and nowhere else.
struct Settings
{
    QString userName;
    QString organization;
    QString email;
    QString server;
    QString port = SettingKeys::port.defaultValue(); // the Options field as typed: checked when Send needs it
    SmtpSecurity::Mode security = SmtpSecurity::Mode::None;
    QString signInUser; // empty: no sign-in
    AccountSettings account;
    Unsubscribe unsubscribe;
    SendingOptions sending;
    MailboxSettings mailbox;
    QString replyTo = {}; // empty: replies go to the sender

    bool operator==(const Settings&) const = default;

    static Settings fromStored(const SettingsStore::Options& stored);
    SettingsStore::Options toStored() const;

    static Settings load() { return fromStored(SettingsStore::loadOptions()); }
    // False when the file could not be written; the file is then left as it was.
    bool save() const { return SettingsStore::saveOptions(toStored()); }

    // How a connection security is written in the file, and back; an
    // unknown text is no security.
    static QString securityText(SmtpSecurity::Mode mode);
    static SmtpSecurity::Mode securityFromText(const QString& text);
    static QString yesNo(bool value);
    static bool isYes(const QString& text);
    // A count as written ("30"); blanks around it are allowed, anything else
    // or a negative number is 0.
    static int count(const QString& text);
    // The port "Use Default" puts in: the submission port a connection of
    // this security is made on (587 for STARTTLS, 465 for TLS from the
    // start); 25, which home connections often block, only without any.
    static QString defaultPort(SmtpSecurity::Mode mode);
};
