#include "core/recipients/DoNotMailList.h"
#include "core/batch/BatchSender.h"
#include "core/journal/JournalSyncer.h"
#include "FakeClock.h"
#include "ScriptedTransfer.h"
#include "WritesFail.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

namespace {

// A batch over a list and a scripted component, with the log written down.
struct Batch
{
    explicit Batch(int rows)
        : sender(&transfer, &list,
                 BatchSender::Window{[this] { return server; }, [this](const QString& line) { log << line; },
                                     [this](bool on) { sending = on; }})
    {
        for (int i = 1; i <= rows; ++i)
            list.append(Recipient{QStringLiteral("r%1@x.org").arg(i), QStringLiteral("F%1").arg(i), QStringLiteral("L%1").arg(i)});
    }
    // Each message: its To, and a body.
    static BatchMessages messages()
    {
        return BatchMessages([](HeaderList& headers, const Recipient& recipient, const QString&) -> Result<BatchMessages::Message> {
            headers.ClearHeaders();
            headers.AddHeader("To", recipient.email);
            return BatchMessages::Message{"body", {}, {}, {}, {}};
        });
    }
    void start(BatchSender::Run run = {}, BatchMessages made = messages())
    {
        sending = true;
        sender.Start({server, 25, "me@x.org", {}, std::move(run), std::move(made)});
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
    BatchSender sender;
};

// A batch with a journal on disk and a clock the test moves.
struct JournalledBatch : Batch
{
    JournalledBatch(const QString& path, int rows, SendingOptions options = {})
        : Batch(rows)
        , journal(path)
    {
        QVERIFY(journal.open());
        sender.setClock(&clock);
        sender.setJournal(&journal);
        sender.setOptions(options);
    }
    QByteArray digest() const { return DeliveryJournal::messageDigest("me@x.org", "News", message); }
    void startNew(bool passOverEarlier = false)
    {
        start(BatchSender::newRun(journal, digest(), "me@x.org", "News", server, 25, list.recipients(), mailing,
                                  passOverEarlier));
    }
    // Continues the batch the journal offers; false when it offers none.
    bool startContinued(bool resendUncertain = false, bool retryRefused = false)
    {
        const auto earlier = journal.resumable(digest(), list.recipients());
        if (!earlier)
            return false;
        const auto run =
            BatchSender::continuedRun(journal, earlier->batch.id, list.recipients(), resendUncertain, retryRefused);
        if (!run)
            return false;
        start(*run);
        return true;
    }
    // Plays one step of the message under way: "ok", a reply code with
    // "c" for one that closes the connection ("421c"), "drop" (no reply
    // after the content), "lost" (no connection), "stop" (the user, once
    // the content is out).
    void play(const QString& step)
    {
        using F = TransferInput::Failure;
        if (clock.isWaiting())
            clock.runWait();
        QVERIFY2(transfer.isBusy(), qPrintable("no message under way for step " + step));
        if (step == "ok")
            return transfer.succeed();
        transfer.progress(TransferInput::Connecting);
        transfer.progress(TransferInput::Sending);
        if (step == "drop" || step == "stop")
            transfer.progress(TransferInput::WritingContent);
        if (step == "stop")
            return sender.Stop();
        if (step == "drop")
            return transfer.fail(F::Unanswered, 0, "", "closed the connection");
        transfer.MessageInput()->setConnectionFailure(SmtpFailureKind::None);
        if (step == "lost") {
            transfer.MessageInput()->setConnectionFailure(SmtpFailureKind::Network);
            return transfer.fail(F::Connection, 0, "", "no connection");
        }
        if (step == "nosignin") {
            // An account's token, and a server that takes passwords only.
            transfer.MessageInput()->setConnectionFailure(SmtpFailureKind::SignIn);
            return transfer.fail(F::Connection, 0, "", "mail.example.org does not offer a sign-in with an account's token");
        }
        if (step == "unmade")
            return transfer.fail(F::Refused, 0, "", "the address is not valid");
        const int code = step.left(3).toInt();
        transfer.fail(step.endsWith('c') ? F::Connection : F::Refused, code, QString("%1.0.0").arg(code / 100),
                      "refused");
    }
    QStringList outcomes()
    {
        QStringList out;
        const auto known = journal.outcomes(sender.batchId());
        for (const Recipient& r : list.recipients())
            out << DeliveryJournal::outcomeText(known.value(Recipient::addressKey(r.email)));
        return out;
    }

    QString message = QStringLiteral("Hello");
    QString mailing = QStringLiteral("0b7c1f0e-mailing");
    FakeClock clock;
    DeliveryJournal journal;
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
        QCOMPARE(b.log.mid(0, 4), (QStringList{"Connecting to mail.example.org...", "Sending to r1@x.org (F1 L1)...",
                                               "Sent to r1@x.org (F1 L1)", "Done!"}));
        QVERIFY(b.log.constLast().startsWith("Sent: 1, refused: 0, skipped: 0, uncertain: 0; time taken: "));
        QVERIFY(!b.sending);
        QVERIFY(!b.sender.blnStop());
    }

    // A provider's refusal of bulk senders is explained in plain words on the
    // Reason line, after the server's own; other refusals are left as
    // the server put them.
    void refusalInPlainWords_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("enhanced");
        QTest::addColumn<QString>("reason");
        QTest::newRow("daily limit") << 550 << "5.4.5"
                                     << "Reason: refused: 550 5.4.5 Daily user sending limit exceeded — The account's daily "
                                        "sending limit is reached";
        QTest::newRow("user unknown") << 550 << "5.1.1" << "Reason: refused: 550 5.1.1 User unknown";
    }

    void refusalInPlainWords()
    {
        QFETCH(int, code);
        QFETCH(QString, enhanced);
        QFETCH(QString, reason);
        Batch b(2);
        b.start();
        b.transfer.progress(TransferInput::Connecting);
        const QString text = enhanced == "5.4.5" ? "Daily user sending limit exceeded" : "User unknown";
        b.transfer.fail(TransferInput::Failure::Refused, code, enhanced,
                        QStringLiteral("refused: %1 %2 %3").arg(code).arg(enhanced, text));
        const QStringList reasons = b.log.filter("Reason: ");
        QCOMPARE(reasons.size(), 1);
        QVERIFY2(reasons[0].startsWith(reason), qPrintable(reasons[0]));
        if (enhanced == "5.1.1")
            QCOMPARE(reasons[0], reason);
    }

    void failureAtRecipientKOfN_data()
    {
        QTest::addColumn<int>("k");
        QTest::newRow("first of three") << 1;
        QTest::newRow("second of three") << 2;
        QTest::newRow("last of three") << 3;
    }

    void failureAtRecipientKOfN()
    {
        QFETCH(int, k);
        Batch b(3);
        b.start();
        for (int i = 1; i < k; ++i)
            b.transfer.succeed();
        b.transfer.progress(TransferInput::Connecting);
        b.transfer.fail("550 5.1.1 User unknown");
        // The failure, then the summary of the batch that stopped.
        QCOMPARE(b.log.mid(b.log.size() - 3, 2),
                 (QStringList{QStringLiteral("Error occurred while sending to r%1@x.org (F%1 L%1)").arg(k),
                              "Reason: 550 5.1.1 User unknown"}));
        QVERIFY2(b.log.constLast().startsWith(QStringLiteral("Sent: %1,").arg(k - 1)), qPrintable(b.log.constLast()));
        QCOMPARE(b.transfer.messages.size(), k);
        QVERIFY(b.sender.blnStop());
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
        QCOMPARE(b.log.at(b.log.size() - 2), QStringLiteral("Sending is stopped."));
        QVERIFY(b.log.constLast().startsWith("Sent: 1, "));
        QVERIFY(!b.sending);
        // Whatever still arrives: progress and end change nothing, a failure still logs.
        b.transfer.progress(TransferInput::Sending);
        b.transfer.end();
        QVERIFY(b.log.constLast().startsWith("Sent: 1, "));
        QVERIFY(!b.log.contains("Sent to r2@x.org (F2 L2)"));
        b.transfer.progress(TransferInput::Failed);
        QCOMPARE(b.log.at(b.log.size() - 2), QStringLiteral("Error occurred while sending to r2@x.org (F2 L2)"));
        QCOMPARE(b.transfer.messages.size(), 2);
    }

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
        for (int i = 0; i < 5 && b.sending; ++i)
            b.transfer.succeed();
        QCOMPARE(b.recipientsSent(), sent);
        QCOMPARE(b.log.at(b.log.size() - 2), QStringLiteral("Done!"));
    }

    void immediateRefusalEndsTheBatch()
    {
        Batch b(3);
        b.start();
        b.transfer.succeed();
        b.transfer.refuseNext = true;
        b.transfer.succeed(); // r2 is sent; r3 is refused at once
        QCOMPARE(b.log.mid(b.log.size() - 4, 3), (QStringList{"Sent to r2@x.org (F2 L2)",
                                                              "Error occurred while sending to r3@x.org (F3 L3)",
                                                              "Reason: refused by the test"}));
        QVERIFY(b.log.constLast().startsWith("Sent: 2, "));
        QVERIFY(b.sender.blnStop());
        QVERIFY(!b.sending);
    }

    void connectingLineFollowsTheServerField()
    {
        Batch b(2);
        b.start();
        b.transfer.succeed();
        b.server = QStringLiteral("other.example.org");
        b.transfer.progress(TransferInput::Connecting);
        QCOMPARE(b.log.constLast(), QStringLiteral("Connecting to other.example.org..."));
        QCOMPARE(b.transfer.messages.constLast().host, QStringLiteral("mail.example.org"));
    }

    // The batch with its journal: what each recipient ends as, how many
    // messages were handed over, and how the batch stands.
    void journalledBatch_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("goOn");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("outcomes");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QList<std::int64_t>>("waits");
        const QList<std::int64_t> none;
        QTest::newRow("all sent") << 3 << false << QStringList{"ok", "ok", "ok"}
                                  << QStringList{"sent", "sent", "sent"} << "done" << none;
        QTest::newRow("stop at 2, content out: uncertain")
            << 3 << false << QStringList{"ok", "stop"} << QStringList{"sent", "uncertain", "pending"} << "stopped" << none;
        QTest::newRow("refusal at 2 ends the batch") << 3 << false << QStringList{"ok", "550"}
                                                     << QStringList{"sent", "refused", "pending"} << "failed" << none;
        QTest::newRow("temporary refusal ends it too when not going on")
            << 3 << false << QStringList{"ok", "450"} << QStringList{"sent", "refused", "pending"} << "failed" << none;
        QTest::newRow("connection lost after the content: uncertain, ends")
            << 3 << true << QStringList{"ok", "drop"} << QStringList{"sent", "uncertain", "pending"} << "failed" << none;
        QTest::newRow("going on past a refusal") << 3 << true << QStringList{"ok", "550", "ok"}
                                                 << QStringList{"sent", "refused", "sent"} << "done" << none;
        QTest::newRow("a message that cannot be made is skipped when going on")
            << 3 << true << QStringList{"ok", "unmade", "ok"} << QStringList{"sent", "skipped", "sent"} << "done" << none;
        QTest::newRow("no connection ends it even when going on")
            << 3 << true << QStringList{"ok", "lost"} << QStringList{"sent", "pending", "pending"} << "failed" << none;
        QTest::newRow("temporary refusal, then success") << 2 << true << QStringList{"ok", "450", "ok"}
                                                         << QStringList{"sent", "sent"} << "done" << QList<std::int64_t>{30000};
        QTest::newRow("throttled connection, then success")
            << 2 << true << QStringList{"421c", "421c", "ok", "ok"} << QStringList{"sent", "sent"} << "done"
            << QList<std::int64_t>{30000, 60000};
        QTest::newRow("retries exhausted: refused, the next one goes")
            << 2 << true << QStringList{"451", "451", "451", "451", "451", "451", "ok"}
            << QStringList{"refused", "sent"} << "done" << QList<std::int64_t>{30000, 60000, 120000, 240000, 300000};
        QTest::newRow("throttled until the retries end: the batch ends")
            << 2 << true << QStringList{"421c", "421c", "421c", "421c", "421c", "421c"}
            << QStringList{"pending", "pending"} << "failed" << QList<std::int64_t>{30000, 60000, 120000, 240000, 300000};
    }

    void journalledBatch()
    {
        QFETCH(int, rows);
        QFETCH(bool, goOn);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, outcomes);
        QFETCH(QString, state);
        QFETCH(QList<std::int64_t>, waits);
        QTemporaryDir dir;
        SendingOptions options;
        options.goOnPastRefusals = goOn;
        JournalledBatch b(dir.filePath("journal.sqlite"), rows, options);
        b.startNew();
        for (const QString& step : steps)
            b.play(step);
        QVERIFY(!b.sending);
        QVERIFY(!b.clock.isWaiting());
        QCOMPARE(b.transfer.messages.size(), steps.size());
        QCOMPARE(b.outcomes(), outcomes);
        QCOMPARE(DeliveryJournal::stateText(b.journal.batch(b.sender.batchId())->state), state);
        QCOMPARE(b.clock.waits, waits);
        if (state == "done")
            QCOMPARE(b.log.at(b.log.size() - 2), QStringLiteral("Done!"));
        // The server's last word is kept with each outcome.
        for (const DeliveryJournal::Result& r : b.journal.results(b.sender.batchId())) {
            if (r.outcome == DeliveryJournal::Outcome::Sent)
                QVERIFY2(r.reply.startsWith("250 2.0.0 Ok: queued as Q"), qPrintable(r.reply));
            if (r.outcome == DeliveryJournal::Outcome::Refused)
                QVERIFY(r.replyCode >= 400 && !r.enhancedCode.isEmpty());
            // A row passed by before it reached the server says why.
            if (r.outcome == DeliveryJournal::Outcome::Skipped)
                QCOMPARE(r.reply, QStringLiteral("the address is not valid"));
        }
    }

    // Addresses on the do-not-mail list are skipped in their turn: the log
    // says why, the journal records "skipped" with that reason, the
    // summary counts them; the others are sent.
    void doNotMailListIsSkipped()
    {
        QTemporaryDir dir;
        JournalledBatch b(dir.filePath("journal.sqlite"), 4);
        DoNotMailList listed(b.journal.database());
        const QDateTime tenth(QDate(2026, 12, 10), QTime(9, 0), Qt::UTC);
        QVERIFY(listed.add({"  R2@X.org ", DoNotMailList::Reason::Unsubscribed, tenth, 0, {}, {}}).ok());
        QVERIFY(listed.add({"r4@x.org", DoNotMailList::Reason::Bounced, tenth.addDays(1), 0, {}, {}}).ok());
        b.sender.setDoNotMail(listed.byKey());
        b.startNew();
        b.play("ok");
        b.play("ok");
        QVERIFY(!b.sending);
        QCOMPARE(b.recipientsSent(), (QStringList{"r1@x.org", "r3@x.org"}));
        QCOMPARE(b.outcomes(), (QStringList{"sent", "skipped", "sent", "skipped"}));
        QVERIFY2(b.log.contains("Skipped r2@x.org: unsubscribed on 10 Dec 2026"), qPrintable(b.log.join('\n')));
        QVERIFY(b.log.contains("Skipped r4@x.org: bounced on 11 Dec 2026"));
        QVERIFY2(b.log.constLast().startsWith("Sent: 2, refused: 0, skipped: 2"), qPrintable(b.log.constLast()));
        const QList<DeliveryJournal::Result> results = b.journal.results(b.sender.batchId());
        QCOMPARE(results.size(), 4);
        QCOMPARE(results[1].reply, QStringLiteral("unsubscribed on 10 Dec 2026"));
        QCOMPARE(DeliveryJournal::stateText(b.journal.batch(b.sender.batchId())->state), QStringLiteral("done"));
    }

    // A journal that stops recording in mid-batch (a full disk): the message
    // under way ends, nothing more goes out until the user answers, and the
    // answer says what is not recorded. Stopped, the batch keeps what could
    // not be written until the disk has room, then its record is whole and
    // it can be continued; gone on without a record, it is closed and never
    // offered for continuing.
    void journalThatStopsRecordingHoldsTheBatch_data()
    {
        QTest::addColumn<bool>("goOn");
        QTest::addColumn<bool>("fullToTheEnd");
        QTest::newRow("stop") << false << false;
        QTest::newRow("stop, the disk still full then") << false << true;
        QTest::newRow("go on without a record") << true << false;
        QTest::newRow("go on, the disk still full at the end") << true << true;
    }

    void journalThatStopsRecordingHoldsTheBatch()
    {
        QFETCH(bool, goOn);
        QFETCH(bool, fullToTheEnd);
        QTemporaryDir dir;
        JournalledBatch b(dir.filePath("journal.sqlite"), 5);
        QSignalSpy asked(&b.sender, &BatchSender::journalCannotRecord);
        b.startNew();
        b.play("ok");
        auto full = std::make_unique<WritesFail>();
        b.play("ok"); // its "sending" cannot be written, nor the first one's "sent"
        QCOMPARE(b.transfer.messages.size(), 2);
        QVERIFY(!b.transfer.isBusy());
        QVERIFY(b.sender.awaitsJournalAnswer());
        QVERIFY(b.sending);
        QCOMPARE(asked.size(), 1);
        const QString question = asked.at(0).at(0).toString();
        QVERIFY2(question.contains("r1@x.org (F1 L1): sent") && question.contains("r2@x.org (F2 L2): sending")
                     && question.contains("could not be written") && !question.contains("r3@x.org"),
                 qPrintable(question));
        if (!fullToTheEnd)
            full.reset();
        if (goOn) {
            b.sender.goOnWithoutRecord();
            for (int i = 0; i < 3; ++i)
                b.play("ok");
            QCOMPARE(b.transfer.messages.size(), 5);
            QCOMPARE(asked.size(), 1); // asked once
        } else {
            b.sender.Stop();
            QCOMPARE(b.transfer.messages.size(), 2);
        }
        QVERIFY(!b.sending);
        QVERIFY(!b.sender.awaitsJournalAnswer());
        // Not offered while what it knows cannot be written.
        if (fullToTheEnd)
            QVERIFY(!b.journal.resumable(b.digest(), b.list.recipients()));
        full.reset();
        const auto offered = b.journal.resumable(b.digest(), b.list.recipients());
        if (goOn) {
            // Continue would mail again those the journal did not hear of.
            QVERIFY(!offered);
            QCOMPARE(DeliveryJournal::stateText(b.journal.batch(b.sender.batchId())->state), QStringLiteral("closed"));
        } else {
            QVERIFY(offered);
            QCOMPARE(offered->alreadySent, 2);
            QCOMPARE(b.outcomes(), (QStringList{"sent", "sent", "pending", "pending", "pending"}));
            QCOMPARE(DeliveryJournal::stateText(b.journal.batch(b.sender.batchId())->state), QStringLiteral("stopped"));
        }
    }

    // What a process that dies leaves on disk: before the message's
    // commands went out, its recipient is pending; after, uncertain (its
    // "sending" was committed before any content could go).
    void journalHoldsSendingBeforeTheContentCanGoOut_data()
    {
        QTest::addColumn<bool>("commandsOut");
        QTest::addColumn<QString>("afterCrash");
        QTest::newRow("connecting") << false << "pending";
        QTest::newRow("commands out") << true << "uncertain";
    }

    void journalHoldsSendingBeforeTheContentCanGoOut()
    {
        QFETCH(bool, commandsOut);
        QFETCH(QString, afterCrash);
        QTemporaryDir dir;
        const QString path = dir.filePath("journal.sqlite");
        std::int64_t batch = 0;
        {
            JournalledBatch b(path, 2);
            b.startNew();
            batch = b.sender.batchId();
            b.transfer.progress(TransferInput::Connecting);
            b.transfer.progress(TransferInput::Sending);
            if (commandsOut)
                b.transfer.progress(TransferInput::WritingContent);
            // The process ends here, without a word to the journal.
        }
        DeliveryJournal reopened(path);
        QVERIFY(reopened.open());
        QCOMPARE(DeliveryJournal::outcomeText(reopened.outcomes(batch).value("r1@x.org")), afterCrash);
        QCOMPARE(reopened.batch(batch)->state, DeliveryJournal::State::Interrupted);
    }

    void continuing_data()
    {
        QTest::addColumn<bool>("resendUncertain");
        QTest::addColumn<QStringList>("sentOnContinue");
        QTest::newRow("uncertain left alone") << false << QStringList{"r4@x.org"};
        QTest::newRow("uncertain sent again") << true << QStringList{"r3@x.org", "r4@x.org"};
    }

    void journalWrites()
    {
        // A write the database refuses (here a record without an address,
        // which no batch makes) is reported with SQLite's reason, undone
        // with the change written down with it, and the journal goes on; a
        // recipient added to the list during the batch gets a row of its own.
        QTemporaryDir dir;
        DeliveryJournal journal(dir.filePath("journal.sqlite"));
        QVERIFY(journal.open());
        const QList<Recipient> list{{"a@x.org", "A", "Ä"}, {"b@x.org", "B", ""}};
        const std::int64_t batch = journal.beginBatch("digest", "ann@x.org", "News", "mail.x.org", 25, list);
        QVERIFY(batch > 0);
        using O = DeliveryJournal::Outcome;
        journal.recordWithNext({batch, 1, list[0], O::Sent, 10, 250, "2.0.0", "250 2.0.0 Ok: queued as Q1"});
        QVERIFY(!journal.record({batch, 2, Recipient{}, O::Sending, 11, 0, {}, {}}));
        QVERIFY2(journal.errorText().contains("NOT NULL"), qPrintable(journal.errorText()));
        QCOMPARE(journal.outcomes(batch).value(Recipient::addressKey(QStringLiteral("a@x.org"))), O::Pending);
        QVERIFY(journal.record({batch, 2, list[1], O::Refused, 12, 550, "5.1.1", "550 5.1.1 No such user"}));
        const QList<DeliveryJournal::Result> results = journal.results(batch);
        QCOMPARE(results.size(), 2);
        QCOMPARE(results[1].outcome, O::Refused);
        QCOMPARE(results[1].reply, QStringLiteral("550 5.1.1 No such user"));
        QCOMPARE(results[0].lastName, QStringLiteral("Ä"));
        QCOMPARE(results[0].outcome, O::Pending);
        const Recipient added{"C@x.org", "C", "See"};
        QVERIFY(journal.record({batch, 3, added, O::Sending, 13, 0, {}, {}}));
        journal.recordWithNext({batch, 3, added, O::Sent, 14, 250, "2.0.0", "250 2.0.0 Ok: queued as Q3"});
        QVERIFY(journal.endBatch(batch, DeliveryJournal::State::Done, 15));
        const QList<DeliveryJournal::Result> after = journal.results(batch);
        QCOMPARE(after.size(), 3);
        QCOMPARE(after[2].email, QStringLiteral("C@x.org"));
        QCOMPARE(after[2].outcome, O::Sent);
        QCOMPARE(after[2].replyCode, 250);
        QCOMPARE(journal.outcomes(batch).value(Recipient::addressKey(QStringLiteral("c@x.org"))), O::Sent);
    }

    void marksAheadGoToDiskWhenTheirContentGoes()
    {
        // The "sending" of a message handed over ahead is held until its
        // content is about to go; other commits leave it held, a later change
        // to its row replaces it, and the end of the batch drops it.
        QTemporaryDir dir;
        DeliveryJournal journal(dir.filePath("journal.sqlite"));
        QVERIFY(journal.open());
        const QList<Recipient> list{{"a@x.org", "A", ""}, {"b@x.org", "B", ""}, {"c@x.org", "C", ""},
                                    {"d@x.org", "D", ""}, {"e@x.org", "E", ""}};
        const std::int64_t batch = journal.beginBatch("digest", "ann@x.org", "News", "mail.x.org", 25, list);
        const auto onDisk = [&journal, batch] {
            QSqlQuery q(QSqlDatabase::database(journal.connectionName(), false));
            q.prepare(QStringLiteral("SELECT outcome FROM deliveries WHERE batch=? ORDER BY position"));
            q.addBindValue(QVariant::fromValue<qint64>(batch));
            QStringList out;
            if (q.exec())
                while (q.next())
                    out << q.value(0).toString();
            return out.join(QLatin1Char(' '));
        };
        using O = DeliveryJournal::Outcome;
        QVERIFY(journal.record({batch, 1, list[0], O::Sending, 1, 0, {}, {}}));
        journal.recordAhead({batch, 2, list[1], O::Sending, 2, 0, {}, {}});
        journal.recordWithNext({batch, 1, list[0], O::Sent, 3, 250, "2.0.0", "250 Ok"});
        journal.recordAhead({batch, 3, list[2], O::Sending, 4, 0, {}, {}});
        QVERIFY(journal.holdsAhead(2) && journal.holdsAhead(3));
        QCOMPARE(onDisk(), QStringLiteral("sending pending pending pending pending"));
        // Message 2's content is about to go: it goes to disk, 3 stays held.
        QVERIFY(journal.commitAhead(2));
        QVERIFY(!journal.holdsAhead(2) && journal.holdsAhead(3));
        QCOMPARE(onDisk(), QStringLiteral("sent sending pending pending pending"));
        // Dropped before its content went: the later change wins.
        QVERIFY(journal.record({batch, 3, list[2], O::Pending, 5, 0, {}, {}}));
        QVERIFY(!journal.holdsAhead(3));
        QCOMPARE(onDisk(), QStringLiteral("sent sending pending pending pending"));
        // A message the batch cannot place: everything held goes.
        journal.recordAhead({batch, 4, list[3], O::Sending, 6, 0, {}, {}});
        journal.recordAhead({batch, 5, list[4], O::Sending, 7, 0, {}, {}});
        QVERIFY(journal.commitAhead());
        QCOMPARE(onDisk(), QStringLiteral("sent sending pending sending sending"));
        // Held when the batch ends: its content never began, it stays pending.
        journal.recordWithNext({batch, 2, list[1], O::Sent, 8, 250, "2.0.0", "250 Ok"});
        journal.recordAhead({batch, 3, list[2], O::Sending, 9, 0, {}, {}});
        QVERIFY(journal.endBatch(batch, DeliveryJournal::State::Stopped, 10));
        QCOMPARE(onDisk(), QStringLiteral("sent sent pending uncertain uncertain"));
    }

    void journalLogIsSyncedWhileABatchRuns()
    {
        // In the background, every period, once the file is there; never
        // after stop(), which waits for the thread.
        QTemporaryDir dir;
        const QString path = dir.filePath("journal.sqlite-wal");
        JournalSyncer syncer(path, 10);
        syncer.start();
        QTest::qWait(60);
        QCOMPARE(syncer.syncs(), 0);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("frames");
        file.flush();
        QTRY_VERIFY_WITH_TIMEOUT(syncer.syncs() >= 2, 5000);
        syncer.stop();
        QVERIFY(!syncer.isRunning());
        const int done = syncer.syncs();
        QTest::qWait(60);
        QCOMPARE(syncer.syncs(), done);

        // The journal syncs from the start of a batch to its end.
        DeliveryJournal journal(dir.filePath("journal.sqlite"));
        QVERIFY(journal.open());
        QVERIFY(!journal.isSyncing());
        const std::int64_t batch =
            journal.beginBatch("digest", "ann@x.org", "News", "mail.x.org", 25, {{"a@x.org", "A", ""}});
        QVERIFY(journal.isSyncing());
        QVERIFY(journal.endBatch(batch, DeliveryJournal::State::Done, 1));
        QVERIFY(!journal.isSyncing());
    }

    // Stopped with r3's content out, then continued: r1 and r2 never again.
    void continuing()
    {
        QFETCH(bool, resendUncertain);
        QFETCH(QStringList, sentOnContinue);
        QTemporaryDir dir;
        JournalledBatch b(dir.filePath("journal.sqlite"), 4);
        b.startNew();
        for (const char* step : {"ok", "ok", "stop"})
            b.play(step);
        b.transfer.messages.clear();
        QVERIFY(b.startContinued(resendUncertain));
        for (int i = 0; i < sentOnContinue.size(); ++i)
            b.play("ok");
        QVERIFY(!b.sending);
        QCOMPARE(b.recipientsSent(), sentOnContinue);
        QCOMPARE(b.sender.progress().sent(), 2 + sentOnContinue.size());
        QCOMPARE(b.outcomes(), (QStringList{"sent", "sent", resendUncertain ? "sent" : "uncertain", "sent"}));
        // Nothing left to continue.
        QVERIFY(!b.journal.resumable(b.digest(), b.list.recipients()) || !resendUncertain);
    }

    // A batch that ends before the end of the list says so: the progress
    // line says why and shows no time left, the summary is logged, and the
    // report says who has not had the message and how to go on.
    void haltedBatchSaysSo_data()
    {
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("why");
        QTest::addColumn<bool>("byUser");
        QTest::addColumn<int>("notReceived");
        QTest::addColumn<QString>("goOn"); // what the report says to do
        const QString send = "Press Send to go on";
        QTest::newRow("refusal") << "550" << "the server refused a recipient" << false << 7 << send;
        // The third's content was out: it perhaps has the message.
        QTest::newRow("stop") << "stop" << "you stopped it" << true << 6 << send;
        QTest::newRow("lost connection") << "lost" << "the connection to the server failed" << false << 7 << send;
        // Send again would fail the same way: what is wrong, and no Send.
        QTest::newRow("no sign-in the settings can use")
            << "nosignin" << "the sign-in could not be made" << false << 7
            << "\n\nmail.example.org does not offer a sign-in with an account's token";
    }

    void haltedBatchSaysSo()
    {
        QFETCH(QString, end);
        QFETCH(QString, why);
        QFETCH(bool, byUser);
        QFETCH(int, notReceived);
        QFETCH(QString, goOn);
        QTemporaryDir dir;
        SendingOptions options;
        JournalledBatch b(dir.filePath("journal.sqlite"), 9, options);
        QSignalSpy reports(&b.sender, &BatchSender::stoppedEarly);
        b.startNew();
        b.play("ok");
        b.play("ok");
        b.play(end);
        QVERIFY(!b.sending);
        QCOMPARE(reports.size(), 1);
        const QString line = b.sender.progress().line(b.clock.nowMs());
        QVERIFY2(line.endsWith(QString::fromUtf8(" · stopped: ") + why) && !line.contains("left"), qPrintable(line));
        QVERIFY2(b.log.constLast().startsWith("Sent: 2, "), qPrintable(b.log.constLast()));
        const QString report = reports[0][0].toString();
        QCOMPARE(reports[0][1].toBool(), byUser);
        QVERIFY2(report.startsWith("Sending stopped: " + why + ".") && report.contains(QStringLiteral("%1 of the 9 recipients have not received").arg(notReceived))
                     && report.contains(goOn) && report.contains("Press Send to go on") == goOn.startsWith("Press Send"),
                 qPrintable(report));
        QCOMPARE(report.contains("Go on with the next recipient"), end == "550");
        // Stop after the end says nothing more.
        b.sender.Stop();
        QCOMPARE(reports.size(), 1);
    }

    // Stopped with rows on the do-not-mail list behind and ahead: they are
    // not among those who have not received it, as Continue leaves them out.
    void stoppedReportLeavesOutTheListed()
    {
        QTemporaryDir dir;
        JournalledBatch b(dir.filePath("journal.sqlite"), 5);
        QHash<QString, DoNotMailList::Entry> listed;
        for (const char* email : {"r2@x.org", "r5@x.org"})
            listed.insert(email, {email, DoNotMailList::Reason::Unsubscribed, QDateTime::currentDateTimeUtc(), 0, {}, {}});
        b.sender.setDoNotMail(listed);
        QSignalSpy reports(&b.sender, &BatchSender::stoppedEarly);
        b.startNew();
        b.play("ok");   // r1; r2 is passed by
        b.play("stop"); // r3, perhaps sent
        QCOMPARE(reports.size(), 1);
        const QString report = reports[0][0].toString();
        QVERIFY2(report.contains("1 of the 5 recipients has not received the message yet."), qPrintable(report));
    }

    // Which refusals say that the address does not exist: permanent ones
    // for the user, the domain or a domain without mail, nothing else.
    void noSuchAddress_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("enhanced");
        QTest::addColumn<bool>("means");
        QTest::newRow("no such user") << 550 << "5.1.1" << true;
        QTest::newRow("no such domain") << 550 << "5.1.2" << true;
        QTest::newRow("domain takes no mail") << 556 << "5.1.10" << true;
        QTest::newRow("mailbox full for now") << 452 << "4.2.2" << false;
        QTest::newRow("user unknown, for now") << 450 << "4.1.1" << false;
        QTest::newRow("policy") << 550 << "5.7.1" << false;
        QTest::newRow("spam") << 554 << "5.7.1" << false;
        QTest::newRow("bad address syntax") << 553 << "5.1.3" << false;
        QTest::newRow("without an enhanced code") << 550 << "" << false;
        QTest::newRow("a code that only begins alike") << 550 << "5.1.11" << false;
    }

    void noSuchAddress()
    {
        QFETCH(int, code);
        QFETCH(QString, enhanced);
        QFETCH(bool, means);
        QCOMPARE(UnknownAddresses::meansNoSuchAddress(code, enhanced), means);
    }

    // Going on past refusals: nothing is listed while the batch runs; once
    // it is done, the addresses that do not exist are there to offer, once
    // each, with the server's reply, and the policy refusal is not.
    void unknownAddressesAfterTheBatch()
    {
        QTemporaryDir dir;
        SendingOptions options;
        options.goOnPastRefusals = true;
        JournalledBatch b(dir.filePath("journal.sqlite"), 5, options);
        b.list.append(Recipient{"R1@x.org ", "Again", ""}); // the first address, once more
        QSignalSpy finished(&b.sender, &BatchSender::finished);
        b.startNew();
        using F = TransferInput::Failure;
        const auto refuse = [&](int code, const char* enhanced, const char* text) {
            b.transfer.progress(TransferInput::Connecting);
            b.transfer.progress(TransferInput::Sending);
            b.transfer.fail(F::Refused, code, enhanced, text);
        };
        refuse(550, "5.1.1", "<r1@x.org>: Recipient address rejected: User unknown");
        b.play("ok");
        refuse(554, "5.7.1", "<r3@x.org>: Relay access denied");
        refuse(550, "5.1.10", "<r4@x.org>: Recipient address has null MX");
        b.play("ok");
        QCOMPARE(finished.size(), 0);
        refuse(550, "5.1.1", "<R1@x.org>: Recipient address rejected: User unknown");
        QVERIFY(!b.sending);
        QCOMPARE(finished.size(), 1);
        UnknownAddresses unknown = b.sender.takeUnknownAddresses();
        QStringList found;
        for (const UnknownAddresses::Found& f : unknown.found())
            found << f.email + " | " + f.reply;
        QCOMPARE(found, (QStringList{"r1@x.org | 550 5.1.1 <r1@x.org>: Recipient address rejected: User unknown",
                                     "r4@x.org | 550 5.1.10 <r4@x.org>: Recipient address has null MX"}));
        QVERIFY2(unknown.question().startsWith("2 addresses do not exist. Add them to the do-not-mail list?"),
                 qPrintable(unknown.question()));
        const QList<DoNotMailList::Entry> entries = unknown.entries(QDateTime::currentDateTimeUtc());
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[0].reason, DoNotMailList::Reason::Bounced);
        QCOMPARE(entries[0].source, QStringLiteral("550 5.1.1 <r1@x.org>: Recipient address rejected: User unknown"));
        QCOMPARE(entries[0].batch, b.sender.batchId());
        // Nothing was put on the list by the batch itself.
        QVERIFY(DoNotMailList(b.journal.database()).entries().isEmpty());
        QVERIFY(b.sender.takeUnknownAddresses().isEmpty());
    }

    // Halted by a refusal (the default): Continue does not start with the
    // refused address again unless asked, or unless it was corrected.
    void continuingAfterARefusal_data()
    {
        QTest::addColumn<bool>("retryRefused");
        QTest::addColumn<bool>("corrected");
        QTest::addColumn<QStringList>("sentOnContinue");
        QTest::newRow("refused left alone") << false << false << QStringList{"r3@x.org", "r4@x.org"};
        QTest::newRow("refused tried again") << true << false << QStringList{"r2@x.org", "r3@x.org", "r4@x.org"};
        QTest::newRow("refused address corrected") << false << true << QStringList{"r2b@x.org", "r3@x.org", "r4@x.org"};
    }

    void continuingAfterARefusal()
    {
        QFETCH(bool, retryRefused);
        QFETCH(bool, corrected);
        QFETCH(QStringList, sentOnContinue);
        QTemporaryDir dir;
        JournalledBatch b(dir.filePath("journal.sqlite"), 4);
        b.startNew();
        b.play("ok");
        b.play("550");
        QVERIFY(!b.sending);
        if (corrected)
            b.list.setAt(2, Recipient{"r2b@x.org", "F2", "L2"});
        const auto earlier = b.journal.resumable(b.digest(), b.list.recipients());
        QVERIFY(earlier);
        QCOMPARE(earlier->refused, corrected ? QStringList() : QStringList{"r2@x.org (F2 L2)"});
        b.transfer.messages.clear();
        QVERIFY(b.startContinued(false, retryRefused));
        for (int i = 0; i < sentOnContinue.size(); ++i)
            b.play("ok");
        QVERIFY(!b.sending);
        QCOMPARE(b.recipientsSent(), sentOnContinue);
    }

    // The text corrected after part of the list had the mailing: a new
    // batch leaves out those who received an earlier version, or sends to
    // everyone; another mailing to the same list asks nothing.
    void earlierVersions_data()
    {
        QTest::addColumn<QString>("mailingAfter");
        QTest::addColumn<bool>("passOver");
        QTest::addColumn<int>("received");
        QTest::addColumn<QStringList>("sentAfter");
        const QStringList everyone{"r1@x.org", "r2@x.org", "r3@x.org", "r4@x.org"};
        QTest::newRow("to those who have not") << "same" << true << 3 << QStringList{"r4@x.org"};
        QTest::newRow("to everyone") << "same" << false << 3 << everyone;
        QTest::newRow("another mailing") << "another" << false << -1 << everyone;
        QTest::newRow("no mailing") << "" << false << -1 << everyone;
    }

    void earlierVersions()
    {
        QFETCH(QString, mailingAfter);
        QFETCH(bool, passOver);
        QFETCH(int, received);
        QFETCH(QStringList, sentAfter);
        QTemporaryDir dir;
        JournalledBatch b(dir.filePath("journal.sqlite"), 4);
        b.startNew();
        for (const char* step : {"ok", "ok", "stop"})
            b.play(step); // r3 perhaps has it: it counts as received
        b.message = QStringLiteral("Hello, corrected");
        if (mailingAfter != "same")
            b.mailing = mailingAfter;
        QVERIFY(!b.journal.resumable(b.digest(), b.list.recipients()));
        const auto versions = b.journal.earlierVersions(b.mailing, b.digest(), b.list.recipients());
        QCOMPARE(versions ? versions->received : -1, received);
        if (versions)
            QCOMPARE(versions->notReceived, 4 - received);
        b.transfer.messages.clear();
        b.startNew(passOver);
        for (int i = 0; i < sentAfter.size(); ++i)
            b.play("ok");
        QVERIFY(!b.sending);
        QCOMPARE(b.recipientsSent(), sentAfter);
        if (passOver) {
            QCOMPARE(b.outcomes(), (QStringList{"earlier", "earlier", "earlier", "sent"}));
            // Sent again unchanged: everyone has this version or an earlier one.
            QVERIFY(!b.journal.resumable(b.digest(), b.list.recipients()));
        }
    }

    // A process killed in the middle: the next one finds the batch
    // interrupted and the message under way uncertain.
    void continuingAfterACrash()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("journal.sqlite");
        {
            JournalledBatch b(path, 3);
            b.startNew();
            b.play("ok");
            b.transfer.progress(TransferInput::Connecting);
            b.transfer.progress(TransferInput::Sending);
            b.transfer.progress(TransferInput::WritingContent);
            // No end: the process is gone.
        }
        JournalledBatch b(path, 3);
        const auto earlier = b.journal.resumable(b.digest(), b.list.recipients());
        QVERIFY(earlier);
        QCOMPARE(earlier->batch.state, DeliveryJournal::State::Interrupted);
        QCOMPARE(earlier->batch.sent, 1);
        QCOMPARE(earlier->batch.uncertain, 1);
        QVERIFY(b.startContinued());
        b.play("ok");
        QCOMPARE(b.recipientsSent(), QStringList{"r3@x.org"});
        QVERIFY(!b.sending);
    }

    void whatCountsAsTheSameBatch_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("resumable");
        QTest::newRow("same list and message") << "none" << true;
        QTest::newRow("list mended: one address corrected") << "mend" << true;
        QTest::newRow("another list") << "list" << false;
        QTest::newRow("another message") << "message" << false;
        QTest::newRow("started over since") << "over" << false;
        QTest::newRow("finished: everyone has it") << "finish" << false;
    }

    void whatCountsAsTheSameBatch()
    {
        QFETCH(QString, change);
        QFETCH(bool, resumable);
        QTemporaryDir dir;
        JournalledBatch b(dir.filePath("journal.sqlite"), 3);
        b.startNew();
        b.play("ok");
        if (change == "finish") {
            b.play("ok");
            b.play("ok");
        } else {
            b.play("stop");
        }
        if (change == "mend")
            b.list.setAt(3, Recipient{"r3-corrected@x.org", "F3", "L3"});
        else if (change == "list")
            b.list.clear(), b.list.append(Recipient{"other@x.org", "", ""});
        else if (change == "message")
            b.message = "Another text";
        else if (change == "over")
            b.startNew(), b.sender.Stop();
        QCOMPARE(b.journal.resumable(b.digest(), b.list.recipients()).has_value(), resumable);
    }

    void pacingSpreadsMessagesEvenly_data()
    {
        QTest::addColumn<int>("pace");
        QTest::addColumn<int>("per");
        QTest::addColumn<std::int64_t>("interval");
        QTest::newRow("30 a minute") << 30 << int(SendingOptions::Per::Minute) << std::int64_t(2000);
        QTest::newRow("90 an hour") << 90 << int(SendingOptions::Per::Hour) << std::int64_t(40000);
        QTest::newRow("7 a minute: never faster") << 7 << int(SendingOptions::Per::Minute) << std::int64_t(8572);
    }

    void pacingSpreadsMessagesEvenly()
    {
        QFETCH(int, pace);
        QFETCH(int, per);
        QFETCH(std::int64_t, interval);
        QTemporaryDir dir;
        SendingOptions options;
        options.pace = pace;
        options.per = SendingOptions::Per(per);
        JournalledBatch b(dir.filePath("journal.sqlite"), 3, options);
        const std::int64_t start = b.clock.now;
        b.startNew();
        QCOMPARE(b.transfer.messages.size(), 1); // the first at once
        b.clock.advance(300);                    // the message took a while
        b.transfer.succeed();
        QCOMPARE(b.transfer.messages.size(), 1);
        QVERIFY(b.clock.isWaiting());
        QVERIFY(b.sender.progress().line(b.clock.now).contains("left"));
        b.play("ok"); // runs the wait, then message 2 goes through
        QCOMPARE(b.clock.now, start + interval);
        b.play("ok");
        QCOMPARE(b.clock.now, start + 2 * interval);
        QCOMPARE(b.clock.waits, (QList<std::int64_t>{interval - 300, interval}));
        QVERIFY(!b.sending);
    }

    void dailyCapHaltsThenContinues()
    {
        QTemporaryDir dir;
        SendingOptions options;
        options.dailyCap = 2;
        JournalledBatch b(dir.filePath("journal.sqlite"), 3, options);
        b.startNew();
        b.play("ok");
        b.clock.advance(60'000);
        b.play("ok");
        QVERIFY(!b.sending);
        QCOMPARE(b.transfer.messages.size(), 2);
        QVERIFY2(b.log.at(b.log.size() - 2).startsWith("The limit of 2 messages in 24 hours is reached. Sending goes on by itself at "),
                 qPrintable(b.log.at(b.log.size() - 2)));
        QVERIFY(b.log.constLast().startsWith("Sent: 2, "));
        QCOMPARE(b.journal.batch(b.sender.batchId())->state, DeliveryJournal::State::Capped);
        // Too early: halted again at once, nothing sent.
        b.clock.advance(3600'000);
        QVERIFY(b.startContinued());
        QVERIFY(!b.sending);
        QCOMPARE(b.transfer.messages.size(), 2);
        // A day after the first message, one more may go.
        b.clock.now += 24 * 3600'000;
        QVERIFY(b.startContinued());
        b.play("ok");
        QCOMPARE(b.recipientsSent().constLast(), QStringLiteral("r3@x.org"));
        QCOMPARE(b.outcomes(), (QStringList{"sent", "sent", "sent"}));
    }

    // Held by the daily limit or outside the sending hours: not an end.
    // The batch says when it may go on (the progress line and held()), the
    // journal keeps it to continue, and no stopped box is raised; without
    // a record to continue from, it stops as before.
    void heldBatchSaysWhenItGoesOn_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<bool>("journalled");
        QTest::addColumn<QString>("words");
        QTest::newRow("daily limit") << "cap" << true << "held by the daily limit: goes on at ";
        QTest::newRow("sending hours") << "hours" << true << "outside the sending hours: goes on at ";
        QTest::newRow("daily limit without a record") << "cap" << false << "stopped: ";
    }

    void heldBatchSaysWhenItGoesOn()
    {
        QFETCH(QString, rule);
        QFETCH(bool, journalled);
        QFETCH(QString, words);
        QTemporaryDir dir;
        SendingOptions options;
        // The window opens at the fake clock's hour and lasts a minute.
        const QDateTime start = QDateTime::fromMSecsSinceEpoch(FakeClock().now);
        const int minute = start.time().hour() * 60 + start.time().minute();
        if (rule == "cap")
            options.dailyCap = 2;
        else
            options.hours = SendingHours{minute, (minute + 1) % 1440};
        JournalledBatch b(dir.filePath("journal.sqlite"), 5, options);
        b.clock.now = start.addSecs(-start.time().second()).toMSecsSinceEpoch() - start.time().msec();
        QSignalSpy held(&b.sender, &BatchSender::held);
        QSignalSpy reports(&b.sender, &BatchSender::stoppedEarly);
        if (journalled) {
            b.startNew();
        } else {
            b.start();
        }
        b.play("ok");
        b.clock.advance(30'000);
        b.play("ok");
        if (rule == "hours")
            b.clock.advance(31'000); // past the window's end
        if (rule == "hours")
            b.play("ok");
        QVERIFY(!b.sending);
        const QString line = b.sender.progress().line(b.clock.nowMs());
        QVERIFY2(line.contains(QString::fromUtf8(" · ") + words), qPrintable(line));
        QCOMPARE(held.size(), journalled ? 1 : 0);
        QCOMPARE(reports.size(), journalled ? 0 : 1);
        if (!journalled)
            return;
        const std::int64_t at = held[0][0].toLongLong();
        // The limit: a day after the first message; the hours: the next day's opening.
        const std::int64_t expected = rule == "cap" ? b.clock.now - 30'000 + 24 * 3600'000LL
                                                    : QDateTime::fromMSecsSinceEpoch(FakeClock().now).addDays(1).toMSecsSinceEpoch()
                                                          - start.time().second() * 1000 - start.time().msec();
        QCOMPARE(at, expected);
        QCOMPARE(b.journal.batch(b.sender.batchId())->state, DeliveryJournal::State::Capped);
        // At that time, continued as Continue does, it goes on with the rest.
        b.clock.now = at;
        QVERIFY(b.startContinued());
        QVERIFY(b.sending);
        QCOMPARE(b.transfer.messages.size(), rule == "cap" ? 3 : 4);
    }

    // Killed while it waits: the files as they are on disk then are what a
    // new start finds. Every answer the server gave before the wait is in
    // them, so a message it accepted is "sent", never "uncertain".
    void outcomesAreOnDiskBeforeAWait_data()
    {
        QTest::addColumn<int>("pace");
        QTest::addColumn<int>("dailyCap");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("afterKill");
        QTest::newRow("pacing") << 30 << 0 << QStringList{"ok"} << QStringList{"sent", "pending", "pending"};
        QTest::newRow("back-off after try again later")
            << 0 << 0 << QStringList{"ok", "421c"} << QStringList{"sent", "pending", "pending"};
        QTest::newRow("daily limit") << 0 << 2 << QStringList{"ok", "ok"} << QStringList{"sent", "sent", "pending"};
    }

    void outcomesAreOnDiskBeforeAWait()
    {
        QFETCH(int, pace);
        QFETCH(int, dailyCap);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, afterKill);
        QTemporaryDir dir;
        SendingOptions options;
        options.goOnPastRefusals = true;
        options.pace = pace;
        options.dailyCap = dailyCap;
        JournalledBatch b(dir.filePath("journal.sqlite"), 3, options);
        b.startNew();
        for (const QString& step : steps)
            b.play(step);
        // Waiting (or halted at the limit, the window idle until Continue).
        QVERIFY(b.clock.isWaiting() || (dailyCap > 0 && !b.sending));
        QVERIFY(QDir().mkpath(dir.filePath("killed")));
        for (const char* suffix : {"", "-wal"}) {
            const QString name = QStringLiteral("journal.sqlite") + QLatin1String(suffix);
            if (QFile::exists(dir.filePath(name)))
                QVERIFY(QFile::copy(dir.filePath(name), dir.filePath("killed/" + name)));
        }
        DeliveryJournal started(dir.filePath("killed/journal.sqlite"));
        QVERIFY(started.open());
        QStringList found;
        const auto known = started.outcomes(b.sender.batchId());
        for (const Recipient& r : b.list.recipients())
            found << DeliveryJournal::outcomeText(known.value(Recipient::addressKey(r.email)));
        QCOMPARE(found, afterKill);
    }

    void stopEndsABackOff()
    {
        QTemporaryDir dir;
        SendingOptions options;
        options.goOnPastRefusals = true;
        JournalledBatch b(dir.filePath("journal.sqlite"), 2, options);
        b.startNew();
        b.play("421c");
        QVERIFY(b.clock.isWaiting());
        QVERIFY2(b.sender.progress().line(b.clock.now).contains("trying again in 30 s"),
                 qPrintable(b.sender.progress().line(b.clock.now)));
        b.sender.Stop();
        QVERIFY(!b.clock.isWaiting());
        QVERIFY(!b.sending);
        QCOMPARE(b.transfer.messages.size(), 1);
    }

    void progressLine_data()
    {
        QTest::addColumn<int>("sent");
        QTest::addColumn<int>("refused");
        QTest::addColumn<std::int64_t>("paceMs");
        QTest::addColumn<QString>("line");
        // 5,000 on the list, one message every 100 ms lately.
        QTest::newRow("rate of the recent messages") << 1234 << 1 << std::int64_t(0)
                                                     << QString::fromUtf8("1,234 of 5,000 sent · 1 refused · about 6 min left");
        QTest::newRow("slower pace wins") << 1234 << 0 << std::int64_t(2000)
                                          << QString::fromUtf8("1,234 of 5,000 sent · about 2 h 6 min left");
        QTest::newRow("nearly done") << 4999 << 0 << std::int64_t(0) << QString::fromUtf8("4,999 of 5,000 sent · about 1 s left");
    }

    void doneLine_data()
    {
        QTest::addColumn<int>("sent");
        QTest::addColumn<int>("refused");
        QTest::addColumn<int>("skipped");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("passedOver"); // had it before this run
        QTest::newRow("all sent") << 1234 << 0 << 0 << QString::fromUtf8("Done \u2014 1,234 sent") << 0;
        QTest::newRow("some refused") << 177 << 2 << 0 << QString::fromUtf8("Done \u2014 177 sent, 2 refused") << 0;
        QTest::newRow("refused and skipped") << 5 << 1 << 3 << QString::fromUtf8("Done \u2014 5 sent, 1 refused, 3 skipped") << 0;
        QTest::newRow("none sent") << 0 << 4 << 0 << QString::fromUtf8("Done \u2014 0 sent, 4 refused") << 0;
        // Sent to the 12 who had not: the line counts as the summary does.
        QTest::newRow("those who have not") << 12 << 0 << 0 << QString::fromUtf8("Done \u2014 12 sent, 8 passed over") << 8;
    }

    void doneLine()
    {
        QFETCH(int, sent);
        QFETCH(int, refused);
        QFETCH(int, skipped);
        QFETCH(QString, line);
        QFETCH(int, passedOver);
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        BatchProgress progress;
        progress.start(0, sent + refused + skipped + passedOver, passedOver);
        for (int i = 0; i < sent; ++i)
            progress.messageSent(i);
        for (int i = 0; i < refused; ++i)
            progress.messageRefused();
        for (int i = 0; i < skipped; ++i)
            progress.messageSkipped();
        const QString done = progress.doneLine();
        const QString summary = progress.summary(0);
        QLocale::setDefault(before);
        QCOMPARE(done, line);
        QVERIFY2(summary.startsWith(QStringLiteral("Sent: %1,").arg(QLocale(QLocale::English, QLocale::UnitedStates).toString(sent))),
                 qPrintable(summary));
    }

    void progressLine()
    {
        QFETCH(int, sent);
        QFETCH(int, refused);
        QFETCH(std::int64_t, paceMs);
        QFETCH(QString, line);
        struct EnglishNumbers
        {
            QLocale before;
            EnglishNumbers() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
            ~EnglishNumbers() { QLocale::setDefault(before); }
        } english;
        BatchProgress progress;
        progress.start(0, 5000, sent - 10);
        progress.setPaceIntervalMs(paceMs);
        for (int i = 0; i < 10; ++i)
            progress.messageSent(100 * i);
        for (int i = 0; i < refused; ++i)
            progress.messageRefused();
        QCOMPARE(progress.line(1000), line);
    }

    // The batch makes each message from what Send gave it: the mailing,
    // the parts encoded once and each recipient's own file, read for that
    // message. The transfer has each message's parts while it goes and
    // none once the batch has ended; the journal knows each message by its
    // Message-Id and own file; the first message is kept for the Sent folder.
    void messagesFromThePlan()
    {
        QTemporaryDir dir;
        JournalledBatch b(dir.filePath("journal.sqlite"), 3);
        QFile invoice(dir.filePath("0001.txt"));
        QVERIFY(invoice.open(QIODevice::WriteOnly));
        invoice.write("Invoice 1\n");
        invoice.close();
        for (int p = 1; p <= 3; ++p) {
            Recipient row = b.list.at(p);
            row.fieldNames = {"Invoice"};
            row.fieldValues = {QStringLiteral("%1.txt").arg(p, 4, 10, QLatin1Char('0'))};
            b.list.setAt(p, row);
        }
        const RecipientAttachment own{"Invoice", dir.path()};
        const QList<QByteArray> shared{"shared part"};
        const QList<QByteArray> pictures{"picture part"};
        const MailingContent content{"News", "Hello {First Name}", nullptr, "me@x.org", "Me", "", Unsubscribe{}, {}, {}};
        b.sender.setKeepsFirstMessage(true);
        b.start(BatchSender::newRun(b.journal, b.digest(), "me@x.org", "News", b.server, 25, b.list.recipients()),
                BatchMessages(content, shared, pictures, own));
        QCOMPARE(b.transfer.messages.size(), 1);
        const ScriptedTransfer::Message first = b.transfer.messages[0];
        QCOMPARE(first.headers.value("From"), QStringLiteral("Me <me@x.org>"));
        QCOMPARE(first.headers.value("Subject"), QStringLiteral("News"));
        QVERIFY2(first.body.contains("Hello F1"), qPrintable(first.body));
        // The shared file stays on the input; the recipient's own goes with this message alone.
        QCOMPARE(b.transfer.MessageInput()->AttachmentParts(), (QList<QByteArray>{shared[0]}));
        QCOMPARE(b.transfer.MessageInput()->takeOwnParts(), (QList<QByteArray>{own.partFor(b.list.at(1)).value()}));
        QCOMPARE(b.transfer.MessageInput()->RelatedParts(), pictures);
        b.play("ok");
        // r2's file is not there: its message cannot be made, and the batch ends.
        QVERIFY(!b.sending);
        QCOMPARE(b.transfer.messages.size(), 1);
        QVERIFY2(b.log.filter("Reason: The own attachment of r2@x.org, \"0002.txt\"").size() == 1, qPrintable(b.log.join('\n')));
        QVERIFY2(b.sender.progress().line(b.clock.now).endsWith("stopped: a message could not be made"),
                 qPrintable(b.sender.progress().line(b.clock.now)));
        QVERIFY(b.transfer.MessageInput()->AttachmentParts().isEmpty());
        QVERIFY(b.transfer.MessageInput()->RelatedParts().isEmpty());

        QString id = first.headers.value("Message-Id");
        QVERIFY(id.startsWith('<') && id.endsWith('>'));
        id = id.mid(1, id.size() - 2);
        const auto delivery = b.journal.deliveryWithMessageId(id);
        QVERIFY(delivery);
        QCOMPARE(delivery->email, QStringLiteral("r1@x.org"));
        QCOMPARE(b.journal.results(b.sender.batchId()).value(0).attachment, own.pathFor(b.list.at(1)));
        const QByteArray kept = b.sender.takeFirstMessage();
        QVERIFY2(kept.contains("Subject: News\r\n") && kept.contains("r1@x.org") && kept.contains(id.toUtf8()), kept.constData());
        QVERIFY(b.sender.takeFirstMessage().isEmpty());
    }

    // The state the batch is in after each step, as docs/ARCHITECTURE.md
    // draws it: "full" makes the journal's writes fail from then on,
    // "wait" lets the pending wait end, "goon" answers to go on without a
    // record; the other steps are those of play().
    void stateAsTheBatchGoes_data()
    {
        QTest::addColumn<int>("pace");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("states");
        QTest::newRow("to the end") << 0 << QStringList{"ok", "ok"} << QStringList{"Sending", "Idle"};
        QTest::newRow("paced") << 30 << QStringList{"ok", "wait", "ok"} << QStringList{"Waiting", "Sending", "Idle"};
        QTest::newRow("try again later") << 0 << QStringList{"421c", "wait", "ok", "ok"}
                                         << QStringList{"Waiting", "Sending", "Sending", "Idle"};
        QTest::newRow("refused, going on") << 0 << QStringList{"550", "ok"} << QStringList{"Sending", "Idle"};
        QTest::newRow("the connection lost") << 0 << QStringList{"lost"} << QStringList{"Halted"};
        QTest::newRow("stopped while it waits") << 30 << QStringList{"ok", "stop now"} << QStringList{"Waiting", "Halted"};
        QTest::newRow("the journal cannot record") << 0 << QStringList{"full", "ok", "goon", "ok"}
                                                   << QStringList{"Sending", "Holding", "Sending", "Idle"};
    }

    void stateAsTheBatchGoes()
    {
        QFETCH(int, pace);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, states);
        static const QStringList names{"Idle", "Sending", "Waiting", "Renewing", "Holding", "Ending", "Halted"};
        QTemporaryDir dir;
        SendingOptions options;
        options.goOnPastRefusals = true;
        options.pace = pace;
        JournalledBatch b(dir.filePath("journal.sqlite"), 2, options);
        QCOMPARE(names.at(int(b.sender.state())), QStringLiteral("Idle"));
        b.startNew();
        QCOMPARE(names.at(int(b.sender.state())), QStringLiteral("Sending"));
        std::unique_ptr<WritesFail> full;
        QStringList went;
        for (const QString& step : steps) {
            if (step == "full")
                full = std::make_unique<WritesFail>();
            else if (step == "wait")
                b.clock.runWait();
            else if (step == "goon")
                b.sender.goOnWithoutRecord();
            else if (step == "stop now")
                b.sender.Stop();
            else
                b.play(step);
            went << names.at(int(b.sender.state()));
        }
        QCOMPARE(went, states);
        QCOMPARE(b.sender.isRunning(), states.constLast() != "Idle" && states.constLast() != "Halted");
        QCOMPARE(b.sender.blnStop(), states.constLast() == "Halted");
    }

    void labelWithEmptyNames()
    {
        Batch b(0);
        b.list.append(Recipient{"a@x.org", "", ""});
        b.start();
        b.transfer.progress(TransferInput::Sending);
        QCOMPARE(b.log.constLast(), QStringLiteral("Sending to a@x.org ( )..."));
    }
};

QTEST_GUILESS_MAIN(tst_BatchSender)
#include "tst_batchsender.moc"
