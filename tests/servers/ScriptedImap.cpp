/*
 * Plays an IMAP server for one peer at a time: complete lines are split into tag and command, then
 * answered from the message list or handed to the script. Large output takes two routes, a queue
 * for fetched messages and a repeated chunk for the script, and both resume on bytesWritten so
 * that the socket's buffer stays bounded.
 */
#include "servers/ScriptedImap.h"

#include <QTcpSocket>

ScriptedImap::ScriptedImap(const QList<QByteArray>& messages, const ImapScript& script)
    : m_messages(messages)
    , m_script(script)
{
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        m_peer = m_server.nextPendingConnection();
        // An answer in pieces goes out at once, as a server's would.
        m_peer->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_buffer.clear();
        // No command has come yet, so "%TAG%" becomes empty here.
        if (m_script.on == "GREETING")
            hostile({});
        else
            m_peer->write("* OK [CAPABILITY IMAP4rev1 MOVE] ready\r\n");
        connect(m_peer, &QTcpSocket::readyRead, this, [this] { readCommands(); });
        connect(m_peer, &QTcpSocket::bytesWritten, this, [this] {
            pump();
            flood();
        });
    });
    m_drip.setInterval(m_script.dripMs);
    connect(&m_drip, &QTimer::timeout, this, [this] {
        // Sends one byte per tick, cycling: with a 3-byte chunk, m_sent 5 picks index 2. Dripping
        // needs a chunk that is not empty, as its size is the divisor.
        if (m_peer && m_peer->state() == QAbstractSocket::ConnectedState)
            m_peer->write(m_script.chunk.mid(m_sent++ % m_script.chunk.size(), 1));
    });
}

void ScriptedImap::fetch(const QByteArray& set, const QByteArray& tag)
{
    // BODY.PEEK[]<0.n>: at most n bytes of each.
    const QByteArray& command = m_commands.constLast();
    // Relies on readCommands having just appended this command. "BODY.PEEK[]<0.500>)" gives 500;
    // without such an ending 0 means the whole message.
    const qsizetype asked = command.endsWith(">)") ? command.mid(command.lastIndexOf('.') + 1).chopped(2).toLongLong() : 0;
    for (const QByteArray& word : set.split(',')) {
        const int uid = word.toInt();
        // UIDs are list positions plus one. Unknown ones are passed over, and so is a range such
        // as "1:3", which reads as 0.
        if (uid < 1 || uid > m_messages.size())
            continue;
        const QByteArray message = asked > 0 ? m_messages.at(uid - 1).left(asked) : m_messages.at(uid - 1);
        // RFC822.SIZE is the full size, the literal only what is sent: 2000 and {500} for a
        // 2000-byte message cut at 500.
        m_outbox << "* " + QByteArray::number(uid) + " FETCH (UID " + QByteArray::number(uid) + " RFC822.SIZE "
                + QByteArray::number(m_messages.at(uid - 1).size()) + " BODY[]<0> {" + QByteArray::number(message.size())
                + "}\r\n"
                 << message << ")\r\n";
    }
    // Queued rather than written, so that it stays behind the messages.
    m_outbox << tag + " OK done\r\n";
    pump();
}

void ScriptedImap::pump()
{
    while (m_peer && !m_outbox.isEmpty() && m_peer->bytesToWrite() < 1024 * 1024)
        m_peer->write(m_outbox.takeFirst());
}

void ScriptedImap::readCommands()
{
    m_buffer += m_peer->readAll();
    qsizetype end;
    // An unfinished line waits in the buffer for the next read; several commands in one read are
    // answered in order.
    while ((end = m_buffer.indexOf("\r\n")) >= 0) {
        const QByteArray line = m_buffer.left(end);
        m_buffer.remove(0, end + 2);
        const QByteArray tag = line.left(line.indexOf(' '));
        const QByteArray command = line.mid(tag.size() + 1);
        m_commands << command;
        // Tested first, so the script overrides the normal answer. An empty `on` would match every
        // command, hence the check.
        if (!m_script.on.isEmpty() && command.startsWith(m_script.on)) {
            hostile(tag);
        } else if (command.startsWith("EXAMINE") || command.startsWith("SELECT")) {
            m_peer->write("* " + QByteArray::number(m_messages.size()) + " EXISTS\r\n* OK [UIDVALIDITY 9] ok\r\n* OK [UIDNEXT "
                          + QByteArray::number(m_messages.size() + 1) + "] ok\r\n" + tag + " OK done\r\n");
        } else if (command.startsWith("UID SEARCH UID ")) {
            // "3:*" with five messages finds 3 4 5; the upper bound is not read.
            const int from = command.mid(15).split(':').value(0).toInt();
            QByteArray found = "* SEARCH";
            for (int uid = std::max(1, from); uid <= m_messages.size(); ++uid)
                found += ' ' + QByteArray::number(uid);
            m_peer->write(found + "\r\n" + tag + " OK done\r\n");
        } else if (command.startsWith("UID FETCH ")) {
            fetch(command.mid(10).split(' ').value(0), tag);
        } else if (command == "LOGOUT") {
            pump();
            m_peer->write("* BYE\r\n" + tag + " OK bye\r\n");
            m_peer->disconnectFromHost();
        } else {
            m_peer->write(tag + " BAD unexpected\r\n");
        }
    }
}

void ScriptedImap::hostile(const QByteArray& tag)
{
    // Kept because `then` may go out long after this call returns.
    m_tag = tag;
    m_peer->write(QByteArray(m_script.first).replace("%TAG%", tag));
    if (m_script.dripMs > 0)
        m_drip.start();
    else
        m_flooding = true;
    flood();
}

void ScriptedImap::flood()
{
    // Refills to about 4 MiB only once the backlog is down to 1 MiB.
    if (!m_flooding || !m_peer || m_peer->bytesToWrite() > 1024 * 1024)
        return;
    // Counts whole chunks, so flood 10 with a 4-byte chunk sends 12 bytes. A flood above 0 needs a
    // chunk that is not empty, or the loop would not advance.
    while (m_sent < m_script.flood && m_peer->bytesToWrite() < 4 * 1024 * 1024) {
        m_peer->write(m_script.chunk);
        m_sent += m_script.chunk.size();
    }
    if (m_sent >= m_script.flood) {
        // Cleared so that later bytesWritten signals don't send `then` again.
        m_flooding = false;
        m_peer->write(QByteArray(m_script.then).replace("%TAG%", m_tag));
    }
}
