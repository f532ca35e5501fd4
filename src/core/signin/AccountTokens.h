#pragma once

#include "core/signin/AccountSignIn.h"
#include "core/signin/OAuthProvider.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

// The tokens of one account on one sign-in service for this run: the access
// token lives only here, in memory; it is renewed with the refresh token
// before it runs out, so that every connection signs in with a live one.
class AccountTokens : public QObject
{
    Q_OBJECT

public:
    AccountTokens(OAuthProvider provider, QString clientId, QString account, QObject* parent = nullptr);
    ~AccountTokens() override;

    const OAuthProvider& provider() const { return m_provider; }
    QString account() const { return m_account; }
    void setClientSecret(const QString& secret) { m_clientSecret = secret; }
    // Whether these are the tokens for that service, id and account.
    bool belongsTo(const OAuthProvider& provider, const QString& clientId, const QString& account) const;

    void set(const AccountSignIn::Tokens& tokens);
    QString accessToken() const { return m_tokens ? m_tokens->access : QString(); }
    QString refreshToken() const { return m_tokens ? m_tokens->refresh : QString(); }
    // The access token will outlast a sign-in begun now: more than half its
    // life, and at most five minutes, is left.
    bool fresh(const QDateTime& now = QDateTime::currentDateTimeUtc()) const;

    // The server refused the access token although it had time left: the
    // next check renews it.
    void markStale();
    // Renews the access token; renewed() follows. Without a refresh token
    // it fails at once.
    void renew();
    // Why the last renewal failed, from the service.
    QString error() const { return m_error; }
    // "Your Microsoft sign-in has expired or was revoked. Press Send to sign in again."
    QString expiredText() const;

signals:
    void renewed(bool ok);

private:
    OAuthProvider m_provider;
    QString m_clientId;
    QString m_clientSecret;
    QString m_account;
    std::optional<AccountSignIn::Tokens> m_tokens;
    std::unique_ptr<AccountSignIn> m_renewal;
    QString m_error;
};
