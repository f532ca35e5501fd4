// The engine against real servers: Postfix's smtp-sink, a private Postfix
// with a strict smtpd, and aiosmtpd.
#include "core/batch/BatchSender.h"
#include "core/composing/MessageComposer.h"
#include "smtp/MimeAttachment.h"
#include "smtp/SmtpMessageBuilder.h"
#include "smtp/SmtpSession.h"
#include "smtp/SmtpTransfer.h"
#include "servers/AioSmtpd.h"
#include "servers/PostfixSmtpd.h"
#include "servers/SmtpSink.h"
#include "TestCertificate.h"
#include "TransferRecorder.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QFile>
#include <QtTest>

namespace {

// Sends messages through the engine to a server process that each test starts for itself, then
// compares what the server kept with what was given. Single messages go through Run, which joins a
// transfer to a recorder of its events; batches go through HundredBatch, which drives BatchSender
// over a recipient list. The result is checked either byte for byte, against the same builder's
// output, or after Python has parsed the stored message. The server has to be started first,
// because its port is read afterwards, and stored messages are waited for before they are read.
HeaderList headersFor(const QString& to, const QString& subject = QStringLiteral("Choir practice"))
{
    HeaderList list;
    list.AddHeader("To", to);
    list.AddHeader("CC", "");
    list.AddHeader("From", "ann@example.org");
    list.AddHeader("Subject", subject);
    // The id and the date are constants, so two calls with the same arguments give equal lists.
    // The byte-for-byte test depends on this: it sends one list and builds the expected bytes from
    // another.
    list.AddHeader("Message-Id", "<Vardelo.16.12.2026.57600.ann@example.org>");
    list.AddHeader("Content-Type", "TEXT/PLAIN; charset=US-ASCII");
    list.AddHeader("Date", "Wed, 16 Dec 2026 16:00:00 +0000");
    return list;
}

// The recorder is the base class, so it is built before transfer and destroyed after it. Whatever
// transfer still reports while it goes away finds the recorder alive.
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
    // The expected bytes are built later than the sent ones, so the comparison holds only while
    // the time passed here leaves no trace in the result. headersFor() brings its own Date and
    // Message-Id for that reason.
    const auto built = SmtpMessageBuilder::build(headers, body, QDateTime::currentDateTime());
    QByteArray data = built->dataFor(eightBit);
    // Three bytes, because the dot's own CR LF goes with it. The CR LF that ends the last line of
    // text stays.
    data.chop(3); // the final "."
    QByteArray out;
    // The split is at LF, so a piece still ends in its CR, which becomes the LF of the dump.
    // "Hi\r\n..x\r\n" gives "Hi\r", "..x\r" and an empty piece, and comes out as "Hi\n.x\n"; the
    // empty piece adds nothing.
    for (QByteArray line : data.split('\n')) {
        // Stuffing puts one dot before a line that starts with one, so exactly one is taken off:
        // "." travels as ".." and "..two dots" as "...two dots".
        if (line.startsWith('.'))
            line.remove(0, 1);
        out += line.endsWith('\r') ? line.chopped(1) + '\n' : line;
    }
    return out;
}

// A batch through the engine over member1@example.org … memberN@example.org,
// each with a subject and text of its own.
struct HundredBatch
{
    // The callbacks hold this, and the sender holds pointers to transfer and list, so the object
    // must stay where it was built. The test keeps it behind a unique_ptr and never copies it.
    HundredBatch(quint16 port, int count)
        : sender(&transfer, &list,
                 BatchSender::Window{[] { return QStringLiteral("127.0.0.1"); },
                                     [this](const QString& line) { log << line; }, [this](bool on) { sending = on; }})
    {
        transfer.session().setTimeoutScale(0.05);
        for (int i = 1; i <= count; ++i)
            list.append(Recipient{QStringLiteral("member%1@example.org").arg(i), QStringLiteral("M%1").arg(i), QString()});
        // Set before Start(), so that an end reported from inside Start() is not overwritten. Set
        // afterwards, it could stay true, and the test would wait until its limit.
        sending = true;
        sender.Start({QStringLiteral("127.0.0.1"), port, QStringLiteral("ann@example.org"), {}, {},
                      BatchMessages([](HeaderList& headers, const Recipient& r, const QString&) -> Result<BatchMessages::Message> {
                          // The whole list is replaced for each recipient, so no header of the
                          // previous message is carried over.
                          headers = headersFor(r.email, QStringLiteral("News for ") + r.firstName);
                          // The second line starts with a dot: over DATA it has to be stuffed,
                          // over BDAT it must go out as it is. The same text is expected back
                          // either way.
                          return BatchMessages::Message{QStringLiteral("Dear %1,\n.a line with a dot\nBye\n").arg(r.firstName),
                                                        {}, {}, {}, {}};
                      })});
    }

    SmtpTransfer transfer;
    RecipientListModel list;
    QStringList log;
    bool sending = false;
    // Declared last, so it is built after the members it points to and destroyed before them. Its
    // callbacks write to log and sending, which must still exist then.
    BatchSender sender;
};

// Every kept message read by Python's standard parser (envelopes.py).
QJsonArray parsedEnvelopes(const QString& folder)
{
    QStringList files;
    // Other files in the folder are passed over. The order by name only makes runs repeatable;
    // callers match messages by their envelope, not by position.
    for (const QFileInfo& info : QDir(folder).entryInfoList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name))
        files << info.filePath();
    QProcess parser;
    // Python's error output goes to the test's own, so a traceback can be read in the log and does
    // not get mixed into the JSON on standard output.
    parser.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // All paths go to one parser process, so a hundred messages cost one start of Python.
    parser.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral(VARDELO_SOURCE_TESTS "/servers/envelopes.py")} + files);
    parser.waitForFinished(60000);
    // There is no error return. If the parser does not start, or prints something that is not a
    // JSON array, the result is an empty array, which the caller has to catch by comparing the
    // number of messages.
    return QJsonDocument::fromJson(parser.readAllStandardOutput()).array();
}

} // namespace

// Qt Test calls initTestCase() first, then each test slot once for every row of the slot with the
// same name and "_data". Tests share only the directory and the certificate made there; servers,
// transfers and spools belong to one row, so rows do not depend on each other. m_dir stands before
// m_cert and so outlives it.
class tst_SmtpInterop : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    TestCertificate m_cert;

private slots:
    // A failure here stops the whole class, so a missing tool shows once and not in every row.
    // Postfix's smtpd is not asked for here: the tests that need it check for themselves and skip.
    void initTestCase()
    {
        QVERIFY2(SmtpSink::available(), "smtp-sink is missing: the test command installs postfix");
        QVERIFY2(AioSmtpd::available(), "aiosmtpd is missing: the test command installs python3-aiosmtpd");
        QVERIFY(m_cert.create(m_dir.path()));
    }

    // eightBit says in which of its two forms the message must have reached the server, and is
    // handed to asDumped(). The HELO row expects the form for servers without 8BITMIME although
    // "-8" is not given: a reply to HELO lists no extensions, so 8BITMIME cannot be offered.
    void smtpSinkKeepsEveryMessageByteForByte_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("eightBit");
        QTest::newRow("ESMTP, pipelining, 8BITMIME") << QStringList{} << true;
        QTest::newRow("without pipelining") << QStringList{"-p"} << true;
        QTest::newRow("without 8BITMIME") << QStringList{"-8"} << false;
        QTest::newRow("without ESMTP: HELO") << QStringList{"-e"} << false;
    }

    void smtpSinkKeepsEveryMessageByteForByte()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, eightBit);
        SmtpSink sink;
        QVERIFY(sink.start(options));
        Run run(QStringLiteral("127.0.0.1"), sink.port());
        // The bodies cover lines that start with dots, a lone CR and a CR LF beside plain LF, text
        // without a final line end, and non-ASCII text with a line of 1200 characters, more than
        // the 998 a line of mail may have.
        const QStringList bodies{
            QStringLiteral("Dear all,\n\nPractice is on Thursday.\n.\n..two dots\nBye"),
            QStringLiteral("Line one\rLine two\r\nLine three\n"),
            QString::fromUtf8("Grüße, Zoë — 日本語\n") + QString(1200, QLatin1Char('x')),
        };
        // One Run sends all three, one after the other. That is what makes the check for a single
        // opened connection below mean that the session was kept between messages.
        for (int i = 0; i < bodies.size(); ++i) {
            QVERIFY(run.send(headersFor(QStringLiteral("member%1@example.org").arg(i)), bodies[i]));
            QVERIFY2(run.sent(), qPrintable(run.error));
        }
        QTRY_COMPARE(sink.dumps().size(), bodies.size());
        // Taken once, after the count is right. The iterator found below points into this list, so
        // the list has to live as long as the loop.
        const QList<QByteArray> dumps = sink.dumps();
        QCOMPARE(run.transfer.session().connectionsOpened(), 1);
        for (int i = 0; i < bodies.size(); ++i) {
            const QString to = QStringLiteral("member%1@example.org").arg(i);
            // The dump is looked up by its envelope recipient, so the order in which the sink's
            // dumps are listed does not matter.
            const auto dump = std::find_if(dumps.begin(), dumps.end(), [&](const QByteArray& d) {
                return d.contains("X-Rcpt-Args: <" + to.toUtf8() + ">\n");
            });
            QVERIFY2(dump != dumps.end(), qPrintable(to));
            // A second line of this kind would mean that the message was given to another
            // recipient as well, for example one left over from the message before.
            QCOMPARE(dump->count("X-Rcpt-Args:"), 1);
            // The LF added to the expected bytes is the one that the dump has after the message's
            // last line.
            QCOMPARE(SmtpSink::message(*dump), asDumped(headersFor(to), bodies[i], eightBit) + "\n");
        }
    }

    void headersComeBackAsTyped_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("to");   // as in the recipient list
        QTest::addColumn<QString>("from"); // as in the Options e-mail field
        const QString to = QStringLiteral("bob@example.org");
        const QString from = QStringLiteral("ann@example.org");
        QTest::newRow("French") << QString::fromUtf8("Assemblée générale du 18 janvier et fête du pain") << to << from;
        QTest::newRow("German") << QString::fromUtf8("Einladung zur Chorprobe – bitte die Noten mitbringen") << to << from;
        QTest::newRow("Greek") << QString::fromUtf8("Πρόσκληση στη γενική συνέλευση του συλλόγου μας την Πέμπτη το βράδυ")
                               << QString::fromUtf8("Ἀριστοτέλης Παπαδόπουλος <aristo@example.org>") << from;
        QTest::newRow("Cyrillic") << QString::fromUtf8("Приглашение на общее собрание членов клуба в четверг вечером")
                                  << to << QString::fromUtf8("Клуб любителей хорового пения <club@example.org>");
        QTest::newRow("Chinese") << QString::fromUtf8("会员大会通知：请于星期四晚上七点准时到达会议室，谢谢大家的支持与合作") << to << from;
        QTest::newRow("emoji") << QString::fromUtf8("Sommerfest 🎉🎈 mit Grill 🍖 und Musik 🎶 — alle sind herzlich eingeladen")
                               << QString::fromUtf8("Zoë Ørsted <zoe@example.org>") << QString::fromUtf8("Zoë <ann@example.org>");
        QTest::newRow("300 ASCII characters") << QString("Choir news ").repeated(27).left(300) << to << from;
        QTest::newRow("300 characters, accents") << QString::fromUtf8("Fête, été, château ").repeated(16).left(300) << to << from;
        QTest::newRow("a word longer than one encoded word")
            << QString::fromUtf8("Donaudampfschifffahrtsgesellschaftskapitänswitwenrentenversicherungsanstaltsgebäude") << to << from;
        // Without a blank there is no place to fold, and 1200 characters are over the limit of 998
        // for a line. The subject can only arrive whole if it is encoded and split, although it is
        // plain ASCII.
        QTest::newRow("an ASCII word too long to fold") << QString(1200, QLatin1Char('x')) << to << from;
        // Folding at blanks alone would leave continuation lines made of nothing but blanks, which
        // the test refuses further down.
        QTest::newRow("a and 2,000 blanks") << QStringLiteral("a") + QString(2000, QLatin1Char(' ')) << to << from;
        QTest::newRow("long ASCII display names")
            << "Hello" << "Maximiliane Wilhelmine Charlotte von Hohenzollern-Sigmaringen-Ueberlingen <max@example.org>"
            << "The Friends of the Saint Cecilia Choir and Orchestra of Lower Wessex <ann@example.org>";
        QTest::newRow("long display name with accents")
            << "Hello" << QString::fromUtf8("Maximiliane Wilhelmine Charlotte von Hohenzollern-Sigmaringen-Überlingen <max@example.org>")
            << from;
    }

    // The message goes through MessageComposer first, as text typed by a user would, and then over
    // the wire. Python's parser decodes the headers again, so the test sees what a reader would,
    // while the raw header lines are checked for their length.
    void headersComeBackAsTyped()
    {
        QFETCH(QString, subject);
        QFETCH(QString, to);
        QFETCH(QString, from);
        AioSmtpd server;
        QVERIFY(server.start({}));
        Run run(QStringLiteral("127.0.0.1"), server.port());
        HeaderList headers;
        const QString body = QString::fromUtf8("Dear all,\n\nsee you on Thursday.\nZoë");
        MessageComposer::compose(headers, MessageComposer::Input{to, from, subject, body, from, QDateTime::currentDateTime(),
                                                                 QLocale(QLocale::English, QLocale::UnitedStates), QString(), {}, {}, {}, {}});
        QVERIFY(run.send(headers, body));
        QVERIFY2(run.sent(), qPrintable(run.error));
        QTRY_COMPARE(server.messages().size(), 1);
        const QJsonObject parsed = server.parsedMessages().value(0);
        QVERIFY2(parsed.value("defects").toArray().isEmpty(), qPrintable(QJsonDocument(parsed).toJson()));
        QCOMPARE(parsed.value("headers").toObject().value("Subject").toString(), subject);
        const auto mailbox = [](const QString& typed) {
            const qsizetype open = typed.indexOf(QLatin1Char('<'));
            return open < 0 ? QJsonArray{QString(), typed}
                            : QJsonArray{typed.left(open).trimmed(), typed.mid(open + 1).chopped(1)};
        };
        QCOMPARE(parsed.value("to").toArray(), QJsonArray{mailbox(to)});
        QCOMPARE(parsed.value("from").toArray(), QJsonArray{mailbox(from)});
        // The typed body has no line end after "Zoë". The message gets one, and each LF becomes CR
        // LF.
        QCOMPARE(parsed.value("body").toString(), QString(body).replace("\n", "\r\n") + "\r\n");
        QVERIFY(!parsed.value("headers").toObject().contains("CC"));
        // The length states the octets of the body as received.
        QCOMPARE(parsed.value("headers").toObject().value("Content-Length").toString().toLongLong(),
                 parsed.value("body_octets").toInteger());
        // These are the header lines before unfolding. 998 characters is the hard limit of the
        // mail format, 78 the recommended one. A continuation line begins with a blank, so the
        // text is trimmed before the search for another place where it could have been folded.
        for (const QJsonValue& value : parsed.value("lines").toArray()) {
            const QString line = value.toString();
            QVERIFY2(line.size() <= 998, qPrintable(line.left(80)));
            QVERIFY2(!line.trimmed().isEmpty(), "a header line of blanks only");
            // Over 78 only where no blank allows a fold.
            if (line.size() > 78)
                QVERIFY2(!line.trimmed().contains(QLatin1Char(' ')) && !line.trimmed().contains(QLatin1Char('\t')),
                         qPrintable(line.left(100)));
        }
    }

    // Each error is a part of the expected words. Where it ends in a digit, that is the first
    // digit of the server's reply: 5 for a refusal for good ("-f"), 4 for one that may pass
    // ("-r"). With "-q" the server hangs up and there is no reply to quote. The row for EHLO and
    // HELO asks only for "refused", so it holds whichever of the two commands the error names.
    void smtpSinkFaults_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("error");
        QTest::newRow("greeting refused") << QStringList{"-f", "CONNECT"} << "refused the connection: 5";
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
        // send() returns true here although the transfer fails, so its result does not mean
        // success. Whether and why it failed is read from run.error.
        QVERIFY(run.send(headersFor(QStringLiteral("one@example.org")), QStringLiteral("Hi")));
        // This has to come before the comparison of positions. A missing "progress 4" would give
        // -1, and -1 + 1 = 0 would match a "state 6" that happened to be the first event.
        QVERIFY(run.events.contains("progress 4"));
        QCOMPARE(run.events.indexOf("progress 4") + 1, run.events.indexOf("state 6"));
        QVERIFY2(run.error.contains(error), qPrintable(run.error));
    }

    // chunking is what the session must report once the batch is done. The second Postfix row
    // takes the keyword out of the reply to EHLO, so the same server is tried over DATA too.
    void batchOfAHundred_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QByteArrayList>("settings");
        QTest::addColumn<bool>("chunking");
        QTest::newRow("strict Postfix smtpd, CHUNKING") << "postfix" << QByteArrayList{} << true;
        QTest::newRow("strict Postfix smtpd, DATA")
            << "postfix" << QByteArrayList{"smtpd_discard_ehlo_keywords = chunking"} << false;
        QTest::newRow("smtp-sink") << "sink" << QByteArrayList{} << false;
        QTest::newRow("aiosmtpd") << "aiosmtpd" << QByteArrayList{} << false;
    }

    void batchOfAHundred()
    {
        QFETCH(QString, server);
        QFETCH(QByteArrayList, settings);
        QFETCH(bool, chunking);
        const int count = 100;
        // Only the server named by the row is started. All three are declared before the batch and
        // so outlive its connection.
        PostfixSmtpd postfix;
        SmtpSink sink;
        AioSmtpd aiosmtpd;
        quint16 port = 0;
        if (server == "postfix") {
            if (!PostfixSmtpd::available())
                QSKIP("a private Postfix needs root and the postfix package, which the test command installs");
            QVERIFY(postfix.start(settings));
            port = postfix.port();
        } else if (server == "sink") {
            QVERIFY(sink.start({}, true));
            port = sink.port();
        } else {
            QVERIFY(aiosmtpd.start({}));
            port = aiosmtpd.port();
        }
        auto batch = std::make_unique<HundredBatch>(port, count);
        // The batch advances in the event loop, which qWaitFor() keeps running. The end of sending
        // alone does not show success, so the log and the number sent are checked after it.
        QVERIFY(QTest::qWaitFor([&] { return !batch->sending; }, 120000));
        QVERIFY2(batch->log.contains("Done!"), qPrintable(batch->log.join('\n')));
        QCOMPARE(batch->sender.progress().sent(), count);
        QCOMPARE(batch->transfer.session().connectionsOpened(), 1);
        QCOMPARE(batch->transfer.session().usesChunking(), chunking);
        // The batch has to go before the server is examined: Postfix writes its summary of a
        // session when the session ends, and the summary expected below counts the QUIT.
        batch.reset(); // QUIT

        QJsonArray messages;
        if (server == "sink") {
            QTRY_COMPARE(sink.dumps().size(), count);
            return; // smtp-sink's dumps are compared byte for byte above
        }
        if (server == "postfix") {
            // Delivered by Postfix's queue manager, a little later.
            QTRY_COMPARE_WITH_TIMEOUT(postfix.messages().size(), count, 60000);
            // One session, every command answered as it should be.
            const QByteArray session = chunking ? "ehlo=1 mail=100 rcpt=100 bdat=100 rset=99 quit=1 commands=401"
                                                : "ehlo=1 mail=100 rcpt=100 data=100 quit=1 commands=302";
            // With CHUNKING, 1 EHLO, 100 each of MAIL, RCPT and BDAT, 99 RSET and 1 QUIT make 401:
            // one chunk for each message and one RSET in each gap between two. With DATA there is
            // no RSET, and 1 + 300 + 1 make 302. A second connection or a repeated command would
            // change the line.
            QTRY_VERIFY2(postfix.log().contains(session), postfix.log().right(300).constData());
            const QList<QByteArray> complaints = postfix.complaints();
            QVERIFY2(complaints.isEmpty(), complaints.join('\n').constData());
            messages = parsedEnvelopes(postfix.spool());
        } else {
            QTRY_COMPARE(aiosmtpd.messages().size(), count);
            messages = parsedEnvelopes(aiosmtpd.spool());
        }
        // Also catches a parser that failed, since that gives an empty array and the loop below
        // would then check nothing.
        QCOMPARE(messages.size(), count);
        QSet<QString> recipients;
        for (const QJsonValue& value : messages) {
            const QJsonObject m = value.toObject();
            const QString envelope = m["envelope"].toArray().first().toString();
            const QString name = envelope.section(QLatin1Char('@'), 0, 0).mid(6);
            // Every message went to the one it was made for.
            QCOMPARE(m["to"].toArray().first().toString(), envelope);
            QCOMPARE(m["subject"].toString(), QStringLiteral("News for M") + name);
            QCOMPARE(m["text"].toString(), QStringLiteral("Dear M%1,\n.a line with a dot\nBye\n").arg(name));
            QVERIFY2(m["defects"].toArray().isEmpty(), qPrintable(envelope));
            recipients.insert(envelope);
        }
        // There are as many messages as recipients, so a set of the same size means that nobody
        // got two messages and nobody was left out.
        QCOMPARE(recipients.size(), count);
    }

    // Text that a reader would decode (an encoded word) arrives as typed,
    // in the subject, a display name and an attachment's name; control
    // characters are left out of header text.
    void headerTextArrivesAsTyped_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("fromName");
        QTest::addColumn<QString>("fileName");
        // Only the subject has a column for what must arrive. The file name has to come back
        // unchanged, and the expected display name is worked out in the test.
        QTest::addColumn<QString>("expectedSubject");
        QTest::newRow("encoded-word look-alikes")
            << "=?UTF-8?B?ZXZpbC5leGU=?=" << "=?UTF-8?Q?Bank?=" << "=?UTF-8?B?ZXZpbC5leGU=?=.txt"
            << "=?UTF-8?B?ZXZpbC5leGU=?=";
        QTest::newRow("look-alike among words, not ASCII")
            << QString::fromUtf8("Grüße =?ISO-8859-1?Q?x?= und mehr") << QString::fromUtf8("Zoë =?x?q?y?=")
            << QString::fromUtf8("Bericht =?a?b?c?=.pdf") << QString::fromUtf8("Grüße =?ISO-8859-1?Q?x?= und mehr");
        // Only the control characters themselves go. "[31m" after the escape character is ordinary
        // text and stays, so the subject ends in "Ann[31mred".
        QTest::newRow("control characters")
            << QString::fromLatin1("News for Ann\x0b\x1b[31mred\x7f") << QString::fromLatin1("Ann\x1b Lee")
            << "notes.txt" << "News for Ann[31mred";
    }

    void headerTextArrivesAsTyped()
    {
        QFETCH(QString, subject);
        QFETCH(QString, fromName);
        QFETCH(QString, fileName);
        QFETCH(QString, expectedSubject);
        AioSmtpd server;
        QVERIFY(server.start({}));
        Run run(QStringLiteral("127.0.0.1"), server.port());
        const MimeAttachment file =
            MimeAttachment::fromBytes(fileName, QByteArrayLiteral("hello"), QStringLiteral("text/plain"));
        run.transfer.MessageInput()->setAttachmentParts({file.part});
        HeaderList headers;
        headers.AddHeader("To", "bob@example.org");
        headers.AddHeader("From", MessageComposer::mailbox(fromName, QStringLiteral("ann@example.org")));
        headers.AddHeader("Subject", subject);
        headers.AddHeader("Content-Type", "text/plain; charset=UTF-8");
        QVERIFY(run.send(headers, QStringLiteral("Hi")));
        QVERIFY2(run.sent(), qPrintable(run.error));
        QTRY_COMPARE(server.messages().size(), 1);
        const QJsonObject parsed = server.parsedMessages().value(0);
        QCOMPARE(parsed.value("headers").toObject().value("Subject").toString(), expectedSubject);
        // The pattern leaves out tab (09) and so keeps it, and removes the other characters below
        // a blank as well as 7f. "Ann\x1b Lee" is expected as "Ann Lee"; the names in the other
        // rows have none of these and stay as they are.
        QCOMPARE(parsed.value("from").toArray().at(0).toArray().at(0).toString(),
                 QString(fromName).remove(QRegularExpression(QStringLiteral("[\\x00-\\x08\\x0a-\\x1f\\x7f]"))));

        // constFirst() needs a list that is not empty. The wait for one message above sees to
        // that.
        const QString path = QDir(server.spool()).entryInfoList(QDir::Files).constFirst().filePath();
        QProcess parser;
        parser.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        parser.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(VARDELO_SOURCE_TESTS "/servers/mime_structure.py"), path});
        QVERIFY(parser.waitForFinished(20000));
        const QJsonObject m = QJsonDocument::fromJson(parser.readAllStandardOutput()).object();
        // A parser that printed nothing gives an empty object, and this check would pass with it.
        // The comparison of the file name after it would not.
        QCOMPARE(m["defects"].toArray().size(), 0);
        QCOMPARE(m["attachments"].toArray().at(0).toObject()["filename"].toString(), fileName);
    }

    void multipartMessageAsOneChunk()
    {
        // An HTML alternative and an attachment larger than what is gathered
        // into one write, as BDAT's chunk: what Postfix delivers is what was
        // made.
        if (!PostfixSmtpd::available())
            QSKIP("a private Postfix needs root and the postfix package, which the test command installs");
        PostfixSmtpd postfix;
        QVERIFY(postfix.start());
        // The bytes are left unset because the loop below writes each of them.
        QByteArray bytes(150000, Qt::Uninitialized);
        // The values run from 0 to 250 and repeat every 251 bytes: i = 1 gives 7919 - 31 * 251 =
        // 138. NUL, CR, LF and bytes above 127 are among them, so an attachment treated as text
        // anywhere on the way would not come back the same.
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>((i * 7919) % 251);
        const MimeAttachment file = MimeAttachment::fromBytes(QStringLiteral("Notes.bin"), bytes,
                                                              QStringLiteral("application/octet-stream"));
        Run run(QStringLiteral("127.0.0.1"), postfix.port());
        // The HTML and the plain text both have a line that starts with a dot. BDAT counts octets
        // and knows no stuffing, so an added dot would stay in the delivered text.
        run.transfer.MessageInput()->setAlternativeHtml(QStringLiteral("<p>Grüße</p>\n.<p>a dot</p>\n"));
        run.transfer.MessageInput()->setAttachmentParts({file.part});
        HeaderList headers;
        headers.AddHeader("To", "bob@example.org");
        headers.AddHeader("From", "ann@example.org");
        headers.AddHeader("Subject", "Notes");
        headers.AddHeader("Content-Type", "text/plain; charset=UTF-8");
        QVERIFY(run.send(headers, QString::fromUtf8("Grüße\n.a dot\n")));
        QVERIFY2(run.sent(), qPrintable(run.error));
        // Without this check the test would also pass over DATA, and would say nothing about a
        // message sent as one chunk.
        QVERIFY(run.transfer.session().usesChunking());
        QTRY_COMPARE_WITH_TIMEOUT(postfix.messages().size(), 1, 30000);
        const QString path = QDir(postfix.spool()).entryInfoList({QStringLiteral("*.eml")}, QDir::Files).constFirst().filePath();
        QProcess parser;
        parser.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        parser.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(VARDELO_SOURCE_TESTS "/servers/mime_structure.py"), path});
        QVERIFY(parser.waitForFinished(20000));
        const QJsonObject m = QJsonDocument::fromJson(parser.readAllStandardOutput()).object();
        QCOMPARE(m["defects"].toArray().size(), 0);
        // The line end before a boundary belongs to the boundary.
        QCOMPARE(m["plain"].toString().replace("\r\n", "\n"), QString::fromUtf8("Grüße\n.a dot"));
        QCOMPARE(m["html"].toString().replace("\r\n", "\n"), QString::fromUtf8("<p>Grüße</p>\n.<p>a dot</p>"));
        const QJsonArray attachments = m["attachments"].toArray();
        QCOMPARE(attachments.size(), 1);
        QCOMPARE(attachments[0].toObject()["filename"].toString(), QStringLiteral("Notes.bin"));
        // The digest stands for the 150,000 bytes, so the parser need not pass the attachment
        // itself through its JSON.
        QCOMPARE(attachments[0].toObject()["sha256"].toString(),
                 QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
        QVERIFY2(postfix.complaints().isEmpty(), postfix.complaints().join('\n').constData());
    }

    // An empty error means that the message must arrive. An untrusted certificate is tried in both
    // modes because the handshake comes at different points: before the greeting with TLS from the
    // start, after a first exchange in plain text with STARTTLS.
    void aiosmtpdSecureSignIn_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("trust"); // "ca", "none" or "fingerprint"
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
        // The server always expects "right"; the row's own password is only what the client
        // offers.
        QVERIFY(server.start({"--mode", mode, "--cert", m_cert.certificateFile, "--key", m_cert.keyFile, "--user", "ann",
                              "--password", "right"}));
        Run run(QStringLiteral("localhost"), server.port());
        run.transfer.SetServerHost(QStringLiteral("127.0.0.1"));
        // With trust "none" neither list is filled, so nothing vouches for the test's own
        // certificate. With "fingerprint" the authority list stays empty, so the digest alone has
        // to be enough.
        SmtpSecurity security;
        security.mode = mode == "implicit" ? SmtpSecurity::Mode::ImplicitTls : SmtpSecurity::Mode::StartTls;
        security.userName = QStringLiteral("ann");
        security.password = password;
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
            // The envelope lines at the top end in LF, while the message below them keeps its CR
            // LF. The two parts therefore need different line ends in these checks.
            QVERIFY(message.startsWith("X-Envelope-From: ann@example.org\nX-Envelope-To: bob@example.org\n"));
            QVERIFY(message.contains("Subject: Choir practice\r\n"));
            QVERIFY(message.endsWith("\r\n\r\nHello Bob\r\n"));
        } else {
            QVERIFY2(run.error.contains(error), qPrintable(run.error));
            // The password is searched for as plain text, so the words of the error itself must
            // not contain "right" or "wrong" either.
            QVERIFY(!run.error.contains(password));
            QCOMPARE(server.messages().size(), 0);
        }
    }

    // Sign-in with an account's token against a real server that checks it:
    // the right token sends, a forged one is refused with the service's
    // status, and the token reaches no error text.
    void aiosmtpdTokenSignIn_data()
    {
        // An empty offered leaves the server's own choice of mechanisms alone; otherwise it is
        // passed on as the one to offer. mechanism is the one the client must then have picked, as
        // the server's log shows it.
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("mechanism");
        QTest::addColumn<QString>("error");
        QTest::newRow("OAUTHBEARER") << "" << "good-token" << "OAUTHBEARER" << "";
        QTest::newRow("XOAUTH2 only, as Microsoft offers") << "XOAUTH2" << "good-token" << "XOAUTH2" << "";
        QTest::newRow("forged token, OAUTHBEARER") << "" << "forged-token" << "OAUTHBEARER" << "invalid_token";
        QTest::newRow("forged token, XOAUTH2") << "XOAUTH2" << "forged-token" << "XOAUTH2" << "invalid_token";
    }

    void aiosmtpdTokenSignIn()
    {
        QFETCH(QString, offered);
        QFETCH(QString, token);
        QFETCH(QString, mechanism);
        QFETCH(QString, error);
        // A directory for each row keeps the log to this row's sign-in, because the file is
        // compared as a whole below.
        QTemporaryDir dir;
        const QString log = dir.filePath("auth.log");
        QStringList arguments{"--user", "ann@example.org", "--token", "good-token", "--auth-log", log};
        if (!offered.isEmpty())
            arguments << "--bearer-mechanism" << offered;
        AioSmtpd server;
        QVERIFY(server.start(arguments));
        Run run(QStringLiteral("localhost"), server.port());
        run.transfer.SetServerHost(QStringLiteral("127.0.0.1"));
        SmtpSecurity security;
        security.userName = QStringLiteral("ann@example.org");
        security.accessToken = token;
        run.transfer.SetSecurity(security);
        QVERIFY(run.send(headersFor(QStringLiteral("bob@example.org")), QStringLiteral("Hello Bob")));
        QFile signIns(log);
        QVERIFY(signIns.open(QIODevice::ReadOnly));
        // The log must hold this single entry, also for a forged token. A second try, or one with
        // another mechanism, would add to it and fail the comparison.
        QCOMPARE(QString::fromUtf8(signIns.readAll()).trimmed(), QStringLiteral("%1 ann@example.org %2").arg(mechanism, token));
        if (error.isEmpty()) {
            QVERIFY2(run.sent(), qPrintable(run.error));
            QTRY_COMPARE(server.messages().size(), 1);
        } else {
            // With these mechanisms a refusal comes in two steps: a challenge that carries the
            // status, then the final reply with its code. The error has to keep both, so the first
            // must not be lost when the second arrives.
            QVERIFY2(run.error.contains(error) && run.error.contains("535 5.7.3"), qPrintable(run.error));
            QVERIFY(!run.error.contains(token));
            QCOMPARE(server.messages().size(), 0);
        }
    }
};

// Makes a main() with an event loop but no display, which the sockets and the waits above need.
// The moc output is included after it because the class with Q_OBJECT is declared in a source
// file, not in a header.
QTEST_GUILESS_MAIN(tst_SmtpInterop)
#include "tst_smtpinterop.moc"
