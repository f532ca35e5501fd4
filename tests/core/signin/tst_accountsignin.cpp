// Signing in with an account against a mock authorization server on
// loopback; the browser is a handler that follows the authorization
// address and posts the consent.
#include "core/signin/AccountSignIn.h"
#include "core/signin/AccountTokens.h"
#include "core/signin/DeviceCodeSignIn.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QUrlQuery>
#include <QtTest>

namespace {

// tests/servers/oauth_server.py, for one test.
struct MockAuthorizationServer
{
    explicit MockAuthorizationServer(int lifetime = 3600)
    {
        process.start("/usr/bin/python3", {QStringLiteral(VARDELO_TEST_SERVERS "/oauth_server.py"), "--client-id", "vardelo-test",
                                           "--lifetime", QString::number(lifetime)});
        if (process.waitForReadyRead(10000))
            port = QString::fromLatin1(process.readLine()).section(' ', 1).trimmed().toUShort();
    }
    ~MockAuthorizationServer()
    {
        process.closeWriteChannel();
        if (!process.waitForFinished(5000))
            process.kill();
    }
    QString url(const char* path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(QLatin1String(path)); }
    OAuthProvider provider() const
    {
        return OAuthProvider{OAuthProvider::Kind::Other, "Test account", url("/authorize"), url("/token"), url("/devicecode"),
                             {"https://outlook.office.com/SMTP.Send", "offline_access"}};
    }
    // A form post to the server; the answer's status.
    int post(const char* path, const QByteArray& form)
    {
        QNetworkRequest request{QUrl(url(path))};
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        QNetworkReply* reply = network.post(request, form);
        if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 10000))
            return 0;
        reply->deleteLater();
        return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    }
    bool live(const QString& accessToken)
    {
        QNetworkReply* reply = network.get(QNetworkRequest(QUrl(url("/check") + "?token=" + QUrl::toPercentEncoding(accessToken))));
        if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 10000))
            return false;
        reply->deleteLater();
        return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
    }

    QNetworkAccessManager network;

    QProcess process;
    quint16 port = 0;
};

// The user's browser: opens the address, and allows (or denies) at the form.
struct Browser
{
    QNetworkAccessManager network;
    QString consent = QStringLiteral("yes");
    QString stateInstead; // when set, the answer comes back with this state
    int pages = 0;

    QByteArray get(const QUrl& url, QUrl* redirect = nullptr)
    {
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        QNetworkReply* reply = network.get(request);
        if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 10000))
            qWarning("the browser got no answer from %s", qPrintable(reply->url().toString()));
        if (redirect)
            *redirect = reply->header(QNetworkRequest::LocationHeader).toUrl();
        ++pages;
        reply->deleteLater();
        return reply->readAll();
    }
    void open(const QUrl& address)
    {
        const QByteArray form = get(address);
        const QString request = QRegularExpression("name=request value=([^>]+)>").match(QString::fromLatin1(form)).captured(1);
        QNetworkRequest post(QUrl(address.adjusted(QUrl::RemovePath | QUrl::RemoveQuery).toString() + "/consent"));
        post.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        post.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        QNetworkReply* reply = network.post(post, "request=" + request.toLatin1() + "&consent=" + consent.toLatin1());
        if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 10000))
            qWarning("the browser got no answer from %s", qPrintable(reply->url().toString()));
        QUrl back = reply->header(QNetworkRequest::LocationHeader).toUrl();
        reply->deleteLater();
        if (!stateInstead.isEmpty()) {
            QUrlQuery query(back);
            query.removeAllQueryItems("state");
            query.addQueryItem("state", stateInstead);
            back.setQuery(query);
        }
        get(back);
    }
};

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
        MockAuthorizationServer server;
        QVERIFY(server.port);
        AccountSignIn signIn(server.provider(), "vardelo-test");
        Browser browser;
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
        MockAuthorizationServer server;
        AccountSignIn signIn(server.provider(), "vardelo-test");
        Browser browser;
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
        Browser no;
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
        MockAuthorizationServer server(4);
        AccountSignIn signIn(server.provider(), "vardelo-test");
        Browser browser;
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
        QCOMPARE(account.expiredText(), QStringLiteral("Your account sign-in has expired or was revoked: sign in again under Security..."));
        AccountTokens microsoft(OAuthProvider::microsoft(), "id", "ann@example.org");
        QCOMPARE(microsoft.expiredText(), QStringLiteral("Your Microsoft sign-in has expired or was revoked: sign in again under Security..."));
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
        MockAuthorizationServer server;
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
