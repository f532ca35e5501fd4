#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>

// How a connection to a mail server (SMTP or IMAP) is protected and signed in.
struct ConnectionSecurity
{
    enum class Mode {
        None,        // plain text, as on port 25
        StartTls,    // plain connect, then STARTTLS before anything else
        ImplicitTls, // TLS from the first byte, as on port 465
    };

    Mode mode = Mode::None;
    QString userName; // empty: no sign-in
    QString password;
    // An OAuth 2.0 access token: with it the user signs in with the token
    // (OAUTHBEARER or XOAUTH2), never with a password.
    QString accessToken;
    // Further trust anchors next to the system's (a private CA).
    QList<QSslCertificate> caCertificates;
    // SHA-256 digests of server certificates the user chose to trust.
    QList<QByteArray> trustedFingerprints;
};
