/*
 * Checks the parsers for SPF, DMARC and the headers of an arrived message, the SPF and domain
 * checks built on them, and the advice drawn from the facts. The parsers and the advice are called
 * directly with text or hand-made facts. SpfCheck and DomainCheck get a ZoneResolver, which
 * answers from a map but through the event loop, so those tests connect a spy, call start() and
 * wait for finished. Nearly all cases are rows of data tables; a new rule usually needs a row, not
 * a function.
 */
#include "core/checking/ArrivedMessage.h"
#include "core/checking/DmarcRecord.h"
#include "core/checking/DomainCheck.h"
#include "core/checking/SendingAdvice.h"
#include "core/checking/SpfCheck.h"
#include "core/checking/SpfRecord.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// The rules of Check My Sending, without a network: records read, the SPF
// verdict over a zone held in memory, what the receiving server wrote, and
// the words the user reads.

namespace {

// A zone in memory: "TXT example.org" -> records; "A host" -> addresses;
// "MX example.org" -> exchanges; "FAIL name" makes the look-up fail.
class ZoneResolver : public DnsResolver
{
public:
    // Names in the keys must be in lower case, since lookUp() lowers the name it is asked for
    // before it searches.
    QMap<QString, QStringList> zone;
    // Every look-up in the order asked, repeats included, so that a test can count them.
    QStringList asked;

    void lookUp(Type type, const QString& name, QObject* context, Done done) override
    {
        // Indexed by the value of Type, so the order here must follow the enum's. A type added
        // there needs its word here, or the index runs past the end.
        static const char* names[] = {"TXT", "A", "AAAA", "MX"};
        const QString key = QLatin1String(names[static_cast<int>(type)]) + QLatin1Char(' ') + name.toLower();
        asked << key;
        Answer answer;
        // Tested before the key and by name alone: a FAIL entry makes every type of look-up for
        // that name fail, even where records are present.
        if (zone.contains(QStringLiteral("FAIL ") + name.toLower())) {
            answer.status = Answer::Status::Failed;
            answer.error = QStringLiteral("no answer");
        } else if (!zone.contains(key)) {
            answer.status = Answer::Status::NoRecord;
        } else {
            answer.status = Answer::Status::Found;
            for (const QString& value : zone.value(key)) {
                if (type == Type::Txt)
                    answer.texts << value;
                else if (type == Type::Mx)
                    answer.names << value;
                else
                    answer.addresses << QHostAddress(value);
            }
        }
        // Never from inside the call, as the real look-ups.
        QTimer::singleShot(0, context, [done, answer] { done(answer); });
    }
};

// Writes a parsed record back as text in one fixed form, so that a row can compare a whole record
// at once. The qualifier is always written, "+" too, and a redirect comes last wherever it stood.
QString describe(const SpfRecord& record)
{
    QStringList out;
    for (const SpfRecord::Mechanism& m : record.mechanisms) {
        // Both tables are indexed by enum values, so their order must stay that of the qualifiers
        // and kinds in SpfRecord.
        static const char* q = "+-~?";
        static const char* kinds[] = {"all", "include", "a", "mx", "ptr", "ip4", "ip6", "exists"};
        QString term = QLatin1Char(q[static_cast<int>(m.qualifier)]) + QLatin1String(kinds[static_cast<int>(m.kind)]);
        if (!m.domain.isEmpty())
            term += QLatin1Char(':') + m.domain;
        if (!m.address.isNull())
            term += QLatin1Char(':') + m.address.toString();
        // 32 and 128 are the full lengths and are left out: "/32" on an IPv4 address therefore
        // reads the same here as no prefix at all.
        if (m.prefix4 != 32)
            term += QStringLiteral("/%1").arg(m.prefix4);
        // The IPv6 length gets two slashes, as in the dual form "a/24//64". It is written so for
        // ip6 terms as well, which is why a row expects "2001:db8:://32" from "2001:db8::/32".
        if (m.prefix6 != 128)
            term += QStringLiteral("//%1").arg(m.prefix6);
        out << term;
    }
    if (!record.redirect.isEmpty())
        out << QStringLiteral("redirect=") + record.redirect;
    return out.join(QLatin1Char(' '));
}

using Zone = QMap<QString, QStringList>;

// A header folded over several lines, with comments in parentheses between the results. The domain
// stands in header.i after an "@", and the policy in the DMARC comment must not be taken for the
// result.
const char* GmailResults =
    "Authentication-Results: mx.google.com;\r\n"
    "       dkim=pass header.i=@club.example header.s=sel1 header.b=AbCdEf12;\r\n"
    "       spf=pass (google.com: domain of secretary@club.example designates 192.0.2.25 as permitted sender) "
    "smtp.mailfrom=secretary@club.example;\r\n"
    "       dmarc=pass (p=NONE sp=NONE dis=NONE) header.from=club.example\r\n";
// Here the folds fall inside single results, some semicolons have no space after them, and
// "compauth" is one more method that none of the tests asks for.
const char* MicrosoftResults =
    "Authentication-Results: spf=softfail (sender IP is 192.0.2.25)\r\n"
    " smtp.mailfrom=club.example; dkim=none (message not signed)\r\n"
    " header.d=none;dmarc=fail action=oreject header.from=club.example;compauth=fail\r\n"
    " reason=001\r\n";

} // namespace

// A type needs this before it can be stored in a QVariant, as the columns of a data table are. The
// macro has to stand at global scope, hence outside the unnamed namespace above.
Q_DECLARE_METATYPE(SpfCheck::Result)
Q_DECLARE_METATYPE(SendingFacts)
Q_DECLARE_METATYPE(SendingAdvice::Line::Level)

class tst_SendingRules : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs these by name: spfRecord_data() fills the table, then spfRecord() runs once
    // for each row. A _data slot whose name does not match is not used.
    void spfRecord_data();
    void spfRecord();
    void spfVerdict_data();
    void spfVerdict();
    void includeLoopEndsWithinTheLimit();
    void dmarcRecord_data();
    void dmarcRecord();
    void authenticationResults_data();
    void authenticationResults();
    void dkimCoverage_data();
    void dkimCoverage();
    void advice_data();
    void advice();
    void tlsFromTheConnectionTest_data();
    void tlsFromTheConnectionTest();
    void domainCheck();
    void dmarcOfTheOrganisation_data();
    void dmarcOfTheOrganisation();
};

void tst_SendingRules::spfRecord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("terms"); // empty: cannot be read

    QTest::newRow("plain") << "v=spf1 ip4:192.0.2.0/24 include:_spf.provider.example ~all"
                           << "+ip4:192.0.2.0/24 +include:_spf.provider.example ~all";
    // The version and the mechanism names are read in any case. A term without a sign counts as
    // "+"; the other three signs are kept.
    QTest::newRow("qualifiers and case") << "V=SPF1 -A ?MX:mail.example/28 +all" << "-a ?mx:mail.example/28 +all";
    // 24 is the length for IPv4 addresses of the host and 64 the one for IPv6.
    QTest::newRow("dual prefix") << "v=spf1 a:host.example/24//64 -all" << "+a:host.example/24//64 -all";
    QTest::newRow("ip6") << "v=spf1 ip6:2001:db8::/32 -all" << "+ip6:2001:db8:://32 -all";
    // The "exp" modifier is accepted, but describe() has nothing to show for it. The redirect is
    // kept apart from the mechanisms.
    QTest::newRow("redirect, exp left aside") << "v=spf1 exp=explain.example redirect=_spf.example"
                                              << "redirect=_spf.example";
    QTest::newRow("extra spaces") << "  v=spf1   mx   -all  " << "+mx -all";
    // The one row where empty terms do not mean an error: a version alone is a valid record
    // without terms. spfRecord() treats this text apart.
    QTest::newRow("bare version") << "v=spf1" << "";
    // The version must be a whole word; "v=spf10" begins with the right letters and is still
    // refused.
    QTest::newRow("not spf") << "v=spf10 -all" << "";
    QTest::newRow("unknown mechanism") << "v=spf1 ip5:1.2.3.4 -all" << "";
    QTest::newRow("ip4 without address") << "v=spf1 ip4 -all" << "";
    // The value is a valid address, but of the other family, which is an error of the record and
    // not a term that simply never matches.
    QTest::newRow("ip4 with a v6 address") << "v=spf1 ip4:2001:db8::1 -all" << "";
    QTest::newRow("prefix too long") << "v=spf1 ip4:192.0.2.0/33 -all" << "";
    // The colon is there with nothing after it. That is refused just as a missing value is,
    // instead of falling back to the domain itself as "a" and "mx" do.
    QTest::newRow("include without domain") << "v=spf1 include: -all" << "";
    QTest::newRow("two redirects") << "v=spf1 redirect=a.example redirect=b.example" << "";
    QTest::newRow("all with value") << "v=spf1 all:x" << "";
}

void tst_SendingRules::spfRecord()
{
    QFETCH(QString, text);
    QFETCH(QString, terms);
    const Result<SpfRecord> record = SpfRecord::parse(text);
    // Leaves before the general rule below, by which empty terms stand for a record that cannot be
    // read.
    if (text == QLatin1String("v=spf1")) {
        QVERIFY(record);
        QCOMPARE(describe(record.value()), QString());
        return;
    }
    QCOMPARE(record.ok(), !terms.isEmpty());
    if (record)
        QCOMPARE(describe(record.value()), terms);
    else
        QVERIFY(!record.message().isEmpty());
}

void tst_SendingRules::spfVerdict_data()
{
    QTest::addColumn<Zone>("zone");
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<SpfCheck::Result>("result");

    // The key of the checked domain's own record; spfVerdict() always starts at club.example, so
    // the rows must keep to that name.
    const QString txt = QStringLiteral("TXT club.example");
    using R = SpfCheck::Result;
    // The name has a TXT record, but it is not an SPF one. Other texts are passed over, and the
    // result is None, not an error.
    QTest::newRow("no record") << Zone{{txt, {"some other text"}}} << QStringList{"192.0.2.25"} << R::None;
    QTest::newRow("ip4 in range") << Zone{{txt, {"v=spf1 ip4:192.0.2.0/24 -all"}}} << QStringList{"192.0.2.25"} << R::Pass;
    QTest::newRow("ip4 out of range") << Zone{{txt, {"v=spf1 ip4:192.0.2.0/28 -all"}}} << QStringList{"192.0.2.25"} << R::Fail;
    QTest::newRow("softfail at the end") << Zone{{txt, {"v=spf1 ip4:198.51.100.1 ~all"}}} << QStringList{"192.0.2.25"}
                                         << R::SoftFail;
    // When no term matches and the record has neither "all" nor a redirect, the result is Neutral.
    QTest::newRow("no all: neutral") << Zone{{txt, {"v=spf1 ip4:198.51.100.1"}}} << QStringList{"192.0.2.25"} << R::Neutral;
    QTest::newRow("ip6") << Zone{{txt, {"v=spf1 ip6:2001:db8::/32 -all"}}} << QStringList{"2001:db8::25"} << R::Pass;
    // A length of 0 matches every IPv4 address, yet the IPv6 one must not match and reaches
    // "-all".
    QTest::newRow("ip4 term does not take v6") << Zone{{txt, {"v=spf1 ip4:0.0.0.0/0 -all"}}} << QStringList{"2001:db8::25"}
                                               << R::Fail;
    QTest::newRow("a of the domain") << Zone{{txt, {"v=spf1 a -all"}}, {"A club.example", {"192.0.2.25"}}}
                                     << QStringList{"192.0.2.25"} << R::Pass;
    QTest::newRow("a with prefix") << Zone{{txt, {"v=spf1 a:web.example/24 -all"}}, {"A web.example", {"192.0.2.1"}}}
                                   << QStringList{"192.0.2.25"} << R::Pass;
    // Only the second exchange has the address, so the check must go through all of them and not
    // stop at the first.
    QTest::newRow("mx") << Zone{{txt, {"v=spf1 mx -all"}}, {"MX club.example", {"mx1.example", "mx2.example"}},
                                {"A mx1.example", {"198.51.100.1"}}, {"A mx2.example", {"192.0.2.25"}}}
                        << QStringList{"192.0.2.25"} << R::Pass;
    QTest::newRow("include passes") << Zone{{txt, {"v=spf1 include:_spf.provider.example -all"}},
                                            {"TXT _spf.provider.example", {"v=spf1 ip4:192.0.2.0/24 ~all"}}}
                                    << QStringList{"192.0.2.25"} << R::Pass;
    // The included record says Fail for this address. An include matches only on a pass, so the
    // outer record goes on to its own "~all" and gives SoftFail.
    QTest::newRow("include's fail is no match") << Zone{{txt, {"v=spf1 include:_spf.provider.example ~all"}},
                                                        {"TXT _spf.provider.example", {"v=spf1 ip4:198.51.100.0/24 -all"}}}
                                                << QStringList{"192.0.2.25"} << R::SoftFail;
    // The pass travels up two levels: b.example names the address, so the include in a.example
    // matches, and with it the one in club.example.
    QTest::newRow("nested include") << Zone{{txt, {"v=spf1 include:a.example -all"}},
                                            {"TXT a.example", {"v=spf1 include:b.example"}},
                                            {"TXT b.example", {"v=spf1 ip4:192.0.2.25"}}}
                                    << QStringList{"192.0.2.25"} << R::Pass;
    // An include that leads to a domain without an SPF record is an error. It does not count as no
    // match, which would have given Fail by "-all".
    QTest::newRow("include of no record") << Zone{{txt, {"v=spf1 include:nothing.example -all"}}}
                                          << QStringList{"192.0.2.25"} << R::PermError;
    QTest::newRow("redirect") << Zone{{txt, {"v=spf1 redirect=_spf.provider.example"}},
                                      {"TXT _spf.provider.example", {"v=spf1 ip4:192.0.2.25 -all"}}}
                              << QStringList{"192.0.2.25"} << R::Pass;
    // The address matches "-ip4", so the result is settled before the redirect. Following it would
    // have found "+all" and passed.
    QTest::newRow("redirect after no match only") << Zone{{txt, {"v=spf1 -ip4:192.0.2.25 redirect=_spf.provider.example"}},
                                                          {"TXT _spf.provider.example", {"v=spf1 +all"}}}
                                                  << QStringList{"192.0.2.25"} << R::Fail;
    // More than one SPF record is an error in itself, whatever each of them says.
    QTest::newRow("two records") << Zone{{txt, {"v=spf1 -all", "v=spf1 +all"}}} << QStringList{"192.0.2.25"} << R::PermError;
    QTest::newRow("broken record") << Zone{{txt, {"v=spf1 ip4:300.1.1.1 -all"}}} << QStringList{"192.0.2.25"}
                                   << R::PermError;
    // A failed look-up may succeed later, so it gives TempError. It must not count as no match,
    // which would end in Fail.
    QTest::newRow("look-up fails") << Zone{{txt, {"v=spf1 include:down.example -all"}}, {"FAIL down.example", {}}}
                                   << QStringList{"192.0.2.25"} << R::TempError;
    // The IPv4 address passes and the IPv6 one reaches "-all". One address that fails makes the
    // whole verdict Fail.
    QTest::newRow("every address must pass") << Zone{{txt, {"v=spf1 ip4:192.0.2.25 -all"}}}
                                             << QStringList{"192.0.2.25", "2001:db8::25"} << R::Fail;
    // The macro stands for the domain being checked, so the include asks for _spf.club.example.
    // Without expansion that name would not be found and the row would give PermError.
    QTest::newRow("macro for the domain") << Zone{{txt, {"v=spf1 include:_spf.%{d} -all"}},
                                                  {"TXT _spf.club.example", {"v=spf1 ip4:192.0.2.25"}}}
                                          << QStringList{"192.0.2.25"} << R::Pass;
    QStringList eleven;
    // The record is still empty here and is put in under the same key once all of its terms are
    // joined.
    Zone many{{txt, {}}};
    QString record = QStringLiteral("v=spf1");
    for (int i = 0; i < 11; ++i) {
        record += QStringLiteral(" a:h%1.example").arg(i);
        many.insert(QStringLiteral("A h%1.example").arg(i), {"198.51.100.1"});
    }
    many[txt] = {record + QStringLiteral(" ip4:192.0.2.25 -all")};
    // The ip4 term at the end names the address and would pass, but the eleventh "a" term comes
    // before it and exceeds the limit of 10. So the row also shows that the limit ends the check
    // at once.
    QTest::newRow("eleven look-ups") << many << QStringList{"192.0.2.25"} << R::PermError;
    record = QStringLiteral("v=spf1");
    Zone ten{{txt, {}}};
    for (int i = 0; i < 10; ++i) {
        record += QStringLiteral(" a:h%1.example").arg(i);
        ten.insert(QStringLiteral("A h%1.example").arg(i), {"198.51.100.1"});
    }
    ten[txt] = {record + QStringLiteral(" ip4:192.0.2.25 -all")};
    // Exactly ten look-ups are allowed. The ip4 term needs none, so it is still reached and
    // passes.
    QTest::newRow("ten look-ups") << ten << QStringList{"192.0.2.25"} << R::Pass;
}

void tst_SendingRules::spfVerdict()
{
    QFETCH(Zone, zone);
    QFETCH(QStringList, addresses);
    QFETCH(SpfCheck::Result, result);
    ZoneResolver resolver;
    resolver.zone = zone;
    SpfCheck check(resolver);
    // Connected before start(), so the signal cannot be missed. The resolver answers only from the
    // event loop, which wait() runs.
    QSignalSpy done(&check, &SpfCheck::finished);
    QList<QHostAddress> list;
    for (const QString& a : addresses)
        list << QHostAddress(a);
    check.start(QStringLiteral("club.example"), list);
    QVERIFY(done.wait(5000));
    // The verdict must come once, also when several addresses or nested records were looked up.
    QCOMPARE(done.size(), 1);
    const auto verdict = done.first().first().value<SpfCheck::Verdict>();
    QCOMPARE(verdict.result, result);
    // One entry for each address asked about, even where an error ended the check.
    QCOMPARE(verdict.addresses.size(), addresses.size());
    // The reason is part of the words the user gets for a broken record, so the two error results
    // must not leave it empty.
    if (result == SpfCheck::Result::PermError || result == SpfCheck::Result::TempError)
        QVERIFY(!verdict.reason.isEmpty());
}

void tst_SendingRules::includeLoopEndsWithinTheLimit()
{
    // Two domains that include each other: the limit ends it, as an error.
    ZoneResolver resolver;
    // Without a limit the check would go from one to the other for ever. Each include takes one
    // look-up from the same count, however deep it is nested, so the count runs out.
    resolver.zone = {{"TXT club.example", {"v=spf1 include:other.example -all"}},
                     {"TXT other.example", {"v=spf1 include:club.example -all"}}};
    SpfCheck check(resolver);
    QSignalSpy done(&check, &SpfCheck::finished);
    check.start(QStringLiteral("club.example"), {QHostAddress(QStringLiteral("192.0.2.25"))});
    QVERIFY(done.wait(5000));
    QCOMPARE(done.first().first().value<SpfCheck::Verdict>().result, SpfCheck::Result::PermError);
    // The domain's own record once for the verdict, then at most the limit's
    // includes and the first evaluation.
    QVERIFY2(resolver.asked.size() <= SpfCheck::LookupLimit + 2, qPrintable(resolver.asked.join(QLatin1Char(','))));
}

void tst_SendingRules::dmarcRecord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    // Only compared in rows that can be read; the 0 in the others is a filler, not a policy.
    QTest::addColumn<int>("policy");

    QTest::newRow("none") << "v=DMARC1; p=none" << true << int(DmarcRecord::Policy::None);
    QTest::newRow("reject, reports") << "v=DMARC1;p=reject;rua=mailto:d@club.example" << true << int(DmarcRecord::Policy::Reject);
    // Spaces around tags, "=" and ";" are ignored and the policy is read in any case. The extra
    // "pct" tag does no harm.
    QTest::newRow("quarantine, spaces") << "v=DMARC1 ;  p = Quarantine ; pct=50" << true << int(DmarcRecord::Policy::Quarantine);
    QTest::newRow("no policy") << "v=DMARC1; rua=mailto:d@club.example" << false << 0;
    QTest::newRow("unknown policy") << "v=DMARC1; p=block" << false << 0;
    // The policy must come straight after the version. This text has a valid "p=none", only in the
    // wrong place, and is refused.
    QTest::newRow("policy not second") << "v=DMARC1; rua=mailto:d@club.example; p=none" << false << 0;
    QTest::newRow("wrong version") << "v=DMARC2; p=none" << false << 0;
    // Unlike the version of an SPF record, this one must be in capitals.
    QTest::newRow("lower-case version") << "v=dmarc1; p=none" << false << 0;
}

void tst_SendingRules::dmarcRecord()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, policy);
    const Result<DmarcRecord> record = DmarcRecord::parse(text);
    QCOMPARE(record.ok(), ok);
    // The policy is read through the Result only after ok, since a refused text has no record,
    // just a message.
    if (ok)
        QCOMPARE(int(record->policy), policy);
    else
        QVERIFY(!record.message().isEmpty());
}

void tst_SendingRules::authenticationResults_data()
{
    QTest::addColumn<QByteArray>("headers");
    // The name the receiving server gives itself at the start of the header; empty where it gives
    // none. In the next three columns, empty means that the header has no result for that method.
    QTest::addColumn<QString>("receivedBy");
    QTest::addColumn<QString>("spf");
    QTest::addColumn<QString>("dkim");
    QTest::addColumn<QString>("dmarc");

    QTest::newRow("gmail") << QByteArray(GmailResults) << "mx.google.com" << "pass" << "pass" << "pass";
    // Microsoft 365 writes no authserv-id of a host: the first word is the method.
    QTest::newRow("microsoft 365") << QByteArray(MicrosoftResults) << "" << "softfail" << "none" << "fail";
    // The semicolon in the parentheses does not end a result. Splitting there would find the
    // "dkim=fail" of the comment before the real "dkim=pass". The DMARC column stays empty because
    // the header does not mention it.
    QTest::newRow("comments with semicolons") << QByteArray("Authentication-Results: mx.example; spf=fail (a; dkim=fail) "
                                                            "smtp.mailfrom=x; dkim=pass\r\n")
                                              << "mx.example" << "fail" << "pass" << "";
    // The "1" after the name is the version of the format and is not part of the name. "none" says
    // that no method was checked, so all three stay empty.
    QTest::newRow("version and none") << QByteArray("Authentication-Results: mx.example 1; none\r\n") << "mx.example"
                                      << "" << "" << "";
    // The topmost is the receiving server's; one below could be the sender's own.
    QTest::newRow("topmost only") << QByteArray("Authentication-Results: mx.example; spf=fail\r\n"
                                                "Authentication-Results: forged.example; spf=pass; dkim=pass; dmarc=pass\r\n")
                                  << "mx.example" << "fail" << "" << "";
}

void tst_SendingRules::authenticationResults()
{
    QFETCH(QByteArray, headers);
    QFETCH(QString, receivedBy);
    QFETCH(QString, spf);
    QFETCH(QString, dkim);
    QFETCH(QString, dmarc);
    // The blank line ends the headers. The body holds text that looks like a result and must not
    // be read: in the "version and none" row it would show as an SPF pass.
    const ArrivedMessage m = ArrivedMessage::read(headers + "Subject: test\r\n\r\nspf=pass in the body\r\n",
                                                  QStringLiteral("club.example"));
    QCOMPARE(m.receivedBy, receivedBy);
    QCOMPARE(m.verdict(QStringLiteral("spf")).result, spf);
    QCOMPARE(m.verdict(QStringLiteral("dkim")).result, dkim);
    QCOMPARE(m.verdict(QStringLiteral("dmarc")).result, dmarc);
}

void tst_SendingRules::dkimCoverage_data()
{
    QTest::addColumn<QByteArray>("headers");
    // Whether a signature by the checked domain, or by one above it, was found. The two columns
    // after it tell which headers the chosen signature covers.
    QTest::addColumn<bool>("ours");
    QTest::addColumn<bool>("unsubscribe");
    QTest::addColumn<bool>("post");

    // The list of signed headers is folded in the middle, so its parts must be joined and the
    // white space around each name dropped.
    QTest::newRow("both, folded") << QByteArray("DKIM-Signature: v=1; a=rsa-sha256; d=club.example; s=sel1;\r\n"
                                                "\th=From:To:Subject:List-Unsubscribe:\r\n"
                                                "\t List-Unsubscribe-Post; bh=x; b=y\r\n")
                                  << true << true << true;
    // Header names compare in any case. "list-unsubscribe" must be matched as a whole name, and
    // signing it does not cover the Post header.
    QTest::newRow("unsubscribe only") << QByteArray("DKIM-Signature: d=club.example; h=from:list-unsubscribe; b=y\r\n")
                                      << true << true << false;
    QTest::newRow("neither") << QByteArray("DKIM-Signature: d=club.example; h=from:to:subject; b=y\r\n") << true << false << false;
    // A parent domain's signature aligns; a provider's own signature is a fallback only.
    QTest::newRow("parent domain") << QByteArray("DKIM-Signature: d=example; h=list-unsubscribe:list-unsubscribe-post\r\n")
                                   << true << true << true;
    // The provider's signature covers neither header. Taking the first one found would give false
    // in all three columns; the domain's own wins wherever it stands.
    QTest::newRow("provider's first, then ours") << QByteArray("DKIM-Signature: d=provider.example; h=from\r\n"
                                                               "DKIM-Signature: d=club.example; h=list-unsubscribe:"
                                                               "list-unsubscribe-post\r\n")
                                                 << true << true << true;
    // The coverage of two signatures is not added up. The provider's covers the Post header, but
    // the domain's own does not, so the last column is false.
    QTest::newRow("ours first, then the provider's") << QByteArray("DKIM-Signature: d=club.example; h=list-unsubscribe\r\n"
                                                                   "DKIM-Signature: d=provider.example; h=list-unsubscribe:"
                                                                   "list-unsubscribe-post\r\n")
                                                     << true << true << false;
    // "ub.example" is the end of the text "club.example" but not a parent of it: the match must
    // fall on a dot. So the signature is not ours, and its coverage is still reported because
    // there is no better one.
    QTest::newRow("look-alike domain") << QByteArray("DKIM-Signature: d=ub.example; h=list-unsubscribe\r\n") << false
                                       << true << false;
}

void tst_SendingRules::dkimCoverage()
{
    QFETCH(QByteArray, headers);
    QFETCH(bool, ours);
    QFETCH(bool, unsubscribe);
    QFETCH(bool, post);
    // The message does have the header that the signatures may cover, so hasUnsubscribe must be
    // true in each row, whatever was signed.
    const ArrivedMessage m = ArrivedMessage::read(headers + "List-Unsubscribe: <mailto:u@club.example>\r\n\r\n",
                                                  QStringLiteral("club.example"));
    QCOMPARE(m.signedByDomain, ours);
    QCOMPARE(m.coversUnsubscribe, unsubscribe);
    QCOMPARE(m.coversUnsubscribePost, post);
    QVERIFY(m.hasUnsubscribe);
}

void tst_SendingRules::advice_data()
{
    QTest::addColumn<SendingFacts>("facts");
    QTest::addColumn<SendingAdvice::Line::Level>("level");
    QTest::addColumn<QString>("says"); // a line of that level holds this

    // The starting point of the rows: only the two names are set. Each row changes a copy, and
    // addRow's stream keeps the value as it is then, so later changes do not reach rows already
    // made.
    SendingFacts base;
    base.domain = QStringLiteral("club.example");
    base.server = QStringLiteral("smtp.provider.example");
    using Level = SendingAdvice::Line::Level;
    using Step = SendingFacts::Step;

    SendingFacts f = base;
    // Done with no text, record or error means that the question was answered and there is no
    // DMARC record.
    f.dmarcLookup = Step::Done;
    QTest::newRow("no dmarc") << f << Level::Problem
                              << "Your domain has no DMARC record. Gmail asks bulk senders for one: add a TXT record "
                                 "\"_dmarc.club.example\" with \"v=DMARC1; p=none\".";
    f = base;
    f.dmarcLookup = Step::Done;
    f.dmarcText = QStringLiteral("v=DMARC1; p=block");
    // With an error present the advice is to correct the record that exists, not to add one.
    f.dmarcError = QStringLiteral("its policy \"block\" is none of none, quarantine or reject");
    QTest::newRow("broken dmarc") << f << Level::Problem << "Correct the TXT record \"_dmarc.club.example\"";
    f = base;
    f.dmarcLookup = Step::Done;
    f.dmarc = DmarcRecord{DmarcRecord::Policy::None, {}, 100, {}};
    QTest::newRow("dmarc none") << f << Level::Good << "policy \"none\"";
    f = base;
    // Both look-ups count as done, which the SPF rows below rely on: they go on from this f
    // without resetting it.
    f.serverLookup = Step::Done;
    f.spfLookup = Step::Done;
    f.spf.result = SpfCheck::Result::None;
    QTest::newRow("no spf") << f << Level::Problem << "add a TXT record at club.example with \"v=spf1 a:smtp.provider.example ~all\"";
    f.spf.result = SpfCheck::Result::Fail;
    f.spf.addresses = {{QHostAddress(QStringLiteral("192.0.2.25")), SpfCheck::Result::Fail, {}}};
    QTest::newRow("spf names another server") << f << Level::Problem << "does not name the server you send through "
                                                                        "(smtp.provider.example, 192.0.2.25), so receivers may "
                                                                        "refuse your mail or put it in spam: add "
                                                                        "\"a:smtp.provider.example\"";
    // Taken while f holds the Fail verdict with its address, before the rows below change f.
    SendingFacts byAddress = f;
    byAddress.server = QStringLiteral("192.0.2.25");
    // An address cannot go into an "a:" term, which takes a host name, so the advice has to offer
    // "ip4:" here and "ip6:" for the IPv6 server below.
    QTest::newRow("server given as an address") << byAddress << Level::Problem << "add \"ip4:192.0.2.25\"";
    byAddress.spf.result = SpfCheck::Result::None;
    byAddress.server = QStringLiteral("2001:db8::25");
    QTest::newRow("no spf, server given as an address") << byAddress << Level::Problem << "\"v=spf1 ip6:2001:db8::25 ~all\"";
    f.spf.result = SpfCheck::Result::Pass;
    QTest::newRow("spf pass") << f << Level::Good << "allows the server you send through (smtp.provider.example)";
    f.spf.result = SpfCheck::Result::PermError;
    // Set as the check would report it; the advice must carry the reason on to the user word for
    // word.
    f.spf.reason = QStringLiteral("the SPF record needs more than 10 look-ups");
    QTest::newRow("spf broken") << f << Level::Problem << "is broken: the SPF record needs more than 10 look-ups";
    // Back to the starting point, or the SPF facts of the rows above would add lines of their own.
    f = base;
    f.serverLookup = Step::Failed;
    f.serverError = QStringLiteral("the name has no address");
    QTest::newRow("server unknown") << f << Level::Problem << "could not be looked up (the name has no address)";
    f = base;
    f.tls = SendingFacts::Tls::Offered;
    QTest::newRow("tls offered, unused") << f << Level::Problem << "choose STARTTLS under Security...";
    f.tls = SendingFacts::Tls::NotOffered;
    QTest::newRow("tls not offered") << f << Level::Problem << "does not offer a secure connection";
    f.tls = SendingFacts::Tls::StartTls;
    QTest::newRow("tls") << f << Level::Good << "protects the connection (TLS)";

    // The facts of a test message that was found again in the mailbox. The rows from here on build
    // on one another, so their order matters.
    SendingFacts read = base;
    read.readback = SendingFacts::Readback::Read;
    // Built by the real parser, so these rows also depend on how it reads the headers. The
    // signature covers List-Unsubscribe but not its Post header, which the "unsubscribe not
    // signed" row needs.
    read.arrival = ArrivedMessage::read(QByteArray(GmailResults) + "DKIM-Signature: d=club.example; h=from:list-unsubscribe\r\n"
                                                                   "List-Unsubscribe: <mailto:u@club.example>\r\n\r\n",
                                        base.domain);
    // read() gets only the message and the domain, so where the message landed has to be set by
    // hand.
    read.arrival.folder = QStringLiteral("[Gmail]/Spam");
    read.arrival.junk = true;
    QTest::newRow("in spam") << read << Level::Problem << "landed in your spam folder (\"[Gmail]/Spam\")";
    QTest::newRow("verdicts") << read << Level::Good << "The receiving server (mx.google.com) found: SPF \"pass\", DKIM "
                                                        "\"pass\", DMARC \"pass\".";
    QTest::newRow("unsubscribe not signed") << read << Level::Problem << "does not cover the unsubscribe headers";
    // The new value replaces the whole arrival, the folder and the junk mark included. That is why
    // the "inbox" row below can expect the inbox. No signature and no unsubscribe header are left
    // either.
    read.arrival = ArrivedMessage::read(QByteArray(MicrosoftResults) + "\r\n", base.domain);
    // Without a server name the sentence has no parentheses. As the verdicts are not all "pass",
    // the line is Advice and no longer Good.
    QTest::newRow("verdicts, no server named") << read << Level::Advice << "The receiving server found: SPF \"softfail\", "
                                                                           "DKIM \"none\", DMARC \"fail\".";
    QTest::newRow("no dkim") << read << Level::Problem << "no valid DKIM signature of your domain";
    QTest::newRow("dmarc failed") << read << Level::Problem << "The message failed DMARC";
    QTest::newRow("no unsubscribe header") << read << Level::Advice << "has no unsubscribe header";
    QTest::newRow("inbox") << read << Level::Good << "arrived in your inbox";
    // The arrival from above is still in the facts; the readback state must decide that the
    // message was not found.
    read.readback = SendingFacts::Readback::NotFound;
    read.waitedSeconds = 60;
    QTest::newRow("not arrived") << read << Level::Problem << "after 60 seconds";
    read.readback = SendingFacts::Readback::NoMailbox;
    QTest::newRow("no mailbox") << read << Level::Advice << "No mailbox is set up";
}

void tst_SendingRules::advice()
{
    QFETCH(SendingFacts, facts);
    QFETCH(SendingAdvice::Line::Level, level);
    QFETCH(QString, says);
    const QList<SendingAdvice::Line> lines = SendingAdvice::lines(facts);
    QStringList shown;
    // It is enough that one line has both the level and the words. Other lines may appear beside
    // it, so a row does not show that nothing else was said.
    bool found = false;
    for (const SendingAdvice::Line& line : lines) {
        // Every line is collected with its level, so that a failed row prints what the user would
        // have read.
        shown << QString::number(int(line.level)) + QLatin1Char(' ') + line.text;
        found = found || (line.level == level && line.text.contains(says));
    }
    QVERIFY2(found, qPrintable(shown.join(QLatin1Char('\n'))));
}

void tst_SendingRules::tlsFromTheConnectionTest_data()
{
    // The chosen mode, the kind of failure and the result are all passed as int, so none of the
    // three enums needs a metatype.
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("tls");

    using M = SmtpSecurity::Mode;
    using K = SmtpFailureKind;
    using T = SendingFacts::Tls;
    QTest::newRow("tls at once") << int(M::ImplicitTls) << true << int(K::None) << int(T::AtOnce);
    QTest::newRow("starttls") << int(M::StartTls) << true << int(K::None) << int(T::StartTls);
    // The test failed as a whole, but only at the sign-in. The failure has nothing to do with the
    // connection's security, so the result is still StartTls.
    QTest::newRow("starttls, sign-in refused") << int(M::StartTls) << false << int(K::SignIn) << int(T::StartTls);
    QTest::newRow("starttls missing") << int(M::StartTls) << false << int(K::NoStartTls) << int(T::NotOffered);
    // With no security chosen the test tries STARTTLS all the same, as testedMode() says. Success
    // therefore means that the server offers what the user has not turned on.
    QTest::newRow("plain, server offers it") << int(M::None) << true << int(K::None) << int(T::Offered);
    // The same missing STARTTLS gives NotOffered whether the user chose it or chose no security.
    QTest::newRow("plain, server has none") << int(M::None) << false << int(K::NoStartTls) << int(T::NotOffered);
    // No connection came about, so nothing is known of what the server offers. The result is
    // Failed, not NotOffered.
    QTest::newRow("unreachable") << int(M::ImplicitTls) << false << int(K::Network) << int(T::Failed);
    QTest::newRow("bad certificate") << int(M::ImplicitTls) << false << int(K::Tls) << int(T::Failed);
}

void tst_SendingRules::tlsFromTheConnectionTest()
{
    QFETCH(int, chosen);
    QFETCH(bool, ok);
    QFETCH(int, kind);
    QFETCH(int, tls);
    QCOMPARE(int(SendingAdvice::tlsFrom(SmtpSecurity::Mode(chosen), ok, SmtpFailureKind(kind))), tls);
    // The rows with no security chosen only make sense by this rule: a test without STARTTLS could
    // not tell whether the server offers it.
    QCOMPARE(SendingAdvice::testedMode(SmtpSecurity::Mode::None), SmtpSecurity::Mode::StartTls);
}

void tst_SendingRules::domainCheck()
{
    // The server's name, its addresses, the SPF verdict and DMARC, in one run.
    ZoneResolver resolver;
    // The SPF record names the IPv4 network only, and the DMARC name has another text beside the
    // record, which must be passed over.
    resolver.zone = {{"A smtp.provider.example", {"192.0.2.25"}},
                     {"AAAA smtp.provider.example", {"2001:db8::25"}},
                     {"TXT club.example", {"v=spf1 ip4:192.0.2.0/24 -all"}},
                     {"TXT _dmarc.club.example", {"some text", "v=DMARC1; p=quarantine"}}};
    DomainCheck check(resolver);
    QSignalSpy done(&check, &DomainCheck::finished);
    // The sender comes as it may stand in a From line: a display name, angle brackets and
    // capitals. The domain must come out bare and in lower case, as the zone's keys and the
    // comparison below need it.
    check.start(QStringLiteral("Club Secretary <secretary@Club.Example>"), QStringLiteral("smtp.provider.example"));
    QVERIFY(done.wait(5000));
    const SendingFacts& f = check.facts();
    QCOMPARE(f.domain, QStringLiteral("club.example"));
    // One from the A and one from the AAAA look-up; both go on to the SPF check.
    QCOMPARE(f.serverAddresses.size(), 2);
    // The IPv6 address is not named: the server does not pass as a whole.
    QCOMPARE(f.spf.result, SpfCheck::Result::Fail);
    QCOMPARE(f.spf.record, QStringLiteral("v=spf1 ip4:192.0.2.0/24 -all"));
    QVERIFY(f.dmarc);
    QCOMPARE(f.dmarc->policy, DmarcRecord::Policy::Quarantine);
}

void tst_SendingRules::dmarcOfTheOrganisation_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<Zone>("zone");
    QTest::addColumn<QString>("policy"); // empty: none found

    // One record, at the organisation's name only. The first three rows share it and differ in how
    // far the search has to climb.
    const Zone parent{{"TXT _dmarc.club.example", {"v=DMARC1; p=reject"}}};
    QTest::newRow("the domain's own") << "a@club.example" << parent << "reject";
    QTest::newRow("a subdomain takes the organisation's") << "a@news.club.example" << parent << "reject";
    // _dmarc.x.news.club.example and _dmarc.news.club.example have no record, so the search must
    // not stop one level up.
    QTest::newRow("two levels down") << "a@x.news.club.example" << parent << "reject";
    QTest::newRow("the subdomain's own first")
        << "a@news.club.example" << Zone{{"TXT _dmarc.club.example", {"v=DMARC1; p=reject"}},
                                         {"TXT _dmarc.news.club.example", {"v=DMARC1; p=none"}}}
        << "none";
    // A record does exist at _dmarc.example, but the search ends at names of two labels, so a
    // whole top-level domain cannot set the policy for the names below it.
    QTest::newRow("not above two labels") << "a@club.example" << Zone{{"TXT _dmarc.example", {"v=DMARC1; p=reject"}}} << "";
}

void tst_SendingRules::dmarcOfTheOrganisation()
{
    QFETCH(QString, sender);
    QFETCH(Zone, zone);
    QFETCH(QString, policy);
    ZoneResolver resolver;
    resolver.zone = zone;
    // Gives the server's name an address, so that its look-up succeeds. The zones have no SPF
    // record, which leaves the DMARC search as the only matter of these rows.
    resolver.zone.insert(QStringLiteral("A smtp.provider.example"), {"192.0.2.25"});
    DomainCheck check(resolver);
    QSignalSpy done(&check, &DomainCheck::finished);
    check.start(sender, QStringLiteral("smtp.provider.example"));
    QVERIFY(done.wait(5000));
    // The policy is compared by name, so that empty text can stand for no record found.
    QCOMPARE(check.facts().dmarc ? DmarcRecord::policyName(check.facts().dmarc->policy) : QString(), policy);
}

QTEST_GUILESS_MAIN(tst_SendingRules)
#include "tst_sendingrules.moc"
