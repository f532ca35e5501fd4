/*
 * Checks that settings keep their meaning on the way to the INI file and back, at three levels:
 * the texts in SettingsStore::Options, the typed values in Settings and the window geometry in
 * WindowState. The tests share one file, SettingsStore::fileName(), and init() clears it before a
 * test or data row runs, so none may rely on what another left behind. Several write at one level
 * and read at another, or open the file with a plain QSettings, so that a mistake made alike in
 * saving and loading still shows. Migration runs inside loading, so the order of load and version
 * check matters.
 */
#include "core/settings/Settings.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/WindowState.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QtTest>

namespace {

QString fixture(const QString& name)
{
    // The macro has to be a string literal, because the compiler joins it with "/settings/" before
    // QStringLiteral makes one constant of the two. For "version-0.ini" the result ends in
    // "/settings/version-0.ini".
    return QStringLiteral(VARDELO_FIXTURES "/settings/") + name;
}

// The store's file becomes this text.
void installFile(const QByteArray& text)
{
    // QFile creates a file but not its folder, and a cleared home may not have the folder yet.
    QDir().mkpath(QFileInfo(SettingsStore::fileName()).absolutePath());
    QFile file(SettingsStore::fileName());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // write() returns the number of bytes it took, or -1 on failure, so a short write fails here
    // too. The bytes are flushed when file is destroyed at the end of this function, before the
    // caller loads anything.
    QCOMPARE(file.write(text), text.size());
}

// Gives the bytes and not parsed values, so that a different key order, quoting or line end counts
// as a change. A missing or unreadable file gives an empty array.
QByteArray fileText()
{
    QFile file(SettingsStore::fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An unreadable fixture gives an empty array and no failure of its own, so the user of the text
// has to notice. aFileOfTodaysFormatReadsTheSame() checks for it; in the migration table an empty
// array means "no file", and the version 0 row then fails because it expects Password and gets
// Automatic.
QByteArray readFixture(const QString& name)
{
    QFile file(fixture(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// A slot whose name ends in _data fills the table for the slot of the same name without the
// ending, and QtTest runs that slot once per row.
class tst_SettingsStore : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before every row as well as before every plain test, so a row of the
    // migration table does not see the file of the row before it.
    void init() { TestEnvironment::clearSettings(); }

    // Use Default: the port a connection of the chosen security is made
    // on; 25 (blocked on many home connections) only without security.
    void defaultPortFollowsTheSecurity_data()
    {
        QTest::addColumn<SmtpSecurity::Mode>("mode");
        // The port is a text, as in Options, where something like "twenty-five" has to survive as
        // it was typed.
        QTest::addColumn<QString>("port");
        QTest::newRow("none") << SmtpSecurity::Mode::None << "25";
        QTest::newRow("STARTTLS") << SmtpSecurity::Mode::StartTls << "587";
        QTest::newRow("SSL/TLS") << SmtpSecurity::Mode::ImplicitTls << "465";
    }

    void defaultPortFollowsTheSecurity()
    {
        QFETCH(SmtpSecurity::Mode, mode);
        QFETCH(QString, port);
        QCOMPARE(Settings::defaultPort(mode), port);
    }

    void storeLivesInTheIsolatedHome()
    {
        // The tests in this class clear and overwrite this file, so it must lie under the test
        // root and not in the home of whoever runs them. The path is printed on failure to show
        // where it went.
        QVERIFY2(SettingsStore::fileName().startsWith(TestEnvironment::root()), qPrintable(SettingsStore::fileName()));
    }

    void firstRunGivesDefaults()
    {
        // init() has cleared the settings, so what comes back here are the defaults. QCOMPARE
        // takes a null and an empty QString as equal, so either passes for the fields without a
        // default text.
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
        // These values are ones the INI format treats specially when they are not escaped: blanks
        // at the ends are trimmed, a comma splits the value into a list, a semicolon starts a
        // comment, a backslash starts an escape and a leading @ marks a stored variant. "Smith,
        // Jones" read back as a list of two would give an empty text from QVariant::toString().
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
        // Aggregate initialization fills the first ten members in the order they are declared; the
        // members after them keep their defaults. The comparison below covers those too, so saving
        // must not disturb them.
        const SettingsStore::Options written{value, value, value, value, value, value, value, value, value, value};
        SettingsStore::saveOptions(written);
        QCOMPARE(SettingsStore::loadOptions(), written);
    }

    void emptyPortPresentIsNotTheDefault()
    {
        SettingsStore::Options options;
        // The user cleared the field: the key has to be written with an empty value, because a
        // missing key reads as "25". Leaving out empty values when saving would bring the default
        // back at the next start.
        options.port = QString();
        SettingsStore::saveOptions(options);
        QCOMPARE(SettingsStore::loadOptions().port, QString());

        QSettings raw(SettingsStore::fileName(), QSettings::IniFormat);
        QVERIFY(raw.contains(QStringLiteral("Options/Port")));
        // With the key gone, the same load has to fall back to the default, which shows that
        // presence decides and not emptiness. sync() writes the removal to the file before the
        // store reads it again.
        raw.remove(QStringLiteral("Options/Port"));
        raw.sync();
        QCOMPARE(SettingsStore::loadOptions().port, QStringLiteral("25"));
    }

    void keysAreTheDocumentedOnes()
    {
        // Only the first fourteen members are given, yet the list below has keys for the rest as
        // well, so saving writes a key even where the member still has its default.
        SettingsStore::saveOptions(SettingsStore::Options{"n", "o", "e", "s", "p", "STARTTLS", "ann", "", "", "No", "Yes", "30", "Minute", "2000"});
        QSettings raw(SettingsStore::fileName(), QSettings::IniFormat);
        raw.beginGroup(QStringLiteral("Options"));
        QStringList keys = raw.childKeys();
        keys.sort();
        // childKeys() promises no useful order, so the keys are sorted first and the expected list
        // must be in plain character order. A new setting needs its key added here at its sorted
        // place; renaming a key fails here because existing files would no longer be read.
        QCOMPARE(keys, (QStringList{"Ask Before Large Batches", "Daily Limit", "EMail", "Go On Past Refusals",
                                    "Keep Batches", "Keep Months", "Mailbox Copy Each", "Mailbox Copy To Sent", "Mailbox Folder", "Mailbox Handled Folder", "Mailbox Move Handled", "Mailbox Port",
                                    "Mailbox Security", "Mailbox Sent Folder", "Mailbox Server", "Mailbox Sign-In", "Mailbox User", "Organization", "Pace", "Pace Per",
                                    "Port", "Reply-To", "Security", "Sending Hours", "Server", "Sign-In", "Sign-In Authorization Address", "Sign-In Client Id",
                                    "Sign-In Code Address", "Sign-In Scopes", "Sign-In Token Address", "Sign-In User", "Unsubscribe Address",
                                    "Unsubscribe Footer", "Unsubscribe Web Address", "User Name"}));
        // The values are short and differ from each other, so two members written under each
        // other's key would show.
        QCOMPARE(raw.value(QStringLiteral("User Name")).toString(), QStringLiteral("n"));
        QCOMPARE(raw.value(QStringLiteral("Organization")).toString(), QStringLiteral("o"));
        QCOMPARE(raw.value(QStringLiteral("EMail")).toString(), QStringLiteral("e"));
        QCOMPARE(raw.value(QStringLiteral("Server")).toString(), QStringLiteral("s"));
        QCOMPARE(raw.value(QStringLiteral("Port")).toString(), QStringLiteral("p"));
        QCOMPARE(raw.value(QStringLiteral("Security")).toString(), QStringLiteral("STARTTLS"));
        QCOMPARE(raw.value(QStringLiteral("Sign-In User")).toString(), QStringLiteral("ann"));
    }

    // A new file signs in by the server's name; a file from before account
    // sign-in goes on with the password it had.
    void signInMethodOfOlderFiles()
    {
        QCOMPARE(Settings::load().account.method, AccountSettings::Method::Automatic);
        // write() puts a server into a file that has no sign-in method, which is how a file from
        // before account sign-in looks. Loading then has to give Password, although the same load
        // gave Automatic while there was no server.
        SettingsStore::write("Options", "Server", "smtp.office365.com");
        QCOMPARE(Settings::load().account.method, AccountSettings::Method::Password);
        Settings settings = Settings::load();
        settings.account = AccountSettings{AccountSettings::Method::Other, "http://127.0.0.1:1/a", "http://127.0.0.1:1/t", "",
                                           "scope.one offline_access", "my-id"};
        // The typed settings go to the file and come back; comparing the stored texts covers every
        // member that toStored() writes, not just the account.
        QVERIFY(settings.save());
        QCOMPARE(Settings::load().toStored(), settings.toStored());
        // With the method Other, the provider comes from the stored addresses and not from the
        // server's name, even for a name that Automatic could know. The scopes are stored as one
        // text and split at the blank into two entries.
        QCOMPARE(Settings::load().account.providerFor("smtp.office365.com")->scopes, (QStringList{"scope.one", "offline_access"}));
    }

    void trustedCertificatesByServerAndPort()
    {
        // Nothing is stored yet, so the answer is empty. After storing, the lookup with small
        // letters has to find the entry made with capitals, since host names do not depend on
        // case. The port is part of the key: trust given for 465 must not extend to 587 on the
        // same host.
        QCOMPARE(SettingsStore::trustedCertificate("Mail.Example.org", 465), QString());
        SettingsStore::setTrustedCertificate("Mail.Example.org", 465, "ab01");
        QCOMPARE(SettingsStore::trustedCertificate("mail.example.org", 465), QStringLiteral("ab01"));
        QCOMPARE(SettingsStore::trustedCertificate("mail.example.org", 587), QString());
    }

    // What the file holds, and what the program then uses.
    void typedValuesFromTheFile_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // as Settings gives it, written as text by the test
        QTest::newRow("security STARTTLS") << "Security" << "STARTTLS" << "starttls";
        QTest::newRow("security SSL/TLS") << "Security" << "SSL/TLS" << "implicit";
        // An unknown text falls back to a defined value and not to a guess: "ssl" is not read as
        // SSL/TLS, "Day" gives minute, and "-5" and "ten" both give a pace of 0.
        QTest::newRow("security unknown") << "Security" << "ssl" << "none";
        QTest::newRow("refusals Yes") << "Go On Past Refusals" << "Yes" << "true";
        QTest::newRow("refusals yes (only Yes counts)") << "Go On Past Refusals" << "yes" << "false";
        QTest::newRow("pace with blanks") << "Pace" << " 30 " << "30";
        QTest::newRow("pace negative") << "Pace" << "-5" << "0";
        QTest::newRow("pace not a number") << "Pace" << "ten" << "0";
        QTest::newRow("per hour") << "Pace Per" << "hour" << "hour";
        QTest::newRow("per unknown") << "Pace Per" << "Day" << "minute";
        QTest::newRow("footer Yes") << "Unsubscribe Footer" << "Yes" << "true";
        QTest::newRow("daily limit") << "Daily Limit" << "2000" << "2000";
    }

    void typedValuesFromTheFile()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // The text goes into the file past the typed settings, as if the file had been edited by
        // hand, so Settings::load() has to cope with values that Settings itself would not write.
        SettingsStore::write("Options", key, text);
        const Settings settings = Settings::load();
        const auto mode = [](SmtpSecurity::Mode m) {
            return m == SmtpSecurity::Mode::StartTls ? "starttls" : m == SmtpSecurity::Mode::ImplicitTls ? "implicit" : "none";
        };
        const auto flag = [](bool b) { return QString::fromLatin1(b ? "true" : "false"); };
        QString got;
        if (key == "Security")
            got = QString::fromLatin1(mode(settings.security));
        else if (key == "Go On Past Refusals")
            got = flag(settings.sending.goOnPastRefusals);
        else if (key == "Pace")
            got = QString::number(settings.sending.pace);
        else if (key == "Pace Per")
            got = settings.sending.per == SendingOptions::Per::Hour ? "hour" : "minute";
        else if (key == "Unsubscribe Footer")
            got = flag(settings.unsubscribe.footer);
        else if (key == "Daily Limit")
            got = QString::number(settings.sending.dailyCap);
        // A row with a key that has no branch above leaves got empty and fails here, so a new key
        // needs both a row and a branch.
        QCOMPARE(got, expected);
    }

    // A file written by the program before the settings had types reads
    // back into the same texts, and gains only its format version.
    void aFileOfTheProgramOpensUnchanged()
    {
        // The blanks around Ann, the comma and the braces are there to show that going through the
        // typed settings neither trims nor rewrites a text.
        const SettingsStore::Options written{" Ann ", "Org, Inc.", "ann@example.org", "smtp.example.org", "587",
                                             "SSL/TLS", "ann", "leave@example.org", "https://example.org/l?e={E-Mail Address}",
                                             "Yes", "Yes", "30", "Hour", "2000"};
        SettingsStore::saveOptions(written);
        // Removing the group takes the version with it, which makes this a file of version 0. The
        // temporary QSettings is destroyed at the end of the statement and writes the change then,
        // so the next line already sees it.
        QSettings(SettingsStore::fileName(), QSettings::IniFormat).remove(QStringLiteral("Format"));
        QCOMPARE(SettingsStore::version(), 0);
        // Loading runs the step from version 0, which sets Password where a server is present.
        // This file already has a Sign-In key from saveOptions(), and the comparison after this
        // shows that the step leaves such a key alone.
        QVERIFY(Settings::load().save());
        QCOMPARE(SettingsStore::loadOptions(), written);
        QCOMPARE(SettingsStore::version(), SettingsStore::Version);
    }

    // A file the program wrote in today's format, every section it keeps,
    // reads the same, and reading it changes nothing in it.
    void aFileOfTodaysFormatReadsTheSame()
    {
        const QByteArray written = readFixture(QStringLiteral("version-1.ini"));
        QVERIFY(!written.isEmpty());
        installFile(written);
        QCOMPARE(SettingsStore::version(), 1);
        // Every member that the fixture sets is given here by name, so a mistake in one member
        // does not shift the others as it would in an initializer list. The values mostly differ
        // from the defaults, because a key that is not read would otherwise pass unnoticed.
        SettingsStore::Options expected;
        expected.userName = QStringLiteral(" Ann Lee ");
        expected.organization = QStringLiteral("Choir, Inc. \"Ørsted\"");
        expected.email = QStringLiteral("ann@example.org");
        expected.server = QStringLiteral("smtp.example.org");
        expected.port = QStringLiteral("587");
        expected.security = QStringLiteral("STARTTLS");
        expected.signInUser = QStringLiteral("ann");
        expected.signInMethod = QStringLiteral("Other");
        expected.signInAuthorization = QStringLiteral("https://login.example.org/authorize");
        expected.signInToken = QStringLiteral("https://login.example.org/token");
        expected.signInDeviceCode = QStringLiteral("https://login.example.org/device");
        expected.signInScopes = QStringLiteral("smtp offline_access");
        expected.signInClientId = QStringLiteral("my-id");
        expected.unsubscribeMail = QStringLiteral("leave@example.org");
        expected.unsubscribeWeb = QStringLiteral("https://example.org/l?e={E-Mail Address}");
        expected.unsubscribeFooter = QStringLiteral("Yes");
        expected.goOnPastRefusals = QStringLiteral("Yes");
        expected.pace = QStringLiteral("30");
        expected.pacePer = QStringLiteral("Hour");
        expected.dailyLimit = QStringLiteral("2000");
        expected.askBeforeLargeBatch = QStringLiteral("No");
        expected.keepBatches = QStringLiteral("12");
        expected.keepMonths = QStringLiteral("6");
        expected.replyTo = QStringLiteral("office@example.org");
        expected.mailboxServer = QStringLiteral("imap.example.org");
        expected.mailboxPort = QStringLiteral("143");
        expected.mailboxSecurity = QStringLiteral("STARTTLS");
        expected.mailboxUser = QStringLiteral("ann@example.org");
        expected.mailboxFolder = QStringLiteral("Bounces/Vardelo");
        expected.mailboxMoveHandled = QStringLiteral("Yes");
        expected.mailboxHandledFolder = QStringLiteral("Done; 日本語");
        expected.mailboxSignIn = QStringLiteral("Account");
        expected.mailboxSentFolder = QStringLiteral("Sent Items");
        expected.mailboxCopyToSent = QStringLiteral("No");
        QCOMPARE(SettingsStore::loadOptions(), expected);
        QCOMPARE(SettingsStore::trustedCertificate("mail.example.org", 465), QStringLiteral("ab01cd"));
        QVERIFY(SettingsStore::senderChecked("Office@Example.org"));
        QVERIFY(!SettingsStore::offersSenderCheck());
        QCOMPARE(SettingsStore::hiddenFields(), (QStringList{"Company", "City"}));
        QCOMPARE(SettingsStore::listFolder(), QStringLiteral("/home/ann/lists"));
        // A negative left edge is valid: the window stood on a screen to the left of the main one.
        // Range checks on loading must let it through.
        QCOMPARE(WindowState::load(QStringLiteral("Main Window")), (WindowState{QRect(-1200, 40, 900, 640), true}));
        // This has to come before the save below. It compares bytes, so a load that rewrote the
        // file with the same values in another layout would fail.
        QCOMPARE(fileText(), written);
        // Saved again unchanged, it reads the same.
        QVERIFY(SettingsStore::saveOptions(expected));
        QCOMPARE(SettingsStore::loadOptions(), expected);
    }

    // What each typed setting starts as is what the table's texts read as.
    void typedDefaultsAreTheTablesOnes()
    {
        // The defaults exist twice, as initial values of the typed members and as texts in the
        // table of keys. Changing one without the other would make a first run differ from a file
        // that lacks the key.
        QCOMPARE(Settings().toStored(), SettingsStore::Options());
        QCOMPARE(MailboxSettings().folder, SettingKeys::mailboxFolder.defaultValue());
    }

    // Each step of the migration runs on the files of the version it
    // upgrades, once; the file then records the current version.
    void migrationRunsFromTheVersion_data()
    {
        QTest::addColumn<QByteArray>("file");  // empty: no file
        QTest::addColumn<QString>("signIn");   // as loaded
        QTest::addColumn<QString>("stored");   // the Sign-In key in the file after the load; "-": none
        QTest::addColumn<int>("version");      // the file's after the load
        // This table is built before init() runs, so the rows carry the text of the file and the
        // test itself installs it. The version 0 row expects the key in the file as well as in the
        // result: the step writes its decision down, so that it does not depend on the server name
        // later.
        QTest::newRow("version 0 with a server: the password as before")
            << readFixture(QStringLiteral("version-0.ini")) << "Password" << "Password" << 1;
        QTest::newRow("version 0 without a server: by the server's name")
            << QByteArray("[Options]\nEMail=ann@example.org\n") << "Automatic" << "-" << 1;
        QTest::newRow("version 1 without a sign-in: no step runs")
            << QByteArray("[Format]\nVersion=1\n\n[Options]\nServer=smtp.office365.com\n") << "Automatic" << "-" << 1;
        // A file with version 7 comes from a newer program. Neither its keys nor its version may
        // be changed, or that program would run its steps again on data already upgraded.
        QTest::newRow("a later version is left as it is")
            << QByteArray("[Format]\nVersion=7\n\n[Options]\nServer=smtp.office365.com\n") << "Automatic" << "-" << 7;
        QTest::newRow("no file: nothing is written") << QByteArray() << "Automatic" << "-" << 0;
    }

    void migrationRunsFromTheVersion()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, signIn);
        QFETCH(QString, stored);
        QFETCH(int, version);
        if (!file.isEmpty())
            installFile(file);
        // The load comes first because it runs the migration; version() only reports what the file
        // holds and would still give 0 for an old file.
        QCOMPARE(SettingsStore::loadOptions().signInMethod, signIn);
        QCOMPARE(SettingsStore::version(), version);
        QSettings raw(SettingsStore::fileName(), QSettings::IniFormat);
        // The fallback "-" tells a missing key from an empty one. It separates "Automatic because
        // nothing is stored" from "Automatic written to the file".
        QCOMPARE(raw.value(QStringLiteral("Options/Sign-In"), QStringLiteral("-")).toString(), stored);
        if (file.isEmpty()) {
            // Loading defaults must not leave a file behind. The QSettings above does not create
            // one either, as nothing was set through it.
            QVERIFY(!QFile::exists(SettingsStore::fileName()));
            return;
        }
        // Read again, the upgraded file gives the same.
        QCOMPARE(SettingsStore::loadOptions().signInMethod, signIn);
    }

    void readAndWriteSingleKeys()
    {
        QCOMPARE(SettingsStore::read("Options", "Server", "fallback"), QStringLiteral("fallback"));
        SettingsStore::write("Options", "Server", QString());
        // An empty text that was written counts as a value, so the fallback is used only when the
        // key is missing.
        QCOMPARE(SettingsStore::read("Options", "Server", "fallback"), QString());
        SettingsStore::write("Options", "Server", "smtp.example.org");
        QCOMPARE(SettingsStore::read("Options", "Server", "fallback"), QStringLiteral("smtp.example.org"));
    }

    void windowStateRoundTrips()
    {
        QCOMPARE(WindowState::load(QStringLiteral("Main Window")), WindowState());
        const WindowState kept{QRect(-1200, 40, 900, 640), true};
        kept.save(QStringLiteral("Main Window"));
        QCOMPARE(WindowState::load(QStringLiteral("Main Window")), kept);
        // Each window has keys of its own, readable in the file.
        QCOMPARE(WindowState::load(QStringLiteral("Preview")), WindowState());
        // The keys are the window's name, a blank and the part, in the group Windows: the width
        // 900 is stored under "Main Window Width". The flag is written as Yes, like the flags in
        // Options, so that a person can read the file.
        QSettings file(SettingsStore::fileName(), QSettings::IniFormat);
        QCOMPARE(file.value(QStringLiteral("Windows/Main Window Width")).toString(), QStringLiteral("900"));
        QCOMPARE(file.value(QStringLiteral("Windows/Main Window Maximized")).toString(), QStringLiteral("Yes"));

        WindowState::saveSize(QStringLiteral("Import"), QSize(700, 500));
        QCOMPARE(WindowState::loadSize(QStringLiteral("Import")), QSize(700, 500));
        // A window without a stored size gives an invalid QSize, which the caller can tell from a
        // real one and answer with its own default.
        QVERIFY(!WindowState::loadSize(QStringLiteral("Help")).isValid());
    }

    void damagedWindowStateIsIgnored_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // The rows cover text, zero, negative, too large and empty, spread over the position and
        // the size, since each key is read from the file on its own.
        QTest::newRow("width not a number") << "Width" << "wide";
        QTest::newRow("zero height") << "Height" << "0";
        QTest::newRow("negative width") << "Width" << "-640";
        QTest::newRow("absurd width") << "Width" << "99999999";
        QTest::newRow("absurd left") << "Left" << "-5000000";
        QTest::newRow("empty top") << "Top" << "";
    }

    void damagedWindowStateIsIgnored()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        // A good state is saved first, so the one key replaced below is the only thing wrong with
        // it.
        WindowState{QRect(10, 20, 800, 600), false}.save(QStringLiteral("Main Window"));
        SettingsStore::write(QStringLiteral("Windows"), QStringLiteral("Main Window ") + key, value);
        // One bad part discards the whole rectangle, even when only Left or Top is damaged.
        // Keeping the other three would place the window from a mixture of stored and made-up
        // numbers.
        QVERIFY(WindowState::load(QStringLiteral("Main Window")).normal.isEmpty());
    }
};

// No GUI application is needed: QRect and QSize belong to Qt Core, so the tests run without a
// display.
QTEST_GUILESS_MAIN(tst_SettingsStore)
#include "tst_settingsstore.moc"
