/*
 * Drives a BatchSender through whole batches without a network. The Batch fixture joins it to a
 * recipient list and a scripted transfer, and its callbacks stand in for the window: they supply
 * the server name, collect the log and note whether sending is on. After start() a test moves the
 * batch along by making the transfer succeed, fail or report progress, and then compares the log
 * and the messages handed over. Nothing advances by itself, so a test can step in between any two
 * recipients.
 */
#include "sending/BatchSender.h"
#include "ScriptedTransfer.h"

#include <QtTest>

namespace {

// A batch over a list and a scripted component, with the log written down.
struct Batch
{
    explicit Batch(int rows)
        : sender(&transfer, &list,
                 BatchSender::Window{[this] { return server; }, [this](const QString& line) { log << line; },
                                     [this](bool on) { sending = on; },
                                     [this](const Recipient& recipient, const QString&, QString& reason) {
                                         // Called by the sender to hand over a message. A false
                                         // return means it was refused at once, and the reason is
                                         // then filled in from the transfer's error text.
                                         HeaderList headers;
                                         headers.AddHeader("To", recipient.email);
                                         if (transfer.TransmitMessage(headers, "body"))
                                             return true;
                                         reason = transfer.MessageInput()->ErrorText();
                                         return false;
                                     }})
    {
        // Rows count from 1 but list positions from 0, so r2 is at position 1.
        for (int i = 1; i <= rows; ++i)
            list.append(Recipient{QStringLiteral("r%1@x.org").arg(i), QStringLiteral("F%1").arg(i), QStringLiteral("L%1").arg(i)});
    }
    void start()
    {
        // Set before Start(), because a batch that ends within that call sets it to false, and
        // setting it afterwards would hide that.
        sending = true;
        sender.Start(server, 25, "me@x.org");
    }
    QStringList recipientsSent() const
    {
        QStringList out;
        for (const auto& m : transfer.messages)
            out << m.headers.value("To");
        return out;
    }

    ScriptedTransfer transfer;
    RecipientListModel list;
    QString server = QStringLiteral("mail.example.org");
    QStringList log;
    bool sending = false;
    // Declared last: it is built with pointers to transfer and list and with callbacks that use
    // the other members, so these must exist before it and outlive it.
    BatchSender sender;
};

} // namespace

class tst_BatchSender : public QObject
{
    Q_OBJECT

private slots:
    void oneRecipient()
    {
        Batch b(1);
        b.start();
        QCOMPARE(b.transfer.ServerHost(), QStringLiteral("mail.example.org"));
        QCOMPARE(b.transfer.ServerPort(), 25);
        b.transfer.succeed();
        QCOMPARE(b.log, (QStringList{"Connecting to mail.example.org...", "Sending to r1@x.org (F1 L1)...",
                                     "Sent to r1@x.org (F1 L1)", "Done!"}));
        QVERIFY(!b.sending);
        // A batch that runs to its end leaves blnStop false; a failure or refusal sets it.
        QVERIFY(!b.sender.blnStop);
    }

    void failureAtRecipientKOfN_data()
    {
        QTest::addColumn<int>("k");
        QTest::newRow("first of three") << 1;
        QTest::newRow("second of three") << 2;
        QTest::newRow("last of three") << 3;
    }

    // Lets k - 1 messages through and fails the next. For k = 2, r1 succeeds, r2 fails, and two
    // messages have been handed over; r3 must not be tried.
    void failureAtRecipientKOfN()
    {
        QFETCH(int, k);
        Batch b(3);
        b.start();
        for (int i = 1; i < k; ++i)
            b.transfer.succeed();
        b.transfer.progress(TransferInput::Connecting);
        b.transfer.fail("550 5.1.1 User unknown");
        QCOMPARE(b.log.mid(b.log.size() - 2),
                 (QStringList{QStringLiteral("Error occurred while sending to r%1@x.org (F%1 L%1)").arg(k),
                              "Reason: 550 5.1.1 User unknown"}));
        QCOMPARE(b.transfer.messages.size(), k);
        QVERIFY(b.sender.blnStop);
        QVERIFY(!b.sending);
        // A late end notification of the failed message changes nothing.
        const QStringList before = b.log;
        b.transfer.end();
        QCOMPARE(b.log, before);
        QCOMPARE(b.transfer.messages.size(), k);
    }

    void stopDuringATransfer()
    {
        Batch b(3);
        b.start();
        b.transfer.succeed();
        b.transfer.progress(TransferInput::Connecting);
        b.sender.Stop();
        QCOMPARE(b.transfer.cancels, 1);
        QCOMPARE(b.log.constLast(), QStringLiteral("Sending is stopped."));
        QVERIFY(!b.sending);
        // Whatever still arrives: progress and end change nothing, a failure still logs.
        b.transfer.progress(TransferInput::Sending);
        b.transfer.end();
        QCOMPARE(b.log.constLast(), QStringLiteral("Sending is stopped."));
        QVERIFY(!b.log.contains("Sent to r2@x.org (F2 L2)"));
        // A failure adds two lines, the error and its reason, so the error is the last but one.
        b.transfer.progress(TransferInput::Failed);
        QCOMPARE(b.log.at(b.log.size() - 2), QStringLiteral("Error occurred while sending to r2@x.org (F2 L2)"));
        QCOMPARE(b.transfer.messages.size(), 2);
    }

    // The sender remembers a position, not a recipient. While r2 at position 1 is being sent, the
    // next position is 2. A row inserted at 1 pushes r2 there, so it is sent twice; removing row 1
    // leaves r1, r3, r4, so position 2 is r4 and r3 is skipped.
    void listReadByPositionAtEveryStep_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("unchanged") << "none" << QStringList{"r1@x.org", "r2@x.org", "r3@x.org"};
        QTest::newRow("row inserted before the current one: sent twice")
            << "insert-at-1" << QStringList{"r1@x.org", "r2@x.org", "r2@x.org", "r3@x.org"};
        QTest::newRow("row deleted before the current one: one skipped")
            << "delete-1" << QStringList{"r1@x.org", "r2@x.org", "r4@x.org"};
        QTest::newRow("row appended: sent to") << "append" << QStringList{"r1@x.org", "r2@x.org", "r3@x.org", "new@x.org"};
        QTest::newRow("list shrinks below the next position: done") << "clear" << QStringList{"r1@x.org", "r2@x.org"};
    }

    void listReadByPositionAtEveryStep()
    {
        QFETCH(QString, edit);
        QFETCH(QStringList, sent);
        // Deleting needs a fourth row, so that a recipient remains after the skipped one.
        Batch b(edit == "delete-1" ? 4 : 3);
        b.start();
        b.transfer.succeed();
        // Now sending to row 2; the user edits the list.
        if (edit == "insert-at-1")
            b.list.insertAt(1, Recipient{"new@x.org", "", ""});
        else if (edit == "delete-1")
            b.list.removeAt(1);
        else if (edit == "append")
            b.list.append(Recipient{"new@x.org", "", ""});
        else if (edit == "clear")
            b.list.clear();
        // The bound keeps a batch that does not end from looping for ever.
        for (int i = 0; i < 5 && b.sending; ++i)
            b.transfer.succeed();
        QCOMPARE(b.recipientsSent(), sent);
        QCOMPARE(b.log.constLast(), QStringLiteral("Done!"));
    }

    void immediateRefusalEndsTheBatch()
    {
        Batch b(3);
        b.start();
        b.transfer.succeed();
        // Has to be set before r2 succeeds, because that success makes the sender hand over r3
        // within the same call.
        b.transfer.refuseNext = true;
        b.transfer.succeed(); // r2 is sent; r3 is refused at once
        QCOMPARE(b.log.mid(b.log.size() - 3), (QStringList{"Sent to r2@x.org (F2 L2)",
                                                           "Error occurred while sending to r3@x.org (F3 L3)",
                                                           "Reason: refused by the test"}));
        QVERIFY(b.sender.blnStop);
        QVERIFY(!b.sending);
    }

    void connectingLineFollowsTheServerField()
    {
        Batch b(2);
        b.start();
        b.transfer.succeed();
        b.server = QStringLiteral("other.example.org");
        b.transfer.progress(TransferInput::Connecting);
        // The log line takes the server name from the window at that moment, whereas the message
        // keeps the host that was given to Start().
        QCOMPARE(b.log.constLast(), QStringLiteral("Connecting to other.example.org..."));
        QCOMPARE(b.transfer.messages.constLast().host, QStringLiteral("mail.example.org"));
    }

    void labelWithEmptyNames()
    {
        Batch b(0);
        b.list.append(Recipient{"a@x.org", "", ""});
        b.start();
        b.transfer.progress(TransferInput::Sending);
        // The space between first and last name stays even when both are empty.
        QCOMPARE(b.log.constLast(), QStringLiteral("Sending to a@x.org ( )..."));
    }
};

QTEST_GUILESS_MAIN(tst_BatchSender)
#include "tst_batchsender.moc"
