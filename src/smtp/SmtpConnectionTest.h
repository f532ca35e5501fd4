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
    struct Result
    {
        bool ok = false;
        QStringList findings;
        QString failure;
        SmtpSession::FailureKind failureKind = SmtpSession::FailureKind::None;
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
    void finished(const SmtpConnectionTest::Result& result);

private:
    SmtpSession* m_session; // child
    QString m_user;
};
