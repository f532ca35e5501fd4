#pragma once

#include "core/signin/AccountTokens.h"
#include "core/signin/OAuthProvider.h"

#include <QString>

#include <memory>
#include <optional>

class QWidget;

// The account sign-in of this run, as the window needs it: a live access
// token from memory, else renewed with the refresh token the keyring keeps
// (per service and account), else from a new sign-in in the browser, whose
// refresh token then goes to the keyring. Tokens never reach a file of the
// program's own.
class AccountAccess
{
public:
    // keyringPrefix: what the keyring keeps its refresh tokens under, before
    // the token address; another prefix keeps another sign-in's apart.
    explicit AccountAccess(QString keyringPrefix = QStringLiteral("sign-in "));
    ~AccountAccess();

    // Nothing when the user cancelled or the service refused; error() says why.
    std::optional<QString> accessToken(QWidget* parent, const OAuthProvider& provider, const QString& clientId,
                                       const QString& clientSecret, const QString& account);
    QString error() const { return m_error; }
    bool cancelled() const { return m_cancelled; }
    // The tokens a batch renews; null before the first sign-in.
    AccountTokens* tokens() const { return m_tokens.get(); }

    // Where the keyring keeps a service's refresh tokens.
    static QString keyringServer(const OAuthProvider& provider);

private:
    QString keyringKey(const OAuthProvider& provider) const { return m_prefix + provider.tokenEndpoint; }
    bool renewNow(QWidget* parent);
    void keep(QWidget* parent);

    QString m_prefix;
    std::unique_ptr<AccountTokens> m_tokens;
    QString m_stored; // the refresh token the keyring holds
    QString m_error;
    bool m_cancelled = false;
};
