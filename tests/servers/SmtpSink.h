#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// Postfix's smtp-sink on 127.0.0.1, with every message dumped to a file of
// its own. Extra options inject faults (-f MAIL rejects MAIL, -q RCPT hangs
// up at RCPT, -e turns ESMTP off, ...).
class SmtpSink
{
public:
    static QString program() { return QStringLiteral("/usr/sbin/smtp-sink"); }
    static bool available();

    bool start(const QStringList& options = {}, bool dump = true);
    ~SmtpSink();
    quint16 port() const { return m_port; }
    qint64 processId() const { return m_process.processId(); }

    // The dumps written so far, oldest first.
    QList<QByteArray> dumps() const;
    // The message of a dump, without the lines smtp-sink puts in front.
    static QByteArray message(const QByteArray& dump);

private:
    QProcess m_process;
    QTemporaryDir m_parent;
    QString m_folder;
    quint16 m_port = 0;
};
