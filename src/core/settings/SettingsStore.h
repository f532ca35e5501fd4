#pragma once

#include <QString>
#include <QStringList>

// The per-user settings store, addressed by section and key under the
// application "Vardelo". Values are texts, kept exactly as given; Settings
// gives them their types.
class SettingsStore
{
public:
    static constexpr const char* ApplicationName = "Vardelo";
    static constexpr const char* OptionsSection = "Options";

    // The sender and server settings shown on the Options page.
    struct Options
    {
        QString userName;
        QString organization;
        QString email;
        QString server;
        QString port = QStringLiteral("25");
        QString security = QStringLiteral("None"); // "None", "STARTTLS" or "SSL/TLS"
        QString signInUser;                         // empty: no sign-in
        QString unsubscribeMail;                    // templates; empty: none
        QString unsubscribeWeb;
        QString unsubscribeFooter = QStringLiteral("No"); // "Yes" adds a footer line
        // How a batch goes out: "Yes" goes on past refused recipients; at
        // most pace messages a "Minute" or "Hour" (0: no pacing), and at
        // most dailyLimit in 24 hours (0: none).
        QString goOnPastRefusals = QStringLiteral("No");
        QString pace = QStringLiteral("0");
        QString pacePer = QStringLiteral("Minute");
        QString dailyLimit = QStringLiteral("0");
        QString askBeforeLargeBatch = QStringLiteral("Yes");
        QString keepBatches = QStringLiteral("0"); // the journal keeps this many batches' results; 0: all
        QString keepMonths = QStringLiteral("0");  // and those started in this many months; 0: of any age
        // "Automatic" (by the server's name), "Password", "Microsoft",
        // "Google" or "Other" (the addresses below). Files written before
        // account sign-in read "Password".
        QString signInMethod = QStringLiteral("Automatic");
        QString signInAuthorization = {};
        QString signInToken = {};
        QString signInDeviceCode = {};
        QString signInScopes = {};
        QString signInClientId = {}; // empty: the build's
        QString replyTo = {}; // the Reply-To address; empty: none
        // The mailbox that bounces and unsubscribe requests are read from.
        QString mailboxServer = {};
        QString mailboxPort = QStringLiteral("993");
        QString mailboxSecurity = QStringLiteral("SSL/TLS");
        QString mailboxUser = {};
        QString mailboxFolder = QStringLiteral("INBOX");
        QString mailboxMoveHandled = QStringLiteral("No");
        QString mailboxHandledFolder = QStringLiteral("Vardelo Handled");
        QString mailboxSignIn = QStringLiteral("Password"); // or "Account"
        QString mailboxSentFolder = {}; // empty: the folder marked as Sent
        QString mailboxCopyToSent = QStringLiteral("Yes");
        QString mailboxCopyEach = QStringLiteral("No"); // "Yes": each recipient's message, not one copy

        bool operator==(const Options&) const = default;
    };

    // The file's format: written with the options, for later migrations.
    static constexpr int Version = 1;

    static QString read(const QString& section, const QString& key, const QString& defaultValue);
    static void write(const QString& section, const QString& key, const QString& value);

    // Reads the keys in order, each with its default when absent.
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

    // The file behind the store (an INI file in the user's configuration folder).
    static QString fileName();
};
