// The engine against real servers: Postfix's smtp-sink and aiosmtpd.
#include "sending/SmtpMessageBuilder.h"
#include "sending/SmtpSession.h"
#include "sending/SmtpTransfer.h"
#include "servers/AioSmtpd.h"
#include "servers/SmtpSink.h"
#include "TestCertificate.h"
#include "TransferRecorder.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Builds the same list for the same arguments, Date and Message-Id included. The comparison relies
// on that: asDumped gets a fresh list with the same address and must arrive at the bytes that were
// sent.
HeaderList headersFor(const QString& to, const QString& subject = QStringLiteral("Choir practice"))
{
    HeaderList list;
    list.AddHeader("To", to);
    list.AddHeader("CC", "");
    list.AddHeader("From", "ann@example.org");
    list.AddHeader("Subject", subject);
    list.AddHeader("Message-Id", "<Vardelo.16.12.2026.57600.ann@example.org>");
    list.AddHeader("Content-Type", "TEXT/PLAIN; charset=US-ASCII");
    list.AddHeader("Date", "Wed, 16 Dec 2026 16:00:00 +0000");
    return list;
}

// One client with its record. The recorder is the base and the transfer a member, so the recorder
// exists before the transfer and outlasts it. Sends made through one Run share one session.
struct Run : TransferRecorder
{
    Run(const QString& host, quint16 port)
    {
        transfer.SetServerHost(host);
        transfer.SetServerPort(port);
        transfer.session().setTimeoutScale(0.05);
        watch(transfer);
    }

    SmtpTransfer transfer;
};

// What smtp-sink keeps of a message: its content as sent, with the
// dot-stuffing undone and LF for CR LF.
QByteArray asDumped(const HeaderList& headers, const QString& body, bool eightBit)
{
    // This build happens later than the one that was sent, so the bytes agree only while the time
    // passed in leaves no trace in them. The list brings its own Date.
    const auto built = SmtpMessageBuilder::build(headers, body, QDateTime::currentDateTime());
    QByteArray data = built.message->dataFor(eightBit);
    // Three bytes are the dot and its CR LF. The CR LF that ends the last text line stays.
    data.chop(3); // the final "."
    QByteArray out;
    // The data ends in a line feed, so the last piece is empty and adds nothing to the result.
    for (QByteArray line : data.split('\n')) {
        // Sent as "...two dots", the line comes back as "..two dots"; a line sent as ".." comes
        // back as a single dot.
        if (line.startsWith('.'))
            line.remove(0, 1);
        // Only a piece that ended in CR gets a line feed back. A bare LF in the built data would
        // therefore vanish here and not pass as a line end.
        out += line.endsWith('\r') ? line.chopped(1) + '\n' : line;
    }
    return out;
}

} // namespace

// Every test starts a server of its own and takes its rows from the _data slot of the same name.
// When initTestCase fails, Qt Test runs none of the others, so a missing server is a failure and
// not a skip.
class tst_SmtpInterop : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Made once in initTestCase and shared by the TLS rows. Its files lie in m_dir, which has to
    // live as long as the tests do.
    TestCertificate m_cert;

private slots:
    void initTestCase()
    {
        QVERIFY2(SmtpSink::available(), "smtp-sink is missing: the test command installs postfix");
        QVERIFY2(AioSmtpd::available(), "aiosmtpd is missing: the test command installs python3-aiosmtpd");
        QVERIFY(m_cert.create(m_dir.path()));
    }

    void smtpSinkKeepsEveryMessageByteForByte_data()
    {
        QTest::addColumn<QStringList>("options");
        // The form of the content the server should have received: as eight-bit text, or in the
        // form built for a server that does not take it.
        QTest::addColumn<bool>("eightBit");
        QTest::newRow("ESMTP, pipelining, 8BITMIME") << QStringList{} << true;
        QTest::newRow("without pipelining") << QStringList{"-p"} << true;
        QTest::newRow("without 8BITMIME") << QStringList{"-8"} << false;
        // HELO brings no list of extensions, so 8BITMIME cannot be offered and the expected form
        // is that of the row above.
        QTest::newRow("without ESMTP: HELO") << QStringList{"-e"} << false;
    }

    // Sends three messages over one transfer, then compares each with what the sink wrote down.
    // The options change what the server offers; the text that arrives must be right in all four
    // rows.
    void smtpSinkKeepsEveryMessageByteForByte()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, eightBit);
        SmtpSink sink;
        QVERIFY(sink.start(options));
        Run run(QStringLiteral("127.0.0.1"), sink.port());
        // The first body has lines that begin with a dot, one of them nothing but a dot, which
        // unstuffed would end the message early. The second mixes CR, CR LF and LF. The third has
        // non-ASCII text and a line of 1200 characters, more than the 998 a mail line may have.
        const QStringList bodies{
            QStringLiteral("Dear all,\n\nPractice is on Thursday.\n.\n..two dots\nBye"),
            QStringLiteral("Line one\rLine two\r\nLine three\n"),
            QString::fromUtf8("Grüße, Zoë — 日本語\n") + QString(1200, QLatin1Char('x')),
        };
        for (int i = 0; i < bodies.size(); ++i) {
            // Each message has its own recipient, which is what tells the dumps apart later:
            // subject, date and Message-Id are the same in all three.
            QVERIFY(run.send(headersFor(QStringLiteral("member%1@example.org").arg(i)), bodies[i]));
            QVERIFY2(run.sent(), qPrintable(run.error));
        }
        // The sink is another process and may finish its files after the client has its answer, so
        // the count is waited for.
        QTRY_COMPARE(sink.dumps().size(), bodies.size());
        const QList<QByteArray> dumps = sink.dumps();
        // Three messages over one connection: the session has to be kept and used again between
        // sends.
        QCOMPARE(run.transfer.session().connectionsOpened(), 1);
        for (int i = 0; i < bodies.size(); ++i) {
            const QString to = QStringLiteral("member%1@example.org").arg(i);
            // Found by recipient, so the order of the dumps does not matter.
            const auto dump = std::find_if(dumps.begin(), dumps.end(), [&](const QByteArray& d) {
                return d.contains("X-Rcpt-Args: <" + to.toUtf8() + ">\n");
            });
            QVERIFY2(dump != dumps.end(), qPrintable(to));
            // A second line would mean that a recipient of an earlier message was carried over
            // within the session.
            QCOMPARE(dump->count("X-Rcpt-Args:"), 1);
            // The dump holds one line feed more than the message, hence the one added to the
            // expected side.
            QCOMPARE(SmtpSink::message(*dump), asDumped(headersFor(to), bodies[i], eightBit) + "\n");
        }
    }

    void smtpSinkFaults_data()
    {
        // With smtp-sink, -f refuses a command for good (5xx), -r for now (4xx), and -q hangs up
        // on it; "." stands for the end of the data. The digit after the colon in an expected text
        // is the first of the reply code.
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("error");
        QTest::newRow("greeting refused") << QStringList{"-f", "CONNECT"} << "refused the connection: 5";
        // Both greetings are refused, so falling back from EHLO to HELO cannot help.
        QTest::newRow("EHLO and HELO refused") << QStringList{"-f", "EHLO,HELO"} << "refused";
        QTest::newRow("sender refused") << QStringList{"-f", "MAIL"} << "refused the sender <ann@example.org>: 5";
        QTest::newRow("recipient refused for now") << QStringList{"-r", "RCPT"} << "refused the recipient <one@example.org>: 4";
        QTest::newRow("DATA refused") << QStringList{"-f", "DATA"} << "refused the message: 5";
        QTest::newRow("message refused at its end") << QStringList{"-f", "."} << "refused the message: 5";
        QTest::newRow("hang-up at RCPT") << QStringList{"-q", "RCPT"} << "closed the connection";
        QTest::newRow("hang-up at the end") << QStringList{"-q", "."} << "closed the connection";
    }

    void smtpSinkFaults()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, error);
        SmtpSink sink;
        QVERIFY(sink.start(options, false));
        Run run(QStringLiteral("127.0.0.1"), sink.port());
        // True here although delivery fails, so the result of send is no sign that a message went
        // out; the tests read sent() or error for that.
        QVERIFY(run.send(headersFor(QStringLiteral("one@example.org")), QStringLiteral("Hi")));
        // Checked first because indexOf gives -1 for a missing entry: -1 + 1 = 0 would equal the
        // index of a "state 6" at the very start, and the next line would pass without any
        // progress.
        QVERIFY(run.events.contains("progress 4"));
        QCOMPARE(run.events.indexOf("progress 4") + 1, run.events.indexOf("state 6"));
        QVERIFY2(run.error.contains(error), qPrintable(run.error));
    }

    void aiosmtpdSecureSignIn_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("trust"); // "ca", "none" or "fingerprint"
        // An empty text means that the message must arrive; otherwise it is a part of the expected
        // error.
        QTest::addColumn<QString>("error");
        QTest::newRow("STARTTLS with sign-in") << "starttls" << "right" << "ca" << "";
        QTest::newRow("TLS from the start with sign-in") << "implicit" << "right" << "ca" << "";
        QTest::newRow("wrong password") << "starttls" << "wrong" << "ca" << "sign-in was refused";
        QTest::newRow("untrusted certificate") << "implicit" << "right" << "none" << "secure connection";
        QTest::newRow("certificate trusted by fingerprint") << "implicit" << "right" << "fingerprint" << "";
        QTest::newRow("untrusted certificate after STARTTLS") << "starttls" << "right" << "none" << "secure connection";
    }

    void aiosmtpdSecureSignIn()
    {
        QFETCH(QString, mode);
        QFETCH(QString, password);
        QFETCH(QString, trust);
        QFETCH(QString, error);
        AioSmtpd server;
        // The server knows one account, ann with "right". The row with the wrong password changes
        // only what the client sends.
        QVERIFY(server.start({"--mode", mode, "--cert", m_cert.certificateFile, "--key", m_cert.keyFile, "--user", "ann",
                              "--password", "right"}));
        Run run(QStringLiteral("localhost"), server.port());
        run.transfer.SetServerHost(QStringLiteral("127.0.0.1"));
        SmtpSecurity security;
        security.mode = mode == "implicit" ? SmtpSecurity::Mode::ImplicitTls : SmtpSecurity::Mode::StartTls;
        security.userName = QStringLiteral("ann");
        security.password = password;
        // "none" sets neither list, so the test's own certificate has nothing to vouch for it and
        // the connection must fail.
        if (trust == "ca")
            security.caCertificates = {m_cert.certificate};
        else if (trust == "fingerprint")
            security.trustedFingerprints = {m_cert.certificate.digest(QCryptographicHash::Sha256)};
        run.transfer.SetSecurity(security);
        QVERIFY(run.send(headersFor(QStringLiteral("bob@example.org")), QStringLiteral("Hello Bob")));
        if (error.isEmpty()) {
            QVERIFY2(run.sent(), qPrintable(run.error));
            QTRY_COMPARE(server.messages().size(), 1);
            const QByteArray message = server.messages().constFirst();
            QVERIFY(message.startsWith("X-Envelope-From: ann@example.org\nX-Envelope-To: bob@example.org\n"));
            QVERIFY(message.contains("Subject: Choir practice\r\n"));
            // The body was given without a line end; the blank line before it and the CR LF after
            // it must both be there.
            QVERIFY(message.endsWith("\r\n\r\nHello Bob\r\n"));
        } else {
            QVERIFY2(run.error.contains(error), qPrintable(run.error));
            // The error text may reach the user, so it must not quote the password.
            QVERIFY(!run.error.contains(password));
            // After a failed handshake or sign-in nothing may have been handed over.
            QCOMPARE(server.messages().size(), 0);
        }
    }
};

// Runs on a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(tst_SmtpInterop)
#include "tst_smtpinterop.moc"
