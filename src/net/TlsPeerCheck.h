#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QSslError>
#include <QString>

class QSslSocket;

// The certificate rules every connection of the program follows, to a mail
// server or to a mailbox: the system's authorities and the user's own,
// the host named by the certificate (RFC 6125), and certificates the user
// chose to trust by their SHA-256 digest.
class TlsPeerCheck
{
public:
    // Verifies the peer against the system's authorities and these.
    static void configure(QSslSocket& socket, const QString& host, const QList<QSslCertificate>& authorities);
    // True when the certificate names the host (or names nothing but its
    // common name, which the handshake has checked).
    static bool namesHost(const QSslCertificate& certificate, const QString& host);
    static bool pinned(const QSslCertificate& certificate, const QList<QByteArray>& fingerprints);
    // What is wrong with the certificate, in the user's words.
    static QString errorText(const QSslError& error);
    static QString errorsText(const QList<QSslError>& errors);
};
