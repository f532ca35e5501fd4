#pragma once

#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QUrlQuery>

class QTcpSocket;

// Where the browser brings the sign-in's answer: 127.0.0.1 only, on a port
// of its own (RFC 8252 7.3). Only the real answer, to "/" with the state
// of this sign-in, gets the page that says the sign-in is over; any other
// request (another state, another path, no state, too long) is refused
// plainly and changes nothing.
class SignInListener : public QObject
{
    Q_OBJECT

public:
    // What a browser's request may be, headers and all.
    static constexpr qsizetype LargestRequest = 16 * 1024;

    explicit SignInListener(QObject* parent = nullptr);
    ~SignInListener() override;

    // False when no port could be opened.
    bool listen(const QString& state);
    void close();
    quint16 port() const;
    // "http://127.0.0.1:<port>/"
    QString redirectUri() const;

signals:
    // The real answer's query (code, or error), once.
    void answered(const QUrlQuery& answer);

private:
    void take(QTcpSocket* socket);
    void read(QTcpSocket* socket);
    static void reply(QTcpSocket* socket, const QByteArray& status, const QByteArray& type, const QByteArray& body);

    QTcpServer m_server;
    QString m_state;
    bool m_answered = false;
};
