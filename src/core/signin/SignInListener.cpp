/*
 * Waits on a loopback port for the browser's redirect and hands its query on through answered().
 * listen() sets the expected state, take() adopts each connection, and read() gathers the request,
 * checks it and replies. A request that does not fit gets a 400 and the wait goes on; the first
 * that fits sets m_answered, and later ones are refused.
 */
#include "core/signin/SignInListener.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

SignInListener::SignInListener(QObject* parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the loop takes them all.
        while (QTcpSocket* socket = m_server.nextPendingConnection())
            take(socket);
    });
}

SignInListener::~SignInListener() = default;

bool SignInListener::listen(const QString& state)
{
    m_state = state;
    m_answered = false;
    // Port 0 lets the system choose a free one. A server already listening keeps its port and just
    // gets the new state.
    return m_server.isListening() || m_server.listen(QHostAddress::LocalHost, 0);
}

void SignInListener::close()
{
    m_server.close();
}

quint16 SignInListener::port() const
{
    return m_server.isListening() ? m_server.serverPort() : 0;
}

QString SignInListener::redirectUri() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(port());
}

void SignInListener::take(QTcpSocket* socket)
{
    socket->setParent(this);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
    // A browser sends its request at once; one that does not is let go.
    QTimer::singleShot(10000, socket, [socket] { socket->abort(); socket->deleteLater(); });
}

void SignInListener::read(QTcpSocket* socket)
{
    if (socket->property("answered").toBool())
        return;
    QByteArray request = socket->property("request").toByteArray();
    // A request may come in pieces, kept in the socket's property between calls. The one byte over
    // the limit tells a request that is too long from one that is exactly full.
    request += socket->read(LargestRequest + 1 - request.size());
    const qsizetype end = request.indexOf("\r\n\r\n");
    if (end < 0 && request.size() <= LargestRequest) {
        socket->setProperty("request", request);
        return;
    }
    socket->setProperty("answered", true);
    socket->setProperty("request", QVariant());
    const auto refuse = [socket] {
        reply(socket, "400 Bad Request", "text/plain; charset=utf-8",
              QCoreApplication::translate("SignInListener", "This is not the answer Vardelo is waiting for.").toUtf8());
    };
    if (end < 0) {
        refuse();
        return;
    }
    // "GET /?code=...&state=... HTTP/1.1"
    const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
    if (line.size() != 3 || line[0] != "GET" || !line[1].startsWith('/') || !line[2].startsWith("HTTP/1.")) {
        refuse();
        return;
    }
    // The target starts with a slash, as checked above, so it cannot alter the host it is appended
    // to.
    const QUrl target(QStringLiteral("http://127.0.0.1") + QString::fromLatin1(line[1]), QUrl::StrictMode);
    const QUrlQuery query(target);
    const QString state = query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    // A browser's own request for /favicon.ico fails on the path. The test for an empty m_state
    // matters because a missing state reads as empty and would otherwise match.
    if (m_answered || !target.isValid() || target.path() != QLatin1String("/") || m_state.isEmpty() || state != m_state
        || (!query.hasQueryItem(QStringLiteral("code")) && !query.hasQueryItem(QStringLiteral("error")))) {
        refuse();
        return;
    }
    m_answered = true;
    const QString text = query.hasQueryItem(QStringLiteral("code"))
                             ? QCoreApplication::translate("SignInListener", "Vardelo is signed in. You can close this page and go back to Vardelo.")
                             : QCoreApplication::translate("SignInListener", "The sign-in did not complete. You can close this page and go back to Vardelo.");
    reply(socket, "200 OK", "text/html; charset=utf-8",
          "<!DOCTYPE html><html><head><title>Vardelo</title></head><body><p>" + text.toHtmlEscaped().toUtf8() + "</p></body></html>");
    // Comes after the reply, because the receiver closes the server and the sign-in may end there.
    emit answered(query);
}

void SignInListener::reply(QTcpSocket* socket, const QByteArray& status, const QByteArray& type, const QByteArray& body)
{
    // The length counts the UTF-8 bytes of the body, not its characters. Once disconnected, the
    // socket is deleted through the connection made in take().
    socket->write("HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: " + QByteArray::number(body.size())
                  + "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" + body);
    socket->flush(); // a few hundred bytes on loopback: out now, even if the sign-in ends at once
    socket->disconnectFromHost();
}
