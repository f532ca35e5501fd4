/*
 * Drives SendController through sends that go to part of a recipient list, with a DeliveryJournal
 * on disk in a temporary directory. A test fills a snapshot, calls next(), answers the question if
 * one comes back, and calls next() again on the same controller to reach a plan. The checks then
 * compare the plan with what the journal holds for that batch. Tests about a second send first
 * leave a batch behind through partBatch, so the later controller can learn of it from the journal
 * alone.
 */
#include "core/batch/SendController.h"
#include "TestEnvironment.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

using Kind = SendController::Question::Kind;
using Outcome = DeliveryJournal::Outcome;
using Part = DeliveryJournal::Part;

// Ten rows, m1 to m10, and a snapshot that passes every check.
struct Fields
{
    RecipientRows rows;
    MessageAttachments attachments;
    SendController::Snapshot snapshot;

    // The snapshot points at this object's own rows and attachments and its lambda refers to the
    // caller's journal. A copied Fields would still point into the first one, so pass it by
    // reference and let the journal outlive it.
    explicit Fields(DeliveryJournal& journal)
    {
        // Names count from 1 and list indexes from 0, so m3 sits at index 2 and m10 at index 9.
        for (int i = 1; i <= 10; ++i)
            rows.append(Recipient{QStringLiteral("m%1@example.org").arg(i), "M", QString::number(i)});
        snapshot.subject = "Hello";
        snapshot.text = "News.";
        snapshot.senderEmail = "me@example.org";
        snapshot.server = "smtp.example.org";
        snapshot.portText = "587";
        snapshot.recipients = &rows;
        snapshot.attachments = &attachments;
        snapshot.mailingId = "m1";
        snapshot.journal = [&journal] { return &journal; };
    }
    // Rows 3, 5 and 9 selected.
    void selectThreeFiveNine()
    {
        snapshot.part = Part::Selected;
        // Indexes, not row numbers: 2, 4 and 8 are m3, m5 and m9.
        snapshot.partRows = {2, 4, 8};
    }
    void wholeList()
    {
        snapshot.part = Part::Whole;
        snapshot.partRows.clear();
    }
};

// Gives a step as one line, for failure messages and for direct comparison in the last two tests.
// A question shows its kind as a number and only the first line of its text; "work" stands for
// whatever alternative is left over.
QString describe(const SendController::Step& step)
{
    if (const auto* question = std::get_if<SendController::Question>(&step))
        return QStringLiteral("question %1: %2").arg(int(question->kind)).arg(question->text.section('\n', 0, 0));
    if (const auto* refusal = std::get_if<SendController::Refusal>(&step))
        return "refused: " + refusal->text;
    if (std::holds_alternative<SendController::Abandoned>(step))
        return "abandoned";
    return std::holds_alternative<SendController::Plan>(step) ? "plan" : "work";
}

// The addresses of the batch's rows, in their order.
QStringList batchRows(DeliveryJournal& journal, std::int64_t batch)
{
    QStringList out;
    for (const DeliveryJournal::Result& r : journal.results(batch))
        out << r.email.section('@', 0, 0);
    return out;
}

// A batch for rows 3, 5 and 9 with m3 sent, ended so.
std::int64_t partBatch(DeliveryJournal& journal, Fields& fields, DeliveryJournal::State state, const QString& sent)
{
    fields.selectThreeFiveNine();
    // This controller ends with the function, so nothing it remembers can reach the controller a
    // test makes next.
    SendController controller;
    const SendController::Step step = controller.next(fields.snapshot);
    // No batch exists without a plan; callers check for a result above 0 before going on.
    if (!std::holds_alternative<SendController::Plan>(step))
        return 0;
    const std::int64_t batch = std::get<SendController::Plan>(step).run.batch;
    int position = 0;
    for (const qsizetype row : fields.snapshot.partRows) {
        const Recipient r = fields.rows.at(row);
        // Counts every chosen row, sent or not, starting from 1. With only m9 sent, its position
        // would still be 3.
        ++position;
        // Splitting on commas compares whole names, so "m1" would not match m10. Rows that are not
        // named get no record and remain to be sent.
        if (sent.split(',').contains(r.email.section('@', 0, 0)))
            journal.record({batch, position, r, Outcome::Sent, 1, 250, {}, {}});
    }
    journal.endBatch(batch, state);
    return batch;
}

} // namespace

class tst_PartSend : public QObject
{
    Q_OBJECT

private slots:
    // The batch holds the chosen rows and no other, says which part it was
    // for, and the batch goes through just those rows of the list.
    void batchForTheChosenRows_data()
    {
        // The enum travels as an int and is cast back in the test, so it needs no metatype
        // declaration.
        QTest::addColumn<int>("part");
        QTest::newRow("selected") << int(Part::Selected);
        QTest::newRow("shown") << int(Part::Shown);
    }

    void batchForTheChosenRows()
    {
        QFETCH(int, part);
        // Declared before the journal, so it is destroyed after it and the directory outlives the
        // object using its file.
        QTemporaryDir dir;
        DeliveryJournal journal(dir.filePath("journal.sqlite"));
        QVERIFY(journal.open());
        Fields fields(journal);
        fields.snapshot.part = Part(part);
        fields.snapshot.partRows = {2, 4, 8};
        SendController controller;
        const SendController::Step step = controller.next(fields.snapshot);
        // QVERIFY2 leaves the test on failure, so the std::get below is reached only with a plan.
        QVERIFY2(std::holds_alternative<SendController::Plan>(step), qPrintable(describe(step)));
        const SendController::Plan& plan = std::get<SendController::Plan>(step);
        QCOMPARE(plan.rows, (QList<qsizetype>{2, 4, 8}));
        QCOMPARE(batchRows(journal, plan.run.batch), (QStringList{"m3", "m5", "m9"}));
        QCOMPARE(journal.batch(plan.run.batch)->part, Part(part));
        // Position 1 of the result is list index 4, which is m5.
        QCOMPARE(SendController::rowsOf(fields.rows, plan.rows).toList().at(1).email, QStringLiteral("m5@example.org"));
    }

    // Continue takes up only the batch's own rows, whichever Send is
    // pressed: the rest of the list does not join it.
    void continueGoesOnWithItsOwnRows_data()
    {
        QTest::addColumn<bool>("pressWhole");
        QTest::newRow("the whole list's Send") << true;
        QTest::newRow("the same rows selected") << false;
    }

    void continueGoesOnWithItsOwnRows()
    {
        QFETCH(bool, pressWhole);
        QTemporaryDir dir;
        DeliveryJournal journal(dir.filePath("journal.sqlite"));
        QVERIFY(journal.open());
        Fields fields(journal);
        const std::int64_t batch = partBatch(journal, fields, DeliveryJournal::State::Stopped, "m3");
        QVERIFY(batch > 0);
        // Otherwise the selection made inside partBatch is still in force, since it worked on this
        // same Fields.
        if (pressWhole)
            fields.wholeList();
        SendController again;
        const SendController::Step question = again.next(fields.snapshot);
        QVERIFY2(std::holds_alternative<SendController::Question>(question), qPrintable(describe(question)));
        const DeliveryJournal::Resumable& earlier = std::get<SendController::Question>(question).earlier;
        QCOMPARE(std::get<SendController::Question>(question).kind, Kind::ContinueBatch);
        // Counted within the batch of three: m3 is sent, m5 and m9 remain. The other seven rows of
        // the list do not count, even when the whole list is pressed.
        QCOMPARE(earlier.alreadySent, 1);
        QCOMPARE(earlier.remaining, 2);
        QCOMPARE(earlier.batch.part, Part::Selected);
        // The answer is kept in the controller, so the next call must go to the same object.
        again.answerContinue(SendController::ContinueChoice::Continue);
        const SendController::Step step = again.next(fields.snapshot);
        QVERIFY2(std::holds_alternative<SendController::Plan>(step), qPrintable(describe(step)));
        const SendController::Plan& plan = std::get<SendController::Plan>(step);
        QCOMPARE(plan.run.batch, batch);
        QVERIFY(plan.run.continuing);
        // The row already sent stays in the plan; it is the known outcome for m3, checked next,
        // that tells it apart.
        QCOMPARE(plan.rows, (QList<qsizetype>{2, 4, 8}));
        QCOMPARE(plan.run.known.value("m3@example.org"), Outcome::Sent);
        QCOMPARE(batchRows(journal, batch), (QStringList{"m3", "m5", "m9"}));
    }

    // After a batch for part of the list, the whole list's Send knows who
    // has this very version: it asks, counting them, and sends to the rest.
    void laterWholeSendKnowsWhoHasIt_data()
    {
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("passedOver");
        QTest::addColumn<int>("pending");
        // Ten rows less the three passed over leaves 7 pending.
        QTest::newRow("three have it, the others") << "m3,m5,m9" << "have not"
                                                   << "3 recipients already received this mailing." << "m3,m5,m9" << 7;
        // Nobody is passed over, so all ten are pending.
        QTest::newRow("three have it, everyone") << "m3,m5,m9" << "everyone"
                                                 << "3 recipients already received this mailing." << "" << 10;
    }

    void laterWholeSendKnowsWhoHasIt()
    {
        QFETCH(QString, sent);
        QFETCH(QString, answer);
        QFETCH(QString, question);
        QFETCH(QString, passedOver);
        QFETCH(int, pending);
        QTemporaryDir dir;
        DeliveryJournal journal(dir.filePath("journal.sqlite"));
        QVERIFY(journal.open());
        Fields fields(journal);
        const std::int64_t batch = partBatch(journal, fields, DeliveryJournal::State::Done, sent);
        QVERIFY(batch > 0);
        fields.wholeList();
        SendController whole;
        const SendController::Step step = whole.next(fields.snapshot);
        QVERIFY2(std::holds_alternative<SendController::Question>(step), qPrintable(describe(step)));
        const SendController::Question& asked = std::get<SendController::Question>(step);
        // The earlier batch ended as Done, so there is nothing to continue and the question is
        // about the version instead.
        QCOMPARE(asked.kind, Kind::EarlierVersion);
        QCOMPARE(asked.text.section('\n', 0, 0), question);
        // These counts are fixed here, not taken from the data columns, so a new data row must
        // also have three recipients sent.
        QCOMPARE(asked.versions.received, 3);
        QCOMPARE(asked.versions.notReceived, 7);
        QCOMPARE(SendController::haveNotText(asked.versions), QStringLiteral("Send to the 7 Who Have Not"));
        whole.answerEarlier(answer == "everyone" ? SendController::EarlierChoice::Everyone
                                                 : SendController::EarlierChoice::ThoseWhoHaveNot);
        const SendController::Step planned = whole.next(fields.snapshot);
        QVERIFY2(std::holds_alternative<SendController::Plan>(planned), qPrintable(describe(planned)));
        const SendController::Plan& plan = std::get<SendController::Plan>(planned);
        QVERIFY(plan.run.batch > batch);
        // A plan for the whole list names no rows, even when some are passed over. Those show up
        // in the journal as Earlier, which is why the loop below reads the results.
        QVERIFY(plan.rows.isEmpty());
        QCOMPARE(journal.batch(plan.run.batch)->part, Part::Whole);
        QStringList over;
        int stillPending = 0;
        for (const DeliveryJournal::Result& r : journal.results(plan.run.batch)) {
            if (r.outcome == Outcome::Earlier)
                over << r.email.section('@', 0, 0);
            stillPending += r.outcome == Outcome::Pending ? 1 : 0;
        }
        QCOMPARE(over.join(','), passedOver);
        QCOMPARE(stillPending, pending);
    }

    // Part of the rows a finished batch for part of the list went to, sent
    // to again: they all have it, and Send again is asked as for the list.
    void thoseWhoAllHaveItAreAskedAgain()
    {
        QTemporaryDir dir;
        DeliveryJournal journal(dir.filePath("journal.sqlite"));
        QVERIFY(journal.open());
        Fields fields(journal);
        QVERIFY(partBatch(journal, fields, DeliveryJournal::State::Done, "m3,m5,m9") > 0);
        fields.snapshot.part = Part::Shown;
        // Indexes 4 and 8 are m5 and m9, both sent before. The part is Shown while the earlier
        // batch was Selected, so the match cannot rest on the same kind of part.
        fields.snapshot.partRows = {4, 8};
        SendController again;
        QCOMPARE(describe(again.next(fields.snapshot)),
                 QStringLiteral("question %1: All 2 recipients already received this mailing. Send it to them again?")
                     .arg(int(Kind::AlreadyReceived)));
    }

    // The list changed under a question so that the chosen rows are not
    // there: nothing goes.
    void rowsGoneUnderAQuestion()
    {
        QTemporaryDir dir;
        DeliveryJournal journal(dir.filePath("journal.sqlite"));
        QVERIFY(journal.open());
        Fields fields(journal);
        fields.selectThreeFiveNine();
        // The list ends at index 9, so 12 is missing while 2 and 4 are still there. One missing
        // row is enough to abandon the send.
        fields.snapshot.partRows = {2, 4, 12};
        SendController controller;
        QCOMPARE(describe(controller.next(fields.snapshot)), QStringLiteral("abandoned"));
        // The step is given up before a batch is started, so the journal has no trace of it.
        QVERIFY(journal.recentBatches(5).isEmpty());
    }
};

// Runs on a QCoreApplication, so no display is needed. The Q_OBJECT class is defined in this .cpp,
// hence the moc include after it.
QTEST_GUILESS_MAIN(tst_PartSend)
#include "tst_partsend.moc"
