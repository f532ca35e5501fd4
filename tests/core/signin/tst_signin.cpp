/*
 * Checks two parts of the sign-in that run without a server: the lookup of an OAuth provider by
 * mail server name, and the PKCE values. The lookup runs once for each data row and compares the
 * provider's name, scopes and endpoint. The PKCE test makes its own verifiers and hands them to a
 * Python process, whose hashes are the reference, so it needs /usr/bin/python3 on the machine.
 */
#include "core/signin/OAuthProvider.h"
#include "core/signin/Pkce.h"
#include "TestEnvironment.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

class tst_SignIn : public QObject
{
    Q_OBJECT

private slots:
    // The provider comes from the server's name, and only from an exact one.
    void providerForServer_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("provider");
        QTest::newRow("Microsoft 365") << "smtp.office365.com" << "Microsoft account";
        // Blanks around the name, capitals and the final dot of a fully qualified name must not
        // hinder the match.
        QTest::newRow("Outlook.com, capitals and a final dot") << " SMTP-Mail.Outlook.com. " << "Microsoft account";
        QTest::newRow("Gmail") << "smtp.gmail.com" << "Google account";
        QTest::newRow("a name that only ends like it") << "smtp.gmail.com.example.org" << "";
        QTest::newRow("a name that only begins like it") << "evil-smtp.office365.com" << "";
        QTest::newRow("another server") << "mail.example.org" << "";
    }

    void providerForServer()
    {
        QFETCH(QString, server);
        QFETCH(QString, provider);
        const std::optional<OAuthProvider> found = OAuthProvider::forServer(server);
        // A lookup that finds nothing counts as an empty name, so the rows with "" assert that no
        // provider came back.
        QCOMPARE(found ? found->name : QString(), provider);
        if (found && found->kind == OAuthProvider::Kind::Microsoft) {
            QCOMPARE(found->scopes, (QStringList{"https://outlook.office.com/SMTP.Send", "offline_access"}));
            QVERIFY(found->deviceCodeEndpoint.startsWith("https://login.microsoftonline.com/"));
        }
        if (found && found->kind == OAuthProvider::Kind::Google)
            QCOMPARE(found->scopes, QStringList{"https://mail.google.com/"});
    }

    // Verifiers and states are fresh, of the allowed characters and length;
    // the challenge is what Python's hashlib makes of the verifier.
    void pkce()
    {
        // 32 bytes in base64url without padding take 43 characters: 256 bits at 6 a character is
        // 42.67, rounded up.
        const QRegularExpression unreserved(QStringLiteral("^[A-Za-z0-9_-]{43}$"));
        QList<QByteArray> verifiers;
        for (int i = 0; i < 3; ++i) {
            const QByteArray verifier = Pkce::newVerifier();
            QVERIFY2(unreserved.match(QString::fromLatin1(verifier)).hasMatch(), verifier.constData());
            QVERIFY(!verifiers.contains(verifier));
            verifiers << verifier;
        }
        QVERIFY(Pkce::newState() != Pkce::newState());
        QVERIFY(Pkce::newState().size() >= 32);

        // A fixed verifier joins the three random ones, so one input is the same in every run.
        verifiers << QByteArray("dBjftJeZ4CVP-mJ92K9ndOn-CbT4BKr8stGZvk82TFk");
        QProcess python;
        QStringList arguments{"-c", "import base64,hashlib,sys\n"
                                    "for v in sys.argv[1:]:\n"
                                    "    print(base64.urlsafe_b64encode(hashlib.sha256(v.encode()).digest()).rstrip(b'=').decode())"};
        for (const QByteArray& v : verifiers)
            arguments << QString::fromLatin1(v);
        python.start("/usr/bin/python3", arguments);
        QVERIFY(python.waitForFinished(20000));
        // Python prints one line for each argument. Without trimmed() the last newline would add
        // an empty fifth entry to the four expected.
        const QList<QByteArray> expected = python.readAllStandardOutput().trimmed().split('\n');
        // Compared before the loop, which uses the same index for both lists.
        QCOMPARE(expected.size(), verifiers.size());
        for (int i = 0; i < verifiers.size(); ++i)
            QCOMPARE(Pkce::challenge(verifiers[i]), expected[i]);
    }
};

QTEST_GUILESS_MAIN(tst_SignIn)
#include "tst_signin.moc"
