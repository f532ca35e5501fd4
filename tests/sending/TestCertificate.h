#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QString>

// A throw-away self-signed certificate for 127.0.0.1 and localhost, made
// with openssl in a temporary folder when a test starts.
struct TestCertificate
{
    QSslCertificate certificate;
    QSslKey key;
    QString certificateFile;
    QString keyFile;

    // Makes one in the folder; false when openssl is missing or fails.
    bool create(const QString& folder);
};
