/*
 * Gets OAuth tokens in two ways that share one ending. start() runs the browser flow through Qt's
 * authorization-code class and a local listener, while renew() posts the refresh token to the
 * token endpoint itself. Both clear m_done and m_error first, and the first outcome to reach
 * done() closes the listener and emits finished(). The static tokensFrom() and errorFrom() read a
 * token endpoint's JSON, and DeviceCodeSignIn uses them for its own polling.
 */
#include "core/signin/AccountSignIn.h"

#include "core/signin/Pkce.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QUrlQuery>
#include <QNetworkAccessManager>
#include <QOAuth2AuthorizationCodeFlow>
#include <QOAuthHttpServerReplyHandler>

AccountSignIn::AccountSignIn(OAuthProvider provider, QString clientId, QObject* parent)
    : QObject(parent)
    , m_provider(std::move(provider))
    , m_clientId(std::move(clientId))
    , m_network(std::make_unique<QNetworkAccessManager>())
    , m_flow(std::make_unique<QOAuth2AuthorizationCodeFlow>(m_network.get()))
{
    m_flow->setClientIdentifier(m_clientId);
    m_flow->setAuthorizationUrl(QUrl(m_provider.authorizationEndpoint));
    m_flow->setAccessTokenUrl(QUrl(m_provider.tokenEndpoint));
    m_flow->setScope(m_provider.scopes.join(QLatin1Char(' ')));
    // PKCE: the challenge goes with the authorization, the verifier with the code.
    m_flow->setModifyParametersFunction([this](QAbstractOAuth::Stage stage, QMultiMap<QString, QVariant>* parameters) {
        // m_verifier is read when a stage is reached, not when this function is installed, so
        // start() has to set it before grant(). Both stages must see the same value, or the
        // service's comparison of challenge and verifier fails.
        if (stage == QAbstractOAuth::Stage::RequestingAuthorization) {
            parameters->insert(QStringLiteral("code_challenge"), QString::fromLatin1(Pkce::challenge(m_verifier)));
            parameters->insert(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
        } else if (stage == QAbstractOAuth::Stage::RequestingAccessToken) {
            // Qt 6.4 hands the code over still percent-encoded.
            const QString code = parameters->value(QStringLiteral("code")).toString();
            // A code that arrives as "4%2Fab" is put back as "4/ab"; left alone, its percent sign
            // would be encoded a second time. The map can hold several values for a key, so
            // insert() would add a second code beside the first.
            parameters->replace(QStringLiteral("code"), QUrl::fromPercentEncoding(code.toUtf8()));
            parameters->insert(QStringLiteral("code_verifier"), QString::fromLatin1(m_verifier));
        }
    });
    connect(m_flow.get(), &QAbstractOAuth::authorizeWithBrowser, this, &AccountSignIn::openBrowser);
    connect(m_flow.get(), &QAbstractOAuth::granted, this, [this] {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        QDateTime expires = m_flow->expirationAt().toUTC();
        if (!expires.isValid()) // no expires_in: as long as services usually grant
            expires = now.addSecs(3600);
        // The time of receipt goes along with the expiry because AccountTokens::fresh() works out
        // the token's lifetime from the two.
        done(Tokens{m_flow->token(), m_flow->refreshToken(), expires, now});
    });
    connect(m_flow.get(), &QAbstractOAuth2::error, this, [this](const QString& error, const QString& description, const QUrl&) {
        done(std::nullopt, description.isEmpty() ? error : QStringLiteral("%1: %2").arg(error, description));
    });
    // Should this and the error signal both fire for one attempt, done() keeps the reason that
    // came first.
    connect(m_flow.get(), &QAbstractOAuth::requestFailed, this, [this](QAbstractOAuth::Error) {
        done(std::nullopt, tr("the sign-in service did not answer as expected"));
    });
}

AccountSignIn::~AccountSignIn()
{
    // Runs while m_flow still exists. The listener is the flow's child, so once the flow is gone
    // the plain pointer would dangle.
    closeListener();
}

void AccountSignIn::setClientSecret(const QString& secret)
{
    // The flow is the one place the secret is kept; renew() reads it back from there. It has to be
    // set before start() or renew() to have an effect.
    m_flow->setClientIdentifierSharedKey(secret);
}

bool AccountSignIn::start()
{
    m_done = false;
    m_error.clear();
    // Each attempt gets its own verifier, so one left from an earlier attempt is not used again.
    m_verifier = Pkce::newVerifier();
    // Only this computer can reach the listener, on a port chosen for it.
    m_listener = new QOAuthHttpServerReplyHandler(QHostAddress::LocalHost, 0, m_flow.get());
    if (!m_listener->isListening()) {
        m_error = tr("no address on this computer could be opened for the sign-in's answer");
        // Leaves m_listener null, so listenerPort() gives 0. On this path finished() is not
        // emitted: the caller learns of the failure from the return value.
        closeListener();
        return false;
    }
    m_listener->setCallbackText(tr("Vardelo is signed in. You can close this page and go back to Vardelo."));
    m_flow->setReplyHandler(m_listener);
    m_flow->setState(QString::fromLatin1(Pkce::newState()));
    // Comes last because the authorization address is built from what was set above: the listener
    // gives the redirect address, and the state ties the answer to this request.
    m_flow->grant();
    return true;
}

void AccountSignIn::renew(const QString& refreshToken)
{
    // Posted here rather than through the flow: Qt 6.4's flow reports no
    // refused renewal at all.
    m_done = false;
    m_error.clear();
    QUrlQuery form;
    const auto add = [&form](const char* name, const QString& value) {
        // Values are encoded before QUrlQuery gets them, as it leaves a plus sign alone and a form
        // reader takes that for a space: "a+b" has to travel as "a%2Bb".
        form.addQueryItem(QLatin1String(name), QString::fromLatin1(QUrl::toPercentEncoding(value)));
    };
    add("grant_type", QStringLiteral("refresh_token"));
    add("refresh_token", refreshToken);
    add("client_id", m_clientId);
    if (!m_flow->clientIdentifierSharedKey().isEmpty())
        add("client_secret", m_flow->clientIdentifierSharedKey());
    add("scope", m_provider.scopes.join(QLatin1Char(' ')));
    QNetworkRequest request{QUrl(m_provider.tokenEndpoint)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    // In milliseconds. A silent service ends in finished with a transport error, so the caller
    // still gets an outcome.
    request.setTransferTimeout(30000);
    QNetworkReply* reply = m_network->post(request, form.toString(QUrl::FullyEncoded).toLatin1());
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        // The body is read even after an HTTP error, since a refusal carries its reason there. A
        // body that is not JSON gives an empty object, and errorFrom() then falls back on the
        // transport's text.
        const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
        if (std::optional<Tokens> tokens = tokensFrom(answer)) {
            done(std::move(tokens));
            return;
        }
        done(std::nullopt, errorFrom(answer, reply->errorString()));
    });
}

// Only the access token is required. A missing refresh token is left empty, which
// AccountTokens::renew() takes as a sign to keep the old one.
std::optional<AccountSignIn::Tokens> AccountSignIn::tokensFrom(const QJsonObject& answer)
{
    const QString access = answer.value(QLatin1String("access_token")).toString();
    if (access.isEmpty())
        return std::nullopt;
    // Going through a variant reads both 3600 and "3600". A missing, unreadable, zero or negative
    // lifetime becomes 3600 seconds.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Some services send the lifetime as a string.
    const int life = answer.value(QLatin1String("expires_in")).toVariant().toInt();
    return Tokens{access, answer.value(QLatin1String("refresh_token")).toString(), now.addSecs(life > 0 ? life : 3600), now};
}

// Prefers the service's own words: "invalid_grant" with the description "Token revoked" gives
// "invalid_grant: Token revoked". The transport's text serves only when the answer names no error.
QString AccountSignIn::errorFrom(const QJsonObject& answer, const QString& transportError)
{
    const QString error = answer.value(QLatin1String("error")).toString();
    const QString description = answer.value(QLatin1String("error_description")).toString();
    if (error.isEmpty())
        return transportError.isEmpty() ? tr("the sign-in service did not answer as expected") : transportError;
    return description.isEmpty() ? error : QStringLiteral("%1: %2").arg(error, description);
}

// Emits finished() before it returns, unless an outcome was already reported.
void AccountSignIn::cancel()
{
    done(std::nullopt, tr("the sign-in was cancelled"));
}

quint16 AccountSignIn::listenerPort() const
{
    return m_listener && m_listener->isListening() ? m_listener->port() : 0;
}

void AccountSignIn::closeListener()
{
    if (!m_listener)
        return;
    m_listener->close();
    // Deleted later, not here, because done() can run inside a signal that the listener's own work
    // set off.
    m_listener->deleteLater();
    m_listener = nullptr;
}

void AccountSignIn::done(std::optional<Tokens> tokens, const QString& error)
{
    // Sets the flag and tests its former value in one step, so a late reply or a second error
    // signal after the outcome changes nothing.
    if (std::exchange(m_done, true))
        return;
    // Stored before the signal so that a receiver of finished() can already read error().
    m_error = error;
    closeListener();
    emit finished(std::move(tokens));
}
