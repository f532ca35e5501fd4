/*
 * Signs in with a code the user enters on any device, polling the token endpoint until there is a
 * result. start() asks for the code, codeCame() checks it and emits codeReady, and from then on
 * pollLater(), poll() and pollAnswered() take turns until done() reports through finished(). One
 * TokenRequest serves both stages, with m_polling telling which of them an answer belongs to.
 */
#include "core/signin/DeviceCodeSignIn.h"

#include <QNetworkAccessManager>

#include <algorithm>
#include <cmath>

DeviceCodeSignIn::DeviceCodeSignIn(OAuthProvider provider, QString clientId, QObject* parent)
    : QObject(parent)
    , m_provider(std::move(provider))
    , m_clientId(std::move(clientId))
    , m_network(std::make_unique<QNetworkAccessManager>())
    , m_request(std::make_unique<TokenRequest>(m_network.get()))
{
    // Single shot, as the next wait starts only after an answer was handled; polls therefore do
    // not overlap.
    m_pollTimer.setSingleShot(true);
    connect(&m_pollTimer, &QTimer::timeout, this, &DeviceCodeSignIn::poll);
    connect(m_request.get(), &TokenRequest::finished, this, [this](const TokenRequest::Answer& answer) {
        if (m_done)
            return;
        if (m_polling)
            pollAnswered(answer);
        else
            codeCame(answer);
    });
}

DeviceCodeSignIn::~DeviceCodeSignIn() = default;

std::chrono::seconds DeviceCodeSignIn::secondsWithin(const QJsonValue& value, std::chrono::seconds usual,
                                                     std::chrono::seconds shortest, std::chrono::seconds longest)
{
    bool number = value.isDouble();
    double seconds = value.toDouble();
    if (value.isString())
        seconds = value.toString().trimmed().toDouble(&number);
    // NaN has to go here: it fails both comparisons below and would reach the integer cast. Within
    // 1 to 300 and with a usual 5, "7" gives 7, 2.9 gives 2, 0 gives 1, 1e300 gives 300 and a
    // missing value 5.
    if (!number || std::isnan(seconds))
        return usual;
    // Compared as doubles: 2147484 or 1e300 seconds never reach an integer.
    if (seconds <= static_cast<double>(shortest.count()))
        return shortest;
    if (seconds >= static_cast<double>(longest.count()))
        return longest;
    return std::chrono::seconds(static_cast<qint64>(seconds));
}

// Without a device-code endpoint finished() is emitted before this returns, so receivers must be
// connected first.
void DeviceCodeSignIn::start()
{
    m_done = false;
    m_polling = false;
    m_error.clear();
    if (m_provider.deviceCodeEndpoint.isEmpty()) {
        done(std::nullopt, tr("this sign-in service offers no sign-in with a code"));
        return;
    }
    m_request->post(m_provider.deviceCodeEndpoint,
                    {{QStringLiteral("client_id"), m_clientId}, {QStringLiteral("scope"), m_provider.scopes.join(QLatin1Char(' '))}});
}

void DeviceCodeSignIn::codeCame(const TokenRequest::Answer& answer)
{
    const QJsonObject& json = answer.json;
    m_deviceCode = json.value(QLatin1String("device_code")).toString();
    const QString code = json.value(QLatin1String("user_code")).toString();
    // RFC 8628 says verification_uri; some services said verification_url.
    QUrl address(json.value(QLatin1String("verification_uri")).toString(), QUrl::StrictMode);
    if (address.isEmpty())
        address = QUrl(json.value(QLatin1String("verification_url")).toString(), QUrl::StrictMode);
    const bool web = address.scheme() == QLatin1String("https") || address.scheme() == QLatin1String("http");
    // The user needs both the code and a web address to enter it at, and polling needs the device
    // code, so one missing or oversized value ends the sign-in.
    if (m_deviceCode.isEmpty() || m_deviceCode.size() > AccountSignIn::LargestToken || code.isEmpty() || code.size() > 64
        || !address.isValid() || !web || address.toString().size() > 2048) {
        if (!answer.failure.isEmpty() && !json.contains(QLatin1String("error")))
            done(std::nullopt, answer.failure);
        else
            done(std::nullopt, AccountSignIn::errorFrom(json, answer.failure));
        return;
    }
    m_interval = secondsWithin(json.value(QLatin1String("interval")), UsualInterval, ShortestInterval, LongestInterval);
    const std::chrono::seconds life = secondsWithin(json.value(QLatin1String("expires_in")), UsualLife, ShortestLife, LongestLife);
    m_expires = QDateTime::currentDateTimeUtc().addSecs(life.count());
    // Set before codeReady, whose receiver may call cancel(); the check after it keeps a cancelled
    // run from starting the timer.
    m_polling = true;
    emit codeReady(code, address);
    if (!m_done)
        pollLater();
}

void DeviceCodeSignIn::pollLater()
{
    const qint64 left = QDateTime::currentDateTimeUtc().msecsTo(m_expires);
    if (left <= 0) {
        done(std::nullopt, tr("the code expired before it was entered; start again"));
        return;
    }
    // Past the code's end there is nothing to ask: the timer then ends it.
    const qint64 next = std::min<qint64>(std::chrono::milliseconds(m_interval).count(), left);
    // With a 5 s interval and 3 s left the timer runs 3000 ms. The interval is capped at 300 s, so
    // the cast to int cannot overflow.
    m_pollTimer.start(static_cast<int>(next));
}

void DeviceCodeSignIn::poll()
{
    if (m_done)
        return;
    if (QDateTime::currentDateTimeUtc() >= m_expires) {
        done(std::nullopt, tr("the code expired before it was entered; start again"));
        return;
    }
    m_request->post(m_provider.tokenEndpoint, {{QStringLiteral("grant_type"), QStringLiteral("urn:ietf:params:oauth:grant-type:device_code")},
                                               {QStringLiteral("client_id"), m_clientId},
                                               {QStringLiteral("device_code"), m_deviceCode}});
}

// Only authorization_pending and slow_down lead to another poll; a transport failure without an
// error in the JSON ends the sign-in at once.
void DeviceCodeSignIn::pollAnswered(const TokenRequest::Answer& answer)
{
    const QJsonObject& json = answer.json;
    const QString error = json.value(QLatin1String("error")).toString();
    if (!answer.failure.isEmpty() && error.isEmpty()) {
        done(std::nullopt, answer.failure);
        return;
    }
    if (error.isEmpty()) {
        Result<AccountSignIn::Tokens> tokens = AccountSignIn::readTokens(json);
        if (tokens)
            done(std::move(tokens.value()));
        else
            done(std::nullopt, tokens.failure().message);
        return;
    }
    if (error == QLatin1String("authorization_pending")) {
        pollLater();
        return;
    }
    if (error == QLatin1String("slow_down")) {
        // The slower pace stays for the rest of the run: 5 s becomes 10, then 15, and 298 becomes
        // 300.
        m_interval = std::min(m_interval + std::chrono::seconds(5), LongestInterval);
        pollLater();
        return;
    }
    if (error == QLatin1String("expired_token"))
        done(std::nullopt, tr("the code expired before it was entered; start again"));
    else if (error == QLatin1String("access_denied") || error == QLatin1String("authorization_declined"))
        done(std::nullopt, tr("the sign-in was declined"));
    else
        done(std::nullopt, AccountSignIn::errorFrom(json, answer.failure));
}

void DeviceCodeSignIn::cancel()
{
    done(std::nullopt, tr("the sign-in was cancelled"));
}

void DeviceCodeSignIn::done(std::optional<AccountSignIn::Tokens> tokens, const QString& error)
{
    if (std::exchange(m_done, true))
        return;
    // m_done is already set, so an answer the abort may still bring is dropped by the
    // constructor's handler.
    m_pollTimer.stop();
    m_request->abort();
    m_error = error;
    emit finished(std::move(tokens));
}
