/*
 * Runs a private dovecot whose configuration, passwords, mail and logs all lie under m_dir.
 * start() writes the files, launches the server and returns once it accepts IMAP connections.
 * Deliveries and snapshots then work on the maildir directly, without going through IMAP, while
 * renumber() uses doveadm with the same configuration file. The destructor stops the server.
 */
#include "Dovecot.h"

#include "ServerFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <unistd.h>

namespace {

const QString Server = QStringLiteral("/usr/sbin/dovecot");
// The mail files belong to an ordinary user, never to root.
const QString MailOwner = QStringLiteral("nobody:nogroup");

using ServerFiles::freePort;
const auto writeFile = ServerFiles::write;

} // namespace

bool Dovecot::available()
{
    // Root is needed because start() and deliverTo() give files to other users with chown.
    return geteuid() == 0 && QFileInfo(Server).isExecutable();
}

bool Dovecot::start(const QString& certificateFile, const QString& keyFile)
{
    if (!available() || !m_dir.isValid())
        return false;
    const QString root = m_dir.path();
    // Others may read and enter the top folder, since the mail processes run as nobody and must
    // pass through it to reach home, index and control.
    QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                    | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    for (const char* sub : {"home/Maildir/cur", "home/Maildir/new", "home/Maildir/tmp", "index", "control"})
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(sub));
    for (const char* sub : {"home", "index", "control"}) {
        if (QProcess::execute(QStringLiteral("chown"), {"-R", MailOwner, root + QLatin1Char('/') + QLatin1String(sub)}) != 0)
            return false;
    }
    // Both ports are chosen before the configuration text is built, because it names them; the
    // probe below connects to the first.
    m_imapPort = freePort();
    m_imapsPort = freePort();
    const QByteArray r = root.toUtf8();
    // The "<" before a path makes dovecot take the setting's value from that file. "~" in
    // mail_location is the home given by userdb. INDEX and CONTROL point outside the Maildir, so
    // the server's own bookkeeping there stays out of snapshot(). Port 0 turns the pop3 listener
    // off.
    const QByteArray config = "protocols = imap\n"
                              "listen = 127.0.0.1\n"
                              "base_dir = " + r + "/run\n"
                              "state_dir = " + r + "/state\n"
                              "log_path = " + r + "/dovecot.log\n"
                              "ssl = yes\n"
                              "ssl_cert = <" + certificateFile.toUtf8() + "\n"
                              "ssl_key = <" + keyFile.toUtf8() + "\n"
                              "disable_plaintext_auth = no\n"
                              "auth_mechanisms = plain login\n"
                              "passdb {\n  driver = passwd-file\n  args = scheme=PLAIN " + r + "/passwd\n}\n"
                              "userdb {\n  driver = static\n  args = uid=nobody gid=nogroup home=" + r + "/home\n}\n"
                              "mail_location = maildir:~/Maildir:INDEX=" + r + "/index:CONTROL=" + r + "/control\n"
                              // The spam and Sent folders, marked as providers mark theirs (RFC 6154).
                              "namespace inbox {\n  inbox = yes\n  mailbox Junk {\n    special_use = \\Junk\n  }\n"
                              "  mailbox \"Junk E-mail\" {\n    special_use = \\Junk\n  }\n"
                              "  mailbox \"Sent Messages\" {\n    special_use = \\Sent\n  }\n}\n"
                              "first_valid_uid = 1\n"
                              "first_valid_gid = 1\n"
                              "default_internal_user = dovecot\n"
                              "default_login_user = dovenull\n"
                              "service imap-login {\n"
                              "  inet_listener imap {\n    address = 127.0.0.1\n    port = " + QByteArray::number(m_imapPort) + "\n  }\n"
                              "  inet_listener imaps {\n    address = 127.0.0.1\n    port = " + QByteArray::number(m_imapsPort)
                              + "\n    ssl = yes\n  }\n}\n"
                              "service pop3-login {\n  inet_listener pop3 {\n    port = 0\n  }\n}\n";
    const QByteArray passwd = user().toUtf8() + ":{PLAIN}" + password().toUtf8() + "\n";
    if (!writeFile(root + QStringLiteral("/dovecot.conf"), config) || !writeFile(root + QStringLiteral("/passwd"), passwd))
        return false;
    // Dovecot's own user reads the passwords, nobody else.
    QFile::setPermissions(root + QStringLiteral("/passwd"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    if (QProcess::execute(QStringLiteral("chown"), {"root:dovecot", root + QStringLiteral("/passwd")}) != 0)
        return false;
    m_server.setStandardOutputFile(root + QStringLiteral("/dovecot.out"));
    m_server.setStandardErrorFile(root + QStringLiteral("/dovecot.err"));
    // -F keeps dovecot in the foreground. Without it the started process would fork and exit, and
    // m_server could neither tell whether the server runs nor stop it.
    m_server.start(Server, {"-F", "-c", root + QStringLiteral("/dovecot.conf")});
    if (!m_server.waitForStarted(5000))
        return false;
    // With connections refused at once, 200 tries 25 ms apart give the server about 5 seconds to
    // open its port. The accepted connection decides success; the greeting and the logout only end
    // the session in order.
    for (int i = 0; i < 200; ++i) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, m_imapPort);
        if (probe.waitForConnected(100)) {
            probe.waitForReadyRead(5000);
            probe.write("a LOGOUT\r\n");
            probe.waitForReadyRead(5000);
            probe.abort();
            return true;
        }
        // A server that has already exited, for instance over its configuration, ends the wait
        // early.
        if (m_server.state() != QProcess::Running)
            return false;
        QThread::msleep(25);
    }
    return false;
}

Dovecot::~Dovecot()
{
    if (m_server.state() == QProcess::Running) {
        // The polite signal comes first so that dovecot can stop its child processes; kill() ends
        // only the main process and is kept for when 5 seconds were not enough.
        m_server.terminate();
        if (!m_server.waitForFinished(5000)) {
            m_server.kill();
            m_server.waitForFinished(2000);
        }
    }
}

QString Dovecot::maildir() const
{
    return m_dir.path() + QStringLiteral("/home/Maildir");
}

// An empty folder name stands for the inbox.
bool Dovecot::deliver(const QByteArray& message)
{
    return deliverTo(QString(), message);
}

bool Dovecot::deliverTo(const QString& folder, const QByteArray& message)
{
    // A folder of maildir++ is a directory ".Name" beside the inbox's.
    const QString root = folder.isEmpty() ? maildir() : maildir() + QStringLiteral("/.") + folder;
    // A folder is made on the first delivery to it. The directories are created as root, so the
    // whole tree is handed to the mail owner before a message goes in.
    if (!folder.isEmpty() && !QFileInfo::exists(root)) {
        for (const char* sub : {"/cur", "/new", "/tmp"})
            QDir().mkpath(root + QLatin1String(sub));
        if (QProcess::execute(QStringLiteral("chown"), {"-R", MailOwner, root}) != 0)
            return false;
    }
    // Written aside, then moved in whole, as maildir asks; straight into
    // cur/ so that the server has no reason to move it when it looks.
    const QString name = QStringLiteral("%1.M%2P%3.vardelo-test")
                             .arg(QString::number(1700000000 + m_delivered), QString::number(m_delivered),
                                  QString::number(::getpid()));
    ++m_delivered;
    const QString part = root + QStringLiteral("/tmp/") + name;
    // The ending ":2," is maildir's flag list with no flags in it, so the message shows as unread.
    const QString whole = root + QStringLiteral("/cur/") + name + QStringLiteral(":2,");
    // Each step runs only if the one before succeeded. When the chown fails, the result is false
    // although the message already lies in cur/.
    return writeFile(part, message) && QFile::rename(part, whole)
        && QProcess::execute(QStringLiteral("chown"), {MailOwner, whole}) == 0;
}

QMap<QString, QByteArray> Dovecot::snapshot() const
{
    QMap<QString, QByteArray> out;
    // Hidden is needed to enter the other folders, whose directory names begin with a dot. Flags
    // are part of a file's name, so marking a message as read changes its key from ":2," to ":2,S"
    // and leaves the content alone.
    QDirIterator it(maildir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // A file that cannot be opened keeps its key, with empty content.
        out.insert(QDir(maildir()).relativeFilePath(path), file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return out;
}

// Gives the inbox a new UIDVALIDITY, which by the rules of IMAP makes the UIDs a client remembers
// for it worthless. Other folders keep theirs.
bool Dovecot::renumber(quint32 uidValidity)
{
    return QProcess::execute(QStringLiteral("/usr/bin/doveadm"),
                             {"-c", m_dir.path() + QStringLiteral("/dovecot.conf"), "mailbox", "update", "-u", user(),
                              "--uid-validity", QString::number(uidValidity), "INBOX"})
        == 0;
}

QStringList Dovecot::folders() const
{
    // The names keep their leading dot, as in ".Junk", and the inbox is not among them because it
    // is the maildir itself.
    return QDir(maildir()).entryList({QStringLiteral(".*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

QByteArray Dovecot::log() const
{
    QFile file(m_dir.path() + QStringLiteral("/dovecot.log"));
    QFile err(m_dir.path() + QStringLiteral("/dovecot.err"));
    // A file that is missing adds nothing, so this can also be called after a start() that failed
    // early.
    return (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray())
        + (err.open(QIODevice::ReadOnly) ? err.readAll() : QByteArray());
}
