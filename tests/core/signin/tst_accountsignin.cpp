// Signing in with an account against a mock authorization server on
// loopback; the browser is a handler that follows the authorization
// address and posts the consent.
#include "core/signin/AccountSignIn.h"
#include "core/signin/AccountTokens.h"
#include "core/signin/DeviceCodeSignIn.h"
#include "TestEnvironment.h"
#include "servers/OAuthMock.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QUrlQuery>
#include <QtTest>

namespace {

// Where the listener for the answer is bound, from the kernel's table.
QString boundAddress(quint16 port)
{
    QFile table("/proc/net/tcp");
    if (!table.open(QIODevice::ReadOnly))
        return {};
    const QString hexPort = QStringLiteral("%1").arg(port, 4, 16, QLatin1Char('0')).toUpper();
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // local address, state 0A = listening
        if (fields.size() > 3 && fields[1].endsWith(":" + hexPort.toLatin1()) && fields[3] == "0A")
            return QString::fromLatin1(fields[1].left(8));
    }
    return {};
}

} // namespace

class tst_AccountSignIn : public QObject
{
    Q_OBJECT

private slots:
    // The whole sign-in: the browser opened, the consent given, the code
    // exchanged with its verifier; the listener was on loopback only and
    // is closed afterwards. Then the access token is renewed.
    void signInAndRenew()
    {
        OAuthMock server;
        QVERIFY(server.port());
        AccountSignIn signIn(server.provider(), "vardelo-test");
        TestBrowser browser;
        QString bound;
        quint16 listener = 0;
        connect(&signIn, &AccountSignIn::openBrowser, this, [&](const QUrl& address) {
            listener = signIn.listenerPort();
            bound = boundAddress(listener);
            QVERIFY(QUrlQuery(address).queryItemValue("redirect_uri").startsWith(QStringLiteral("http://127.0.0.1:%1").arg(listener)));
            browser.open(address);
        });
        std::optional<AccountSignIn::Tokens> tokens;
        bool finished = false;
        connect(&signIn, &AccountSignIn::finished, this, [&](std::optional<AccountSignIn::Tokens> t) {
            tokens = t;
            finished = true;
        });
        QVERIFY(signIn.start());
        QTRY_VERIFY_WITH_TIMEOUT(finished, 10000);
        QVERIFY2(tokens, qPrintable(signIn.error()));
        QVERIFY(!tokens->access.isEmpty() && !tokens->refresh.isEmpty());
        QVERIFY(tokens->expires > QDateTime::currentDateTimeUtc().addSecs(3000));
        QCOMPARE(bound, QStringLiteral("0100007F")); // 127.0.0.1, nothing else
        QCOMPARE(signIn.listenerPort(), 0);
        QTcpSocket late;
        late.connectToHost(QHostAddress::LocalHost, listener);
        QVERIFY(!late.waitForConnected(1000));

        finished = false;
        const QString first = tokens->access;
        signIn.renew(tokens->refresh);
        QTRY_VERIFY_WITH_TIMEOUT(finished, 10000);
        QVERIFY2(tokens, qPrintable(signIn.error()));
        QVERIFY(tokens->access != first);
    }

    // An answer whose state is not the request's is not taken; a denial
    // ends the sign-in with the service's word.
    void wrongStateAndDenial()
    {
        OAuthMock server;
        AccountSignIn signIn(server.provider(), "vardelo-test");
        TestBrowser browser;
        browser.stateInstead = QStringLiteral("forged-state");
        connect(&signIn, &AccountSignIn::openBrowser, this, [&](const QUrl& address) { browser.open(address); });
        bool finished = false;
        bool granted = false;
        connect(&signIn, &AccountSignIn::finished, this, [&](std::optional<AccountSignIn::Tokens> t) {
            finished = true;
            granted = t.has_value();
        });
        QVERIFY(signIn.start());
        QTest::qWait(1000);
        QVERIFY(!granted);
        signIn.cancel();
        QVERIFY(finished && !granted);
        QCOMPARE(signIn.listenerPort(), 0);

        AccountSignIn denied(server.provider(), "vardelo-test");
        TestBrowser no;
        no.consent = QStringLiteral("no");
        connect(&denied, &AccountSignIn::openBrowser, this, [&](const QUrl& address) { no.open(address); });
        std::optional<AccountSignIn::Tokens> tokens = AccountSignIn::Tokens{};
        finished = false;
        connect(&denied, &AccountSignIn::finished, this, [&](std::optional<AccountSignIn::Tokens> t) {
            tokens = t;
            finished = true;
        });
        QVERIFY(denied.start());
        QTRY_VERIFY_WITH_TIMEOUT(finished, 10000);
        QVERIFY(!tokens);
        QVERIFY2(denied.error().contains("access_denied"), qPrintable(denied.error()));
    }

    // The tokens of a run: fresh while more than half their life is left,
    // renewed for a live one; a revoked refresh token ends in words that
    // say to sign in again.
    void renewalAndRevocation()
    {
        OAuthMock server(4);
        AccountSignIn signIn(server.provider(), "vardelo-test");
        TestBrowser browser;
        connect(&signIn, &AccountSignIn::openBrowser, this, [&](const QUrl& address) { browser.open(address); });
        std::optional<AccountSignIn::Tokens> tokens;
        connect(&signIn, &AccountSignIn::finished, this, [&](std::optional<AccountSignIn::Tokens> t) { tokens = t; });
        QVERIFY(signIn.start());
        QTRY_VERIFY_WITH_TIMEOUT(tokens.has_value(), 10000);

        AccountTokens account(server.provider(), "vardelo-test", "ann@example.org");
        QVERIFY(!account.fresh());
        account.set(*tokens);
        QVERIFY(account.fresh());
        QVERIFY(!account.fresh(QDateTime::currentDateTimeUtc().addSecs(3)));
        QVERIFY(account.belongsTo(server.provider(), "vardelo-test", "Ann@Example.org"));
        QVERIFY(!account.belongsTo(server.provider(), "other-client", "ann@example.org"));

        QSignalSpy renewed(&account, &AccountTokens::renewed);
        account.renew();
        QVERIFY(renewed.wait(10000));
        QCOMPARE(renewed.takeFirst().at(0).toBool(), true);
        QVERIFY(account.accessToken() != tokens->access);
        QVERIFY(server.live(account.accessToken()));
        QCOMPARE(account.refreshToken(), tokens->refresh);

        QCOMPARE(server.post("/revoke", "token=" + QUrl::toPercentEncoding(account.refreshToken())), 200);
        account.renew();
        QVERIFY(renewed.wait(10000));
        QCOMPARE(renewed.takeFirst().at(0).toBool(), false);
        QVERIFY2(account.error().contains("invalid_grant"), qPrintable(account.error()));
        QCOMPARE(account.expiredText(), QStringLiteral("Your account sign-in has expired or was revoked. Press Send to sign in again."));
        AccountTokens microsoft(OAuthProvider::microsoft(), "id", "ann@example.org");
        QCOMPARE(microsoft.expiredText(), QStringLiteral("Your Microsoft sign-in has expired or was revoked. Press Send to sign in again."));
    }

    // Sign-in with a code: the code and the address shown, the user
    // entering it elsewhere; a declined code and Cancel end without tokens.
    void deviceCode_data()
    {
        QTest::addColumn<QString>("consent");
        QTest::addColumn<bool>("cancel");
        QTest::newRow("allowed") << "yes" << false;
        QTest::newRow("declined") << "no" << false;
        QTest::newRow("cancelled") << "" << true;
    }
    void deviceCode()
    {
        QFETCH(QString, consent);
        QFETCH(bool, cancel);
        OAuthMock server;
        DeviceCodeSignIn signIn(server.provider(), "vardelo-test");
        QString code;
        QUrl address;
        connect(&signIn, &DeviceCodeSignIn::codeReady, this, [&](const QString& c, const QUrl& a) {
            code = c;
            address = a;
        });
        bool finished = false;
        std::optional<AccountSignIn::Tokens> tokens;
        connect(&signIn, &DeviceCodeSignIn::finished, this, [&](std::optional<AccountSignIn::Tokens> t) {
            finished = true;
            tokens = t;
        });
        signIn.start();
        QTRY_VERIFY_WITH_TIMEOUT(!code.isEmpty(), 10000);
        QCOMPARE(address.path(), QStringLiteral("/device"));
        QTest::qWait(1500); // a poll or two while the user has not answered
        QVERIFY(!finished);
        if (cancel) {
            signIn.cancel();
            QVERIFY(finished && !tokens);
            return;
        }
        QCOMPARE(server.post("/device", "user_code=" + code.toLatin1() + "&consent=" + consent.toLatin1()), 200);
        QTRY_VERIFY_WITH_TIMEOUT(finished, 10000);
        if (consent == "yes") {
            QVERIFY2(tokens, qPrintable(signIn.error()));
            QVERIFY(server.live(tokens->access));
            QVERIFY(!tokens->refresh.isEmpty());
        } else {
            QVERIFY(!tokens);
            QCOMPARE(signIn.error(), QStringLiteral("the sign-in was declined"));
        }
    }
};

QTEST_GUILESS_MAIN(tst_AccountSignIn)
#include "tst_accountsignin.moc"
