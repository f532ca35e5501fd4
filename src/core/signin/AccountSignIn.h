#pragma once

#include "base/Result.h"
#include "core/signin/OAuthProvider.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <memory>
#include <optional>

class QJsonObject;
class QNetworkAccessManager;
class SignInListener;
class TokenRequest;

// Signing in with an account (OAuth 2.0): the authorization-code flow with
// PKCE (S256) and a redirect to a listener on 127.0.0.1 only, on a port of
// its own, closed once the answer came (RFC 8252 7.3); and renewing the
// access token with the refresh token. The token service is trusted no
// further than needed: its redirects are not followed, its answers are
// read up to a cap, and the tokens and their lifetime are checked.
class AccountSignIn : public QObject
{
    Q_OBJECT

public:
    struct Tokens
    {
        QString access;
        QString refresh;
        QDateTime expires;  // UTC
        QDateTime obtained; // UTC
    };

    // The longest token taken (a service's are one to a few kilobytes).
    static constexpr qsizetype LargestToken = 16 * 1024;
    // The longest lifetime taken for an access token: a year, in seconds.
    static constexpr qint64 LongestLife = 366LL * 24 * 3600;

    AccountSignIn(OAuthProvider provider, QString clientId, QObject* parent = nullptr);
    // What some services want even from installed programs (no secret there).
    void setClientSecret(const QString& secret);
    ~AccountSignIn() override;

    // Listens for the answer and asks for the browser (openBrowser).
    // False with error() when no listener can be opened.
    bool start();
    // Renews the access token; finished() follows.
    void renew(const QString& refreshToken);
    void cancel();

    // The listener's port while it waits; 0 otherwise.
    quint16 listenerPort() const;
    QString error() const { return m_error; }

    // A token endpoint's answer (RFC 6749 5.1): the tokens, or why they are
    // not taken (none, characters a token cannot have, too long, a lifetime
    // out of range).
    static Result<Tokens> readTokens(const QJsonObject& answer, const QDateTime& now = QDateTime::currentDateTimeUtc());
    // The same, without the reason.
    static std::optional<Tokens> tokensFrom(const QJsonObject& answer);
    // Its error (5.2) in the service's words.
    static QString errorFrom(const QJsonObject& answer, const QString& transportError);

signals:
    // The address the user's browser is to open.
    void openBrowser(const QUrl& address);
    // The tokens, or nothing with a reason in words (error()).
    void finished(std::optional<AccountSignIn::Tokens> tokens);

private:
    void answered(const QUrlQuery& answer);
    void requestTokens(const QList<std::pair<QString, QString>>& fields);
    void done(std::optional<Tokens> tokens, const QString& error = {});
    void closeListener();

    OAuthProvider m_provider;
    QString m_clientId;
    QString m_clientSecret;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<SignInListener> m_listener;
    std::unique_ptr<TokenRequest> m_request;
    QByteArray m_verifier;
    QString m_redirect;
    QString m_error;
    bool m_done = false;
};
