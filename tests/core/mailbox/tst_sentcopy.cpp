// The copy in the Sent folder, against a private Dovecot: it lands in the
// folder marked \Sent or the one chosen, marked read, byte for byte as
// given; a mailbox that cannot be reached holds nothing up and the copy
// goes in on a later try.
#include "core/mailbox/SentCopy.h"
#include "imap/ImapSession.h"
#include "servers/Dovecot.h"
#include "TestCertificate.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Passes every byte between a client and the mailbox server, once it
// listens: before, its port refuses connections like a mailbox that is down.
class Relay : public QObject
{
public:
    // Nothing is opened yet: the handler is connected here, and connections arrive only once
    // listen() is called. The target is a port on this machine.
    explicit Relay(quint16 target)
        : m_target(target)
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so all of them are taken.
            while (QTcpSocket* client = m_server.nextPendingConnection()) {
                // The upstream socket is a child of the client's, so deleting the client's socket
                // removes the pair.
                auto* upstream = new QTcpSocket(client);
                connect(client, &QTcpSocket::readyRead, upstream, [this, client, upstream] {
                    const QByteArray bytes = client->readAll();
                    // The connection breaks as the client begins that APPEND.
                    if (m_cutAtAppend > 0 && bytes.contains(" APPEND ") && ++m_appends >= m_cutAtAppend) {
                        // Cleared before the break, so that the client's next connection passes
                        // through whole.
                        m_cutAtAppend = 0;
                        // The chunk with the APPEND has been read but is not passed on, so the
                        // server never sees that command. abort() closes at once, and the
                        // disconnected signal then clears up both sockets.
                        client->abort();
                        return;
                    }
                    upstream->write(bytes);
                });
                connect(upstream, &QTcpSocket::readyRead, client, [client, upstream] { client->write(upstream->readAll()); });
                connect(upstream, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
                // Deletion is put off to the event loop, because this runs inside a signal of the
                // very socket to be deleted.
                connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
                // Comes last, once the signals are connected, so that neither the server's
                // greeting nor an early disconnect is missed.
                upstream->connectToHost(QHostAddress::LocalHost, m_target);
            }
        });
    }
    // Port 0 lets the system pick a free one. The tests then close the relay and later listen on
    // the same number again, as a mailbox does that comes back.
    bool listen(quint16 port = 0) { return m_server.listen(QHostAddress::LocalHost, port); }
    void close() { m_server.close(); }
    // Gives 0 while the relay is not listening, so the tests keep the number before they call
    // close().
    quint16 port() const { return m_server.serverPort(); }
    // Breaks the connection at the client's nth APPEND, once.
    void cutAtAppend(int n)
    {
        // Counts from 1, over all connections made from now on. A chunk of bytes counts once, and
        // the command can be recognised only without TLS.
        m_cutAtAppend = n;
        m_appends = 0;
    }

private:
    // 0 means that no break is wanted.
    int m_cutAtAppend = 0;
    int m_appends = 0;
    QTcpServer m_server;
    quint16 m_target;
};

} // namespace

class TestSentCopy : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void copyHeaderSaysHowManyReceivedIt_data();
    void copyHeaderSaysHowManyReceivedIt();
    void copyLandsInTheSentFolderMarkedRead_data();
    void copyLandsInTheSentFolderMarkedRead();
    void unreachableMailboxIsTriedAgainLater();
    void missingFolderIsNotTriedAgain();
    void eachMessageOfTheSpoolGoesIn();
    void spoolIsTriedAgainFromTheFirstNotPut();

private:
    MailboxSettings settings(quint16 port) const;
    QList<QByteArray> readFolder(const QString& folder);

    // Members are destroyed in reverse order, so the server goes before the directory that holds
    // the certificate and key it was started with.
    QTemporaryDir m_dir;
    TestCertificate m_cert;
    // Stays null where Dovecot cannot be run, so each test that uses the server checks it first
    // and skips.
    std::unique_ptr<Dovecot> m_dovecot;
};

namespace {

// Shared by several tests that put copies in the same folders, so some add a word of their own at
// the end to tell their copy from the others.
const QByteArray Message = "From: Club <sender@vardelo-test.invalid>\r\nTo: Ann <ann@example.org>\r\n"
                           "Subject: Spring meeting\r\nMessage-Id: <copy-1@vardelo-test.invalid>\r\n\r\n"
                           "Dear Ann,\r\nsee you in May.\r\n";

} // namespace

void TestSentCopy::initTestCase()
{
    QVERIFY(m_cert.create(m_dir.path()));
    // Returns without failing, because a failure here would stop the whole test class, including
    // the checks of the copy header, which need no server.
    if (!Dovecot::available())
        return;
    m_dovecot = std::make_unique<Dovecot>();
    QVERIFY2(m_dovecot->start(m_cert.certificateFile, m_cert.keyFile), m_dovecot->log().constData());
    // The folders exist, as a provider's do.
    QVERIFY(m_dovecot->deliverTo(QStringLiteral("Sent Messages"), "Subject: earlier\r\n\r\nearlier\r\n"));
    QVERIFY(m_dovecot->deliverTo(QStringLiteral("Club Sent"), "Subject: earlier\r\n\r\nearlier\r\n"));
}

// The folder is left unset, which means the one marked \Sent. The port is text, as in the
// settings, and a test changes what it needs in its own copy.
MailboxSettings TestSentCopy::settings(quint16 port) const
{
    MailboxSettings s;
    s.server = QStringLiteral("127.0.0.1");
    s.port = QString::number(port);
    s.security = SmtpSecurity::Mode::StartTls;
    s.user = Dovecot::user();
    return s;
}

// Reads through a session of its own, so what SentCopy reports is checked against what the server
// really gives back.
QList<QByteArray> TestSentCopy::readFolder(const QString& folder)
{
    ImapSession session;
    session.setServer(QStringLiteral("127.0.0.1"), m_dovecot->imapPort());
    MailboxCheck::Credentials credentials;
    credentials.password = Dovecot::password();
    // The server shows the certificate made for this test, which no system store knows, so it has
    // to be named as an authority here.
    credentials.authorities = {m_cert.certificate};
    session.setSecurity(MailboxCheck::securityFor(settings(m_dovecot->imapPort()), credentials));
    session.setFolder(folder);
    QList<QByteArray> read;
    connect(&session, &ImapSession::messageRead, this, [&read](const ImapSession::Message& m) { read << m.content; });
    // Has to exist before readSince() starts the work, or a signal could pass unseen.
    QSignalSpy done(&session, &ImapSession::finished);
    session.readSince(0, 0);
    // QVERIFY leaves the function with a bare return when it fails, which does not compile in one
    // that returns a list. Inside the lambda it does; a failure is still recorded, and what was
    // read so far is returned.
    [&] { QVERIFY(done.wait(15000)); }();
    return read;
}

void TestSentCopy::copyHeaderSaysHowManyReceivedIt_data()
{
    QTest::addColumn<int>("received");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("many") << 1234 << QByteArray("X-Vardelo-Copy: the mailing as sent to 1234 recipients");
    // One recipient takes the singular, so the ending of the word depends on the number.
    QTest::newRow("one") << 1 << QByteArray("X-Vardelo-Copy: the mailing as sent to 1 recipient");
}

void TestSentCopy::copyHeaderSaysHowManyReceivedIt()
{
    QFETCH(int, received);
    QFETCH(QByteArray, line);
    const QByteArray copy = SentCopy::batchCopy(Message, received);
    // A header line of its own at the top; the message follows unchanged.
    QCOMPARE(copy, line + "\r\n" + Message);
    // The wording of the header for a test copy is left open here; only the unchanged message
    // after a line break is required.
    QVERIFY(SentCopy::testCopy(Message).endsWith("\r\n" + Message));
}

void TestSentCopy::copyLandsInTheSentFolderMarkedRead_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("folder");
    // Found by its special-use flag, whatever its name.
    QTest::newRow("marked \\Sent") << QString() << QStringLiteral("Sent Messages");
    QTest::newRow("chosen") << QStringLiteral("Club Sent") << QStringLiteral("Club Sent");
}

void TestSentCopy::copyLandsInTheSentFolderMarkedRead()
{
    if (!m_dovecot)
        QSKIP("needs root and Dovecot");
    QFETCH(QString, chosen);
    QFETCH(QString, folder);
    SentCopy copies;
    copies.setTimeoutMs(10000);
    QSignalSpy lines(&copies, &SentCopy::reported);
    QSignalSpy idle(&copies, &SentCopy::idle);
    MailboxSettings s = settings(m_dovecot->imapPort());
    s.sentFolder = chosen;
    MailboxCheck::Credentials credentials;
    credentials.password = Dovecot::password();
    credentials.authorities = {m_cert.certificate};
    // The name of the row makes the two copies differ, so a copy from one row cannot be taken for
    // that of the other.
    const QByteArray copy = SentCopy::batchCopy(Message + QTest::currentDataTag(), 3);
    // The last argument is the name used in the report, which is why the line below reads "A copy
    // of the mailing".
    copies.put(s, credentials, copy, QStringLiteral("the mailing"));
    // put() only hands the copy over. The work runs in the event loop that this wait keeps going,
    // until nothing is left to do.
    QVERIFY(idle.wait(15000));
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.constFirst().constFirst().toString(),
             QStringLiteral("A copy of the mailing was put in the mailbox folder \"%1\".").arg(folder));
    QCOMPARE(copies.waiting(), 0);
    // Read back from the folder: the copy as given.
    QVERIFY(readFolder(folder).contains(copy));
    // Marked read: the maildir file's flags end in S.
    int seen = 0;
    const auto files = m_dovecot->snapshot();
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        // A key such as ".Sent Messages/cur/name:2,S" holds the folder, the file name and, after
        // ":2,", the flags. Line ends are made equal on both sides, as the server may store them
        // as LF. Each matching file adds 1 if its flags hold an S.
        if (it.key().startsWith(QLatin1Char('.') + folder + QLatin1String("/cur/")) && QByteArray(it.value()).replace("\r\n", "\n") == QByteArray(copy).replace("\r\n", "\n"))
            seen += it.key().section(QLatin1String(":2,"), 1).contains(QLatin1Char('S'));
    }
    QCOMPARE(seen, 1);
}

void TestSentCopy::unreachableMailboxIsTriedAgainLater()
{
    if (!m_dovecot)
        QSKIP("needs root and Dovecot");
    // Listening and closing again yields a port number that refuses connections now and can be
    // opened later in the test.
    Relay relay(m_dovecot->imapPort());
    QVERIFY(relay.listen());
    const quint16 port = relay.port();
    relay.close(); // the mailbox is down
    SentCopy copies;
    copies.setTimeoutMs(10000);
    // Long enough for the relay to listen again before the second try, short enough for the wait
    // below. The report is still expected to say 1 min, although the pause is only 1500 ms.
    copies.setRetryMs(1500);
    QSignalSpy lines(&copies, &SentCopy::reported);
    QSignalSpy idle(&copies, &SentCopy::idle);
    MailboxCheck::Credentials credentials;
    credentials.password = Dovecot::password();
    credentials.authorities = {m_cert.certificate};
    const QByteArray copy = SentCopy::batchCopy(Message + "retried", 5);
    QElapsedTimer handing;
    handing.start();
    copies.put(settings(port), credentials, copy, QStringLiteral("the mailing"));
    // Handing the copy over waits for nothing.
    QVERIFY(handing.elapsed() < 200);
    // The event loop has not run since put(), so no line can have come yet.
    QCOMPARE(lines.size(), 0);
    QVERIFY(lines.wait(10000));
    const QString first = lines.constFirst().constFirst().toString();
    QVERIFY2(first.startsWith(QLatin1String("No copy of the mailing is in the Sent folder yet: ")), qPrintable(first));
    QVERIFY2(first.endsWith(QLatin1String("It is tried again in 1 min.")), qPrintable(first));
    // The copy stays in the queue after the failed try, and idle is not due until it has gone in.
    QCOMPARE(copies.waiting(), 1);
    // The mailbox is back before the next try.
    QVERIFY(relay.listen(port));
    QVERIFY(idle.wait(15000));
    // One line for the failed try and one for the copy put in: nothing is reported in between.
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.constLast().constFirst().toString(),
             QStringLiteral("A copy of the mailing was put in the mailbox folder \"Sent Messages\"."));
    QVERIFY(readFolder(QStringLiteral("Sent Messages")).contains(copy));
}

void TestSentCopy::missingFolderIsNotTriedAgain()
{
    if (!m_dovecot)
        QSKIP("needs root and Dovecot");
    SentCopy copies;
    copies.setTimeoutMs(10000);
    // Such a short pause would soon bring a second try if one were planned, and with it a second
    // line.
    copies.setRetryMs(100);
    QSignalSpy lines(&copies, &SentCopy::reported);
    QSignalSpy idle(&copies, &SentCopy::idle);
    MailboxSettings s = settings(m_dovecot->imapPort());
    s.sentFolder = QStringLiteral("No Such Folder");
    MailboxCheck::Credentials credentials;
    credentials.password = Dovecot::password();
    credentials.authorities = {m_cert.certificate};
    copies.put(s, credentials, SentCopy::testCopy(Message), QStringLiteral("the test message"));
    // Giving up also ends the work: idle comes although no copy was put in.
    QVERIFY(idle.wait(15000));
    QCOMPARE(lines.size(), 1);
    const QString line = lines.constFirst().constFirst().toString();
    QVERIFY2(line.startsWith(QLatin1String("No copy of the test message is in the Sent folder: ")), qPrintable(line));
    QVERIFY2(line.endsWith(QLatin1String("It is not tried again.")), qPrintable(line));
    // The missing folder must not be created on the server as a side effect of the attempt.
    QVERIFY(!m_dovecot->folders().contains(QStringLiteral(".No Such Folder")));
}

namespace {

QByteArray messageTo(const QByteArray& who, const QByteArray& tag)
{
    return "From: Club <sender@vardelo-test.invalid>\r\nTo: " + who + " <" + who.toLower() + "@example.org>\r\n"
           "Subject: Spring meeting\r\nMessage-Id: <" + tag + "-" + who.toLower() + "@vardelo-test.invalid>\r\n\r\n"
           "Dear " + who + ",\r\nsee you in May.\r\n";
}

} // namespace

// Those who received their message get a copy each, read from the spool
// one at a time: a message sent again after a wait counts once (the
// later one), a refused one not at all.
void TestSentCopy::eachMessageOfTheSpoolGoesIn()
{
    if (!m_dovecot)
        QSKIP("needs root and Dovecot");
    auto spool = std::make_shared<CopySpool>();
    QVERIFY(spool->add("ann@example.org", messageTo("Ann", "first-try")));
    QVERIFY(spool->add("bob@example.org", messageTo("Bob", "each")));
    QVERIFY(spool->add("cy@example.org", messageTo("Cy", "each")));
    // The same key as the first entry, so this message takes its place. Four calls leave three
    // keys, and without Bob, who is dropped next, two remain.
    QVERIFY(spool->add("ann@example.org", messageTo("Ann", "each")));
    spool->keepOnly([](const QString& key) { return key != QLatin1String("bob@example.org"); });
    QCOMPARE(spool->count(), 2);
    SentCopy copies;
    copies.setTimeoutMs(10000);
    QSignalSpy lines(&copies, &SentCopy::reported);
    QSignalSpy idle(&copies, &SentCopy::idle);
    MailboxCheck::Credentials credentials;
    credentials.password = Dovecot::password();
    credentials.authorities = {m_cert.certificate};
    // The folder already holds copies from earlier tests, so only files that were not there before
    // count as added.
    const auto before = m_dovecot->snapshot();
    copies.putEach(settings(m_dovecot->imapPort()), credentials, spool);
    QVERIFY(idle.wait(15000));
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.constFirst().constFirst().toString(),
             QStringLiteral("A copy of each of the 2 messages was put in the mailbox folder \"Sent Messages\"."));
    QList<QByteArray> added;
    const auto after = m_dovecot->snapshot();
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (it.key().startsWith(QLatin1String(".Sent Messages/cur/")) && !before.contains(it.key())) {
            // Relies on the server storing the lines with LF, and restores the CRLF of the message
            // that was handed over.
            added << QByteArray(it.value()).replace("\n", "\r\n");
            QVERIFY(it.key().section(QLatin1String(":2,"), 1).contains(QLatin1Char('S')));
        }
    }
    // The snapshot is not in the order of sending, so the copies are sorted. Ann comes before Cy
    // because the messages first differ in the name after "To: ".
    std::sort(added.begin(), added.end());
    QCOMPARE(added, (QList<QByteArray>{messageTo("Ann", "each"), messageTo("Cy", "each")}));
}

// A mailbox that cannot be reached: the copies wait and go in on a later try.
void TestSentCopy::spoolIsTriedAgainFromTheFirstNotPut()
{
    if (!m_dovecot)
        QSKIP("needs root and Dovecot");
    Relay relay(m_dovecot->imapPort());
    QVERIFY(relay.listen());
    const quint16 port = relay.port();
    relay.close();
    auto spool = std::make_shared<CopySpool>();
    // The list holds plain C strings, and each is turned into a QByteArray for messageTo().
    for (const QByteArray who : {"Dee", "Eve", "Fay"})
        QVERIFY(spool->add(QString::fromLatin1(who), messageTo(who, "retried")));
    SentCopy copies;
    copies.setTimeoutMs(10000);
    copies.setRetryMs(1500);
    QSignalSpy lines(&copies, &SentCopy::reported);
    QSignalSpy idle(&copies, &SentCopy::idle);
    MailboxCheck::Credentials credentials;
    credentials.password = Dovecot::password();
    credentials.authorities = {m_cert.certificate};
    // Without TLS, so that the relay sees the commands.
    MailboxSettings plain = settings(port);
    plain.security = SmtpSecurity::Mode::None;
    QElapsedTimer handing;
    handing.start();
    copies.putEach(plain, credentials, spool);
    QVERIFY(handing.elapsed() < 200);
    QVERIFY(lines.wait(10000));
    const QString first = lines.constFirst().constFirst().toString();
    QVERIFY2(first.startsWith(QLatin1String("No copy of the 3 messages is in the Sent folder yet: ")), qPrintable(first));
    QVERIFY2(first.endsWith(QLatin1String("They are tried again in 1 min.")), qPrintable(first));
    // The spool counts as one waiting job, however many messages are still in it.
    QCOMPARE(copies.waiting(), 1);
    // Back, but the connection breaks at the second copy: the next try
    // begins with it, so that none goes in twice.
    relay.cutAtAppend(2);
    // The first APPEND, for Dee, passes; the second, for Eve, breaks the connection. One copy is
    // in and two are not, as the next line reports. The break is used up by then, so the third try
    // can put in Eve and Fay.
    QVERIFY(relay.listen(port));
    QVERIFY(lines.wait(10000));
    const QString second = lines.constLast().constFirst().toString();
    QVERIFY2(second.startsWith(QLatin1String("1 of the 3 copies are in the mailbox folder \"Sent Messages\", 2 are not yet: ")),
             qPrintable(second));
    QVERIFY2(second.endsWith(QLatin1String("They are tried again in 1 min.")), qPrintable(second));
    QVERIFY(idle.wait(15000));
    // Three tries give three lines: mailbox not reached, one of three put in, all put in. The last
    // speaks of all three messages, not just of the two that this try added.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.constLast().constFirst().toString(),
             QStringLiteral("A copy of each of the 3 messages was put in the mailbox folder \"Sent Messages\"."));
    const QList<QByteArray> folder = readFolder(QStringLiteral("Sent Messages"));
    // Exactly one of each: Dee's copy, put in before the break, must not be sent again, and Eve's
    // must not be lost with the connection.
    for (const QByteArray who : {"Dee", "Eve", "Fay"})
        QCOMPARE(folder.count(messageTo(who, "retried")), 1);
}

// The copies depend on timers and sockets, which need the event loop of the QCoreApplication that
// this macro creates.
QTEST_GUILESS_MAIN(TestSentCopy)
#include "tst_sentcopy.moc"
