/*
 * Signs in with a code the user types on some other device. start() asks for the code and
 * announces it with codeReady(), then a single-shot timer drives poll(), which asks the token
 * endpoint until it gets tokens or a final error. The outcomes, cancel() included, go through
 * done(), which stops the timer, aborts the request under way and emits finished() once. m_reply
 * holds the latest request, and reply handlers check m_done before they act.
 */
#include "core/signin/DeviceCodeSignIn.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>

namespace {

// Each value is encoded first because QUrlQuery keeps a plus sign as it is, and the receiver would
// read that as a space.
QByteArray formOf(const QList<std::pair<QString, QString>>& fields)
{
    QUrlQuery query;
    for (const auto& [name, value] : fields)
        query.addQueryItem(name, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    return query.toString(QUrl::FullyEncoded).toLatin1();
}

} // namespace

DeviceCodeSignIn::DeviceCodeSignIn(OAuthProvider provider, QString clientId, QObject* parent)
    : QObject(parent)
    , m_provider(std::move(provider))
    , m_clientId(std::move(clientId))
    , m_network(std::make_unique<QNetworkAccessManager>())
{
    // Single-shot, so the wait is counted from the last answer and a slow reply never overlaps
    // with the next poll.
    m_pollTimer.setSingleShot(true);
    connect(&m_pollTimer, &QTimer::timeout, this, &DeviceCodeSignIn::poll);
}

DeviceCodeSignIn::~DeviceCodeSignIn()
{
    if (m_reply)
        m_reply->abort();
}

QNetworkReply* DeviceCodeSignIn::post(const QString& endpoint, const QByteArray& form)
{
    QNetworkRequest request{QUrl(endpoint)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setTransferTimeout(30000);
    // Remembered so that done() and the destructor can abort it. The pointer guards itself and
    // turns null once the reply is deleted.
    m_reply = m_network->post(request, form);
    return m_reply;
}

void DeviceCodeSignIn::start()
{
    m_done = false;
    m_error.clear();
    if (m_provider.deviceCodeEndpoint.isEmpty()) {
        // Here finished() is emitted before start() returns, so receivers must be connected
        // beforehand.
        done(std::nullopt, tr("this sign-in service offers no sign-in with a code"));
        return;
    }
    QNetworkReply* reply = post(m_provider.deviceCodeEndpoint,
                                formOf({{QStringLiteral("client_id"), m_clientId},
                                        {QStringLiteral("scope"), m_provider.scopes.join(QLatin1Char(' '))}}));
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        // abort() in done() makes the reply emit finished as well; this check keeps the cancelled
        // reply from being read as an answer.
        if (m_done)
            return;
        const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
        m_deviceCode = answer.value(QLatin1String("device_code")).toString();
        const QString code = answer.value(QLatin1String("user_code")).toString();
        // RFC 8628 says verification_uri; some services said verification_url.
        QUrl address(answer.value(QLatin1String("verification_uri")).toString());
        if (address.isEmpty())
            address = QUrl(answer.value(QLatin1String("verification_url")).toString());
        // Without any one of the device code, user code and address the sign-in cannot go on. The
        // service's error is shown if it sent one.
        if (m_deviceCode.isEmpty() || code.isEmpty() || !address.isValid() || address.isEmpty()) {
            const QString error = answer.value(QLatin1String("error")).toString();
            done(std::nullopt, error.isEmpty() ? tr("the sign-in service did not answer as expected") : error);
            return;
        }
        // RFC 8628 sets five seconds when the service names no interval. The lower bound of one
        // second keeps a zero or negative value from causing polls without a pause.
        const int interval = answer.value(QLatin1String("interval")).toInt(5);
        m_pollTimer.setInterval(std::max(1, interval) * 1000);
        emit codeReady(code, address);
        m_pollTimer.start();
    });
}

void DeviceCodeSignIn::poll()
{
    // A receiver of codeReady() may cancel before start() starts the timer, so a poll can still
    // fall due after the end.
    if (m_done)
        return;
    QNetworkReply* reply = post(m_provider.tokenEndpoint,
                                formOf({{QStringLiteral("grant_type"), QStringLiteral("urn:ietf:params:oauth:grant-type:device_code")},
                                        {QStringLiteral("client_id"), m_clientId},
                                        {QStringLiteral("device_code"), m_deviceCode}}));
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        if (m_done)
            return;
        const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
        if (std::optional<AccountSignIn::Tokens> tokens = AccountSignIn::tokensFrom(answer)) {
            done(std::move(tokens));
            return;
        }
        const QString error = answer.value(QLatin1String("error")).toString();
        // The user has not finished yet. This is the ordinary answer while waiting, so the same
        // interval runs again.
        if (error == QLatin1String("authorization_pending")) {
            m_pollTimer.start();
            return;
        }
        if (error == QLatin1String("slow_down")) {
            // The longer wait stays for the polls that follow: from 5 seconds it goes to 10, and a
            // second slow_down makes it 15.
            m_pollTimer.setInterval(m_pollTimer.interval() + 5000);
            m_pollTimer.start();
            return;
        }
        // Whatever is left ends the sign-in, a failed connection or timeout included; for those
        // errorFrom() gives the transport's text.
        if (error == QLatin1String("expired_token"))
            done(std::nullopt, tr("the code expired before it was entered; start again"));
        else if (error == QLatin1String("access_denied") || error == QLatin1String("authorization_declined"))
            done(std::nullopt, tr("the sign-in was declined"));
        else
            done(std::nullopt, AccountSignIn::errorFrom(answer, reply->errorString()));
    });
}

void DeviceCodeSignIn::cancel()
{
    done(std::nullopt, tr("the sign-in was cancelled"));
}

void DeviceCodeSignIn::done(std::optional<AccountSignIn::Tokens> tokens, const QString& error)
{
    if (std::exchange(m_done, true))
        return;
    m_pollTimer.stop();
    // m_done is already set, so the finished signal that abort() causes only leads to the reply's
    // deletion. A reply that has finished is not affected.
    if (m_reply)
        m_reply->abort();
    // Set before the signal, so that receivers of finished() can read error().
    m_error = error;
    emit finished(std::move(tokens));
}
