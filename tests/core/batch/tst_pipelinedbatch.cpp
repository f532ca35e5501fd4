// The batch with the SMTP engine against a scripted server, where the next
// message goes out while the one before is under way.
#include "core/batch/BatchSender.h"
#include "core/batch/RefusalAdvice.h"
#include "smtp/SmtpSession.h"
#include "smtp/SmtpTransfer.h"
#include "FakeClock.h"
#include "FakeSmtpServer.h"
#include "PlainMessage.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

QStringList ehlo(const QStringList& capabilities)
{
    QStringList script{"S: 220 fake.example ESMTP", "C: EHLO *", "S: 250-fake.example"};
    for (qsizetype i = 0; i < capabilities.size(); ++i)
        script << QStringLiteral("S: 250%1%2").arg(i + 1 == capabilities.size() ? " " : "-", capabilities[i]);
    return script;
}

QString to(int i)
{
    return QStringLiteral("C: RCPT TO:<r%1@x.org>").arg(i);
}

const QString Mail = QStringLiteral("C: MAIL FROM:<from@x.org>");
const QStringList Accepted{"S: 250 2.1.0 Ok", "S: 250 2.1.5 Ok"};
const QString Go = QStringLiteral("S: 354 go ahead");

// With DATA: the first message's commands, then for each next one its
// content and the next commands in one group, answered together.
QStringList pipelinedData(int from, int count)
{
    QStringList script{Mail, to(from), "C: DATA"};
    script << Accepted << Go;
    for (int i = from + 1; i < from + count; ++i)
        script << "C: <content>" << Mail << to(i) << "C: DATA"
               << QStringLiteral("S: 250 2.0.0 queued as Q%1").arg(i - 1) << Accepted << Go;
    script << "C: <content>" << QStringLiteral("S: 250 2.0.0 queued as Q%1").arg(from + count - 1);
    return script;
}

// With CHUNKING: the first message and its chunk, the second's RSET, MAIL
// and RCPT behind it, answered together; then the second's chunk and the
// whole third, the second answered as given.
QStringList chunkedThree(const QString& secondAnswer)
{
    QStringList script = ehlo({"PIPELINING", "8BITMIME", "CHUNKING"});
    script << Mail << to(1) << "C: BDAT *" << "C: <chunk>" << "C: RSET" << Mail << to(2) << Accepted
           << "S: 250 2.0.0 queued as Q1" << "S: 250 2.0.0 Ok" << Accepted;
    script << "C: BDAT *" << "C: <chunk>" << "C: RSET" << Mail << to(3) << "C: BDAT *" << "C: <chunk>" << secondAnswer
           << "S: 250 2.0.0 Ok" << Accepted << "S: 250 2.0.0 queued as Q3";
    return script;
}

// A batch over r1@x.org … rN@x.org through the engine, with a journal.
struct Batch
{
    Batch(quint16 serverPort, int rows, const QString& journalPath)
        : journal(journalPath)
        , sender(&transfer, &list,
                 BatchSender::Window{[] { return QStringLiteral("127.0.0.1"); },
                                     [this](const QString& line) {
                                         log << line;
                                         if (watch)
                                             watch(line);
                                     },
                                     [this](bool on) { sending = on; }})
    {
        transfer.session().setTimeoutScale(0.01);
        for (int i = 1; i <= rows; ++i)
            list.append(Recipient{QStringLiteral("r%1@x.org").arg(i), QStringLiteral("F%1").arg(i), QStringLiteral("L%1").arg(i)});
        QVERIFY(journal.open());
        sender.setJournal(&journal);
        port = serverPort;
    }
    void start(SendingOptions options = {})
    {
        sender.setOptions(options);
        sending = true;
        sender.Start({"127.0.0.1", port, "from@x.org", {},
                      BatchSender::newRun(journal, "digest", "from@x.org", "News", "127.0.0.1", port, list.recipients()),
                      plainMessages(QStringLiteral("from@x.org"), QStringLiteral("News"),
                                    QStringLiteral("Hello.\n.A line with a dot.\n"))});
    }
    bool finished() { return QTest::qWaitFor([this] { return !sending; }, 15000); }
    QStringList outcomes()
    {
        QStringList out;
        const auto known = journal.outcomes(sender.batchId());
        for (const Recipient& r : list.recipients())
            out << DeliveryJournal::outcomeText(known.value(Recipient::addressKey(r.email)));
        return out;
    }

    // What the journal's file holds for rN now, without committing what
    // the journal keeps back.
    QString onDisk(int i)
    {
        QSqlQuery q(QSqlDatabase::database(journal.connectionName(), false));
        q.prepare(QStringLiteral("SELECT outcome FROM deliveries WHERE batch=? AND address_key=?"));
        q.addBindValue(QVariant::fromValue<qint64>(sender.batchId()));
        q.addBindValue(QStringLiteral("r%1@x.org").arg(i));
        return q.exec() && q.next() ? q.value(0).toString() : QStringLiteral("no row");
    }

    quint16 port = 0;
    SmtpTransfer transfer;
    RecipientListModel list;
    DeliveryJournal journal;
    QStringList log;
    std::function<void(const QString&)> watch;
    bool sending = false;
    BatchSender sender;
};

QStringList sentLog(int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QStringLiteral("Sending to r%1@x.org (F%1 L%1)...").arg(i)
            << QStringLiteral("Sent to r%1@x.org (F%1 L%1)").arg(i);
    return out;
}

} // namespace

class tst_PipelinedBatch : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_journals = 0;
    QString journalPath() { return m_dir.filePath(QStringLiteral("journal%1.sqlite").arg(++m_journals)); }

private slots:
    void contentDotAndNextCommandsGoInOneWrite()
    {
        FakeSmtpServer server({ehlo({"PIPELINING", "8BITMIME"}) + pipelinedData(1, 4)});
        Batch b(server.port(), 4, journalPath());
        b.start();
        QVERIFY(b.finished());
        QVERIFY2(server.deviation().isEmpty(), qPrintable(server.deviation()));
        QCOMPARE(server.connections(), 1);
        QCOMPARE(b.log.mid(0, 9), QStringList{"Connecting to 127.0.0.1..."} + sentLog(1, 4));
        QCOMPARE(b.outcomes(), (QStringList{"sent", "sent", "sent", "sent"}));
        // Each message after the first: its commands in the same write as
        // the content before them, DATA last.
        int groups = 0;
        for (const QByteArray& read : server.reads()) {
            if (read.contains("\r\n.\r\nMAIL FROM:<from@x.org>\r\nRCPT TO:<r") && read.endsWith("\r\nDATA\r\n"))
                ++groups;
        }
        QCOMPARE(groups, 3);
        // Content is still dot-stuffed.
        QVERIFY(server.content(0, 0).contains("\r\n..A line with a dot.\r\n"));
    }

    void acceptedMessageIsReportedAfterTheNextWrite()
    {
        // The server's answer to the first message's content comes in one
        // read with the 354 for the second: the second's content and the
        // third's commands are on their way before the batch hears that the
        // first was sent. The third's content has not begun, so the journal
        // still has it pending: a crash then does not make it uncertain.
        FakeSmtpServer server({ehlo({"PIPELINING", "8BITMIME"}) + pipelinedData(1, 4)});
        Batch b(server.port(), 4, journalPath());
        QList<QList<bool>> onTheWire;
        QStringList thirdInJournal;
        b.watch = [&b, &onTheWire, &thirdInJournal](const QString& line) {
            if (!line.startsWith(QLatin1String("Sent to r")))
                return;
            onTheWire << b.transfer.ContentOnTheWire();
            thirdInJournal << b.onDisk(3);
        };
        b.start();
        QVERIFY(b.finished());
        QVERIFY2(server.deviation().isEmpty(), qPrintable(server.deviation()));
        QCOMPARE(b.outcomes(), (QStringList{"sent", "sent", "sent", "sent"}));
        // Sent r1: r2's content out, r3's commands out; sent r2: r3's content
        // out, r4's commands out; then the last two without anything behind.
        const QList<QList<bool>> expected{{true, false}, {true, false}, {true}, {}};
        QCOMPARE(onTheWire, expected);
        QCOMPARE(thirdInJournal.value(0), QStringLiteral("pending"));
    }

    // Whenever a message's content is about to be written, the journal's
    // file says "sending" for it: a crash from then on leaves it
    // "uncertain", never "pending". Messages handed over ahead are written
    // down only then: this holds for the last of a list, for replies that
    // come one by one, and for held chunks.
    void markOnDiskBeforeTheContent_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("outcomes");
        // Four messages: the last one handed over ahead has no partner.
        QTest::newRow("DATA, replies together") << ehlo({"PIPELINING", "8BITMIME"}) + pipelinedData(1, 4) << 4
                                                << QStringList{"sent", "sent", "sent", "sent"};
        QStringList apart = ehlo({"PIPELINING", "8BITMIME"});
        for (const QString& step : pipelinedData(1, 4)) {
            if (step.startsWith(QLatin1String("S: ")))
                apart << "WAIT 5";
            apart << step;
        }
        QTest::newRow("DATA, each reply on its own") << apart << 4 << QStringList{"sent", "sent", "sent", "sent"};
        QStringList chunked = ehlo({"PIPELINING", "8BITMIME", "CHUNKING"});
        chunked << Mail << to(1) << "C: BDAT *" << "C: <chunk>" << "C: RSET" << Mail << to(2) << Accepted
                << "S: 250 2.0.0 queued as Q1" << "S: 250 2.0.0 Ok" << Accepted << "C: BDAT *" << "C: <chunk>"
                << "S: 250 2.0.0 queued as Q2";
        QTest::newRow("CHUNKING, a chunk held until the server has answered") << chunked << 2
                                                                              << QStringList{"sent", "sent"};
    }

    void markOnDiskBeforeTheContent()
    {
        QFETCH(QStringList, script);
        QFETCH(int, rows);
        QFETCH(QStringList, outcomes);
        FakeSmtpServer server({script});
        Batch b(server.port(), rows, journalPath());
        // After the batch's own handler: messages go out in list order.
        QStringList atContent;
        QObject::connect(&b.transfer, &MailTransfer::ContentAboutToGo, &b.transfer,
                         [&b, &atContent](int) { atContent << b.onDisk(atContent.size() + 1); });
        b.start();
        QVERIFY(b.finished());
        QVERIFY2(server.deviation().isEmpty(), qPrintable(server.deviation()));
        QCOMPARE(b.outcomes(), outcomes);
        QCOMPARE(atContent, QStringList(rows, QStringLiteral("sending")));
    }

    void failureWithTheNextMessageAhead_data()
    {
        QTest::addColumn<bool>("goOn");
        QTest::addColumn<QStringList>("outcomes");
        QTest::newRow("the batch ends") << false << QStringList{"sent", "refused", "pending"};
        QTest::newRow("the batch goes on") << true << QStringList{"sent", "refused", "sent"};
    }

    void failureWithTheNextMessageAhead()
    {
        QFETCH(bool, goOn);
        QFETCH(QStringList, outcomes);
        // The second message is refused at its end while the third's
        // commands are on the wire: the third never gets its content.
        QStringList first = ehlo({"PIPELINING"}) + QStringList{Mail, to(1), "C: DATA"} + Accepted + QStringList{Go};
        first << "C: <content>" << Mail << to(2) << "C: DATA" << "S: 250 2.0.0 queued" << Accepted << Go;
        first << "C: <content>" << Mail << to(3) << "C: DATA" << "S: 554 5.7.1 Spam not welcome" << Accepted << Go
              << "HANG";
        const QStringList second = ehlo({"PIPELINING"}) + pipelinedData(3, 1);
        FakeSmtpServer server({first, second});
        Batch b(server.port(), 3, journalPath());
        SendingOptions options;
        options.goOnPastRefusals = goOn;
        b.start(options);
        QVERIFY(b.finished());
        QVERIFY2(server.deviation().isEmpty(), qPrintable(server.deviation()));
        QVERIFY(QTest::qWaitFor([&] { return server.closedByClient(0); }, 5000));
        QVERIFY2(server.received(0).endsWith("RCPT TO:<r3@x.org>\r\nDATA\r\n"), server.received(0).right(80).constData());
        QCOMPARE(b.outcomes(), outcomes);
        QVERIFY(b.log.contains("Error occurred while sending to r2@x.org (F2 L2)"));
        // The server's words, then what a 5.7.1 means.
        QVERIFY(b.log.filter("Reason: The mail server 127.0.0.1 refused the message: 554 5.7.1 Spam not welcome — ").size() == 1);
        QCOMPARE(b.log.contains("Sent to r3@x.org (F3 L3)"), goOn);
        QCOMPARE(server.connections(), goOn ? 2 : 1);
    }

    void stopWithTheNextMessageAhead()
    {
        // The first content and the second message's commands are out and
        // unanswered when the user stops.
        QStringList script = ehlo({"PIPELINING"}) + QStringList{Mail, to(1), "C: DATA"} + Accepted + QStringList{Go};
        script << "C: <content>" << Mail << to(2) << "C: DATA" << "HANG";
        FakeSmtpServer server({script});
        Batch b(server.port(), 3, journalPath());
        b.start();
        QVERIFY(QTest::qWaitFor([&] { return server.received().endsWith("RCPT TO:<r2@x.org>\r\nDATA\r\n"); }, 5000));
        b.sender.Stop();
        QVERIFY(!b.sending);
        QVERIFY(QTest::qWaitFor([&] { return server.closedByClient(0); }, 5000));
        QVERIFY(server.received().endsWith("DATA\r\n"));
        // The first may have arrived; the second cannot have.
        QCOMPARE(b.outcomes(), (QStringList{"uncertain", "pending", "pending"}));
        QCOMPARE(b.log.at(b.log.size() - 2), QStringLiteral("Sending is stopped."));
        QVERIFY(b.log.constLast().startsWith("Sent: 0, refused: 0, skipped: 0, uncertain: 1;"));
        QCOMPARE(b.sender.progress().uncertain(), 1);
    }

    void closingReplyInTheMiddleOfAGroup()
    {
        // 421 answers the second message's MAIL: it goes again on a new
        // connection, the first stays sent.
        QStringList first = ehlo({"PIPELINING"}) + QStringList{Mail, to(1), "C: DATA"} + Accepted + QStringList{Go};
        first << "C: <content>" << Mail << to(2) << "C: DATA" << "S: 250 2.0.0 queued"
              << "S: 421 4.3.2 Shutting down" << "CLOSE";
        FakeSmtpServer server({first, ehlo({"PIPELINING"}) + pipelinedData(2, 2)});
        Batch b(server.port(), 3, journalPath());
        b.start();
        QVERIFY(b.finished());
        QVERIFY2(server.deviation().isEmpty(), qPrintable(server.deviation()));
        QCOMPARE(b.outcomes(), (QStringList{"sent", "sent", "sent"}));
        QCOMPARE(server.connections(), 2);
        const QStringList expected = QStringList{"Connecting to 127.0.0.1..."} + sentLog(1, 1)
            + QStringList{"Sending to r2@x.org (F2 L2)...", "Connecting to 127.0.0.1..."};
        QCOMPARE(b.log.mid(0, 5), expected);
        // A 421 is no complaint about pipelining: the new connection pipelines.
        QVERIFY(b.transfer.session().pipelinesAcross());
    }

    void chunksGoWithBdat()
    {
        // The first message alone with its chunk; the second's RSET, MAIL and
        // RCPT behind it, its chunk held until the server has answered them;
        // then whole messages behind one another.
        FakeSmtpServer server({chunkedThree("S: 250 2.0.0 queued as Q2")});
        Batch b(server.port(), 3, journalPath());
        b.start();
        QVERIFY(b.finished());
        QVERIFY2(server.deviation().isEmpty(), qPrintable(server.deviation()));
        QCOMPARE(b.outcomes(), (QStringList{"sent", "sent", "sent"}));
        QCOMPARE(b.log.mid(1, 6), sentLog(1, 3));
        const QByteArray chunk = server.content(0, 0);
        // As it is: no dot-stuffing, no final dot; the size announced is the size sent.
        QVERIFY(chunk.endsWith("Hello.\r\n.A line with a dot.\r\n"));
        QVERIFY(server.received().contains("BDAT " + QByteArray::number(chunk.size()) + " LAST\r\n"));
        QVERIFY(!server.received().contains("DATA\r\n"));
    }

    void messagesBehindAFailureEndBeforeTheBatch()
    {
        // With CHUNKING the three messages behind the second are whole on
        // the wire when it is refused: the batch ends once they have their
        // answers, which the journal and the log keep; the sixth stays.
        QStringList script = ehlo({"PIPELINING", "8BITMIME", "CHUNKING"});
        script << Mail << to(1) << "C: BDAT *" << "C: <chunk>" << "C: RSET" << Mail << to(2) << Accepted
               << "S: 250 2.0.0 queued as Q1" << "S: 250 2.0.0 Ok" << Accepted;
        // Once the server has answered a transaction behind another, the
        // window is full: the second's chunk and three messages behind it.
        script << "C: BDAT *" << "C: <chunk>";
        for (int i : {3, 4, 5})
            script << "C: RSET" << Mail << to(i) << "C: BDAT *" << "C: <chunk>";
        script << "S: 554 5.7.1 Rejected";
        for (int i : {3, 4, 5})
            script << "S: 250 2.0.0 Ok" << Accepted << QStringLiteral("S: 250 2.0.0 queued as Q%1").arg(i);
        FakeSmtpServer server({script << "HANG"});
        Batch b(server.port(), 6, journalPath());
        b.start();
        QVERIFY(b.finished());
        QVERIFY2(server.deviation().isEmpty(), qPrintable(server.deviation()));
        QCOMPARE(b.outcomes(), (QStringList{"sent", "refused", "sent", "sent", "sent", "pending"}));
        const QStringList expected = sentLog(1, 1)
            + QStringList{"Sending to r2@x.org (F2 L2)...", "Error occurred while sending to r2@x.org (F2 L2)",
                          "Reason: The mail server 127.0.0.1 refused the message: 554 5.7.1 Rejected — "
                              + RefusalAdvice::forReply(554, "5.7.1", "554 5.7.1 Rejected"),
                          "Sent to r3@x.org (F3 L3)", "Sent to r4@x.org (F4 L4)", "Sent to r5@x.org (F5 L5)"};
        QCOMPARE(b.log.mid(1, expected.size()), expected);
        QCOMPARE(b.log.size(), expected.size() + 2);
        QVERIFY(b.log.constLast().startsWith("Sent: 4, refused: 1,"));
        QCOMPARE(b.sender.progress().sent(), 4);
        QVERIFY(!server.received().contains("r6@x.org"));
    }

    void retryWaitsForTheMessagesBehind()
    {
        // The second message is refused for now while the third is whole on
        // the wire: the third's answer is written down first, then the wait,
        // then the second again; the third is not sent twice.
        QStringList script = chunkedThree("S: 451 4.3.0 Try again later");
        // After the wait: the second alone, as a new transaction.
        script << Mail << to(2) << "C: BDAT *" << "C: <chunk>" << Accepted
               << "S: 250 2.0.0 queued as Q2";
        FakeSmtpServer server({script});
        Batch b(server.port(), 3, journalPath());
        FakeClock clock;
        b.sender.setClock(&clock);
        SendingOptions options;
        options.goOnPastRefusals = true;
        b.start(options);
        QVERIFY(QTest::qWaitFor([&] { return clock.isWaiting(); }, 10000));
        QCOMPARE(b.outcomes(), (QStringList{"sent", "pending", "sent"}));
        QCOMPARE(b.log.mid(4, 4), (QStringList{"Error occurred while sending to r2@x.org (F2 L2)",
                                                "Reason: The mail server 127.0.0.1 refused the message: 451 4.3.0 Try again later",
                                                "Sent to r3@x.org (F3 L3)", "Trying again in 30 s."}));
        clock.runWait();
        QVERIFY(b.finished());
        QVERIFY2(server.deviation().isEmpty(), qPrintable(server.deviation()));
        QCOMPARE(b.outcomes(), (QStringList{"sent", "sent", "sent"}));
        QCOMPARE(b.log.count("Sent to r3@x.org (F3 L3)"), 1);
        QCOMPARE(b.sender.progress().sent(), 3);
    }

    void refusedBdatFallsBackToData()
    {
        QStringList first = ehlo({"PIPELINING", "CHUNKING"});
        first << Mail << to(1) << "C: BDAT *" << "C: <chunk>" << "C: RSET" << Mail << to(2) << Accepted
              << "S: 502 5.5.1 BDAT not implemented" << "HANG";
        FakeSmtpServer server({first, ehlo({"PIPELINING", "CHUNKING"}) + pipelinedData(1, 3)});
        Batch b(server.port(), 3, journalPath());
        b.start();
        QVERIFY(b.finished());
        QVERIFY2(server.deviation().isEmpty(), qPrintable(server.deviation()));
        QCOMPARE(b.outcomes(), (QStringList{"sent", "sent", "sent"}));
        QVERIFY2(!b.log.join('\n').contains("Error"), qPrintable(b.log.join('\n')));
        QCOMPARE(server.connections(), 2);
        QVERIFY(!b.transfer.session().usesChunking());
    }

    void serverClosingOnTransactionsBehindEachOther_data()
    {
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        const QStringList bdat{"PIPELINING", "CHUNKING"};
        QStringList oneAtATime;
        for (int i = 2; i <= 3; ++i)
            oneAtATime << Mail << to(i) << "C: BDAT *" << "C: <chunk>" << Accepted << "S: 250 2.0.0 queued";
        QTest::newRow("BDAT") << bdat
                              << QStringList{Mail, to(1), "C: BDAT *", "C: <chunk>", "C: RSET", Mail, to(2),
                                             "S: 250 2.1.0 Ok", "S: 250 2.1.5 Ok", "S: 250 2.0.0 queued", "CLOSE"}
                              << oneAtATime;
        QStringList dataOneAtATime;
        for (int i = 2; i <= 3; ++i)
            dataOneAtATime << Mail << to(i) << "C: DATA" << Accepted << Go << "C: <content>" << "S: 250 2.0.0 queued";
        QTest::newRow("DATA") << QStringList{"PIPELINING"}
                              << QStringList{Mail, to(1), "C: DATA", "S: 250 2.1.0 Ok", "S: 250 2.1.5 Ok", Go,
                                             "C: <content>", Mail, "S: 250 2.0.0 queued", "CLOSE"}
                              << dataOneAtATime;
    }

    void serverClosingOnTransactionsBehindEachOther()
    {
        QFETCH(QStringList, capabilities);
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        // The server takes the first message and hangs up on seeing the
        // next transaction: the second message goes again, and from then on
        // one at a time.
        FakeSmtpServer server({ehlo(capabilities) + first, ehlo(capabilities) + second});
        Batch b(server.port(), 3, journalPath());
        b.start();
        QVERIFY(b.finished());
        QVERIFY2(server.deviation().isEmpty(), qPrintable(server.deviation()));
        QCOMPARE(b.outcomes(), (QStringList{"sent", "sent", "sent"}));
        QCOMPARE(server.connections(), 2);
        QVERIFY(!b.transfer.session().pipelinesAcross());
        QVERIFY(!server.received(1).contains("RSET"));
    }
};

QTEST_GUILESS_MAIN(tst_PipelinedBatch)
#include "tst_pipelinedbatch.moc"
