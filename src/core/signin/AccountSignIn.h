#pragma once

#include "core/signin/OAuthProvider.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class QJsonObject;
class QNetworkAccessManager;
class QOAuth2AuthorizationCodeFlow;
class QOAuthHttpServerReplyHandler;

// Signing in with an account (OAuth 2.0): the authorization-code flow with
// PKCE (S256) and a redirect to a listener on 127.0.0.1 only, on a port of
// its own, closed once the answer came (RFC 8252 7.3); and renewing the
// access token with the refresh token.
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

    // A token endpoint's answer (RFC 6749 5.1): the tokens, or nothing.
    static std::optional<Tokens> tokensFrom(const QJsonObject& answer);
    // Its error (5.2) in the service's words.
    static QString errorFrom(const QJsonObject& answer, const QString& transportError);

signals:
    // The address the user's browser is to open.
    void openBrowser(const QUrl& address);
    // The tokens, or nothing with a reason in words (error()).
    void finished(std::optional<AccountSignIn::Tokens> tokens);

private:
    void done(std::optional<Tokens> tokens, const QString& error = {});
    void closeListener();

    OAuthProvider m_provider;
    QString m_clientId;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<QOAuth2AuthorizationCodeFlow> m_flow;
    QOAuthHttpServerReplyHandler* m_listener = nullptr; // owned by m_flow's reply handler slot
    QByteArray m_verifier;
    QString m_error;
    bool m_done = false;
};
