/*
 * Runs real DNS queries through QtDnsResolver against a DnsResponder that the test starts itself.
 * initTestCase() fills the responder once, and the tests then read the same records without
 * changing them. Most look-ups go through ask(), which turns the callback into a return value; the
 * last test hands a resolver of its own to DomainCheck and waits for its signal. If the responder
 * cannot start, the whole class is skipped.
 */
#include "core/checking/DomainCheck.h"
#include "core/checking/QtDnsResolver.h"
#include "servers/DnsResponder.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

// The look-ups through QDnsLookup, asked of a name server of the test's own
// on loopback: the records as they come off the wire, a name that does not
// exist, a server that does not answer, and a whole domain check.
class tst_DnsLookup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void lookUp_data();
    void lookUp();
    void silentServerEndsInTime();
    void domainCheckThroughTheNameServer();

private:
    DnsResolver::Answer ask(DnsResolver::Type type, const QString& name, int timeoutMs = 5000);

    DnsResponder m_server;
};

void tst_DnsLookup::initTestCase()
{
    // Qt asks a chosen name server on port 53 only: that takes root.
    if (!m_server.start())
        QSKIP("A name server cannot listen on port 53 here (root is needed).");
    m_server.addTxt(QStringLiteral("club.example"), "v=spf1 include:_spf.provider.example -all");
    // A second TXT record at the same name: a look-up has to return both, and the domain check has
    // to pick the SPF one.
    m_server.addTxt(QStringLiteral("club.example"), "google-site-verification=abc");
    // 7 + 300 = 307 bytes, more than the 255 that one string of a TXT record can hold, so the
    // record has to be split on the wire.
    m_server.addTxt(QStringLiteral("long.example"), "v=spf1 " + QByteArray(300, 'x'));
    m_server.addTxt(QStringLiteral("_spf.provider.example"), "v=spf1 ip4:192.0.2.0/24 ip6:2001:db8::/32 ~all");
    m_server.addTxt(QStringLiteral("_dmarc.club.example"), "v=DMARC1; p=reject");
    m_server.addAddress(QStringLiteral("smtp.provider.example"), QHostAddress(QStringLiteral("192.0.2.25")));
    m_server.addAddress(QStringLiteral("smtp.provider.example"), QHostAddress(QStringLiteral("2001:db8::25")));
    m_server.addMx(QStringLiteral("club.example"), 20, QStringLiteral("mx2.club.example"));
    // The better exchange is added last, so an answer in the order of adding would fail the "mx by
    // preference" row.
    m_server.addMx(QStringLiteral("club.example"), 10, QStringLiteral("mx1.club.example"));
    m_server.silence(QStringLiteral("slow.example"));
}

// Waits in an event loop until the callback has written the answer. If none comes, the wait
// records a failure and the caller gets a default Answer.
DnsResolver::Answer tst_DnsLookup::ask(DnsResolver::Type type, const QString& name, int timeoutMs)
{
    QtDnsResolver resolver;
    resolver.setNameserver(m_server.address());
    resolver.setTimeoutMs(timeoutMs);
    std::optional<DnsResolver::Answer> answer;
    // Declared after the answer, so it is destroyed before it: the callback writes to the answer
    // by reference and is tied to this object.
    QObject context;
    resolver.lookUp(type, name, &context, [&answer](const DnsResolver::Answer& a) { answer = a; });
    // The macro leaves by a plain "return;" when it fails, which a function with a return value
    // does not allow. The lambda takes that return, and ask() goes on to its own.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), 15000); }();
    return answer.value_or(DnsResolver::Answer());
}

void tst_DnsLookup::lookUp_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("values");

    using T = DnsResolver::Type;
    using S = DnsResolver::Answer::Status;
    QTest::newRow("txt records") << int(T::Txt) << "club.example" << int(S::Found)
                                 << QStringList{"google-site-verification=abc", "v=spf1 include:_spf.provider.example -all"};
    // A record longer than one string comes in several, joined again.
    QTest::newRow("long txt") << int(T::Txt) << "long.example" << int(S::Found)
                              << QStringList{"v=spf1 " + QString(300, QLatin1Char('x'))};
    QTest::newRow("a") << int(T::A) << "smtp.provider.example" << int(S::Found) << QStringList{"192.0.2.25"};
    QTest::newRow("aaaa") << int(T::Aaaa) << "smtp.provider.example" << int(S::Found) << QStringList{"2001:db8::25"};
    QTest::newRow("mx by preference") << int(T::Mx) << "club.example" << int(S::Found)
                                      << QStringList{"mx1.club.example", "mx2.club.example"};
    QTest::newRow("no such name") << int(T::Txt) << "nothing.example" << int(S::NoRecord) << QStringList{};
    // The name exists with TXT and MX records only. That counts as no record, the same as a name
    // that does not exist, and not as a failure.
    QTest::newRow("name without that type") << int(T::A) << "club.example" << int(S::NoRecord) << QStringList{};
}

void tst_DnsLookup::lookUp()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(int, status);
    QFETCH(QStringList, values);
    const DnsResolver::Answer answer = ask(DnsResolver::Type(type), name);
    QCOMPARE(int(answer.status), status);

    QStringList got = answer.texts + answer.names;
    for (const QHostAddress& a : answer.addresses)
        got << a.toString();
    // The order of TXT records in an answer means nothing, so they are sorted to match the row. MX
    // names stay as they came, because their order is what that row checks.
    if (DnsResolver::Type(type) == DnsResolver::Type::Txt)
        got.sort();
    QCOMPARE(got, values);
}

void tst_DnsLookup::silentServerEndsInTime()
{
    QElapsedTimer clock;
    clock.start();
    const DnsResolver::Answer answer = ask(DnsResolver::Type::Txt, QStringLiteral("slow.example"), 700);
    QCOMPARE(answer.status, DnsResolver::Answer::Status::Failed);
    QVERIFY(!answer.error.isEmpty());
    // The bound leaves slow machines room above the 700 ms asked for, yet stays far below the 15
    // seconds ask() would wait.
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
}

void tst_DnsLookup::domainCheckThroughTheNameServer()
{
    QtDnsResolver resolver;
    resolver.setNameserver(m_server.address());
    resolver.setTimeoutMs(5000);
    DomainCheck check(resolver);
    QSignalSpy done(&check, &DomainCheck::finished);
    check.start(QStringLiteral("secretary@club.example"), QStringLiteral("smtp.provider.example"));
    QVERIFY(done.wait(20000));
    const SendingFacts& f = check.facts();
    QCOMPARE(f.serverAddresses.size(), 2);
    QCOMPARE(f.spf.result, SpfCheck::Result::Pass);
    QVERIFY(f.dmarc);
    QCOMPARE(f.dmarc->policy, DmarcRecord::Policy::Reject);
}

QTEST_GUILESS_MAIN(tst_DnsLookup)
#include "tst_dnslookup.moc"
