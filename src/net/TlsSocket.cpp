#include "net/TlsSocket.h"

#include "net/TlsPeerCheck.h"

#include <QCoreApplication>
#include <QSslSocket>
#include <QStringList>

std::unique_ptr<QTcpSocket> TlsSocket::make(ConnectionSecurity::Mode mode, const QString& host,
                                            const QList<QSslCertificate>& authorities, const Handlers& handlers)
{
    if (mode == ConnectionSecurity::Mode::None)
        return std::make_unique<QTcpSocket>();
    auto socket = std::make_unique<QSslSocket>();
    TlsPeerCheck::configure(*socket, host, authorities);
    QObject::connect(socket.get(), &QSslSocket::encrypted, handlers.context, handlers.encrypted);
    QObject::connect(socket.get(), &QSslSocket::sslErrors, handlers.context, handlers.errors);
    return socket;
}

void TlsSocket::connectTo(QTcpSocket& socket, ConnectionSecurity::Mode mode, const QString& host, int port,
                          QIODevice::OpenMode plainMode)
{
    const auto p = static_cast<quint16>(port);
    if (mode == ConnectionSecurity::Mode::ImplicitTls)
        static_cast<QSslSocket&>(socket).connectToHostEncrypted(host, p, host);
    else if (mode == ConnectionSecurity::Mode::StartTls)
        socket.connectToHost(host, p);
    else
        socket.connectToHost(host, p, plainMode);
}

std::optional<TlsSocket::Refusal> TlsSocket::judgeErrors(QSslSocket& socket, const QList<QSslError>& errors,
                                                         const QList<QByteArray>& trusted)
{
    const QSslCertificate certificate = socket.peerCertificate();
    if (TlsPeerCheck::pinned(certificate, trusted)) {
        socket.ignoreSslErrors(errors);
        return std::nullopt;
    }
    return Refusal{TlsPeerCheck::errorsText(errors), certificate};
}

std::optional<QString> TlsSocket::misnamed(const QSslCertificate& peer, const QList<QByteArray>& trusted,
                                           const QString& host)
{
    if (TlsPeerCheck::pinned(peer, trusted) || TlsPeerCheck::namesHost(peer, host))
        return std::nullopt;
    return QCoreApplication::translate("TlsSocket", "the certificate is for %1, not for %2")
        .arg(peer.subjectAlternativeNames().values().join(QStringLiteral(", ")), host);
}
