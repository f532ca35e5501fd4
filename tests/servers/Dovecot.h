#pragma once

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A private Dovecot IMAP server on 127.0.0.1: its own configuration, one
// user with a password, a maildir and its indexes in a temporary folder,
// IMAP with STARTTLS and IMAP over TLS on free ports, the system's Dovecot
// left alone. Needs root, as Dovecot does.
class Dovecot
{
public:
    static bool available();

    // certificate and key: PEM files the server presents.
    bool start(const QString& certificateFile, const QString& keyFile);
    ~Dovecot();

    quint16 imapPort() const { return m_imapPort; }
    quint16 imapsPort() const { return m_imapsPort; }
    static QString user() { return QStringLiteral("sender@vardelo-test.invalid"); }
    static QString password() { return QStringLiteral("mailbox \"pass\" word"); }

    // Puts a message in the inbox, as a delivery would.
    bool deliver(const QByteArray& message);
    // The same into a folder ("Junk", the one marked \Junk), made when missing.
    bool deliverTo(const QString& folder, const QByteArray& message);
    // Every file of the maildir by its path in it, with its content: what
    // shows whether a client changed the mailbox.
    QMap<QString, QByteArray> snapshot() const;
    QString maildir() const;
    // Gives the inbox a new UIDVALIDITY, as a rebuilt mailbox has.
    bool renumber(quint32 uidValidity);
    // The names of the folders under the inbox (".Handled", say).
    QStringList folders() const;
    QByteArray log() const;

private:
    QTemporaryDir m_dir;
    QProcess m_server;
    quint16 m_imapPort = 0;
    quint16 m_imapsPort = 0;
    int m_delivered = 0;
};
