#pragma once

#include "net/SaslMechanism.h"
#include "smtp/SmtpFailureKind.h"
#include "smtp/SmtpReply.h"
#include "smtp/SmtpSecurity.h"

#include <QCoreApplication>
#include <QSet>
#include <QStringList>

#include <memory>

// The steps from a connection's greeting to being ready for mail: EHLO (or
// HELO), STARTTLS when asked for, and the sign-in with the first mechanism
// of this program's that the server offers. It reads replies and says what
// comes next; the session owns the socket and does it. No I/O, no signals.
class SmtpNegotiation
{
    Q_DECLARE_TR_FUNCTIONS(SmtpNegotiation)

public:
    enum class Step { Greeting, Ehlo, Helo, StartTls, Auth };

    struct Next
    {
        enum class Action {
            Send,     // write command (no CR LF) and await its reply at step
            StartTls, // read nothing more in plain text; begin the handshake
            Ready,    // mail may go
            Fail,     // close the connection: kind, reason, reply
        };
        Action action = Action::Ready;
        QByteArray command;
        Step step = Step::Greeting;
        SmtpFailureKind kind = SmtpFailureKind::None;
        QString reason;
        SmtpReply reply;
    };

    // What the transaction code needs of the server's offers.
    struct Offers
    {
        bool pipelining = false;
        bool chunking = false;
        bool eightBitMime = false;
        bool smtpUtf8 = false;
    };

    struct Peer
    {
        QString host;
        int port = 25;
        SmtpSecurity security;
        QByteArray hello;      // EHLO's argument
        bool loopback = false; // the server is on this computer
        bool tls = false;      // TLS from the start
    };

    // A new connection, before its greeting.
    void begin(const Peer& peer);
    // The reply to the command of the step awaited. A Fail's kind is
    // Refused (the greeting, EHLO or HELO refused), NoStartTls (asked for,
    // not offered), SignIn (no mechanism in common, a password without TLS,
    // the sign-in refused) or Protocol (a reply that fits no step).
    Next reply(Step step, const SmtpReply& reply);
    // The handshake after STARTTLS is done: EHLO again.
    Next tlsStarted();

    const QSet<QString>& capabilities() const { return m_capabilities; }
    const Offers& offers() const { return m_offers; }
    QStringList authMechanisms() const { return m_authMechanisms; }
    bool tls() const { return m_tls; }
    bool signedIn() const { return m_signedIn; }
    // What was learned, in order, for a connection test; the session adds
    // what only the socket knows (the TLS in use).
    const QStringList& findings() const { return m_findings; }
    void addFinding(const QString& finding) { m_findings << finding; }

    // A reply by which a provider says it takes no password for sign-in at
    // all (Microsoft 365 with SMTP AUTH off, Google wanting an app password).
    static bool passwordsRefusedForGood(const SmtpReply& reply);

private:
    Next ehloReply(const SmtpReply& reply);
    Next afterHello();
    Next beginSignIn();
    Next signInReply(const SmtpReply& reply);
    void setCapabilities(const QSet<QString>& capabilities);
    Next send(const QByteArray& command, Step step) const;
    Next fail(SmtpFailureKind kind, const QString& reason, const SmtpReply& reply = SmtpReply()) const;
    Next ready();
    // "The mail server x" to begin a sentence.
    QString serverName() const;

    Peer m_peer;
    QSet<QString> m_capabilities;
    Offers m_offers;
    QStringList m_authMechanisms;
    std::unique_ptr<SaslMechanism> m_auth; // during the sign-in
    bool m_tls = false;
    bool m_signedIn = false;
    QStringList m_findings;
};
