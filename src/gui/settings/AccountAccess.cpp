/*
 * Gets an access token by the cheapest way that works: the one in memory, a renewal, or a sign-in
 * window. One AccountTokens object is kept per provider, client id and account, and m_stored
 * mirrors the keyring so that keep() writes only a changed refresh token. Each accessToken() call
 * first clears the error and the cancelled flag.
 */
#include "gui/settings/AccountAccess.h"

#include "gui/common/BlockingWait.h"
#include "gui/keyring/PasswordStore.h"
#include "gui/settings/SignInWindow.h"

#include <QCoreApplication>

AccountAccess::AccountAccess(QString keyringPrefix)
    : m_prefix(std::move(keyringPrefix))
{
}
AccountAccess::~AccountAccess() = default;

// Agrees with keyringKey() for the default prefix only.
QString AccountAccess::keyringServer(const OAuthProvider& provider)
{
    return QStringLiteral("sign-in ") + provider.tokenEndpoint;
}

// Blocks for up to 60 seconds. The connection has wait as its context, so it ends with this call
// and a late answer cannot reach the local ok.
bool AccountAccess::renewNow(QWidget* parent)
{
    BlockingWait wait(parent, QCoreApplication::translate("AccountAccess", "Renewing the sign-in..."));
    bool ok = false;
    QObject::connect(m_tokens.get(), &AccountTokens::renewed, &wait, [&](bool renewed) {
        ok = renewed;
        wait.finish();
    });
    m_tokens->renew();
    switch (wait.run(60000)) {
    case BlockingWait::Outcome::Finished: break;
    case BlockingWait::Outcome::Cancelled: m_cancelled = true; return false;
    case BlockingWait::Outcome::TimedOut:
        m_error = QCoreApplication::translate("AccountAccess", "the sign-in service did not answer");
        return false;
    }
    if (!ok)
        m_error = m_tokens->error();
    return ok;
}

// After a failed write m_stored stays as it was, so the next call tries again.
void AccountAccess::keep(QWidget* parent)
{
    const QString refresh = m_tokens->refreshToken();
    if (refresh.isEmpty() || refresh == m_stored)
        return;
    // Without a keyring the sign-in lasts this run; the next one asks again.
    if (PasswordStore::write(parent, keyringKey(m_tokens->provider()), m_tokens->account(), refresh))
        m_stored = refresh;
}

std::optional<QString> AccountAccess::accessToken(QWidget* parent, const OAuthProvider& provider, const QString& clientId,
                                                  const QString& clientSecret, const QString& account)
{
    m_error.clear();
    m_cancelled = false;
    if (!m_tokens || !m_tokens->belongsTo(provider, clientId, account)) {
        // Replaces the object, so a pointer got earlier from tokens() is no longer valid.
        m_tokens = std::make_unique<AccountTokens>(provider, clientId, account);
        m_stored.clear();
        const Result<QString> stored = PasswordStore::read(parent, keyringKey(provider), account);
        if (stored && !stored.value().isEmpty()) {
            m_stored = stored.value();
            m_tokens->set(AccountSignIn::Tokens{{}, stored.value(), {}, {}});
        }
    }
    m_tokens->setClientSecret(clientSecret);
    if (m_tokens->fresh()) {
        keep(parent);
        return m_tokens->accessToken();
    }
    if (!m_tokens->refreshToken().isEmpty()) {
        if (renewNow(parent)) {
            keep(parent);
            return m_tokens->accessToken();
        }
        // Cancelling ends here, while a timeout or a refusal goes on to the sign-in window.
        if (m_cancelled)
            return std::nullopt;
        // Expired or revoked (RFC 6749's invalid_grant): it is of no more use.
        if (!m_stored.isEmpty() && m_tokens->error().startsWith(QLatin1String("invalid_grant")))
            PasswordStore::remove(parent, keyringKey(provider), account);
        // Forgotten after any failed renewal, so that keep() writes whatever refresh token the new
        // sign-in brings.
        m_stored.clear();
    }
    SignInWindow window(provider, clientId, parent);
    window.setClientSecret(clientSecret);
    const std::optional<AccountSignIn::Tokens> tokens = window.run();
    if (!tokens) {
        m_error = window.error();
        m_cancelled = window.cancelled();
        return std::nullopt;
    }
    m_tokens->set(*tokens);
    keep(parent);
    return m_tokens->accessToken();
}
