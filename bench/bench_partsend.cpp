// Send to part of a long list: narrowing the view to a field's value, reading
// the rows shown, recording a batch for them, and the whole list's Send
// afterwards, which looks up who already has it. Prints what each step took
// and the memory it added.
#include "core/recipients/RecipientListModel.h"
#include "core/batch/SendController.h"
#include "gui/recipients/RecipientListView.h"
#include "MemoryProbe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Taken from nanoseconds, so steps shorter than a millisecond still show a fraction.
double ms(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// Runs the journal's work on a long list to its end, as the window's progress box does.
SendController::Step settled(SendController& controller, const SendController::Snapshot& snapshot)
{
    // Each turn asks the controller for its next step. Recording, looking up and continuing are
    // run here until step() returns false, then answered with true so that the controller can go
    // on. Any other step, such as a Plan or a Question, ends the loop and goes to the caller
    // unanswered.
    for (;;) {
        SendController::Step step = controller.next(snapshot);
        if (const auto* work = std::get_if<SendController::Recording>(&step)) {
            while (work->recording->step()) {
            }
            controller.answerRecording(true);
        } else if (const auto* lookup = std::get_if<SendController::LookingUp>(&step)) {
            while (lookup->lookup->step()) {
            }
            controller.answerLookingUp(true);
        } else if (const auto* going = std::get_if<SendController::Continuing>(&step)) {
            while (going->continuation->step()) {
            }
            controller.answerContinuing(true);
        } else {
            return step;
        }
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // Settings and data of its own, never the user's.
    QTemporaryDir dir;
    // Set before the application and the list exist, so that nothing looks up the user's folders
    // first.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath("data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath("config")));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 1000000;
    RecipientListModel list;
    {
        // Even rows get "Board" and odd rows "Choir", so the default million gives 500,000 rows to
        // narrow to. The rows are moved into the list, which spares a second copy of them in the
        // memory measured later.
        RecipientRows rows;
        rows.setFieldNames({"Group"});
        rows.reserve(count);
        for (int i = 0; i < count; ++i)
            rows.append(QStringLiteral("member.%1@example-choir.org").arg(i), u"Member", u"Choir",
                        QStringList{i % 2 ? QStringLiteral("Choir") : QStringLiteral("Board")});
        list.appendAll(std::move(rows));
    }
    // Done before the timer starts, so it isn't charged to the narrowing.
    list.finishMarks();
    RecipientListView view(&list);
    QElapsedTimer timer;

    timer.start();
    // ColumnCount is the index just past the fixed columns, which is where Group, the only field,
    // stands.
    view.showValueOnly(RecipientListModel::ColumnCount, QStringLiteral("Board"));
    const double narrow = ms(timer);
    // The baseline is taken after the narrowing, so partPeak covers reading the rows shown and
    // recording the batch, but not the filter.
    MemoryProbe::resetPeak();
    const double before = MemoryProbe::residentMiB();
    timer.restart();
    const QList<qsizetype> shown = view.shownRows();
    const double readShown = ms(timer);

    DeliveryJournal journal(dir.filePath(QStringLiteral("journal.sqlite")));
    if (!journal.open())
        return 1;
    MessageAttachments attachments;
    SendController::Snapshot snapshot;
    snapshot.subject = QStringLiteral("Board meeting");
    snapshot.text = QStringLiteral("News.");
    snapshot.senderEmail = QStringLiteral("me@example.org");
    snapshot.server = QStringLiteral("smtp.example.org");
    snapshot.portText = QStringLiteral("587");
    // The snapshot holds plain pointers to the rows and attachments, and its journal function
    // returns a pointer too; list, attachments and journal must outlive both sends.
    snapshot.recipients = &list.rows();
    snapshot.attachments = &attachments;
    snapshot.mailingId = QStringLiteral("m1");
    // A question would end settled() before it reached a Plan, leaving batch at 0 and the program
    // returning 2.
    snapshot.sending.askBeforeLargeBatch = false;
    snapshot.journal = [&journal] { return &journal; };
    snapshot.part = DeliveryJournal::Part::Shown;
    snapshot.partRows = shown;

    timer.restart();
    std::int64_t batch = 0;
    {
        // The controller lives in this block only, so its clean-up falls within the time read
        // below.
        SendController part;
        const SendController::Step step = settled(part, snapshot);
        if (const auto* plan = std::get_if<SendController::Plan>(&step))
            batch = plan->run.batch;
    }
    const double record = ms(timer);
    const double partPeak = MemoryProbe::peakMiB() - before;
    if (!batch)
        return 2;
    // Everyone of the part sent to, as a finished batch leaves it.
    QSqlQuery q(journal.database().connection());
    // No mail goes out: the outcomes are written straight into the journal, over its own
    // connection, before the batch is closed as Done.
    q.exec(QStringLiteral("UPDATE deliveries SET outcome='sent' WHERE batch=%1").arg(batch));
    journal.endBatch(batch, DeliveryJournal::State::Done);

    // Subject, text and mailingId stay as they were; only the part changes. The list in shown is
    // separate, so its size can still be printed after the clear.
    snapshot.part = DeliveryJournal::Part::Whole;
    snapshot.partRows.clear();
    MemoryProbe::resetPeak();
    const double beforeWhole = MemoryProbe::residentMiB();
    timer.restart();
    // A new controller carries nothing over from the first send, so what it finds out about the
    // part has to come from the journal.
    SendController whole;
    const SendController::Step asked = settled(whole, snapshot);
    const double lookUp = ms(timer);
    const auto* question = std::get_if<SendController::Question>(&asked);
    std::printf("list rows:                         %d\n", count);
    std::printf("narrowed to Group \"Board\":         %.1f ms (%lld rows shown)\n", narrow, qlonglong(shown.size()));
    std::printf("rows shown read for Send:          %.1f ms\n", readShown);
    std::printf("batch for the rows shown recorded: %.1f ms, peak +%.1f MiB\n", record, partPeak);
    // Only the first line of the question is printed, to keep the report to one line a step.
    std::printf("whole list's Send, looked up:      %.1f ms, peak +%.1f MiB: %s\n", lookUp, MemoryProbe::peakMiB() - beforeWhole,
                question ? qPrintable(question->text.section('\n', 0, 0)) : "no question");
    return 0;
}
