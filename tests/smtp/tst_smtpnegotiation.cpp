// The negotiation read as a conversation, without a socket: each reply in,
// what the session is told to do next out.
#include "smtp/SmtpNegotiation.h"

#include <QMetaEnum>
#include <QTest>

namespace {

// Plays scripted server replies into SmtpNegotiation and writes down each answer as a line of a
// trace, which is compared with the expected one. play() is the loop: it turns a line of the
// script into a reply, hands it over with the step that the last command asked for, and records
// whether to send, start TLS, go on or give up. What the client knows beforehand, such as security
// mode, user and kind of connection, comes from peer(). The negotiation keeps its state between
// replies, so begin() has to come before the first one.
SmtpReply replyFrom(const QString& text)
{
    // "250-mx|PIPELINING": the lines of one reply, '|' between them.
    SmtpReply reply;
    reply.code = text.left(3).toInt();
    const QStringList lines = text.split(QLatin1Char('|'));
    // Only the first line carries the code, and four characters go with it, the "-" or blank
    // included. "250-mx|PIPELINING" gives code 250 and the lines "mx" and "PIPELINING".
    for (qsizetype i = 0; i < lines.size(); ++i)
        reply.lines << (i == 0 ? lines[i].mid(4) : lines[i]);
    return reply;
}

QString kindName(SmtpFailureKind kind)
{
    // There is no default case, so a compiler that warns about unhandled values points here when a
    // kind is added. The empty string at the end is only for a value outside the enumeration.
    switch (kind) {
    case SmtpFailureKind::None: return QStringLiteral("None");
    case SmtpFailureKind::Network: return QStringLiteral("Network");
    case SmtpFailureKind::Timeout: return QStringLiteral("Timeout");
    case SmtpFailureKind::Tls: return QStringLiteral("Tls");
    case SmtpFailureKind::NoStartTls: return QStringLiteral("NoStartTls");
    case SmtpFailureKind::Refused: return QStringLiteral("Refused");
    case SmtpFailureKind::Closed: return QStringLiteral("Closed");
    case SmtpFailureKind::SignIn: return QStringLiteral("SignIn");
    case SmtpFailureKind::Protocol: return QStringLiteral("Protocol");
    // Kinds the negotiation never ends with.
    case SmtpFailureKind::Missing:
    case SmtpFailureKind::Unreadable:
    case SmtpFailureKind::Unwritable:
    case SmtpFailureKind::Cancelled:
    case SmtpFailureKind::Invalid:
    case SmtpFailureKind::Other: return QStringLiteral("not an engine kind");
    }
    return {};
}

// The trace gets one entry for each line of the script, so the two lists of a row are equally long
// and can be read side by side. reason stays empty unless the negotiation fails.
struct Conversation
{
    QStringList trace;
    QString reason;
};

// Plays the server's side: "TLS" is the handshake finishing, anything else
// the reply to the step awaited.
Conversation play(SmtpNegotiation& negotiation, const SmtpNegotiation::Peer& peer, const QStringList& server)
{
    Conversation c;
    negotiation.begin(peer);
    // In SMTP the server speaks first, so the first reply is its greeting and answers no command.
    SmtpNegotiation::Step awaited = SmtpNegotiation::Step::Greeting;
    // The loop does not stop at "ready" or at a failure, so a script has to end with the reply
    // that brings it about.
    for (const QString& line : server) {
        const SmtpNegotiation::Next next =
            line == QLatin1String("TLS") ? negotiation.tlsStarted() : negotiation.reply(awaited, replyFrom(line));
        switch (next.action) {
        case SmtpNegotiation::Next::Action::Send:
            c.trace << QStringLiteral("C: ") + QString::fromUtf8(next.command);
            // Only a sent command changes the step awaited. After "handshake" the old step is left
            // standing, which does no harm as long as the next line of the script is "TLS": that
            // line goes to tlsStarted(), which does not take a step.
            awaited = next.step;
            break;
        case SmtpNegotiation::Next::Action::StartTls: c.trace << QStringLiteral("handshake"); break;
        case SmtpNegotiation::Next::Action::Ready: c.trace << QStringLiteral("ready"); break;
        case SmtpNegotiation::Next::Action::Fail:
            c.trace << QStringLiteral("fail ") + kindName(next.kind);
            c.reason = next.reason;
            break;
        }
    }
    return c;
}

// Without a user name the password is empty too, and the rows without a user reach "ready" with no
// AUTH command. loopback and tls describe the connection; they decide whether a password may be
// sent without STARTTLS.
SmtpNegotiation::Peer peer(SmtpSecurity::Mode mode, const QString& user = {}, bool loopback = false, bool tls = false)
{
    SmtpSecurity security;
    security.mode = mode;
    security.userName = user;
    security.password = user.isEmpty() ? QString() : QStringLiteral("p");
    // These values come back in the expected texts: the bracketed address in EHLO and HELO, the
    // port in the message about STARTTLS not being offered.
    return {QStringLiteral("mx.example.org"), 587, security, "[192.0.2.1]", loopback, tls};
}

} // namespace

// Lets a Peer be a column of the test table. The macro has to stand outside any namespace, and
// before the first use as a column.
Q_DECLARE_METATYPE(SmtpNegotiation::Peer)

class tst_SmtpNegotiation : public QObject
{
    Q_OBJECT

private slots:
    void conversation_data()
    {
        using Mode = SmtpSecurity::Mode;
        QTest::addColumn<SmtpNegotiation::Peer>("peer");
        QTest::addColumn<QStringList>("server");
        QTest::addColumn<QStringList>("trace");
        // An empty text is contained in any other, so rows that end in "ready" make no demand on
        // the reason.
        QTest::addColumn<QString>("reason"); // part of the failure's words

        const QString ehlo = QStringLiteral("C: EHLO [192.0.2.1]");
        QTest::newRow("plain, no sign-in") << peer(Mode::None) << QStringList{"220 mx ready", "250-mx|PIPELINING"}
                                           << QStringList{ehlo, "ready"} << QString();
        QTest::newRow("greeting refused") << peer(Mode::None) << QStringList{"554 no service"}
                                          << QStringList{"fail Refused"} << "refused the connection: 554 no service";
        // 500 and 502 say that the command is not known, so the older HELO is tried. The 554 two
        // rows further down is a refusal of this client, and ends the attempt without HELO.
        QTest::newRow("EHLO not understood: HELO")
            << peer(Mode::None) << QStringList{"220 mx", "502 what", "250 hello"}
            << QStringList{ehlo, "C: HELO [192.0.2.1]", "ready"} << QString();
        QTest::newRow("HELO refused") << peer(Mode::None) << QStringList{"220 mx", "500 what", "550 go away"}
                                      << QStringList{ehlo, "C: HELO [192.0.2.1]", "fail Refused"}
                                      << "refused HELO: 550 go away";
        QTest::newRow("EHLO refused") << peer(Mode::None) << QStringList{"220 mx", "554 not you"}
                                      << QStringList{ehlo, "fail Refused"} << "refused EHLO";
        // STARTTLS asked for: nothing goes in plain text without it.
        QTest::newRow("STARTTLS: EHLO not understood")
            << peer(Mode::StartTls) << QStringList{"220 mx", "500 what"} << QStringList{ehlo, "fail NoStartTls"}
            << "does not understand EHLO, so it cannot offer STARTTLS";
        QTest::newRow("STARTTLS not offered")
            << peer(Mode::StartTls) << QStringList{"220 mx", "250-mx|PIPELINING"} << QStringList{ehlo, "fail NoStartTls"}
            << "does not offer STARTTLS on port 587";
        // The 4 in 454 marks a passing trouble, but the negotiation still ends here and does not
        // go on without TLS.
        QTest::newRow("STARTTLS refused")
            << peer(Mode::StartTls) << QStringList{"220 mx", "250-mx|STARTTLS", "454 4.7.0 not now"}
            << QStringList{ehlo, "C: STARTTLS", "fail NoStartTls"} << "refused STARTTLS: 454 4.7.0 not now";
        // EHLO is sent a second time after the handshake, and only its second reply decides. The
        // first offers LOGIN alone, the second PLAIN and LOGIN, and the client takes PLAIN.
        QTest::newRow("STARTTLS, then EHLO and the sign-in")
            << peer(Mode::StartTls, "u")
            << QStringList{"220 mx", "250-mx|STARTTLS|AUTH LOGIN", "220 go ahead", "TLS", "250-mx|AUTH PLAIN LOGIN",
                           "235 2.7.0 ok"}
            << QStringList{ehlo, "C: STARTTLS", "handshake", ehlo, "C: AUTH PLAIN AHUAcA==", "ready"} << QString();
        // The sign-in.
        QTest::newRow("no password in plain text to another computer")
            << peer(Mode::None, "u") << QStringList{"220 mx", "250-mx|AUTH PLAIN"} << QStringList{ehlo, "fail SignIn"}
            << "The password is not sent over a connection without TLS";
        // The same offer as in the row before, but with loopback set: the password does not leave
        // the computer, so it may go without TLS.
        QTest::newRow("plain text sign-in on this computer")
            << peer(Mode::None, "u", true) << QStringList{"220 mx", "250-mx|AUTH PLAIN", "235 ok"}
            << QStringList{ehlo, "C: AUTH PLAIN AHUAcA==", "ready"} << QString();
        // The offer is written "AUTH=PLAIN", an older form that some servers use, and has to be
        // understood like "AUTH PLAIN".
        QTest::newRow("TLS from the start: sign-in allowed")
            << peer(Mode::ImplicitTls, "u", false, true) << QStringList{"220 mx", "250-mx|AUTH=PLAIN", "235 ok"}
            << QStringList{ehlo, "C: AUTH PLAIN AHUAcA==", "ready"} << QString();
        QTest::newRow("no sign-in offered")
            << peer(Mode::None, "u", true) << QStringList{"220 mx", "250-mx|PIPELINING"}
            << QStringList{ehlo, "fail SignIn"} << "does not offer sign-in on this connection. Many servers offer it only after STARTTLS.";
        QTest::newRow("no mechanism known")
            << peer(Mode::ImplicitTls, "u", false, true) << QStringList{"220 mx", "250-mx|AUTH CRAM-MD5 GSSAPI"}
            << QStringList{ehlo, "fail SignIn"} << "offers no sign-in method this program knows (it offers CRAM-MD5 GSSAPI)";
        // LOGIN asks twice, for the name and the password. A third challenge has no answer, so the
        // client sends "*", which cancels a sign-in in SMTP, and the server's reply to that ends
        // the attempt.
        QTest::newRow("LOGIN's challenges, a third cancelled")
            << peer(Mode::ImplicitTls, "u", false, true)
            << QStringList{"220 mx", "250-mx|AUTH LOGIN", "334 VXNlcm5hbWU6", "334 UGFzc3dvcmQ6", "334 more?",
                           "535 5.7.8 no"}
            << QStringList{ehlo, "C: AUTH LOGIN", "C: dQ==", "C: cA==", "C: *", "fail SignIn"}
            << "did not accept the user name or password (535 5.7.8 no)";
        QTest::newRow("password refused")
            << peer(Mode::ImplicitTls, "u", false, true) << QStringList{"220 mx", "250-mx|AUTH PLAIN", "535 5.7.8 bad"}
            << QStringList{ehlo, "C: AUTH PLAIN AHUAcA==", "fail SignIn"} << "did not accept the user name or password";
        // The code 535 is the same as in the row before. The status 5.7.139 after it is what leads
        // to the advice about another way to sign in, where 5.7.8 blames the name or password.
        QTest::newRow("passwords refused for good")
            << peer(Mode::ImplicitTls, "u", false, true)
            << QStringList{"220 mx", "250-mx|AUTH PLAIN", "535 5.7.139 Authentication unsuccessful, basic auth is blocked"}
            << QStringList{ehlo, "C: AUTH PLAIN AHUAcA==", "fail SignIn"} << "no longer takes the account's own password";
        // Where to choose the other sign-in, for Microsoft's refusal and Google's.
        QTest::newRow("Microsoft refuses passwords: where to choose")
            << peer(Mode::ImplicitTls, "u", false, true)
            << QStringList{"220 mx", "250-mx|AUTH PLAIN", "535 5.7.139 Authentication unsuccessful, basic auth is blocked"}
            << QStringList{ehlo, "C: AUTH PLAIN AHUAcA==", "fail SignIn"}
            << "choose the account's sign-in under Options, Security..., Sign-in (Microsoft account, Google account), or "
               "create an app password and type it there as the password";
        QTest::newRow("Google wants an app password: where to choose")
            << peer(Mode::ImplicitTls, "u", false, true)
            << QStringList{"220 mx", "250-mx|AUTH PLAIN", "534 5.7.9 Application-specific password required"}
            << QStringList{ehlo, "C: AUTH PLAIN AHUAcA==", "fail SignIn"}
            << "(534 5.7.9 Application-specific password required). The provider no longer takes the account's own "
               "password here: choose the account's sign-in under Options, Security..., Sign-in";
        // The kind is SignIn here too, but the words must not blame the password, because a reply
        // that starts with 4 may be different later.
        QTest::newRow("sign-in failed for now")
            << peer(Mode::ImplicitTls, "u", false, true) << QStringList{"220 mx", "250-mx|AUTH PLAIN", "454 4.7.0 busy"}
            << QStringList{ehlo, "C: AUTH PLAIN AHUAcA==", "fail SignIn"} << "try again later (454 4.7.0 busy)";
    }

    // The table's peer hides the helper function of that name inside this test.
    void conversation()
    {
        QFETCH(SmtpNegotiation::Peer, peer);
        QFETCH(QStringList, server);
        QFETCH(QStringList, trace);
        QFETCH(QString, reason);
        SmtpNegotiation negotiation;
        const Conversation c = play(negotiation, peer, server);
        QCOMPARE(c.trace, trace);
        QVERIFY2(c.reason.contains(reason), qPrintable(c.reason));
        // "ready" alone is not a sign-in: without a user name the negotiation gets there too, and
        // signedIn() must then be false.
        QCOMPARE(negotiation.signedIn(), trace.constLast() == QLatin1String("ready") && !peer.security.userName.isEmpty());
    }

    void whatTheServerOffers()
    {
        // Only what the server says after STARTTLS counts; mechanisms in
        // either form of the AUTH line; keywords in any letter case.
        SmtpNegotiation negotiation;
        const Conversation c =
            play(negotiation, peer(SmtpSecurity::Mode::StartTls),
                 {"220 mx ready", "250-mx|STARTTLS|PIPELINING|CHUNKING", "220 go", "TLS",
                  "250-mx|8bitmime|SMTPUTF8|AUTH=LOGIN|AUTH plain xoauth2|SIZE 1000"});
        QCOMPARE(c.trace.constLast(), QStringLiteral("ready"));
        QVERIFY(negotiation.tls());
        const SmtpNegotiation::Offers offers = negotiation.offers();
        // Both keywords came only before the handshake, so they must be forgotten by now.
        QVERIFY(!offers.pipelining);
        QVERIFY(!offers.chunking);
        QVERIFY(offers.eightBitMime);
        QVERIFY(offers.smtpUtf8);
        // The names come back in capitals and in the order offered: LOGIN from "AUTH=LOGIN", then
        // the two from "AUTH plain xoauth2".
        QCOMPARE(negotiation.authMechanisms(), (QStringList{"LOGIN", "PLAIN", "XOAUTH2"}));
        // The keyword is stored apart from its parameter, so "SIZE 1000" is found as "SIZE".
        QVERIFY(negotiation.capabilities().contains("SIZE"));
        // What a connection test shows: the greeting, then what was offered
        // over TLS; the plain-text offers before it are not listed.
        QCOMPARE(negotiation.findings(),
                 (QStringList{"Server greeting: 220 mx ready",
                              "Offered: 8bitmime, SMTPUTF8, AUTH=LOGIN, AUTH plain xoauth2, SIZE 1000."}));

        // A new connection starts with nothing known.
        negotiation.begin(peer(SmtpSecurity::Mode::None));
        QVERIFY(negotiation.capabilities().isEmpty());
        QVERIFY(!negotiation.tls());
        QVERIFY(negotiation.findings().isEmpty());
        // play() calls begin() itself, so the second conversation runs on the same object with a
        // clean start. The reply "250 mx" has only the server's name, which is not an extension
        // and must not be listed as one.
        play(negotiation, peer(SmtpSecurity::Mode::None), {"220 mx", "250 mx"});
        QCOMPARE(negotiation.findings().constLast(), QStringLiteral("Security: none; everything travels in plain text."));
        QCOMPARE(negotiation.findings().value(1), QStringLiteral("Offered: no extensions."));
    }
};

// The test needs no display, so a main() without a GUI is enough.
QTEST_GUILESS_MAIN(tst_SmtpNegotiation)
#include "tst_smtpnegotiation.moc"
