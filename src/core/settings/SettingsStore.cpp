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

SettingsStore::Options SettingsStore::loadOptions()
{
    const QSettings store = openStore();
    const QString section = QString::fromLatin1(OptionsSection);
    const auto get = [&](const char* key, const QString& defaultValue) {
        const QVariant value = store.value(path(section, QString::fromLatin1(key)));
        return value.isValid() ? value.toString() : defaultValue;
    };
    Options options;
    options.userName = get("User Name", QString());
    options.organization = get("Organization", QString());
    options.email = get("EMail", QString());
    options.server = get("Server", QString());
    options.port = get("Port", QStringLiteral("25"));
    options.security = get("Security", QStringLiteral("None"));
    options.signInUser = get("Sign-In User", QString());
    options.unsubscribeMail = get("Unsubscribe Address", QString());
    options.unsubscribeWeb = get("Unsubscribe Web Address", QString());
    options.unsubscribeFooter = get("Unsubscribe Footer", QStringLiteral("No"));
    options.goOnPastRefusals = get("Go On Past Refusals", QStringLiteral("No"));
    options.pace = get("Pace", QStringLiteral("0"));
    options.pacePer = get("Pace Per", QStringLiteral("Minute"));
    options.dailyLimit = get("Daily Limit", QStringLiteral("0"));
    return options;
}

void SettingsStore::saveOptions(const Options& options)
{
    QSettings store = openStore();
    const QString section = QString::fromLatin1(OptionsSection);
    store.setValue(path(section, QStringLiteral("User Name")), options.userName);
    store.setValue(path(section, QStringLiteral("Organization")), options.organization);
    store.setValue(path(section, QStringLiteral("EMail")), options.email);
    store.setValue(path(section, QStringLiteral("Server")), options.server);
    store.setValue(path(section, QStringLiteral("Port")), options.port);
    store.setValue(path(section, QStringLiteral("Security")), options.security);
    store.setValue(path(section, QStringLiteral("Sign-In User")), options.signInUser);
    store.setValue(path(section, QStringLiteral("Unsubscribe Address")), options.unsubscribeMail);
    store.setValue(path(section, QStringLiteral("Unsubscribe Web Address")), options.unsubscribeWeb);
    store.setValue(path(section, QStringLiteral("Unsubscribe Footer")), options.unsubscribeFooter);
    store.setValue(path(section, QStringLiteral("Go On Past Refusals")), options.goOnPastRefusals);
    store.setValue(path(section, QStringLiteral("Pace")), options.pace);
    store.setValue(path(section, QStringLiteral("Pace Per")), options.pacePer);
    store.setValue(path(section, QStringLiteral("Daily Limit")), options.dailyLimit);
}

QString SettingsStore::trustedCertificate(const QString& server, int port)
{
    return read(QStringLiteral("Certificates"), QStringLiteral("%1:%2").arg(server.toLower()).arg(port), QString());
}

void SettingsStore::setTrustedCertificate(const QString& server, int port, const QString& sha256Hex)
{
    write(QStringLiteral("Certificates"), QStringLiteral("%1:%2").arg(server.toLower()).arg(port), sha256Hex);
}

QString SettingsStore::fileName()
{
    return openStore().fileName();
}
