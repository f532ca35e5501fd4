#pragma once

#include "net/ConnectionSecurity.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QSslCertificate>
#include <QSslError>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QObject;
class QSslSocket;
class QTcpSocket;

// The socket of a connection to a mail server or a mailbox and the checks
// of its TLS handshake, set up the same way for both mail clients; each
// words its own failures around the reasons given here.
class TlsSocket
{
public:
    // Where the handshake's end and its errors go (with the context object
    // that receives them).
    struct Handlers
    {
        QObject* context = nullptr;
        std::function<void()> encrypted;
        std::function<void(const QList<QSslError>&)> errors;
    };
    // A plain socket without TLS; else one that verifies its peer as
    // TlsPeerCheck::configure does, against the system's authorities and these.
    static std::unique_ptr<QTcpSocket> make(ConnectionSecurity::Mode mode, const QString& host,
                                            const QList<QSslCertificate>& authorities, const Handlers& handlers);
    // Connects: TLS from the first byte for ImplicitTls, else in plain text
    // (opened in plainMode when the connection never has TLS).
    static void connectTo(QTcpSocket& socket, ConnectionSecurity::Mode mode, const QString& host, int port,
                          QIODevice::OpenMode plainMode = QIODevice::ReadWrite);

    // Why the handshake failed, and the certificate it was shown.
    struct Refusal
    {
        QString reason;
        QSslCertificate certificate;
    };
    // The handshake's errors: ignored (nothing) for a certificate the user
    // trusts by its digest; else what is wrong with it.
    static std::optional<Refusal> judgeErrors(QSslSocket& socket, const QList<QSslError>& errors,
                                              const QList<QByteArray>& trusted);
    // Once encrypted: nothing when the certificate names the host or is
    // trusted by its digest; else "the certificate is for …, not for host".
    static std::optional<QString> misnamed(const QSslCertificate& peer, const QList<QByteArray>& trusted,
                                           const QString& host);
};
