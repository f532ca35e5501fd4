#pragma once

#include "net/SaslMechanism.h"

// PLAIN (RFC 4616): user and password in the initial response.
class SaslPlain : public SaslMechanism
{
public:
    SaslPlain(QString user, QString password);

    QString name() const override { return QStringLiteral("PLAIN"); }
    QByteArray start() override;
    std::optional<QByteArray> answer(const QString&) override { return std::nullopt; }
    bool secretSent() const override { return true; }

private:
    QString m_user;
    QString m_password;
};
