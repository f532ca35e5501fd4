#include "net/SaslLogin.h"

SaslLogin::SaslLogin(QString user, QString password)
    : m_user(std::move(user))
    , m_password(std::move(password))
{
}

std::optional<QByteArray> SaslLogin::answer(const QString&)
{
    // The challenges are "Username:" and "Password:"; servers word them
    // differently, so only their order counts.
    switch (m_answered++) {
    case 0: return m_user.toUtf8().toBase64();
    case 1: return m_password.toUtf8().toBase64();
    default: return std::nullopt;
    }
}
