#pragma once

#include "smtp/SmtpAuthMechanism.h"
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

    // Sends one message; progress() and then finished() follow, never from
    // inside this call. Only when no message is under way.
    void send(const SmtpMessage& message);
    // While messages are under way: whether one more can go behind them,
    // and handing it over. Its progress() and finished() follow once every
    // message before it has finished.
    bool canTakeAhead(const SmtpMessage& message) const;
    void sendAhead(const SmtpMessage& message);
    // Abandons every message under way: QUIT, or an abort when content is
    // already on its way. No signal of it follows.
    void cancel();
    bool isBusy() const { return m_busy; }
    bool isConnected() const;
    // Oldest first: whether each message's content is on the wire.
    QList<bool> contentOnTheWire() const;

    // What a connection test found: in plain words, and the certificate
    // the server showed (null when none came).
    // What kind of failure ended a connection, apart from its wording.
    enum class FailureKind {
        None,
        Network,    // the connection could not be made, or was lost
        Timeout,    // a reply did not come in time
        Tls,        // the secure connection could not be made (certificate, handshake)
        NoStartTls, // STARTTLS was asked for and the server does not offer it
        Refused,    // the server refused the connection or a step of it
        Closed,     // the server is closing the connection (421)
        SignIn,     // the sign-in could not be made or was refused
        Protocol,   // the server's replies do not fit the commands
    };
    // The kind of the last failure reported; None after a success.
    FailureKind lastFailureKind() const { return m_lastFailureKind; }

    // A certificate's fault in words for the user.
    static QString sslErrorText(const QSslError& error);

    // What the negotiation of the last connection found, in order.
    struct Negotiation
    {
        QStringList findings; // the greeting, the TLS in use, what the server offers
        QSslCertificate certificate;
        bool certificateRefused = false;
        bool plainTextPort = false; // TLS from the start failed before any certificate
    };
    const Negotiation& negotiation() const { return m_negotiation; }
    // Connects, negotiates TLS, signs in and says QUIT, sending nothing;
    // connectOnlyEnded() follows.
    void connectOnly();

    // What the last connection learned, for tests and diagnostics.
    int connectionsOpened() const { return m_connectionsOpened; }
    int signIns() const { return m_signIns; }
    QSet<QString> capabilities() const { return m_capabilities; }
    bool usesChunking() const;
    bool pipelinesAcross() const;

signals:
    // Messages handed over ahead that will not be sent: the newest count.
    void dropped(int count);
    // A message's content is about to be written; behind counts the
    // messages handed over after it.
    void contentAboutToGo(int behind);
    void progress(TransferInput::State state);
    void finished(bool ok, const QString& reason, const SmtpReply& reply, TransferInput::Failure failure);
    void connectOnlyEnded(bool ok, const QString& failure, SmtpSession::FailureKind kind);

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
    // finished(), then the next message's turn unless a handler ended it all.
    void reportFinished(bool ok, const QString& reason, const SmtpReply& reply, TransferInput::Failure failure);
    // Within a read, a message accepted while the next one's commands are
    // out is reported once the replies that need no more than a write have
    // been answered (flushReports).
    bool continuesHead(const SmtpReply& reply) const;
    void flushReports();
    // Drops messages from the back of those behind the first, announcing
    // them; false when a handler cancelled everything.
    enum class DropWhat { Unwritten, WithoutContent, All };
    bool dropAhead(DropWhat what);
    void fallBack(Fallback fallback);
    QString serverKey() const; // "host:port"
    void setCapabilities(const QSet<QString>& capabilities);
    void sendCommand(const QByteArray& line, Step step, quint64 serial = 0);
    void queueOut(const QByteArray& bytes);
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
    void finishConnectOnly(bool ok, const QString& failure, FailureKind kind);

    void handleReply(const SmtpReply& reply);
    void handleEhlo(const SmtpReply& reply);
    void afterHello();
    // The sign-in step: the first mechanism of this program's that the
    // server offers, then its challenges until 235 or a refusal.
    void beginSignIn();
    void signInReply(const SmtpReply& reply);
    // What a reply at this step answers, for a sentence.
    static QString stepDescription(Step step);
    void becomeReady();
    bool reportContentFollows();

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
    bool certificateNamesHost(const QSslCertificate& certificate) const;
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
    QByteArray m_out; // what goes out with the next write
    bool m_reading = false;
    std::optional<SmtpReply> m_acceptedUnreported;
    Phase m_phase = Phase::Closed;
    std::deque<Step> m_expect;
    std::deque<quint64> m_expectFlight; // the message each awaited reply belongs to
    QSet<QString> m_capabilities;
    // What the transaction code needs of them, read once per EHLO.
    struct Offers
    {
        bool pipelining = false;
        bool chunking = false;
        bool eightBitMime = false;
        bool smtpUtf8 = false;
    } m_offers;
    QStringList m_authMechanisms;
    std::unique_ptr<SmtpAuthMechanism> m_auth; // during the sign-in
    bool m_tls = false;
    bool m_signedIn = false;
    bool m_stoppedReading = false;
    QString m_sslErrorText;
    bool m_connectOnly = false; // a connection test: no message, QUIT once ready
    FailureKind m_lastFailureKind = FailureKind::None;
    Negotiation m_negotiation;

    std::deque<Flight> m_flights; // the first is the message reported on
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
