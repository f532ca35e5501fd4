/*
 * Keeps the changes made to the recipient list as steps that can be undone and done again. An
 * editing method checks that the list may be changed, changes the model and hands push() a step
 * holding what is needed to reverse it. m_done splits the queue: steps before it are in effect,
 * those from it on can be redone. A step's position fits only the list as it stood around that
 * step, so steps are undone and redone strictly in order.
 */
#include "core/recipients/RecipientListHistory.h"

#include <QCoreApplication>

#include <utility>

// One change, able to undo and redo itself on the list.
struct RecipientListHistory::Step
{
    enum class Kind { Insert, Change, Delete, Add, Replace, RemoveDuplicates };
    Kind kind;
    int position = 0;              // Insert, Change, Delete: the row; Add: the first added
    Recipient before;              // Change, Delete
    Recipient after;               // Insert, Change
    // The rows the list does not hold now, taken out of it and back as the
    // step is undone and done again: Add, the rows added, once undone;
    // Replace, the list before (while done) or after (while undone);
    // RemoveDuplicates, the list before.
    RecipientRows rows;

    // The one extra stands for the step itself: a change weighs 1, a replace that took out 500
    // rows weighs 501.
    qsizetype heldRows() const { return rows.size() + 1; }

    QString name() const
    {
        switch (kind) {
        case Kind::Insert: return QCoreApplication::translate("RecipientListHistory", "Insert");
        case Kind::Change: return QCoreApplication::translate("RecipientListHistory", "Change");
        case Kind::Delete: return QCoreApplication::translate("RecipientListHistory", "Delete");
        case Kind::Add: return QCoreApplication::translate("RecipientListHistory", "Import");
        case Kind::Replace: return QCoreApplication::translate("RecipientListHistory", "Import");
        case Kind::RemoveDuplicates: return QCoreApplication::translate("RecipientListHistory", "Remove Duplicates");
        }
        return {};
    }

    // Selects where the change is seen.
    void undo(RecipientListModel& list)
    {
        switch (kind) {
        case Kind::Insert:
            list.removeAt(position);
            // If the last row went, the row now last is selected: undoing an insert at 5 of 5
            // selects 4. In an emptied list this is select(0), which clears the selection.
            list.select(std::min(position, list.count()));
            return;
        case Kind::Change:
            list.setAt(position, before);
            list.select(position);
            return;
        case Kind::Delete:
            list.insertAt(position, before);
            list.select(position);
            return;
        case Kind::Add:
            // The import was added at the end, so everything from its first row on belongs to it.
            rows = list.takeFrom(position);
            list.select(list.count());
            return;
        case Kind::Replace: {
            // The list is emptied before the other rows go in, and the two trade places: if 3 rows
            // were replaced by 5, the step holds 3 while done and 5 while undone.
            RecipientRows listAfter = list.takeAll();
            list.appendAll(std::exchange(rows, std::move(listAfter)));
            list.select(list.count());
            return;
        }
        case Kind::RemoveDuplicates:
            list.clear();
            // A copy goes to the list, because redo() does not fill rows again and a later undo
            // needs them.
            list.appendAll(RecipientRows(rows));
            list.select(list.count());
            return;
        }
    }

    void redo(RecipientListModel& list)
    {
        switch (kind) {
        case Kind::Insert:
            list.insertAt(position, after);
            list.select(position);
            return;
        case Kind::Change:
            list.setAt(position, after);
            list.select(position);
            return;
        case Kind::Delete:
            list.removeAt(position);
            list.select(std::min(position, list.count()));
            return;
        case Kind::Add:
            list.appendAll(std::exchange(rows, RecipientRows()));
            list.select(list.count());
            return;
        case Kind::Replace: {
            RecipientRows listBefore = list.takeAll();
            list.appendAll(std::exchange(rows, std::move(listBefore)));
            list.select(list.count());
            return;
        }
        case Kind::RemoveDuplicates:
            // Which rows went is not stored: undo() put the same list back, so working out the
            // duplicates again removes the same rows.
            list.removeDuplicates();
            return;
        }
    }
};

RecipientListHistory::RecipientListHistory(RecipientListModel* list, QObject* parent)
    : QObject(parent)
    , m_list(list)
{
}

// Defined here, where Step is complete, as destroying the unique_ptrs in m_steps requires.
RecipientListHistory::~RecipientListHistory() = default;

void RecipientListHistory::push(std::unique_ptr<Step> step)
{
    // What was undone is gone once something new is done.
    while (static_cast<int>(m_steps.size()) > m_done)
        m_steps.pop_back();
    m_steps.push_back(std::move(step));
    ++m_done;
    trim();
    emit changed();
}

// Runs from push(), when all steps are in effect, so lowering m_done with each step taken from the
// front keeps it right. The newest step stays whatever it weighs: a replace holding 3,000,000 rows
// pushes out all others but can itself be undone.
void RecipientListHistory::trim()
{
    qsizetype held = 0;
    for (const auto& step : m_steps)
        held += step->heldRows();
    while (m_steps.size() > 1 && (m_steps.size() > MostSteps || held > MostHeldRows)) {
        held -= m_steps.front()->heldRows();
        m_steps.pop_front();
        --m_done;
    }
}

void RecipientListHistory::insert(int position, const Recipient& recipient)
{
    // Position count() + 1 is allowed and adds at the end.
    if (!changeable() || position < 1 || position > m_list->count() + 1)
        return;
    m_list->insertAt(position, recipient);
    auto step = std::make_unique<Step>();
    step->kind = Step::Kind::Insert;
    step->position = position;
    step->after = recipient;
    push(std::move(step));
}

void RecipientListHistory::change(int position, const Recipient& recipient)
{
    if (!changeable() || !m_list->isValidPosition(position))
        return;
    auto step = std::make_unique<Step>();
    step->kind = Step::Kind::Change;
    step->position = position;
    step->before = m_list->at(position);
    step->after = recipient;
    m_list->setAt(position, recipient);
    push(std::move(step));
}

void RecipientListHistory::remove(int position)
{
    if (!changeable() || !m_list->isValidPosition(position))
        return;
    auto step = std::make_unique<Step>();
    step->kind = Step::Kind::Delete;
    step->position = position;
    step->before = m_list->at(position);
    m_list->removeAt(position);
    push(std::move(step));
}

void RecipientListHistory::appendAll(RecipientRows rows)
{
    if (!changeable() || rows.isEmpty())
        return;
    auto step = std::make_unique<Step>();
    step->kind = Step::Kind::Add;
    // Taken before the append: with 10 rows in the list the added ones begin at 11, where undo()
    // cuts.
    step->position = m_list->count() + 1;
    m_list->appendAll(std::move(rows));
    push(std::move(step));
}

// Empty rows are accepted, unlike in appendAll(): the list is then emptied, and that can be
// undone.
void RecipientListHistory::replaceAll(RecipientRows rows)
{
    if (!changeable())
        return;
    auto step = std::make_unique<Step>();
    step->kind = Step::Kind::Replace;
    step->rows = m_list->takeAll();
    m_list->appendAll(std::move(rows));
    push(std::move(step));
}

int RecipientListHistory::removeDuplicates()
{
    if (!changeable())
        return 0;
    // While a long look at the list is under way the published duplicate count is 0, so it has to
    // be finished before the count is asked for.
    m_list->finishMarks();
    if (m_list->duplicateCount() == 0)
        return 0;
    auto step = std::make_unique<Step>();
    step->kind = Step::Kind::RemoveDuplicates;
    step->rows = m_list->rows();
    const int removed = m_list->removeDuplicates();
    push(std::move(step));
    return removed;
}

void RecipientListHistory::undo()
{
    if (!changeable() || !canUndo())
        return;
    // Lowered first, so that m_done is the index of the step to undo: with 3 done, step 2 is
    // undone and is then the next for redo().
    --m_done;
    m_steps[static_cast<size_t>(m_done)]->undo(*m_list);
    emit changed();
}

void RecipientListHistory::redo()
{
    if (!changeable() || !canRedo())
        return;
    m_steps[static_cast<size_t>(m_done)]->redo(*m_list);
    ++m_done;
    emit changed();
}

QString RecipientListHistory::undoText() const
{
    return canUndo() ? tr("Undo %1").arg(m_steps[static_cast<size_t>(m_done - 1)]->name()) : tr("Undo");
}

QString RecipientListHistory::redoText() const
{
    return canRedo() ? tr("Redo %1").arg(m_steps[static_cast<size_t>(m_done)]->name()) : tr("Redo");
}
