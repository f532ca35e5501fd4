/*
 * Judges a list of addresses, one after the other, against a domain's SPF record and reports the
 * worst result. For each address, evaluate() fetches and parses a record and step() walks its
 * terms until one decides. Includes and redirects go back through evaluate() for the other domain,
 * and their result returns through a callback. All of this runs on DNS answers, so the state of
 * the current address lives in members, and a new start() has to wait for finished().
 */
#include "core/checking/SpfCheck.h"

#include <QTimer>

#include <memory>

// The walk through one domain's record. The callbacks of pending look-ups hold it by shared
// pointer, which keeps it alive between answers. An include or redirect gets a Run of its own,
// whose then leads back to the outer one.
struct SpfCheck::Run
{
    // The domain this record belongs to, which inside an include differs from m_domain. It stands
    // for "%{d}" and for terms that name no domain.
    QString domain;
    SpfRecord record;
    int depth = 0;
    Then then;
};

namespace {

// The qualifier of the term that matches decides the result: when "~all" is reached, the address
// gets SoftFail.
SpfCheck::Result resultOf(SpfRecord::Qualifier q)
{
    switch (q) {
    case SpfRecord::Qualifier::Pass: return SpfCheck::Result::Pass;
    case SpfRecord::Qualifier::Fail: return SpfCheck::Result::Fail;
    case SpfRecord::Qualifier::SoftFail: return SpfCheck::Result::SoftFail;
    case SpfRecord::Qualifier::Neutral: return SpfCheck::Result::Neutral;
    }
    return SpfCheck::Result::Neutral;
}

// How bad a result is for the sender: the verdict keeps the worst.
int weight(SpfCheck::Result r)
{
    // Only the order of the numbers counts. With one address at SoftFail (3) and another at
    // TempError (4), the verdict is TempError; one PermError outweighs everything else.
    switch (r) {
    case SpfCheck::Result::Pass: return 0;
    case SpfCheck::Result::Neutral: return 1;
    case SpfCheck::Result::None: return 2;
    case SpfCheck::Result::SoftFail: return 3;
    case SpfCheck::Result::TempError: return 4;
    case SpfCheck::Result::Fail: return 5;
    case SpfCheck::Result::PermError: return 6;
    }
    return 6;
}

bool within(const QHostAddress& address, const QHostAddress& network, int prefix4, int prefix6)
{
    if (address.protocol() != network.protocol())
        return false;
    return address.isInSubnet(network, address.protocol() == QAbstractSocket::IPv4Protocol ? prefix4 : prefix6);
}

// The macros a domain-spec may hold (RFC 7208 section 7) that name the
// domain or the address; others make the term one this check cannot follow.
std::optional<QString> expand(const QString& spec, const QString& domain, const QString& sender, const QHostAddress& ip)
{
    if (!spec.contains(QLatin1Char('%')))
        return spec;
    QString out;
    for (qsizetype i = 0; i < spec.size(); ++i) {
        if (spec.at(i) != QLatin1Char('%')) {
            out += spec.at(i);
            continue;
        }
        // A "%" at the very end leaves next null, which matches none of the forms below and ends
        // in nullopt.
        const QChar next = i + 1 < spec.size() ? spec.at(i + 1) : QChar();
        if (next == QLatin1Char('%')) { out += QLatin1Char('%'); ++i; continue; }
        if (next == QLatin1Char('_')) { out += QLatin1Char(' '); ++i; continue; }
        if (next == QLatin1Char('-')) { out += QLatin1String("%20"); ++i; continue; }
        const qsizetype close = spec.indexOf(QLatin1Char('}'), i);
        if (next != QLatin1Char('{') || close < 0)
            return std::nullopt;
        const QString macro = spec.mid(i + 2, close - i - 2).toLower();
        if (macro == QLatin1String("d"))
            out += domain;
        else if (macro == QLatin1String("o"))
            out += sender;
        else if (macro == QLatin1String("i") && ip.protocol() == QAbstractSocket::IPv4Protocol)
            out += ip.toString();
        else
            return std::nullopt;
        // Moves to the closing brace; the loop's own step then goes past it.
        i = close;
    }
    return out;
}

} // namespace

SpfCheck::SpfCheck(DnsResolver& resolver, QObject* parent)
    : QObject(parent)
    , m_resolver(resolver)
{
}

void SpfCheck::start(const QString& domain, const QList<QHostAddress>& addresses)
{
    m_domain = domain.trimmed().toLower();
    m_pending = addresses;
    m_verdict = Verdict();
    m_verdict.result = Result::Pass;
    // Read the domain's own record once for the verdict, then each address.
    m_resolver.lookUp(DnsResolver::Type::Txt, m_domain, this, [this](const DnsResolver::Answer& answer) {
        // Only fills in the record to show. A failed look-up is not handled here, because
        // evaluate() asks for the same name again for each address and reports the failure.
        for (const QString& text : answer.texts) {
            if (SpfRecord::isSpf(text))
                m_verdict.record = text;
        }
        nextAddress();
    });
}

void SpfCheck::nextAddress()
{
    if (m_pending.isEmpty()) {
        // Reached when start() was given no addresses. The Pass set at the start would otherwise
        // stand although nothing was checked.
        if (m_verdict.addresses.isEmpty())
            m_verdict.result = Result::None;
        emit finished(m_verdict);
        return;
    }
    m_address = m_pending.takeFirst();
    // The limit holds for each address on its own, and its includes and redirects draw on the same
    // count.
    m_lookups = 0;
    evaluate(m_domain, 0, [this](Result result, const QString& reason) {
        m_verdict.addresses << AddressResult{m_address, result, reason};
        // The first address always replaces the initial Pass, so that its reason is kept too.
        // After that only a strictly worse result does, and on a tie the earlier reason stays.
        if (m_verdict.addresses.size() == 1 || weight(result) > weight(m_verdict.result)) {
            m_verdict.result = result;
            m_verdict.reason = reason;
        }
        nextAddress();
    });
}

bool SpfCheck::countLookup()
{
    // Counts first, then compares: the tenth call still returns true, the eleventh false.
    return ++m_lookups <= LookupLimit;
}

// Calls then with an error or None when there is no single readable record; otherwise it hands
// then to the walk, which calls it at the end. The TXT query itself is not counted here: step()
// counts the include or redirect that leads to it.
void SpfCheck::evaluate(const QString& domain, int depth, Then then)
{
    m_resolver.lookUp(DnsResolver::Type::Txt, domain, this, [this, domain, depth, then](const DnsResolver::Answer& answer) {
        if (answer.status == DnsResolver::Answer::Status::Failed) {
            then(Result::TempError, tr("the look-up of %1 failed: %2").arg(domain, answer.error));
            return;
        }
        QStringList records;
        for (const QString& text : answer.texts) {
            if (SpfRecord::isSpf(text))
                records << text;
        }
        if (records.isEmpty()) {
            then(Result::None, tr("%1 has no SPF record").arg(domain));
            return;
        }
        if (records.size() > 1) {
            then(Result::PermError, tr("%1 has more than one SPF record").arg(domain));
            return;
        }
        // The leading "::" is needed, because inside this class Result means the enum of verdicts.
        const ::Result<SpfRecord> parsed = SpfRecord::parse(records.first());
        if (!parsed) {
            then(Result::PermError, tr("the SPF record of %1 cannot be read: %2").arg(domain, parsed.message()));
            return;
        }
        auto run = std::make_shared<Run>();
        run->domain = domain;
        run->record = parsed.value();
        run->depth = depth;
        run->then = then;
        step(run, 0);
    });
}

void SpfCheck::addressesOf(const QString& name, std::function<void(const DnsResolver::Answer&)> then)
{
    // An A or AAAA query by the family of the address being judged, since addresses of the other
    // family could not match in within().
    const auto type = m_address.protocol() == QAbstractSocket::IPv6Protocol ? DnsResolver::Type::Aaaa : DnsResolver::Type::A;
    m_resolver.lookUp(type, name, this, std::move(then));
}

// Looks at one term and either ends the walk through run->then or goes on with index + 1. For
// "v=spf1 a mx ~all", a server found by neither "a" (0) nor "mx" (1) reaches "all" (2) and gets
// SoftFail.
void SpfCheck::step(std::shared_ptr<Run> run, qsizetype index)
{
    const QList<SpfRecord::Mechanism>& terms = run->record.mechanisms;
    if (index >= terms.size()) {
        // The redirect is followed only when no term matched, so a record with "all" never gets
        // here. Without a redirect the result is Neutral.
        if (run->record.redirect.isEmpty()) {
            run->then(Result::Neutral, tr("no term of the SPF record of %1 names the server").arg(run->domain));
            return;
        }
        if (!countLookup()) {
            run->then(Result::PermError, tr("the SPF record needs more than %1 look-ups").arg(LookupLimit));
            return;
        }
        const auto target = expand(run->record.redirect, run->domain, m_domain, m_address);
        if (!target) {
            run->then(Result::PermError, tr("the redirect= of %1 cannot be followed").arg(run->domain));
            return;
        }
        evaluate(*target, run->depth + 1, [run](Result result, const QString& reason) {
            // A redirect to a domain without a record is a broken record.
            run->then(result == Result::None ? Result::PermError : result, reason);
        });
        return;
    }
    const SpfRecord::Mechanism& m = terms.at(index);
    const Result onMatch = resultOf(m.qualifier);
    const auto matched = [run, onMatch] { run->then(onMatch, QString()); };
    const auto next = [this, run, index] { step(run, index + 1); };
    const auto fail = [run](Result r, const QString& reason) { run->then(r, reason); };
    // Counted before the term is followed, so the look-up that goes over the limit is not made.
    if (SpfRecord::looksUp(m.kind) && !countLookup()) {
        fail(Result::PermError, tr("the SPF record needs more than %1 look-ups").arg(LookupLimit));
        return;
    }
    const std::optional<QString> target = m.domain.isEmpty() ? std::optional<QString>(run->domain)
                                                             : expand(m.domain, run->domain, m_domain, m_address);
    switch (m.kind) {
    case SpfRecord::Kind::All:
        matched();
        return;
    case SpfRecord::Kind::Ip4:
    case SpfRecord::Kind::Ip6:
        if (within(m_address, m.address, m.prefix4, m.prefix6))
            matched();
        else
            next();
        return;
    case SpfRecord::Kind::Ptr:
        // Discouraged (RFC 7208 5.5) and rarely what lets a server send:
        // not followed.
        next();
        return;
    default:
        break;
    }
    if (!target) {
        next(); // a macro this check does not follow: left aside
        return;
    }
    if (m.kind == SpfRecord::Kind::Include) {
        // Only a Pass of the included record is a match, and then the qualifier of the include
        // term decides: "?include:" gives Neutral. Its Fail, SoftFail or Neutral just means no
        // match, and the outer record goes on with its next term.
        evaluate(*target, run->depth + 1, [matched, next, fail, target](Result result, const QString& reason) {
            switch (result) {
            case Result::Pass: matched(); return;
            case Result::Fail:
            case Result::SoftFail:
            case Result::Neutral: next(); return;
            case Result::TempError: fail(Result::TempError, reason); return;
            case Result::None:
                fail(Result::PermError, tr("include:%1 names a domain without an SPF record").arg(*target));
                return;
            case Result::PermError: fail(Result::PermError, reason); return;
            }
        });
        return;
    }
    const auto judge = [this, m, matched, next, fail](const DnsResolver::Answer& answer) {
        if (answer.status == DnsResolver::Answer::Status::Failed) {
            fail(Result::TempError, answer.error);
            return;
        }
        for (const QHostAddress& a : answer.addresses) {
            // For exists: any address in the answer is a match, whatever its value; a and mx need
            // one whose network holds the server's address.
            if (m.kind == SpfRecord::Kind::Exists || within(m_address, a, m.prefix4, m.prefix6)) {
                matched();
                return;
            }
        }
        next();
    };
    if (m.kind == SpfRecord::Kind::A) {
        addressesOf(*target, judge);
        return;
    }
    if (m.kind == SpfRecord::Kind::Exists) {
        // Asks for A records even when the server's address is IPv6, as RFC 7208 has it for
        // exists:, which is why addressesOf() is not used.
        m_resolver.lookUp(DnsResolver::Type::A, *target, this, judge);
        return;
    }
    // mx: the addresses of each exchange, at most ten of them.
    m_resolver.lookUp(DnsResolver::Type::Mx, *target, this, [this, judge, fail](const DnsResolver::Answer& answer) {
        if (answer.status == DnsResolver::Answer::Status::Failed) {
            fail(Result::TempError, answer.error);
            return;
        }
        auto seen = std::make_shared<DnsResolver::Answer>();
        // judge takes Failed for a temporary error, so the gathered answer has to be marked Found.
        // A domain without exchanges gives an empty list, and the walk goes on with the next term.
        seen->status = DnsResolver::Answer::Status::Found;
        collect(std::make_shared<QStringList>(answer.names.mid(0, 10)), seen, judge);
    });
}

void SpfCheck::collect(std::shared_ptr<QStringList> names, std::shared_ptr<DnsResolver::Answer> seen,
                       std::function<void(const DnsResolver::Answer&)> judge)
{
    // Each call takes one name off the shared list and calls itself from the answer, so the
    // look-ups run one at a time. judge runs once, when the list is empty, and sees the addresses
    // of all the exchanges together.
    if (names->isEmpty()) {
        judge(*seen);
        return;
    }
    addressesOf(names->takeFirst(), [this, names, seen, judge](const DnsResolver::Answer& a) {
        seen->addresses << a.addresses;
        collect(names, seen, judge);
    });
}
