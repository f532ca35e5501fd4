#include "net/SaslPlain.h"

SaslPlain::SaslPlain(QString user, QString password)
    : m_user(std::move(user))
    , m_password(std::move(password))
{
}

QByteArray SaslPlain::start()
{
    const QByteArray token = QByteArray(1, '\0') + m_user.toUtf8() + QByteArray(1, '\0') + m_password.toUtf8();
    return "AUTH PLAIN " + token.toBase64();
}
