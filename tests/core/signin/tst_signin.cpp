/*
 * Checks which sign-in method a mail server's name and an application id lead to, and how the PKCE
 * values are made. The server tests are driven by tables: QtTest runs the slot ending in _data
 * first, then its namesake once for each row, which fetches the columns by name. The rows hold the
 * wording shown to the user, so a reworded reason needs its rows changed too. The PKCE test has no
 * table: it runs /usr/bin/python3 and compares with what that prints, so it needs that interpreter
 * on the machine.
 */
#include "core/signin/AccountSettings.h"
#include "core/signin/OAuthProvider.h"
#include "core/signin/Pkce.h"
#include "TestEnvironment.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

// The slots share no state: each builds the settings or verifiers it needs, so one can be run
// alone or in any order.
class tst_SignIn : public QObject
{
    Q_OBJECT

private slots:
    // The provider comes from the server's name, and only from an exact one.
    void providerForServer_data()
    {
        QTest::addColumn<QString>("server");
        // An empty provider marks a server for which forServer() must find nothing.
        QTest::addColumn<QString>("provider");
        QTest::newRow("Microsoft 365") << "smtp.office365.com" << "Microsoft account";
        QTest::newRow("Outlook.com, capitals and a final dot") << " SMTP-Mail.Outlook.com. " << "Microsoft account";
        QTest::newRow("Gmail") << "smtp.gmail.com" << "Google account";
        // This name and the next contain a known server's name in full. A match by prefix would
        // accept this one, a match by suffix the next.
        QTest::newRow("a name that only ends like it") << "smtp.gmail.com.example.org" << "";
        QTest::newRow("a name that only begins like it") << "evil-smtp.office365.com" << "";
        QTest::newRow("another server") << "mail.example.org" << "";
    }

    void providerForServer()
    {
        QFETCH(QString, server);
        QFETCH(QString, provider);
        const std::optional<OAuthProvider> found = OAuthProvider::forServer(server);
        // No provider becomes a null QString, which compares equal to the empty text in the row.
        QCOMPARE(found ? found->name : QString(), provider);
        if (found && found->kind == OAuthProvider::Kind::Microsoft) {
            // The extra parentheses keep the macro from splitting its arguments at the comma
            // inside the braces; the one-element list below has no such comma.
            QCOMPARE(found->scopes, (QStringList{"https://outlook.office.com/SMTP.Send", "offline_access"}));
            QVERIFY(found->deviceCodeEndpoint.startsWith("https://login.microsoftonline.com/"));
        }
        if (found && found->kind == OAuthProvider::Kind::Google)
            QCOMPARE(found->scopes, QStringList{"https://mail.google.com/"});
    }

    // Automatic: the account's sign-in only where an application id is there
    // for it (built in or typed), else the password, and the reason shown.
    void automaticChoice_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("id"); // "built in", "typed", or "none"
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("reason"); // how it begins
        const QString typed = "and the application (client) id below is typed for it.";
        const QString builtIn = "and this copy of Vardelo brings an application (client) id for it.";
        // Stops before the provider's name, so that the Google and Microsoft rows can share it and
        // add their own ending.
        const QString noId = "but this copy of Vardelo has no application (client) id for signing in with a";
        QTest::newRow("Gmail, built in") << "smtp.gmail.com" << "built in" << "Google"
                                         << "Automatic signs in with your Google account: smtp.gmail.com is its server, " + builtIn;
        QTest::newRow("Gmail, typed") << "smtp.gmail.com" << "typed" << "Google"
                                      << "Automatic signs in with your Google account: smtp.gmail.com is its server, " + typed;
        QTest::newRow("Gmail, none") << "smtp.gmail.com" << "none" << "Password"
                                     << "Automatic signs in with the password: smtp.gmail.com is Google's, " + noId
                                            + " Google account. Type an app password";
        // An id of nothing but blanks counts as no id, so the choice falls back to the password.
        QTest::newRow("Gmail, blanks typed") << "smtp.gmail.com" << "blanks" << "Password"
                                             << "Automatic signs in with the password: smtp.gmail.com is Google's, " + noId;
        QTest::newRow("Microsoft 365, built in")
            << "smtp.office365.com" << "built in" << "Microsoft"
            << "Automatic signs in with your Microsoft account: smtp.office365.com is its server, " + builtIn;
        QTest::newRow("Microsoft 365, typed")
            << "smtp.office365.com" << "typed" << "Microsoft"
            << "Automatic signs in with your Microsoft account: smtp.office365.com is its server, " + typed;
        QTest::newRow("Microsoft 365, none") << "smtp.office365.com" << "none" << "Password"
                                             << "Automatic signs in with the password: smtp.office365.com is Microsoft's, " + noId
                                                    + " Microsoft account.";
        // The reason names the server without the blanks around it but keeps its capitals and
        // final dot, although the match ignores them.
        QTest::newRow("Outlook.com, none") << " SMTP-Mail.Outlook.com. " << "none" << "Password"
                                           << "Automatic signs in with the password: SMTP-Mail.Outlook.com. is Microsoft's";
        QTest::newRow("another server, typed") << "mail.example.org" << "typed" << "Password"
                                               << "Automatic signs in with the password: mail.example.org is not a Microsoft or "
                                                  "Google server.";
        // An id alone is not enough: with a server of neither provider the password stays, whether
        // the id is typed or built in.
        QTest::newRow("another server, built in") << "mail.example.org" << "built in" << "Password"
                                                  << "Automatic signs in with the password: mail.example.org is not a";
        // An empty server gets a reason of its own rather than being called an unknown server,
        // even with an id typed.
        QTest::newRow("no server yet") << "" << "typed" << "Password"
                                       << "Automatic signs in with the password until a server is given on the Options page.";
    }
    void automaticChoice()
    {
        QFETCH(QString, server);
        QFETCH(QString, id);
        QFETCH(QString, method);
        QFETCH(QString, reason);
        AccountSettings account;
        // Only "typed" and "blanks" fill the field; for "built in" and "none" it stays empty, and
        // the next call makes the difference between those two.
        account.clientId = id == "typed" ? "the-organisations-id" : id == "blanks" ? "  " : "";
        // The build's id is passed in as an argument, so the rows for a build with an id and for
        // one without can both run in the same binary.
        const AccountSettings::Choice choice = account.automaticChoice(server, id == "built in" ? "the-builds-id" : "");
        QCOMPARE(AccountSettings::methodText(choice.method), method);
        // A row gives only the beginning of the reason, so the whole text is printed when it does
        // not match.
        QVERIFY2(choice.reason.startsWith(reason), qPrintable(choice.reason));
        // What a Send signs in with follows the choice: an account only
        // where one is chosen (this build brings no id).
        if (id != "built in") {
            const std::optional<AccountSettings::SignIn> signIn = account.signInFor(server, "ann@example.org");
            // No sign-in counts as "Password" here, so a row expecting Google or Microsoft fails
            // if signInFor() returns nothing.
            QCOMPARE(signIn ? AccountSettings::methodText(choice.method) : QStringLiteral("Password"), method);
            if (signIn)
                QCOMPARE(signIn->clientId, QStringLiteral("the-organisations-id"));
        }
    }

    // Verifiers and states are fresh, of the allowed characters and length;
    // the challenge is what Python's hashlib makes of the verifier.
    void pkce()
    {
        // 43 characters are what 32 bytes give in base64url without padding: 256 bits at 6 a
        // character is 42.67, rounded up.
        const QRegularExpression unreserved(QStringLiteral("^[A-Za-z0-9_-]{43}$"));
        QList<QByteArray> verifiers;
        for (int i = 0; i < 3; ++i) {
            const QByteArray verifier = Pkce::newVerifier();
            QVERIFY2(unreserved.match(QString::fromLatin1(verifier)).hasMatch(), verifier.constData());
            // Looked up before it is added, so each new verifier is compared only with the earlier
            // ones.
            QVERIFY(!verifiers.contains(verifier));
            verifiers << verifier;
        }
        QVERIFY(Pkce::newState() != Pkce::newState());
        QVERIFY(Pkce::newState().size() >= 32);

        // A fixed verifier joins the three fresh ones, so that one input is the same in every run.
        verifiers << QByteArray("dBjftJeZ4CVP-mJ92K9ndOn-CbT4BKr8stGZvk82TFk");
        QProcess python;
        // Everything after the -c script goes to sys.argv, so a verifier that begins with "-" is
        // not taken for an option of Python. The script prints one challenge a line, with the "="
        // padding stripped.
        QStringList arguments{"-c", "import base64,hashlib,sys\n"
                                    "for v in sys.argv[1:]:\n"
                                    "    print(base64.urlsafe_b64encode(hashlib.sha256(v.encode()).digest()).rstrip(b'=').decode())"};
        for (const QByteArray& v : verifiers)
            arguments << QString::fromLatin1(v);
        python.start("/usr/bin/python3", arguments);
        // False also when Python cannot be started, not only after 20 seconds.
        QVERIFY(python.waitForFinished(20000));
        // Without trimmed() the last newline would add an empty fifth element to the four
        // challenges.
        const QList<QByteArray> expected = python.readAllStandardOutput().trimmed().split('\n');
        // Must come before the loop, which indexes both lists with the same i. It also catches a
        // script that stopped early, since the exit code is not looked at.
        QCOMPARE(expected.size(), verifiers.size());
        for (int i = 0; i < verifiers.size(); ++i)
            QCOMPARE(Pkce::challenge(verifiers[i]), expected[i]);
    }
};

// Makes a main() with a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(tst_SignIn)
#include "tst_signin.moc"
