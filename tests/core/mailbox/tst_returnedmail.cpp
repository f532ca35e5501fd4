// What the mailbox reader makes of reports, requests and ordinary mail:
// hand-made fixtures in the shapes servers write, and hostile messages.
#include "core/mailbox/ReturnedMailReader.h"
#include "core/mailbox/TemplateMatcher.h"
#include "core/mailbox/UntrustedText.h"

#include <QFile>
#include <QtTest>

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file, so a test that
// depends on the content has to check for emptiness first, as findsWhatAMessageIsAbout does.
QByteArray fixture(const QString& name)
{
    // The build must define VARDELO_FIXTURES as a string literal: it is joined to "/mailbox/" at
    // compile time, which works for literals but not for a variable.
    QFile file(QStringLiteral(VARDELO_FIXTURES "/mailbox/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sets the address and leaves the other fields at their defaults. The text may be a bare address
// or a whole mailto: link, and the unsubscribe table below uses both.
Unsubscribe unsubscribeAt(const QString& mail)
{
    Unsubscribe u;
    u.mail = mail;
    return u;
}

} // namespace

// Lets the enum be stored in a column of a test table and fetched again by type. The macro
// specialises a Qt template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(MailboxFinding::Kind)

class TestReturnedMail : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the private slots by name: it calls a slot ending in _data first, then runs
    // the slot without that ending once for each row. Renaming one of a pair without the other
    // cuts the test off from its table.
    void findsWhatAMessageIsAbout_data();
    void findsWhatAMessageIsAbout();
    void leavesOtherMailAlone_data();
    void leavesOtherMailAlone();
    void unsubscribeRequestsMatchTheSetAddressAndSubject_data();
    void unsubscribeRequestsMatchTheSetAddressAndSubject();
    void autoRepliesAreNoRequests_data();
    void autoRepliesAreNoRequests();
    void hostileMessagesEndQuickly_data();
    void hostileMessagesEndQuickly();
    void findingsKeepTheirTextsShort();
    void quotedMessageIdsInOnePass_data();
    void quotedMessageIdsInOnePass();
    void statusCodesInOnePass_data();
    void statusCodesInOnePass();
    void templatesMatchInOnePass_data();
    void templatesMatchInOnePass();
};

void TestReturnedMail::findsWhatAMessageIsAbout_data()
{
    // The values of a row are streamed in the order in which the columns are added here, while
    // QFETCH finds them by name. A new column therefore needs a value at the same place in each
    // row.
    QTest::addColumn<QString>("file");
    QTest::addColumn<MailboxFinding::Kind>("kind");
    QTest::addColumn<QString>("recipient");
    QTest::addColumn<QString>("messageId");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("words");
    using K = MailboxFinding::Kind;
    // The address as it was sent to (Original-Recipient) before the final one.
    QTest::newRow("report with the whole message") << "dsn-full.eml" << K::Bounce << "Bad1@Example.net"
        << "Vardelo.17.12.2026.36000.1.abcdefghijkl.bad1@example.net" << "5.1.1"
        << "550 5.1.1 <bad1@example.net>: Recipient address rejected: User unknown in local recipient table";
    QTest::newRow("report with the headers only") << "dsn-headers-only.eml" << K::Bounce << "bad2@example.com"
        << "Vardelo.17.12.2026.36000.2.abcdefghijkl.bad2@example.com" << "5.1.10"
        << "550 5.1.10 RESOLVER.ADR.RecipientNotFound; Recipient bad2@example.com not found by SMTP address lookup";
    QTest::newRow("delay") << "dsn-delay.eml" << K::Delay << "slow@example.org"
        << "Vardelo.17.12.2026.36000.3.abcdefghijkl.slow@example.org" << "4.4.1"
        << "connect to mx.example.org[192.0.2.1]:25: Connection timed out";
    // Found, but tied to no message: shown, never applied.
    QTest::newRow("report without the message") << "dsn-not-returned.eml" << K::Bounce << "gone@example.net" << ""
        << "5.2.1" << "550 5.2.1 The email account that you tried to reach is disabled.";
    QTest::newRow("complaint") << "arf-complaint.eml" << K::Complaint << "grumpy@example.com"
        << "Vardelo.17.12.2026.36000.4.abcdefghijkl.grumpy@example.com" << "" << "abuse";
    // The expected recipient is empty although the Message-Id ends in an address: a recipient is
    // not to be derived from the id. The status is the code that stands in brackets in the words.
    QTest::newRow("bounce of another shape") << "bounce-failure-notice.eml" << K::Bounce << ""
        << "Vardelo.17.12.2026.36000.5.abcdefghijkl.nobody@example.biz" << "5.1.1"
        << "Sorry, no mailbox here by that name. (#5.1.1)";
    // A request carries neither a Message-Id nor a status, so both are expected empty, and the
    // recipient is the person who wants to leave.
    QTest::newRow("unsubscribe request") << "unsubscribe-request.eml" << K::Unsubscribe << "Leaver@Example.org" << ""
        << "" << "unsubscribe";
}

void TestReturnedMail::findsWhatAMessageIsAbout()
{
    QFETCH(QString, file);
    QFETCH(MailboxFinding::Kind, kind);
    QFETCH(QString, recipient);
    QFETCH(QString, messageId);
    QFETCH(QString, status);
    QFETCH(QString, words);
    const QByteArray message = fixture(file);
    // Without this check a missing fixture would show up further down as a wrong number of
    // findings, which hides the real cause.
    QVERIFY(!message.isEmpty());
    // Rows of each kind go through a reader with an unsubscribe address set, so reports are also
    // shown not to be taken for requests.
    const ReturnedMailReader reader(unsubscribeAt(QStringLiteral("leave@vardelo-test.invalid")));
    const QList<MailboxFinding> found = reader.read(message);
    // QCOMPARE returns from the test function when it fails, so constFirst() below is not reached
    // with an empty list.
    QCOMPARE(found.size(), 1);
    const MailboxFinding& f = found.constFirst();
    QCOMPARE(f.kind, kind);
    QCOMPARE(f.recipient, recipient);
    QCOMPARE(f.messageId, messageId);
    QCOMPARE(f.status, status);
    QCOMPARE(f.words, words);
    // The table has no columns for the date and the sender, so these two are checked only for
    // being there.
    QVERIFY(f.date.isValid());
    QVERIFY(!f.from.isEmpty());
}

void TestReturnedMail::leavesOtherMailAlone_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("a reply that quotes a Message-Id") << fixture(QStringLiteral("ordinary-reply.eml"));
    QTest::newRow("a bounce without the original's Message-Id") << fixture(QStringLiteral("bounce-without-id.eml"));
    // The word "unsubscribe" stands in the body, but the mail goes to another address than the one
    // set, so it must not count as a request.
    QTest::newRow("a plain note") << QByteArray("From: a@example.org\r\nTo: sender@vardelo-test.invalid\r\n"
                                                "Subject: hello\r\n\r\nunsubscribe me? no, just hello\r\n");
    // Delivered is good news, not a bounce.
    QTest::newRow("a delivery report") << QByteArray(
        "From: MAILER-DAEMON@x.example\r\nSubject: Delivery report\r\nMIME-Version: 1.0\r\n"
        "Content-Type: multipart/report; report-type=delivery-status; boundary=b\r\n\r\n--b\r\n"
        "Content-Type: message/delivery-status\r\n\r\nReporting-MTA: dns; x.example\r\n\r\n"
        "Final-Recipient: rfc822; fine@example.org\r\nAction: delivered\r\nStatus: 2.0.0\r\n\r\n--b--\r\n");
    // The length is passed because the first byte is zero, and without it the array would end
    // there and be empty. Twelve counts three control bytes, the eight of " garbage" and the zero
    // that closes the literal.
    QTest::newRow("not a message at all") << QByteArray("\x00\x01\x02 garbage", 12);
    QTest::newRow("empty") << QByteArray();
}

void TestReturnedMail::leavesOtherMailAlone()
{
    QFETCH(QByteArray, message);
    // The address is set so that the search for requests is switched on. With none set, the plain
    // note would be passed over for a different reason than the one tested.
    const ReturnedMailReader reader(unsubscribeAt(QStringLiteral("leave@vardelo-test.invalid")));
    QVERIFY(reader.read(message).isEmpty());
}

void TestReturnedMail::unsubscribeRequestsMatchTheSetAddressAndSubject_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QByteArray>("subject");
    QTest::addColumn<bool>("found");
    // A bare address puts no condition on the subject, and the address is compared without regard
    // to capitals.
    QTest::newRow("address, any subject") << "leave@vardelo-test.invalid" << QByteArray("Leave@Vardelo-Test.invalid")
                                          << QByteArray("Please remove me") << true;
    QTest::newRow("another address") << "leave@vardelo-test.invalid" << QByteArray("sender@vardelo-test.invalid")
                                     << QByteArray("unsubscribe") << false;
    // The subject in the link is percent-encoded and has to be decoded before it is compared:
    // "Leave%20the%20choir%20list" stands for "Leave the choir list".
    QTest::newRow("mailto with its subject") << "mailto:leave@vardelo-test.invalid?subject=Leave%20the%20choir%20list"
                                             << QByteArray("leave@vardelo-test.invalid")
                                             << QByteArray("Leave the choir list") << true;
    QTest::newRow("mailto, another subject") << "mailto:leave@vardelo-test.invalid?subject=Leave%20the%20choir%20list"
                                             << QByteArray("leave@vardelo-test.invalid") << QByteArray("Question")
                                             << false;
    // The field between the braces stands for any text, as its value differs from one recipient to
    // the next: "leave {Unsubscribe Token}" fits "leave 3f9a0c".
    QTest::newRow("subject with a merge field") << "mailto:leave@vardelo-test.invalid?subject=leave%20{Unsubscribe%20Token}"
                                                << QByteArray("leave@vardelo-test.invalid")
                                                << QByteArray("leave 3f9a0c") << true;
    // Here the field is part of the address, and "ann%40example.org" fills its place as it stands.
    // The link names no subject, so an empty one is accepted as well.
    QTest::newRow("address with a merge field") << "mailto:leave+{E-Mail Address}@vardelo-test.invalid"
                                                << QByteArray("leave+ann%40example.org@vardelo-test.invalid")
                                                << QByteArray("") << true;
    // An empty setting must match nothing. Otherwise mail of the most obvious shape would be taken
    // for a request although no address was set for it.
    QTest::newRow("no address set") << "" << QByteArray("leave@vardelo-test.invalid") << QByteArray("unsubscribe") << false;
}

void TestReturnedMail::unsubscribeRequestsMatchTheSetAddressAndSubject()
{
    QFETCH(QString, setting);
    QFETCH(QByteArray, to);
    QFETCH(QByteArray, subject);
    QFETCH(bool, found);
    // Only the To and Subject lines vary, so a row's result can depend on nothing else. From is
    // fixed because the finding has to name the person who writes, not the address written to.
    const QByteArray message = "From: Ann <ann@example.org>\r\nTo: " + to + "\r\nSubject: " + subject
        + "\r\nDate: Thu, 17 Dec 2026 13:00:00 +0100\r\n\r\nunsubscribe\r\n";
    const QList<MailboxFinding> findings = ReturnedMailReader(unsubscribeAt(setting)).read(message);
    QCOMPARE(!findings.isEmpty(), found);
    // Rows that expect nothing stop at the comparison above, since there is no first finding to
    // look at.
    if (found) {
        QCOMPARE(findings.constFirst().kind, MailboxFinding::Kind::Unsubscribe);
        QCOMPARE(findings.constFirst().recipient, QStringLiteral("ann@example.org"));
    }
}

// A vacation reply or another message a program wrote by itself (RFC 3834)
// is never a request to leave, whatever its address and subject; a person's
// own mail, or one that says it was not sent by a program, is.
void TestReturnedMail::autoRepliesAreNoRequests_data()
{
    // Holds whole header lines, each with its own CRLF, because the test puts them in directly
    // before "Subject:". A line without its ending would run into the subject.
    QTest::addColumn<QByteArray>("headers");
    QTest::addColumn<bool>("request");
    QTest::newRow("a person's request") << QByteArray() << true;
    QTest::newRow("Auto-Submitted: no") << QByteArray("Auto-Submitted: no\r\n") << true;
    QTest::newRow("Gmail's vacation reply")
        << QByteArray("Auto-Submitted: auto-replied\r\nPrecedence: bulk\r\nX-Autoreply: yes\r\n") << false;
    QTest::newRow("Microsoft 365's automatic reply")
        << QByteArray("Auto-Submitted: auto-generated\r\nX-MS-Exchange-Inbox-Rules-Loop: ann@example.org\r\n")
        << false;
    // The name of the header, its value and a comment in brackets after it may each vary in form
    // without turning the reply into a request.
    QTest::newRow("capitals and a comment") << QByteArray("AUTO-SUBMITTED: Auto-Replied (vacation)\r\n") << false;
    QTest::newRow("with a parameter") << QByteArray("Auto-Submitted: auto-notified; owner-email=\"x@y.example\"\r\n")
                                      << false;
}

void TestReturnedMail::autoRepliesAreNoRequests()
{
    QFETCH(QByteArray, headers);
    QFETCH(bool, request);
    // The address matches the set one and no subject is required, so each row would be a request
    // if it were not for its extra headers.
    const QByteArray message = "From: Ann <ann@example.org>\r\nTo: leave@vardelo-test.invalid\r\n" + headers
        + "Subject: Re: unsubscribe\r\nDate: Thu, 17 Dec 2026 13:00:00 +0100\r\n\r\nI am away until Monday.\r\n";
    const QList<MailboxFinding> findings = ReturnedMailReader(unsubscribeAt("leave@vardelo-test.invalid")).read(message);
    QCOMPARE(!findings.isEmpty(), request);
    if (request)
        QCOMPARE(findings.constFirst().kind, MailboxFinding::Kind::Unsubscribe);
}

void TestReturnedMail::hostileMessagesEndQuickly_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<int>("findings");
    // In this column -1 means that the number of findings is left open and only the general bound
    // is checked.
    QTest::newRow("broken MIME") << fixture(QStringLiteral("broken-mime.eml")) << -1;
    // Multiparts nested as deep as a read message can hold, a report at the bottom.
    QByteArray deep = "From: MAILER-DAEMON@x.example\r\nSubject: Undelivered\r\nMIME-Version: 1.0\r\n";
    // The closing boundaries are put in front one by one, so the innermost part closes first:
    // after two rounds the parts open as b0, b1 and the tail closes b1, b0.
    QByteArray tail;
    for (int i = 0; i < 5000; ++i) {
        deep += "Content-Type: multipart/mixed; boundary=b" + QByteArray::number(i) + "\r\n\r\n--b" + QByteArray::number(i) + "\r\n";
        tail.prepend("\r\n--b" + QByteArray::number(i) + "--\r\n");
    }
    // At the top level this report would be a bounce. Below 5000 nested parts it is expected to
    // give no finding, hence the 0 in the row.
    deep += "Content-Type: message/delivery-status\r\n\r\nReporting-MTA: dns; x\r\n\r\nFinal-Recipient: rfc822; "
            "deep@example.org\r\nAction: failed\r\nStatus: 5.1.1\r\n" + tail;
    QTest::newRow("deep nesting") << deep << 0;
    // A report that names thousands of recipients (the first 20 are taken), and a huge part.
    QByteArray wide = "From: MAILER-DAEMON@x.example\r\nSubject: Undelivered\r\nMIME-Version: 1.0\r\n"
                      "Content-Type: message/delivery-status\r\n\r\nReporting-MTA: dns; x\r\n";
    // Each group begins with a line break, which together with the end of the line before makes
    // the blank line that separates the recipients of a report. Without it the fields would run
    // into one group.
    for (int i = 0; i < 20000; ++i)
        wide += "\r\nFinal-Recipient: rfc822; r" + QByteArray::number(i) + "@example.org\r\nAction: failed\r\nStatus: 5.1.1\r\n";
    QTest::newRow("thousands of recipients") << wide << 20;
    QByteArray huge = "From: MAILER-DAEMON@x.example\r\nSubject: failure notice\r\n\r\n";
    // The Message-Id stands after eight megabytes of text without a line break. Whether the reader
    // still gets that far is left open by the -1.
    huge += QByteArray(8 * 1024 * 1024, 'a') + "\r\nMessage-Id: <late@example.org>\r\n";
    QTest::newRow("huge text") << huge << -1;
    // A quoted Message-ID line of a@a@a@... as long as a read message is.
    QByteArray run = "From: MAILER-DAEMON@x.example\r\nSubject: failure notice\r\n\r\n> Message-ID: <";
    // The run ends without a closing ">", so however many places in it look like an address, there
    // is no id to be found.
    while (run.size() < 240 * 1024)
        run += "a@";
    QTest::newRow("a long address run") << run << 0;
}

void TestReturnedMail::hostileMessagesEndQuickly()
{
    QFETCH(QByteArray, message);
    QFETCH(int, findings);
    // No unsubscribe address is given, so what is found here comes from reports and bounces alone.
    // No time is measured: a read that takes too long shows as a test that does not finish.
    const QList<MailboxFinding> found = ReturnedMailReader().read(message);
    if (findings >= 0)
        QCOMPARE(found.size(), findings);
    // Never more than the reader's bound on groups.
    QVERIFY(found.size() < 1000);
}

// A report whose texts run to the size of a read message: each finding is
// kept for the review (a row and its tooltip), so each text is cut.
void TestReturnedMail::findingsKeepTheirTextsShort()
{
    // The run of 122880 letters goes into the subject, the recipient and the diagnostic text, so
    // each of these has to be cut separately.
    const QByteArray longText(120 * 1024, 'w');
    const QByteArray message = "From: MAILER-DAEMON@x.example\r\nSubject: Undelivered " + longText
        + "\r\nMIME-Version: 1.0\r\nContent-Type: message/delivery-status\r\n\r\nReporting-MTA: dns; x\r\n\r\n"
          "Final-Recipient: rfc822; " + longText + "@example.org\r\nAction: failed\r\nStatus: 5.1.1\r\n"
          "Diagnostic-Code: smtp; 550 " + longText + "\r\n";
    const QList<MailboxFinding> found = ReturnedMailReader().read(message);
    QCOMPARE(found.size(), 1);
    const MailboxFinding& f = found.constFirst();
    // The beginning of a text has to survive the cut, since the code and the first words tell the
    // reader of the row what happened.
    QVERIFY(f.words.startsWith(QLatin1String("550 www")));
    QVERIFY(f.subject.startsWith(QLatin1String("Undelivered www")));
    // The limit applies to each text by itself, including those this message does not stretch. On
    // failure the actual length is printed.
    for (const QString& text : {f.recipient, f.messageId, f.status, f.words, f.from, f.subject})
        QVERIFY2(text.size() <= 500, qPrintable(QString::number(text.size())));
}

// A line of `unit` again and again, to the given size.
static QString runOf(const QString& head, const QString& unit, qsizetype size, const QString& tail)
{
    // Whole units are added, so the result may pass the size by part of a unit before the tail
    // follows. The unit must not be empty, or the loop would not end. With head "5.", unit "1" and
    // 4194304 as the size, 4194302 ones are added.
    QString out = head;
    out.reserve(size + tail.size());
    while (out.size() < size)
        out += unit;
    return out + tail;
}

// Each table ends with shapes that take a backtracking pattern hours (a
// few megabytes); a single pass reads them at once.
void TestReturnedMail::quotedMessageIdsInOnePass_data()
{
    // An empty id in a row means that the text holds none.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("id");
    QTest::newRow("plain") << "Message-ID: <a.b@example.org>\r\n" << "a.b@example.org";
    QTest::newRow("quoted, in any case") << "text\n> > message-id:   <x@y>\n" << "x@y";
    QTest::newRow("on the next line") << "Message-Id:\r\n <x@y>" << "x@y";
    QTest::newRow("more than one @") << "> Message-ID: <a@a@a>" << "a@a@a";
    QTest::newRow("@ after a leading @") << "Message-ID: <@a@b>" << "@a@b";
    // An id needs an @ with at least one character on both sides. "@ab" and "ab@" fail, while
    // "@a@b" in the row above passes because of its second @.
    QTest::newRow("no @ between others") << "Message-ID: <@ab>\nMessage-ID: <ab@>\nMessage-ID: <ab>\n" << "";
    // The line ends before a ">" comes, so the first id is given up and the search goes on with
    // the next line.
    QTest::newRow("unended, then a whole one") << "Message-ID: <a@b\r\nMessage-ID: <c@d>\r\n" << "c@d";
    QTest::newRow("within a line") << "see Message-ID: <a@b>" << "";
    QTest::newRow("space inside") << "Message-ID: <a @b>" << "";
    QTest::newRow("a long address run, then an id")
        << runOf("> Message-ID: <", "a@", 4 * 1024 * 1024, "\r\nMessage-ID: <real@example.org>\r\n") << "real@example.org";
    // None of these lines is closed by ">". Each has to be given up after one look, or the cost
    // would grow with the number of @ signs in it.
    QTest::newRow("many long runs") << runOf({}, "> Message-ID: <a@a@a@a@a@a@a@a@a@a@a@a\n", 4 * 1024 * 1024, {}) << "";
}

void TestReturnedMail::quotedMessageIdsInOnePass()
{
    QFETCH(QString, text);
    QFETCH(QString, id);
    QCOMPARE(UntrustedText::quotedMessageId(text), id);
}

void TestReturnedMail::statusCodesInOnePass_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("status");
    QTest::newRow("in brackets") << "no mailbox here by that name. (#5.1.1)" << "5.1.1";
    QTest::newRow("three digits") << "550 5.7.509 Access denied" << "5.7.509";
    // The last number has four digits, and the whole code is refused rather than shortened to
    // 5.1.123. The search then goes on to 4.4.1.
    QTest::newRow("too many digits first") << "5.1.1234 then 4.4.1" << "4.4.1";
    QTest::newRow("inside a word") << "x5.1.1 2.0.0" << "2.0.0";
    // The first digit decides the class: the rows accept 2, 4 and 5 there, while 3 and 1 give no
    // code.
    QTest::newRow("no such class") << "3.1.1 1.2.3" << "";
    QTest::newRow("a word after it") << "5.1.1a" << "";
    QTest::newRow("long digit runs") << runOf("5.", "1", 4 * 1024 * 1024, " 5.2.2") << "5.2.2";
    // The numbers alternate between 5 and 5555, so among any three neighbours there is one with
    // four digits and no code can be formed.
    QTest::newRow("long number runs") << runOf({}, "5.5555.", 4 * 1024 * 1024, {}) << "";
}

void TestReturnedMail::statusCodesInOnePass()
{
    QFETCH(QString, text);
    QFETCH(QString, status);
    const UntrustedText::Span span = UntrustedText::statusCode(text);
    // The span only marks a place in the text, so it is cut out here. When nothing was found an
    // empty string takes its place, which equals the empty status in the table.
    QCOMPARE(span.found() ? text.mid(span.start, span.length) : QString(), status);
}

void TestReturnedMail::templatesMatchInOnePass_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matches");
    QTest::newRow("plain, any case") << "Leave" << "lEAVE" << true;
    // The pattern has to cover the whole text, not just its beginning.
    QTest::newRow("plain, more") << "leave" << "leave now" << false;
    QTest::newRow("a field") << "leave {Unsubscribe Token}" << "Leave 3f9a" << true;
    QTest::newRow("a field that is empty") << "leave {Unsubscribe Token}" << "leave " << true;
    QTest::newRow("between two pieces") << "a{x}b" << "ab" << true;
    // The two fixed pieces may not share a character: "ab" takes the first two of "aba" and leaves
    // only "a" for "ba". The shortest text that fits has four characters.
    QTest::newRow("pieces that would overlap") << "ab{x}ba" << "aba" << false;
    QTest::newRow("two fields") << "{a}-{b}-{c}" << "x-y-z" << true;
    QTest::newRow("two fields, a piece missing") << "{a}-{b}-{c}" << "x-yz" << false;
    // The first brace is followed by another one before any closing brace, so it counts as plain
    // text: the fixed piece is "a{b", and the field {c} takes "xyz".
    QTest::newRow("a brace that is no field") << "a{b{c}" << "a{bxyz" << true;
    // The pattern must end in " x" but the text ends in " y". Trying all ways to share the spaces
    // among four fields would take far too long, so the end has to settle it.
    QTest::newRow("fields against a long run")
        << "{a} {b} {c} {d} x" << runOf({}, " ", 4 * 1024 * 1024, "x y") << false;
    QTest::newRow("fields against a run without a piece") << "{a}x{b}y{c}" << runOf({}, "x", 4 * 1024 * 1024, {}) << false;
}

void TestReturnedMail::templatesMatchInOnePass()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(bool, matches);
    QCOMPARE(TemplateMatcher(pattern).matches(text), matches);
}

// Needs no display: the macro sets up a QCoreApplication, runs the tests and returns the number of
// failures.
QTEST_GUILESS_MAIN(TestReturnedMail)
#include "tst_returnedmail.moc"
