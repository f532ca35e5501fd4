#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTimer>

class QTcpSocket;

// An IMAP server on loopback, in this process, that answers a check as a
// plain mailbox would (no sign-in, one folder, the messages given, UIDs
// from 1), until the command that begins with `on`, where the script
// turns hostile: it sends `first`, then `chunk` again and again (up to
// `flood` bytes, or one byte every `dripMs` without end), then `then`.
// "%TAG%" stands for that command's tag. `on` may be "GREETING".
struct ImapScript
{
    QByteArray on;
    QByteArray first;
    QByteArray chunk;
    qint64 flood = 0;
    int dripMs = 0;
    QByteArray then;
};

class ScriptedImap : public QObject
{
public:
    explicit ScriptedImap(const QList<QByteArray>& messages = {}, const ImapScript& script = {});
    quint16 port() const { return m_server.serverPort(); }
    // The commands received, without their tags.
    const QByteArrayList& commands() const { return m_commands; }

private:
    void readCommands();
    void hostile(const QByteArray& tag);
    void flood();
    void fetch(const QByteArray& set, const QByteArray& tag);
    // Sends what is queued as the peer takes it, so that a long answer
    // never sits whole in this process.
    void pump();

    QList<QByteArray> m_messages;
    ImapScript m_script;
    QTcpServer m_server;
    QPointer<QTcpSocket> m_peer;
    QByteArray m_buffer;
    QByteArray m_tag;
    QByteArrayList m_commands;
    QByteArrayList m_outbox;
    QTimer m_drip;
    qint64 m_sent = 0;
    bool m_flooding = false;
};
