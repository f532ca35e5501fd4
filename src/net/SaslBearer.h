#pragma once

#include "net/SaslMechanism.h"

// Sign-in with an OAuth 2.0 bearer token: OAUTHBEARER (RFC 7628) or the
// older XOAUTH2 that Microsoft's and Google's servers offer. Both send the
// token in the initial response. A refused token draws a 334 challenge
// holding the authorization server's error (JSON, base64); the client ends
// the exchange with the mechanism's dummy answer (OAUTHBEARER: %x01;
// XOAUTH2: an empty line), and the server then sends its final refusal.
class SaslBearer : public SaslMechanism
{
public:
    enum class Kind { OAuthBearer, XOAuth2 };

    SaslBearer(Kind kind, QString user, QString token, QString host, int port);

    QString name() const override;
    QByteArray start() override;
    std::optional<QByteArray> answer(const QString& challenge) override;
    bool secretSent() const override { return true; }
    QString refusalDetail() const override { return m_detail; }

    // The error challenge in words: its "status" (and "scope"), or the
    // challenge's text when it is not the JSON the RFCs describe.
    static QString detailOf(const QString& challenge);

private:
    Kind m_kind;
    QString m_user;
    QString m_token;
    QString m_host;
    int m_port;
    QString m_detail;
    bool m_challenged = false;
};
