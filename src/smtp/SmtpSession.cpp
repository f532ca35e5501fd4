#include "smtp/SmtpSession.h"

#include "net/TlsPeerCheck.h"
#include "net/TlsSocket.h"

#include <QHostAddress>
#include <QLocale>
#include <QRegularExpression>
#include <QSslCipher>
#include <QSslConfiguration>

#include <algorithm>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// A file's encoding of a few megabytes lives in the heap (glibc maps only
// larger blocks on their own), and once freed its pages stay with the
// process; handed back now, the next recipient's file does not come on top.
void handBackFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

constexpr int Minute = 60 * 1000;

} // namespace

class SmtpSession::Handling
{
public:
    explicit Handling(SmtpSession& session)
        : m_session(session)
    {
        ++m_session.m_handling;
    }
    ~Handling()
    {
        if (--m_session.m_handling == 0)
            m_session.settle();
    }
    Handling(const Handling&) = delete;
    Handling& operator=(const Handling&) = delete;

private:
    SmtpSession& m_session;
};

void SmtpSession::post(std::function<void()> signal)
{
    m_outbox.push_back(std::move(signal));
    if (m_handling == 0)
        settle();
}

void SmtpSession::settle()
{
    // Slots run here, and may call back: what they queue is settled in
    // this same loop, not by a nested one.
    const QPointer<SmtpSession> alive(this);
    ++m_handling;
    while (!m_outbox.empty()) {
        const std::function<void()> signal = std::move(m_outbox.front());
        m_outbox.pop_front();
        signal();
        if (!alive)
            return;
    }
    --m_handling;
    writeOut();
}

bool SmtpSession::continuesHead(const SmtpReply& reply) const
{
    // A positive reply to the first message's commands asks for no more
    // than a write; anything else may end a message or the connection.
    if (m_expect.empty() || m_flights.empty() || m_expectFlight.front() != m_flights.front().serial)
        return false;
    switch (m_expect.front()) {
    case Step::ResetBefore:
    case Step::Mail:
    case Step::Rcpt:
        return reply.kind() == 2 && offers().pipelining;
    case Step::Data:
        return reply.code == 354;
    default:
        return false;
    }
}

QString SmtpSession::stepDescription(Step step)
{
    switch (step) {
    case Step::Greeting: return tr("the greeting");
    case Step::Ehlo: return tr("the reply to EHLO");
    case Step::Helo: return tr("the reply to HELO");
    case Step::StartTls: return tr("the reply to STARTTLS");
    case Step::Auth: return tr("the reply to the sign-in");
    case Step::Mail: return tr("the reply to MAIL FROM");
    case Step::Rcpt: return tr("the reply to RCPT TO");
    case Step::Data: return tr("the reply to DATA");
    case Step::EndOfData:
    case Step::DiscardedData:
    case Step::Bdat: return tr("the reply to the end of the message");
    case Step::Rset:
    case Step::ResetBefore: return tr("the reply to RSET");
    }
    return QString();
}

SmtpSession::SmtpSession(QObject* parent)
    : QObject(parent)
{
    m_clock.start();
    m_replyTimer.setSingleShot(true);
    m_idleTimer.setSingleShot(true);
    connect(&m_replyTimer, &QTimer::timeout, this, &SmtpSession::onReplyTimeout);
    connect(&m_idleTimer, &QTimer::timeout, this, [this] {
        const Handling handling(*this);
        if (!m_busy && m_phase == Phase::Ready)
            dropSocket(true);
    });
}

SmtpSession::~SmtpSession()
{
    if (m_socket && m_socket->state() == QAbstractSocket::ConnectedState && m_phase == Phase::Ready) {
        // Say goodbye before the process ends; wait only briefly.
        m_socket->disconnect(this);
        m_socket->write("QUIT\r\n");
        m_socket->flush();
        m_socket->disconnectFromHost();
        if (m_socket->state() != QAbstractSocket::UnconnectedState)
            m_socket->waitForDisconnected(300);
    }
}

void SmtpSession::setServer(const QString& host, int port)
{
    if (host != m_host || port != m_port)
        dropSocket(true);
    m_host = host;
    m_port = port;
    m_serverFallbacks = m_fallbacks.value(serverKey());
}

void SmtpSession::setSecurity(const SmtpSecurity& security)
{
    const bool changed = security.mode != m_security.mode || security.userName != m_security.userName
        || security.password != m_security.password || security.trustedFingerprints != m_security.trustedFingerprints
        || security.caCertificates != m_security.caCertificates;
    if (changed)
        dropSocket(true);
    m_security = security;
}

SmtpSession::Negotiation SmtpSession::negotiation() const
{
    Negotiation found = m_negotiation;
    found.findings = m_negotiator.findings();
    return found;
}

bool SmtpSession::isConnected() const
{
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

void SmtpSession::send(const SmtpMessage& message)
{
    m_flights.clear();
    Flight f;
    f.message = message;
    f.serial = ++m_serial;
    m_handedOver = {f.serial};
    m_flights.push_back(std::move(f));
    m_busy = true;
    m_retried = false;
    m_sendingReported = false;
    m_begun = false;
    m_idleTimer.stop();
    const quint64 transfer = ++m_generation;
    QTimer::singleShot(0, this, [this, transfer] { begin(transfer); });
}

void SmtpSession::begin(quint64 transfer)
{
    if (transfer != m_generation || !m_busy)
        return;
    const Handling handling(*this);
    // Bytes that came while nothing was asked are no reply to what follows:
    // take them before the next commands go out (they close the connection,
    // and this message opens a new one).
    if (m_phase == Phase::Ready && isConnected() && (m_socket->bytesAvailable() > 0 || m_parser.hasPendingBytes())) {
        onReadyRead();
        if (!m_busy)
            return;
        // Part of a reply nobody asked for: out of step just the same.
        if (m_socket && m_parser.hasPendingBytes() && m_expect.empty())
            dropSocket(true);
    }
    m_begun = true;
    m_onReusedConnection = m_phase == Phase::Ready && isConnected();
    if (m_onReusedConnection) {
        startTransaction();
        return;
    }
    // Connecting is reported only when a connection is opened.
    post([this] { emit progress(TransferInput::Connecting); });
    if (m_phase == Phase::Ready || m_phase == Phase::Closed)
        openConnection();
    // Otherwise the connection is being opened: the transaction starts when ready.
}

void SmtpSession::connectOnly()
{
    m_connectOnly = true;
    QTimer::singleShot(0, this, [this] {
        const Handling handling(*this);
        if (m_connectOnly)
            openConnection();
    });
}

void SmtpSession::finishConnectOnly(const Result<void>& result)
{
    m_connectOnly = false;
    post([this, result] { emit connectOnlyEnded(result); });
}

void SmtpSession::cancel()
{
    // Signals of events before the call are for the caller's past.
    m_outbox.clear();
    m_handedOver.clear();
    if (!m_busy)
        return;
    ++m_generation;
    m_busy = false;
    // With content on its way, only an abort keeps it from being
    // delivered; before that, QUIT ends the session politely. Commands of
    // a message ahead without its content deliver nothing either way.
    bool contentOnTheWay = false;
    for (const Flight& f : m_flights)
        contentOnTheWay = contentOnTheWay || f.contentSent;
    m_flights.clear();
    dropSocket(!contentOnTheWay);
}

QList<bool> SmtpSession::contentOnTheWire() const
{
    QList<bool> out;
    for (const Flight& f : m_flights)
        out << f.contentSent;
    return out;
}

bool SmtpSession::usesChunking() const
{
    return offers().chunking && offers().pipelining && !(m_serverFallbacks & NoChunking);
}

bool SmtpSession::pipelinesAcross() const
{
    return offers().pipelining && !(m_serverFallbacks & OneAtATime);
}

QString SmtpSession::serverKey() const
{
    return m_host + QLatin1Char(':') + QString::number(m_port);
}

void SmtpSession::fallBack(Fallback fallback)
{
    m_serverFallbacks |= fallback;
    m_fallbacks[serverKey()] = m_serverFallbacks;
}

bool SmtpSession::canTakeAhead(const SmtpMessage& message) const
{
    if (!m_busy || m_connectOnly || m_phase != Phase::Ready || !isConnected() || !pipelinesAcross() || m_flights.empty())
        return false;
    if (message.needsSmtpUtf8 && !offers().smtpUtf8)
        return false;
    for (const Flight& f : m_flights) {
        if (f.failed)
            return false;
    }
    // None behind a message that carries a large file of its own: the next
    // one's file is read once this one has gone, so that one such file is
    // held at a time, not one for each message ahead.
    if (m_flights.back().message.ownBytes > kLargeOwnBytes)
        return false;
    // Before the server has shown it takes a transaction behind another,
    // one message waits behind the first; with DATA one is all it takes.
    const int window = !usesChunking() ? kDataWindow : m_acrossProven ? kChunkWindow : 2;
    return static_cast<int>(m_flights.size()) < window;
}

void SmtpSession::sendAhead(const SmtpMessage& message)
{
    const Handling handling(*this);
    Flight f;
    f.message = message;
    f.serial = ++m_serial;
    m_handedOver.push_back(f.serial);
    m_flights.push_back(std::move(f));
    pump();
}

void SmtpSession::openConnection()
{
    dropSocket(false);
    m_negotiation = Negotiation();
    m_socket = TlsSocket::make(m_security.mode, m_host, m_security.caCertificates,
                               {this, [this] { onEncrypted(); }, [this](const QList<QSslError>& errors) { onSslErrors(errors); }});
    connect(m_socket.get(), &QTcpSocket::connected, this, &SmtpSession::onConnected);
    connect(m_socket.get(), &QTcpSocket::readyRead, this, &SmtpSession::onReadyRead);
    connect(m_socket.get(), &QTcpSocket::errorOccurred, this, &SmtpSession::onSocketError);
    connect(m_socket.get(), &QTcpSocket::disconnected, this, &SmtpSession::onDisconnected);
    // What waits to be written goes on as the socket writes; inside a
    // handler, its end writes.
    const auto more = [this] {
        if (m_handling == 0)
            writeOut();
    };
    connect(m_socket.get(), &QTcpSocket::bytesWritten, this, more);
    if (auto* tls = qobject_cast<QSslSocket*>(m_socket.get()))
        connect(tls, &QSslSocket::encryptedBytesWritten, this, more);
    m_parser.reset();
    m_expect.clear();
    m_expectFlight.clear();
    m_acrossProven = false;
    m_negotiator.begin({});
    m_stoppedReading = false;
    m_sslErrorText.clear();
    m_phase = Phase::Connecting;
    ++m_connectionsOpened;
    startReplyTimer(std::max(1, static_cast<int>(0.5 * Minute * m_timeoutScale)));
    // A connection without TLS is unbuffered: a group goes to the kernel in
    // the call that writes it, without waking the event loop to flush a
    // buffer (two wake-ups a message).
    TlsSocket::connectTo(*m_socket, m_security.mode, m_host, m_port, QIODevice::ReadWrite | QIODevice::Unbuffered);
}

void SmtpSession::onConnected()
{
    const Handling handling(*this);
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    if (m_security.mode == SmtpSecurity::Mode::ImplicitTls)
        return; // the greeting comes once TLS is up
    beginNegotiation(false);
}

void SmtpSession::onEncrypted()
{
    const Handling handling(*this);
    const QSslCertificate peer = tls()->peerCertificate();
    if (const std::optional<QString> misnamed = TlsSocket::misnamed(peer, m_security.trustedFingerprints, m_host)) {
        m_negotiation.certificate = peer;
        m_negotiation.certificateRefused = true;
        m_sslErrorText = *misnamed;
        connectionFailed(FailureKind::Tls, tr("The secure connection to %1 could not be made: %2.")
                             .arg(mailServer(), m_sslErrorText),
                         SmtpReply(), false);
        return;
    }
    const bool fromTheStart = m_security.mode == SmtpSecurity::Mode::ImplicitTls;
    if (fromTheStart)
        beginNegotiation(true);
    const QSslCipher cipher = tls()->sessionCipher();
    m_negotiation.certificate = peer;
    m_negotiator.addFinding(QStringLiteral("Security: %1, %2.").arg(cipher.protocolString(), cipher.name()));
    if (fromTheStart)
        return;
    m_stoppedReading = false;
    proceed(m_negotiator.tlsStarted());
}

QString SmtpSession::sslErrorText(const QSslError& error)
{
    return TlsPeerCheck::errorText(error);
}

void SmtpSession::onSslErrors(const QList<QSslError>& errors)
{
    const std::optional<TlsSocket::Refusal> refusal = TlsSocket::judgeErrors(*tls(), errors, m_security.trustedFingerprints);
    if (!refusal)
        return;
    m_sslErrorText = refusal->reason;
    m_negotiation.certificate = refusal->certificate;
    m_negotiation.certificateRefused = true;
}

void SmtpSession::onReadyRead()
{
    if (!m_socket)
        return;
    const Handling handling(*this);
    // Unbuffered, one read a notification: a short read leaves nothing
    // behind, and a further one would only meet EAGAIN.
    const bool unbuffered = m_socket->openMode() & QIODevice::Unbuffered;
    const QList<SmtpReply> replies = m_parser.feed(unbuffered ? m_socket->read(65536) : m_socket->readAll());
    QTcpSocket* socket = m_socket.get();
    bool injected = false;
    for (const SmtpReply& reply : replies) {
        // What the replies so far caused is reported before the next one is
        // handled, unless that one only continues the first message's
        // transaction: then the next message's content and commands go out
        // before anyone hears that the one before it was accepted.
        if (!m_outbox.empty() && !continuesHead(reply))
            settle();
        // A failure, or a slot's cancel, closed this connection: what came
        // after is no reply.
        if (m_socket.get() != socket)
            break;
        if (m_stoppedReading) {
            injected = true;
            break;
        }
        handleReply(reply);
    }
    if (m_socket.get() != socket)
        return;
    if (injected)
        return injectionDetected();
    if (m_parser.hasError())
        return connectionFailed(FailureKind::Protocol, m_parser.error());
    // Unbuffered, a read that meets the server's hang-up closes the socket
    // without a signal.
    if (unbuffered && m_socket->state() == QAbstractSocket::UnconnectedState)
        return onSocketError(QAbstractSocket::RemoteHostClosedError);
    if (!m_stoppedReading) {
        // A chunk held until the server had answered a transaction behind
        // another may go now.
        if (m_acrossProven && m_busy)
            pump();
        return;
    }
    if (m_parser.hasPendingBytes() || m_socket->bytesAvailable() > 0)
        return injectionDetected();
    startReplyTimer(std::max(1, static_cast<int>(2 * Minute * m_timeoutScale)));
    tls()->startClientEncryption();
}

void SmtpSession::injectionDetected()
{
    // Bytes that came with or after the 220 to STARTTLS, before the
    // handshake, were put there by someone in the middle.
    connectionFailed(FailureKind::Protocol, tr("The connection to %1 was tampered with: data arrived after the server agreed "
                                               "to STARTTLS. Nothing was sent.")
                         .arg(mailServer()));
}

void SmtpSession::onSocketError(QAbstractSocket::SocketError error)
{
    if (!m_socket)
        return;
    const Handling handling(*this);
    QString reason;
    switch (error) {
    case QAbstractSocket::HostNotFoundError:
        reason = tr("The mail server %1 was not found. Check the server name.").arg(m_host);
        break;
    case QAbstractSocket::ConnectionRefusedError:
        reason = tr("%1 refused the connection on port %2. Check the server name and port.")
                     .arg(m_host)
                     .arg(m_port);
        break;
    case QAbstractSocket::SslHandshakeFailedError:
        reason = tr("The secure connection to %1 could not be made: %2")
                     .arg(mailServer(), m_sslErrorText.isEmpty() ? m_socket->errorString() : m_sslErrorText);
        if (m_security.mode == SmtpSecurity::Mode::ImplicitTls && m_sslErrorText.isEmpty()) {
            // A connection test words its own hint from what it knows.
            m_negotiation.plainTextPort = true;
            if (!m_connectOnly)
                reason += tr(" (if this port expects plain text or STARTTLS, choose that instead)");
        }
        break;
    case QAbstractSocket::RemoteHostClosedError:
        reason = tr("%1 closed the connection while the program was waiting for %2.")
                     .arg(serverName(), m_expect.empty() ? tr("the next step")
                                                         : stepDescription(m_expect.front()));
        break;
    default:
        reason = tr("The connection to %1 failed: %2").arg(mailServer(), m_socket->errorString());
        break;
    }
    connectionFailed(socketFailureKind(error), reason, SmtpReply(), false);
}

void SmtpSession::onDisconnected()
{
    if (!m_socket)
        return;
    const Handling handling(*this);
    if (!m_busy && m_phase == Phase::Ready) {
        // The server dropped an idle connection: the next message reconnects.
        dropSocket(false);
        return;
    }
    connectionFailed(FailureKind::Network, tr("%1 closed the connection.").arg(serverName()), SmtpReply(), false);
}

void SmtpSession::onReplyTimeout()
{
    if (m_replyDueMs < 0)
        return;
    if (const qint64 left = m_replyDueMs - m_clock.elapsed(); left > 0) {
        m_replyTimer.start(static_cast<int>(left));
        m_timerFiresMs = m_replyDueMs;
        return;
    }
    m_replyDueMs = -1;
    const Handling handling(*this);
    if (m_phase == Phase::Connecting) {
        connectionFailed(FailureKind::Timeout, tr("No connection to %1 could be made in time.").arg(mailServer()));
        return;
    }
    QString reason = tr("%1 did not send %2 in time.")
                         .arg(serverName(), m_expect.empty() ? QStringLiteral("an answer")
                                                             : stepDescription(m_expect.front()));
    if (!m_expect.empty() && m_expect.front() == Step::Greeting && m_security.mode != SmtpSecurity::Mode::ImplicitTls)
        reason += tr(" If this port expects TLS from the start (as port 465 does), choose SSL/TLS.");
    connectionFailed(FailureKind::Timeout, reason);
}

void SmtpSession::sendCommand(const QByteArray& line, Step step, quint64 serial)
{
    queueOut(line + "\r\n");
    expect(step, serial);
}

void SmtpSession::queueOut(const QByteArray& bytes)
{
    constexpr qsizetype Large = 65536;
    if (bytes.size() < Large && !m_out.isEmpty() && m_out.constLast().size() < Large)
        m_out.last() += bytes;
    else
        m_out.append(bytes);
}

void SmtpSession::writeOut()
{
    if (m_out.isEmpty())
        return;
    if (!m_socket) {
        m_out.clear();
        m_outWritten = 0;
        return;
    }
    // The socket is given at most this much at a time, and more as it
    // writes: a large attachment, which every message shares, goes out in
    // slices and is never copied whole into the socket's buffer.
    // A quarter of a megabyte keeps a loopback or LAN socket busy; more
    // only holds a second copy of a file of a megabyte or two.
    constexpr qint64 Budget = 256 * 1024;
    const auto queued = [this] {
        const auto* tls = qobject_cast<const QSslSocket*>(m_socket.get());
        return m_socket->bytesToWrite() + (tls ? tls->encryptedBytesToWrite() : 0);
    };
    while (!m_out.isEmpty()) {
        for (qint64 room = Budget - queued(); !m_out.isEmpty() && room > 0; room = Budget - queued()) {
            const QByteArray& piece = m_out.constFirst();
            const qint64 n = std::min<qint64>(room, piece.size() - m_outWritten);
            if (m_socket->write(piece.constData() + m_outWritten, n) < 0)
                return;
            m_outWritten += n;
            if (m_outWritten >= piece.size()) {
                m_out.removeFirst();
                m_outWritten = 0;
            }
        }
        m_socket->flush();
        // Still waiting in the socket: it says when it has written more.
        // All taken by the system: the next slice goes at once.
        if (queued() > 0 || m_socket->state() != QAbstractSocket::ConnectedState)
            return;
    }
}

void SmtpSession::expect(Step step, quint64 serial)
{
    m_expect.push_back(step);
    m_expectFlight.push_back(serial);
    if (Flight* f = serial ? flight(serial) : nullptr)
        ++f->pending;
    if (m_expect.size() == 1)
        armReplyTimer();
}

SmtpSession::Flight* SmtpSession::flight(quint64 serial)
{
    for (Flight& f : m_flights) {
        if (f.serial == serial)
            return &f;
    }
    return nullptr;
}

void SmtpSession::armReplyTimer()
{
    if (m_expect.empty()) {
        m_replyDueMs = -1;
        return;
    }
    startReplyTimer(timeoutMs(m_expect.front()));
}

void SmtpSession::startReplyTimer(int ms)
{
    // Every reply moves the time limit: the timer is started again only when
    // it would fire too late, and otherwise looks at the limit when it fires.
    // Restarting it for each of a batch's replies costs more than the reply.
    const qint64 due = m_clock.elapsed() + ms;
    m_replyDueMs = due;
    if (!m_replyTimer.isActive() || m_timerFiresMs > due) {
        m_replyTimer.start(ms);
        m_timerFiresMs = due;
    }
}

void SmtpSession::stopReplyTimer()
{
    m_replyDueMs = -1;
    m_replyTimer.stop();
}

int SmtpSession::timeoutMs(Step step) const
{
    // RFC 5321, 4.5.3.2.
    int minutes = 5;
    switch (step) {
    case Step::Data: minutes = 2; break;
    case Step::EndOfData:
    case Step::Bdat:
    case Step::DiscardedData: minutes = 10; break;
    default: break;
    }
    return std::max(1, static_cast<int>(minutes * Minute * m_timeoutScale));
}

QString SmtpSession::serverName() const
{
    return tr("The mail server %1").arg(m_host);
}

QString SmtpSession::mailServer() const
{
    return tr("the mail server %1").arg(m_host);
}

void SmtpSession::beginNegotiation(bool tlsFromTheStart)
{
    m_negotiator.begin({m_host, m_port, m_security, helloArgument(), m_socket->peerAddress().isLoopback(),
                        tlsFromTheStart});
    m_phase = Phase::Negotiating;
    expect(Step::Greeting);
}

void SmtpSession::proceed(const SmtpNegotiation::Next& next)
{
    using Action = SmtpNegotiation::Next::Action;
    switch (next.action) {
    case Action::Send:
        sendCommand(next.command, sessionStep(next.step));
        return;
    case Action::StartTls:
        // Read no further in plain text; the handshake starts once the
        // bytes already received have been checked.
        m_stoppedReading = true;
        return;
    case Action::Ready:
        becomeReady();
        return;
    case Action::Fail:
        connectionFailed(next.kind, next.reason, next.reply);
        return;
    }
}

SmtpSession::Step SmtpSession::sessionStep(SmtpNegotiation::Step step)
{
    switch (step) {
    case SmtpNegotiation::Step::Greeting: return Step::Greeting;
    case SmtpNegotiation::Step::Ehlo: return Step::Ehlo;
    case SmtpNegotiation::Step::Helo: return Step::Helo;
    case SmtpNegotiation::Step::StartTls: return Step::StartTls;
    case SmtpNegotiation::Step::Auth: return Step::Auth;
    }
    return Step::Greeting;
}

std::optional<SmtpNegotiation::Step> SmtpSession::negotiationStep(Step step)
{
    switch (step) {
    case Step::Greeting: return SmtpNegotiation::Step::Greeting;
    case Step::Ehlo: return SmtpNegotiation::Step::Ehlo;
    case Step::Helo: return SmtpNegotiation::Step::Helo;
    case Step::StartTls: return SmtpNegotiation::Step::StartTls;
    case Step::Auth: return SmtpNegotiation::Step::Auth;
    default: return std::nullopt;
    }
}

QByteArray SmtpSession::helloArgument() const
{
    // An address literal names this host truthfully without relying on a
    // local host name that may not resolve.
    const QHostAddress local = m_socket ? m_socket->localAddress() : QHostAddress();
    if (local.protocol() == QAbstractSocket::IPv6Protocol && !local.toIPv4Address())
        return "[IPv6:" + local.toString().toLatin1() + "]";
    if (local.isNull())
        return "[127.0.0.1]";
    return "[" + QHostAddress(local.toIPv4Address()).toString().toLatin1() + "]";
}

void SmtpSession::handleReply(const SmtpReply& reply)
{
    if (m_expect.empty()) {
        // No command is waiting: the connection is out of step. When no
        // message has started on it, it is closed and the next message
        // opens a new one; otherwise the message fails.
        if (reply.code == 421 || !m_busy || !m_begun) {
            dropSocket(reply.code != 421);
            return;
        }
        protocolError(tr("%1 sent a reply while no command was waiting for one (\"%2\"); its "
                         "replies no longer match the commands.")
                          .arg(serverName(), reply.text()));
        return;
    }
    const Step step = m_expect.front();
    const quint64 serial = m_expectFlight.front();
    m_expect.pop_front();
    m_expectFlight.pop_front();
    armReplyTimer();
    Flight* f = serial ? flight(serial) : nullptr;

    if (reply.code == 421) {
        // A 421 to the content's end is an answer: the message was not taken.
        if (f && (step == Step::EndOfData || step == Step::Bdat))
            f->contentSent = false;
        connectionFailed(FailureKind::Closed, tr("%1 is closing the connection: %2").arg(serverName(), reply.text()), reply);
        return;
    }

    if (const std::optional<SmtpNegotiation::Step> negotiating = negotiationStep(step)) {
        const SmtpNegotiation::Next next = m_negotiator.reply(*negotiating, reply);
        if (step == Step::Auth && next.action == SmtpNegotiation::Next::Action::Ready)
            ++m_signIns;
        proceed(next);
        return;
    }
    if (!f || f != &m_flights.front()) {
        // Replies come in the order of the commands: a transaction's reply
        // for any message but the first means the count went wrong.
        protocolError(tr("%1 sent \"%2\" out of turn; its replies no longer match the commands.")
                          .arg(serverName(), reply.text()));
        return;
    }
    transactionReply(*f, step, reply);
}

void SmtpSession::transactionReply(Flight& f, Step step, const SmtpReply& reply)
{
    --f.pending;
    const auto fail = [&f](const QString& reason, const SmtpReply& r) {
        if (!f.failed) {
            f.failed = true;
            f.reason = reason;
            f.reply = r;
        }
    };
    switch (step) {
    case Step::ResetBefore:
        if (reply.kind() != 2) {
            // Refused behind another transaction: this server wants one at a time.
            fallBack(OneAtATime);
            connectionFailed(FailureKind::Refused, tr("%1 refused RSET: %2").arg(serverName(), reply.text()), reply);
            return;
        }
        m_acrossProven = true;
        break;
    case Step::Mail:
        if (f.across && !m_acrossProven && (reply.code == 500 || reply.code == 503 || reply.code == 554)) {
            // A complaint about the order of commands, not about the sender.
            fallBack(OneAtATime);
            connectionFailed(FailureKind::Refused, tr("%1 refused MAIL behind another message: %2").arg(serverName(), reply.text()),
                             reply);
            return;
        }
        if (reply.kind() != 2)
            fail(tr("%1 refused the sender <%2>: %3")
                     .arg(serverName(), QString::fromUtf8(f.message.sender), reply.text()),
                 reply);
        else if (f.across)
            m_acrossProven = true;
        if (!f.failed && !offers().pipelining)
            sendCommand("RCPT TO:<" + f.message.recipient + ">", Step::Rcpt, f.serial);
        break;
    case Step::Rcpt:
        if (reply.kind() != 2) {
            fail(tr("%1 refused the recipient <%2>: %3")
                     .arg(serverName(), QString::fromUtf8(f.message.recipient), reply.text()),
                 reply);
        } else if (!f.failed && !offers().pipelining) {
            sendCommand("DATA", Step::Data, f.serial);
            reportContentFollows();
        }
        break;
    case Step::Data:
        if (reply.code == 354) {
            if (f.failed) {
                sendCommand(".", Step::DiscardedData, f.serial);
                return;
            }
            announceContent(f);
            f.contentSent = true;
            for (const QByteArray& chunk : f.message.dataChunksFor(offers().eightBitMime))
                queueOut(chunk);
            expect(Step::EndOfData, f.serial);
            // The next message's commands go in the same write.
            pump();
            return;
        }
        if (reply.kind() < 4) {
            // DATA is answered with 354 or a refusal: anything else belongs
            // to another command.
            protocolError(tr("%1 answered DATA with \"%2\", which is no reply to DATA; its replies no "
                             "longer match the commands.")
                              .arg(serverName(), reply.text()));
            return;
        }
        fail(tr("%1 refused the message: %2").arg(serverName(), reply.text()), reply);
        break;
    case Step::EndOfData:
    case Step::Bdat:
        f.contentSent = false;
        if (reply.kind() == 2 && !f.failed) {
            f.accepted = true;
            f.reply = reply;
            break;
        }
        if (step == Step::Bdat && !f.failed
            && (reply.code == 500 || reply.code == 502 || reply.code == 503 || reply.code == 504)) {
            // BDAT itself was not understood: the chunk may have been read as
            // commands, so this connection is done; the message goes again
            // with DATA on a new one.
            fallBack(NoChunking);
            dropAhead(DropWhat::All);
            m_retried = false;
            m_onReusedConnection = true;
            connectionFailed(FailureKind::Refused, tr("%1 refused BDAT: %2").arg(serverName(), reply.text()), reply);
            return;
        }
        fail(tr("%1 refused the message: %2").arg(serverName(), reply.text()), reply);
        // The final dot ends the transaction whatever the answer.
        f.rsetSent = f.rsetSent || step == Step::EndOfData;
        break;
    case Step::DiscardedData:
        break;
    case Step::Rset:
        finishHead(false, f.reason, f.reply);
        return;
    default:
        break;
    }
    flightReplied(f);
}

void SmtpSession::flightReplied(Flight& f)
{
    if (f.pending > 0 || (f.chunkHeld && !f.failed))
        return;
    if (f.accepted) {
        finishHead(true, QString(), f.reply);
        return;
    }
    if (!f.failed)
        return; // the content is still to go (DATA after RCPT without pipelining)
    bool behindWritten = false;
    for (std::size_t i = 1; i < m_flights.size(); ++i)
        behindWritten = behindWritten || m_flights[i].written;
    if (behindWritten && !usesChunking()) {
        // With DATA the message behind is waiting for its 354: only closing
        // the connection, without a dot, keeps it from being delivered.
        dropAhead(DropWhat::All);
        dropSocket(false);
        finishHead(false, f.reason, f.reply);
        return;
    }
    if (behindWritten) {
        // The next transaction starts with its own RSET.
        finishHead(false, f.reason, f.reply);
        return;
    }
    // Nothing behind on the wire: RSET brings the session back first.
    dropAhead(DropWhat::Unwritten);
    if (f.rsetSent) {
        finishHead(false, f.reason, f.reply);
        return;
    }
    f.rsetSent = true;
    sendCommand("RSET", Step::Rset, f.serial);
}

void SmtpSession::becomeReady()
{
    m_phase = Phase::Ready;
    if (m_connectOnly) {
        dropSocket(true); // QUIT
        finishConnectOnly(Result<void>());
        return;
    }
    if (m_busy)
        startTransaction();
    else
        m_idleTimer.start(m_idleTimeoutMs);
}

void SmtpSession::startTransaction()
{
    Flight& head = m_flights.front();
    head.written = head.across = head.contentSent = head.chunkHeld = false;
    head.accepted = head.failed = head.rsetSent = false;
    head.pending = 0;
    head.reason.clear();
    head.reply = SmtpReply();
    const SmtpMessage& message = head.message;
    if (message.needsSmtpUtf8 && !offers().smtpUtf8) {
        finishHead(false, tr("The address <%1> or <%2> holds letters beyond ASCII, and %3 does not "
                             "accept such addresses (no SMTPUTF8).")
                              .arg(QString::fromUtf8(message.sender), QString::fromUtf8(message.recipient), m_host),
                   SmtpReply());
        return;
    }
    if (!m_sendingReported) {
        // Once per message, also when a reopened connection starts it again.
        m_sendingReported = true;
        post([this] { emit progress(TransferInput::Sending); });
    }
    const quint64 serial = head.serial;
    if (usesChunking()) {
        // The content follows BDAT at once: whoever keeps a record of
        // deliveries hears of it before anything is written.
        reportContentFollows();
        Flight& f = m_flights.front();
        announceContent(f);
        queueOut(envelope(f.message));
        queueChunk(f.message);
        f.written = f.contentSent = true;
        expect(Step::Mail, serial);
        expect(Step::Rcpt, serial);
        expect(Step::Bdat, serial);
        pump();
        return;
    }
    if (offers().pipelining) {
        queueOut(envelope(message) + "DATA\r\n");
        head.written = true;
        expect(Step::Mail, serial);
        expect(Step::Rcpt, serial);
        expect(Step::Data, serial);
        reportContentFollows();
    } else {
        head.written = true;
        sendCommand(mailCommand(message), Step::Mail, serial);
    }
}

QByteArray SmtpSession::mailCommand(const SmtpMessage& message) const
{
    QByteArray mail = "MAIL FROM:<" + message.sender + ">";
    if (message.transferFor(offers().eightBitMime) == SmtpMessage::Transfer::EightBit)
        mail += " BODY=8BITMIME";
    if (message.needsSmtpUtf8)
        mail += " SMTPUTF8";
    return mail;
}

QByteArray SmtpSession::envelope(const SmtpMessage& message) const
{
    return mailCommand(message) + "\r\nRCPT TO:<" + message.recipient + ">\r\n";
}

void SmtpSession::announceContent(const Flight& flight)
{
    // Whoever keeps a record of deliveries writes down now what must be on
    // disk before the server may have this message.
    // Counted when the signal goes out, among the messages the caller
    // still has under way then.
    post([this, serial = flight.serial] {
        const auto it = std::find(m_handedOver.cbegin(), m_handedOver.cend(), serial);
        emit contentAboutToGo(static_cast<int>(m_handedOver.cend() - it) - 1);
    });
}

void SmtpSession::queueChunk(const SmtpMessage& message)
{
    // The whole message as one last chunk; its pieces go out as they are,
    // so a batch's shared attachment parts are not copied per message.
    const QList<QByteArray> pieces =
        message.dataChunksFor(offers().eightBitMime, SmtpMessage::Framing::Chunk);
    qsizetype size = 0;
    for (const QByteArray& piece : pieces)
        size += piece.size();
    queueOut("BDAT " + QByteArray::number(size) + " LAST\r\n");
    for (const QByteArray& piece : pieces)
        queueOut(piece);
}

void SmtpSession::pump()
{
    if (!m_socket || m_phase != Phase::Ready || m_flights.empty() || !m_flights.front().written)
        return;
    const bool bdat = usesChunking();
    for (std::size_t i = 0; i < m_flights.size(); ++i) {
        Flight& f = m_flights[i];
        if (f.failed || (i > 0 && m_flights[i - 1].failed))
            return;
        if (f.written) {
            if (f.chunkHeld && m_acrossProven) {
                announceContent(f);
                queueChunk(f.message);
                f.chunkHeld = false;
                f.contentSent = true;
                expect(Step::Bdat, f.serial);
            }
            if (f.chunkHeld)
                return;
            continue;
        }
        // A transaction goes behind the one before once that one's content
        // is out: after its final dot, or after its chunk.
        if (i == 0 || !m_flights[i - 1].contentSent)
            return;
        f.written = f.across = true;
        if (bdat) {
            queueOut("RSET\r\n" + envelope(f.message));
            expect(Step::ResetBefore, f.serial);
            expect(Step::Mail, f.serial);
            expect(Step::Rcpt, f.serial);
            f.chunkHeld = true;
            if (!m_acrossProven)
                return;
            --i; // write its chunk now
            continue;
        }
        queueOut(envelope(f.message) + "DATA\r\n");
        expect(Step::Mail, f.serial);
        expect(Step::Rcpt, f.serial);
        expect(Step::Data, f.serial);
    }
}

void SmtpSession::reportContentFollows()
{
    // The commands are on their way: whoever keeps a record of deliveries
    // writes it down while the server answers them, and before the content
    // can go out.
    post([this] { emit progress(TransferInput::WritingContent); });
}

void SmtpSession::dropAhead(DropWhat what)
{
    int count = 0;
    const auto drops = [what](const Flight& f) {
        return what == DropWhat::All || (what == DropWhat::Unwritten && !f.written)
            || (what == DropWhat::WithoutContent && !f.contentSent);
    };
    while (m_flights.size() > 1 && drops(m_flights.back())) {
        m_flights.pop_back();
        ++count;
    }
    if (count > 0)
        post([this, count] {
            m_handedOver.resize(m_handedOver.size() - std::min<std::size_t>(count, m_handedOver.size()));
            emit dropped(count);
        });
}

void SmtpSession::finishHead(bool ok, const QString& reasonGiven, const SmtpReply& replyGiven,
                             TransferInput::Failure failure)
{
    // Copies: the words may belong to the message about to be let go.
    const QString reason = reasonGiven;
    const SmtpReply reply = replyGiven;
    if (!ok)
        dropAhead(DropWhat::Unwritten);
    const bool heldOwnFile = !m_flights.empty() && m_flights.front().message.ownBytes > kLargeOwnBytes;
    if (!m_flights.empty())
        m_flights.pop_front();
    if (heldOwnFile)
        handBackFreedMemory();
    m_busy = !m_flights.empty();
    if (!m_busy && m_phase == Phase::Ready)
        m_idleTimer.start(m_idleTimeoutMs);
    const TransferInput::Failure kind = ok ? TransferInput::Failure::None : failure;
    post([this, ok, reason, reply, kind] {
        if (!m_handedOver.empty())
            m_handedOver.pop_front();
        emit finished(ok, reason, reply, kind);
    });
    if (m_busy)
        promote();
}

void SmtpSession::promote()
{
    // The next message's turn: its commands are out already, and maybe its
    // content; its replies follow those of the message before.
    m_retried = false;
    m_onReusedConnection = true;
    m_sendingReported = false;
    Flight& head = m_flights.front();
    if (!head.written) {
        if (m_phase == Phase::Ready && isConnected())
            startTransaction();
        return;
    }
    m_sendingReported = true;
    post([this] { emit progress(TransferInput::Sending); });
    reportContentFollows();
    pump();
}

SmtpSession::FailureKind SmtpSession::socketFailureKind(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError: return FailureKind::Tls;
    case QAbstractSocket::SocketTimeoutError: return FailureKind::Timeout;
    default: return FailureKind::Network;
    }
}

void SmtpSession::connectionFailed(FailureKind kind, const QString& reason, const SmtpReply& reply,
                                   bool socketUsable)
{
    m_lastFailureKind = kind;
    bool anyContent = false;
    bool across = false;
    for (const Flight& f : m_flights) {
        anyContent = anyContent || f.contentSent;
        across = across || (f.written && f.across && !m_acrossProven);
    }
    const bool sayQuit = socketUsable && reply.code != 421 && m_socket
        && m_socket->state() == QAbstractSocket::ConnectedState && !anyContent && !m_stoppedReading
        && !m_parser.hasError();
    const bool beforeContent = m_flights.empty() || !m_flights.front().contentSent;
    dropSocket(sayQuit);
    if (m_connectOnly) {
        finishConnectOnly(Failure{kind, reason});
        return;
    }
    if (!m_busy)
        return;
    // Lost while a transaction was pipelined behind another that the
    // server had not yet answered: with this server, one at a time. A 421
    // is the server closing for reasons of its own.
    if (across && reply.code != 421)
        fallBack(OneAtATime);
    // What never went out is not sent; messages with content out have
    // their own ends, each unanswered.
    dropAhead(DropWhat::WithoutContent);
    // A connection kept from an earlier message may have gone stale: one
    // more try on a fresh connection before the message fails.
    if (m_flights.size() == 1 && beforeContent && !m_retried && (m_onReusedConnection || across)) {
        m_retried = true;
        m_onReusedConnection = false;
        post([this] { emit progress(TransferInput::Connecting); });
        openConnection();
        return;
    }
    // Once the content was on its way, nobody can say whether it arrived.
    finishHead(false, reason, reply,
               beforeContent ? TransferInput::Failure::Connection : TransferInput::Failure::Unanswered);
    while (!m_flights.empty()) {
        // promote() ran for the next one; on a closed connection it can
        // only end unanswered.
        finishHead(false, reason, reply, TransferInput::Failure::Unanswered);
    }
}

void SmtpSession::protocolError(const QString& reason)
{
    // A server out of step is not helped by another connection.
    m_retried = true;
    connectionFailed(FailureKind::Protocol, reason);
}

void SmtpSession::dropSocket(bool sayQuit)
{
    m_out.clear();
    stopReplyTimer();
    m_idleTimer.stop();
    m_expect.clear();
    m_expectFlight.clear();
    m_acrossProven = false;
    for (Flight& f : m_flights)
        f.pending = 0;
    // What the negotiation found stays for the connection test's report;
    // the next connection starts it over.
    m_phase = Phase::Closed;
    m_stoppedReading = false;
    // Nothing meant for this connection reaches the next one.
    m_out.clear();
    m_outWritten = 0;
    if (!m_socket)
        return;
    QTcpSocket* socket = m_socket.release();
    socket->disconnect(this);
    if (sayQuit && socket->state() == QAbstractSocket::ConnectedState) {
        // Close politely in the background: QUIT, then wait a little for
        // the server to close.
        socket->write("QUIT\r\n");
        socket->disconnectFromHost();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(2000, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        if (socket->state() == QAbstractSocket::UnconnectedState)
            socket->deleteLater();
        return;
    }
    socket->abort();
    socket->deleteLater();
}
