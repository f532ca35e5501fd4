#pragma once

#include "imap/ImapResponseReader.h"
#include "base/Result.h"
#include "net/ConnectionSecurity.h"

#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QSslError>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QTcpSocket;
class QSslSocket;
class SaslMechanism;

// A connection to the sender's mailbox over IMAP (RFC 9051, RFC 3501):
// TLS from the start (port 993) or STARTTLS (143), the certificate rules of
// the mail server's connection, a sign-in with a password or a token, then
// one task: a test, reading the messages that arrived after a known UID in
// a folder opened read-only (EXAMINE), or moving messages to a folder.
// Each task ends with finished(), never from inside the call that starts it.
class ImapSession : public QObject
{
    Q_OBJECT

public:
    struct Message
    {
        quint32 uid = 0;
        qint64 size = 0;     // the whole message's, as the server counts it
        QByteArray content;  // at most the read limit's first bytes
    };

    // What a task found on the way, whether it worked or not.
    struct Report
    {
        QStringList findings; // what a connection test shows
        QSslCertificate certificate;
        bool certificateRefused = false;
        quint32 uidValidity = 0;
        quint32 uidNext = 0;
        quint32 lastUid = 0;  // the last UID read
        int read = 0;         // messages read
        int remaining = 0;    // new messages left for the next check
        int moved = 0;
        QString foundFolder;  // where findMessage() found it
        bool foundJunk = false; // a folder with the \\Junk special-use flag (RFC 6154)
        int appended = 0;     // messages appendEach() put in the folder before it ended
    };

    explicit ImapSession(QObject* parent = nullptr);
    ~ImapSession() override;

    void setServer(const QString& host, int port);
    void setSecurity(const ConnectionSecurity& security) { m_security = security; }
    void setFolder(const QString& folder) { m_folder = folder; }
    // Time allowed without a byte from the server; 60 s unless a test
    // makes it shorter.
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    // Time allowed for the whole answer to one command (and for the
    // connection up to the greeting), however steadily the server drips it:
    // 5 minutes unless a test makes it shorter.
    void setCommandDeadlineMs(int ms) { m_deadlineMs = ms; }
    // Bytes of each message read (the rest is not fetched), and messages
    // read in one check.
    void setReadLimits(qint64 bytesPerMessage, int messages);
    // UIDs one search may list; a server that lists more ends the check.
    static constexpr qint64 SearchLimit = 1000000;
    // What a message may hold beyond the bytes asked for before the server
    // counts as lying about it.
    static constexpr qint64 MessageMargin = 64 * 1024;

    void testConnection();
    // The messages after lastUid, when the folder's UIDVALIDITY is still
    // uidValidity; all of them when it changed (or was not known: 0).
    void readSince(quint32 uidValidity, quint32 lastUid);
    // Moves these messages to the target folder (made when missing), only
    // while the folder's UIDVALIDITY is still uidValidity.
    void move(quint32 uidValidity, const QList<quint32>& uids, const QString& target);
    // Looks for the message with this Message-ID (angle brackets and all)
    // in the inbox, then in the folders marked \\Junk; reads it when found.
    void findMessage(const QByteArray& messageId);
    // Puts this message, marked read (\\Seen), in the folder: the one
    // chosen, or when none is, the one marked \\Sent (RFC 6154).
    // foundFolder names where it went.
    void append(const QByteArray& message, const QString& folder = QString());
    // The same for each message next() gives, one after another on one
    // connection, until it gives none; Report::appended counts those put.
    void appendEach(std::function<std::optional<QByteArray>()> next, const QString& folder = QString());
    void cancel();
    // Held, a read asks for no more messages once the group under way is
    // in, until released: whoever reads them is behind. No time runs out
    // while it waits.
    void holdFetching(bool hold);

    // The folder's name as IMAP spells it (modified UTF-7, RFC 3501 5.1.3).
    static QByteArray encodeFolderName(const QString& name);
    static QString decodeFolderName(const QByteArray& name);
    // A quoted string, or nothing when the text cannot be one.
    static std::optional<QByteArray> quoted(const QByteArray& text);

signals:
    void messageRead(const ImapSession::Message& message);
    // Every task's result fails with Network, Timeout, Tls (the certificate:
    // the report's certificateRefused), NoStartTls, Refused (a folder that
    // cannot be opened or made, a command the server refused, nothing to
    // put a copy in), Closed (BYE), SignIn or Protocol (replies that do not
    // fit, or pass a bound: a line, a message, a search), and the words.
    void finished(const Result<void>& result, const ImapSession::Report& report);

private:
    enum class Task { Test, Read, Move, Find, Append };
    enum class Step {
        Idle, Greeting, Capability, StartTls, Handshake, CapabilityAfterTls, SignIn, Open, Search, Fetch, Create,
        MoveMessages, Copy, Store, Expunge, List, Append, Logout
    };

    void start(Task task);
    void onConnected();
    void onEncrypted();
    void onSslErrors(const QList<QSslError>& errors);
    void onReadyRead();
    void onSocketError();
    void onTimeout();
    void onDeadline();
    void readerFailed();
    void handle(const ImapResponse& response);
    void handleGreeting(const ImapResponse& response);
    void completed(const ImapResponse& response);
    void afterCapabilities();
    void signIn();
    void openFolder();
    void fetchNext();
    void moveNext();
    void readListed(const ImapResponse& response);
    void examineNextFolder();
    void appendTo(const QByteArray& name);
    void send(Step step, const QByteArray& command);
    void sendLine(const QByteArray& line);
    void logout();
    void fail(Failure::Kind kind, const QString& text);
    void end();
    void readCapabilities(const QByteArray& list);
    QString server() const;

    QString m_host;
    int m_port = 0;
    ConnectionSecurity m_security;
    QString m_folder = QStringLiteral("INBOX");
    int m_timeoutMs = 60000;
    int m_deadlineMs = 5 * 60 * 1000;
    qint64 m_bytesPerMessage = 256 * 1024;
    int m_messageLimit = 1000;

    Task m_task = Task::Test;
    Step m_step = Step::Idle;
    std::unique_ptr<QTcpSocket> m_socket;
    QTimer m_timer;    // idle: restarted by every byte
    QTimer m_deadline; // the whole answer to one command
    ImapResponseReader m_reader;
    QByteArray m_tag;
    int m_tagNumber = 0;
    QStringList m_capabilities;
    std::unique_ptr<SaslMechanism> m_mechanism;
    QByteArray m_pendingInitial; // an initial response sent after "+" without SASL-IR
    QString m_sslErrorText;
    bool m_ending = false;
    bool m_held = false;
    bool m_waitingToFetch = false;

    quint32 m_knownValidity = 0;
    quint32 m_lastUid = 0;
    QList<quint32> m_uids;     // found, still to fetch or to move
    QList<quint32> m_asked;    // asked for by the FETCH under way, not yet in
    qint64 m_searched = 0;     // UIDs the search listed so far, repeats counted
    QString m_target;
    QByteArray m_messageId;
    struct Listed
    {
        QByteArray name; // as the server spells it
        bool junk = false;
    };
    QList<Listed> m_findFolders; // still to look in
    Listed m_findFolder;
    QByteArray m_appendMessage;
    std::function<std::optional<QByteArray>()> m_appendNext; // the messages after it
    QByteArray m_appendFolder; // as the server spells it
    bool m_literalSent = false;
    Report m_report;
    Result<void> m_result = Failure{Failure::Kind::Other, {}};
};
