#pragma once

#include "core/settings/SettingKeys.h"
#include "core/settings/SettingsMigration.h"

#include <QString>
#include <QStringList>

// The per-user settings store, addressed by section and key under the
// application "Vardelo". Values are texts, kept exactly as given; Settings
// gives them their types.
class SettingsStore
{
public:
    static constexpr const char* ApplicationName = "Vardelo";

    // The texts of the Options section, as the file keeps them; each
    // member's key and default are SettingKeys' of the same name. The order
    // is the one tests and callers fill them in.
    struct Options
    {
        QString userName = SettingKeys::userName.defaultValue();
        QString organization = SettingKeys::organization.defaultValue();
        QString email = SettingKeys::email.defaultValue();
        QString server = SettingKeys::server.defaultValue();
        QString port = SettingKeys::port.defaultValue();
        QString security = SettingKeys::security.defaultValue();
        QString signInUser = SettingKeys::signInUser.defaultValue();
        QString unsubscribeMail = SettingKeys::unsubscribeMail.defaultValue();
        QString unsubscribeWeb = SettingKeys::unsubscribeWeb.defaultValue();
        QString unsubscribeFooter = SettingKeys::unsubscribeFooter.defaultValue();
        QString goOnPastRefusals = SettingKeys::goOnPastRefusals.defaultValue();
        QString pace = SettingKeys::pace.defaultValue();
        QString pacePer = SettingKeys::pacePer.defaultValue();
        QString dailyLimit = SettingKeys::dailyLimit.defaultValue();
        QString sendingHours = SettingKeys::sendingHours.defaultValue(); // "20:00-07:00": the hours a batch sends in; empty: any hour
        QString askBeforeLargeBatch = SettingKeys::askBeforeLargeBatch.defaultValue();
        QString keepBatches = SettingKeys::keepBatches.defaultValue();
        QString keepMonths = SettingKeys::keepMonths.defaultValue();
        QString signInMethod = SettingKeys::signInMethod.defaultValue();
        QString signInAuthorization = SettingKeys::signInAuthorization.defaultValue();
        QString signInToken = SettingKeys::signInToken.defaultValue();
        QString signInDeviceCode = SettingKeys::signInDeviceCode.defaultValue();
        QString signInScopes = SettingKeys::signInScopes.defaultValue();
        QString signInClientId = SettingKeys::signInClientId.defaultValue();
        QString replyTo = SettingKeys::replyTo.defaultValue();
        QString mailboxServer = SettingKeys::mailboxServer.defaultValue();
        QString mailboxPort = SettingKeys::mailboxPort.defaultValue();
        QString mailboxSecurity = SettingKeys::mailboxSecurity.defaultValue();
        QString mailboxUser = SettingKeys::mailboxUser.defaultValue();
        QString mailboxFolder = SettingKeys::mailboxFolder.defaultValue();
        QString mailboxMoveHandled = SettingKeys::mailboxMoveHandled.defaultValue();
        QString mailboxHandledFolder = SettingKeys::mailboxHandledFolder.defaultValue();
        QString mailboxSignIn = SettingKeys::mailboxSignIn.defaultValue();
        QString mailboxSentFolder = SettingKeys::mailboxSentFolder.defaultValue();
        QString mailboxCopyToSent = SettingKeys::mailboxCopyToSent.defaultValue();
        QString mailboxCopyEach = SettingKeys::mailboxCopyEach.defaultValue(); // "Yes": each recipient's message, not one copy

        bool operator==(const Options&) const = default;
    };

    // The file's format: written with the options; a file of an earlier
    // one is brought up to it as it is first read (SettingsMigration).
    static constexpr int Version = SettingsMigration::Version;

    static QString read(const QString& section, const QString& key, const QString& defaultValue);
    static void write(const QString& section, const QString& key, const QString& value);

    // Brings the file up to the current format, then reads the keys in
    // order, each with its default when absent.
    static Options loadOptions();
    // Writes all the keys in order, changed or not; false when the file
    // could not be written.
    static bool saveOptions(const Options& options);
    // The format version of the file; 0 for one written before it had one.
    static int version();

    // Server certificates the user chose to trust, by server and port: the
    // SHA-256 digest in hexadecimal, or empty.
    static QString trustedCertificate(const QString& server, int port);
    static void setTrustedCertificate(const QString& server, int port, const QString& sha256Hex);

    // The senders checked with Check My Sending, or sent without it when
    // offered, by address (letter case aside): their batches do not offer it.
    static bool senderChecked(const QString& address);
    static void setSenderChecked(const QString& address);
    // Whether a new sender's first batch offers Check My Sending (on unless
    // the file says "No").
    static bool offersSenderCheck();
    static void setOffersSenderCheck(bool offers);

    // The list's fields the Recipients page does not show as columns, by
    // name; every other field is shown.
    static QStringList hiddenFields();
    static void setHiddenFields(const QStringList& names);
    // The folder the last imported list came from; empty when none was.
    static QString listFolder();
    static void setListFolder(const QString& folder);

    // The file behind the store (an INI file in the user's configuration folder).
    static QString fileName();
};
