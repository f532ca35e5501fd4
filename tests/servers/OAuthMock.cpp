/*
 * Runs a Python authorization server as a child process, learns its port from the first line it
 * prints, and turns each call into an HTTP request on loopback. Requests look synchronous because
 * they spin the event loop until the reply finishes, so they need a running application object and
 * other slots may run meanwhile. The browser half plays the user: it loads the sign-in form, posts
 * the consent, and follows the redirect by hand so that a test can alter it.
 */
#include "OAuthMock.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTest>
#include <QUrlQuery>

namespace {

// Waits for a reply; false when none came in time.
bool finished(QNetworkReply* reply)
{
    // Processes events for up to ten seconds. A finished reply may still carry an error, so
    // callers look at its status.
    if (QTest::qWaitFor([reply] { return reply->isFinished(); }, 10000))
        return true;
    qWarning("no answer from %s", qPrintable(reply->url().toString()));
    return false;
}

} // namespace

OAuthMock::OAuthMock(int lifetime, const QString& clientId)
{
    // Python's errors show in the test's own output, while standard output stays piped for the
    // port line.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(VARDELO_TEST_SERVERS "/oauth_server.py"),
                                                          QStringLiteral("--client-id"), clientId, QStringLiteral("--lifetime"),
                                                          QString::number(lifetime)});
    // The port is what follows the first space: "word 40123" gives 40123. Without a line in time
    // it stays 0.
    if (m_process.waitForReadyRead(10000))
        m_port = QString::fromLatin1(m_process.readLine()).section(QLatin1Char(' '), 1).trimmed().toUShort();
}

OAuthMock::~OAuthMock()
{
    // The child sees end of file on its standard input and has five seconds to exit before it is
    // killed.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(5000))
        m_process.kill();
}

QString OAuthMock::url(const char* path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(QLatin1String(path));
}

OAuthProvider OAuthMock::provider() const
{
    return OAuthProvider{OAuthProvider::Kind::Other, QStringLiteral("account"), url("/authorize"), url("/token"), url("/devicecode"),
                         {QStringLiteral("https://outlook.office.com/SMTP.Send"), QStringLiteral("offline_access")}};
}

int OAuthMock::post(const char* path, const QByteArray& form)
{
    QNetworkRequest request{QUrl(url(path))};
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    QNetworkReply* reply = m_network.post(request, form);
    const int status = finished(reply) ? reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
    reply->deleteLater(); // not before: waiting deletes what is to be deleted
    return status;
}

bool OAuthMock::live(const QString& accessToken)
{
    // Encoding keeps a "&" or "+" in the token from changing the query. Any status but 200, or no
    // answer, counts as not live.
    QNetworkReply* reply = m_network.get(QNetworkRequest(QUrl(url("/check") + "?token=" + QUrl::toPercentEncoding(accessToken))));
    const bool ok = finished(reply) && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
    reply->deleteLater();
    return ok;
}

void OAuthMock::revoke(const QString& refreshToken)
{
    post("/revoke", "token=" + QUrl::toPercentEncoding(refreshToken));
}

// The kind goes into the form unencoded, so it must be a plain word; the value must be UTF-8 to
// arrive unchanged.
bool OAuthMock::hostile(const char* path, const char* kind, const QByteArray& value)
{
    return post("/hostile", "path=" + QUrl::toPercentEncoding(QLatin1String(path)) + "&kind=" + QByteArray(kind)
                                + "&value=" + QUrl::toPercentEncoding(QString::fromUtf8(value)))
        == 200;
}

qint64 OAuthMock::hugeSent()
{
    QNetworkReply* reply = m_network.get(QNetworkRequest(QUrl(url("/sent"))));
    const QJsonObject answer = finished(reply) ? QJsonDocument::fromJson(reply->readAll()).object() : QJsonObject();
    reply->deleteLater();
    // No answer reads as an empty object and so gives 0, not -1.
    return answer.value("whole").toBool() ? -1 : answer.value("sent").toInteger();
}

QByteArray TestBrowser::get(const QUrl& url, int* status)
{
    QNetworkRequest request(url);
    // A redirect is returned as the reply itself, not followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = m_network.get(request);
    const QByteArray body = finished(reply) ? reply->readAll() : QByteArray();
    if (status)
        *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    return body;
}

void TestBrowser::open(const QUrl& address)
{
    const QByteArray form = get(address);
    // From "name=request value=abc>" this takes "abc".
    const QString request =
        QRegularExpression(QStringLiteral("name=request value=([^>]+)>")).match(QString::fromLatin1(form)).captured(1);
    QNetworkRequest post(QUrl(address.adjusted(QUrl::RemovePath | QUrl::RemoveQuery).toString() + QStringLiteral("/consent")));
    post.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    post.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = m_network.post(post, "request=" + request.toLatin1() + "&consent=" + consent.toLatin1());
    QUrl back = finished(reply) ? reply->header(QNetworkRequest::LocationHeader).toUrl() : QUrl();
    reply->deleteLater();
    // With no redirect the listener is not visited, and answerStatus and answerPage keep their
    // earlier values.
    if (back.isEmpty())
        return;
    if (!stateInstead.isEmpty()) {
        QUrlQuery query(back);
        query.removeAllQueryItems(QStringLiteral("state"));
        query.addQueryItem(QStringLiteral("state"), stateInstead);
        back.setQuery(query);
    }
    answerPage = get(back, &answerStatus);
}
