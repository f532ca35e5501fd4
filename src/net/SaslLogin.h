#pragma once

#include "net/SaslMechanism.h"

// LOGIN: the user name, then the password, each the answer to a challenge.
class SaslLogin : public SaslMechanism
{
public:
    SaslLogin(QString user, QString password);

    QString name() const override { return QStringLiteral("LOGIN"); }
    QByteArray start() override { return "AUTH LOGIN"; }
    std::optional<QByteArray> answer(const QString& challenge) override;
    bool secretSent() const override { return m_answered >= 2; }

private:
    QString m_user;
    QString m_password;
    int m_answered = 0;
};
