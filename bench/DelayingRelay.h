/*
 * Each client accepted on the relay's own port gets an upstream socket, and both directions pass
 * through forward(), which puts every chunk on its own timer. One flag and one counter serve all
 * connections, so roundTrips() describes a single conversation only while one client talks. The
 * work runs on signals and timers, so the relay's thread needs a running event loop.
 */
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

// A TCP relay on 127.0.0.1 that holds every chunk for a fixed delay in each
// direction, like a slow network, and counts round trips: each time the
// server answers after the client has said something.
class DelayingRelay : public QObject
{
    Q_OBJECT

public:
    DelayingRelay(quint16 upstreamPort, int delayMs)
        : m_upstreamPort(upstreamPort)
        , m_delayMs(delayMs)
    {
        connect(&m_server, &QTcpServer::newConnection, this, &DelayingRelay::accept);
        // Port 0 lets the system pick a free port, which port() reports.
        m_server.listen(QHostAddress::LocalHost, 0);
    }

    quint16 port() const { return m_server.serverPort(); }
    int roundTrips() const { return m_roundTrips; }

private:
    void accept()
    {
        while (QTcpSocket* client = m_server.nextPendingConnection()) {
            auto* upstream = new QTcpSocket(client);
            client->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            upstream->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            upstream->connectToHost(QHostAddress::LocalHost, m_upstreamPort);
            connect(client, &QTcpSocket::readyRead, client, [this, client, upstream] {
                m_clientSpoke = true;
                forward(client->readAll(), upstream);
            });
            connect(upstream, &QTcpSocket::readyRead, client, [this, client, upstream] {
                // The flag makes a burst count once: two client chunks, then an answer in three
                // chunks, add 1.
                if (m_clientSpoke) {
                    ++m_roundTrips;
                    m_clientSpoke = false;
                }
                forward(upstream->readAll(), client);
            });
            connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
            connect(upstream, &QTcpSocket::disconnected, client, [client] { client->disconnectFromHost(); });
        }
    }

    void forward(const QByteArray& bytes, QTcpSocket* to)
    {
        // With the socket as context, a pending write is dropped if that socket is deleted first.
        QTimer::singleShot(m_delayMs, Qt::PreciseTimer, to, [bytes, to] { to->write(bytes); });
    }

    QTcpServer m_server;
    quint16 m_upstreamPort;
    int m_delayMs;
    int m_roundTrips = 0;
    bool m_clientSpoke = false;
};
