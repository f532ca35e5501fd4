/*
 * Carries out one task at a time on an IMAP server: test, read, find, append or move. Each runs
 * over a connection of its own, through greeting, TLS where asked for, sign-in, the commands of
 * the task and LOGOUT. Socket signals drive it: m_step names the answer being waited for, handle()
 * takes in untagged data and continuations, and completed() chooses the next command when the
 * tagged answer arrives. Server, security and limits have to be set before a task starts, since
 * start() uses them at once. Success and failure both leave through end(), which emits finished().
 */
#include "imap/ImapSession.h"

#include "net/SaslMechanism.h"
#include "net/TlsPeerCheck.h"
#include "net/TlsSocket.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSslCipher>
#include <QSslSocket>
#include <QTcpSocket>

#include <algorithm>

namespace {

// Messages fetched by one command: a bounded response, and progress that
// keeps the time limit from running out on a long read. A group asks for
// at most 4 MB, so that one command's deadline (5 minutes) leaves a slow
// line (14 KB/s) time enough.
constexpr int FetchGroup = 50;
constexpr qint64 FetchGroupBytes = 4 * 1024 * 1024;

// OpenSSL's words for a peer that answered the handshake with plain text.
constexpr const char* NotTls[] = {"wrong version number", "packet length too long", "unknown protocol"};

// Kilobytes are rounded up, so that a small excess does not show as nothing: 1 byte gives "1 KB"
// and 1536 bytes give "2 KB". From 1 MB on one decimal is shown, in the notation of the user's
// locale.
QString sizeText(qint64 bytes)
{
    if (bytes >= 1024 * 1024)
        return ImapSession::tr("%1 MB").arg(QLocale().toString(static_cast<double>(bytes) / (1024 * 1024), 'f', 1));
    return ImapSession::tr("%1 KB").arg(QLocale().toString((bytes + 1023) / 1024));
}

// Each UID is written out, without ranges: 4, 5 and 9 give "4,5,9". An empty list would give an
// empty set, which IMAP does not allow; fetchNext() logs out before it comes to that.
QByteArray uidSet(const QList<quint32>& uids)
{
    QByteArrayList parts;
    parts.reserve(uids.size());
    for (quint32 uid : uids)
        parts << QByteArray::number(uid);
    return parts.join(',');
}

} // namespace

ImapSession::ImapSession(QObject* parent)
    : QObject(parent)
{
    // Two limits run side by side. m_timer measures silence and starts again with each read and
    // each line sent; m_deadline starts again only with a new command. A server that sends a byte
    // now and then satisfies the first but not the second.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ImapSession::onTimeout);
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &ImapSession::onDeadline);
}

ImapSession::~ImapSession() = default;

void ImapSession::setServer(const QString& host, int port)
{
    m_host = host.trimmed();
    m_port = port;
}

void ImapSession::setReadLimits(qint64 bytesPerMessage, int messages)
{
    // fetchNext() divides by the bytes per message, so zero must not get through. The message
    // limit of at least one lets a read make progress.
    m_bytesPerMessage = std::max<qint64>(1024, bytesPerMessage);
    m_messageLimit = std::max(1, messages);
}

QString ImapSession::server() const
{
    return m_host + QLatin1Char(':') + QString::number(m_port);
}

// Writes text as an IMAP quoted string, with a backslash before quotes and backslashes: a"b
// becomes "a\"b". Nothing is returned for text that this form cannot hold, and the caller has to
// give up the command then; a line end let through would close the command early and make the rest
// a new one.
std::optional<QByteArray> ImapSession::quoted(const QByteArray& text)
{
    QByteArray out = "\"";
    for (char c : text) {
        // A quoted string holds 7-bit text without line ends.
        if (c == '\r' || c == '\n' || c == '\0' || static_cast<unsigned char>(c) > 0x7f)
            return std::nullopt;
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

// Gathers neighbouring characters outside ASCII in run and writes them as one block. "Entwürfe"
// becomes "Entw&APw-rfe": ü is U+00FC, the bytes 00 FC, in base64 "APw". Both halves of a
// surrogate pair fall into the same block, being neighbours outside ASCII.
QByteArray ImapSession::encodeFolderName(const QString& name)
{
    // Printable US-ASCII stands for itself ("&" as "&-"); anything else is
    // UTF-16 in base64 with "," for "/", between "&" and "-".
    QByteArray out;
    QString run;
    const auto flush = [&] {
        if (run.isEmpty())
            return;
        QByteArray utf16;
        for (QChar c : std::as_const(run)) {
            // High byte first, as the encoding asks, whatever the byte order of the machine.
            utf16 += static_cast<char>(c.unicode() >> 8);
            utf16 += static_cast<char>(c.unicode() & 0xff);
        }
        out += '&' + utf16.toBase64(QByteArray::OmitTrailingEquals).replace('/', ',') + '-';
        run.clear();
    };
    for (QChar c : name) {
        if (c.unicode() >= 0x20 && c.unicode() <= 0x7e) {
            flush();
            out += c == QLatin1Char('&') ? QByteArray("&-") : QByteArray(1, static_cast<char>(c.unicode()));
        } else {
            run += c;
        }
    }
    // A name that ends outside ASCII still has its last block waiting here.
    flush();
    return out;
}

// The reverse of encodeFolderName(): "&APw-" gives the bytes 00 FC and so ü, and "&-" gives "&".
// The result is for showing; commands keep using the encoded name the server listed.
QString ImapSession::decodeFolderName(const QByteArray& name)
{
    QString out;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name.at(i) != '&') {
            out += QLatin1Char(name.at(i));
            continue;
        }
        const qsizetype end = name.indexOf('-', i);
        if (end < 0)
            return QString::fromLatin1(name); // not modified UTF-7: shown as it is
        if (end == i + 1) {
            out += QLatin1Char('&');
        } else {
            QByteArray base64 = name.mid(i + 1, end - i - 1).replace(',', '/');
            const QByteArray utf16 = QByteArray::fromBase64(base64);
            // Two bytes make one UTF-16 unit; a single byte left over is dropped. The casts to
            // unsigned keep bytes from 0x80 up from being sign-extended into the other half.
            for (qsizetype k = 0; k + 1 < utf16.size(); k += 2)
                out += QChar(static_cast<char16_t>((static_cast<unsigned char>(utf16.at(k)) << 8) | static_cast<unsigned char>(utf16.at(k + 1))));
        }
        // Stands on the closing "-", which the loop then steps over.
        i = end;
    }
    return out;
}

void ImapSession::findMessage(const QByteArray& messageId)
{
    m_messageId = messageId;
    // The search and fetch answers are filtered by UIDs above m_lastUid, so zero lets every
    // message of a folder count. It has to be set before start(), which copies it into the report.
    m_lastUid = 0;
    start(Task::Find);
}

void ImapSession::append(const QByteArray& message, const QString& folder)
{
    // Wraps the single message as a source that gives it once and then reports the end, so that
    // one message and many take the same path.
    appendEach([message, given = false]() mutable -> std::optional<QByteArray> {
        if (std::exchange(given, true))
            return std::nullopt;
        return message;
    }, folder);
}

// Takes the first message before connecting and each further one only after the server has
// accepted the one before, so a single message is held here at a time. The source is let go in
// end().
void ImapSession::appendEach(std::function<std::optional<QByteArray>()> next, const QString& folder)
{
    m_appendNext = std::move(next);
    const std::optional<QByteArray> first = m_appendNext ? m_appendNext() : std::nullopt;
    m_appendMessage = first.value_or(QByteArray());
    m_target = folder;
    m_lastUid = 0;
    start(Task::Append);
}

void ImapSession::testConnection()
{
    start(Task::Test);
}

void ImapSession::readSince(quint32 uidValidity, quint32 lastUid)
{
    // Both values come from an earlier read. They are compared when the folder has been opened,
    // because only then does the server tell its current UIDVALIDITY.
    m_knownValidity = uidValidity;
    m_lastUid = lastUid;
    start(Task::Read);
}

void ImapSession::move(quint32 uidValidity, const QList<quint32>& uids, const QString& target)
{
    m_knownValidity = uidValidity;
    m_uids = uids;
    m_target = target;
    start(Task::Move);
}

// Resets everything a former task left behind, then connects. A task still running is dropped by
// cancel(), without a finished() signal. What the callers set beforehand (m_lastUid, m_target, the
// message source, the UIDs to move) must not be cleared here; new state that belongs to one
// session must be.
void ImapSession::start(Task task)
{
    cancel();
    m_task = task;
    m_report = Report();
    m_result = Failure{Failure::Kind::Other, {}};
    m_ending = false;
    m_capabilities.clear();
    m_mechanism.reset();
    m_pendingInitial.clear();
    m_sslErrorText.clear();
    m_reader.reset();
    // One response holds one message and a line's worth of other literals.
    const qint64 messageBound = m_bytesPerMessage + MessageMargin;
    m_reader.setLimits(messageBound, messageBound + m_reader.lineLimit());
    m_searched = 0;
    m_held = false;
    m_waitingToFetch = false;
    m_findFolders.clear();
    m_findFolder = Listed();
    m_appendFolder.clear();
    m_literalSent = false;
    // For a move the UIDs are the input, set by move(); the other tasks collect theirs from the
    // search.
    if (task != Task::Move)
        m_uids.clear();
    // A read that finds nothing new thus reports the position it started from.
    m_report.lastUid = m_lastUid;
    m_socket = TlsSocket::make(m_security.mode, m_host, m_security.caCertificates,
                               {this, [this] { onEncrypted(); }, [this](const QList<QSslError>& errors) { onSslErrors(errors); }});
    connect(m_socket.get(), &QTcpSocket::connected, this, &ImapSession::onConnected);
    connect(m_socket.get(), &QTcpSocket::readyRead, this, &ImapSession::onReadyRead);
    connect(m_socket.get(), &QTcpSocket::errorOccurred, this, &ImapSession::onSocketError);
    // Step and timers are in place before connecting, so whatever the socket reports finds them
    // set. This first deadline covers connecting, an immediate TLS handshake and the greeting, up
    // to the first command.
    m_step = Step::Greeting;
    m_timer.start(m_timeoutMs);
    m_deadline.start(m_deadlineMs);
    TlsSocket::connectTo(*m_socket, m_security.mode, m_host, m_port);
}

// Ends the connection without a signal to the owner. The socket is disconnected from this object
// first, so that abort() cannot call back into the slots. It is deleted later, not at once,
// because this may run inside a slot that the same socket has called. Afterwards m_socket is null.
void ImapSession::cancel()
{
    m_timer.stop();
    m_deadline.stop();
    m_step = Step::Idle;
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket.release()->deleteLater();
    }
}

// Holds back the next group of messages; a group already asked for still arrives. Letting go only
// acts when completed() has parked the session in between, and fetchNext() then starts the two
// stopped timers again through send().
void ImapSession::holdFetching(bool hold)
{
    m_held = hold;
    if (!hold && std::exchange(m_waitingToFetch, false) && m_step == Step::Fetch && !m_ending)
        fetchNext();
}

void ImapSession::onConnected()
{
    // The time spent on connecting does not count against the greeting.
    m_timer.start(m_timeoutMs);
}

void ImapSession::onSslErrors(const QList<QSslError>& errors)
{
    const std::optional<TlsSocket::Refusal> refusal =
        TlsSocket::judgeErrors(*static_cast<QSslSocket*>(m_socket.get()), errors, m_security.trustedFingerprints);
    if (!refusal)
        return;
    // The session is not failed here: the reason is kept, and onSocketError() prefers it to the
    // socket's own words when the handshake breaks off. The certificate goes into the report for
    // the caller.
    m_sslErrorText = refusal->reason;
    m_report.certificate = refusal->certificate;
    m_report.certificateRefused = true;
}

// Reached in both TLS modes. With TLS from the start the step is still Greeting, and the session
// simply goes on waiting for it; after STARTTLS the step is Handshake, and the server is asked
// again what it offers.
void ImapSession::onEncrypted()
{
    auto* socket = static_cast<QSslSocket*>(m_socket.get());
    const QSslCertificate peer = socket->peerCertificate();
    m_report.certificate = peer;
    // The name is checked before anything is sent over the secured connection, the sign-in above
    // all.
    if (const std::optional<QString> misnamed = TlsSocket::misnamed(peer, m_security.trustedFingerprints, m_host)) {
        m_report.certificateRefused = true;
        fail(Failure::Kind::Tls, tr("The secure connection to %1 could not be made: %2.").arg(server(), *misnamed));
        return;
    }
    const QSslCipher cipher = socket->sessionCipher();
    m_report.findings << tr("Security: %1, %2.").arg(cipher.protocolString(), cipher.name());
    if (m_step == Step::Handshake) {
        // What the server said before TLS no longer counts (RFC 9051 6.2.1).
        m_capabilities.clear();
        send(Step::CapabilityAfterTls, "CAPABILITY");
    }
}

void ImapSession::onReadyRead()
{
    if (!m_socket)
        return;
    m_timer.start(m_timeoutMs);
    const QList<ImapResponse> responses = m_reader.feed(m_socket->readAll());
    for (const ImapResponse& response : responses) {
        // Handling a response can end the session, which sets the step to Idle and drops the
        // socket. The responses left in this batch belong to a finished session then.
        if (m_step == Step::Idle || m_ending)
            return;
        handle(response);
        // True only just after handle() has taken the OK to STARTTLS, since completed() sets this
        // step. Comparing the addresses tells whether a further response came in the same batch.
        if (m_step == Step::Handshake && !response.tag().isEmpty()) {
            // Bytes after the answer to STARTTLS and before the handshake
            // were put there by someone in the middle.
            if (&response != &responses.constLast() || m_socket->bytesAvailable() > 0) {
                fail(Failure::Kind::Protocol,
                     tr("The connection to %1 was tampered with: data arrived after the server agreed to "
                        "STARTTLS.").arg(server()));
                return;
            }
        }
    }
    // The responses completed before the fault have been handled by now. If one of them ended the
    // session, fail() changes nothing.
    if (m_reader.failed())
        readerFailed();
}

void ImapSession::readerFailed()
{
    QString what;
    switch (m_reader.fault()) {
    case ImapResponseReader::Fault::LongLine:
        what = tr("a line longer than %1").arg(sizeText(m_reader.lineLimit()));
        break;
    case ImapResponseReader::Fault::LongLiteral:
        // Names the size asked for; the reader itself allows MessageMargin on top of it before it
        // refuses.
        what = tr("a message of %1 where at most %2 was asked for")
                   .arg(sizeText(m_reader.faultSize()), sizeText(m_bytesPerMessage));
        break;
    case ImapResponseReader::Fault::LongResponse:
        what = tr("more than %1 in one answer").arg(sizeText(m_reader.responseLimit()));
        break;
    case ImapResponseReader::Fault::None:
        return;
    }
    fail(Failure::Kind::Protocol,
         tr("The mailbox server %1 sent %2, more than a mailbox ever needs; the connection was ended.").arg(server(), what));
}

// Sorts a socket error into a failure the user can act on; the order of the tests matters. A
// refused certificate and plain text in place of TLS also show up as handshake errors, so they are
// told apart before the general messages.
void ImapSession::onSocketError()
{
    if (!m_socket || m_ending)
        return;
    // logout() has already set the result to success, and servers close the connection at this
    // point, so the error is an ordinary end.
    if (m_step == Step::Logout) {
        end();
        return;
    }
    const bool handshake = m_security.mode != ConnectionSecurity::Mode::None && m_socket->error() == QAbstractSocket::SslHandshakeFailedError;
    // What OpenSSL says when what came back was not TLS at all.
    const QString error = m_socket->errorString();
    const bool plainText = std::any_of(std::begin(NotTls), std::end(NotTls), [&error](const char* words) {
        return error.contains(QLatin1String(words), Qt::CaseInsensitive);
    });
    if (handshake && m_sslErrorText.isEmpty() && plainText) {
        // This port speaks plain text first.
        fail(Failure::Kind::Tls,
             m_security.mode == ConnectionSecurity::Mode::ImplicitTls
                 ? tr("The secure connection to %1 could not be made: this port does not speak TLS from the start. "
                      "Choose STARTTLS for this port, or SSL/TLS with port 993.").arg(server())
                 : tr("The secure connection to %1 could not be made: the server agreed to STARTTLS, then went on "
                      "without TLS.").arg(server()));
        return;
    }
    if (!m_sslErrorText.isEmpty() || handshake) {
        fail(Failure::Kind::Tls, tr("The secure connection to %1 could not be made: %2.")
                                       .arg(server(), m_sslErrorText.isEmpty() ? m_socket->errorString() : m_sslErrorText));
        return;
    }
    // A connection closed before any greeting falls through to "could not be reached".
    if (m_socket->error() == QAbstractSocket::RemoteHostClosedError && m_step != Step::Greeting) {
        fail(Failure::Kind::Closed, tr("The mailbox server %1 closed the connection.").arg(server()));
        return;
    }
    fail(Failure::Kind::Network,
         tr("The mailbox server %1 could not be reached: %2.").arg(server(), m_socket->errorString()));
}

void ImapSession::onTimeout()
{
    // Connected but silent in a mode that expects plain text first: both sides may be waiting for
    // the other to speak.
    if (m_step == Step::Greeting && m_security.mode != ConnectionSecurity::Mode::ImplicitTls && m_socket
        && m_socket->state() == QAbstractSocket::ConnectedState) {
        // A port that speaks TLS at once waits for the client to begin.
        fail(Failure::Kind::Timeout, tr("The mailbox server %1 did not greet. If this port speaks TLS from the start "
                                          "(usually 993), choose SSL/TLS.").arg(server()));
        return;
    }
    fail(Failure::Kind::Timeout, tr("The mailbox server %1 did not answer in time.").arg(server()));
}

void ImapSession::onDeadline()
{
    fail(Failure::Kind::Timeout, tr("The mailbox server %1 took more than %2 seconds over one answer; the connection "
                                      "was ended.").arg(server()).arg(m_deadlineMs / 1000.0));
}

void ImapSession::readCapabilities(const QByteArray& list)
{
    // Replaces the list and does not add to it, so that what was offered earlier does not linger.
    // Upper case lets the checks elsewhere compare without regard to the server's spelling.
    m_capabilities.clear();
    for (const QByteArray& word : list.split(' ')) {
        if (!word.isEmpty())
            m_capabilities << QString::fromLatin1(word).toUpper();
    }
}

void ImapSession::handleGreeting(const ImapResponse& response)
{
    const QByteArray status = response.word(0);
    if (!response.isUntagged() || (status != "OK" && status != "PREAUTH")) {
        fail(status == "BYE" ? Failure::Kind::Refused : Failure::Kind::Protocol,
             tr("The mailbox server %1 refused the connection: %2").arg(server(), QString::fromUtf8(response.line)));
        return;
    }
    m_report.findings << tr("Greeting: %1").arg(response.text());
    // Many servers list their capabilities in the greeting, as in "* OK [CAPABILITY IMAP4rev1
    // ...]"; the 11 characters skipped are "CAPABILITY " itself. That saves the command below.
    if (response.code().toUpper().startsWith("CAPABILITY "))
        readCapabilities(response.code().mid(11));
    if (status == "PREAUTH" && m_security.mode == ConnectionSecurity::Mode::StartTls) {
        // Signed in before any TLS: STARTTLS is no longer allowed.
        fail(Failure::Kind::NoStartTls, tr("The mailbox server %1 signed in before the connection was secure.").arg(server()));
        return;
    }
    if (m_capabilities.isEmpty())
        send(Step::Capability, "CAPABILITY");
    else
        afterCapabilities();
}

// Takes one response by its kind: a continuation ("+") asks for the next part of a command, an
// untagged one ("*") carries data, and a tagged one closes the command. Untagged data that does
// not fit the current step is passed over, since a server may send it at any time.
void ImapSession::handle(const ImapResponse& response)
{
    if (m_step == Step::Greeting) {
        handleGreeting(response);
        return;
    }
    if (response.isContinuation()) {
        // The server is ready for the message announced by appendTo(). m_literalSent lets this
        // happen once for each APPEND; a second "+" is a protocol error.
        if (m_step == Step::Append && !m_literalSent) {
            m_literalSent = true;
            sendLine(m_appendMessage); // its line end closes the command
            return;
        }
        if (m_step != Step::SignIn || !m_mechanism) {
            fail(Failure::Kind::Protocol, tr("The mailbox server %1 asked for more where nothing follows.").arg(server()));
            return;
        }
        // The first answer was kept back by signIn() for a server without SASL-IR, and this "+"
        // asks for it.
        if (!m_pendingInitial.isEmpty()) {
            sendLine(std::exchange(m_pendingInitial, {}));
            return;
        }
        // The challenge follows "+ ". A mechanism with no answer gets a lone "*" sent, which
        // cancels the exchange; the server then closes the command with a refusal.
        const std::optional<QByteArray> answer = m_mechanism->answer(QString::fromLatin1(response.line.mid(2)));
        sendLine(answer ? *answer : QByteArray("*"));
        return;
    }
    if (response.isUntagged()) {
        const QByteArray first = response.word(0);
        const QByteArray code = response.code();
        if (first == "CAPABILITY") {
            readCapabilities(response.line.mid(13));
        } else if (first == "OK" && code.toUpper().startsWith("UIDVALIDITY ")) {
            m_report.uidValidity = code.mid(12).toUInt();
        } else if (first == "OK" && code.toUpper().startsWith("UIDNEXT ")) {
            m_report.uidNext = code.mid(8).toUInt();
        } else if (first == "SEARCH" && m_step == Step::Search) {
            // Skips "* SEARCH ". An empty result leaves one empty word, which is no number and is
            // passed over.
            for (const QByteArray& word : response.line.mid(9).split(' ')) {
                bool ok = false;
                const quint32 uid = word.toUInt(&ok);
                if (!ok)
                    continue;
                // Repeats count too: a list that never ends is refused.
                if (++m_searched > SearchLimit) {
                    fail(Failure::Kind::Protocol,
                         tr("The mailbox server %1 listed more than %2 new messages, more than a mailbox holds; the "
                            "connection was ended.").arg(server(), QLocale().toString(SearchLimit)));
                    return;
                }
                // The range n:* also matches the last message when its UID is below n, so a search
                // without news still lists one old UID. It is dropped here.
                if (uid > m_lastUid)
                    m_uids << uid;
            }
        } else if (first == "LIST" && m_step == Step::List) {
            readListed(response);
        } else if (response.word(1) == "FETCH" && m_step == Step::Fetch) {
            // The patterns see only the line. The message itself is in the literals, so a "UID 5"
            // in its text cannot be mistaken for the field.
            static const QRegularExpression uidField(QStringLiteral("\\bUID (\\d+)"));
            static const QRegularExpression sizeField(QStringLiteral("\\bRFC822\\.SIZE (\\d+)"));
            const QString line = QString::fromLatin1(response.line);
            const QRegularExpressionMatch uid = uidField.match(line);
            if (!uid.hasMatch() || !line.contains(QLatin1String("BODY[]")))
                return; // a flag change, not what was asked for
            Message message;
            message.uid = uid.captured(1).toUInt();
            // The size is that of the whole message as the server states it, while content may
            // hold only its beginning.
            message.size = sizeField.match(line).captured(1).toLongLong();
            // A little more than asked for is cut to it; far more the reader refused.
            message.content = response.literals.value(0).left(m_bytesPerMessage);
            // Each message asked for is read once: a server that sends more
            // (again, or ones not asked for) cannot make the reading grow.
            if (message.uid <= m_lastUid || !m_asked.removeOne(message.uid))
                return;
            // Servers may answer in another order than asked, hence the maximum.
            m_report.lastUid = std::max(m_report.lastUid, message.uid);
            ++m_report.read;
            emit messageRead(message);
        }
        return;
    }
    // An answer with another tag does not belong to the command being waited for and is ignored.
    if (response.tag() == m_tag)
        completed(response);
}

// Comes by twice in a STARTTLS session: first it sends STARTTLS, then, with the list read again
// under TLS, it goes on to sign in. A server without STARTTLS is refused; there is no falling back
// to an open connection.
void ImapSession::afterCapabilities()
{
    if (m_security.mode == ConnectionSecurity::Mode::StartTls && m_step != Step::CapabilityAfterTls) {
        if (!m_capabilities.contains(QLatin1String("STARTTLS"))) {
            fail(Failure::Kind::NoStartTls,
                 tr("The mailbox server %1 does not offer STARTTLS, so the connection cannot be made secure.").arg(server()));
            return;
        }
        send(Step::StartTls, "STARTTLS");
        return;
    }
    signIn();
}

void ImapSession::signIn()
{
    if (m_security.userName.isEmpty()) {
        m_report.findings << tr("Sign-in: none asked for.");
        openFolder();
        return;
    }
    // The first mechanism of the mail server's order that this server offers.
    for (auto& mechanism : SaslMechanism::forSecurity(m_security, m_host, m_port)) {
        if (!m_capabilities.contains(QLatin1String("AUTH=") + mechanism->name()))
            continue;
        m_mechanism = std::move(mechanism);
        // The mechanism writes its command with "AUTH"; IMAP wants "AUTHENTICATE". "AUTH PLAIN
        // abc" becomes "AUTHENTICATE PLAIN abc".
        QByteArray command = m_mechanism->start(); // "AUTH NAME [initial]"
        command = "AUTHENTICATE" + command.mid(4);
        // "AUTHENTICATE " takes 13 characters, so the search finds the space after the mechanism's
        // name. Without SASL-IR an initial answer may not go on the command line: "abc" is set
        // aside and follows at the server's "+".
        const qsizetype initial = command.indexOf(' ', 13);
        if (initial > 0 && !m_capabilities.contains(QLatin1String("SASL-IR"))) {
            m_pendingInitial = command.mid(initial + 1);
            command.truncate(initial);
        }
        send(Step::SignIn, command);
        return;
    }
    // LOGIN is the last resort. It takes a password, which an access token is not, and a server
    // with LOGINDISABLED forbids it.
    if (!m_security.accessToken.isEmpty() || m_capabilities.contains(QLatin1String("LOGINDISABLED"))) {
        fail(Failure::Kind::SignIn,
             tr("The mailbox server %1 offers no sign-in this program can use here.").arg(server()));
        return;
    }
    const auto user = quoted(m_security.userName.toUtf8());
    const auto password = quoted(m_security.password.toUtf8());
    if (!user || !password) {
        fail(Failure::Kind::SignIn, tr("The mailbox server %1 accepts only plain-letter user names and passwords "
                                         "(LOGIN), and these are not.").arg(server()));
        return;
    }
    send(Step::SignIn, "LOGIN " + *user + ' ' + *password);
}

// The first command after sign-in depends on the task. An append to a named folder needs no folder
// opened, finding a message or the Sent folder needs the list first, and the rest open m_folder.
void ImapSession::openFolder()
{
    if (m_task == Task::Append && !m_target.trimmed().isEmpty()) {
        appendTo(encodeFolderName(m_target));
        return;
    }
    if (m_task == Task::Find || m_task == Task::Append) {
        // The folders with their special-use flags, where the server offers them.
        send(Step::List, m_capabilities.contains(QLatin1String("SPECIAL-USE")) && m_capabilities.contains(QLatin1String("LIST-EXTENDED"))
                             ? QByteArray("LIST \"\" \"*\" RETURN (SPECIAL-USE)")
                             : QByteArray("LIST \"\" \"*\""));
        return;
    }
    const auto name = quoted(encodeFolderName(m_folder));
    if (m_folder.isEmpty() || !name) {
        fail(Failure::Kind::Refused, tr("\"%1\" is not a folder name.").arg(m_folder));
        return;
    }
    // Read-only unless messages are to be moved.
    send(Step::Open, (m_task == Task::Move ? "SELECT " : "EXAMINE ") + *name);
}

// Takes one folder from a LIST answer and remembers it if it is a junk folder or the Sent folder.
// In the example below the flags are cut out first, then the delimiter "/" is skipped, which
// leaves the name Junk. Names stay encoded as the server sent them, ready to be sent back.
void ImapSession::readListed(const ImapResponse& response)
{
    // * LIST (\\HasNoChildren \\Junk) "/" Junk
    const QByteArray& line = response.line;
    const qsizetype open = line.indexOf('(');
    const qsizetype close = line.indexOf(')', open);
    if (open < 0 || close < 0)
        return;
    const QList<QByteArray> flags = line.mid(open + 1, close - open - 1).toLower().split(' ');
    QByteArray rest = line.mid(close + 1).trimmed();
    // The delimiter: a quoted character or NIL.
    if (rest.startsWith('"')) {
        // A backslash as delimiter arrives escaped, as "\\" with its quotes; the closing quote is
        // then at index 3. For "/" the search from 1 finds it at 2.
        const qsizetype end = rest.indexOf('"', rest.startsWith("\"\\") ? 3 : 1);
        rest = end < 0 ? QByteArray() : rest.mid(end + 1).trimmed();
    } else {
        rest = rest.mid(rest.indexOf(' ') + 1).trimmed();
    }
    QByteArray name;
    if (rest.startsWith('{')) {
        // The name came as a literal, so the line holds only its {n}.
        name = response.literals.value(0);
    } else if (rest.startsWith('"') && rest.endsWith('"') && rest.size() >= 2) {
        for (qsizetype i = 1; i + 1 < rest.size(); ++i) {
            if (rest.at(i) == '\\' && i + 2 < rest.size())
                ++i;
            name += rest.at(i);
        }
    } else {
        name = rest;
    }
    // Such entries are only levels in the folder tree and cannot be opened.
    if (flags.contains("\\noselect") || flags.contains("\\nonexistent") || name.isEmpty())
        return;
    if (flags.contains("\\junk"))
        m_findFolders << Listed{name, true};
    // The first folder marked as Sent stays; each junk folder is kept for the search.
    if (flags.contains("\\sent") && m_appendFolder.isEmpty())
        m_appendFolder = name;
}

// Expects the name already encoded. The command ends in the size of the message, and the message
// must wait for the server's "+", at which handle() sends it. \Seen keeps the copy from showing as
// unread.
void ImapSession::appendTo(const QByteArray& name)
{
    const auto folder = quoted(name);
    if (name.isEmpty() || !folder) {
        fail(Failure::Kind::Refused, tr("\"%1\" is not a folder name.").arg(decodeFolderName(name)));
        return;
    }
    m_appendFolder = name;
    m_literalSent = false;
    send(Step::Append, "APPEND " + *folder + " (\\Seen) {" + QByteArray::number(m_appendMessage.size()) + '}');
}

void ImapSession::examineNextFolder()
{
    if (m_findFolders.isEmpty()) {
        logout(); // not found: ok, with no folder named
        return;
    }
    m_findFolder = m_findFolders.takeFirst();
    const auto name = quoted(m_findFolder.name);
    if (!name) {
        // This folder cannot be named in a command, so the next one is tried. The list is one
        // shorter each time, which brings the recursion to an end.
        examineNextFolder();
        return;
    }
    send(Step::Open, "EXAMINE " + *name);
}

void ImapSession::fetchNext()
{
    if (m_uids.isEmpty()) {
        logout();
        return;
    }
    // As many messages as fit into 4 MB, but at least 1 and at most 50: with 256 KB per message a
    // group has 16, with 10 MB the division gives 0 and the group has 1.
    const qsizetype size = std::clamp<qint64>(FetchGroupBytes / m_bytesPerMessage, 1, FetchGroup);
    const QList<quint32> group = m_uids.mid(0, size);
    m_uids.remove(0, group.size());
    // handle() accepts only the UIDs noted here, each of them once.
    m_asked = group;
    // PEEK leaves the messages unread on the server, and <0.n> asks for no more than the first n
    // bytes.
    send(Step::Fetch, "UID FETCH " + uidSet(group) + " (UID RFC822.SIZE BODY.PEEK[]<0." + QByteArray::number(m_bytesPerMessage) + ">)");
}

void ImapSession::moveNext()
{
    // An encoded name is printable ASCII throughout, so quoted() has a value to give here.
    const auto target = quoted(encodeFolderName(m_target));
    const QByteArray set = uidSet(m_uids);
    if (m_capabilities.contains(QLatin1String("MOVE"))) {
        send(Step::MoveMessages, "UID MOVE " + set + ' ' + *target);
    } else if (m_capabilities.contains(QLatin1String("UIDPLUS"))) {
        // Starts the longer way in three commands: copy, mark as deleted, expunge. completed()
        // sends each only after the one before succeeded, so a failed copy leaves the originals
        // untouched.
        send(Step::Copy, "UID COPY " + set + ' ' + *target);
    } else {
        // Without UID EXPUNGE an expunge would remove whatever else is
        // marked deleted: better to leave the messages where they are.
        fail(Failure::Kind::Refused, tr("The mailbox server %1 cannot move messages (it offers neither MOVE nor "
                                          "UIDPLUS).").arg(server()));
    }
}

void ImapSession::completed(const ImapResponse& response)
{
    const bool ok = response.word(0) == "OK";
    const QString words = response.text();
    // Servers often offer more once the user is signed in and say so in this answer; the choice of
    // MOVE or LIST options later relies on the newest list.
    if (response.code().toUpper().startsWith("CAPABILITY "))
        readCapabilities(response.code().mid(11));
    switch (m_step) {
    case Step::Capability:
    case Step::CapabilityAfterTls:
        if (!ok) {
            fail(Failure::Kind::Protocol, tr("The mailbox server %1 did not say what it offers: %2").arg(server(), words));
            return;
        }
        afterCapabilities();
        return;
    case Step::StartTls:
        if (!ok) {
            fail(Failure::Kind::NoStartTls, tr("The mailbox server %1 refused STARTTLS: %2").arg(server(), words));
            return;
        }
        // Set before the handshake starts, because onEncrypted() goes by this step to ask for the
        // capabilities again.
        m_step = Step::Handshake;
        static_cast<QSslSocket*>(m_socket.get())->startClientEncryption();
        return;
    case Step::SignIn:
        if (!ok) {
            fail(Failure::Kind::SignIn, tr("The mailbox server %1 refused the sign-in: %2").arg(server(), words));
            return;
        }
        m_report.findings << tr("Signed in as %1.").arg(m_security.userName);
        m_mechanism.reset();
        openFolder();
        return;
    case Step::List:
        if (!ok) {
            fail(Failure::Kind::Refused, tr("The mailbox server %1 did not list its folders: %2").arg(server(), words));
            return;
        }
        if (m_task == Task::Append) {
            if (m_appendFolder.isEmpty()) {
                fail(Failure::Kind::Refused, tr("The mailbox server %1 marks no folder as the Sent folder; choose one in "
                                                  "the mailbox settings.").arg(server()));
                return;
            }
            appendTo(m_appendFolder);
            return;
        }
        // The inbox is searched first, then the folders marked as junk.
        m_findFolders.prepend(Listed{"INBOX", false});
        examineNextFolder();
        return;
    case Step::Open:
        if (m_task == Task::Find) {
            const auto id = quoted(m_messageId);
            if (!ok || !id) {
                examineNextFolder(); // a folder that cannot be opened holds nothing to find
                return;
            }
            send(Step::Search, "UID SEARCH HEADER Message-ID " + *id);
            return;
        }
        if (!ok) {
            fail(Failure::Kind::Refused, tr("The folder \"%1\" could not be opened: %2").arg(m_folder, words));
            return;
        }
        if (m_task == Task::Test) {
            m_report.findings << tr("Folder \"%1\" opened read-only.").arg(m_folder);
            logout();
        } else if (m_task == Task::Read) {
            if (m_report.uidValidity != m_knownValidity) {
                // Its UIDs were given anew: what was read says nothing now.
                m_lastUid = 0;
                m_report.lastUid = 0;
            }
            // UIDNEXT is the UID the next new message will get. With 41 read last and UIDNEXT 42
            // there is nothing new, and the search is spared; 0 means the server did not say.
            if (m_report.uidNext != 0 && m_report.uidNext <= m_lastUid + 1) {
                logout();
                return;
            }
            send(Step::Search, "UID SEARCH UID " + QByteArray::number(m_lastUid + 1) + ":*");
        } else {
            // Under another UIDVALIDITY the same UIDs may stand for other messages, so a move must
            // not go on.
            if (m_report.uidValidity != m_knownValidity) {
                fail(Failure::Kind::Refused, tr("The folder \"%1\" changed since it was read; nothing was moved.").arg(m_folder));
                return;
            }
            send(Step::Create, "CREATE " + *quoted(encodeFolderName(m_target)));
        }
        return;
    case Step::Search:
        if (!ok) {
            fail(Failure::Kind::Refused, tr("The mailbox server %1 could not list the new messages: %2").arg(server(), words));
            return;
        }
        // Ascending order matters twice: the last entry is the newest, and a cut by the limit
        // keeps the oldest, so the next read can go on from the highest UID reported.
        std::sort(m_uids.begin(), m_uids.end());
        m_uids.erase(std::unique(m_uids.begin(), m_uids.end()), m_uids.end());
        if (m_task == Task::Find) {
            if (m_uids.isEmpty()) {
                examineNextFolder();
                return;
            }
            m_report.foundFolder = decodeFolderName(m_findFolder.name);
            m_report.foundJunk = m_findFolder.junk;
            m_uids = {m_uids.constLast()}; // the newest copy
        }
        if (m_uids.size() > m_messageLimit) {
            // With a limit of 500 and 620 messages found, 500 are read and 120 are reported as
            // remaining.
            m_report.remaining = static_cast<int>(m_uids.size()) - m_messageLimit;
            m_uids.resize(m_messageLimit);
        }
        fetchNext();
        return;
    case Step::Fetch:
        if (!ok) {
            fail(Failure::Kind::Refused, tr("The mailbox server %1 could not give the messages: %2").arg(server(), words));
            return;
        }
        // The pause may last as long as the owner likes, so neither time limit may run during it.
        if (m_held && !m_uids.isEmpty()) {
            m_waitingToFetch = true;
            m_timer.stop();
            m_deadline.stop();
            return;
        }
        fetchNext();
        return;
    case Step::Create:
        // "Already exists" is fine; any other refusal shows in the move.
        moveNext();
        return;
    case Step::MoveMessages:
    case Step::Expunge:
        if (!ok) {
            fail(Failure::Kind::Refused, tr("The messages could not be moved to \"%1\": %2").arg(m_target, words));
            return;
        }
        // The UIDs have stayed in m_uids since move(), so this is the number asked for.
        m_report.moved = static_cast<int>(m_uids.size());
        logout();
        return;
    case Step::Copy:
        if (!ok) {
            fail(Failure::Kind::Refused, tr("The messages could not be moved to \"%1\": %2").arg(m_target, words));
            return;
        }
        send(Step::Store, "UID STORE " + uidSet(m_uids) + " +FLAGS.SILENT (\\Deleted)");
        return;
    case Step::Store:
        if (!ok) {
            fail(Failure::Kind::Refused, tr("The messages could not be moved to \"%1\": %2").arg(m_target, words));
            return;
        }
        // Expunges these UIDs only; messages that someone else marked as deleted stay.
        send(Step::Expunge, "UID EXPUNGE " + uidSet(m_uids));
        return;
    case Step::Append:
        if (!ok) {
            fail(Failure::Kind::Refused, tr("The copy could not be put in \"%1\": %2").arg(decodeFolderName(m_appendFolder), words));
            return;
        }
        m_report.foundFolder = decodeFolderName(m_appendFolder);
        ++m_report.appended;
        // The next message goes into the same folder over the same connection; when the source has
        // no more, the session logs out.
        if (std::optional<QByteArray> following = m_appendNext ? m_appendNext() : std::nullopt) {
            m_appendMessage = std::move(*following);
            appendTo(m_appendFolder);
            return;
        }
        m_appendMessage.clear();
        logout();
        return;
    case Step::Logout:
        end();
        return;
    default:
        return;
    }
}

// Only one command is under way at a time, so one step and one tag are enough to recognise its
// answer. The tag number keeps rising from session to session and is not reset by start().
void ImapSession::send(Step step, const QByteArray& command)
{
    m_step = step;
    m_deadline.start(m_deadlineMs);
    m_tag = "v" + QByteArray::number(++m_tagNumber);
    sendLine(m_tag + ' ' + command);
}

// Also used for the parts that answer a "+". Those restart the limit on silence but not the
// deadline, which counts for the whole command.
void ImapSession::sendLine(const QByteArray& line)
{
    m_timer.start(m_timeoutMs);
    m_socket->write(line + "\r\n");
}

void ImapSession::logout()
{
    // The work is done, so success is set before the command goes out; a connection dropped in
    // reply does not spoil it.
    m_result = Result<void>();
    send(Step::Logout, "LOGOUT");
}

void ImapSession::fail(Failure::Kind kind, const QString& text)
{
    // The first failure counts; later ones that follow from it do not overwrite its text.
    if (m_ending)
        return;
    m_result = Failure{kind, text};
    end();
}

// Runs once for each session, however many slots arrive here. The connection and the timers are
// gone before finished() is emitted, so no late socket signal follows it.
void ImapSession::end()
{
    if (std::exchange(m_ending, true))
        return;
    cancel();
    m_appendNext = nullptr; // what it holds (a spool of copies) is let go
    m_appendMessage.clear();
    emit finished(m_result, m_report);
}
