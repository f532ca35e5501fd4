/*
 * Runs TestMessageReadback against a live IMAP server that is started and filled once, before the
 * first test, and then shared by the whole class. Each test makes its own reader, attaches a spy,
 * calls start() and waits for finished, which carries the outcome, the ArrivedMessage and a text.
 * find() goes through the table of messages already delivered, while the other two tests cover a
 * message that comes after the start and a wrong password. Nothing is removed from the mailboxes
 * between tests, so a new test needs a Message-ID of its own.
 */
#include "core/checking/TestMessageReadback.h"
#include "servers/Dovecot.h"
#include "TestCertificate.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The test message read back from a private Dovecot: found by its
// Message-ID in the inbox or in the folder marked \Junk, with what the
// receiving server wrote on it, as Gmail and Microsoft 365 write it.

namespace {

// The extra headers go on top, where a receiving server adds its own. They must be empty or end in
// CRLF, or the From line would run on from the last of them.
QByteArray message(const QByteArray& id, const QByteArray& extraHeaders)
{
    return extraHeaders + "From: Club <secretary@club.example>\r\n"
                          "To: secretary@club.example\r\n"
                          "Subject: Test\r\n"
                          "Message-ID: " + id + "\r\n"
                          "List-Unsubscribe: <mailto:unsubscribe@club.example>\r\n"
                          "List-Unsubscribe-Post: List-Unsubscribe=One-Click\r\n"
                          "\r\n"
                          "Hello.\r\n";
}

// The h= list names both list-unsubscribe and list-unsubscribe-post, which is why the row using
// these headers expects covered to be true. Lines that begin with spaces continue the header above
// them, so the three results belong to one Authentication-Results header.
const QByteArray Gmail =
    "Authentication-Results: mx.google.com;\r\n"
    "       dkim=pass header.i=@club.example header.s=sel1 header.b=AbCd;\r\n"
    "       spf=pass (google.com: domain of secretary@club.example designates 192.0.2.25 as permitted sender) "
    "smtp.mailfrom=secretary@club.example;\r\n"
    "       dmarc=pass (p=NONE sp=NONE dis=NONE) header.from=club.example\r\n"
    "DKIM-Signature: v=1; a=rsa-sha256; c=relaxed/relaxed; d=club.example; s=sel1;\r\n"
    "        h=from:to:subject:message-id:list-unsubscribe:list-unsubscribe-post;\r\n"
    "        bh=abc=; b=def=\r\n";
// Unlike the Gmail form, this one starts straight with spf=, with no server name before it, and
// breaks its lines in the middle of a result. There is no DKIM-Signature at all, so nothing can
// cover the unsubscribe headers.
const QByteArray Microsoft =
    "Authentication-Results: spf=softfail (sender IP is 192.0.2.25)\r\n"
    " smtp.mailfrom=club.example; dkim=none (message not signed)\r\n"
    " header.d=none;dmarc=fail action=oreject header.from=club.example;compauth=fail\r\n"
    " reason=001\r\n";

} // namespace

// Lets the enum travel in a QVariant, as the test table, QFETCH and the spy's value<>() need. It
// has to stand outside any namespace and before the first such use.
Q_DECLARE_METATYPE(SendingFacts::Readback)

class tst_TestReadback : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void find_data();
    void find();
    void arrivingLateIsWaitedFor();
    void refusedSignInSaysSo();

private:
    MailboxSettings settings() const;
    MailboxCheck::Credentials credentials(const QString& password = Dovecot::password()) const;

    // Declared before the server, so destroyed after it: the certificate files are still there
    // while m_dovecot goes down.
    QTemporaryDir m_dir;
    TestCertificate m_cert;
    std::unique_ptr<Dovecot> m_dovecot;
};

void tst_TestReadback::initTestCase()
{
    // The spy keeps the arguments of finished as QVariants, so both types are registered before
    // any spy is made.
    qRegisterMetaType<SendingFacts::Readback>();
    qRegisterMetaType<ArrivedMessage>();
    // A skip in initTestCase skips every test of the class, so none of them has to check that
    // m_dovecot was made.
    if (!Dovecot::available())
        QSKIP("needs root and Dovecot");
    QVERIFY(m_cert.create(m_dir.path()));
    m_dovecot = std::make_unique<Dovecot>();
    QVERIFY2(m_dovecot->start(m_cert.certificateFile, m_cert.keyFile), m_dovecot->log().constData());
    QVERIFY(m_dovecot->deliver(message("<older@club.example>", Gmail)));
    QVERIFY(m_dovecot->deliver(message("<gmail-1@club.example>", Gmail)));
    QVERIFY(m_dovecot->deliverTo(QStringLiteral("Junk"), message("<ms-1@club.example>", Microsoft)));
    // Outlook's name for it, which IMAP writes quoted.
    QVERIFY(m_dovecot->deliverTo(QStringLiteral("Junk E-mail"), message("<outlook-1@club.example>", Microsoft)));
    // A reply in the inbox names the junk one: only a Message-ID counts.
    QVERIFY(m_dovecot->deliver(message("<reply@club.example>", "References: <ms-1@club.example>\r\n"
                                                                "In-Reply-To: <ms-1@club.example>\r\n")));
    // A folder that is neither the inbox nor marked is not looked in.
    QVERIFY(m_dovecot->deliverTo(QStringLiteral("Archive"), message("<archived@club.example>", Gmail)));
}

// Reads the port from the running server, so it can be called only once initTestCase has made
// m_dovecot.
MailboxSettings tst_TestReadback::settings() const
{
    MailboxSettings s;
    s.server = QStringLiteral("127.0.0.1");
    s.port = QString::number(m_dovecot->imapsPort());
    s.security = SmtpSecurity::Mode::ImplicitTls;
    s.user = Dovecot::user();
    return s;
}

// The test certificate is passed as an authority because it is made for this run and no system
// store knows it. The default password is the one the server accepts; a test passes another to be
// refused.
MailboxCheck::Credentials tst_TestReadback::credentials(const QString& password) const
{
    MailboxCheck::Credentials c;
    c.password = password;
    c.authorities = {m_cert.certificate};
    return c;
}

// Values are streamed in the order of the columns. Where the outcome is not Read, the rest of the
// row is empty or false: finished then has to carry an ArrivedMessage with no folder, and
// verdict() has to give an empty result for each method.
void tst_TestReadback::find_data()
{
    QTest::addColumn<QByteArray>("id");
    QTest::addColumn<SendingFacts::Readback>("readback");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("junk");
    QTest::addColumn<QString>("spf");
    QTest::addColumn<QString>("dkim");
    QTest::addColumn<QString>("dmarc");
    QTest::addColumn<bool>("covered");

    using R = SendingFacts::Readback;
    QTest::newRow("inbox, as gmail writes it") << QByteArray("<gmail-1@club.example>") << R::Read << "INBOX" << false
                                               << "pass" << "pass" << "pass" << true;
    QTest::newRow("junk, as microsoft writes it") << QByteArray("<ms-1@club.example>") << R::Read << "Junk" << true
                                                  << "softfail" << "none" << "fail" << false;
    QTest::newRow("junk with a name of two words") << QByteArray("<outlook-1@club.example>") << R::Read << "Junk E-mail"
                                                   << true << "softfail" << "none" << "fail" << false;
    QTest::newRow("another folder") << QByteArray("<archived@club.example>") << R::NotFound << "" << false << "" << ""
                                    << "" << false;
    // The server's search finds it inside a longer one; that is not it.
    QTest::newRow("part of another's") << QByteArray("<ms-1@club.exam") << R::NotFound << "" << false << "" << ""
                                       << "" << false;
    // An empty ID ends as Failed and not NotFound, which keeps "could not look" apart from "looked
    // and did not find it".
    QTest::newRow("no id at all") << QByteArray() << R::Failed << "" << false << "" << "" << "" << false;
    QTest::newRow("not there") << QByteArray("<never@club.example>") << R::NotFound << "" << false << "" << "" << ""
                               << false;
}

void tst_TestReadback::find()
{
    QFETCH(QByteArray, id);
    QFETCH(SendingFacts::Readback, readback);
    QFETCH(QString, folder);
    QFETCH(bool, junk);
    QFETCH(QString, spf);
    QFETCH(QString, dkim);
    QFETCH(QString, dmarc);
    QFETCH(bool, covered);
    TestMessageReadback reader;
    // A short wait, since the NotFound rows have to sit it out before they end.
    reader.setWait(600, 300);
    QSignalSpy done(&reader, &TestMessageReadback::finished);
    reader.start(settings(), credentials(), id, QStringLiteral("club.example"));
    // wait() counts only signals emitted while it runs. Even the row with no ID must therefore
    // finish from the event loop, not from inside start(), or this would time out.
    QVERIFY(done.wait(20000));
    QCOMPARE(done.size(), 1);
    QCOMPARE(done.first().at(0).value<SendingFacts::Readback>(), readback);
    const auto arrival = done.first().at(1).value<ArrivedMessage>();
    QCOMPARE(arrival.folder, folder);
    QCOMPARE(arrival.junk, junk);
    QCOMPARE(arrival.verdict(QStringLiteral("spf")).result, spf);
    QCOMPARE(arrival.verdict(QStringLiteral("dkim")).result, dkim);
    QCOMPARE(arrival.verdict(QStringLiteral("dmarc")).result, dmarc);
    // One flag stands for two: a message whose signature covers just one of the unsubscribe
    // headers counts as not covered.
    QCOMPARE(arrival.coversUnsubscribe && arrival.coversUnsubscribePost, covered);
}

// The reader starts while no message has this ID, so its first look can come up empty, and it has
// to look again to reach Read.
void tst_TestReadback::arrivingLateIsWaitedFor()
{
    TestMessageReadback reader;
    reader.setWait(15000, 200);
    QSignalSpy done(&reader, &TestMessageReadback::finished);
    reader.start(settings(), credentials(), "<late@club.example>", QStringLiteral("club.example"));
    // The timer fires inside the event loop that done.wait() runs below, 800 ms into a wait of
    // 15000. The QVERIFY leaves just the lambda: a failed delivery is recorded, but the test still
    // goes on to the wait.
    QTimer::singleShot(800, this, [this] { QVERIFY(m_dovecot->deliver(message("<late@club.example>", Gmail))); });
    QVERIFY(done.wait(20000));
    QCOMPARE(done.first().at(0).value<SendingFacts::Readback>(), SendingFacts::Readback::Read);
    QCOMPARE(done.first().at(1).value<ArrivedMessage>().folder, QStringLiteral("INBOX"));
}

// The ID is that of a message which is in the inbox, so the wrong password is the one thing that
// can make this fail.
void tst_TestReadback::refusedSignInSaysSo()
{
    TestMessageReadback reader;
    reader.setWait(15000, 200);
    QSignalSpy done(&reader, &TestMessageReadback::finished);
    reader.start(settings(), credentials(QStringLiteral("wrong")), "<gmail-1@club.example>", QStringLiteral("club.example"));
    // Shorter than the reader's own 15000 ms, so a reader that kept trying after the refusal would
    // fail here.
    QVERIFY(done.wait(8000));
    // A refusal is shown at once, not waited out.
    QCOMPARE(done.first().at(0).value<SendingFacts::Readback>(), SendingFacts::Readback::Failed);
    // The third argument is the text that goes with the failure; it must say something, though its
    // wording is left open.
    QVERIFY(!done.first().at(2).toString().isEmpty());
}

// Gives the tests an event loop for sockets and timers without needing a display. The .moc include
// below is needed because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(tst_TestReadback)
#include "tst_testreadback.moc"
