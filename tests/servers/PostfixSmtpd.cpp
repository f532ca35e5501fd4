/*
 * Runs a private Postfix that takes mail on a loopback port and writes it to files instead of
 * sending it on. start writes the configuration and a small delivery script, lets Postfix prepare
 * its queue, launches master and waits until the port accepts a connection. A message then passes
 * from smtpd through the queue to the pipe service "spool", whose script makes the .eml files that
 * messages reads. Since delivery follows acceptance, a file can appear some time after the client
 * has its reply. complaints picks from the log what smtpd held against a client.
 */
#include "PostfixSmtpd.h"

#include "ServerFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <unistd.h>

namespace {

const QString Master = QStringLiteral("/usr/lib/postfix/sbin/master");

using ServerFiles::freePort;
const auto writeFile = ServerFiles::write;

} // namespace

// Root is needed to give folders away and to let the services run as their own users.
bool PostfixSmtpd::available()
{
    return geteuid() == 0 && QFileInfo(Master).isExecutable() && QFileInfo(QStringLiteral("/usr/sbin/postfix")).isExecutable();
}

// The caller's lines come after the built-in ones, and of two settings with one name Postfix takes
// the later, so a test can override any of them. %ROOT% in either list becomes the temporary
// folder.
bool PostfixSmtpd::start(const QByteArrayList& settings, const QByteArrayList& services)
{
    if (!available() || !m_dir.isValid())
        return false;
    const QString root = m_dir.path();
    for (const char* sub : {"etc", "queue", "data", "spool"})
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(sub));
    // Postfix's own users write the data folder and the delivered files.
    const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // QTemporaryDir makes the folder for its owner alone, while the delivery script runs as nobody
    // and has to reach and write the spool.
    QFile::setPermissions(root, open);
    QFile::setPermissions(root + QStringLiteral("/spool"), open);
    if (QProcess::execute(QStringLiteral("chown"), {"postfix", root + QStringLiteral("/data")}) != 0)
        return false;
    m_port = freePort();
    const QByteArray r = root.toUtf8();
    // mydestination is empty and all three transports lead to spool, so no address is local and
    // nothing is sent on to another host. Clients on loopback may relay to any address. smtpd is
    // told to be strict about early pipelining and bare line feeds. Postfix accepts a maillog_file
    // only under one of the maillog_file_prefixes, hence the root there.
    const QByteArray main = QByteArray("compatibility_level = 3.6\n"
                            "queue_directory = ") + r + "/queue\n"
                            "data_directory = " + r + "/data\n"
                            "meta_directory = /etc/postfix\n"
                            "command_directory = /usr/sbin\n"
                            "daemon_directory = /usr/lib/postfix/sbin\n"
                            "mail_owner = postfix\n"
                            "setgid_group = postdrop\n"
                            "myhostname = relay.vardelo-test.invalid\n"
                            "mydestination =\n"
                            "alias_maps =\n"
                            "alias_database =\n"
                            "inet_interfaces = 127.0.0.1\n"
                            "inet_protocols = ipv4\n"
                            "mynetworks = 127.0.0.0/8\n"
                            "smtpd_relay_restrictions = permit_mynetworks, reject\n"
                            "default_transport = spool\n"
                            "relay_transport = spool\n"
                            "local_transport = spool\n"
                            "spool_destination_concurrency_limit = 4\n"
                            "smtpd_forbid_unauth_pipelining = yes\n"
                            "smtpd_forbid_bare_newline = yes\n"
                            "smtputf8_enable = yes\n"
                            "maillog_file_prefixes = " + r + "\n"
                            "maillog_file = " + r + "/maillog\n"
                            + QByteArray(settings.join('\n')).replace("%ROOT%", r) + '\n';
    // The chroot column is n for each of these services, so that the absolute paths under the root
    // hold for all of them. postlog has to be there because maillog_file is written through it.
    // The script gets a path with the queue id as its one argument, so several deliveries of one
    // queued message end in the same file.
    const QByteArray master = "127.0.0.1:" + QByteArray::number(m_port) + " inet n - n - - smtpd\n"
                              "cleanup unix n - n - 0 cleanup\n"
                              "qmgr unix n - n 300 1 qmgr\n"
                              "rewrite unix - - n - - trivial-rewrite\n"
                              "bounce unix - - n - 0 bounce\n"
                              "defer unix - - n - 0 bounce\n"
                              "trace unix - - n - 0 bounce\n"
                              "verify unix - - n - 1 verify\n"
                              "proxymap unix - - n - - proxymap\n"
                              "error unix - - n - - error\n"
                              "retry unix - - n - - error\n"
                              "anvil unix - - n - 1 anvil\n"
                              "scache unix - - n - 1 scache\n"
                              "postlog unix-dgram n - n - 1 postlogd\n"
                              "spool unix - n n - - pipe flags=O user=nobody argv=/bin/sh " + r + "/deliver.sh "
                              + r + "/spool/${queue_id}.eml\n"
                              + QByteArray(services.join('\n')).replace("%ROOT%", r) + '\n';
    // Whole files only: a reader may look at any moment.
    const QByteArray deliver = "cat > \"$1.part\" && mv \"$1.part\" \"$1\"\n";
    if (!writeFile(root + QStringLiteral("/etc/main.cf"), main) || !writeFile(root + QStringLiteral("/deliver.sh"), deliver)
        || !writeFile(root + QStringLiteral("/etc/master.cf"), master))
        return false;
    // "postfix check" makes the queue's folders with their owners.
    if (QProcess::execute(QStringLiteral("/usr/sbin/postfix"), {"-c", root + QStringLiteral("/etc"), "check"}) != 0)
        return false;
    m_master.setStandardOutputFile(QProcess::nullDevice());
    m_master.setStandardErrorFile(root + QStringLiteral("/master.err"));
    // Launched directly and not by "postfix start", so m_master is the master process itself. With
    // -d it keeps the output channels it was given, which is how its errors reach master.err.
    m_master.start(Master, {"-c", root + QStringLiteral("/etc"), "-d"});
    if (!m_master.waitForStarted(5000))
        return false;
    // A refused connection fails at once, so the 200 rounds wait about 5 s, and at most about 25 s
    // when each attempt takes its full 100 ms.
    for (int i = 0; i < 200; ++i) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, m_port);
        if (probe.waitForConnected(100)) {
            // Politely, so that the log holds no lost connection of ours.
            probe.waitForReadyRead(5000);
            probe.write("QUIT\r\n");
            probe.waitForReadyRead(5000);
            probe.abort();
            return true;
        }
        if (m_master.state() != QProcess::Running)
            return false;
        QThread::msleep(25);
    }
    return false;
}

// The folder exists from construction on, so a script can be written before start and named there
// as %ROOT%/name. It is made readable and executable for all, since a service may run it as
// another user.
bool PostfixSmtpd::writeScript(const QString& name, const QByteArray& text)
{
    const QString path = m_dir.path() + QLatin1Char('/') + name;
    return writeFile(path, text)
        && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                           | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
}

PostfixSmtpd::~PostfixSmtpd()
{
    if (m_master.state() == QProcess::Running) {
        m_master.terminate(); // master stops its children on SIGTERM
        // Waited for, so that the queue and spool are no longer in use when the temporary folder
        // goes.
        if (!m_master.waitForFinished(5000)) {
            m_master.kill();
            m_master.waitForFinished(2000);
        }
    }
}

QString PostfixSmtpd::spool() const
{
    return m_dir.path() + QStringLiteral("/spool");
}

QList<QByteArray> PostfixSmtpd::messages() const
{
    QList<QByteArray> out;
    // Time sorts the newest first, and Reversed turns that into the order of delivery. Up to four
    // deliveries to one destination may run at once, so this need not be the order of sending.
    const QFileInfoList files = QDir(spool()).entryInfoList({QStringLiteral("*.eml")}, QDir::Files, QDir::Time | QDir::Reversed);
    for (const QFileInfo& info : files) {
        QFile file(info.filePath());
        if (file.open(QIODevice::ReadOnly))
            out << file.readAll();
    }
    return out;
}

QByteArray PostfixSmtpd::log() const
{
    QFile file(m_dir.path() + QStringLiteral("/maillog"));
    // Empty while there is no log yet, in which case complaints is empty too.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<QByteArray> PostfixSmtpd::complaints() const
{
    QList<QByteArray> out;
    for (const QByteArray& line : log().split('\n')) {
        // Warnings of other services, such as the queue manager, say nothing about the client.
        if (!line.contains("postfix/smtpd"))
            continue;
        // Anything smtpd finds wrong with a client: pipelining out of turn,
        // bare line feeds, commands it does not know, lost sessions,
        // refusals and warnings.
        static const char* const marks[] = {"improper command pipelining", "bare <LF>", "synchronization",
                                            "non-SMTP command", "lost connection", "timeout after", "warning:",
                                            "reject:", "too many errors"};
        for (const char* mark : marks) {
            if (line.contains(mark)) {
                out << line;
                // A line with two marks, say "warning:" and "lost connection", is listed once.
                break;
            }
        }
    }
    return out;
}
