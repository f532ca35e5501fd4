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
    // Without arguments it is for localhost and 127.0.0.1; an empty
    // alternative name leaves the extension out.
    bool create(const QString& folder, const QString& commonName = QStringLiteral("localhost"),
                const QString& alternativeNames = QStringLiteral("DNS:localhost,IP:127.0.0.1"));
};
