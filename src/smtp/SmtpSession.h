#pragma once

#include "SmtpMessage.h"
#include "SmtpReply.h"
#include "SmtpReplyParser.h"
#include "SmtpSecurity.h"
#include "TransferInput.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSslError>
#include <QSslSocket>
#include <QTimer>

#include <deque>
#include <memory>
#include <optional>

// One SMTP client connection, kept open across messages: connect (TLS from
// the start, or STARTTLS), greeting, EHLO (HELO when EHLO is refused),
// sign-in, then one transaction per message, MAIL/RCPT/DATA in one group when
// the server offers PIPELINING. After a refused transaction RSET brings the
// session back. An idle connection is closed with QUIT after a while; a
// connection the server dropped while idle, or a 421, is reopened once
// before the next message fails. Every wait is bounded by the RFC 5321
// time-outs, scaled by timeoutScale.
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

    // Sends one message; progress() and then finished() follow, never from
    // inside this call. Only one message at a time.
    void send(const SmtpMessage& message);
    // Abandons the message under way, if any: QUIT, or an abort when the
    // message content is already on its way. No signal of it follows.
    void cancel();
    bool isBusy() const { return m_busy; }
    bool isConnected() const;

    // What a connection test found: in plain words, and the certificate
    // the server showed (null when none came).
    struct ProbeResult
    {
        bool ok = false;
        QStringList findings;
        QString failure;
        QSslCertificate certificate;
        bool certificateRefused = false;
        bool plainTextPort = false; // TLS from the start failed before any certificate
    };
    // Connects, negotiates TLS, signs in and says QUIT; probed() follows.
    void probe();

    // What the last connection learned, for tests and diagnostics.
    int connectionsOpened() const { return m_connectionsOpened; }
    int signIns() const { return m_signIns; }
    QSet<QString> capabilities() const { return m_capabilities; }

signals:
    void progress(TransferInput::State state);
    void finished(bool ok, const QString& reason, const SmtpReply& reply, TransferInput::Failure failure);
    void probed(const SmtpSession::ProbeResult& result);

private:
    enum class Step {
        Greeting, Ehlo, Helo, StartTls, AuthPlain, AuthLoginStart, AuthLoginUser, AuthLoginPassword,
        Mail, Rcpt, Data, EndOfData, DiscardedData, Rset,
    };
    enum class Phase { Closed, Connecting, Negotiating, Ready };

    void begin(quint64 transfer);
    void openConnection();
    void startTransaction();
    void sendCommand(const QByteArray& line, Step step);
    void expect(Step step);
    void armReplyTimer();
    int timeoutMs(Step step) const;

    void onConnected();
    void onEncrypted();
    void onReadyRead();
    void onSocketError(QAbstractSocket::SocketError error);
    void onDisconnected();
    void onSslErrors(const QList<QSslError>& errors);
    void onReplyTimeout();
    void injectionDetected();
    void finishProbe(bool ok, const QString& failure);

    void handleReply(const SmtpReply& reply);
    void handleEhlo(const SmtpReply& reply);
    void afterHello();
    void beginSignIn();
    void becomeReady();
    bool reportContentFollows();
    void transactionStepFailed(const QString& reason, const SmtpReply& reply);
    void finishTransfer(bool ok, const QString& reason, const SmtpReply& reply = SmtpReply(),
                        TransferInput::Failure failure = TransferInput::Failure::Refused);

    // The connection cannot go on: close it, then retry once or fail.
    // After a socket error there is nobody left to say QUIT to.
    void connectionFailed(const QString& reason, const SmtpReply& reply = SmtpReply(), bool socketUsable = true);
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

    std::unique_ptr<QSslSocket> m_socket;
    SmtpReplyParser m_parser;
    Phase m_phase = Phase::Closed;
    std::deque<Step> m_expect;
    QSet<QString> m_capabilities;
    QStringList m_authMechanisms;
    bool m_tls = false;
    bool m_signedIn = false;
    bool m_stoppedReading = false;
    QString m_sslErrorText;
    bool m_probing = false;
    ProbeResult m_probe;

    std::optional<SmtpMessage> m_message;
    bool m_busy = false;
    quint64 m_generation = 0;
    bool m_onReusedConnection = false;
    bool m_retried = false;
    bool m_sendingReported = false;
    bool m_begun = false; // the message under way has started on the wire
    bool m_contentSent = false;
    bool m_transactionFailed = false;
    bool m_rsetSent = false;
    QString m_failureReason;
    SmtpReply m_failureReply;

    QTimer m_replyTimer;
    QTimer m_idleTimer;
    int m_connectionsOpened = 0;
    int m_signIns = 0;
};
