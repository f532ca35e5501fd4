#include "core/settings/SettingsStore.h"

#include <QSettings>

namespace {

QSettings openStore()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QString::fromLatin1(SettingsStore::ApplicationName),
                     QString::fromLatin1(SettingsStore::ApplicationName));
}

QString path(const QString& section, const QString& key)
{
    return section + QLatin1Char('/') + key;
}

} // namespace

QString SettingsStore::read(const QString& section, const QString& key, const QString& defaultValue)
{
    const QSettings store = openStore();
    const QVariant value = store.value(path(section, key));
    return value.isValid() ? value.toString() : defaultValue;
}

void SettingsStore::write(const QString& section, const QString& key, const QString& value)
{
    QSettings store = openStore();
    store.setValue(path(section, key), value);
}

namespace {

// Every key of the Options section, in the order it is written, with its
// default.
struct OptionKey
{
    const char* name;
    QString SettingsStore::Options::*member;
    const char* defaultValue;
};

constexpr OptionKey optionKeys[] = {
    {"User Name", &SettingsStore::Options::userName, ""},
    {"Organization", &SettingsStore::Options::organization, ""},
    {"EMail", &SettingsStore::Options::email, ""},
    {"Server", &SettingsStore::Options::server, ""},
    {"Port", &SettingsStore::Options::port, "25"},
    {"Security", &SettingsStore::Options::security, "None"},
    {"Sign-In User", &SettingsStore::Options::signInUser, ""},
    {"Sign-In", &SettingsStore::Options::signInMethod, "Automatic"},
    {"Sign-In Authorization Address", &SettingsStore::Options::signInAuthorization, ""},
    {"Sign-In Token Address", &SettingsStore::Options::signInToken, ""},
    {"Sign-In Code Address", &SettingsStore::Options::signInDeviceCode, ""},
    {"Sign-In Scopes", &SettingsStore::Options::signInScopes, ""},
    {"Sign-In Client Id", &SettingsStore::Options::signInClientId, ""},
    {"Unsubscribe Address", &SettingsStore::Options::unsubscribeMail, ""},
    {"Unsubscribe Web Address", &SettingsStore::Options::unsubscribeWeb, ""},
    {"Unsubscribe Footer", &SettingsStore::Options::unsubscribeFooter, "No"},
    {"Go On Past Refusals", &SettingsStore::Options::goOnPastRefusals, "No"},
    {"Pace", &SettingsStore::Options::pace, "0"},
    {"Pace Per", &SettingsStore::Options::pacePer, "Minute"},
    {"Daily Limit", &SettingsStore::Options::dailyLimit, "0"},
    {"Ask Before Large Batches", &SettingsStore::Options::askBeforeLargeBatch, "Yes"},
    {"Keep Batches", &SettingsStore::Options::keepBatches, "0"},
    {"Keep Months", &SettingsStore::Options::keepMonths, "0"},
    {"Reply-To", &SettingsStore::Options::replyTo, ""},
    {"Mailbox Server", &SettingsStore::Options::mailboxServer, ""},
    {"Mailbox Port", &SettingsStore::Options::mailboxPort, "993"},
    {"Mailbox Security", &SettingsStore::Options::mailboxSecurity, "SSL/TLS"},
    {"Mailbox User", &SettingsStore::Options::mailboxUser, ""},
    {"Mailbox Folder", &SettingsStore::Options::mailboxFolder, "INBOX"},
    {"Mailbox Move Handled", &SettingsStore::Options::mailboxMoveHandled, "No"},
    {"Mailbox Handled Folder", &SettingsStore::Options::mailboxHandledFolder, "Vardelo Handled"},
    {"Mailbox Sign-In", &SettingsStore::Options::mailboxSignIn, "Password"},
    {"Mailbox Sent Folder", &SettingsStore::Options::mailboxSentFolder, ""},
    {"Mailbox Copy To Sent", &SettingsStore::Options::mailboxCopyToSent, "Yes"},
    {"Mailbox Copy Each", &SettingsStore::Options::mailboxCopyEach, "No"},
};

const QString versionKey = QStringLiteral("Format/Version");

} // namespace

SettingsStore::Options SettingsStore::loadOptions()
{
    const QSettings store = openStore();
    const QString section = QString::fromLatin1(OptionsSection);
    Options options;
    for (const OptionKey& key : optionKeys) {
        const QVariant value = store.value(path(section, QString::fromLatin1(key.name)));
        options.*key.member = value.isValid() ? value.toString() : QString::fromLatin1(key.defaultValue);
    }
    // Who set up a server before accounts could sign in goes on with the
    // password as before.
    if (!store.contains(path(section, QStringLiteral("Sign-In"))) && store.contains(path(section, QStringLiteral("Server"))))
        options.signInMethod = QStringLiteral("Password");
    return options;
}

bool SettingsStore::saveOptions(const Options& options)
{
    QSettings store = openStore();
    const QString section = QString::fromLatin1(OptionsSection);
    for (const OptionKey& key : optionKeys)
        store.setValue(path(section, QString::fromLatin1(key.name)), options.*key.member);
    store.setValue(versionKey, Version);
    store.sync();
    return store.status() == QSettings::NoError;
}

int SettingsStore::version()
{
    return openStore().value(versionKey, 0).toInt();
}

QString SettingsStore::trustedCertificate(const QString& server, int port)
{
    return read(QStringLiteral("Certificates"), QStringLiteral("%1:%2").arg(server.toLower()).arg(port), QString());
}

void SettingsStore::setTrustedCertificate(const QString& server, int port, const QString& sha256Hex)
{
    write(QStringLiteral("Certificates"), QStringLiteral("%1:%2").arg(server.toLower()).arg(port), sha256Hex);
}

namespace {

// The keys of the checked senders' section.
struct SenderKeys
{
    const char* section = "Checked Senders";
    const char* addresses = "Addresses"; // tab-separated, in lower case
    const char* offer = "Offer Check";   // "Yes" or "No"
};
constexpr SenderKeys senderKeys;

QStringList checkedSenders()
{
    return SettingsStore::read(QString::fromLatin1(senderKeys.section), QString::fromLatin1(senderKeys.addresses), QString())
        .split(u'\t', Qt::SkipEmptyParts);
}

} // namespace

bool SettingsStore::senderChecked(const QString& address)
{
    const QString key = address.trimmed().toLower();
    return !key.isEmpty() && checkedSenders().contains(key);
}

void SettingsStore::setSenderChecked(const QString& address)
{
    const QString key = address.trimmed().toLower();
    QStringList senders = checkedSenders();
    if (key.isEmpty() || key.contains(u'\t') || senders.contains(key))
        return;
    senders.append(key);
    write(QString::fromLatin1(senderKeys.section), QString::fromLatin1(senderKeys.addresses), senders.join(u'\t'));
}

bool SettingsStore::offersSenderCheck()
{
    return read(QString::fromLatin1(senderKeys.section), QString::fromLatin1(senderKeys.offer), QStringLiteral("Yes"))
           != QLatin1String("No");
}

void SettingsStore::setOffersSenderCheck(bool offers)
{
    write(QString::fromLatin1(senderKeys.section), QString::fromLatin1(senderKeys.offer),
          offers ? QStringLiteral("Yes") : QStringLiteral("No"));
}

// Field names are simplified headings: a tab never stands in one.
QStringList SettingsStore::hiddenFields()
{
    return read(QStringLiteral("Recipients"), QStringLiteral("Hidden Fields"), QString()).split(u'\t', Qt::SkipEmptyParts);
}

void SettingsStore::setHiddenFields(const QStringList& names)
{
    write(QStringLiteral("Recipients"), QStringLiteral("Hidden Fields"), names.join(u'\t'));
}

QString SettingsStore::fileName()
{
    return openStore().fileName();
}
