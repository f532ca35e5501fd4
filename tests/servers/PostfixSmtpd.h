#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A private Postfix on 127.0.0.1: its own configuration, queue and log in a
// temporary folder, master(8) in the foreground, the system's Postfix left
// alone. Its smtpd is strict: it hangs up on commands sent ahead where
// pipelining does not allow them (smtpd_forbid_unauth_pipelining) and
// refuses bare line feeds (smtpd_forbid_bare_newline). Every message it
// takes is delivered to a file in its spool. Needs root, as Postfix does.
class PostfixSmtpd
{
public:
    static bool available();

    // Extra lines for main.cf, e.g. "smtpd_discard_ehlo_keywords = chunking",
    // and for master.cf (services of its own). "%ROOT%" in either stands
    // for the server's folder.
    bool start(const QByteArrayList& settings = {}, const QByteArrayList& services = {});
    // Writes an executable file in the server's folder, e.g. for a pipe service.
    bool writeScript(const QString& name, const QByteArray& text);
    ~PostfixSmtpd();
    quint16 port() const { return m_port; }

    // Messages delivered so far, as they arrived.
    QList<QByteArray> messages() const;
    QString spool() const;
    QByteArray log() const;
    // Lines of the log in which smtpd complains about the client.
    QList<QByteArray> complaints() const;

private:
    QTemporaryDir m_dir;
    QProcess m_master;
    quint16 m_port = 0;
};
