#pragma once

#include "smtp/SmtpSecurity.h"
#include "smtp/SmtpSession.h"

#include <QObject>
#include <QSslCertificate>
#include <QStringList>

// Test Connection: connects, negotiates TLS, signs in and says QUIT,
// sending nothing, and reports what it found on the way.
class SmtpConnectionTest : public QObject
{
    Q_OBJECT

public:
    // What the test found on the way, whether it worked or not.
    struct Report
    {
        QStringList findings;
        QSslCertificate certificate;
        bool certificateRefused = false;
        bool plainTextPort = false; // TLS from the start failed before any certificate
    };

    explicit SmtpConnectionTest(QObject* parent = nullptr);

    void setServer(const QString& host, int port) { m_session->setServer(host, port); }
    void setSecurity(const SmtpSecurity& security);
    void setTimeoutScale(double scale) { m_session->setTimeoutScale(scale); }
    // finished() follows, never from inside this call.
    void start();

signals:
    // result fails with Network, Timeout, Tls, NoStartTls, Refused, Closed,
    // SignIn or Protocol, and the server's words.
    void finished(const Result<void>& result, const SmtpConnectionTest::Report& report);

private:
    SmtpSession* m_session; // child
    QString m_user;
};
