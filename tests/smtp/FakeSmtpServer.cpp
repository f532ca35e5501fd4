/*
 * Plays one script per accepted connection, inside the test's own event loop. incomingConnection()
 * pairs a socket with its script and records; run() then carries out steps until one needs bytes,
 * a handshake or a delay that is not there yet. The readyRead and encrypted signals and the WAIT
 * timer call run() again, which resumes at the stored step. The indexed lists m_received,
 * m_contents, m_reads and m_closed grow together, one entry per connection.
 */
#include "FakeSmtpServer.h"

#include <QTimer>

FakeSmtpServer::FakeSmtpServer(QList<QStringList> scripts, bool implicitTls)
    : m_scripts(std::move(scripts))
    , m_implicitTls(implicitTls)
{
    listen(QHostAddress::LocalHost, 0);
}

void FakeSmtpServer::setCertificate(const QSslCertificate& certificate, const QSslKey& key)
{
    m_certificate = certificate;
    m_key = key;
}

QStringList FakeSmtpServer::clientLines(int connection) const
{
    // Text that ends in CR LF leaves an empty last element after the split, which is dropped; a
    // line still incomplete stays in the list.
    QStringList lines = QString::fromUtf8(received(connection)).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

QByteArray FakeSmtpServer::content(int connection, int message) const
{
    return m_contents.value(connection).value(message);
}

bool FakeSmtpServer::finishedScripts() const
{
    if (m_connections.size() < static_cast<size_t>(m_scripts.size()))
        return false;
    for (const auto& c : m_connections) {
        // HANG is never stepped over, so a script standing there counts as finished.
        if (c->step < c->script.size() && c->script[c->step] != QLatin1String("HANG"))
            return false;
    }
    return true;
}

void FakeSmtpServer::incomingConnection(qintptr descriptor)
{
    {
        auto* socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);

        auto connection = std::make_unique<Connection>();
        connection->socket = socket;
        connection->index = static_cast<int>(m_connections.size());
        // A connection beyond the last script is closed at once, yet still counted by
        // connections().
        connection->script = m_scripts.value(connection->index, QStringList{"CLOSE"});
        m_received.append(QByteArray());
        m_contents.append(QList<QByteArray>());
        m_reads.append(QList<QByteArray>());
        m_closed.append(false);
        // The raw pointer stays valid when the vector grows, because only the unique_ptr moves,
        // not the Connection.
        Connection* c = connection.get();
        m_connections.push_back(std::move(connection));
        if (!m_certificate.isNull()) {
            socket->setLocalCertificate(m_certificate);
            socket->setPrivateKey(m_key);
        }
        connect(socket, &QSslSocket::readyRead, this, [this, c] {
            const QByteArray bytes = c->socket->readAll();
            m_received[c->index] += bytes;
            m_reads[c->index].append(bytes);
            c->buffer += bytes;
            run(*c);
        });
        connect(socket, &QSslSocket::disconnected, this, [this, c] { m_closed[c->index] = true; });
        connect(socket, &QSslSocket::encrypted, this, [this, c] {
            c->waitingForTls = false;
            run(*c);
        });
        if (m_implicitTls) {
            c->waitingForTls = true;
            socket->startServerEncryption();
        } else {
            run(*c);
        }
    }
}

void FakeSmtpServer::run(Connection& c)
{
    while (c.socket && !c.waitingForTls && !c.waiting && c.step < c.script.size()) {
        const QString step = c.script[c.step];
        if (step.startsWith(QLatin1String("S: "))) {
            c.socket->write(step.mid(3).toUtf8() + "\r\n");
        } else if (step.startsWith(QLatin1String("W: "))) {
            QString raw = step.mid(3);
            raw.replace(QLatin1String("\\r"), QLatin1String("\r")).replace(QLatin1String("\\n"), QLatin1String("\n"));
            c.socket->write(raw.toUtf8());
            c.socket->flush();
        } else if (step == QLatin1String("C: <content>")) {
            // For "Hi\r\n.\r\n" the end is found at 2 and 2 + 5 = 7 bytes are taken. Empty content
            // is the 3 bytes ".\r\n" with no line before them.
            const qsizetype end = c.buffer.startsWith(".\r\n") ? 0 : c.buffer.indexOf("\r\n.\r\n");
            // Returning without advancing the step makes the next read try the same step again on
            // a longer buffer.
            if (end < 0)
                return;
            const qsizetype length = end == 0 ? 3 : end + 5;
            m_contents[c.index].append(c.buffer.left(length));
            c.buffer.remove(0, length);
        } else if (step == QLatin1String("C: <chunk>")) {
            if (c.buffer.size() < c.chunkSize)
                return;
            m_contents[c.index].append(c.buffer.left(c.chunkSize));
            c.buffer.remove(0, c.chunkSize);
        } else if (step.startsWith(QLatin1String("C: "))) {
            const qsizetype end = c.buffer.indexOf("\r\n");
            if (end < 0)
                return;
            const QString line = QString::fromUtf8(c.buffer.left(end));
            c.buffer.remove(0, end + 2);
            const QString want = step.mid(3);
            // Remembered for a later "C: <chunk>" step: "BDAT 86 LAST" sets 86.
            if (line.startsWith(QLatin1String("BDAT ")))
                c.chunkSize = line.section(QLatin1Char(' '), 1, 1).toLongLong();
            const bool match = want.endsWith(QLatin1Char('*')) ? line.startsWith(want.chopped(1)) : line == want;
            // The script goes on after a mismatch; only the first one is kept, as later ones tend
            // to follow from it.
            if (!match && m_deviation.isEmpty())
                m_deviation = QStringLiteral("connection %1: expected \"%2\", got \"%3\"").arg(c.index).arg(want, line);
        } else if (step == QLatin1String("TLS")) {
            // Advanced before the return, so that the encrypted signal resumes after this step.
            ++c.step;
            c.waitingForTls = true;
            c.socket->startServerEncryption();
            return;
        } else if (step == QLatin1String("CLOSE")) {
            ++c.step;
            c.socket->disconnectFromHost();
            return;
        } else if (step == QLatin1String("HANG")) {
            return;
        } else if (step.startsWith(QLatin1String("WAIT "))) {
            // The script goes on after that many milliseconds.
            ++c.step;
            c.waiting = true;
            // The reference outlives the timer: connections are kept until the server is
            // destroyed, and the timer is bound to the server.
            QTimer::singleShot(step.mid(5).toInt(), this, [this, &c] {
                c.waiting = false;
                run(c);
            });
            return;
        }
        ++c.step;
    }
}
