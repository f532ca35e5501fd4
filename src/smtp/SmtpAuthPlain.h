/*
 * Signs in with a single command: start() carries both credentials, so answer() has nothing left
 * to give.
 */
#pragma once

#include "smtp/SmtpAuthMechanism.h"

// PLAIN (RFC 4616): user and password in the initial response.
class SmtpAuthPlain : public SmtpAuthMechanism
{
public:
    SmtpAuthPlain(QString user, QString password);

    QString name() const override { return QStringLiteral("PLAIN"); }
    QByteArray start() override;
    std::optional<QByteArray> answer(const QString&) override { return std::nullopt; }
    // Constant, because the password leaves with the very first command.
    bool secretSent() const override { return true; }

private:
    QString m_user;
    QString m_password;
};
