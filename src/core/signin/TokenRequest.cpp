/*
 * Posts one form at a time and turns the reply into an Answer, handed out through finished. The
 * body gathers in m_body as it arrives, and finish judges it once the reply is done. m_reply marks
 * the request in progress: post sets it, finish and abort null it, and finish ignores a signal
 * from another reply. A new post drops the earlier request without a signal.
 */
#include "core/signin/TokenRequest.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>
#include <QUrlQuery>

TokenRequest::TokenRequest(QNetworkAccessManager* network, QObject* parent)
    : QObject(parent)
    , m_network(network)
{
}

TokenRequest::~TokenRequest()
{
    abort();
}

void TokenRequest::post(const QString& endpoint, const QList<std::pair<QString, QString>>& fields)
{
    abort();
    m_body.clear();
    m_tooLarge = false;
    QUrlQuery form;
    // QUrlQuery leaves a plus sign as it is, and a form reader takes that for a space, so values
    // are encoded first: "a+b" goes out as "a%2Bb".
    for (const auto& [name, value] : fields)
        form.addQueryItem(name, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    QNetworkRequest request{QUrl(endpoint)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setRawHeader("Accept", "application/json");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(30000);
    QNetworkReply* reply = m_network->post(request, form.toString(QUrl::FullyEncoded).toLatin1());
    m_reply = reply;
    // Qt keeps no more than this unread; the rest waits in the socket.
    reply->setReadBufferSize(16 * 1024);
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        if (reply == m_reply && reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > LargestAnswer) {
            // Set before abort(), which emits finished at once: finish runs inside that call and
            // must find the flag.
            m_tooLarge = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::readyRead, this, &TokenRequest::read);
    connect(reply, &QNetworkReply::finished, this, &TokenRequest::finish);
}

void TokenRequest::read()
{
    if (!m_reply || m_tooLarge)
        return;
    // Asks for one byte past the cap, which tells an answer of exactly 65536 bytes (kept) from a
    // longer one (dropped).
    m_body += m_reply->read(LargestAnswer + 1 - m_body.size());
    if (m_body.size() > LargestAnswer) {
        m_tooLarge = true;
        m_body.clear();
        m_reply->abort();
    }
}

void TokenRequest::finish()
{
    QNetworkReply* reply = m_reply;
    if (!reply || sender() != reply)
        return;
    // Takes what came since the last readyRead; read needs m_reply still set.
    read();
    m_reply = nullptr;
    reply->deleteLater();
    Answer answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (m_tooLarge) {
        answer.failure = tr("the sign-in service's answer was larger than %1 KB; it was not read").arg(LargestAnswer / 1024);
    } else if (answer.status >= 300 && answer.status < 400) {
        const QUrl elsewhere = reply->header(QNetworkRequest::LocationHeader).toUrl();
        answer.failure = tr("the sign-in service sent the request on to another address (%1 %2); it was not sent there")
                             .arg(answer.status)
                             .arg(elsewhere.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).left(200));
    } else {
        const QJsonDocument document = QJsonDocument::fromJson(m_body);
        // Filled for HTTP errors too: a 400 with a JSON object gives the caller both json and
        // failure.
        answer.json = document.object();
        if (reply->error() != QNetworkReply::NoError)
            answer.failure = reply->errorString();
        else if (!document.isObject())
            answer.failure = tr("the sign-in service did not answer as expected");
    }
    m_body.clear();
    // Comes last, with m_reply already null, so that a slot may call post again.
    emit finished(answer);
}

void TokenRequest::abort()
{
    if (QNetworkReply* reply = m_reply) {
        m_reply = nullptr;
        // Disconnected before abort(), whose finished signal would otherwise still be delivered
        // here.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}
