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
#include <QTcpServer>
#include <QTcpSocket>
#include <QElapsedTimer>
#include <QUrlQuery>
#include <QtTest>
#include <sys/resource.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Where the listener for the answer is bound, from the kernel's table.
QString boundAddress(quint16 port)
{
    // The kernel lists IPv4 sockets here, one to a line, so this works on Linux only. An empty
    // result means that the table could not be read or that no IPv4 socket listens on the port.
    QFile table("/proc/net/tcp");
    if (!table.open(QIODevice::ReadOnly))
        return {};
    // The table writes ports as four hexadecimal digits in capitals: 8080 becomes "1F90" and 80
    // becomes "0050". The colon put before it below keeps the match to the port part of the field.
    const QString hexPort = QStringLiteral("%1").arg(port, 4, 16, QLatin1Char('0')).toUpper();
    for (const QByteArray& line : table.readAll().split('\n')) {
        // The columns are padded with blanks, which simplified() reduces to one each before the
        // split. The size check passes over the empty piece after the last line end.
        const QList<QByteArray> fields = line.simplified().split(' ');
        // local address, state 0A = listening
        if (fields.size() > 3 && fields[1].endsWith(":" + hexPort.toLatin1()) && fields[3] == "0A")
            return QString::fromLatin1(fields[1].left(8));
    }
    return {};
}

// Another listener on loopback, where a lying service would send the
// client on: it records whatever reaches it.
class Elsewhere : public QObject
{
public:
    // Listens on a free port that the system picks. Since the client under test runs on the same
    // thread, the event loop that drives it also drives this listener, and no locking is needed
    // for the two records.
    Elsewhere()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                // Counted before a byte is read, so that a client that merely connects is noticed
                // too.
                ++connections;
                // It answers as a service would, so that a client sent on here takes what it says.
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                    // Requests arrive in pieces, so the bytes are collected until the blank line
                    // that ends the headers. The answer is sent only then.
                    received += socket->readAll();
                    if (!received.contains("\r\n\r\n"))
                        return;
                    // One body serves both kinds of request: it has the fields of a token answer
                    // and those of a device code answer. A client that followed the redirect would
                    // therefore seem to succeed, and the test would see it by the tokens as well
                    // as by the connection.
                    const QByteArray body = "{\"access_token\":\"stolen\",\"refresh_token\":\"stolen\",\"expires_in\":3600,"
                                            "\"device_code\":\"d\",\"user_code\":\"U\",\"verification_uri\":\"http://127.0.0.1/\"}";
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: "
                                  + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    // Closes only after the pending bytes are written, so the answer goes out
                    // whole.
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QByteArray url() const { return "http://127.0.0.1:" + QByteArray::number(m_server.serverPort()) + "/token"; }
    int connections = 0;
    QByteArray received;

private:
    QTcpServer m_server;
};

// One request to the listener on this thread, as a raw socket: the whole
// answer, once the listener has closed the connection.
QByteArray exchange(quint16 port, const QByteArray& request)
{
    // The listener runs on this same thread, so the waits below have to run the event loop. The
    // blocking waitFor calls of QTcpSocket would keep the listener from ever answering.
    QTcpSocket socket;
    QByteArray answer;
    QObject::connect(&socket, &QTcpSocket::readyRead, &socket, [&] { answer += socket.readAll(); });
    socket.connectToHost(QHostAddress::LocalHost, port);
    // The error texts do not begin with "HTTP/1.1", so a caller that checks the status line fails
    // and prints what went wrong.
    if (!QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 5000))
        return "no connection";
    socket.write(request);
    if (!QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, 5000))
        return "not closed: " + answer;
    // Takes what may still lie in the socket's buffer after the close, beyond what readyRead has
    // delivered.
    return answer + socket.readAll();
}

// The tokens from an ordinary sign-in through the browser.
std::optional<AccountSignIn::Tokens> signedIn(OAuthMock& server)
{
    // Used to get a genuine refresh token for a test that is about something later. It has to run
    // before the mock is told to misbehave.
    AccountSignIn signIn(server.provider(), "vardelo-test");
    TestBrowser browser;
    QObject::connect(&signIn, &AccountSignIn::openBrowser, &signIn, [&](const QUrl& address) { browser.open(address); });
    std::optional<AccountSignIn::Tokens> tokens;
    QObject::connect(&signIn, &AccountSignIn::finished, &signIn, [&](std::optional<AccountSignIn::Tokens> t) { tokens = t; });
    // A failed sign-in reports no tokens, which looks here like no report yet, so a failure
    // returns nothing after the full ten seconds and not at once.
    if (!signIn.start() || !QTest::qWaitFor([&] { return tokens.has_value(); }, 10000))
        return std::nullopt;
    return tokens;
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
            // The port and the address are read in this handler because the listener is open only
            // between start() and the answer. Afterwards listenerPort() gives 0 and the kernel's
            // table has no entry left.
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
        // Leaves room below the hour the mock gives its tokens, so a slow run does not fail.
        QVERIFY(tokens->expires > QDateTime::currentDateTimeUtc().addSecs(3000));
        QCOMPARE(bound, QStringLiteral("0100007F")); // 127.0.0.1, nothing else
        QCOMPARE(signIn.listenerPort(), 0);
        // listenerPort() giving 0 says only what the object believes; a connection to the old port
        // that fails shows that the socket is closed.
        QTcpSocket late;
        late.connectToHost(QHostAddress::LocalHost, listener);
        QVERIFY(!late.waitForConnected(1000));

        // The same handler reports the renewal, so the flag is cleared first; otherwise the wait
        // would end at once with the tokens of the sign-in.
        finished = false;
        const QString first = tokens->access;
        signIn.renew(tokens->refresh);
        QTRY_VERIFY_WITH_TIMEOUT(finished, 10000);
        QVERIFY2(tokens, qPrintable(signIn.error()));
        // A renewal that handed back the old token would pass the other checks.
        QVERIFY(tokens->access != first);
    }

    // An answer whose state is not the request's is not taken; a denial
    // ends the sign-in with the service's word.
    void wrongStateAndDenial()
    {
        OAuthMock server;
        AccountSignIn signIn(server.provider(), "vardelo-test");
        TestBrowser browser;
        // The browser completes the consent but sends back this state in place of the one from the
        // authorization address.
        browser.stateInstead = QStringLiteral("forged-state");
        connect(&signIn, &AccountSignIn::openBrowser, this, [&](const QUrl& address) { browser.open(address); });
        bool finished = false;
        bool granted = false;
        connect(&signIn, &AccountSignIn::finished, this, [&](std::optional<AccountSignIn::Tokens> t) {
            finished = true;
            granted = t.has_value();
        });
        QVERIFY(signIn.start());
        // Nothing is expected to happen, so there is no signal to wait for; a second gives the
        // forged answer time to arrive.
        QTest::qWait(1000);
        QVERIFY(!granted);
        // cancel() reports the end before it returns, which the next line relies on, as it does
        // not wait.
        signIn.cancel();
        QVERIFY(finished && !granted);
        QCOMPARE(signIn.listenerPort(), 0);

        AccountSignIn denied(server.provider(), "vardelo-test");
        TestBrowser no;
        no.consent = QStringLiteral("no");
        connect(&denied, &AccountSignIn::openBrowser, this, [&](const QUrl& address) { no.open(address); });
        // Starts out filled, so that finding it empty later proves that the handler reported no
        // tokens and not merely that nothing was stored.
        std::optional<AccountSignIn::Tokens> tokens = AccountSignIn::Tokens{};
        // The flag still holds true from the cancelled sign-in above.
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

    // Only the real answer, to "/" with this sign-in's state, gets the page
    // that says the sign-in is over; any other request to the listener is
    // refused plainly and the sign-in goes on waiting for the real one.
    void listenerAnswersOnlyTheRealAnswer_data()
    {
        // The rows with {state} carry the right state and are wrong in one other way: the path,
        // the method, the length, or a missing code. The state alone must not be enough, nor may
        // an error under a foreign state end the sign-in.
        QTest::addColumn<QByteArray>("request"); // {state}: this sign-in's state
        QTest::newRow("another state") << QByteArray("GET /?code=abc&state=forged HTTP/1.1");
        QTest::newRow("no state") << QByteArray("GET /?code=abc HTTP/1.1");
        QTest::newRow("a denial with another state") << QByteArray("GET /?error=access_denied&state=forged HTTP/1.1");
        QTest::newRow("another path") << QByteArray("GET /favicon.ico?code=abc&state={state} HTTP/1.1");
        QTest::newRow("the state alone") << QByteArray("GET /?state={state} HTTP/1.1");
        QTest::newRow("not a GET") << QByteArray("POST /?code=abc&state={state} HTTP/1.1");
        QTest::newRow("far too long") << "GET /?code=" + QByteArray(20000, 'x') + "&state={state} HTTP/1.1";
        QTest::newRow("not HTTP") << QByteArray("hello {state}");
    }

    void listenerAnswersOnlyTheRealAnswer()
    {
        QFETCH(QByteArray, request);
        OAuthMock server;
        AccountSignIn signIn(server.provider(), "vardelo-test");
        QUrl address;
        // Only keeps the address and opens nothing, so the listener stays waiting while the test
        // sends its own request.
        connect(&signIn, &AccountSignIn::openBrowser, this, [&](const QUrl& a) { address = a; });
        bool finished = false;
        std::optional<AccountSignIn::Tokens> tokens;
        connect(&signIn, &AccountSignIn::finished, this, [&](std::optional<AccountSignIn::Tokens> t) {
            finished = true;
            tokens = t;
        });
        QVERIFY(signIn.start());
        // The address is there without any wait, since openBrowser is emitted from within start().
        QVERIFY(!address.isEmpty());
        // The state is new in each sign-in, so it can be put into the row's request only now. Rows
        // without the placeholder stay as they are.
        request.replace("{state}", QUrlQuery(address).queryItemValue("state").toLatin1());
        // The row gives just the first line; a Host header and the blank line complete the
        // request. exchange() returns the answer only if the listener closes the connection, so a
        // refusal that left it open would fail as well.
        const QByteArray answer = exchange(signIn.listenerPort(), request + "\r\nHost: 127.0.0.1\r\n\r\n");
        QVERIFY2(answer.startsWith("HTTP/1.1 400 "), answer.left(200).constData());
        QVERIFY2(!answer.contains("signed in"), answer.constData());
        QVERIFY(!finished);
        // A port other than 0 means that the listener is still open. Refusing a request must not
        // use up the one chance to answer.
        QVERIFY(signIn.listenerPort());

        // The real answer still ends the sign-in, with the page.
        TestBrowser browser;
        // The browser follows the same address as before, so the state from the start of this
        // sign-in still has to be valid.
        browser.open(address);
        QTRY_VERIFY_WITH_TIMEOUT(finished, 10000);
        QVERIFY2(tokens, qPrintable(signIn.error()));
        QCOMPARE(browser.answerStatus, 200);
        QVERIFY2(browser.answerPage.contains("Vardelo is signed in."), browser.answerPage.constData());
    }

    // A lying or hostile token service: a redirect is not followed (the
    // code, the refresh token or the device code never reach the address
    // it names), an answer without end is not read past a cap, and tokens
    // a service cannot have sent, or their lifetime out of range, are not
    // taken; each says why.
    void hostileTokenService_data()
    {
        // A row names the flow, the path at which the mock misbehaves and the words expected in
        // the error. The path matters for the device flow, which talks to two: /devicecode at the
        // start and /token when polling.
        QTest::addColumn<QString>("flow");     // browser, renew, device
        QTest::addColumn<QByteArray>("path");  // where the service misbehaves
        QTest::addColumn<QByteArray>("kind");  // as oauth_server.py's /hostile
        QTest::addColumn<QByteArray>("value"); // {elsewhere}: another listener's address
        QTest::addColumn<QString>("why");      // empty: the tokens are taken
        // Status 307 tells a client to repeat the request with the same method and body, so
        // following it would deliver the code or the refresh token to the address named.
        const QString sentOn = "sent the request on to another address (307";
        QTest::newRow("code exchange sent on") << "browser" << "/token"_ba << "redirect"_ba << "{elsewhere}"_ba << sentOn;
        QTest::newRow("renewal sent on") << "renew" << "/token"_ba << "redirect"_ba << "{elsewhere}"_ba << sentOn;
        QTest::newRow("device code sent on") << "device" << "/devicecode"_ba << "redirect"_ba << "{elsewhere}"_ba << sentOn;
        QTest::newRow("device poll sent on") << "device" << "/token"_ba << "redirect"_ba << "{elsewhere}"_ba << sentOn;
        const QString tooLarge = "answer was larger than 64 KB; it was not read";
        QTest::newRow("renewal answer without end") << "renew" << "/token"_ba << "huge"_ba << "1536"_ba << tooLarge;
        // This answer states its size in advance, so it can be turned down from the header; the
        // one without end has to be stopped while it is being read. Both must lead to the same
        // error.
        QTest::newRow("renewal answer announced at 1.5 GB") << "renew" << "/token"_ba << "announced"_ba << "1536"_ba << tooLarge;
        QTest::newRow("code exchange answer without end") << "browser" << "/token"_ba << "huge"_ba << "1536"_ba << tooLarge;
        QTest::newRow("device code without end") << "device" << "/devicecode"_ba << "huge"_ba << "1536"_ba << tooLarge;
        const QString characters = "access token has characters a token cannot have";
        // The doubled backslashes leave \r\n as JSON escapes in the answer, so the line break
        // appears only after the JSON is decoded. A check on the raw bytes would miss it.
        QTest::newRow("token with a line break") << "renew" << "/token"_ba << "merge"_ba << QByteArray("{\"access_token\":\"abc\\r\\nQUIT\"}") << characters;
        QTest::newRow("token with a space") << "browser" << "/token"_ba << "merge"_ba << QByteArray("{\"access_token\":\"abc def\"}") << characters;
        QTest::newRow("token with a control character") << "device" << "/token"_ba << "merge"_ba << QByteArray("{\"access_token\":\"ab\\u0001c\"}") << characters;
        QTest::newRow("token beyond ASCII") << "renew" << "/token"_ba << "merge"_ba << QByteArray("{\"access_token\":\"abcé\"}") << characters;
        // The equals sign is allowed only at the end, as in "Az09-._~+/==", which is taken further
        // down.
        QTest::newRow("token padding in the middle") << "renew" << "/token"_ba << "merge"_ba << QByteArray("{\"access_token\":\"ab=c\"}") << characters;
        QTest::newRow("token not text") << "renew" << "/token"_ba << "merge"_ba << QByteArray("{\"access_token\":5}") << "sent no access token";
        // 20000 characters stay well under the 64 KB cap, so this reaches the check on the token's
        // length and not the one on the answer's size.
        QTest::newRow("token far too long") << "renew" << "/token"_ba << "merge"_ba << QByteArray("{\"access_token\":\"") + QByteArray(20000, 'A') + QByteArray("\"}")
                                            << "far longer than a token";
        QTest::newRow("refresh token with a line break") << "browser" << "/token"_ba << "merge"_ba << QByteArray("{\"refresh_token\":\"r\\nx\"}")
                                                         << "refresh token is not one";
        const QString life = "lifetime out of range";
        QTest::newRow("lifetime 0") << "renew" << "/token"_ba << "merge"_ba << QByteArray("{\"expires_in\":0}") << life;
        QTest::newRow("lifetime negative") << "renew" << "/token"_ba << "merge"_ba << QByteArray("{\"expires_in\":-5}") << life;
        // 1e80 fits a double but no integer type, so the range has to be checked before the number
        // is converted.
        QTest::newRow("lifetime 1e80") << "device" << "/token"_ba << "merge"_ba << QByteArray("{\"expires_in\":1e80}") << life;
        // 31708801 is 367 days of 86400 seconds and one second more.
        QTest::newRow("lifetime over a year") << "renew" << "/token"_ba << "merge"_ba << QByteArray("{\"expires_in\":31708801}") << life;
        QTest::newRow("lifetime a fraction") << "renew" << "/token"_ba << "merge"_ba << QByteArray("{\"expires_in\":1.5}") << life;
        QTest::newRow("lifetime no number") << "browser" << "/token"_ba << "merge"_ba << QByteArray("{\"expires_in\":\"soon\"}") << life;
        // What real services send is taken.
        QTest::newRow("every token character") << "renew" << "/token"_ba << "merge"_ba << QByteArray("{\"access_token\":\"Az09-._~+/==\"}") << "";
        // A number sent as text is read as a number, unlike "soon" above.
        QTest::newRow("lifetime as text") << "device" << "/token"_ba << "merge"_ba << QByteArray("{\"expires_in\":\"3599\"}") << "";
        // Null stands for a lifetime that is not sent. The tokens are taken all the same, and the
        // test then requires an expiry of about an hour, so the client has to assume one.
        QTest::newRow("no lifetime") << "browser" << "/token"_ba << "merge"_ba << QByteArray("{\"expires_in\":null}") << "";
        // Refresh tokens are held to looser rules than access tokens: the signs *, ! and $ pass
        // here, while a line break does not.
        QTest::newRow("refresh token with the signs one service uses") << "renew" << "/token"_ba << "merge"_ba
                                                                      << QByteArray("{\"refresh_token\":\"M.C5_BAY.0.U.-Cn*!9$x\"}") << "";
    }

    void hostileTokenService()
    {
        QFETCH(QString, flow);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, kind);
        QFETCH(QByteArray, value);
        QFETCH(QString, why);
        OAuthMock server;
        Elsewhere elsewhere;
        value.replace("{elsewhere}", elsewhere.url());
        QString refresh;
        // The renewal needs a refresh token that the mock knows, so the ordinary sign-in has to
        // finish before hostile() is called below.
        if (flow == "renew") {
            const std::optional<AccountSignIn::Tokens> first = signedIn(server);
            QVERIFY(first && !first->refresh.isEmpty());
            refresh = first->refresh;
        }
        QVERIFY(server.hostile(path.constData(), kind.constData(), value));

        bool finished = false;
        std::optional<AccountSignIn::Tokens> tokens;
        // Shared by the two classes, which both report their end with the same kind of tokens.
        const auto record = [&](std::optional<AccountSignIn::Tokens> t) {
            finished = true;
            tokens = t;
        };
        QString error;
        // Taken before the request, so that the bounds on the expiry below count from a moment no
        // later than the answer.
        const QDateTime began = QDateTime::currentDateTimeUtc();
        if (flow == "device") {
            DeviceCodeSignIn signIn(server.provider(), "vardelo-test");
            QString code;
            connect(&signIn, &DeviceCodeSignIn::codeReady, this, [&](const QString& c) { code = c; });
            connect(&signIn, &DeviceCodeSignIn::finished, this, record);
            signIn.start();
            // If /devicecode is what misbehaves, the sign-in ends without showing a code, so
            // either event ends the wait.
            QTRY_VERIFY_WITH_TIMEOUT(finished || !code.isEmpty(), 10000);
            if (!finished) // the user enters the code
                QCOMPARE(server.post("/device", "user_code=" + code.toLatin1()), 200);
            QTRY_VERIFY_WITH_TIMEOUT(finished, 10000);
            // The error is copied because signIn is destroyed at the end of this block, while the
            // checks come after it.
            error = signIn.error();
        } else {
            AccountSignIn signIn(server.provider(), "vardelo-test");
            TestBrowser browser;
            connect(&signIn, &AccountSignIn::openBrowser, this, [&](const QUrl& address) { browser.open(address); });
            connect(&signIn, &AccountSignIn::finished, this, record);
            if (flow == "renew")
                signIn.renew(refresh);
            else
                QVERIFY(signIn.start());
            QTRY_VERIFY_WITH_TIMEOUT(finished, 10000);
            error = signIn.error();
        }
        QTest::qWait(200); // for anything on its way elsewhere
        // Checked for every row, not just the redirects. The connection count comes first, since a
        // connection without data is already too much.
        QCOMPARE(elsewhere.connections, 0);
        QVERIFY(elsewhere.received.isEmpty());
        if (kind == "huge" || kind == "announced") {
            // Cut off long before its end (1.5 GB), and never held: the
            // whole process stays far below the answer's size.
            QVERIFY2(server.hugeSent() >= 0, "the answer was read to its end");
            // ru_maxrss is the peak of the whole process in KB on Linux, so 512 * 1024 is 512 MB,
            // a third of the 1.5 GB answer. As it never falls again, memory used by earlier tests
            // counts too.
            struct rusage usage = {};
            QCOMPARE(getrusage(RUSAGE_SELF, &usage), 0);
            QVERIFY2(usage.ru_maxrss < 512 * 1024, qPrintable(QString::number(usage.ru_maxrss / 1024) + " MB"));
        }
        if (why.isEmpty()) {
            QVERIFY2(tokens, qPrintable(error));
            QVERIFY(!tokens->access.isEmpty() && !tokens->refresh.isEmpty());
            // The window of 3000 to 3700 seconds fits the mock's own hour, the 3599 sent as text
            // and the hour assumed when nothing is sent.
            QVERIFY(tokens->expires > began.addSecs(3000) && tokens->expires < began.addSecs(3700));
            return;
        }
        QVERIFY(!tokens);
        QVERIFY2(error.contains(why), qPrintable(error));
    }

    // The service's pace is taken within bounds (at least a second, at most
    // five minutes, five seconds when it says none), and the code's end as
    // it says, at most a day: the sign-in ends when the code runs out,
    // whatever the pace, not an interval later nor never.
    void deviceCodePace_data()
    {
        QTest::addColumn<QByteArray>("interval"); // JSON; null: none sent
        QTest::addColumn<QByteArray>("life");     // JSON; null: none sent
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("lifeSeconds");
        QTest::newRow("none") << "null"_ba << "2"_ba << 5 << 2;
        // 2147484 seconds are 2147484000 milliseconds, just above 2147483647, the largest 32-bit
        // int. Converted before being limited, the interval would overflow; limited first, it is
        // 300 seconds.
        QTest::newRow("2147484 s") << "2147484"_ba << "2"_ba << 300 << 2;
        QTest::newRow("1e300 s") << "1e300"_ba << "2"_ba << 300 << 2;
        QTest::newRow("0 s") << "0"_ba << "2"_ba << 1 << 2;
        QTest::newRow("negative") << "-7"_ba << "2"_ba << 1 << 2;
        QTest::newRow("as text") << QByteArray("\"7\"") << "2"_ba << 7 << 2;
        // Text that is no number counts as no interval sent and gives 5, while "7" above is read
        // as 7.
        QTest::newRow("no number") << QByteArray("\"soon\"") << "2"_ba << 5 << 2;
        QTest::newRow("a second") << "1"_ba << "2"_ba << 1 << 2;
        // Without a stated end the code lasts 900 seconds, a quarter of an hour. The row below it
        // is cut to 86400, a day.
        QTest::newRow("no end said") << "12"_ba << "null"_ba << 12 << 900;
        QTest::newRow("an end past a day") << "12"_ba << "1e300"_ba << 12 << 86400;
    }

    void deviceCodePace()
    {
        QFETCH(QByteArray, interval);
        QFETCH(QByteArray, life);
        QFETCH(int, seconds);
        QFETCH(int, lifeSeconds);
        OAuthMock server;
        // The values go in as they are, so they must be valid JSON by themselves: the first row
        // gives {"interval":null,"expires_in":2}.
        QVERIFY(server.hostile("/devicecode", "merge", QByteArray("{\"interval\":") + interval + QByteArray(",\"expires_in\":") + life + "}"));
        DeviceCodeSignIn signIn(server.provider(), "vardelo-test");
        bool ready = false;
        bool finished = false;
        std::optional<AccountSignIn::Tokens> tokens;
        connect(&signIn, &DeviceCodeSignIn::codeReady, this, [&] { ready = true; });
        connect(&signIn, &DeviceCodeSignIn::finished, this, [&](std::optional<AccountSignIn::Tokens> t) {
            finished = true;
            tokens = t;
        });
        QElapsedTimer clock;
        // Started before the request, so the limit at the end includes the time taken to get the
        // code.
        clock.start();
        signIn.start();
        QTRY_VERIFY_WITH_TIMEOUT(ready, 10000);
        QCOMPARE(signIn.pollInterval(), std::chrono::seconds(seconds));
        const qint64 left = QDateTime::currentDateTimeUtc().secsTo(signIn.expires());
        // secsTo() counts down while the test runs, so up to two seconds may be gone, but more
        // than the stated life would mean that the limit was not applied.
        QVERIFY2(left >= lifeSeconds - 2 && left <= lifeSeconds, qPrintable(QString::number(left)));
        // The rows with 900 and 86400 seconds have shown what they are for and cannot be waited
        // out.
        if (lifeSeconds > 5) {
            signIn.cancel();
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(finished, 6000);
        QVERIFY(!tokens);
        QCOMPARE(signIn.error(), QStringLiteral("the code expired before it was entered; start again"));
        // The code lasts 2 seconds. With a pace of 5 or 300 seconds, an expiry noticed only at the
        // next poll would come after 5 seconds at the earliest and miss this limit.
        QVERIFY2(clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed())));
    }

    // The tokens of a run: fresh while more than half their life is left,
    // renewed for a live one; a revoked refresh token ends in words that
    // say to sign in again.
    void renewalAndRevocation()
    {
        // The short life of 4 seconds lets the test see a token turn stale: at first about 4
        // seconds are left, more than half, but 3 seconds on only about 1 is left.
        OAuthMock server(4);
        AccountSignIn signIn(server.provider(), "vardelo-test");
        TestBrowser browser;
        connect(&signIn, &AccountSignIn::openBrowser, this, [&](const QUrl& address) { browser.open(address); });
        std::optional<AccountSignIn::Tokens> tokens;
        connect(&signIn, &AccountSignIn::finished, this, [&](std::optional<AccountSignIn::Tokens> t) { tokens = t; });
        QVERIFY(signIn.start());
        QTRY_VERIFY_WITH_TIMEOUT(tokens.has_value(), 10000);

        AccountTokens account(server.provider(), "vardelo-test", "ann@example.org");
        // Without tokens there is nothing to use, so the account must not count as fresh.
        QVERIFY(!account.fresh());
        account.set(*tokens);
        QVERIFY(account.fresh());
        QVERIFY(!account.fresh(QDateTime::currentDateTimeUtc().addSecs(3)));
        // The address is compared without regard to case, but another client id makes it a
        // different account, because the refresh token was issued to the first one.
        QVERIFY(account.belongsTo(server.provider(), "vardelo-test", "Ann@Example.org"));
        QVERIFY(!account.belongsTo(server.provider(), "other-client", "ann@example.org"));

        // The spy has to be connected before renew(), or a result could be missed. takeFirst()
        // also empties it, so the second check below reads the second result.
        QSignalSpy renewed(&account, &AccountTokens::renewed);
        account.renew();
        QVERIFY(renewed.wait(10000));
        QCOMPARE(renewed.takeFirst().at(0).toBool(), true);
        QVERIFY(account.accessToken() != tokens->access);
        // Asks the mock whether it knows the token, since a token that is merely different could
        // still be useless.
        QVERIFY(server.live(account.accessToken()));
        QCOMPARE(account.refreshToken(), tokens->refresh);

        // The token is sent in a form body, where signs such as + and & have a meaning of their
        // own, so it is percent-encoded.
        QCOMPARE(server.post("/revoke", "token=" + QUrl::toPercentEncoding(account.refreshToken())), 200);
        account.renew();
        QVERIFY(renewed.wait(10000));
        QCOMPARE(renewed.takeFirst().at(0).toBool(), false);
        QVERIFY2(account.error().contains("invalid_grant"), qPrintable(account.error()));
        QCOMPARE(account.expiredText(), QStringLiteral("Your account sign-in has expired or was revoked. Press Send to sign in again."));
        AccountTokens microsoft(OAuthProvider::microsoft(), "id", "ann@example.org");
        // The text names the service where the provider is a known one and says "account" for one
        // set up by hand.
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
        // The consent is left empty because a cancelled run returns before it would be sent.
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
        // The wait covers polls that the mock answers with "not yet". Such an answer must keep the
        // sign-in going and not end it as an error.
        QTest::qWait(1500); // a poll or two while the user has not answered
        QVERIFY(!finished);
        if (cancel) {
            signIn.cancel();
            // As with the browser sign-in, cancel() reports the end before it returns, so no wait
            // is needed.
            QVERIFY(finished && !tokens);
            return;
        }
        // Plays the user on another device, entering the code and choosing. The client learns of
        // it only at its next poll, hence the wait after it.
        QCOMPARE(server.post("/device", "user_code=" + code.toLatin1() + "&consent=" + consent.toLatin1()), 200);
        QTRY_VERIFY_WITH_TIMEOUT(finished, 10000);
        if (consent == "yes") {
            QVERIFY2(tokens, qPrintable(signIn.error()));
            QVERIFY(server.live(tokens->access));
            QVERIFY(!tokens->refresh.isEmpty());
        } else {
            QVERIFY(!tokens);
            // A refusal by the user has wording of its own, so it can be told from an expired
            // code.
            QCOMPARE(signIn.error(), QStringLiteral("the sign-in was declined"));
        }
    }
};

QTEST_GUILESS_MAIN(tst_AccountSignIn)
#include "tst_accountsignin.moc"
