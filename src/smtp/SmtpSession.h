#pragma once

#include "smtp/SmtpFailureKind.h"
#include "smtp/SmtpNegotiation.h"
#include "smtp/SmtpMessage.h"
#include "smtp/SmtpReply.h"
#include "smtp/SmtpReplyParser.h"
#include "smtp/SmtpSecurity.h"
#include "smtp/TransferInput.h"

#include <QElapsedTimer>
#include <QObject>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QSslError>
#include <QSslSocket>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

// One SMTP client connection, kept open across messages, with the
// transactions of several messages pipelined on it (PIPELINING, CHUNKING).
// docs/ARCHITECTURE.md describes the pipeline and its fall-backs.
class SmtpSession : public QObject
{
    Q_OBJECT

public:
    explicit SmtpSession(QObject* parent = nullptr);
    ~SmtpSession() override;

    void setServer(const QString& host, int port);
    void setSecurity(const SmtpSecurity& security);
    // 1.0 gives RFC 5321's minutes; tests use a small fraction.
    void setTimeoutScale(double scale) { m_timeoutScale = scale; }
    void setIdleTimeoutMs(int ms) { m_idleTimeoutMs = ms; }

    // At most this many messages under way with CHUNKING; with DATA, three
    // (one with its content out, one with its commands out, one waiting).
    static constexpr int kChunkWindow = 4;
    static constexpr int kDataWindow = 3;
    // A message with more of its own attachment octets than this is the
    // last one taken ahead.
    static constexpr qint64 kLargeOwnBytes = 256 * 1024;

    // Signals go out once the handler that caused them has done its work,
    // in the order of the events, and before the bytes that handler queued
    // are written: whoever keeps a record of deliveries hears of a message's
    // content before it can go. A slot may call back (cancel, send ahead).

    // Sends one message; progress() and then finished() follow, never from
    // inside this call. Only when no message is under way.
    void send(const SmtpMessage& message);
    // While messages are under way: whether one more can go behind them,
    // and handing it over. Its progress() and finished() follow once every
    // message before it has finished.
    bool canTakeAhead(const SmtpMessage& message) const;
    void sendAhead(const SmtpMessage& message);
    // Abandons every message under way: QUIT, or an abort when content is
    // already on its way. No signal of it follows, not even one whose event
    // came before the call.
    void cancel();
    bool isBusy() const { return m_busy; }
    bool isConnected() const;
    // Oldest first: whether each message's content is on the wire.
    QList<bool> contentOnTheWire() const;

    using FailureKind = SmtpFailureKind;
    // The kind of the last failure reported; None after a success.
    FailureKind lastFailureKind() const { return m_lastFailureKind; }

    // A certificate's fault in words for the user.
    static QString sslErrorText(const QSslError& error);

    // What the negotiation of the last connection found, in order.
    struct Negotiation
    {
        QStringList findings; // the greeting, the TLS in use, what the server offers
                              // (filled in by negotiation())
        QSslCertificate certificate;
        bool certificateRefused = false;
        bool plainTextPort = false; // TLS from the start failed before any certificate
    };
    Negotiation negotiation() const;
    // Connects, negotiates TLS, signs in and says QUIT, sending nothing;
    // connectOnlyEnded() follows: a failure of Network, Timeout, Tls,
    // NoStartTls, Refused, Closed, SignIn or Protocol, with the words.
    void connectOnly();

    // What the last connection learned, for tests and diagnostics.
    int connectionsOpened() const { return m_connectionsOpened; }
    int signIns() const { return m_signIns; }
    QSet<QString> capabilities() const { return m_negotiator.capabilities(); }
    bool usesChunking() const;
    bool pipelinesAcross() const;

signals:
    // Messages handed over ahead that will not be sent: the newest count.
    void dropped(int count);
    // A message's content is about to be written; behind counts the
    // messages handed over after it.
    void contentAboutToGo(int behind);
    void progress(TransferInput::State state);
    // A message's transfer ended: ok, or the reason, the server's last
    // reply and the part that failed (lastFailureKind() says the kind of a
    // connection's failure).
    void finished(bool ok, const QString& reason, const SmtpReply& reply, TransferInput::Failure failure);
    void connectOnlyEnded(const Result<void>& result);

private:
    enum class Step {
        Greeting, Ehlo, Helo, StartTls, Auth,
        Mail, Rcpt, Data, EndOfData, DiscardedData, Rset, Bdat, ResetBefore,
    };
    // One message under way, and what of it is on the wire.
    struct Flight
    {
        SmtpMessage message;
        quint64 serial = 0;
        bool written = false;     // its commands are out
        bool across = false;      // written while a transaction before it was unanswered
        bool contentSent = false; // its content, or its chunk, is out and unanswered
        bool chunkHeld = false;   // its chunk waits until pipelining across is proven
        int pending = 0;          // replies still to come
        bool accepted = false;
        bool failed = false;
        bool rsetSent = false;
        QString reason;
        SmtpReply reply;
    };
    enum Fallback { NoChunking = 1, OneAtATime = 2 };
    enum class Phase { Closed, Connecting, Negotiating, Ready };

    // Marks a call from outside (the socket, a timer, the caller): when the
    // outermost one ends, the signals go out and then the queued bytes.
    class Handling;
    void post(std::function<void()> signal);
    void settle();
    // Within a read, whether a reply only continues the first message's
    // transaction, so that what the replies before it caused can wait.
    bool continuesHead(const SmtpReply& reply) const;

    void begin(quint64 transfer);
    void openConnection();
    void startTransaction();
    QByteArray mailCommand(const SmtpMessage& message) const;
    // MAIL and RCPT, each with its CR LF.
    QByteArray envelope(const SmtpMessage& message) const;
    void queueChunk(const SmtpMessage& message);
    void announceContent(const Flight& flight);
    // Writes what may go out now of the messages behind the first.
    void pump();
    Flight* flight(quint64 serial);
    void transactionReply(Flight& f, Step step, const SmtpReply& reply);
    void flightReplied(Flight& f);
    // The first message's end: finished() for it, then the next one's turn.
    void finishHead(bool ok, const QString& reason, const SmtpReply& reply,
                    TransferInput::Failure failure = TransferInput::Failure::Refused);
    void promote();
    // Drops messages from the back of those behind the first, announcing them.
    enum class DropWhat { Unwritten, WithoutContent, All };
    void dropAhead(DropWhat what);
    void fallBack(Fallback fallback);
    QString serverKey() const; // "host:port"
    const SmtpNegotiation::Offers& offers() const { return m_negotiator.offers(); }
    void sendCommand(const QByteArray& line, Step step, quint64 serial = 0);
    void queueOut(const QByteArray& bytes);
    // Writes what was queued; only settle() calls it, once the signals are out.
    void writeOut();
    void expect(Step step, quint64 serial = 0);
    void armReplyTimer();
    void startReplyTimer(int ms);
    void stopReplyTimer();
    int timeoutMs(Step step) const;

    void onConnected();
    void onEncrypted();
    void onReadyRead();
    void onSocketError(QAbstractSocket::SocketError error);
    void onDisconnected();
    void onSslErrors(const QList<QSslError>& errors);
    void onReplyTimeout();
    void injectionDetected();
    void finishConnectOnly(const Result<void>& result);

    void handleReply(const SmtpReply& reply);
    // The greeting is next: the negotiation starts over for this connection.
    void beginNegotiation(bool tlsFromTheStart);
    void proceed(const SmtpNegotiation::Next& next);
    static Step sessionStep(SmtpNegotiation::Step step);
    static std::optional<SmtpNegotiation::Step> negotiationStep(Step step);
    // What a reply at this step answers, for a sentence.
    static QString stepDescription(Step step);
    void becomeReady();
    void reportContentFollows();

    // The connection cannot go on: close it, then retry once or fail.
    // After a socket error there is nobody left to say QUIT to.
    void connectionFailed(FailureKind kind, const QString& reason, const SmtpReply& reply = SmtpReply(),
                          bool socketUsable = true);
    static FailureKind socketFailureKind(QAbstractSocket::SocketError error);
    void dropSocket(bool sayQuit);
    // The server's replies do not fit the commands: fail without a retry.
    void protocolError(const QString& reason);

    // "The mail server x" to begin a sentence, "the mail server x" within one.
    QString serverName() const;
    QString mailServer() const;
    // RFC 6125: where the certificate names DNS or IP alternative names, the
    // host must be one of them; its common name no longer counts.
    QByteArray helloArgument() const;

    QString m_host;
    int m_port = 25;
    SmtpSecurity m_security;
    double m_timeoutScale = 1.0;
    int m_idleTimeoutMs = 60000;

    // A QSslSocket with TLS (from the start or after STARTTLS), else a
    // plain QTcpSocket.
    std::unique_ptr<QTcpSocket> m_socket;
    QSslSocket* tls() const { return static_cast<QSslSocket*>(m_socket.get()); }
    SmtpReplyParser m_parser;
    // What goes out when the handler ends: small pieces gathered, large
    // ones (attachments) as they are, without a copy.
    QList<QByteArray> m_out;
    qint64 m_outWritten = 0; // of m_out's first piece, already given to the socket
    std::deque<std::function<void()>> m_outbox; // signals waiting for the handler's end
    int m_handling = 0;
    Phase m_phase = Phase::Closed;
    std::deque<Step> m_expect;
    std::deque<quint64> m_expectFlight; // the message each awaited reply belongs to
    SmtpNegotiation m_negotiator;
    bool m_stoppedReading = false;
    QString m_sslErrorText;
    bool m_connectOnly = false; // a connection test: no message, QUIT once ready
    FailureKind m_lastFailureKind = FailureKind::None;
    Negotiation m_negotiation;

    std::deque<Flight> m_flights; // the first is the message reported on
    // The messages the caller counts as under way, as of the signals it has
    // had: the flights, and those whose end is still to be reported.
    std::deque<quint64> m_handedOver;
    quint64 m_serial = 0;
    bool m_acrossProven = false; // this connection answered a transaction pipelined behind another
    QHash<QString, int> m_fallbacks; // per serverKey(): Fallback flags
    int m_serverFallbacks = 0;       // those of the current server
    bool m_busy = false;
    quint64 m_generation = 0;
    bool m_onReusedConnection = false;
    bool m_retried = false;
    bool m_sendingReported = false;
    bool m_begun = false; // the message under way has started on the wire

    QTimer m_replyTimer;
    QElapsedTimer m_clock;
    qint64 m_replyDueMs = -1;  // when the awaited reply is late; -1: none awaited
    qint64 m_timerFiresMs = 0; // when m_replyTimer, if active, fires
    QTimer m_idleTimer;
    int m_connectionsOpened = 0;
    int m_signIns = 0;
};
