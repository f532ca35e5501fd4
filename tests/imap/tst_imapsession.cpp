// The mailbox client: its reading of responses, folder names, and the
// whole conversation against a private Dovecot.
#include "imap/ImapResponseReader.h"
#include "imap/ImapSession.h"
#include "servers/Dovecot.h"
#include "servers/ScriptedImap.h"
#include "TestCertificate.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Builds a complete message with CR LF line ends. The number goes into the subject, so that a test
// can tell which message it got; extra is added to the end of the body.
QByteArray plainMessage(int n, const QByteArray& extra = {})
{
    return "From: someone@example.net\r\nTo: sender@vardelo-test.invalid\r\nSubject: Note " + QByteArray::number(n)
        + "\r\nMessage-ID: <note" + QByteArray::number(n) + "@example.net>\r\n\r\nText " + QByteArray::number(n)
        + "\r\n" + extra;
}

// What one finished() said, as one value: the result and the report.
struct Outcome : ImapSession::Report
{
    // False until a result says otherwise, so an Outcome that was never filled in counts as a
    // failure.
    bool ok = false;
    Failure::Kind failureKind = Failure::Kind::None;
    QString failure;
};

// Reads the first signal the spy caught. The spy must hold at least one, so callers wait for
// finished() before they call this.
Outcome ended(const QSignalSpy& spy)
{
    Outcome outcome;
    // Assigns only the Report part of the Outcome; the cast picks the base class, and the three
    // own fields are filled from the result below.
    static_cast<ImapSession::Report&>(outcome) = spy.constFirst().at(1).value<ImapSession::Report>();
    const auto result = spy.constFirst().at(0).value<Result<void>>();
    outcome.ok = result.ok();
    outcome.failureKind = result.kind();
    outcome.failure = result.message();
    return outcome;
}

} // namespace

// Tests that need Dovecot share one server and one mailbox, and each finds what the earlier ones
// left there. Qt Test runs the slots in the order declared here, so that order is part of the
// tests.
class TestImapSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readerSplitsLinesAndLiterals_data();
    void readerSplitsLinesAndLiterals();
    void readerRefusesWhatItCannotHold_data();
    void readerRefusesWhatItCannotHold();
    void folderNamesInModifiedUtf7_data();
    void folderNamesInModifiedUtf7();
    void testConnectionSignsInOverTls_data();
    void testConnectionSignsInOverTls();
    void refusedPasswordAndUnknownCertificate();
    // Has to stay the first test that delivers mail: it expects exactly its own three messages in
    // the mailbox.
    void readsOnlyWhatIsNewWithoutChangingTheMailbox();
    void newUidValidityReadsEverythingAgain();
    void hugeMessageIsReadOnlyInPart();
    void movesHandledMessagesToAFolder();
    void signsInWithAnAccessToken_data();
    void signsInWithAnAccessToken();
    void heldFetchingWaitsWithoutTimingOut();
    void fetchGroupsAskForAFewMegabytes_data();
    void fetchGroupsAskForAFewMegabytes();
    void eachMessageAskedForIsReadOnce_data();
    void eachMessageAskedForIsReadOnce();
    void hostileServersEndTheCheck_data();
    void hostileServersEndTheCheck();

private:
    // What one pass over the mailbox gave: how it ended, and the messages in the order they were
    // reported.
    struct Read
    {
        Outcome outcome;
        QList<ImapSession::Message> messages;
    };
    // Uses m_dovecot without a check, so tests may call it, or readSince(), only after their
    // QSKIP.
    std::unique_ptr<ImapSession> session(ConnectionSecurity::Mode mode);
    Read readSince(quint32 validity, quint32 last);

    QTemporaryDir m_dir;
    // Tag of an AUTHENTICATE command that still waits for the client's token; empty when none
    // does. The scripted server keeps it from one line to the next.
    QByteArray m_pendingTag;
    TestCertificate m_cert;
    // Null where Dovecot cannot be run; the tests that need it then skip themselves.
    std::unique_ptr<Dovecot> m_dovecot;
};

void TestImapSession::initTestCase()
{
    QVERIFY(m_cert.create(m_dir.path()));
    // Returning here is no failure: the reader tests and those with a scripted server still run.
    if (!Dovecot::available())
        return;
    m_dovecot = std::make_unique<Dovecot>();
    QVERIFY2(m_dovecot->start(m_cert.certificateFile, m_cert.keyFile), m_dovecot->log().constData());
}

void TestImapSession::readerSplitsLinesAndLiterals_data()
{
    // The bytes as separate reads would deliver them. An expected line keeps the length in braces,
    // but the literal's own bytes are taken out and listed apart.
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<QByteArrayList>("literals");
    QTest::newRow("two lines") << QList<QByteArray>{"* OK ready\r\nv1 OK done\r\n"}
                               << QByteArrayList{"* OK ready", "v1 OK done"} << QByteArrayList{};
    // The count {7} is filled across two reads: "ab" gives 2 bytes, "c", CR LF and "de" the other
    // 5. The bracket after them belongs to the line again, which ends only with the third read.
    QTest::newRow("literal in pieces")
        << QList<QByteArray>{"* 1 FETCH (UID 4 BODY[]<0> {7}\r\nab", "c\r\nde)", "\r\n"}
        << QByteArrayList{"* 1 FETCH (UID 4 BODY[]<0> {7})"} << QByteArrayList{"abc\r\nde"};
    // A literal that holds what looks like a line end and a tag.
    QTest::newRow("literal with a tag inside")
        << QList<QByteArray>{"* 2 FETCH (BODY[] {12}\r\nv1 OK fake\r\n)\r\nv1 OK real\r\n"}
        << QByteArrayList{"* 2 FETCH (BODY[] {12})", "v1 OK real"} << QByteArrayList{"v1 OK fake\r\n"};
    // A literal of no bytes still counts as one; if it were dropped, the literals would no longer
    // match the lengths in the line.
    QTest::newRow("empty literal") << QList<QByteArray>{"* 3 FETCH (BODY[] {0}\r\n)\r\n"}
                                   << QByteArrayList{"* 3 FETCH (BODY[] {0})"} << QByteArrayList{""};
    // A line as long as the reader takes, its CR LF cut by the reads.
    const QByteArray longest = "* OK " + QByteArray(64 * 1024 - 5, 'x');
    // "* OK " and 65,531 letters make exactly 64 KB. While the LF is still to come, the CR is one
    // byte more in the buffer and must not be taken for a line that is too long.
    QTest::newRow("longest line, cut after its CR") << QList<QByteArray>{longest + "\r", "\n"}
                                                    << QByteArrayList{longest} << QByteArrayList{};
}

void TestImapSession::readerSplitsLinesAndLiterals()
{
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(QByteArrayList, lines);
    QFETCH(QByteArrayList, literals);
    ImapResponseReader reader;
    QList<ImapResponse> responses;
    // One reader takes all the pieces, since it has to remember a half line or half literal from
    // one call to the next.
    for (const QByteArray& piece : pieces)
        responses += reader.feed(piece);
    QVERIFY(!reader.failed());
    QByteArrayList gotLines;
    QByteArrayList gotLiterals;
    for (const ImapResponse& r : responses) {
        gotLines << r.line;
        gotLiterals += r.literals;
    }
    QCOMPARE(gotLines, lines);
    QCOMPARE(gotLiterals, literals);
}

void TestImapSession::readerRefusesWhatItCannotHold_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // No line end ever comes, so the limit has to act on what has been collected so far, not on a
    // finished line.
    QTest::newRow("endless line") << QByteArray(200, 'x');
    QTest::newRow("long line") << QByteArray(200, 'x') + "\r\n";
    // Refused for the announced size alone: not one byte of the literal follows.
    QTest::newRow("huge literal") << QByteArray("* 1 FETCH (BODY[] {999999999}\r\n");
    // Each literal fits; together they pass what one response may hold.
    QTest::newRow("literals that add up")
        << QByteArray("* 1 FETCH (BODY[1] {800}\r\n" + QByteArray(800, 'x') + " BODY[2] {800}\r\n" + QByteArray(800, 'x') + ")\r\n");
}

void TestImapSession::readerRefusesWhatItCannotHold()
{
    QFETCH(QByteArray, bytes);
    // Small limits keep the rows short: 100 bytes for a line, 1000 for a literal and 1500 for a
    // whole response. Two literals of 800 pass the second limit but reach 1600 against the third.
    ImapResponseReader reader(100, 1000, 1500);
    QVERIFY(reader.feed(bytes).isEmpty());
    QVERIFY(reader.failed());
    // A failure is final. Once the reader has given up, it no longer knows where a response
    // begins, so even a correct line gives nothing.
    QVERIFY(reader.feed("v1 OK\r\n").isEmpty());
}

void TestImapSession::folderNamesInModifiedUtf7_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("encoded");
    QTest::newRow("plain") << QStringLiteral("INBOX") << QByteArray("INBOX");
    // An ampersand starts an encoded run, so a real one has to be written as "&-".
    QTest::newRow("ampersand") << QStringLiteral("Tom & Jerry") << QByteArray("Tom &- Jerry");
    // Other characters become UTF-16 in base64 without padding: ü is 00 FC, which gives "APw".
    // Base64's "/" is written as "," because a slash often separates folders, which is why the
    // last row has "U,BT".
    QTest::newRow("accented") << QStringLiteral("Entwürfe") << QByteArray("Entw&APw-rfe");
    // RFC 3501's own example.
    QTest::newRow("two runs") << QStringLiteral("~peter/mail/台北/日本語")
                              << QByteArray("~peter/mail/&U,BTFw-/&ZeVnLIqe-");
}

void TestImapSession::folderNamesInModifiedUtf7()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, encoded);
    QCOMPARE(ImapSession::encodeFolderName(name), encoded);
}

// Makes a session ready to sign in with the right password. A test that wants something else
// replaces the whole security value with setSecurity().
std::unique_ptr<ImapSession> TestImapSession::session(ConnectionSecurity::Mode mode)
{
    auto s = std::make_unique<ImapSession>();
    s->setServer(QStringLiteral("127.0.0.1"), mode == ConnectionSecurity::Mode::ImplicitTls ? m_dovecot->imapsPort() : m_dovecot->imapPort());
    ConnectionSecurity security;
    security.mode = mode;
    security.userName = Dovecot::user();
    security.password = Dovecot::password();
    // Naming the test certificate as an authority lets the normal check of the certificate
    // succeed.
    security.caCertificates = {m_cert.certificate};
    s->setSecurity(security);
    // Shorter than the 15 seconds the tests wait, so a silent server ends in a reported failure
    // instead of a missing signal.
    s->setTimeoutMs(10000);
    return s;
}

// Each call uses a new session, so nothing is remembered between two reads but the validity and
// UID passed in.
TestImapSession::Read TestImapSession::readSince(quint32 validity, quint32 last)
{
    auto s = session(ConnectionSecurity::Mode::StartTls);
    Read read;
    connect(s.get(), &ImapSession::messageRead, this, [&read](const ImapSession::Message& m) { read.messages << m; });
    QSignalSpy done(s.get(), &ImapSession::finished);
    s->readSince(validity, last);
    // QVERIFY leaves its function with a plain return, which does not compile in a function that
    // returns a value. Inside the lambda it records the failure, and this function goes on.
    [&] { QVERIFY(done.wait(15000)); }();
    // Without a signal the outcome keeps its default, ok false, which the callers then see.
    if (!done.isEmpty())
        read.outcome = ended(done);
    return read;
}

void TestImapSession::testConnectionSignsInOverTls_data()
{
    QTest::addColumn<ConnectionSecurity::Mode>("mode");
    QTest::newRow("STARTTLS") << ConnectionSecurity::Mode::StartTls;
    QTest::newRow("TLS from the start") << ConnectionSecurity::Mode::ImplicitTls;
}

void TestImapSession::testConnectionSignsInOverTls()
{
    if (!m_dovecot)
        QSKIP("needs root and Dovecot");
    QFETCH(ConnectionSecurity::Mode, mode);
    auto s = session(mode);
    QSignalSpy done(s.get(), &ImapSession::finished);
    s->testConnection();
    // The call only starts the work. The result must come later, from the event loop, so that a
    // caller never gets finished() while still inside its own call.
    QVERIFY(done.isEmpty());
    QVERIFY(done.wait(15000));
    const auto outcome = ended(done);
    QVERIFY2(outcome.ok, qPrintable(outcome.failure));
    const QString findings = outcome.findings.join(QLatin1Char('\n'));
    QVERIFY2(findings.contains(QLatin1String("Security: TLS")), qPrintable(findings));
    QVERIFY(findings.contains(QLatin1String("Signed in as ") + Dovecot::user()));
    QVERIFY(findings.contains(QLatin1String("\"INBOX\" opened read-only")));
}

void TestImapSession::refusedPasswordAndUnknownCertificate()
{
    if (!m_dovecot)
        QSKIP("needs root and Dovecot");
    {
        auto s = session(ConnectionSecurity::Mode::StartTls);
        ConnectionSecurity security;
        security.mode = ConnectionSecurity::Mode::StartTls;
        security.userName = Dovecot::user();
        // The certificate is accepted as usual, so the failure can come only from the password;
        // the SignIn kind checked below proves that the two are told apart.
        security.password = QStringLiteral("wrong");
        security.caCertificates = {m_cert.certificate};
        s->setSecurity(security);
        QSignalSpy done(s.get(), &ImapSession::finished);
        s->testConnection();
        QVERIFY(done.wait(15000));
        const auto outcome = ended(done);
        QVERIFY(!outcome.ok);
        QCOMPARE(outcome.failureKind, Failure::Kind::SignIn);
    }
    for (auto mode : {ConnectionSecurity::Mode::StartTls, ConnectionSecurity::Mode::ImplicitTls}) {
        auto s = session(mode);
        ConnectionSecurity security;
        security.mode = mode;
        security.userName = Dovecot::user();
        security.password = Dovecot::password();
        // Replaces the value from session(), so the test certificate is no longer named as an
        // authority.
        s->setSecurity(security); // the system's authorities only
        QSignalSpy done(s.get(), &ImapSession::finished);
        s->testConnection();
        QVERIFY(done.wait(15000));
        const auto outcome = ended(done);
        QVERIFY(!outcome.ok);
        QCOMPARE(outcome.failureKind, Failure::Kind::Tls);
        QVERIFY(outcome.certificateRefused);
        QVERIFY2(outcome.failure.contains(QLatin1String("authority")), qPrintable(outcome.failure));
        // Trusted by its digest, the same certificate is accepted.
        security.trustedFingerprints = {m_cert.certificate.digest(QCryptographicHash::Sha256)};
        s->setSecurity(security);
        // The same session runs again after a failure. It needs a new spy, because ended() reads
        // the first signal and the old spy still begins with the refusal.
        QSignalSpy again(s.get(), &ImapSession::finished);
        s->testConnection();
        QVERIFY(again.wait(15000));
        QVERIFY(ended(again).ok);
    }
}

void TestImapSession::readsOnlyWhatIsNewWithoutChangingTheMailbox()
{
    if (!m_dovecot)
        QSKIP("needs root and Dovecot");
    for (int n = 1; n <= 3; ++n)
        QVERIFY(m_dovecot->deliver(plainMessage(n)));
    // Taken after the deliveries and before the first read, so any difference later comes from
    // reading.
    const auto before = m_dovecot->snapshot();
    // Zero for both values means that nothing is known yet, so the whole mailbox is read.
    const Read first = readSince(0, 0);
    QVERIFY2(first.outcome.ok, qPrintable(first.outcome.failure));
    QCOMPARE(first.messages.size(), 3);
    QCOMPARE(first.outcome.read, 3);
    QVERIFY(first.outcome.uidValidity != 0);
    QVERIFY(first.messages.at(2).content.contains("Subject: Note 3"));
    // The size reported by the server must equal the length of the message as delivered, CR LF
    // included.
    QCOMPARE(first.messages.at(0).size, qint64(plainMessage(1).size()));
    // Read, not seen: flags, names and contents are as they were.
    QCOMPARE(m_dovecot->snapshot(), before);

    const Read second = readSince(first.outcome.uidValidity, first.outcome.lastUid);
    QVERIFY(second.outcome.ok);
    // In IMAP a range such as 5:* also matches the last message when its UID is 4. A client that
    // asked this way without a further check would read an old message again here.
    QVERIFY(second.messages.isEmpty());
    // With nothing new, the last UID stays where it was; if it fell to 0, the next check would
    // read the whole mailbox again.
    QCOMPARE(second.outcome.lastUid, first.outcome.lastUid);

    QVERIFY(m_dovecot->deliver(plainMessage(4)));
    // Passes the first read's values again: only message 4 lies above that UID.
    const Read third = readSince(first.outcome.uidValidity, first.outcome.lastUid);
    QCOMPARE(third.messages.size(), 1);
    QVERIFY(third.messages.at(0).content.contains("Subject: Note 4"));
    QVERIFY(third.outcome.lastUid > first.outcome.lastUid);
}

void TestImapSession::newUidValidityReadsEverythingAgain()
{
    if (!m_dovecot)
        QSKIP("needs root and Dovecot");
    // Makes sure that there is at least one message to count, whatever the earlier tests left.
    QVERIFY(m_dovecot->deliver(plainMessage(5)));
    const Read before = readSince(0, 0);
    QVERIFY(before.outcome.ok);
    QVERIFY(!before.messages.isEmpty());
    // UIDs mean something only together with the mailbox's UIDVALIDITY. Changing it makes all the
    // UIDs known so far worthless.
    QVERIFY2(m_dovecot->renumber(before.outcome.uidValidity + 1000), m_dovecot->log().right(2000).constData());
    // The old last UID is passed on purpose. It must be ignored, or the messages at or below it
    // would be missing from the second count.
    const Read after = readSince(before.outcome.uidValidity, before.outcome.lastUid);
    QVERIFY(after.outcome.ok);
    QCOMPARE(after.outcome.uidValidity, before.outcome.uidValidity + 1000);
    QCOMPARE(after.messages.size(), before.messages.size());
}

void TestImapSession::hugeMessageIsReadOnlyInPart()
{
    if (!m_dovecot)
        QSKIP("needs root and Dovecot");
    // Marks where the mailbox ends now, so that only the large message is read below.
    const Read known = readSince(0, 0);
    // With CR LF this makes 1000 bytes, the longest line that Internet mail allows. It takes 4195
    // of them to reach 4 MB.
    QByteArray line(998, 'y');
    QByteArray body;
    while (body.size() < 4 * 1024 * 1024)
        body += line + "\r\n";
    QVERIFY(m_dovecot->deliver(plainMessage(6, body)));
    auto s = session(ConnectionSecurity::Mode::ImplicitTls);
    // At most 64 KB of a message and at most 10 messages in one check.
    s->setReadLimits(64 * 1024, 10);
    QList<ImapSession::Message> messages;
    connect(s.get(), &ImapSession::messageRead, this, [&messages](const ImapSession::Message& m) { messages << m; });
    QSignalSpy done(s.get(), &ImapSession::finished);
    s->readSince(known.outcome.uidValidity, known.outcome.lastUid);
    QVERIFY(done.wait(15000));
    QVERIFY(ended(done).ok);
    QCOMPARE(messages.size(), 1);
    // The content stops exactly at the limit, while size still tells the full length, so a caller
    // can see that a part is missing.
    QCOMPARE(messages.at(0).content.size(), 64 * 1024);
    QVERIFY(messages.at(0).size > 4 * 1024 * 1024);
}

void TestImapSession::movesHandledMessagesToAFolder()
{
    if (!m_dovecot)
        QSKIP("needs root and Dovecot");
    // Relies on the messages that the tests before this one delivered; the next line fails clearly
    // if there are too few.
    const Read all = readSince(0, 0);
    QVERIFY(all.messages.size() >= 2);
    const QList<quint32> handled{all.messages.at(0).uid, all.messages.at(1).uid};
    auto s = session(ConnectionSecurity::Mode::StartTls);
    QSignalSpy done(s.get(), &ImapSession::finished);
    // The validity goes along with the UIDs, so that the session can check that they still name
    // the same messages. The folder does not exist in the mailbox by any step of these tests
    // before this.
    s->move(all.outcome.uidValidity, handled, QStringLiteral("Vardelo Handled"));
    QVERIFY(done.wait(15000));
    const auto moved = ended(done);
    QVERIFY2(moved.ok, qPrintable(moved.failure));
    QCOMPARE(moved.moved, 2);
    // Dovecot keeps a Maildir folder in a directory whose name begins with a dot.
    QVERIFY(m_dovecot->folders().contains(QStringLiteral(".Vardelo Handled")));
    const Read left = readSince(0, 0);
    QCOMPARE(left.messages.size(), all.messages.size() - 2);
    // A folder whose UIDs were given anew moves nothing.
    QSignalSpy stale(s.get(), &ImapSession::finished);
    // The UID is real, but the validity is off by 7. Under another validity the number could
    // belong to a different message, so the move has to be refused.
    s->move(all.outcome.uidValidity + 7, {left.messages.at(0).uid}, QStringLiteral("Vardelo Handled"));
    QVERIFY(stale.wait(15000));
    QVERIFY(!ended(stale).ok);
    // A fresh read confirms that the refused move took nothing out of the mailbox.
    QCOMPARE(readSince(0, 0).messages.size(), left.messages.size());
}

void TestImapSession::signsInWithAnAccessToken_data()
{
    QTest::addColumn<QByteArray>("capabilities");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArrayList>("expected");
    QTest::addColumn<bool>("ok");
    // XOAUTH2 separates its fields with the byte 01 and ends with two of them. The string is split
    // before "auth" because the compiler would otherwise read its "a" as another hex digit of the
    // escape.
    const QByteArray xoauth = QByteArray("user=ann@example.org\x01" "auth=Bearer tok-123\x01\x01").toBase64();
    // SASL-IR allows the token in the command itself. Without it, as in the next row, the client
    // has to send the bare command and wait for the server's "+" first.
    QTest::newRow("initial response") << QByteArray("IMAP4rev1 SASL-IR AUTH=XOAUTH2") << QByteArray("OK signed in")
                                      << QByteArrayList{"AUTHENTICATE XOAUTH2 " + xoauth} << true;
    QTest::newRow("after the continuation") << QByteArray("IMAP4rev1 AUTH=XOAUTH2") << QByteArray("OK signed in")
                                            << QByteArrayList{"AUTHENTICATE XOAUTH2", xoauth} << true;
    QTest::newRow("refused") << QByteArray("IMAP4rev1 SASL-IR AUTH=XOAUTH2")
                             << QByteArray("NO [AUTHENTICATIONFAILED] invalid token")
                             << QByteArrayList{"AUTHENTICATE XOAUTH2 " + xoauth} << false;
}

// A scripted server: what the client sends to sign in with a token.
void TestImapSession::signsInWithAnAccessToken()
{
    QFETCH(QByteArray, capabilities);
    QFETCH(QByteArray, answer);
    QFETCH(QByteArrayList, expected);
    QFETCH(bool, ok);
    QTcpServer server;
    // Port 0 lets the system pick a free one, which the session is given below.
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    QByteArrayList received;
    QPointer<QTcpSocket> peer;
    QByteArray buffer;
    connect(&server, &QTcpServer::newConnection, this, [&] {
        peer = server.nextPendingConnection();
        peer->write("* OK [CAPABILITY " + capabilities + "] ready\r\n");
        connect(peer, &QTcpSocket::readyRead, this, [&] {
            // TCP may split a line or join several, so the bytes are collected and only complete
            // lines are taken out; a rest waits for the next read.
            buffer += peer->readAll();
            qsizetype end;
            while ((end = buffer.indexOf("\r\n")) >= 0) {
                const QByteArray line = buffer.left(end);
                buffer.remove(0, end + 2);
                const QByteArray tag = line.left(line.indexOf(' '));
                const QByteArray command = line.mid(tag.size() + 1);
                if (command.startsWith("AUTHENTICATE")) {
                    received << command;
                    // "AUTHENTICATE " is 13 characters long, so the search starts at the
                    // mechanism's name. Another space, here at 20 after "XOAUTH2", means that the
                    // token follows in the same command.
                    if (command.indexOf(' ', 13) > 0)
                        peer->write(tag + ' ' + answer + "\r\n");
                    else {
                        peer->write("+ \r\n");
                        m_pendingTag = tag;
                    }
                } else if (!m_pendingTag.isEmpty()) {
                    // The token comes on a line of its own without a tag, so it is recognised by
                    // the tag still waiting.
                    received << line;
                    // The answer carries the tag of the AUTHENTICATE command, since that is the
                    // command it completes.
                    peer->write(m_pendingTag + ' ' + answer + "\r\n");
                    m_pendingTag.clear();
                } else if (command.startsWith("EXAMINE")) {
                    // Just enough for the connection test to open the folder after a successful
                    // sign-in.
                    peer->write("* OK [UIDVALIDITY 9] ok\r\n" + tag + " OK [READ-ONLY] done\r\n");
                } else if (command == "LOGOUT") {
                    peer->write("* BYE\r\n" + tag + " OK bye\r\n");
                    peer->disconnectFromHost();
                } else {
                    // A client that asked for the capabilities again would get an error here; they
                    // have already been given in the greeting.
                    peer->write(tag + " BAD unexpected\r\n");
                }
            }
        });
    });
    ImapSession session;
    session.setServer(QStringLiteral("127.0.0.1"), server.serverPort());
    ConnectionSecurity security;
    security.userName = QStringLiteral("ann@example.org");
    security.accessToken = QStringLiteral("tok-123");
    session.setSecurity(security);
    session.setTimeoutMs(5000);
    QSignalSpy done(&session, &ImapSession::finished);
    session.testConnection();
    QVERIFY(done.wait(10000));
    const auto outcome = ended(done);
    // Compares all that was sent to sign in. For the refused row that is one command, so a second
    // try with the same token would fail the test.
    QCOMPARE(received, expected);
    QCOMPARE(outcome.ok, ok);
    if (!ok)
        QCOMPARE(outcome.failureKind, Failure::Kind::SignIn);
}

// A reader that falls behind holds the session: no more is asked for, and
// no time runs out while it waits; released, it reads on to the end.
void TestImapSession::heldFetchingWaitsWithoutTimingOut()
{
    QList<QByteArray> messages;
    for (int n = 1; n <= 120; ++n)
        messages << plainMessage(n);
    ScriptedImap server(messages);
    ImapSession session;
    session.setServer(QStringLiteral("127.0.0.1"), server.port());
    // One second without data and 1.5 seconds for a command: both pass during the wait of 2.5
    // seconds below, so a timer left running would end the session.
    session.setTimeoutMs(1000);
    session.setCommandDeadlineMs(1500);
    session.setReadLimits(64 * 1024, 1000); // 50 messages a group
    int read = 0;
    connect(&session, &ImapSession::messageRead, this, [&](const ImapSession::Message&) {
        // Holds at the very first message. The other 49 of the group have already been asked for
        // and still arrive, which is why the count stops at 50.
        if (++read == 1)
            session.holdFetching(true);
    });
    QSignalSpy done(&session, &ImapSession::finished);
    session.readSince(0, 0);
    QTRY_COMPARE_WITH_TIMEOUT(read, 50, 10000);
    // Longer than either time limit.
    QTest::qWait(2500);
    QVERIFY2(done.isEmpty(), qPrintable(done.isEmpty() ? QString() : ended(done).failure));
    // Counts anew at each call from the commands the server has received so far.
    const auto fetches = [&server] {
        return std::count_if(server.commands().cbegin(), server.commands().cend(),
                             [](const QByteArray& c) { return c.startsWith("UID FETCH"); });
    };
    // Still one request after the wait: the session did not go on to the second group.
    QCOMPARE(fetches(), 1);
    session.holdFetching(false);
    QVERIFY(done.wait(10000));
    QVERIFY2(ended(done).ok,
             qPrintable(ended(done).failure));
    QCOMPARE(read, 120);
    // 120 messages in groups of 50 make 50, 50 and 20.
    QCOMPARE(fetches(), 3);
}

void TestImapSession::fetchGroupsAskForAFewMegabytes_data()
{
    // The limit set for one message, not its real size; the messages themselves are tiny.
    QTest::addColumn<qint64>("bytesPerMessage");
    QTest::addColumn<QList<int>>("groups");
    // 50 times 16 KB is only 800 KB, so here the number of messages ends a group.
    QTest::newRow("small messages: 50 a group") << qint64(16 * 1024) << QList<int>{50, 50, 20};
    // 16 times 256 KB makes 4 MB. Seven such groups cover 112 messages and leave 8.
    QTest::newRow("256 KB each: 16 a group") << qint64(256 * 1024) << QList<int>{16, 16, 16, 16, 16, 16, 16, 8};
    // One message may already pass 4 MB, but a group can never be empty, so each gets a command of
    // its own.
    QTest::newRow("8 MB each: one at a time") << qint64(8 * 1024 * 1024) << QList<int>(120, 1);
}

// One command's answer stays a few megabytes, so that its deadline holds
// on a slow line.
void TestImapSession::fetchGroupsAskForAFewMegabytes()
{
    QFETCH(qint64, bytesPerMessage);
    QFETCH(QList<int>, groups);
    QList<QByteArray> messages;
    for (int n = 1; n <= 120; ++n)
        messages << plainMessage(n);
    ScriptedImap server(messages);
    ImapSession session;
    session.setServer(QStringLiteral("127.0.0.1"), server.port());
    session.setReadLimits(bytesPerMessage, 1000);
    QSignalSpy done(&session, &ImapSession::finished);
    session.readSince(0, 0);
    QVERIFY(done.wait(10000));
    QVERIFY(ended(done).ok);
    QList<int> asked;
    for (const QByteArray& command : server.commands()) {
        // "UID FETCH " is 10 characters long and the list of UIDs is the next word: "1,2,3" has
        // two commas and so three messages. This counts a written-out list; a range such as 1:50
        // would count as one.
        if (command.startsWith("UID FETCH "))
            asked << static_cast<int>(command.mid(10).split(' ').value(0).count(',')) + 1;
    }
    QCOMPARE(asked, groups);
}

void TestImapSession::eachMessageAskedForIsReadOnce_data()
{
    QTest::addColumn<QByteArray>("chunk");
    // What the server sends over and over in answer to the one FETCH.
    QTest::newRow("the message asked for, again and again")
        << QByteArray("* 1 FETCH (UID 1 RFC822.SIZE 12 BODY[]<0> {12}\r\nSubject: x\r\n)\r\n");
    // The mailbox holds one message, so UID 9 cannot have been asked for.
    QTest::newRow("messages never asked for")
        << QByteArray("* 9 FETCH (UID 9 RFC822.SIZE 12 BODY[]<0> {12}\r\nSubject: y\r\n)\r\n");
}

void TestImapSession::eachMessageAskedForIsReadOnce()
{
    QFETCH(QByteArray, chunk);
    // The proper answer comes first, then the row's chunk over and over up to 8 MB, which is more
    // than 100,000 times, and then the tagged OK that ends the command.
    ScriptedImap server({plainMessage(1)},
                        {"UID FETCH", "* 1 FETCH (UID 1 RFC822.SIZE 12 BODY[]<0> {12}\r\nSubject: 1\r\n)\r\n", chunk,
                         8 * 1024 * 1024, 0, "%TAG% OK done\r\n"});
    ImapSession session;
    session.setServer(QStringLiteral("127.0.0.1"), server.port());
    QList<QByteArray> read;
    connect(&session, &ImapSession::messageRead, this, [&read](const ImapSession::Message& m) { read << m.content; });
    QSignalSpy done(&session, &ImapSession::finished);
    session.readSince(0, 0);
    QVERIFY(done.wait(15000));
    const auto outcome = ended(done);
    QVERIFY2(outcome.ok, qPrintable(outcome.failure));
    // "Subject: 1" comes from the proper answer; the repeated ones say x or y and must not replace
    // it or be added to it.
    QCOMPARE(read, QList<QByteArray>{"Subject: 1\r\n"});
    QCOMPARE(outcome.read, 1);
    // Must not become 9: a UID that the server made up would make later checks skip the real
    // messages below it.
    QCOMPARE(outcome.lastUid, 1u);
}

void TestImapSession::hostileServersEndTheCheck_data()
{
    QTest::addColumn<ImapScript>("script");
    QTest::addColumn<ConnectionSecurity::Mode>("mode");
    QTest::addColumn<int>("deadlineMs");
    QTest::addColumn<Failure::Kind>("kind");
    QTest::addColumn<QString>("words");
    using M = ConnectionSecurity::Mode;
    using K = Failure::Kind;
    // Each flood stops at 64 MB, so that a client without bounds ends by
    // its idle timer instead of holding without end.
    constexpr qint64 Flood = 64 * 1024 * 1024;
    // The first literal of 300,000 bytes still fits into the 384 KB, 393,216 bytes, allowed for
    // one answer; the second brings it to 600,000 and ends the check.
    const QByteArray literal = " BODY[1] {300000}\r\n" + QByteArray(300000, 'x');
    QTest::newRow("literals one after another in one answer")
        << ImapScript{"UID FETCH", "* 1 FETCH (UID 5" + literal, literal, Flood, 0, ")\r\n%TAG% OK done\r\n"} << M::None
        << 20000 << K::Protocol << "more than 384 KB in one answer";
    // The limit of 256 KB is the session's own, as this test sets no read limits.
    QTest::newRow("a message far larger than asked for")
        << ImapScript{"UID FETCH", "* 1 FETCH (UID 5 RFC822.SIZE 8388608 BODY[]<0> {8388608}\r\n",
                         QByteArray(1024 * 1024, 'y'), 8 * 1024 * 1024, 0, ")\r\n%TAG% OK done\r\n"}
        << M::None << 20000 << K::Protocol << "a message of 8.0 MB where at most 256 KB was asked for";
    // Each line lists the same 2000 numbers, so 500 lines reach a million and the next one passes
    // it. The count has to include repeats, since there are only 2000 different numbers.
    QByteArray numbers = "* SEARCH";
    for (int uid = 1; uid <= 2000; ++uid)
        numbers += ' ' + QByteArray::number(uid);
    QTest::newRow("a search that never ends")
        << ImapScript{"UID SEARCH", {}, numbers + "\r\n", Flood, 0, "%TAG% OK done\r\n"} << M::None << 20000
        << K::Protocol << "listed more than 1,000,000 new messages";
    // Each byte comes before the idle time runs out.
    QTest::newRow("an answer dripped a byte at a time")
        << ImapScript{"UID FETCH", {}, "* 1 FETCH (UID 5 FLAGS ())\r\n", 0, 200, {}} << M::None << 3000
        << K::Timeout << "took more than 3 seconds over one answer";
    // The plain greeting arrives where the client expects a TLS handshake, so this ends as a TLS
    // failure at once, not as a timeout.
    QTest::newRow("plain text where TLS is expected")
        << ImapScript{"GREETING", "* OK [CAPABILITY IMAP4rev1 STARTTLS] ready\r\n", {}, 0, 0, {}} << M::ImplicitTls
        << 20000 << K::Tls << "this port does not speak TLS from the start. Choose STARTTLS for this port, or SSL/TLS with port 993.";
    // The server accepts the connection and says nothing, as one does that waits for the client to
    // begin TLS. Only the idle time can end this.
    QTest::newRow("TLS where plain text is expected")
        << ImapScript{"GREETING", {}, {}, 0, 0, {}} << M::StartTls << 20000 << K::Timeout
        << "did not greet. If this port speaks TLS from the start (usually 993), choose SSL/TLS.";
}

void TestImapSession::hostileServersEndTheCheck()
{
    QFETCH(ImapScript, script);
    QFETCH(ConnectionSecurity::Mode, mode);
    QFETCH(int, deadlineMs);
    QFETCH(Failure::Kind, kind);
    QFETCH(QString, words);
    ScriptedImap server({plainMessage(1)}, script);
    ImapSession session;
    session.setServer(QStringLiteral("127.0.0.1"), server.port());
    ConnectionSecurity security;
    security.mode = mode;
    session.setSecurity(security);
    // A byte every 200 ms keeps starting this time anew, so the dripped answer needs the command
    // deadline, 3 seconds in its row, to end it.
    session.setTimeoutMs(2000);
    // The 20 seconds of the other rows lie beyond the 15 that the test waits, so there some other
    // limit has to end the check.
    session.setCommandDeadlineMs(deadlineMs);
    // Remembers the largest message handed out, so that a check that fails in the end is still
    // held to the limit for what it passed on before.
    qint64 largest = 0;
    connect(&session, &ImapSession::messageRead, this,
            [&largest](const ImapSession::Message& m) { largest = std::max<qint64>(largest, m.content.size()); });
    QSignalSpy done(&session, &ImapSession::finished);
    session.readSince(0, 0);
    QVERIFY(done.wait(15000));
    const auto outcome = ended(done);
    QVERIFY(!outcome.ok);
    QVERIFY2(outcome.failure.contains(words), qPrintable(outcome.failure));
    QCOMPARE(outcome.failureKind, kind);
    QVERIFY(largest <= 256 * 1024);
}

// Only sockets and timers are used, so an application object without a GUI is enough and no
// display is needed.
QTEST_GUILESS_MAIN(TestImapSession)
#include "tst_imapsession.moc"
