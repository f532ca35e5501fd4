#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QStringList>
#include <QTcpServer>

#include <memory>

// A scripted SMTP server on 127.0.0.1 for the engine's tests. Each accepted
// connection plays the next script; a script is a list of steps:
//   "S: text"  send text and CR LF
//   "W: text"  send text as it is ("\r\n" written as \r\n), no line end added
//   "C: text"  expect this line from the client ("*" at the end matches any rest)
//   "C: <content>"  take the DATA content, up to and including "." alone
//   "C: <chunk>"    take as many bytes as the last "BDAT n" line announced
//   "TLS"      start TLS as the server (after the 220 to STARTTLS)
//   "CLOSE"    close the connection
//   "HANG"     stop answering
//   "WAIT ms"  go on after that many milliseconds
// What each connection received is kept, and the first deviation is noted.
class FakeSmtpServer : public QTcpServer
{
    Q_OBJECT

public:
    FakeSmtpServer(QList<QStringList> scripts, bool implicitTls = false);

    quint16 port() const { return serverPort(); }
    void setCertificate(const QSslCertificate& certificate, const QSslKey& key);

    int connections() const { return static_cast<int>(m_received.size()); }
    QByteArray received(int connection = 0) const { return m_received.value(connection); }
    QStringList clientLines(int connection = 0) const;
    QByteArray content(int connection = 0, int message = 0) const;
    // The bytes of each read, as the client's writes arrived.
    QList<QByteArray> reads(int connection = 0) const { return m_reads.value(connection); }
    // Whether the client has closed this connection.
    bool closedByClient(int connection = 0) const { return m_closed.value(connection); }
    QString deviation() const { return m_deviation; }
    bool finishedScripts() const;

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    struct Connection
    {
        QPointer<QSslSocket> socket;
        QStringList script;
        qsizetype step = 0;
        QByteArray buffer;
        int index = 0;
        bool waitingForTls = false;
        bool waiting = false; // in a "WAIT"
        qsizetype chunkSize = 0;
    };

    void run(Connection& connection);

    QList<QStringList> m_scripts;
    bool m_implicitTls;
    QSslCertificate m_certificate;
    QSslKey m_key;
    QList<QByteArray> m_received;
    QList<QList<QByteArray>> m_contents;
    QList<QList<QByteArray>> m_reads;
    QList<bool> m_closed;
    std::vector<std::unique_ptr<Connection>> m_connections;
    QString m_deviation;
};
