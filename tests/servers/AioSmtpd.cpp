/*
 * Runs a Python SMTP server as a child process and reads back the mail it keeps. start gives the
 * script a temporary spool folder and the caller's arguments, then waits until it prints its port.
 * From then on messages and parsedMessages look only at the .eml files in that folder, listed
 * afresh at each call and in the order of their names.
 */
#include "AioSmtpd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

namespace {

QString script()
{
    return QStringLiteral(VARDELO_TEST_SERVERS "/aiosmtpd_server.py");
}

} // namespace

// Asks the same interpreter that start uses, so the answer holds for it.
bool AioSmtpd::available()
{
    QProcess probe;
    probe.start(QStringLiteral("/usr/bin/python3"), {"-c", "import aiosmtpd"});
    return probe.waitForFinished(20000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

bool AioSmtpd::start(const QStringList& arguments)
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("/usr/bin/python3"), QStringList{script(), "--spool", m_spool.path()} + arguments);
    if (!m_process.waitForStarted(10000))
        return false;
    // Each wait has its own 20 s and other lines are passed over; silence or the end of the
    // process leads to false.
    while (m_process.waitForReadyRead(20000)) {
        while (m_process.canReadLine()) {
            const QByteArray line = m_process.readLine().trimmed();
            if (line.startsWith("PORT ")) {
                // toUInt gives 0 for text that is no number, which counts as a failed start.
                m_port = static_cast<quint16>(line.mid(5).toUInt());
                return m_port != 0;
            }
        }
    }
    return false;
}

AioSmtpd::~AioSmtpd()
{
    // The end of its input asks the script to finish; it is killed if it still runs after 5 s.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(2000);
    }
}

QList<QByteArray> AioSmtpd::messages() const
{
    QList<QByteArray> out;
    const QFileInfoList files = QDir(m_spool.path()).entryInfoList({"*.eml"}, QDir::Files, QDir::Name);
    for (const QFileInfo& info : files) {
        QFile file(info.filePath());
        if (file.open(QIODevice::ReadOnly))
            out << file.readAll();
    }
    return out;
}

QList<QJsonObject> AioSmtpd::parsedMessages() const
{
    QList<QJsonObject> out;
    const QFileInfoList files = QDir(m_spool.path()).entryInfoList({"*.eml"}, QDir::Files, QDir::Name);
    for (const QFileInfo& info : files) {
        QProcess parser;
        parser.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        parser.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral(VARDELO_TEST_SERVERS "/parse_message.py"), info.filePath()});
        parser.waitForFinished(20000);
        // Output that is no JSON becomes an empty object, so the list keeps one entry for each
        // file.
        out << QJsonDocument::fromJson(parser.readAllStandardOutput()).object();
    }
    return out;
}
