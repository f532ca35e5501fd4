/*
 * Turns the facts gathered by the checks into the lines the user reads, each with a level. Four
 * helpers append to one list in a fixed order: SPF, DMARC, TLS and the test message read back. A
 * step that was not done adds no line, so facts that are only partly filled in give a shorter
 * list. The two functions on the connection test belong together: one picks the security to test
 * with, the other reads the outcome in the light of what the user chose.
 */
#include "core/checking/SendingAdvice.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// The texts of this file, under the name translators see them by.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(SendingAdvice)
};

using Line = SendingAdvice::Line;
using Level = Line::Level;

QString addressList(const QList<QHostAddress>& addresses)
{
    QStringList out;
    for (const QHostAddress& a : addresses)
        out << a.toString();
    return out.join(QStringLiteral(", "));
}

// Adds at most one line. The verdict in f.spf is read only once the look-up of the server and the
// SPF step are known not to stand in the way.
void spfLines(const SendingFacts& f, QList<Line>& out)
{
    // SPF is judged on the server's addresses. When its name gave none because the look-up failed,
    // that is the thing to report, whatever the SPF fields hold.
    if (f.serverLookup == SendingFacts::Step::Failed) {
        out << Line{Level::Problem, Texts::tr("The name of your mail server, %1, could not be looked up (%2), so whether your "
                                       "domain allows it to send could not be checked. Check the server's name on the "
                                       "Options page.").arg(f.server, f.serverError)};
        return;
    }
    if (f.spfLookup == SendingFacts::Step::NotDone)
        return;
    // The term that names the server: by its name, or its address when
    // the server was given as one.
    const QHostAddress literal(f.server);
    const QString term = literal.isNull() ? QStringLiteral("a:") + f.server
        : literal.protocol() == QAbstractSocket::IPv6Protocol ? QStringLiteral("ip6:") + literal.toString()
                                                               : QStringLiteral("ip4:") + literal.toString();
    // The whole record for a domain that has none, such as "v=spf1 a:mail.example.org ~all". A
    // domain that already has a record is given the bare term to add, since a second SPF record
    // would make the check end in PermError.
    const QString suggestion = QStringLiteral("v=spf1 %1 ~all").arg(term);
    switch (f.spf.result) {
    case SpfCheck::Result::Pass:
        out << Line{Level::Good, Texts::tr("Your domain's SPF record allows the server you send through (%1).").arg(f.server)};
        return;
    case SpfCheck::Result::None:
        out << Line{Level::Problem,
                    Texts::tr("Your domain has no SPF record, so receivers cannot tell that %1 may send its mail, and Gmail, "
                       "Yahoo and Outlook.com bin or refuse such mail: add a TXT record at %2 with \"%3\" (or the "
                       "line your mail provider gives for it).").arg(f.server, f.domain, suggestion)};
        return;
    case SpfCheck::Result::TempError:
        out << Line{Level::Advice, Texts::tr("Your domain's SPF record could not be checked (%1). Try again later.").arg(f.spf.reason)};
        return;
    case SpfCheck::Result::PermError:
        // Both values go into one arg() call, which fills the places in a single pass. With
        // chained calls, a "%2" inside the reason would be taken for a place to fill.
        out << Line{Level::Problem, Texts::tr("Your domain's SPF record is broken: %1. Receivers then treat it as no record at "
                                       "all: correct the TXT record at %2 that begins with \"v=spf1\".")
                                        .arg(f.spf.reason, f.domain)};
        return;
    case SpfCheck::Result::Fail:
    case SpfCheck::Result::SoftFail:
    case SpfCheck::Result::Neutral: {
        QList<QHostAddress> refused;
        for (const SpfCheck::AddressResult& a : f.spf.addresses) {
            if (a.result != SpfCheck::Result::Pass)
                refused << a.address;
        }
        // Neutral is advice, as the record makes no statement against the server; Fail and
        // SoftFail do. The new term has to stand before "all" because terms are tried in order and
        // "all" matches every address.
        out << Line{f.spf.result == SpfCheck::Result::Neutral ? Level::Advice : Level::Problem,
                    Texts::tr("Your domain's SPF record does not name the server you send through (%1, %2), so receivers "
                       "may refuse your mail or put it in spam: add \"%3\" (or the include: your mail provider "
                       "gives) to the TXT record at %4, before its \"all\".")
                        .arg(f.server, addressList(refused), term, f.domain)};
        return;
    }
    }
}

// Adds one line unless the look-up was not done. dmarcError serves two cases: why the look-up
// failed, and why a record that was found cannot be read.
void dmarcLines(const SendingFacts& f, QList<Line>& out)
{
    switch (f.dmarcLookup) {
    case SendingFacts::Step::NotDone:
        return;
    case SendingFacts::Step::Failed:
        out << Line{Level::Advice, Texts::tr("Your domain's DMARC record could not be looked up (%1). Try again later.").arg(f.dmarcError)};
        return;
    case SendingFacts::Step::Done:
        break;
    }
    // dmarcText is filled only for a record that cannot be read. This test stands before the one
    // for a missing record, or an owner with a faulty record could be told that there is none.
    if (!f.dmarcText.isEmpty()) {
        out << Line{Level::Problem, Texts::tr("Your domain's DMARC record cannot be read: %1. Correct the TXT record "
                                       "\"_dmarc.%2\", for instance to \"v=DMARC1; p=none\".").arg(f.dmarcError, f.domain)};
        return;
    }
    // Past this point f.dmarc holds a record, which the switch below depends on when it reads the
    // policy.
    if (!f.dmarc) {
        out << Line{Level::Problem, Texts::tr("Your domain has no DMARC record. Gmail asks bulk senders for one: add a TXT "
                                       "record \"_dmarc.%1\" with \"v=DMARC1; p=none\".").arg(f.domain)};
        return;
    }
    switch (f.dmarc->policy) {
    case DmarcRecord::Policy::None:
        out << Line{Level::Good, Texts::tr("Your domain has a DMARC record (policy \"none\": receivers are asked to take no "
                                    "action on mail that fails the checks).")};
        return;
    case DmarcRecord::Policy::Quarantine:
        out << Line{Level::Good, Texts::tr("Your domain has a DMARC record (policy \"quarantine\": mail that fails the checks "
                                    "goes to spam). Every server that sends for your domain must pass SPF or DKIM.")};
        return;
    case DmarcRecord::Policy::Reject:
        out << Line{Level::Good, Texts::tr("Your domain has a DMARC record (policy \"reject\": mail that fails the checks is "
                                    "refused). Every server that sends for your domain must pass SPF or DKIM.")};
        return;
    }
}

// AtOnce and StartTls share a line, as the connection is protected either way. Offered and
// NotOffered are kept apart because the remedy differs: the first is a setting the user can
// change, the second needs another port from the provider.
void tlsLines(const SendingFacts& f, QList<Line>& out)
{
    switch (f.tls) {
    case SendingFacts::Tls::NotTried:
        return;
    case SendingFacts::Tls::AtOnce:
    case SendingFacts::Tls::StartTls:
        out << Line{Level::Good, Texts::tr("Your mail server protects the connection (TLS).")};
        return;
    case SendingFacts::Tls::Offered:
        out << Line{Level::Problem, Texts::tr("Your mail server offers a secure connection, but you send in plain text, password "
                                       "and all: choose STARTTLS under Security... on the Options page.")};
        return;
    case SendingFacts::Tls::NotOffered:
        out << Line{Level::Problem, Texts::tr("Your mail server does not offer a secure connection on this port: your password "
                                       "and messages cross the network readable. Ask your provider for the port with "
                                       "SSL/TLS or STARTTLS and choose it under Security...")};
        return;
    case SendingFacts::Tls::Failed:
        out << Line{Level::Advice, Texts::tr("The connection to your mail server could not be tested: %1").arg(f.tlsError)};
        return;
    }
}

// An empty result is shown as the bare word for "nothing", without quotes, so that it cannot be
// mistaken for a result the server wrote, such as "none".
QString resultWord(const QString& result)
{
    return result.isEmpty() ? Texts::tr("nothing") : QStringLiteral("\"%1\"").arg(result);
}

// Each state other than Read adds at most one line and returns. Only for Read is f.arrival looked
// at, and then several lines can follow: where the message landed, what the receiving server
// found, and the unsubscribe headers.
void readbackLines(const SendingFacts& f, QList<Line>& out)
{
    switch (f.readback) {
    case SendingFacts::Readback::NotTried:
        return;
    case SendingFacts::Readback::NotSent:
        out << Line{Level::Advice, Texts::tr("The test message could not be sent (%1), so what receivers make of it could not "
                                      "be read back.").arg(f.readbackError)};
        return;
    case SendingFacts::Readback::NoMailbox:
        out << Line{Level::Advice, Texts::tr("No mailbox is set up (Check Mailbox... on the Recipients page), so the test "
                                      "message was not read back: look in your mail program whether it arrived in "
                                      "the inbox or in spam.")};
        return;
    case SendingFacts::Readback::Failed:
        out << Line{Level::Advice, Texts::tr("The test message could not be read back from your mailbox: %1").arg(f.readbackError)};
        return;
    case SendingFacts::Readback::NotFound:
        out << Line{Level::Problem, Texts::tr("The test message was not in your inbox or spam folder after %1 seconds: it may "
                                       "be late or refused. Look in your mail program, and try again later.")
                                        .arg(f.waitedSeconds)};
        return;
    case SendingFacts::Readback::Read:
        break;
    }
    const ArrivedMessage& m = f.arrival;
    if (m.junk)
        out << Line{Level::Problem, Texts::tr("The test message landed in your spam folder (\"%1\"): receivers are likely to "
                                       "treat your mailing the same way. See the other lines for why.").arg(m.folder)};
    else
        out << Line{Level::Good, Texts::tr("The test message arrived in your inbox.")};
    // Without verdicts there is nothing to judge SPF, DKIM or DMARC by. The user gets a single
    // piece of advice, and the problem lines of the other branch are left out.
    if (m.verdicts.isEmpty()) {
        out << Line{Level::Advice, Texts::tr("Your mailbox's server wrote no checks on the test message (Authentication-Results), "
                                      "so what receivers find could not be read.")};
    } else {
        const QString spf = m.verdict(QStringLiteral("spf")).result;
        const QString dkim = m.verdict(QStringLiteral("dkim")).result;
        const QString dmarc = m.verdict(QStringLiteral("dmarc")).result;
        // A missing result counts against Good here: "pass", "pass" and an empty DMARC result give
        // the summary the level Advice.
        const bool allPass = spf == QLatin1String("pass") && dkim == QLatin1String("pass") && dmarc == QLatin1String("pass");
        out << Line{allPass ? Level::Good : Level::Advice,
                    m.receivedBy.isEmpty()
                        ? Texts::tr("The receiving server found: SPF %1, DKIM %2, DMARC %3.")
                              .arg(resultWord(spf), resultWord(dkim), resultWord(dmarc))
                        : Texts::tr("The receiving server (%1) found: SPF %2, DKIM %3, DMARC %4.")
                              .arg(m.receivedBy, resultWord(spf), resultWord(dkim), resultWord(dmarc))};
        // An empty SPF result is left to the summary line; only a result other than "pass" is a
        // problem. DMARC is handled the same way below.
        if (!spf.isEmpty() && spf != QLatin1String("pass"))
            out << Line{Level::Problem, Texts::tr("The receiving server did not find your server allowed by your domain's SPF "
                                           "record: see the SPF line above.")};
        // Stricter than SPF and DMARC: an empty DKIM result is a problem too, and so is a "pass"
        // that belongs to a signature of another domain. In that last case the summary can be Good
        // while this line still follows it.
        if (dkim != QLatin1String("pass") || !m.signedByDomain)
            out << Line{Level::Problem, Texts::tr("Your message carries no valid DKIM signature of your domain: ask your mail "
                                           "provider to sign your domain's mail (DKIM) and publish the key they give "
                                           "in DNS. Gmail and Yahoo ask bulk senders for it.")};
        if (!dmarc.isEmpty() && dmarc != QLatin1String("pass"))
            out << Line{Level::Problem, Texts::tr("The message failed DMARC: neither SPF nor DKIM passed for the domain of your "
                                           "From address. Once SPF or DKIM pass for %1, so does DMARC.").arg(f.domain)};
    }
    // Four outcomes: no header gives advice; a signature of the domain that leaves out either
    // header gives a problem; one that covers both gives a good line. A header without a signature
    // of the domain adds nothing here, as there is no signature whose cover could be judged.
    if (!m.hasUnsubscribe) {
        out << Line{Level::Advice, Texts::tr("The test message has no unsubscribe header (List-Unsubscribe): Gmail and Yahoo ask "
                                      "bulk senders for a one-click unsubscribe. Set it up under Sending..., "
                                      "Unsubscribe... on the Options page.")};
    } else if (m.signedByDomain && (!m.coversUnsubscribe || !m.coversUnsubscribePost)) {
        out << Line{Level::Problem, Texts::tr("Your DKIM signature does not cover the unsubscribe headers (List-Unsubscribe and "
                                       "List-Unsubscribe-Post), as one-click unsubscribing asks (RFC 8058): ask your mail "
                                       "provider to sign them.")};
    } else if (m.signedByDomain) {
        out << Line{Level::Good, Texts::tr("Your DKIM signature covers the unsubscribe headers.")};
    }
}

} // namespace

QList<Line> SendingAdvice::lines(const SendingFacts& facts)
{
    // The order matters to the wording: the line on a failed SPF result in the read-back part
    // sends the reader to "the SPF line above", so spfLines() has to run before readbackLines().
    QList<Line> out;
    spfLines(facts, out);
    dmarcLines(facts, out);
    tlsLines(facts, out);
    readbackLines(facts, out);
    return out;
}

SmtpSecurity::Mode SendingAdvice::testedMode(SmtpSecurity::Mode chosen)
{
    // Only None is changed. A test in plain text could not tell a server that offers STARTTLS from
    // one that does not. The outcome must then go to tlsFrom() with the mode the user chose, not
    // with the one returned here.
    return chosen == SmtpSecurity::Mode::None ? SmtpSecurity::Mode::StartTls : chosen;
}

SendingFacts::Tls SendingAdvice::tlsFrom(SmtpSecurity::Mode chosen, bool ok, SmtpFailureKind kind)
{
    // A refused sign-in comes after TLS: the connection was secure.
    const bool secured = ok || kind == SmtpFailureKind::SignIn;
    // The same outcome reads differently by choice. A test that succeeds gives Offered for None,
    // since the user's own mail still goes in plain text, but StartTls for StartTls.
    switch (chosen) {
    case SmtpSecurity::Mode::None:
        if (secured)
            return SendingFacts::Tls::Offered;
        // Only NoStartTls shows that the server lacks the offer. Other failures, such as one
        // before the server could answer, say nothing about it and stay Failed.
        return kind == SmtpFailureKind::NoStartTls ? SendingFacts::Tls::NotOffered : SendingFacts::Tls::Failed;
    case SmtpSecurity::Mode::StartTls:
        if (secured)
            return SendingFacts::Tls::StartTls;
        return kind == SmtpFailureKind::NoStartTls ? SendingFacts::Tls::NotOffered : SendingFacts::Tls::Failed;
    default:
        // For the remaining modes a missing STARTTLS is no case of its own: whatever was not
        // secured is Failed.
        return secured ? SendingFacts::Tls::AtOnce : SendingFacts::Tls::Failed;
    }
}

QString SendingAdvice::domainOf(const QString& address)
{
    QString a = address.trimmed();
    // "Name <club@example.org>"
    const qsizetype open = a.lastIndexOf(QLatin1Char('<'));
    if (open >= 0)
        a = a.mid(open + 1).section(QLatin1Char('>'), 0, 0);
    // The last "@" counts, since a quoted local part may hold one: "\"a@b\"@example.org" gives
    // "example.org". No "@", or one at the very end as in "club@", gives an empty string.
    const qsizetype at = a.lastIndexOf(QLatin1Char('@'));
    if (at < 0 || at + 1 >= a.size())
        return {};
    return a.mid(at + 1).trimmed().toLower();
}
