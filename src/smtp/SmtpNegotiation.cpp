/*
 * Decides what an SMTP client does between connecting and the first message, without touching the
 * socket itself. begin() resets the state for a connection; after that the caller passes each
 * server reply to reply(), with the step it answers, and carries out the returned Next: send a
 * command, start TLS, stop with a failure, or go on as ready. The usual path is greeting, EHLO,
 * STARTTLS if wanted, EHLO again through tlsStarted(), then sign-in. Capabilities, TLS state and
 * the current sign-in mechanism are kept between the calls, and the findings collect text for a
 * report.
 */
#include "smtp/SmtpNegotiation.h"

#include <QRegularExpression>

void SmtpNegotiation::begin(const Peer& peer)
{
    m_peer = peer;
    setCapabilities({});
    m_authMechanisms.clear();
    m_auth.reset();
    // Already true when the peer is marked as using TLS; then ehloReply() does not ask for
    // STARTTLS.
    m_tls = peer.tls;
    m_signedIn = false;
    m_findings.clear();
}

// To be called once the handshake asked for by a StartTls action has succeeded. The findings stay,
// while the second EHLO fetches the capabilities anew.
SmtpNegotiation::Next SmtpNegotiation::tlsStarted()
{
    // What the server said before the handshake no longer counts.
    m_tls = true;
    setCapabilities({});
    m_authMechanisms.clear();
    return send("EHLO " + m_peer.hello, Step::Ehlo);
}

// The step names the command this reply answers; Greeting stands for the server's first words,
// which answer none.
SmtpNegotiation::Next SmtpNegotiation::reply(Step step, const SmtpReply& reply)
{
    switch (step) {
    case Step::Greeting:
        m_findings << tr("Server greeting: %1").arg(reply.text());
        if (reply.code == 220)
            return send("EHLO " + m_peer.hello, Step::Ehlo);
        return fail(SmtpFailureKind::Refused, tr("%1 refused the connection: %2").arg(serverName(), reply.text()), reply);
    case Step::Ehlo:
        return ehloReply(reply);
    case Step::Helo:
        if (reply.kind() == 2)
            return afterHello();
        return fail(SmtpFailureKind::Refused, tr("%1 refused HELO: %2").arg(serverName(), reply.text()), reply);
    case Step::StartTls:
        if (reply.code == 220) {
            Next next;
            next.action = Next::Action::StartTls;
            return next;
        }
        return fail(SmtpFailureKind::NoStartTls,
                    tr("%1 refused STARTTLS: %2. Nothing was sent in plain text.").arg(serverName(), reply.text()), reply);
    case Step::Auth:
        return signInReply(reply);
    }
    // Reached only with a step value outside the enumeration.
    return fail(SmtpFailureKind::Protocol, QString());
}

SmtpNegotiation::Next SmtpNegotiation::ehloReply(const SmtpReply& reply)
{
    const bool wantsStartTls = m_peer.security.mode == SmtpSecurity::Mode::StartTls;
    if (reply.kind() != 2) {
        // The command is unknown or not implemented, so the older HELO is worth a try; other
        // refusals end the connection.
        if (reply.code == 500 || reply.code == 502) {
            if (wantsStartTls && !m_tls)
                return fail(SmtpFailureKind::NoStartTls, tr("%1 does not understand EHLO, so it cannot offer STARTTLS. "
                                                            "Nothing was sent in plain text.")
                                                             .arg(serverName()),
                            reply);
            // HELO brings no capabilities, and the set is still empty from begin() or
            // tlsStarted(). With a user name set, beginSignIn() therefore fails instead of sending
            // a password.
            return send("HELO " + m_peer.hello, Step::Helo);
        }
        return fail(SmtpFailureKind::Refused, tr("%1 refused EHLO: %2").arg(serverName(), reply.text()), reply);
    }
    QSet<QString> capabilities;
    m_authMechanisms.clear();
    // Splitting at "=" as well reads the old form "AUTH=LOGIN PLAIN" like "AUTH LOGIN PLAIN".
    static const QRegularExpression separator(QStringLiteral("[ =]"));
    // The first line holds the server's name and greeting, not a capability.
    for (qsizetype i = 1; i < reply.lines.size(); ++i) {
        const QStringList words = reply.lines[i].split(separator, Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        const QString keyword = words.constFirst().toUpper();
        capabilities.insert(keyword);
        if (keyword == QLatin1String("AUTH")) {
            // Several AUTH lines add up; a mechanism named twice does no harm to the lookup. For
            // other keywords the parameters are dropped.
            for (qsizetype w = 1; w < words.size(); ++w)
                m_authMechanisms << words[w].toUpper();
        }
    }
    setCapabilities(capabilities);
    // The list offered before STARTTLS is not reported, as it is replaced after the handshake.
    if (m_tls || !wantsStartTls) {
        QStringList offered = reply.lines.mid(1);
        offered.removeAll(QString());
        m_findings << QStringLiteral("Offered: %1.").arg(offered.isEmpty() ? QStringLiteral("no extensions")
                                                                            : offered.join(QStringLiteral(", ")));
        if (!m_tls)
            m_findings << tr("Security: none; everything travels in plain text.");
    }
    // Comes before afterHello(), so that no sign-in starts until TLS is up. On the second EHLO
    // m_tls is true and this is passed over.
    if (wantsStartTls && !m_tls) {
        if (!m_capabilities.contains(QStringLiteral("STARTTLS")))
            return fail(SmtpFailureKind::NoStartTls, tr("%1 does not offer STARTTLS on port %2. Nothing was sent in plain "
                                                        "text; choose SSL/TLS if the port expects TLS from the start.")
                                                         .arg(serverName())
                                                         .arg(m_peer.port),
                        reply);
        return send("STARTTLS", Step::StartTls);
    }
    return afterHello();
}

SmtpNegotiation::Next SmtpNegotiation::afterHello()
{
    if (!m_peer.security.userName.isEmpty() && !m_signedIn)
        return beginSignIn();
    return ready();
}

SmtpNegotiation::Next SmtpNegotiation::beginSignIn()
{
    // Only a loopback peer may sign in without TLS, as that traffic does not leave the machine.
    if (!m_tls && !m_peer.loopback)
        return fail(SmtpFailureKind::SignIn, tr("The password is not sent over a connection without TLS. Choose "
                                                "STARTTLS or SSL/TLS for %1.")
                                                 .arg(m_peer.host));
    if (!m_capabilities.contains(QStringLiteral("AUTH")))
        return fail(SmtpFailureKind::SignIn,
                    tr("%1 does not offer sign-in on this connection.%2")
                        .arg(serverName(), m_tls ? QString() : tr(" Many servers offer it only after STARTTLS.")));
    m_auth.reset();
    // The first mechanism that the server offers too is taken, so the order of forSecurity() is
    // the order of preference. m_auth takes it over, since it must outlive this call to answer
    // challenges.
    for (std::unique_ptr<SaslMechanism>& mechanism :
         SaslMechanism::forSecurity(m_peer.security, m_peer.host, m_peer.port)) {
        if (m_authMechanisms.contains(mechanism->name())) {
            m_auth = std::move(mechanism);
            break;
        }
    }
    // An account's token goes only by OAUTHBEARER or XOAUTH2, never as a password.
    if (!m_auth && !m_peer.security.accessToken.isEmpty())
        return fail(SmtpFailureKind::SignIn,
                    tr("%1 does not offer a sign-in with an account's token (OAUTHBEARER or XOAUTH2); it offers only %2. "
                       "Choose the password sign-in under Security... on the Options page, or a server that takes the "
                       "account's sign-in.")
                        .arg(serverName(), m_authMechanisms.join(QLatin1Char(' '))));
    if (!m_auth)
        return fail(SmtpFailureKind::SignIn, tr("%1 offers no sign-in method this program knows (it offers %2).")
                                                 .arg(serverName(), m_authMechanisms.join(QLatin1Char(' '))));
    // signInReply() handles every reply from here on, until the mechanism is done or refused.
    return send(m_auth->start(), Step::Auth);
}

bool SmtpNegotiation::passwordsRefusedForGood(const SmtpReply& reply)
{
    // Microsoft 365 with basic authentication or SMTP AUTH turned off
    // (5.7.30, 5.7.139), Google wanting an app password (534 5.7.9).
    const QString enhanced = reply.enhancedCode();
    return enhanced == QLatin1String("5.7.30") || enhanced == QLatin1String("5.7.139")
        || (reply.code == 534 && enhanced == QLatin1String("5.7.9"));
}

// Takes 235 as success and 334 as a challenge, which may come several times. Anything else is a
// refusal, and the checks below run from the most specific explanation to the plainest.
SmtpNegotiation::Next SmtpNegotiation::signInReply(const SmtpReply& reply)
{
    if (reply.code == 235) {
        m_auth.reset();
        m_signedIn = true;
        return ready();
    }
    if (reply.code == 334 && m_auth) {
        // "*" cancels a challenge we cannot answer.
        return send(m_auth->answer(reply.lines.value(0)).value_or(QByteArray("*")), Step::Auth);
    }
    // Both are read before the reset, which destroys the mechanism.
    const bool secretSent = m_auth && m_auth->secretSent();
    const QString detail = m_auth ? m_auth->refusalDetail() : QString();
    m_auth.reset();
    if (!m_peer.security.accessToken.isEmpty())
        return fail(SmtpFailureKind::SignIn,
                    (reply.kind() == 4 ? tr("The sign-in with the account failed for now; try again later (%1)")
                                       : tr("The sign-in with the account was refused (%1)"))
                            .arg(reply.text())
                        + (detail.isEmpty() ? QString() : tr("; the sign-in service said: %1").arg(detail))
                        + QStringLiteral("."),
                    reply);
    // Must come before the check for 535: a "535 5.7.139" would otherwise be reported as a wrong
    // password.
    if (passwordsRefusedForGood(reply))
        return fail(SmtpFailureKind::SignIn,
                    tr("The sign-in was refused (%1). The provider no longer takes the account's own password "
                       "here: choose the account's sign-in under Options, Security..., Sign-in (Microsoft "
                       "account, Google account), or create an app password and type it there as the password "
                       "(Google, Yahoo, iCloud).")
                        .arg(reply.text()),
                    reply);
    // User name and password are blamed only if the secret really went out; a 535 before that gets
    // the general text at the end.
    if (secretSent && reply.code == 535)
        return fail(SmtpFailureKind::SignIn, tr("The sign-in was refused: the server did not accept the user name or "
                                                "password (%1).")
                                                 .arg(reply.text()),
                    reply);
    if (secretSent && reply.kind() == 4)
        return fail(SmtpFailureKind::SignIn, tr("The sign-in failed for now; try again later (%1).").arg(reply.text()),
                    reply);
    return fail(SmtpFailureKind::SignIn, tr("The sign-in was refused (%1).").arg(reply.text()), reply);
}

// The one place that changes the capabilities, so that the flags in m_offers cannot differ from
// the set. An empty set turns all of them off.
void SmtpNegotiation::setCapabilities(const QSet<QString>& capabilities)
{
    // Read once here: the transaction code asks for them with every reply.
    m_capabilities = capabilities;
    m_offers.pipelining = capabilities.contains(QStringLiteral("PIPELINING"));
    m_offers.chunking = capabilities.contains(QStringLiteral("CHUNKING"));
    m_offers.eightBitMime = capabilities.contains(QStringLiteral("8BITMIME"));
    m_offers.smtpUtf8 = capabilities.contains(QStringLiteral("SMTPUTF8"));
}

SmtpNegotiation::Next SmtpNegotiation::send(const QByteArray& command, Step step) const
{
    Next next;
    next.action = Next::Action::Send;
    next.command = command;
    next.step = step;
    return next;
}

// Carries the server's reply along with the reason; failures decided on this side, such as a
// sign-in without TLS, pass none.
SmtpNegotiation::Next SmtpNegotiation::fail(SmtpFailureKind kind, const QString& reason, const SmtpReply& reply) const
{
    Next next;
    next.action = Next::Action::Fail;
    next.kind = kind;
    next.reason = reason;
    next.reply = reply;
    return next;
}

SmtpNegotiation::Next SmtpNegotiation::ready()
{
    Next next;
    next.action = Next::Action::Ready;
    return next;
}

QString SmtpNegotiation::serverName() const
{
    return tr("The mail server %1").arg(m_peer.host);
}
