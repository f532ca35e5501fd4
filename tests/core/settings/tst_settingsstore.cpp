#include "core/settings/SettingsStore.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QSettings>
#include <QtTest>

class tst_SettingsStore : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestEnvironment::clearSettings(); }

    void storeLivesInTheIsolatedHome()
    {
        QVERIFY2(SettingsStore::fileName().startsWith(TestEnvironment::root()), qPrintable(SettingsStore::fileName()));
    }

    void firstRunGivesDefaults()
    {
        const SettingsStore::Options options = SettingsStore::loadOptions();
        QCOMPARE(options.userName, QString());
        QCOMPARE(options.organization, QString());
        QCOMPARE(options.email, QString());
        QCOMPARE(options.server, QString());
        QCOMPARE(options.port, QStringLiteral("25"));
        QCOMPARE(options.security, QStringLiteral("None"));
        QCOMPARE(options.signInUser, QString());
    }

    void valuesSurviveExactly_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("empty") << "";
        QTest::newRow("leading and trailing blanks") << "  mail.example.org  ";
        QTest::newRow("only blanks") << "   ";
        QTest::newRow("letters") << "twenty-five";
        QTest::newRow("number with blanks") << " 587 ";
        QTest::newRow("comma") << "Smith, Jones";
        QTest::newRow("quotes") << "\"quoted\" and 'single'";
        QTest::newRow("backslashes and semicolon") << "C:\\path;x=1 # not a comment";
        QTest::newRow("at sign") << "@Variant(abc)";
        QTest::newRow("looks like a bool") << "true";
        QTest::newRow("non-Latin letters") << "Ørsted Łódź Ελληνικά 日本語";
        QTest::newRow("tab") << "a\tb";
    }

    void valuesSurviveExactly()
    {
        QFETCH(QString, value);
        const SettingsStore::Options written{value, value, value, value, value, value, value, value, value, value};
        SettingsStore::saveOptions(written);
        QCOMPARE(SettingsStore::loadOptions(), written);
    }

    void emptyPortPresentIsNotTheDefault()
    {
        SettingsStore::Options options;
        options.port = QString();
        SettingsStore::saveOptions(options);
        QCOMPARE(SettingsStore::loadOptions().port, QString());

        QSettings raw(SettingsStore::fileName(), QSettings::IniFormat);
        QVERIFY(raw.contains(QStringLiteral("Options/Port")));
        raw.remove(QStringLiteral("Options/Port"));
        raw.sync();
        QCOMPARE(SettingsStore::loadOptions().port, QStringLiteral("25"));
    }

    void keysAreTheDocumentedOnes()
    {
        SettingsStore::saveOptions(SettingsStore::Options{"n", "o", "e", "s", "p", "STARTTLS", "ann", "", "", "No", "Yes", "30", "Minute", "2000"});
        QSettings raw(SettingsStore::fileName(), QSettings::IniFormat);
        raw.beginGroup(QStringLiteral("Options"));
        QStringList keys = raw.childKeys();
        keys.sort();
        QCOMPARE(keys, (QStringList{"Daily Limit", "EMail", "Go On Past Refusals", "Organization", "Pace", "Pace Per",
                                    "Port", "Security", "Server", "Sign-In User", "Unsubscribe Address",
                                    "Unsubscribe Footer", "Unsubscribe Web Address", "User Name"}));
        QCOMPARE(raw.value(QStringLiteral("User Name")).toString(), QStringLiteral("n"));
        QCOMPARE(raw.value(QStringLiteral("Organization")).toString(), QStringLiteral("o"));
        QCOMPARE(raw.value(QStringLiteral("EMail")).toString(), QStringLiteral("e"));
        QCOMPARE(raw.value(QStringLiteral("Server")).toString(), QStringLiteral("s"));
        QCOMPARE(raw.value(QStringLiteral("Port")).toString(), QStringLiteral("p"));
        QCOMPARE(raw.value(QStringLiteral("Security")).toString(), QStringLiteral("STARTTLS"));
        QCOMPARE(raw.value(QStringLiteral("Sign-In User")).toString(), QStringLiteral("ann"));
    }

    void trustedCertificatesByServerAndPort()
    {
        QCOMPARE(SettingsStore::trustedCertificate("Mail.Example.org", 465), QString());
        SettingsStore::setTrustedCertificate("Mail.Example.org", 465, "ab01");
        QCOMPARE(SettingsStore::trustedCertificate("mail.example.org", 465), QStringLiteral("ab01"));
        QCOMPARE(SettingsStore::trustedCertificate("mail.example.org", 587), QString());
    }

    void readAndWriteSingleKeys()
    {
        QCOMPARE(SettingsStore::read("Options", "Server", "fallback"), QStringLiteral("fallback"));
        SettingsStore::write("Options", "Server", QString());
        QCOMPARE(SettingsStore::read("Options", "Server", "fallback"), QString());
        SettingsStore::write("Options", "Server", "smtp.example.org");
        QCOMPARE(SettingsStore::read("Options", "Server", "fallback"), QStringLiteral("smtp.example.org"));
    }
};

QTEST_GUILESS_MAIN(tst_SettingsStore)
#include "tst_settingsstore.moc"
