#pragma once

#include <QString>

// One setting of the file: its section, its key, and the text it reads as
// when the file has no such key. A key that is present reads as it is,
// even empty.
struct SettingKey
{
    const char* section;
    const char* name;
    const char* fallback = "";

    QString key() const { return QString::fromLatin1(name); }
    QString path() const { return QString::fromLatin1(section) + QLatin1Char('/') + key(); }
    QString defaultValue() const { return QString::fromUtf8(fallback); }
};

// Every setting the program keeps, and its default: the only place either
// is written. The Options keys are read and written in the order of
// SettingsStore's table.
namespace SettingKeys {

inline constexpr const char* Options = "Options";

// The sender and the server, as on the Options page.
inline constexpr SettingKey userName{Options, "User Name"};
inline constexpr SettingKey organization{Options, "Organization"};
inline constexpr SettingKey email{Options, "EMail"};
inline constexpr SettingKey server{Options, "Server"};
inline constexpr SettingKey port{Options, "Port", "25"};
inline constexpr SettingKey security{Options, "Security", "None"}; // "None", "STARTTLS" or "SSL/TLS"
inline constexpr SettingKey signInUser{Options, "Sign-In User"};   // empty: no sign-in
// "Automatic" (by the server's name), "Password", "Microsoft", "Google" or
// "Other" (the addresses below).
inline constexpr SettingKey signInMethod{Options, "Sign-In", "Automatic"};
inline constexpr SettingKey signInAuthorization{Options, "Sign-In Authorization Address"};
inline constexpr SettingKey signInToken{Options, "Sign-In Token Address"};
inline constexpr SettingKey signInDeviceCode{Options, "Sign-In Code Address"};
inline constexpr SettingKey signInScopes{Options, "Sign-In Scopes"};
inline constexpr SettingKey signInClientId{Options, "Sign-In Client Id"}; // empty: the build's
// Templates; empty: none. "Yes" adds a footer line.
inline constexpr SettingKey unsubscribeMail{Options, "Unsubscribe Address"};
inline constexpr SettingKey unsubscribeWeb{Options, "Unsubscribe Web Address"};
inline constexpr SettingKey unsubscribeFooter{Options, "Unsubscribe Footer", "No"};
// How a batch goes out: "Yes" goes on past refused recipients; at most Pace
// messages a "Minute" or "Hour" (0: no pacing), and at most Daily Limit in
// 24 hours (0: none).
inline constexpr SettingKey goOnPastRefusals{Options, "Go On Past Refusals", "No"};
inline constexpr SettingKey pace{Options, "Pace", "0"};
inline constexpr SettingKey pacePer{Options, "Pace Per", "Minute"};
inline constexpr SettingKey dailyLimit{Options, "Daily Limit", "0"};
inline constexpr SettingKey sendingHours{Options, "Sending Hours", ""};
inline constexpr SettingKey askBeforeLargeBatch{Options, "Ask Before Large Batches", "Yes"};
// The journal keeps this many batches' results (0: all), and those started
// in this many months (0: of any age).
inline constexpr SettingKey keepBatches{Options, "Keep Batches", "0"};
inline constexpr SettingKey keepMonths{Options, "Keep Months", "0"};
inline constexpr SettingKey replyTo{Options, "Reply-To"}; // empty: replies go to the sender
// The mailbox that bounces and unsubscribe requests are read from.
inline constexpr SettingKey mailboxServer{Options, "Mailbox Server"};
inline constexpr SettingKey mailboxPort{Options, "Mailbox Port", "993"};
inline constexpr SettingKey mailboxSecurity{Options, "Mailbox Security", "SSL/TLS"};
inline constexpr SettingKey mailboxUser{Options, "Mailbox User"};
inline constexpr SettingKey mailboxFolder{Options, "Mailbox Folder", "INBOX"};
inline constexpr SettingKey mailboxMoveHandled{Options, "Mailbox Move Handled", "No"};
inline constexpr SettingKey mailboxHandledFolder{Options, "Mailbox Handled Folder", "Vardelo Handled"};
inline constexpr SettingKey mailboxSignIn{Options, "Mailbox Sign-In", "Password"}; // or "Account"
inline constexpr SettingKey mailboxSentFolder{Options, "Mailbox Sent Folder"};     // empty: the folder marked as Sent
inline constexpr SettingKey mailboxCopyToSent{Options, "Mailbox Copy To Sent", "Yes"};
inline constexpr SettingKey mailboxCopyEach{Options, "Mailbox Copy Each", "No"};

// The file's format version (a number; absent in files from before it).
inline constexpr SettingKey formatVersion{"Format", "Version", "0"};

// Server certificates the user chose to trust, one key a server and port
// ("mail.example.org:465"), the SHA-256 digest in hexadecimal.
inline constexpr const char* Certificates = "Certificates";

// The senders checked with Check My Sending (tab-separated, in lower case),
// and whether a new sender's first batch offers it.
inline constexpr SettingKey checkedSenders{"Checked Senders", "Addresses"};
inline constexpr SettingKey offerSenderCheck{"Checked Senders", "Offer Check", "Yes"};

// The list's fields not shown as columns (tab-separated), and the folder the
// last imported list came from.
inline constexpr SettingKey hiddenFields{"Recipients", "Hidden Fields"};
inline constexpr SettingKey listFolder{"Recipients", "List Folder"};

// Where each window stood: "<name> Left", "Top", "Width", "Height" and
// "Maximized" under its name.
inline constexpr const char* Windows = "Windows";

} // namespace SettingKeys
