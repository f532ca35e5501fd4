/*
 * Keeps one account's tokens in memory and renews the access token through a short-lived
 * AccountSignIn. fresh() tells whether the token still has enough time left, and renew() replaces
 * it and answers with renewed(). markStale() makes fresh() say no when the server refuses a token
 * early.
 */
#include "core/signin/AccountTokens.h"

#include <QTimer>

#include <algorithm>

AccountTokens::AccountTokens(OAuthProvider provider, QString clientId, QString account, QObject* parent)
    : QObject(parent)
    , m_provider(std::move(provider))
    , m_clientId(std::move(clientId))
    , m_account(std::move(account))
{
}

AccountTokens::~AccountTokens() = default;

bool AccountTokens::belongsTo(const OAuthProvider& provider, const QString& clientId, const QString& account) const
{
    // Scopes are compared in order; the account ignores letter case, so "Ann" and "ann" are one.
    return provider.tokenEndpoint == m_provider.tokenEndpoint && provider.scopes == m_provider.scopes
        && clientId == m_clientId && account.compare(m_account, Qt::CaseInsensitive) == 0;
}

void AccountTokens::set(const AccountSignIn::Tokens& tokens)
{
    m_tokens = tokens;
}

bool AccountTokens::fresh(const QDateTime& now) const
{
    if (!m_tokens || m_tokens->access.isEmpty() || !m_tokens->expires.isValid())
        return false;
    const qint64 life = m_tokens->obtained.isValid() ? m_tokens->obtained.secsTo(m_tokens->expires) : 3600;
    // A token of 3600 s needs more than 300 s left, one of 400 s more than 200 s; a fixed margin
    // would make very short-lived tokens stale from the start.
    const qint64 margin = std::min<qint64>(300, life / 2);
    return now.secsTo(m_tokens->expires) > margin;
}

void AccountTokens::markStale()
{
    if (m_tokens)
        m_tokens->expires = QDateTime::currentDateTimeUtc();
}

void AccountTokens::renew()
{
    m_error.clear();
    if (!m_tokens || m_tokens->refresh.isEmpty()) {
        m_error = tr("there is no sign-in to renew");
        // Emitted from the event loop, so the caller hears of this failure after renew() has
        // returned.
        QTimer::singleShot(0, this, [this] { emit renewed(false); });
        return;
    }
    m_renewal = std::make_unique<AccountSignIn>(m_provider, m_clientId);
    m_renewal->setClientSecret(m_clientSecret);
    connect(m_renewal.get(), &AccountSignIn::finished, this, [this](std::optional<AccountSignIn::Tokens> tokens) {
        if (tokens) {
            // A service that keeps its refresh token sends none back.
            if (tokens->refresh.isEmpty())
                tokens->refresh = m_tokens->refresh;
            m_tokens = *tokens;
        } else {
            // Read before the release below, which empties m_renewal. The old tokens stay as they
            // are.
            m_error = m_renewal->error();
        }
        // The flow is done with; it goes once this signal has been handled.
        m_renewal.release()->deleteLater();
        emit renewed(tokens.has_value());
    });
    m_renewal->renew(m_tokens->refresh);
}

QString AccountTokens::expiredText() const
{
    QString service;
    switch (m_provider.kind) {
    case OAuthProvider::Kind::Microsoft: service = QStringLiteral("Microsoft"); break;
    case OAuthProvider::Kind::Google: service = QStringLiteral("Google"); break;
    case OAuthProvider::Kind::Other: service = tr("account"); break;
    }
    // Send asks for the account's sign-in anew, in the browser when needed.
    return tr("Your %1 sign-in has expired or was revoked. Press Send to sign in again.").arg(service);
}
