/*
 * Runs Postfix's smtp-sink as a child process and reads back the files it dumps. start() sets the
 * dump folder and port, launches the process and polls until a connection succeeds; dumps() reads
 * that folder, and message() cuts one dump down to the mail itself. The destructor kills the
 * process first, so that nothing writes into the temporary folder while it is removed.
 */
#include "SmtpSink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <unistd.h>

namespace {

quint16 freePort()
{
    // The probe stops listening when it goes out of scope, which frees the port for smtp-sink.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace

bool SmtpSink::available()
{
    return QFileInfo(program()).isExecutable();
}

bool SmtpSink::start(const QStringList& options, bool dump)
{
    // smtp-sink drops root for nobody, who must be able to write the dumps.
    m_folder = m_parent.path() + QStringLiteral("/dumps");
    QDir().mkpath(m_folder);
    const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup
        | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QFile::setPermissions(m_parent.path(), open);
    QFile::setPermissions(m_folder, open);
    QStringList arguments = options;
    if (geteuid() == 0)
        arguments << "-u" << "nobody";
    if (dump)
        arguments << "-d" << m_folder + QStringLiteral("/%Y%m%d%H%M%S.");
    // Another process can take the port between freePort() and the bind. smtp-sink then exits, the
    // inner loop breaks, and the next round tries a new port.
    for (int attempt = 0; attempt < 5; ++attempt) {
        m_port = freePort();
        m_process.start(program(), arguments + QStringList{QStringLiteral("127.0.0.1:%1").arg(m_port), "100"});
        if (!m_process.waitForStarted(5000))
            return false;
        for (int i = 0; i < 100; ++i) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, m_port);
            if (probe.waitForConnected(100)) {
                probe.abort();
                return true;
            }
            if (m_process.state() != QProcess::Running)
                break;
            QThread::msleep(20);
        }
        m_process.kill();
        m_process.waitForFinished(2000);
    }
    return false;
}

SmtpSink::~SmtpSink()
{
    m_process.kill();
    m_process.waitForFinished(5000);
}

QList<QByteArray> SmtpSink::dumps() const
{
    QList<QByteArray> out;
    const QFileInfoList files = QDir(m_folder).entryInfoList(QDir::Files, QDir::Time | QDir::Reversed);
    for (const QFileInfo& info : files) {
        QFile file(info.filePath());
        if (file.open(QIODevice::ReadOnly))
            out << file.readAll();
    }
    return out;
}

QByteArray SmtpSink::message(const QByteArray& dump)
{
    // X-Client-Addr ... X-Rcpt-Args, then a Received header with its
    // continuation lines; the message follows.
    const qsizetype received = dump.indexOf("\nReceived: ");
    if (received < 0)
        return QByteArray();
    // Skips the rest of the Received line, then each line that begins with a tab or blank, since
    // those continue the header.
    qsizetype pos = dump.indexOf('\n', received + 1) + 1;
    while (pos < dump.size() && (dump[pos] == '\t' || dump[pos] == ' '))
        pos = dump.indexOf('\n', pos) + 1;
    return dump.mid(pos);
}
