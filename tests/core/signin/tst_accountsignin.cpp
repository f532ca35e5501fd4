// Signing in with an account against a mock authorization server on
// loopback; the browser is a handler that follows the authorization
// address and posts the consent.
#include "core/signin/AccountSignIn.h"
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
        return OAuthProvider{OAuthProvider::Kind::Other, "Test account", url("/authorize"), url("/token"), {},
                             {"https://outlook.office.com/SMTP.Send", "offline_access"}};
    }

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
};

QTEST_GUILESS_MAIN(tst_AccountSignIn)
#include "tst_accountsignin.moc"
