/*
 * Keeps the program's settings as texts in one INI file per user. Each call opens its own
 * QSettings on that file, so no store object lives on between calls. The Options section is loaded
 * and saved as a whole through one table that pairs each key with a member of Options, and loading
 * first lets the migration bring the file up to date. The other settings, such as trusted
 * certificates and checked senders, are read and written one at a time through read() and write(),
 * which run no migration.
 */
#include "core/settings/SettingsStore.h"

#include "core/settings/SettingsMigration.h"

#include <QSettings>

namespace {

// A QSettings cannot be copied or moved. Returning the temporary directly builds it in the
// caller's variable, so this has to stay a single return expression.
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
    // An invalid value means the key is absent. A key kept with an empty text is valid and comes
    // back empty, not as the default.
    return value.isValid() ? value.toString() : defaultValue;
}

void SettingsStore::write(const QString& section, const QString& key, const QString& value)
{
    QSettings store = openStore();
    // The change goes out to the file at the latest when store is destroyed at the end of the
    // call. Unlike saveOptions(), this does not tell the caller how that went.
    store.setValue(path(section, key), value);
}

namespace {

// Every key of the Options section, in the order it is written.
struct OptionKey
{
    const SettingKey* key;
    // A pointer to member: options.*member reaches the field that belongs to the key, which lets
    // loading and saving run over the same table.
    QString SettingsStore::Options::*member;
};

// A member of Options without a row here is neither loaded nor saved and stays at its default. A
// row with the wrong member still compiles, since all of them are QString.
constexpr OptionKey optionKeys[] = {
    {&SettingKeys::userName, &SettingsStore::Options::userName},
    {&SettingKeys::organization, &SettingsStore::Options::organization},
    {&SettingKeys::email, &SettingsStore::Options::email},
    {&SettingKeys::server, &SettingsStore::Options::server},
    {&SettingKeys::port, &SettingsStore::Options::port},
    {&SettingKeys::security, &SettingsStore::Options::security},
    {&SettingKeys::signInUser, &SettingsStore::Options::signInUser},
    {&SettingKeys::signInMethod, &SettingsStore::Options::signInMethod},
    {&SettingKeys::signInAuthorization, &SettingsStore::Options::signInAuthorization},
    {&SettingKeys::signInToken, &SettingsStore::Options::signInToken},
    {&SettingKeys::signInDeviceCode, &SettingsStore::Options::signInDeviceCode},
    {&SettingKeys::signInScopes, &SettingsStore::Options::signInScopes},
    {&SettingKeys::signInClientId, &SettingsStore::Options::signInClientId},
    {&SettingKeys::unsubscribeMail, &SettingsStore::Options::unsubscribeMail},
    {&SettingKeys::unsubscribeWeb, &SettingsStore::Options::unsubscribeWeb},
    {&SettingKeys::unsubscribeFooter, &SettingsStore::Options::unsubscribeFooter},
    {&SettingKeys::goOnPastRefusals, &SettingsStore::Options::goOnPastRefusals},
    {&SettingKeys::pace, &SettingsStore::Options::pace},
    {&SettingKeys::pacePer, &SettingsStore::Options::pacePer},
    {&SettingKeys::dailyLimit, &SettingsStore::Options::dailyLimit},
    {&SettingKeys::sendingHours, &SettingsStore::Options::sendingHours},
    {&SettingKeys::askBeforeLargeBatch, &SettingsStore::Options::askBeforeLargeBatch},
    {&SettingKeys::keepBatches, &SettingsStore::Options::keepBatches},
    {&SettingKeys::keepMonths, &SettingsStore::Options::keepMonths},
    {&SettingKeys::replyTo, &SettingsStore::Options::replyTo},
    {&SettingKeys::mailboxServer, &SettingsStore::Options::mailboxServer},
    {&SettingKeys::mailboxPort, &SettingsStore::Options::mailboxPort},
    {&SettingKeys::mailboxSecurity, &SettingsStore::Options::mailboxSecurity},
    {&SettingKeys::mailboxUser, &SettingsStore::Options::mailboxUser},
    {&SettingKeys::mailboxFolder, &SettingsStore::Options::mailboxFolder},
    {&SettingKeys::mailboxMoveHandled, &SettingsStore::Options::mailboxMoveHandled},
    {&SettingKeys::mailboxHandledFolder, &SettingsStore::Options::mailboxHandledFolder},
    {&SettingKeys::mailboxSignIn, &SettingsStore::Options::mailboxSignIn},
    {&SettingKeys::mailboxSentFolder, &SettingsStore::Options::mailboxSentFolder},
    {&SettingKeys::mailboxCopyToSent, &SettingsStore::Options::mailboxCopyToSent},
    {&SettingKeys::mailboxCopyEach, &SettingsStore::Options::mailboxCopyEach},
};

} // namespace

SettingsStore::Options SettingsStore::loadOptions()
{
    QSettings store = openStore();
    // Has to come before the keys are read. A version 0 file with a server but no sign-in method
    // gets "Password" here, and the loop then finds it; read earlier, the method would come out as
    // its default.
    SettingsMigration::run(store);
    Options options;
    for (const OptionKey& option : optionKeys) {
        const QVariant value = store.value(option.key->path());
        options.*option.member = value.isValid() ? value.toString() : option.key->defaultValue();
    }
    return options;
}

bool SettingsStore::saveOptions(const Options& options)
{
    QSettings store = openStore();
    // Keys outside the table and the format version, such as the windows' places, stay as they
    // are.
    for (const OptionKey& option : optionKeys)
        store.setValue(option.key->path(), options.*option.member);
    // Marks the file as current. Without it a newly written file would count as version 0, and the
    // next load would run the migration steps on values already in the current format.
    store.setValue(SettingKeys::formatVersion.path(), Version);
    // status() can only tell about the write once sync() has tried it.
    store.sync();
    return store.status() == QSettings::NoError;
}

// Reads the number without migrating, so a call before the first loadOptions() still sees an older
// file's version.
int SettingsStore::version()
{
    return openStore().value(SettingKeys::formatVersion.path(), 0).toInt();
}

QString SettingsStore::trustedCertificate(const QString& server, int port)
{
    // Letter case is dropped from the server: "Mail.Example.org" with port 465 is looked up as
    // "mail.example.org:465". setTrustedCertificate() must build the key the same way, or a kept
    // digest is not found again.
    return read(QString::fromLatin1(SettingKeys::Certificates), QStringLiteral("%1:%2").arg(server.toLower()).arg(port), QString());
}

void SettingsStore::setTrustedCertificate(const QString& server, int port, const QString& sha256Hex)
{
    write(QString::fromLatin1(SettingKeys::Certificates), QStringLiteral("%1:%2").arg(server.toLower()).arg(port), sha256Hex);
}

namespace {

QString readKey(const SettingKey& key)
{
    return SettingsStore::read(QString::fromLatin1(key.section), key.key(), key.defaultValue());
}

void writeKey(const SettingKey& key, const QString& value)
{
    SettingsStore::write(QString::fromLatin1(key.section), key.key(), value);
}

// One text holds all the addresses, separated by tabs. Skipping empty parts turns an empty text
// into an empty list, not into a list with one empty address.
QStringList checkedSenders()
{
    return readKey(SettingKeys::checkedSenders).split(u'\t', Qt::SkipEmptyParts);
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
    // An address with a tab would come back from the list as two, so it is not kept. An empty or
    // already listed one leaves the file untouched.
    if (key.isEmpty() || key.contains(u'\t') || senders.contains(key))
        return;
    senders.append(key);
    writeKey(SettingKeys::checkedSenders, senders.join(u'\t'));
}

bool SettingsStore::offersSenderCheck()
{
    // Compared with "No" and not with "Yes", so any other text, even "no", leaves the offer on.
    return readKey(SettingKeys::offerSenderCheck) != QLatin1String("No");
}

void SettingsStore::setOffersSenderCheck(bool offers)
{
    writeKey(SettingKeys::offerSenderCheck, offers ? QStringLiteral("Yes") : QStringLiteral("No"));
}

// Field names are simplified headings: a tab never stands in one.
QStringList SettingsStore::hiddenFields()
{
    return readKey(SettingKeys::hiddenFields).split(u'\t', Qt::SkipEmptyParts);
}

void SettingsStore::setHiddenFields(const QStringList& names)
{
    // Replaces the whole list. An empty one is kept as an empty text, which hiddenFields() reads
    // back as no names.
    writeKey(SettingKeys::hiddenFields, names.join(u'\t'));
}

QString SettingsStore::listFolder()
{
    return readKey(SettingKeys::listFolder);
}

void SettingsStore::setListFolder(const QString& folder)
{
    writeKey(SettingKeys::listFolder, folder);
}

QString SettingsStore::fileName()
{
    // The path is known even when the file does not exist yet.
    return openStore().fileName();
}
