#include "net/SaslBearer.h"

#include <QJsonDocument>
#include <QJsonObject>

SaslBearer::SaslBearer(Kind kind, QString user, QString token, QString host, int port)
    : m_kind(kind)
    , m_user(std::move(user))
    , m_token(std::move(token))
    , m_host(std::move(host))
    , m_port(port)
{
}

QString SaslBearer::name() const
{
    return m_kind == Kind::OAuthBearer ? QStringLiteral("OAUTHBEARER") : QStringLiteral("XOAUTH2");
}

QByteArray SaslBearer::start()
{
    const QByteArray ctrlA(1, '\x01');
    QByteArray message;
    if (m_kind == Kind::OAuthBearer) {
        // gs2-header "n,a=user," then key=value pairs, each ended by ^A (RFC 7628 3.1).
        // A user name with "," or "=" is escaped as RFC 5801 says.
        QByteArray user = m_user.toUtf8();
        user.replace("=", "=3D").replace(",", "=2C");
        message = "n,a=" + user + "," + ctrlA;
        if (!m_host.isEmpty())
            message += "host=" + m_host.toUtf8() + ctrlA;
        if (m_port > 0)
            message += "port=" + QByteArray::number(m_port) + ctrlA;
        message += "auth=Bearer " + m_token.toUtf8() + ctrlA + ctrlA;
    } else {
        message = "user=" + m_user.toUtf8() + ctrlA + "auth=Bearer " + m_token.toUtf8() + ctrlA + ctrlA;
    }
    return "AUTH " + name().toLatin1() + " " + message.toBase64();
}

std::optional<QByteArray> SaslBearer::answer(const QString& challenge)
{
    // Only one challenge comes: the error. A second is not answered (the
    // session then cancels).
    if (std::exchange(m_challenged, true))
        return std::nullopt;
    m_detail = detailOf(challenge);
    return m_kind == Kind::OAuthBearer ? QByteArray("AQ==") : QByteArray();
}

QString SaslBearer::detailOf(const QString& challenge)
{
    const QByteArray decoded = QByteArray::fromBase64(challenge.trimmed().toLatin1());
    const QJsonObject error = QJsonDocument::fromJson(decoded).object();
    const QString status = error.value(QLatin1String("status")).toString();
    if (status.isEmpty())
        return challenge.trimmed().left(200);
    const QString scope = error.value(QLatin1String("scope")).toString();
    return scope.isEmpty() ? status : QStringLiteral("%1, scope %2").arg(status, scope);
}
