/*
 * Drives the SMTP sending code against a scripted fake server on the loopback address and checks
 * what was sent, which notifications came in which order and what the error text says. The plain
 * tests call the reply parser, the message builder and the MIME helpers directly. The dialogue
 * tests join Greeting, ehlo() and an envelope list into a script, let Client send a message, then
 * compare the recorded events and ask the server whether the talk departed from its script. Time
 * limits are scaled down so that waiting for a silent server stays short.
 */
#include "smtp/DateClock.h"
#include "smtp/MimeWords.h"
#include "smtp/MimeAttachment.h"
#include "smtp/SmtpConnectionTest.h"
#include "smtp/SmtpMessageBuilder.h"
#include "smtp/SmtpReplyParser.h"
#include "smtp/SmtpSession.h"
#include "smtp/SmtpTransfer.h"
#include "FakeSmtpServer.h"
#include "PlainMessage.h"
#include "TestCertificate.h"
#include "TransferRecorder.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include "net/SaslBearer.h"
#include <QtTest>

#include <ctime>
#include <memory>

namespace {

// Script entries beginning with "S: " are lines the server sends, those beginning with "C: " are
// lines it expects from the client. A "*" in an expected line stands for text the test does not
// pin down.
const QStringList Greeting{"S: 220 fake.example ESMTP"};

// Gives the script part for EHLO and its answer. SMTP marks the last line of a multi-line reply by
// a blank after the code and the earlier ones by a hyphen, so {"PIPELINING", "AUTH PLAIN"} gives
// "250-fake.example", "250-PIPELINING", "250 AUTH PLAIN".
QStringList ehlo(const QStringList& capabilities)
{
    QStringList script{"C: EHLO *"};
    // With no capabilities the host line is itself the last line and needs the blank; a hyphen
    // here would leave the client waiting for a line that never comes.
    if (capabilities.isEmpty())
        return script << "S: 250 fake.example";
    script << "S: 250-fake.example";
    // The last index gets the blank: with two capabilities, i = 0 yields "-" and i = 1 yields " ".
    for (qsizetype i = 0; i < capabilities.size(); ++i)
        script << QStringLiteral("S: 250%1%2").arg(i + 1 == capabilities.size() ? " " : "-", capabilities[i]);
    return script;
}

// All three commands go out before the first reply. Tests cut this list by position, so the order
// is fixed: mid(0, 3) is the commands alone, mid(0, 7) runs through the content and leaves the
// final reply to the test.
const QStringList Pipelined{"C: MAIL FROM:<from@x.org>", "C: RCPT TO:<to@y.org>", "C: DATA",
                            "S: 250 2.1.0 Ok", "S: 250 2.1.5 Ok", "S: 354 End data with <CR><LF>.<CR><LF>",
                            "C: <content>", "S: 250 2.0.0 Ok: queued"};
// The same message for a server that did not announce PIPELINING: a command goes out once the
// reply to the one before has arrived.
const QStringList Sequential{"C: MAIL FROM:<from@x.org>", "S: 250 2.1.0 Ok", "C: RCPT TO:<to@y.org>",
                             "S: 250 2.1.5 Ok", "C: DATA", "S: 354 go ahead", "C: <content>", "S: 250 2.0.0 Ok"};
// Notifications of a message that went out over a new connection. The numbers are the raw state
// values, so a change to the order of the states shows up here.
const QStringList Sent{"progress 1", "progress 2", "progress 3", "state 6"};
// On a connection kept from the message before: nothing to connect.
const QStringList SentOnOpenConnection{"progress 2", "progress 3", "state 6"};
// Failed once the transaction's commands had gone out (progress 3).
const QStringList Failed{"progress 1", "progress 2", "progress 3", "progress 4", "state 6"};
// Failed before: one command at a time, refused before DATA.
const QStringList FailedBeforeData{"progress 1", "progress 2", "progress 4", "state 6"};
// Failed before any envelope command: at connecting, the greeting, EHLO, TLS or the sign-in.
// Progress 2 is therefore missing.
const QStringList FailedEarly{"progress 1", "progress 4", "state 6"};

// The usual fields for one message; a test that needs another recipient passes it, and further
// fields are added to the returned list.
HeaderList headers(const QString& to = QStringLiteral("to@y.org"))
{
    return plainHeaders(to, QStringLiteral("from@x.org"), QStringLiteral("Hello"));
}

// The component under test, talking to a fake server, with its
// notifications written down in order.
struct Client : TransferRecorder
{
    // The scale multiplies the session's time limits: at 0.01 a limit of one minute becomes 600
    // ms. Everything is set, and the recorder attached, before a message is sent, so no
    // notification is missed.
    explicit Client(quint16 port, double timeoutScale = 0.01)
    {
        // A numeric address keeps name lookup out of the tests. It is also the host name a
        // certificate is compared with in the TLS tests.
        transfer.SetServerHost(QStringLiteral("127.0.0.1"));
        transfer.SetServerPort(port);
        transfer.session().setTimeoutScale(timeoutScale);
        watch(transfer);
    }
    // True does not mean that the message was delivered: tests of refused messages expect true as
    // well and find the failure in events and error. After each call events is compared with the
    // list of a single message.
    bool send(const HeaderList& list = headers(), const QString& body = QStringLiteral("Hi"))
    {
        return TransferRecorder::send(list, body, 15000);
    }

    // A member of the derived struct is destroyed before the base, so the recorder's lists still
    // exist while the transfer closes its connection.
    SmtpTransfer transfer;
};

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first to get its rows. A QVERIFY or QCOMPARE that fails returns from the function at once, which
// is why some tests clean up before they compare.
class tst_SmtpEngine : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Made once in initTestCase and shared by the tests that need any valid certificate; the
    // directory its files are made in is removed with the test object.
    TestCertificate m_cert;

private slots:
    // Test Connection goes as far as the sign-in and says QUIT; what ended
    // it comes with a kind, whatever the wording.
    void connectionTestKinds_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("lastFinding");
        using Kind = SmtpSession::FailureKind;
        const int none = int(SmtpSecurity::Mode::None);
        const int starttls = int(SmtpSecurity::Mode::StartTls);
        // The script ends with QUIT straight after EHLO: with no user name there is nothing to
        // sign in with, and no message follows.
        QTest::newRow("works, no sign-in") << Greeting + ehlo({"PIPELINING"}) + QStringList{"C: QUIT", "S: 221 Bye"}
                                           << none << "" << int(Kind::None) << "Sign-in: none asked for.";
        // LOGIN takes the user name and the password as two separate answers, each to a 334
        // challenge, so the script has two rounds before the 235.
        QTest::newRow("works, LOGIN when only LOGIN is offered")
            << Greeting + ehlo({"AUTH LOGIN"})
                   + QStringList{"C: AUTH LOGIN", "S: 334 VXNlcm5hbWU6", "C: YW5u", "S: 334 UGFzc3dvcmQ6", "C: czNjcjN0",
                                 "S: 235 ok", "C: QUIT", "S: 221 Bye"}
            << none << "ann" << int(Kind::None) << "Sign-in: accepted for ann.";
        // A 554 in place of the 220 ends the talk before EHLO. The refused greeting is still
        // reported as the last finding, with the server's own text.
        QTest::newRow("greeting refused") << QStringList{"S: 554 go away", "C: QUIT"} << none << "" << int(Kind::Refused)
                                          << "Server greeting: 554 go away";
        // The security mode asks for STARTTLS but the EHLO answer does not list it, so the client
        // leaves. No finding about security is added; the last one is still the greeting.
        QTest::newRow("STARTTLS missing") << Greeting + ehlo({"PIPELINING"}) + QStringList{"C: QUIT"} << starttls << ""
                                          << int(Kind::NoStartTls) << "Server greeting: 220 fake.example ESMTP";
        // The sign-in adds no finding when it fails, so the list ends with the one on security.
        // The failure itself is told by the kind.
        QTest::newRow("sign-in refused")
            << Greeting + ehlo({"AUTH PLAIN"}) + QStringList{"C: AUTH PLAIN *", "S: 535 5.7.8 no", "C: QUIT"} << none
            << "ann" << int(Kind::SignIn) << "Security: none; everything travels in plain text.";
        // A user name is set but EHLO lists no AUTH at all. This counts as a sign-in failure, the
        // same kind as a refused password.
        QTest::newRow("no sign-in offered") << Greeting + ehlo({"PIPELINING"}) + QStringList{"C: QUIT"} << none << "ann"
                                            << int(Kind::SignIn) << "Security: none; everything travels in plain text.";
    }

    void connectionTestKinds()
    {
        QFETCH(QStringList, script);
        QFETCH(int, mode);
        QFETCH(QString, user);
        QFETCH(int, kind);
        QFETCH(QString, lastFinding);
        // The outer list holds one script per connection; this test expects a single connection.
        FakeSmtpServer server({script});
        SmtpConnectionTest test;
        test.setServer(QStringLiteral("127.0.0.1"), server.port());
        test.setTimeoutScale(0.02);
        SmtpSecurity security;
        security.mode = SmtpSecurity::Mode(mode);
        security.userName = user;
        security.password = QStringLiteral("s3cr3t");
        test.setSecurity(security);
        // Stays empty until finished arrives, so the wait below can tell "not finished yet" from
        // "finished with a failure".
        std::optional<Result<>> result;
        SmtpConnectionTest::Report report;
        connect(&test, &SmtpConnectionTest::finished, this,
                [&result, &report](const Result<>& r, const SmtpConnectionTest::Report& found) {
                    result = r;
                    report = found;
                });
        test.start();
        QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 5000);
        // Enum values are compared as int because the data column is an int; a failed comparison
        // then prints both numbers.
        QCOMPARE(int(result->kind()), kind);
        QCOMPARE(result->ok(), kind == int(SmtpSession::FailureKind::None));
        // Checked first because constLast() on an empty list is undefined.
        QVERIFY(!report.findings.isEmpty());
        QCOMPARE(report.findings.constLast(), lastFinding);
    }

    // Qt Test calls this before the other tests wherever it stands in the class. If it fails none
    // of them run, so they can rely on the certificate.
    void initTestCase() { QVERIFY2(m_cert.create(m_dir.path()), "openssl could not make a test certificate"); }

    // Each chunk stands for one read from the socket. Replies are given in the form text()
    // returns, and error is a part of the expected message; an empty one means the parser must
    // report none.
    void replyParser_data()
    {
        QTest::addColumn<QByteArrayList>("chunks");
        QTest::addColumn<QStringList>("replies");
        QTest::addColumn<QString>("error");
        QTest::newRow("one line") << QByteArrayList{"250 OK\r\n"} << QStringList{"250 OK"} << "";
        QTest::newRow("bare code") << QByteArrayList{"250\r\n"} << QStringList{"250"} << "";
        // The CR and the LF of the first line arrive in different reads, and the last read ends
        // one reply and brings a whole second one. Both must come out, in order.
        QTest::newRow("split anywhere") << QByteArrayList{"2", "50 O", "K\r", "\n220 x\r\n"}
                                        << QStringList{"250 OK", "220 x"} << "";
        // The lines of one reply are joined by single blanks under one code, even though the reply
        // is spread over two reads.
        QTest::newRow("multi-line") << QByteArrayList{"250-a\r\n250-PIPELINING\r\n", "250 8BITMIME\r\n"}
                                    << QStringList{"250 a PIPELINING 8BITMIME"} << "";
        // The last line has a code and a blank but no text. It ends the reply and adds nothing, so
        // there is no trailing blank in the result.
        QTest::newRow("empty last line") << QByteArrayList{"250-a\r\n250-SIZE 100\r\n250 \r\n"}
                                         << QStringList{"250 a SIZE 100"} << "";
        QTest::newRow("bare line feeds") << QByteArrayList{"250-a\n250 b\n"} << QStringList{"250 a b"} << "";
        // The last line has no line end yet, so more of it may follow: neither a reply nor an
        // error may be reported.
        QTest::newRow("incomplete waits") << QByteArrayList{"250-a\r\n250 b"} << QStringList{} << "";
        QTest::newRow("not a reply") << QByteArrayList{"hello\r\n"} << QStringList{} << "malformed";
        // All lines of a multi-line reply must carry the code of the first; 250 followed by 251 is
        // an error, not two replies.
        QTest::newRow("codes differ") << QByteArrayList{"250-a\r\n251 b\r\n"} << QStringList{} << "different codes";
        QTest::newRow("first digit out of range") << QByteArrayList{"650 no\r\n"} << QStringList{} << "malformed";
        // 4 + 5,000 characters, well over the limit of 4,096.
        QTest::newRow("line too long") << QByteArrayList{"250 " + QByteArray(5000, 'x') + "\r\n"} << QStringList{}
                                       << "longer than";
        // No line end ever comes. After the second read 6,000 characters are waiting, and the
        // parser must give up then instead of collecting without bound.
        QTest::newRow("endless line") << QByteArrayList{QByteArray(3000, 'x'), QByteArray(3000, 'x')} << QStringList{}
                                      << "longer than";
        // The limit counts the line without its CR LF, wherever a read ends.
        const QByteArray longest = "250 " + QByteArray(4092, 'x');
        // "250 " is 4 characters and the x's are 4,092, together exactly the 4,096 that are still
        // accepted.
        const QStringList longestReply{QString::fromLatin1(longest)};
        QTest::newRow("4,096 characters in one read") << QByteArrayList{longest + "\r\n"} << longestReply << "";
        // After the first read 4,097 bytes are waiting, but the last one is a CR that may belong
        // to the line end. Counting it as text would refuse a line of allowed length.
        QTest::newRow("4,096 characters, the read ends after CR") << QByteArrayList{longest + "\r", "\n"} << longestReply << "";
        QTest::newRow("4,096 characters, the read ends before CR") << QByteArrayList{longest, "\r\n"} << longestReply << "";
        // One character more than allowed, with the CR again at the end of the read: the leniency
        // towards a CR must not let a line of 4,097 pass.
        QTest::newRow("4,097 characters, the read ends after CR")
            << QByteArrayList{longest + "x\r", "\n"} << QStringList{} << "longer than";
        QTest::newRow("4,097 characters in one read") << QByteArrayList{longest + "x\r\n"} << QStringList{} << "longer than";
    }

    void replyParser()
    {
        QFETCH(QByteArrayList, chunks);
        QFETCH(QStringList, replies);
        QFETCH(QString, error);
        // One parser takes all chunks of a row, so whatever a chunk leaves unfinished must be kept
        // for the next feed().
        SmtpReplyParser parser;
        QStringList got;
        for (const QByteArray& chunk : chunks) {
            for (const SmtpReply& reply : parser.feed(chunk))
                got << reply.text();
        }
        // The replies are compared before the error, so a row with an error also proves that no
        // reply came out of the faulty input.
        QCOMPARE(got, replies);
        if (error.isEmpty())
            QVERIFY(!parser.hasError());
        else
            QVERIFY2(parser.error().contains(error), qPrintable(parser.error()));
    }

    // Two of the zones are not a whole number of hours from UTC, so a clock that handled only
    // hours would fail on them.
    void dateClockGivesLocalTime_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::newRow("UTC") << QByteArray("UTC");
        QTest::newRow("half an hour west") << QByteArray("America/St_Johns");
        QTest::newRow("east, with a quarter hour") << QByteArray("Asia/Kathmandu");
    }

    // Switches the process to another zone, reads DateClock and compares it with what localtime_r
    // says for the same second.
    void dateClockGivesLocalTime()
    {
        QFETCH(QByteArray, zone);
        // A null result means that TZ was not set, which differs from set but empty; the restoring
        // code below needs to know which it was.
        const QByteArray before = qgetenv("TZ");
        qputenv("TZ", zone);
        // Makes the C library read the changed TZ. It is called explicitly because POSIX does not
        // require localtime_r to do so.
        tzset();
        // The zone is looked up once a second: wait for the next one.
        const qint64 second = QDateTime::currentSecsSinceEpoch();
        QTRY_VERIFY(QDateTime::currentSecsSinceEpoch() != second);
        const QDateTime clock = DateClock::now();
        // The C library's own answer for this moment.
        const std::time_t t = clock.toSecsSinceEpoch();
        std::tm tm{};
        localtime_r(&t, &tm);
        // The zone is put back before anything is compared: a failed QCOMPARE returns at once, and
        // the later tests would then run in the wrong zone.
        if (before.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", before);
        tzset();
        // Both count seconds east of UTC. Kathmandu, 5 hours 45 minutes ahead, is 20,700.
        QCOMPARE(clock.offsetFromUtc(), static_cast<int>(tm.tm_gmtoff));
        // What a Date field shows: the wall-clock time there.
        QCOMPARE(clock.time().hour(), tm.tm_hour);
        QCOMPARE(clock.time().minute(), tm.tm_min);
        QCOMPARE(clock.date().day(), tm.tm_mday);
    }

    void messagesInARowEachGetTheirOwnFieldsAndText()
    {
        // One message after another, as a batch builds them: what is kept
        // from the last message is used only for what is unchanged.
        struct Row
        {
            QString to;
            QString subject;
            QString body;
            QByteArray subjectLine;
            QByteArray bodyOnTheWire;
        };
        const QByteArray encoded = "Subject: =?UTF-8?B?R3LDvMOfZQ==?=";
        // The order of the rows is the test. Row 2 changes the recipient alone, row 3 must switch
        // the Subject to raw UTF-8 although it is unchanged, row 4 must switch back and take the
        // new text, and row 5 changes the Subject alone.
        const QList<Row> rows{
            {"a@y.org", "Grüße", "Hi\n", encoded, "Hi\r\n"},
            {"b@y.org", "Grüße", "Hi\n", encoded, "Hi\r\n"},
            // A recipient beyond ASCII: the fields go as UTF-8.
            {"zoë@y.org", "Grüße", "Hi\n", "Subject: Grüße", "Hi\r\n"},
            {"c@y.org", "Grüße", "Ho\n", encoded, "Ho\r\n"},
            {"c@y.org", "Hello", "Ho\n", "Subject: Hello", "Ho\r\n"},
        };
        for (const Row& row : rows) {
            HeaderList list;
            list.AddHeader("To", row.to);
            list.AddHeader("From", "from@x.org");
            list.AddHeader("Subject", row.subject);
            // The builder is called without an object of its own, one row after the other, so
            // anything it remembers from one row is still there for the next.
            const auto built = SmtpMessageBuilder::build(list, row.body, QDateTime::currentDateTime());
            QVERIFY2(built.ok(), qPrintable(built.message()));
            // The recipient is expected as its plain UTF-8 octets; for the ASCII rows these are
            // the same characters.
            QVERIFY(built->headerLines.contains("To: " + row.to.toUtf8()));
            QVERIFY2(built->headerLines.contains(row.subjectLine), built->headerLines.join(" | "));
            QCOMPARE(built->body, row.bodyOnTheWire);
        }
    }

    void dateFieldFollowsTheSecondAndTheOffset()
    {
        // Formatted once a second; the same second elsewhere, or the next
        // one, is formatted anew.
        const QDateTime utc(QDate(2026, 12, 16), QTime(15, 30, 5, 250), Qt::OffsetFromUTC, 0);
        // Rows run in order, each against what the one before left behind. From 5.250 s, adding
        // 500 ms stays in second 5 and adding 750 ms reaches second 6. The two offset rows are the
        // same instant as the first, so comparing the instant alone would return the old text; the
        // last row steps back in time.
        const QList<std::pair<QDateTime, QByteArray>> rows{
            {utc, "Wed, 16 Dec 2026 15:30:05 +0000"},
            {utc.addMSecs(500), "Wed, 16 Dec 2026 15:30:05 +0000"},
            {utc.toOffsetFromUtc(3600), "Wed, 16 Dec 2026 16:30:05 +0100"},
            {utc.toOffsetFromUtc(-12600), "Wed, 16 Dec 2026 12:00:05 -0330"},
            {utc.addMSecs(750), "Wed, 16 Dec 2026 15:30:06 +0000"},
            {utc.addDays(-1), "Tue, 15 Dec 2026 15:30:05 +0000"},
        };
        for (const auto& [when, text] : rows)
            QCOMPARE(SmtpMessageBuilder::dateField(when), text);
    }

    void enhancedStatusCode()
    {
        // The enhanced code is taken from the start of the first line; text() puts the code in
        // front and joins the lines with a blank.
        SmtpReply reply{550, {"5.1.1 <x@y.org>: Recipient address rejected", "second line"}};
        QCOMPARE(reply.enhancedCode(), QStringLiteral("5.1.1"));
        QCOMPARE(reply.text(), QStringLiteral("550 5.1.1 <x@y.org>: Recipient address rejected second line"));
        // "Ok" does not start with such a code, so the result is empty. The extra parentheses keep
        // the comma inside the braces from splitting the macro's arguments.
        QCOMPARE((SmtpReply{250, {"Ok"}}).enhancedCode(), QString());
    }

    // An empty address column means that the value must be refused; otherwise it is the bare
    // address without blanks, brackets or display name.
    void addresses_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("address");
        QTest::newRow("plain") << "a@x.org" << "a@x.org";
        QTest::newRow("blanks around") << "  a@x.org " << "a@x.org";
        QTest::newRow("angle brackets") << "<a@x.org>" << "a@x.org";
        QTest::newRow("display name") << "Ann Lee <a@x.org>" << "a@x.org";
        // An envelope is built for exactly one recipient, so a value with two addresses is refused
        // however they are separated, rather than cut to the first.
        QTest::newRow("two by comma") << "a@x.org, b@x.org" << "";
        QTest::newRow("two by blank") << "a@x.org b@x.org" << "";
        QTest::newRow("two by semicolon") << "a@x.org;b@x.org" << "";
        QTest::newRow("two in brackets") << "<a@x.org> <b@x.org>" << "";
        // The part before the brackets would normally be a display name, but here it is an address
        // itself, so it is unclear which one is meant and the value is refused.
        QTest::newRow("address as display name") << "a@x.org <b@x.org>" << "";
        QTest::newRow("group") << "friends: a@x.org;" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("no domain") << "a@" << "";
        QTest::newRow("two at signs") << "a@b@x.org" << "";
        QTest::newRow("non-ASCII") << "zoë@x.org" << "zoë@x.org";
    }

    void addresses()
    {
        QFETCH(QString, value);
        QFETCH(QString, address);
        // No result is turned into an empty string so that one comparison serves both the accepted
        // and the refused rows.
        QCOMPARE(SmtpMessageBuilder::singleAddress(value).value_or(QString()), address);
    }

    // The content column holds the body as it travels: with CR LF, dot-stuffed, and without the
    // line holding the single dot that ends it.
    void messageContent_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("eightBitMime");
        QTest::addColumn<QByteArray>("content");
        // CR LF, LF alone and CR alone all end a line, and a CR LF pair counts once: four lines,
        // not five.
        QTest::newRow("line ends become CR LF") << "a\r\nb\nc\rd" << true << QByteArray("a\r\nb\r\nc\r\nd\r\n");
        // The first CR ends "x", the CR LF after it is an empty line, and the CR at the very end
        // finishes "y" without starting another line.
        QTest::newRow("CR before CR LF, CR at the end") << "x\r\r\ny\r" << true << QByteArray("x\r\n\r\ny\r\n");
        // A dot at the start of a line is doubled, since the receiver takes one away: "." becomes
        // ".." and "..x" becomes "...x". The dot at the end of "x." stays as it is.
        QTest::newRow("dot-stuffing") << ".\n..x\nx.\n. " << true << QByteArray("..\r\n...x\r\nx.\r\n.. \r\n");
        QTest::newRow("no final line break") << "end" << true << QByteArray("end\r\n");
        // Even an empty body gives one line end, so that the dot which ends the message stands on
        // a line of its own.
        QTest::newRow("empty body") << "" << true << QByteArray("\r\n");
        // Two line breaks are two empty lines; no third is added because the text already ends
        // with a line end.
        QTest::newRow("only line breaks") << "\n\n" << true << QByteArray("\r\n\r\n");
        QTest::newRow("UTF-8 with 8BITMIME") << "Zoë" << true << QByteArray("Zo\xC3\xAB\r\n");
        // Without 8BITMIME the octets must be ASCII. The equals sign is the escape character of
        // quoted-printable, so it has to be written as =3D itself.
        QTest::newRow("quoted-printable without 8BITMIME") << "Zoë = 1" << false << QByteArray("Zo=C3=AB =3D 1\r\n");
    }

    void messageContent()
    {
        QFETCH(QString, body);
        QFETCH(bool, eightBitMime);
        QFETCH(QByteArray, content);
        const auto built = SmtpMessageBuilder::build(headers(), body, QDateTime::currentDateTime());
        QVERIFY(built.ok());
        const QByteArray data = built->dataFor(eightBitMime);
        // The first empty line separates the header from the body; the 4 added below skips both
        // line ends.
        const qsizetype blank = data.indexOf("\r\n\r\n");
        QVERIFY(data.endsWith("\r\n.\r\n"));
        // Takes off the last three octets, the dot and its CR LF, and leaves the line end before
        // them: "end\r\n.\r\n" becomes "end\r\n".
        QCOMPARE(data.mid(blank + 4).chopped(3), content);
    }

    void longLinesTravelQuotedPrintable()
    {
        // SMTP allows 1,000 octets in a text line, its CR LF included, so this line cannot travel
        // as it is.
        const QString line(3000, QLatin1Char('x'));
        const auto built = SmtpMessageBuilder::build(headers(), line + "\n.end", QDateTime::currentDateTime());
        QVERIFY(built.ok() && built->hasLongLine);
        // Asked for with 8BITMIME allowed, to show that the line length alone is enough to call
        // for quoted-printable.
        const QByteArray data = built->dataFor(true);
        QVERIFY(data.contains("Content-Transfer-Encoding: quoted-printable\r\n"));
        for (const QByteArray& l : data.split('\n'))
            QVERIFY(l.size() <= 1000);
        const QByteArray body = data.mid(data.indexOf("\r\n\r\n") + 4);
        // The dot at the start of the second line must still be doubled after the encoding,
        // followed by the line that ends the message.
        QVERIFY(body.contains("\r\n..end\r\n.\r\n"));
        // Taking out the soft line breaks, "=" before CR LF, must give back every x. The copy is
        // needed because replace() changes the array it is called on.
        QCOMPARE(QByteArray(body).replace("=\r\n", "").count('x'), 3000);
    }

    // Each text part travels as the server allows; the attachments as
    // they were encoded; the message's own header names the structure.
    void multipartContent_data()
    {
        QTest::addColumn<bool>("eightBitMime");
        QTest::addColumn<QByteArray>("textEncoding");
        QTest::newRow("8BITMIME") << true << QByteArray("8bit");
        QTest::newRow("without 8BITMIME") << false << QByteArray("quoted-printable");
    }

    void multipartContent()
    {
        QFETCH(bool, eightBitMime);
        QFETCH(QByteArray, textEncoding);
        // 200 octets of 0xFF are not text, and the name is not ASCII, so both the base64 lines and
        // the encoded file name are exercised.
        const MimeAttachment file = MimeAttachment::fromBytes("Résumé.pdf", QByteArray(200, '\xff'), "application/pdf");
        const QString html = "<p>Zoë</p>\n" + QString(1200, u'x'); // a line too long for 8bit
        HeaderList list = headers();
        // A value that is wrong on purpose. The builder must replace it by the true length; the
        // blank in front is part of the value and explains the two blanks expected below.
        list.AddHeader("Content-Length", " 0");
        const auto built = SmtpMessageBuilder::build(list, "Zoë\n.dot", QDateTime::currentDateTime(), html, {file.part});
        QVERIFY(built.ok() && built->isMultipart());
        const QByteArray data = built->dataFor(eightBitMime);
        // The message in pieces must be octet for octet the same as the message in one block,
        // whatever way it is cut.
        QByteArray joined;
        for (const QByteArray& chunk : built->dataChunksFor(eightBitMime))
            joined += chunk;
        QCOMPARE(joined, data);
        const qsizetype blank = data.indexOf("\r\n\r\n");
        // Keeps the CR LF of the last field, so that a search for a whole line including its line
        // end also finds the last one.
        const QByteArray head = data.left(blank + 2);
        QVERIFY(head.contains("Content-Type: multipart/mixed;\r\n\tboundary=\"" + built->boundary + "_m\"\r\n"));
        QVERIFY(head.contains("MIME-Version: 1.0\r\n"));
        // The encoding is stated in each part, where it may differ from one to the next; the
        // message as a whole must not name one.
        QVERIFY(!head.contains("Content-Transfer-Encoding"));
        // Content-Length: the body's octets before dot-stuffing.
        QByteArray body = data.mid(blank + 4).chopped(3);
        body.replace("\r\n..", "\r\n.");
        QVERIFY(head.contains("Content-Length:  " + QByteArray::number(body.size()) + "\r\n"));
        QVERIFY(data.contains("Content-Type: TEXT/PLAIN; charset=US-ASCII\r\nContent-Transfer-Encoding: " + textEncoding));
        // Expected in both rows: the line of 1,200 letters rules out 8bit even where the server
        // offers 8BITMIME, while the text part follows the server.
        QVERIFY(data.contains("Content-Type: text/html; charset=UTF-8\r\nContent-Transfer-Encoding: quoted-printable"));
        QVERIFY(data.contains("\r\n..dot\r\n")); // dot-stuffed text
        QVERIFY(data.contains("filename*=utf-8''R%C3%A9sum%C3%A9.pdf"));
        // The attachment's lines must appear in the message exactly as the helper encodes them,
        // untouched by the choice made for the text parts.
        QVERIFY(data.contains(MimeAttachment::base64Lines(QByteArray(200, '\xff'))));
        for (const QByteArray& line : data.split('\n'))
            QVERIFY(line.size() <= 1000);
    }

    void attachmentNamesAndLines_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("parameter");
        // An ASCII name goes into quotes as it is, blank included.
        QTest::newRow("ASCII") << "report 2026.pdf" << QByteArray(";\r\n\tfilename=\"report 2026.pdf\"");
        // A quote would end the quoted form early, so the name takes the percent-encoded form with
        // its charset, although it is all ASCII.
        QTest::newRow("quote in the name") << "a\"b.txt" << QByteArray(";\r\n\tfilename*=utf-8''a%22b.txt");
        // 30 letters of two octets each, six characters apiece when encoded, spread over numbered
        // sections of 8, 10, 10 and 2. The charset stands in section 0 alone, and no letter is
        // split between two sections.
        QTest::newRow("long, not ASCII")
            << QString(30, u'é') << QByteArray(";\r\n\tfilename*0*=utf-8''") + QByteArray("%C3%A9").repeated(8)
                                        + ";\r\n\tfilename*1*=" + QByteArray("%C3%A9").repeated(10)
                                        + ";\r\n\tfilename*2*=" + QByteArray("%C3%A9").repeated(10)
                                        + ";\r\n\tfilename*3*=" + QByteArray("%C3%A9").repeated(2);
    }

    void attachmentNamesAndLines()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, parameter);
        QCOMPARE(MimeAttachment::parameter("filename", name), parameter);
        const QByteArray lines = MimeAttachment::base64Lines(QByteArray(1000, 'a'));
        // 1,000 octets make 334 groups of four, 1,336 characters: 17 full lines of 76 and a rest
        // of 44. Only the full ones are measured.
        for (const QByteArray& line : lines.split('\n').mid(0, 17))
            QCOMPARE(line.size(), 77); // 76 and the CR
        QCOMPARE(QByteArray::fromBase64(QByteArray(lines).replace("\r\n", "")), QByteArray(1000, 'a'));
    }

    // The given fields keep their order, and Date and MIME-Version are added behind them. An empty
    // CC is left out while an empty Subject stays as "Subject: ".
    void headerLines()
    {
        HeaderList list;
        list.AddHeader("To", "to@y.org");
        list.AddHeader("CC", "");
        list.AddHeader("From", "from@x.org");
        list.AddHeader("Subject", "");
        list.AddHeader("Message-Id", "<Vardelo.1.2.from@x.org>");
        list.AddHeader("Content-Type", "TEXT/PLAIN; charset=US-ASCII");
        list.AddHeader("Content-Length", " 4");
        // A fixed offset of one hour instead of a named zone, so the expected Date does not depend
        // on the machine the test runs on.
        const QDateTime when(QDate(2026, 12, 16), QTime(16, 30, 5), QTimeZone(3600));
        const auto built = SmtpMessageBuilder::build(list, "Hi", when);
        QVERIFY(built.ok());
        QCOMPARE(built->headerLines,
                 (QList<QByteArray>{"To: to@y.org", "From: from@x.org", "Subject: ",
                                    "Message-Id: <Vardelo.1.2.from@x.org>", "Content-Type: TEXT/PLAIN; charset=US-ASCII",
                                    "Content-Length:  4", "Date: Wed, 16 Dec 2026 16:30:05 +0100", "MIME-Version: 1.0"}));
        // The envelope addresses are taken from the From and To fields.
        QCOMPARE(built->sender, QByteArray("from@x.org"));
        QCOMPARE(built->recipient, QByteArray("to@y.org"));
    }

    // The length counts the octets after line ends and encoding are settled, but before dots are
    // doubled.
    void contentLengthStatesTheOctetsSent_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("eightBit");
        QTest::addColumn<QByteArray>("length");
        // "Hi" and the CR LF added to it.
        QTest::newRow("ASCII, one line") << "Hi" << true << QByteArray("4");
        QTest::newRow("LF line ends become CR LF") << "a\nb\n" << true << QByteArray("6");
        // ".\r\n" is 3 octets and "..\r\n" is 4, so 7. On the wire each line has one dot more, 9
        // octets, which the field must not count.
        QTest::newRow("dots are stuffed on the wire only") << ".\n.." << true << QByteArray("7");
        QTest::newRow("UTF-8 with 8BITMIME") << QString::fromUtf8("Zoë") << true << QByteArray("6");
        // "Zo=C3=AB" is 8 characters, plus CR LF: 10. The same text is 6 octets with 8BITMIME, so
        // the field depends on the server and is settled no earlier than dataFor().
        QTest::newRow("quoted-printable without 8BITMIME") << QString::fromUtf8("Zoë") << false << QByteArray("10");
    }

    void contentLengthStatesTheOctetsSent()
    {
        QFETCH(QString, body);
        QFETCH(bool, eightBit);
        QFETCH(QByteArray, length);
        HeaderList list = headers();
        // Wrong for every row, so the test passes only if the value is really replaced.
        list.AddHeader("Content-Length", " 99");
        const auto built = SmtpMessageBuilder::build(list, body, QDateTime::currentDateTime());
        QVERIFY(built.ok());
        const QByteArray data = built->dataFor(eightBit);
        QVERIFY2(data.contains("\r\nContent-Length:  " + length + "\r\n"), data.constData());
        // Undoes the dot-stuffing behind each line end. The first line has none before it and is
        // handled by the check that follows: "..\r\n...\r\n" first becomes "..\r\n..\r\n", then
        // ".\r\n..\r\n", 7 octets.
        QByteArray sent = data.mid(data.indexOf("\r\n\r\n") + 4).chopped(3).replace("\r\n..", "\r\n.");
        if (sent.startsWith(".."))
            sent.remove(0, 1);
        QCOMPARE(QByteArray::number(sent.size()), length);
    }

    void foldingKeepsEveryLineWithText_data()
    {
        QTest::addColumn<QString>("subject");
        // A fold among the trailing blanks would leave a line of nothing but blanks, which header
        // folding must not produce.
        QTest::newRow("a and 2,000 blanks") << QStringLiteral("a") + QString(2000, QLatin1Char(' '));
        // The run of 300 blanks is far longer than a line, so folding at any convenient blank is
        // not enough: each line needs some text as well.
        QTest::newRow("blanks between long words") << (QString(70, 'a') + QString(300, ' ') + QString(70, 'b'));
        QTest::newRow("many short words") << QStringLiteral("word ").repeated(100);
        // There is no blank to fold at, yet the word is longer than the longest line allowed.
        // Building must still succeed and keep to the limit.
        QTest::newRow("one word of 1,200 letters") << QString(1200, QLatin1Char('x'));
    }

    void foldingKeepsEveryLineWithText()
    {
        QFETCH(QString, subject);
        HeaderList list = headers();
        list.AddHeader("Subject", subject);
        const auto built = SmtpMessageBuilder::build(list, "Hi", QDateTime::currentDateTime());
        QVERIFY2(built.ok(), qPrintable(built.message()));
        // Picks the last Subject among the fields. The search result is used without a check for
        // the end, so a Subject must be present.
        const QByteArray line = built->headerLines.last().startsWith("Subject")
            ? built->headerLines.last()
            : *std::find_if(built->headerLines.rbegin(), built->headerLines.rend(),
                            [](const QByteArray& l) { return l.startsWith("Subject"); });
        for (const QByteArray& physical : line.split('\n')) {
            // A line of blanks alone can be mistaken for the empty line that ends the header.
            QVERIFY(!physical.trimmed().isEmpty());
            // Splitting at LF leaves the CR on the piece: 998 characters and the CR make 999.
            QVERIFY(physical.size() <= 999);
            // A line with a blank between words could have been folded there, so it has to keep to
            // 78 characters and the CR. A line that is one long word may exceed that.
            if (physical.trimmed().contains(' '))
                QVERIFY2(physical.size() <= 79, physical.constData());
        }
    }

    void nonAsciiSubjectIsEncoded()
    {
        HeaderList list = headers();
        // The trailing x's make the value long enough to need more than one encoded word, so the
        // folding between them is covered too.
        list.AddHeader("X-Note", QString::fromUtf8("Grüße aus Łódź, ") + QString(60, QLatin1Char('x')));
        const auto built = SmtpMessageBuilder::build(list, "Hi", QDateTime::currentDateTime());
        QVERIFY(built.ok());
        const auto found = std::find_if(built->headerLines.begin(), built->headerLines.end(),
                                        [](const QByteArray& line) { return line.startsWith("X-Note:"); });
        QVERIFY(found != built->headerLines.end());
        const QByteArray note = *found;
        QVERIFY(note.startsWith("X-Note: =?UTF-8?B?"));
        // 8 is the length of "X-Note: ", which shares the first line with its encoded word; the
        // allowance is applied to the other lines as well.
        for (const QByteArray& line : note.split('\n'))
            QVERIFY(line.trimmed().size() <= 76 + 8);
        // Where char is signed, an octet such as 0xC3 is -61 and would pass a plain comparison
        // with 128, hence the cast.
        for (const char c : note)
            QVERIFY(static_cast<unsigned char>(c) < 128);
    }

    void refusedBeforeTheWire_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("why");
        QTest::newRow("two recipients") << "To" << "a@y.org, b@y.org" << "exactly one";
        QTest::newRow("empty recipient") << "To" << "" << "exactly one";
        // Sent as it is, the line break would end the Subject and turn the rest into a header
        // field of its own.
        QTest::newRow("CR LF in a header") << "Subject" << "Hi\r\nBcc: evil@z.org" << "line break";
        QTest::newRow("LF in a header") << "Subject" << "Hi\nBcc: evil@z.org" << "line break";
        QTest::newRow("NUL in a header") << "Subject" << QStringLiteral("Hi") + QChar(0) << "NUL";
        // This value holds two faults, a line break and a second address. The line break must be
        // the one reported.
        QTest::newRow("line break in the recipient") << "To" << "a@y.org\r\nRCPT TO:<b@y.org>" << "line break";
    }

    void refusedBeforeTheWire()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QString, why);
        HeaderList list;
        // One field takes the faulty value and the others stay valid, so the failure can have no
        // other cause.
        list.AddHeader("To", name == "To" ? value : "to@y.org");
        list.AddHeader("From", "from@x.org");
        list.AddHeader("Subject", name == "Subject" ? value : "s");
        const auto built = SmtpMessageBuilder::build(list, "Hi", QDateTime::currentDateTime());
        QVERIFY(!built.ok());
        QVERIFY2(built.message().contains(why), qPrintable(built.message()));

        // Through the component: a failure, and nothing reaches the server.
        FakeSmtpServer server({Greeting + ehlo({"PIPELINING"}) + Pipelined});
        Client client(server.port());
        QVERIFY(client.send(list));
        // No progress 1: the message is turned down before a connection is opened.
        QCOMPARE(client.events, (QStringList{"progress 4", "state 6"}));
        QVERIFY(client.error.contains(why));
        // Gives a connection opened by mistake time to reach the server before the count is
        // checked.
        QTest::qWait(20);
        QCOMPARE(server.connections(), 0);
    }

    // Besides "S: " and "C: ", scripts use "W: " to write raw text with its line ends spelled out,
    // so a test decides where a read ends, and the words TLS, CLOSE, HANG and WAIT. The events
    // column tells how far the transfer came, error is a part of the text.
    void dialogue_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("error");

        const int none = int(SmtpSecurity::Mode::None);
        const int starttls = int(SmtpSecurity::Mode::StartTls);
        const QStringList rset{"C: RSET", "S: 250 2.0.0 Ok"};

        QTest::newRow("pipelined") << Greeting + ehlo({"PIPELINING", "8BITMIME"}) + Pipelined << none << "" << Sent << "";
        QTest::newRow("one command at a time") << Greeting + ehlo({}) + Sequential << none << "" << Sent << "";
        // The greeting arrives in three reads, one ending between CR and LF. The capability is in
        // lower case and the last EHLO line is empty; the client must still recognise it, as the
        // pipelined envelope that follows shows.
        QTest::newRow("split reads, multi-line greeting, empty last EHLO line")
            << QStringList{"W: 220-fake", "W: .example\\r\\n220 ready\\r", "W: \\n", "C: EHLO *",
                           "W: 250-fake\\r\\n250-pipelining\\r\\n", "W: 250 \\r\\n"}
                   + Pipelined
            << none << "" << Sent << "";
        // A server that knows HELO alone announces no capabilities, so the envelope must go one
        // command at a time.
        QTest::newRow("HELO when EHLO is refused")
            << Greeting + QStringList{"C: EHLO *", "S: 502 5.5.2 Error: command not recognized", "C: HELO *",
                                      "S: 250 fake.example"}
                   + Sequential
            << none << "" << Sent << "";
        QTest::newRow("greeting refused") << QStringList{"S: 554 5.7.1 No service", "C: QUIT"} << none << ""
                                          << FailedEarly << "554 5.7.1 No service";
        // MAIL, RCPT and DATA are already out when the 553 arrives, so three replies must be read.
        // The two 503 merely follow from the first refusal, and the error has to name the sender.
        // RSET then clears the transaction.
        QTest::newRow("sender refused, pipelined")
            << Greeting + ehlo({"PIPELINING"})
                   + QStringList{"C: MAIL FROM:<from@x.org>", "C: RCPT TO:<to@y.org>", "C: DATA",
                                 "S: 553 5.7.1 Sender rejected", "S: 503 5.5.1 need MAIL", "S: 503 5.5.1 need RCPT"}
                   + rset
            << none << "" << Failed << "refused the sender <from@x.org>: 553 5.7.1 Sender rejected";
        // Here the client learns of the refusal before DATA is sent, so DATA never goes out and
        // progress 3 is missing.
        QTest::newRow("recipient refused, one at a time")
            << Greeting + ehlo({}) + QStringList{"C: MAIL FROM:<from@x.org>", "S: 250 Ok", "C: RCPT TO:<to@y.org>",
                                                 "S: 550 5.1.1 <to@y.org>: User unknown"}
                   + rset
            << none << "" << FailedBeforeData << "refused the recipient <to@y.org>: 550 5.1.1";
        // After a 354 the server is waiting for content, though nobody is left to receive it. The
        // client ends it at once with a lone dot, and the error stays the recipient's 450, not the
        // 554 that follows.
        QTest::newRow("recipient refused but DATA accepted")
            << Greeting + ehlo({"PIPELINING"})
                   + QStringList{"C: MAIL FROM:<from@x.org>", "C: RCPT TO:<to@y.org>", "C: DATA", "S: 250 Ok",
                                 "S: 450 4.2.0 try later", "S: 354 go", "C: .", "S: 554 no valid recipients"}
                   + rset
            << none << "" << Failed << "450 4.2.0 try later";
        // Progress 3 is expected although no content went out: it comes once DATA has been sent,
        // not once it is accepted.
        QTest::newRow("DATA refused") << Greeting + ehlo({}) + QStringList{"C: MAIL FROM:*", "S: 250 Ok", "C: RCPT TO:*",
                                                                          "S: 250 Ok", "C: DATA", "S: 554 5.5.1 no"}
                                             + rset
                                      << none << "" << Failed << "refused the message: 554 5.5.1 no";
        // The refusal is the answer to the content and ends the transaction, so no RSET is
        // expected.
        QTest::newRow("message refused at its end")
            << Greeting + ehlo({"PIPELINING"}) + Pipelined.mid(0, 7) + QStringList{"S: 552 5.3.4 Message too big"}
            << none << "" << Failed << "552 5.3.4 Message too big";
        QTest::newRow("server closes after greeting") << Greeting + QStringList{"C: EHLO *", "CLOSE"} << none << ""
                                                      << FailedEarly << "closed the connection";
        QTest::newRow("server closes during DATA") << Greeting + ehlo({"PIPELINING"}) + Pipelined.mid(0, 7)
                                                          + QStringList{"CLOSE"}
                                                   << none << "" << Failed << "closed the connection";
        QTest::newRow("malformed reply") << QStringList{"S: hello there"} << none << "" << FailedEarly << "malformed";
        QTest::newRow("421 at MAIL") << Greeting + ehlo({}) + QStringList{"C: MAIL FROM:*", "S: 421 4.3.2 shutting down"}
                                     << none << "" << FailedBeforeData << "421 4.3.2 shutting down";
        // The words "in time" in this name matter: dialogue() looks for them to choose a much
        // shorter time limit.
        QTest::newRow("no greeting in time") << QStringList{"HANG"} << none << "" << FailedEarly << "in time";
        // A reply that belongs to no command puts every later one out of
        // step: 250 to DATA is no answer to DATA.
        QTest::newRow("a reply too many before the envelope's")
            << Greeting + ehlo({"PIPELINING"})
                   + QStringList{"C: MAIL FROM:*", "C: RCPT TO:*", "C: DATA", "S: 250 2.0.0 surprise", "S: 250 2.1.0 Ok",
                                 "S: 250 2.1.5 Ok", "S: 354 go ahead", "C: QUIT"}
            << none << "" << Failed << "no reply to DATA";

        // Compared in full, unlike the rows with a "*": it has to match the user name and password
        // that dialogue() sets.
        const QStringList authPlain{"C: AUTH PLAIN AGFubgBzM2NyM3Q=", "S: 235 2.7.0 Authentication successful"};
        // PLAIN is used although the server lists LOGIN first.
        QTest::newRow("sign-in, PLAIN") << Greeting + ehlo({"PIPELINING", "AUTH LOGIN PLAIN"}) + authPlain + Pipelined
                                        << none << "ann" << Sent << "";
        // An older spelling with an equals sign after AUTH; it must be understood like "AUTH
        // LOGIN".
        QTest::newRow("sign-in, LOGIN")
            << Greeting + ehlo({"AUTH=LOGIN"})
                   + QStringList{"C: AUTH LOGIN", "S: 334 VXNlcm5hbWU6", "C: YW5u", "S: 334 UGFzc3dvcmQ6", "C: czNjcjN0",
                                 "S: 235 ok"}
                   + Sequential
            << none << "ann" << Sent << "";
        QTest::newRow("sign-in refused")
            << Greeting + ehlo({"AUTH PLAIN"})
                   + QStringList{"C: AUTH PLAIN *", "S: 535 5.7.8 Error: authentication failed", "C: QUIT"}
            << none << "ann" << FailedEarly << "sign-in was refused";
        // Three refusals that trying the password again cannot cure, so the error must point to
        // other ways to sign in. The row name takes six characters from position 7, behind "S: 535
        // ", giving "5.7.13", "5.7.30" and "5.7.9 ", which keeps the names distinct.
        for (const char* reply : {"S: 535 5.7.139 Authentication unsuccessful, SmtpClientAuthentication is disabled for the Tenant.",
                                  "S: 550 5.7.30 Basic authentication is not supported for Client Submission.",
                                  "S: 534 5.7.9 Application-specific password required."}) {
            QTest::newRow(QByteArray("password refused for good: ") + QByteArray(reply).mid(7, 6))
                << Greeting + ehlo({"AUTH PLAIN"}) + QStringList{"C: AUTH PLAIN *", reply, "C: QUIT"} << none << "ann" << FailedEarly
                << "choose the account's sign-in under Options, Security..., Sign-in (Microsoft account, Google account), or create an app password";
        }
        // 454 is a temporary refusal, so the advice is to try later and not to look for another
        // password.
        QTest::newRow("sign-in for now impossible")
            << Greeting + ehlo({"AUTH PLAIN"}) + QStringList{"C: AUTH PLAIN *", "S: 454 4.7.0 Temporary failure"}
            << none << "ann" << FailedEarly << "try again later";
        QTest::newRow("sign-in not offered") << Greeting + ehlo({"PIPELINING"}) << none << "ann" << FailedEarly
                                             << "does not offer sign-in";

        // EHLO is said again inside TLS, and it is this second answer that counts: PIPELINING and
        // AUTH are listed there and not in the first.
        QTest::newRow("STARTTLS") << Greeting + ehlo({"STARTTLS"}) + QStringList{"C: STARTTLS", "S: 220 2.0.0 Ready", "TLS"}
                                         + ehlo({"PIPELINING", "AUTH PLAIN"}) + authPlain + Pipelined
                                  << starttls << "ann" << Sent << "";
        // The server would take the password without TLS, but the user asked for STARTTLS. The
        // client must quit before any AUTH.
        QTest::newRow("STARTTLS not offered: no plain text")
            << Greeting + ehlo({"PIPELINING", "AUTH PLAIN"}) + QStringList{"C: QUIT"} << starttls << "ann" << FailedEarly
            << "does not offer STARTTLS";
        QTest::newRow("STARTTLS refused") << Greeting + ehlo({"STARTTLS"}) + QStringList{"C: STARTTLS", "S: 454 4.7.0 TLS not available"}
                                          << starttls << "" << FailedEarly << "refused STARTTLS";
        // The extra lines arrive in the same read as the 220, before TLS starts. Kept, they would
        // pass for the answer to the EHLO said inside TLS, so the client has to give up.
        QTest::newRow("bytes injected after the 220 to STARTTLS")
            << Greeting + ehlo({"STARTTLS"}) + QStringList{"C: STARTTLS", "W: 220 Ready\\r\\n250-injected\\r\\n250 PIPELINING\\r\\n"}
            << starttls << "" << FailedEarly << "tampered";
    }

    void dialogue()
    {
        QFETCH(QStringList, script);
        QFETCH(int, mode);
        QFETCH(QString, user);
        QFETCH(QStringList, events);
        QFETCH(QString, error);

        FakeSmtpServer server({script});
        server.setCertificate(m_cert.certificate, m_cert.key);
        // The row that waits for a time-out gets a scale at which a minute is 30 ms; for the
        // others it is 1.2 s, so that a slow machine does not cause one.
        Client client(server.port(), QByteArray(QTest::currentDataTag()).contains("in time") ? 0.0005 : 0.02);
        SmtpSecurity security;
        security.mode = SmtpSecurity::Mode(mode);
        security.userName = user;
        security.password = QStringLiteral("s3cr3t");
        // The test certificate is trusted as an authority, so the STARTTLS row can pass; rows
        // without TLS are not affected.
        security.caCertificates = {m_cert.certificate};
        client.transfer.SetSecurity(security);

        QVERIFY(client.send());
        QCOMPARE(client.events, events);
        if (error.isEmpty())
            QVERIFY2(client.error.isEmpty(), qPrintable(client.error));
        else
            QVERIFY2(client.error.contains(error), qPrintable(client.error));
        QVERIFY2(!client.error.contains(QStringLiteral("s3cr3t")), "the password must never reach an error text");
        // The client may be done while the server has yet to read its QUIT or RSET, so the
        // script's end is waited for before deviations are checked.
        QTRY_VERIFY2_WITH_TIMEOUT(server.finishedScripts(), qPrintable(server.deviation()), 5000);
        QVERIFY2(server.deviation().isEmpty(), qPrintable(server.deviation()));
        // Content is complete only when the message was sent; the body must then end with its own
        // line end and the lone dot.
        if (events == Sent)
            QVERIFY(server.content().endsWith("\r\nHi\r\n.\r\n"));
    }

    // Sign-in with an OAuth 2.0 token: OAUTHBEARER when offered, else
    // XOAUTH2, never a password mechanism; a refused token's error
    // challenge is answered as each mechanism's RFC says and its status
    // reaches the error; the token itself never does.
    void tokenSignIn_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("error");
        // Compared in full, so the response must be built from exactly the user and token that
        // tokenSignIn() sets.
        const QString xoauth2 = QStringLiteral("C: AUTH XOAUTH2 dXNlcj1hbm5AZXhhbXBsZS5vcmcBYXV0aD1CZWFyZXIgdDBrM24BAQ==");
        const QString refusal = QStringLiteral("S: 334 eyJzdGF0dXMiOiJpbnZhbGlkX3Rva2VuIiwic2NvcGUiOiJodHRwczovL291dGxvb2sub2ZmaWNlLmNvbS9TTVRQLlNlbmQifQ==");
        QTest::newRow("XOAUTH2") << Greeting + ehlo({"PIPELINING", "AUTH LOGIN PLAIN XOAUTH2"}) + QStringList{xoauth2, "S: 235 2.7.0 ok"} + Pipelined
                                 << Sent << "";
        // OAUTHBEARER is chosen although the server lists it second.
        QTest::newRow("OAUTHBEARER first") << Greeting + ehlo({"PIPELINING", "AUTH XOAUTH2 OAUTHBEARER"})
                                                  + QStringList{"C: AUTH OAUTHBEARER *", "S: 235 2.7.0 ok"} + Pipelined
                                           << Sent << "";
        // The 334 carries the reason for the refusal. An empty line answers it, and only then
        // comes the 535. The error must join the two.
        QTest::newRow("XOAUTH2 token refused")
            << Greeting + ehlo({"AUTH XOAUTH2"}) + QStringList{xoauth2, refusal, "C: ", "S: 535 5.7.3 Authentication unsuccessful", "C: QUIT"}
            << FailedEarly << "refused (535 5.7.3 Authentication unsuccessful); the sign-in service said: invalid_token, scope https://outlook.office.com/SMTP.Send.";
        // The same challenge, but this mechanism's answer is not an empty line.
        QTest::newRow("OAUTHBEARER token refused")
            << Greeting + ehlo({"AUTH OAUTHBEARER"}) + QStringList{"C: AUTH OAUTHBEARER *", refusal, "C: AQ==", "S: 535 5.7.8 no", "C: QUIT"}
            << FailedEarly << "said: invalid_token";
        // No AUTH may be sent: a token is of no use to PLAIN or LOGIN. The error lists what the
        // server does offer.
        QTest::newRow("only password mechanisms offered") << Greeting + ehlo({"AUTH PLAIN LOGIN"}) + QStringList{"C: QUIT"}
                                                          << FailedEarly << "does not offer a sign-in with an account's token (OAUTHBEARER or XOAUTH2); it offers only PLAIN LOGIN. Choose the password sign-in under Security...";
    }

    void tokenSignIn()
    {
        QFETCH(QStringList, script);
        QFETCH(QStringList, events);
        QFETCH(QString, error);
        FakeSmtpServer real({script});
        Client client(real.port(), 0.02);
        SmtpSecurity security;
        security.userName = QStringLiteral("ann@example.org");
        // No password is set, and the mode stays at its default; the scripts of this test contain
        // no TLS step.
        security.accessToken = QStringLiteral("t0k3n");
        client.transfer.SetSecurity(security);
        QVERIFY(client.send());
        QCOMPARE(client.events, events);
        if (error.isEmpty())
            QVERIFY2(client.error.isEmpty(), qPrintable(client.error));
        else
            QVERIFY2(client.error.contains(error), qPrintable(client.error));
        QVERIFY2(!client.error.contains(QStringLiteral("t0k3n")), "the token must never reach an error text");
        QTRY_VERIFY2_WITH_TIMEOUT(real.finishedScripts(), qPrintable(real.deviation()), 5000);
        QVERIFY2(real.deviation().isEmpty(), qPrintable(real.deviation()));
    }

    // OAUTHBEARER's message as RFC 7628 3.1 writes it: the gs2 header with
    // the user (RFC 5801 escapes), host, port and the token, each ended by ^A.
    void oauthBearerMessage()
    {
        SaslBearer bearer(SaslBearer::Kind::OAuthBearer, "a,b=c@example.org", "t0k3n", "smtp.example.org", 587);
        const QByteArray command = bearer.start();
        QVERIFY(command.startsWith("AUTH OAUTHBEARER "));
        // 17 is the length of "AUTH OAUTHBEARER ". In the user name the comma becomes =2C and the
        // equals sign =3D, because both have a meaning in the header. The literal is split before
        // "auth" since the compiler would read the "a" as part of the hex escape.
        QCOMPARE(QByteArray::fromBase64(command.mid(17)),
                 QByteArray("n,a=a=2Cb=3Dc@example.org,\x01host=smtp.example.org\x01port=587\x01" "auth=Bearer t0k3n\x01\x01"));
    }

    // Each reply has its own time limit, counted from the reply before:
    // five minutes for MAIL and RCPT, two for DATA (scaled here so that a
    // minute is 120 ms).
    void replyTimeLimits_data()
    {
        QTest::addColumn<QStringList>("replies");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<int>("soonestMs");
        QTest::addColumn<int>("latestMs");
        QTest::addColumn<QString>("error");
        // At this scale five minutes are 600 ms. The waits of 400 ms each stay below that but add
        // up to 800, so one limit for the whole exchange would fail here.
        QTest::newRow("each reply in time, together longer than a limit")
            << QStringList{"WAIT 400", "S: 250 2.1.0 Ok", "WAIT 400", "S: 250 2.1.5 Ok", "S: 354 go", "C: <content>",
                           "S: 250 2.0.0 Ok"}
            << Sent << 800 << 5000 << "";
        // MAIL and RCPT are answered at once, then DATA's limit of two minutes runs, 240 ms. The
        // upper bound of 550 lies below 600, so the longer limit still being in force would be
        // noticed.
        QTest::newRow("DATA's shorter limit after MAIL's longer one")
            << QStringList{"S: 250 2.1.0 Ok", "S: 250 2.1.5 Ok", "HANG"} << Failed << 200 << 550
            << "did not send the reply to DATA in time";
        // 400 ms for the first reply and then a full 600 ms for the next, about 1,000. A limit
        // counted from when the commands were sent would end at 600, below the lower bound of 950.
        QTest::newRow("the limit counts from the last reply")
            << QStringList{"WAIT 400", "S: 250 2.1.0 Ok", "HANG"} << Failed << 950 << 3000
            << "did not send the reply to RCPT TO in time";
    }

    void replyTimeLimits()
    {
        QFETCH(QStringList, replies);
        QFETCH(QStringList, events);
        QFETCH(int, soonestMs);
        QFETCH(int, latestMs);
        QFETCH(QString, error);
        FakeSmtpServer server({Greeting + ehlo({"PIPELINING"})
                               + QStringList{"C: MAIL FROM:<from@x.org>", "C: RCPT TO:<to@y.org>", "C: DATA"}
                               + replies});
        Client client(server.port(), 0.002);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(client.send());
        // Read before the comparisons. It covers the connection and greeting as well, so the upper
        // bounds leave room for these.
        const qint64 took = clock.elapsed();
        QCOMPARE(client.events, events);
        if (error.isEmpty())
            QVERIFY2(client.error.isEmpty(), qPrintable(client.error));
        else
            QVERIFY2(client.error.contains(error), qPrintable(client.error));
        QVERIFY2(took >= soonestMs && took <= latestMs, qPrintable(QStringLiteral("%1 ms").arg(took)));
    }

    // What a batch needs to know of a failure: whether the server refused
    // this message (and how), whether the connection failed, or whether the
    // content went out and nobody can say if it arrived.
    void failureKinds_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("enhanced");
        using F = TransferInput::Failure;
        const QStringList start = Greeting + ehlo({"PIPELINING"});
        // The 554 to DATA merely follows from the refused recipient. The code kept for the caller
        // must be the recipient's 550.
        QTest::newRow("recipient refused") << start + Pipelined.mid(0, 3)
                + QStringList{"S: 250 2.1.0 Ok", "S: 550 5.1.1 User unknown", "S: 554 5.5.1 No valid recipients",
                              "C: RSET", "S: 250 2.0.0 Ok"}
                                           << int(F::Refused) << 550 << "5.1.1";
        QTest::newRow("recipient deferred") << start + Pipelined.mid(0, 3)
                + QStringList{"S: 250 2.1.0 Ok", "S: 450 4.2.0 Try later", "S: 554 5.5.1 No valid recipients",
                              "C: RSET", "S: 250 2.0.0 Ok"}
                                            << int(F::Refused) << 450 << "4.2.0";
        QTest::newRow("content refused at its end") << start + Pipelined.mid(0, 7)
                + QStringList{"S: 552 5.3.4 Message too big"} << int(F::Refused) << 552 << "5.3.4";
        // A 421 says that the server is closing down, not that it dislikes this message, so it
        // counts as a connection failure. Its code is kept all the same.
        QTest::newRow("421 to the content's end: not taken") << start + Pipelined.mid(0, 7)
                + QStringList{"S: 421 4.7.0 Too many messages"} << int(F::Connection) << 421 << "4.7.0";
        // The whole content is out and no reply came, so there is no code to report: 0 and an
        // empty enhanced code.
        QTest::newRow("closed after the content: unanswered") << start + Pipelined.mid(0, 7) + QStringList{"CLOSE"}
                                                              << int(F::Unanswered) << 0 << "";
        QTest::newRow("greeting refused") << QStringList{"S: 554 5.7.1 Go away", "C: QUIT"} << int(F::Connection)
                                          << 554 << "5.7.1";
        QTest::newRow("throttled at the greeting") << QStringList{"S: 421 4.7.0 Slow down"} << int(F::Connection)
                                                   << 421 << "4.7.0";
    }

    void failureKinds()
    {
        QFETCH(QStringList, script);
        QFETCH(int, kind);
        QFETCH(int, code);
        QFETCH(QString, enhanced);
        FakeSmtpServer server({script});
        Client client(server.port());
        QVERIFY(client.send());
        QVERIFY(client.events.contains("progress 4"));
        // The outcome stays readable on the message input after the transfer has ended.
        const TransferInput* input = client.transfer.MessageInput();
        QCOMPARE(int(input->FailureKind()), kind);
        QCOMPARE(input->ReplyCode(), code);
        QCOMPARE(input->EnhancedStatusCode(), enhanced);
        // "Content follows" comes once the transaction's commands are out.
        QCOMPARE(client.events.contains("progress 3"), script.contains("C: DATA"));
    }

    void successKeepsTheFinalReply()
    {
        FakeSmtpServer server({Greeting + ehlo({"PIPELINING"}) + Pipelined});
        Client client(server.port());
        QVERIFY(client.send());
        QCOMPARE(client.events, Sent);
        // The last reply is kept after a success too, including the text behind the code.
        QCOMPARE(client.transfer.MessageInput()->ReplyText(), QStringLiteral("250 2.0.0 Ok: queued"));
        QCOMPARE(int(client.transfer.MessageInput()->FailureKind()), int(TransferInput::Failure::None));
    }

    void implicitTlsAndCertificates_data()
    {
        QTest::addColumn<bool>("trustCa");
        QTest::addColumn<bool>("trustFingerprint");
        QTest::addColumn<bool>("sent");
        // The server's certificate stands in its own list of authorities, which is enough when no
        // fingerprint is given.
        QTest::newRow("trusted by its CA") << true << false << true;
        QTest::newRow("untrusted") << false << false << false;
        QTest::newRow("trusted by fingerprint") << false << true << true;
    }

    void implicitTlsAndCertificates()
    {
        QFETCH(bool, trustCa);
        QFETCH(bool, trustFingerprint);
        QFETCH(bool, sent);
        // The second argument makes the server begin with TLS, so the greeting already travels
        // encrypted.
        FakeSmtpServer server({Greeting + ehlo({"PIPELINING"}) + Pipelined}, true);
        server.setCertificate(m_cert.certificate, m_cert.key);
        Client client(server.port(), 0.05);
        SmtpSecurity security;
        security.mode = SmtpSecurity::Mode::ImplicitTls;
        if (trustCa)
            security.caCertificates = {m_cert.certificate};
        // The SHA-256 digest of this one certificate; it is accepted although no known authority
        // stands behind it.
        if (trustFingerprint)
            security.trustedFingerprints = {m_cert.certificate.digest(QCryptographicHash::Sha256)};
        client.transfer.SetSecurity(security);
        QVERIFY(client.send());
        if (sent) {
            QCOMPARE(client.events, Sent);
        } else {
            QCOMPARE(client.events, FailedEarly);
            QVERIFY2(client.error.contains(QStringLiteral("secure connection")), qPrintable(client.error));
            QVERIFY2(client.error.contains(QStringLiteral("issued by an authority this computer does not know")),
                     qPrintable(client.error));
            // Part of Qt's own wording for this fault. The error must carry the session's plain
            // words in its place.
            QVERIFY2(!client.error.contains(QStringLiteral("locally looked up")), qPrintable(client.error));
        }
    }

    // What is wrong with a certificate, in words a user can act on.
    void certificateFaultsInWords_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("expected");
        QTest::newRow("local issuer unknown") << int(QSslError::UnableToGetLocalIssuerCertificate)
                                              << "issued by an authority this computer does not know";
        // Gets the same words as an unknown issuer, since for the user both mean that nobody known
        // vouches for the certificate.
        QTest::newRow("self-signed") << int(QSslError::SelfSignedCertificate)
                                     << "issued by an authority this computer does not know";
        QTest::newRow("expired") << int(QSslError::CertificateExpired) << "the certificate expired on ";
        QTest::newRow("not yet valid") << int(QSslError::CertificateNotYetValid) << "the certificate is valid only from ";
    }

    void certificateFaultsInWords()
    {
        QFETCH(int, error);
        QFETCH(QString, expected);
        // The fault is made up and attached to the shared certificate, which supplies the dates in
        // the text; it need not really have expired.
        const QString text = SmtpSession::sslErrorText(QSslError(QSslError::SslError(error), m_cert.certificate));
        QVERIFY2(text.startsWith(expected) || text.contains(expected), qPrintable(text));
        // The year is taken in local time, so it can differ from the UTC year for a certificate
        // that expires around New Year.
        if (error == int(QSslError::CertificateExpired))
            QVERIFY2(text.contains(QString::number(m_cert.certificate.expiryDate().toLocalTime().date().year())),
                     qPrintable(text));
    }

    void alternativeNamesDecideTheHost_data()
    {
        QTest::addColumn<QString>("commonName");
        QTest::addColumn<QString>("alternativeNames");
        QTest::addColumn<bool>("pinned");
        QTest::addColumn<bool>("sent");
        // Qt alone would take the common name here.
        QTest::newRow("common name is the host, alternative name another") << "127.0.0.1" << "DNS:other.example" << false << false;
        // The common name does not match, but one alternative name is the address connected to,
        // and that is enough.
        QTest::newRow("alternative names hold the host") << "other.example" << "DNS:other.example,IP:127.0.0.1" << false << true;
        // A pinned fingerprint outweighs the host name: the same names as in the first row, yet
        // the message goes out.
        QTest::newRow("the user trusts this very certificate") << "127.0.0.1" << "DNS:other.example" << true << true;
    }

    void alternativeNamesDecideTheHost()
    {
        QFETCH(QString, commonName);
        QFETCH(QString, alternativeNames);
        QFETCH(bool, pinned);
        QFETCH(bool, sent);
        QTemporaryDir dir;
        TestCertificate cert;
        QVERIFY(cert.create(dir.path(), commonName, alternativeNames));
        FakeSmtpServer server({Greeting + ehlo({"PIPELINING"}) + Pipelined}, true);
        server.setCertificate(cert.certificate, cert.key);
        Client client(server.port(), 0.05);
        SmtpSecurity security;
        security.mode = SmtpSecurity::Mode::ImplicitTls;
        // The certificate's origin is trusted in every row, so the name is the one thing left that
        // can make the connection fail.
        security.caCertificates = {cert.certificate};
        if (pinned)
            security.trustedFingerprints = {cert.certificate.digest(QCryptographicHash::Sha256)};
        client.transfer.SetSecurity(security);
        QVERIFY(client.send());
        QCOMPARE(client.events, sent ? Sent : FailedEarly);
        if (!sent)
            QVERIFY2(client.error.contains("the certificate is for other.example, not for 127.0.0.1"), qPrintable(client.error));
    }

    // The script holds one greeting, EHLO and sign-in followed by three envelopes, so a second
    // sign-in or EHLO would depart from it.
    void oneConnectionForManyMessages()
    {
        const QStringList authPlain{"C: AUTH PLAIN *", "S: 235 ok"};
        FakeSmtpServer server({Greeting + ehlo({"PIPELINING", "AUTH PLAIN"}) + authPlain + Pipelined + Pipelined + Pipelined});
        Client client(server.port());
        SmtpSecurity security;
        security.userName = "ann";
        security.password = "pw";
        client.transfer.SetSecurity(security);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(client.send());
            // Only the first message reports connecting; the later ones start with progress 2.
            QCOMPARE(client.events, i == 0 ? Sent : SentOnOpenConnection);
        }
        QCOMPARE(server.connections(), 1);
        QCOMPARE(client.transfer.session().signIns(), 1);
        QCOMPARE(server.clientLines().filter(QRegularExpression("^EHLO")).size(), 1);
        QVERIFY(server.deviation().isEmpty());
    }

    void refusedTransactionIsResetAndTheNextGoesOut()
    {
        FakeSmtpServer server({Greeting + ehlo({"PIPELINING"})
                               + QStringList{"C: MAIL FROM:*", "C: RCPT TO:*", "C: DATA", "S: 250 ok", "S: 550 5.1.1 no such user",
                                             "S: 554 5.5.1 no valid recipients", "C: RSET", "S: 250 ok"}
                               + Pipelined});
        Client client(server.port());
        QVERIFY(client.send());
        QCOMPARE(client.events, Failed);
        // The recipient's reply is kept, not the 554 to DATA or the 250 to RSET, both of which
        // came later.
        QCOMPARE(client.transfer.MessageInput()->ReplyCode(), 550);
        QCOMPARE(client.transfer.MessageInput()->EnhancedStatusCode(), QStringLiteral("5.1.1"));
        QVERIFY(client.send());
        // The second message uses the same connection, which works only because RSET ended the
        // refused transaction and its reply was read first.
        QCOMPARE(client.events, SentOnOpenConnection);
        QCOMPARE(server.connections(), 1);
        QVERIFY(server.deviation().isEmpty());
    }

    void droppedIdleConnectionIsReopenedOnce_data()
    {
        QTest::addColumn<QStringList>("afterFirst");
        QTest::addColumn<QStringList>("events");
        // Connecting is reported when the new connection is opened.
        QTest::newRow("server closed it") << QStringList{"CLOSE"} << Sent;
        // The 421 arrives after the second message's commands went out, so 2 and 3 are reported
        // first. Then a new connection is opened, 1, and the commands go again, 3; progress 2 is
        // not repeated.
        QTest::newRow("421 at the next MAIL") << QStringList{"C: MAIL FROM:*", "C: RCPT TO:*", "C: DATA",
                                                             "S: 421 4.4.2 idle too long", "CLOSE"}
                                              << QStringList{"progress 2", "progress 3", "progress 1", "progress 3", "state 6"};
    }

    void droppedIdleConnectionIsReopenedOnce()
    {
        QFETCH(QStringList, afterFirst);
        QFETCH(QStringList, events);
        FakeSmtpServer server({Greeting + ehlo({"PIPELINING"}) + Pipelined + afterFirst, Greeting + ehlo({"PIPELINING"}) + Pipelined});
        Client client(server.port());
        QVERIFY(client.send());
        QCOMPARE(client.events, Sent);
        // Waits until the client has noticed the close. Otherwise the second message might still
        // start on the dying connection and report other events.
        if (afterFirst.constFirst() == "CLOSE")
            QTRY_COMPARE(client.transfer.session().isConnected(), false);
        QVERIFY(client.send());
        // The lost connection must not show: the message was sent over a new one, so there is no
        // error to tell.
        QVERIFY2(client.error.isEmpty(), qPrintable(client.error));
        QCOMPARE(client.events, events);
        QCOMPARE(server.connections(), 2);
    }

    void replyWhileNothingWasAskedIsAProtocolError_data()
    {
        QTest::addColumn<QStringList>("afterFirst");
        QTest::addColumn<bool>("handOverAtOnce"); // the next message from inside the end notification, as a batch does
        // Two separate lines from the server, the second belonging to no command.
        const QStringList own{"S: 250 2.0.0 Ok: queued", "S: 250 2.0.0 surprise", "HANG"};
        // Both replies in a single write, so the surplus one can already be in the client's hands
        // when the message ends.
        const QStringList same{"W: 250 2.0.0 Ok: queued\\r\\n250 2.0.0 surprise\\r\\n", "HANG"};
        QTest::newRow("in a read of its own") << own << false;
        QTest::newRow("in the read of the last reply") << same << false;
        QTest::newRow("in the read of the last reply, next message at once") << same << true;
    }

    void replyWhileNothingWasAskedIsAProtocolError()
    {
        // The server says more than was asked after a message: its replies
        // are out of step, so nothing more goes over that connection and the
        // next message takes a new one.
        QFETCH(QStringList, afterFirst);
        QFETCH(bool, handOverAtOnce);
        FakeSmtpServer server({Greeting + ehlo({"PIPELINING"}) + Pipelined.mid(0, 7) + afterFirst,
                               Greeting + ehlo({"PIPELINING"}) + Pipelined});
        Client client(server.port());
        QObject context;
        if (handOverAtOnce) {
            // Runs at the end of the first message. It disconnects itself first, through the
            // context object, so the end of the second message does not send a third; the
            // recorder's own connections stay.
            QObject::connect(&client.transfer, &MailTransfer::TransferState, &context, [&](std::int16_t) {
                QObject::disconnect(&client.transfer, nullptr, &context, nullptr);
                // The recorder was connected earlier and has already noted this end, so clearing
                // now leaves the list to the second message alone. The wait below then sees the
                // "state 6" of the second.
                client.events.clear();
                QVERIFY(client.transfer.TransmitMessage(headers(), QStringLiteral("Hi")));
            });
            QVERIFY(client.transfer.TransmitMessage(headers(), QStringLiteral("Hi")));
            QVERIFY(QTest::qWaitFor([&] { return client.events.contains("state 6"); }, 10000));
        } else {
            QVERIFY(client.send());
            QCOMPARE(client.events, Sent);
            // Leaves time for the surplus reply to arrive while the client is idle.
            QTest::qWait(50);
            QVERIFY(client.send());
        }
        QVERIFY2(client.error.isEmpty(), qPrintable(client.error));
        // This is the second message's list. That it begins with progress 1 shows that a new
        // connection was opened.
        QCOMPARE(client.events, Sent);
        QCOMPARE(server.connections(), 2);
        // The first connection saw one MAIL and no more: nothing was sent once the replies were
        // out of step.
        QCOMPARE(server.clientLines(0).filter("MAIL FROM").size(), 1);
        QVERIFY2(server.deviation().isEmpty(), qPrintable(server.deviation()));
    }

    void reopenedConnectionFailsOnlyOnce()
    {
        // Three scripts, of which the last must stay unused. A client that kept on reopening would
        // get its message through there and so fail the test.
        FakeSmtpServer server({Greeting + ehlo({}) + Sequential + QStringList{"C: MAIL FROM:*", "S: 421 bye", "CLOSE"},
                               QStringList{"S: 421 4.3.2 too busy", "CLOSE"}, Greeting + ehlo({}) + Sequential});
        Client client(server.port());
        QVERIFY(client.send());
        QVERIFY(client.send());
        // On the kept connection MAIL is refused with 421, a new one is opened, and its greeting
        // is refused too. That ends the message, with the second refusal as the error.
        QCOMPARE(client.events, (QStringList{"progress 2", "progress 1", "progress 4", "state 6"}));
        QVERIFY2(client.error.contains("too busy"), qPrintable(client.error));
        QCOMPARE(server.connections(), 2);
    }

    void cancelAtEachStep_data()
    {
        // Counts the lines the client has sent: EHLO is 1, MAIL, RCPT and DATA make 4. 5 stands
        // for the content having arrived.
        QTest::addColumn<int>("stopAfterLines");
        QTest::addColumn<bool>("quitExpected");
        QTest::newRow("waiting for the greeting") << 0 << true;
        QTest::newRow("after EHLO") << 1 << true;
        QTest::newRow("after the envelope") << 4 << true;
        // Inside the content a QUIT would be read as text of the message, so the client must not
        // say it.
        QTest::newRow("during the content") << 5 << false;
    }

    void cancelAtEachStep()
    {
        QFETCH(int, stopAfterLines);
        QFETCH(bool, quitExpected);
        // The server answers up to a point, then stays silent.
        QStringList script = Greeting + ehlo({"PIPELINING"}) + QStringList{"C: MAIL FROM:*", "C: RCPT TO:*", "C: DATA"};
        if (stopAfterLines == 0)
            script = {"HANG"};
        else if (stopAfterLines >= 5)
            script += QStringList{"S: 250 ok", "S: 250 ok", "S: 354 go"};
        script += "HANG";
        FakeSmtpServer server({script});
        Client client(server.port());
        QVERIFY(client.transfer.TransmitMessage(headers(), QStringLiteral("Hi")));
        // For 5 the number of lines is not enough, as the content is no command; the body itself
        // must have reached the server. For 0 a connection is all there is to wait for.
        QVERIFY(QTest::qWaitFor([&] {
            const QStringList lines = server.clientLines();
            return stopAfterLines == 0 ? server.connections() == 1
                                       : lines.size() >= std::min(stopAfterLines, 4) && (stopAfterLines < 5 || server.received().contains("Hi\r\n"));
        }, 5000));
        client.transfer.CancelTransfer();
        // Copied after the cancel, so the comparison 100 ms later shows that nothing was reported
        // late.
        const QStringList before = client.events;
        QTest::qWait(100);
        QCOMPARE(client.events, before);
        QVERIFY(!client.events.contains("state 6"));
        QVERIFY(!client.transfer.isBusy());
        // The server's view is checked after the same wait, which gives a QUIT time to arrive.
        QCOMPARE(server.clientLines().contains("QUIT"), quitExpected);
        client.transfer.CancelTransfer(); // idle: nothing happens
    }

    // Signals leave the session once the read that caused them is handled;
    // a slot that cancels hears nothing more, not even of what that same
    // read caused after the event it heard of.
    void cancelFromASlotSilencesWhatIsQueued_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QStringList>("heard");
        QTest::newRow("cancelled when told of the drop") << true << QStringList{"dropped 1"};
        QTest::newRow("not cancelled") << false << QStringList{"dropped 1", "finished 0"};
    }

    void cancelFromASlotSilencesWhatIsQueued()
    {
        QFETCH(bool, cancel);
        QFETCH(QStringList, heard);
        // The first content and the second message's commands are out when
        // the server refuses the first: the second is dropped (the
        // connection is closed before its content) and the first ends, both
        // from one read, and the session is idle before anyone hears of it.
        QStringList script = Greeting + ehlo({"PIPELINING"});
        script << "C: MAIL FROM:<from@x.org>" << "C: RCPT TO:<to@y.org>" << "C: DATA" << "S: 250 2.1.0 Ok"
               << "S: 250 2.1.5 Ok" << "S: 354 go ahead" << "C: <content>" << "C: MAIL FROM:<from@x.org>"
               << "C: RCPT TO:<to@y.org>" << "C: DATA" << "S: 554 5.7.1 Refused" << "HANG";
        FakeSmtpServer server({script});
        SmtpSession session;
        session.setServer(QStringLiteral("127.0.0.1"), server.port());
        session.setTimeoutScale(0.01);
        const Result<SmtpMessage> built = SmtpMessageBuilder::build(headers(), "Hi", QDateTime::currentDateTime());
        QVERIFY(built.ok());
        QStringList told;
        bool handedAhead = false;
        // Hands over the second message while the first one's content is being sent. The flag
        // limits this to one, because the same state may be reported again for the second.
        connect(&session, &SmtpSession::progress, &session, [&](TransferInput::State state) {
            if (state == TransferInput::Sending && !handedAhead && session.canTakeAhead(built.value())) {
                handedAhead = true;
                session.sendAhead(built.value());
            }
        });
        // The drop is noted before the cancel, so it appears in both rows; what differs is whether
        // the end of the first message is still heard.
        connect(&session, &SmtpSession::dropped, &session, [&](int count) {
            told << QStringLiteral("dropped %1").arg(count);
            if (cancel)
                session.cancel();
        });
        connect(&session, &SmtpSession::finished, &session,
                [&](bool ok, const QString&, const SmtpReply&, TransferInput::Failure) {
                    told << QStringLiteral("finished %1").arg(int(ok));
                });
        session.send(built.value());
        QVERIFY(QTest::qWaitFor([&] { return !told.isEmpty(); }, 5000));
        // Time for a notification that should have been silenced to turn up after all.
        QTest::qWait(100);
        // Without a message handed ahead there would be nothing to drop, and the test would not
        // cover what it is for.
        QVERIFY(handedAhead);
        QVERIFY2(server.deviation().isEmpty(), qPrintable(server.deviation()));
        QCOMPARE(told, heard);
        QVERIFY(!session.isBusy());
    }

    // Behind a message that carries a large file of its own none is taken
    // ahead (the next one's file would be held beside it); behind shared
    // attachments of any size, or a small own file, the next one is. The
    // own parts leave the message input as the message is handed over.
    void noneTakenBehindALargeOwnFile_data()
    {
        QTest::addColumn<qint64>("ownBytes");
        QTest::addColumn<bool>("takesAhead");
        QTest::newRow("shared file only") << qint64(0) << true;
        // The limit itself still counts as small; one octet more, in the next row, does not.
        QTest::newRow("own file at the limit") << SmtpSession::kLargeOwnBytes << true;
        QTest::newRow("own file over the limit") << SmtpSession::kLargeOwnBytes + 1 << false;
    }

    void noneTakenBehindALargeOwnFile()
    {
        QFETCH(qint64, ownBytes);
        QFETCH(bool, takesAhead);
        QStringList script = Greeting + ehlo({"PIPELINING"});
        // The server never answers the envelope. That is enough, since the sending state is
        // reported once the commands are out.
        script << "C: MAIL FROM:<from@x.org>" << "C: RCPT TO:<to@y.org>" << "C: DATA" << "HANG";
        FakeSmtpServer server({script});
        Client client(server.port());
        // 600 KiB become 819,200 characters in base64. This file is present in every row to show
        // that shared parts do not count towards the limit.
        const QByteArray shared = "Content-Type: text/plain\r\nContent-Transfer-Encoding: base64\r\n\r\n"
                                  + QByteArray(600 * 1024, 'A').toBase64() + "\r\n";
        client.transfer.MessageInput()->setAttachmentParts({shared});
        if (ownBytes > 0) {
            QByteArray own = "Content-Type: text/plain\r\n\r\n";
            // Fills the part up so that header and data together are exactly ownBytes long; the
            // rows around the limit depend on that.
            own += QByteArray(ownBytes - own.size(), 'b');
            client.transfer.MessageInput()->setOwnParts({own});
        }
        // Empty until the first report of sending; the answer is taken inside that notification
        // and later reports do not overwrite it.
        std::optional<bool> took;
        connect(&client.transfer, &MailTransfer::InputProgress, &client.transfer, [&](TransferInput* input) {
            if (input->InputState() == TransferInput::Sending && !took)
                took = client.transfer.AcceptsNextMessage();
        });
        QVERIFY(client.transfer.TransmitMessage(headers(), "Hi"));
        // Checked right after the hand-over: the own parts have already moved on, while the shared
        // ones must still be there for the next message.
        QVERIFY(client.transfer.MessageInput()->takeOwnParts().isEmpty());
        QCOMPARE(client.transfer.MessageInput()->AttachmentParts(), QList<QByteArray>{shared});
        QVERIFY(QTest::qWaitFor([&] { return took.has_value(); }, 5000));
        QCOMPARE(*took, takesAhead);
        // The server would stay silent, so the transfer is ended here rather than left to its time
        // limit.
        client.transfer.CancelTransfer();
    }

    void idleConnectionSaysQuit()
    {
        FakeSmtpServer server({Greeting + ehlo({"PIPELINING"}) + Pipelined + QStringList{"C: QUIT", "S: 221 bye"}});
        Client client(server.port());
        // Set before the first message, so the idle time that starts when it ends is already the
        // short one.
        client.transfer.session().setIdleTimeoutMs(50);
        QVERIFY(client.send());
        // The client still exists here, so the QUIT that finishes the script comes from the idle
        // time running out and not from the destructor.
        QTRY_VERIFY(server.finishedScripts());
        QVERIFY(server.deviation().isEmpty());
    }

    void destroyedComponentSaysQuit()
    {
        FakeSmtpServer server({Greeting + ehlo({"PIPELINING"}) + Pipelined + QStringList{"C: QUIT"}});
        {
            // The inner scope destroys the client while the server lives on to receive the QUIT.
            Client client(server.port());
            QVERIFY(client.send());
        }
        QTRY_VERIFY(server.finishedScripts());
        QVERIFY(server.deviation().isEmpty());
    }

    void refusedConnectionAndUnknownHost_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("error");
        QTest::newRow("nobody listening") << "127.0.0.1" << "refused the connection";
        QTest::newRow("no such host") << "no-such-host.invalid" << "was not found";
    }

    void refusedConnectionAndUnknownHost()
    {
        QFETCH(QString, host);
        QFETCH(QString, error);
        quint16 freePort;
        {
            // Port 0 lets the system pick a free port. The probe closes at the end of the scope,
            // so nobody is listening there when the client connects.
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost, 0);
            freePort = probe.serverPort();
        }
        // Full time-outs: the resolver, not the connect time-out, must answer.
        Client client(freePort, 1.0);
        // Replaces the address set by the constructor. Names under .invalid are reserved and do
        // not resolve.
        client.transfer.SetServerHost(host);
        QVERIFY(client.send());
        QCOMPARE(client.events, FailedEarly);
        QVERIFY2(client.error.contains(error), qPrintable(client.error));
    }
};

// Starts a QCoreApplication, so the tests run without a display. The include after it brings in
// the meta-object code, needed because the class with Q_OBJECT is defined in this source and not
// in a header.
QTEST_GUILESS_MAIN(tst_SmtpEngine)
#include "tst_smtpengine.moc"
