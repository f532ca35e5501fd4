#include "core/signin/AccountSignIn.h"

#include "core/signin/Pkce.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QOAuth2AuthorizationCodeFlow>
#include <QOAuthHttpServerReplyHandler>
#include <QOAuthOobReplyHandler>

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
        if (stage == QAbstractOAuth::Stage::RequestingAuthorization) {
            parameters->insert(QStringLiteral("code_challenge"), QString::fromLatin1(Pkce::challenge(m_verifier)));
            parameters->insert(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
        } else if (stage == QAbstractOAuth::Stage::RequestingAccessToken) {
            // Qt 6.4 hands the code over still percent-encoded.
            const QString code = parameters->value(QStringLiteral("code")).toString();
            parameters->replace(QStringLiteral("code"), QUrl::fromPercentEncoding(code.toUtf8()));
            parameters->insert(QStringLiteral("code_verifier"), QString::fromLatin1(m_verifier));
        } else if (stage == QAbstractOAuth::Stage::RefreshingAccessToken) {
            parameters->replace(QStringLiteral("client_id"), m_clientId);
        }
    });
    connect(m_flow.get(), &QAbstractOAuth::authorizeWithBrowser, this, &AccountSignIn::openBrowser);
    connect(m_flow.get(), &QAbstractOAuth::granted, this, [this] {
        done(Tokens{m_flow->token(), m_flow->refreshToken(), m_flow->expirationAt().toUTC()});
    });
    connect(m_flow.get(), &QAbstractOAuth2::error, this, [this](const QString& error, const QString& description, const QUrl&) {
        done(std::nullopt, description.isEmpty() ? error : QStringLiteral("%1: %2").arg(error, description));
    });
    connect(m_flow.get(), &QAbstractOAuth::requestFailed, this, [this](QAbstractOAuth::Error) {
        done(std::nullopt, tr("the sign-in service did not answer as expected"));
    });
}

AccountSignIn::~AccountSignIn()
{
    closeListener();
}

bool AccountSignIn::start()
{
    m_done = false;
    m_error.clear();
    m_verifier = Pkce::newVerifier();
    // Only this computer can reach the listener, on a port chosen for it.
    m_listener = new QOAuthHttpServerReplyHandler(QHostAddress::LocalHost, 0, m_flow.get());
    if (!m_listener->isListening()) {
        m_error = tr("no address on this computer could be opened for the sign-in's answer");
        closeListener();
        return false;
    }
    m_flow->setReplyHandler(m_listener);
    m_flow->setState(QString::fromLatin1(Pkce::newState()));
    m_flow->grant();
    return true;
}

void AccountSignIn::renew(const QString& refreshToken)
{
    m_done = false;
    m_error.clear();
    if (!m_flow->replyHandler())
        m_flow->setReplyHandler(new QOAuthOobReplyHandler(m_flow.get()));
    m_flow->setRefreshToken(refreshToken);
    m_flow->refreshAccessToken();
}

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
    // Token answers (a renewal) are read without a listener.
    m_flow->setReplyHandler(new QOAuthOobReplyHandler(m_flow.get()));
    m_listener->deleteLater();
    m_listener = nullptr;
}

void AccountSignIn::done(std::optional<Tokens> tokens, const QString& error)
{
    if (std::exchange(m_done, true))
        return;
    m_error = error;
    closeListener();
    emit finished(std::move(tokens));
}
