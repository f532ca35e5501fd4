#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// The aiosmtpd server of tests/servers/aiosmtpd_server.py: STARTTLS or
// TLS from the start, sign-in, and recipients it refuses.
class AioSmtpd
{
public:
    static bool available();

    bool start(const QStringList& arguments);
    ~AioSmtpd();
    quint16 port() const { return m_port; }
    QString spool() const { return m_spool.path(); }
    QList<QByteArray> messages() const;
    // Each kept message as Python's standard parser (email, policy.default)
    // reads it: see parse_message.py for the fields.
    QList<QJsonObject> parsedMessages() const;

private:
    QProcess m_process;
    QTemporaryDir m_spool;
    quint16 m_port = 0;
};
