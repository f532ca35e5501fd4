#pragma once

#include <QByteArray>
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

private:
    QProcess m_process;
    QTemporaryDir m_spool;
    quint16 m_port = 0;
};
