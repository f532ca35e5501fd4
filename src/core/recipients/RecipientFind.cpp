/*
 * Searches the rows of a RecipientListModel for a text and keeps one bit a row in step with the
 * model's signals. find() either ends at once, leaving holds() to read rows on demand, or starts a
 * timer whose findSlice() turns fill m_rows; the last turn moves them to m_holds and emits
 * finished(). A small change is met twice: before it m_kept is put aside, after it the bits are
 * mended and m_kept restored. Resets and large inserts end in lookAgain() instead.
 */
#include "core/recipients/RecipientFind.h"

#include "core/recipients/RecipientListModel.h"

#include <QElapsedTimer>

#include <algorithm>
#include <utility>

RecipientFind::RecipientFind(const RecipientListModel* list, QObject* parent)
    : QObject(parent)
    , m_list(list)
{
    // With no interval the timer fires once a turn of the event loop, so input and painting come
    // between slices.
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &RecipientFind::findSlice);
    // Told before any view reads the changed rows: what was found is not
    // read for them until it is brought up to date.
    connect(list, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex&, int first, int last) { aboutToInsert(first, last); });
    connect(list, &QAbstractItemModel::rowsAboutToBeRemoved, this, &RecipientFind::aboutToChange);
    connect(list, &RecipientListModel::rowAboutToChange, this, &RecipientFind::aboutToChange);
    connect(list, &QAbstractItemModel::modelAboutToBeReset, this, &RecipientFind::aboutToReset);
    connect(list, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) { inserted(first, last); });
    connect(list, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) { removed(first, last); });
    connect(list, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
                // The marks change without the fields.
                if (roles.isEmpty() || roles.contains(Qt::DisplayRole))
                    changed(topLeft.row(), bottomRight.row());
            });
    connect(list, &QAbstractItemModel::modelReset, this, &RecipientFind::lookAgain);
}

void RecipientFind::setSlicingForTests(qsizetype atOnce, qsizetype sliceRows)
{
    m_foundAtOnce = atOnce;
    m_sliceRows = sliceRows;
}

bool RecipientFind::longList() const
{
    return m_list && m_list->count() > m_foundAtOnce;
}

bool RecipientFind::rowHolds(const RecipientListModel& list, int position, const QString& text)
{
    for (int column = 0; column < list.columnCount(); ++column)
        if (list.field(position, column).contains(text, Qt::CaseInsensitive))
            return true;
    return false;
}

// A row whose bit cannot be trusted, as during a change, is read from the list itself. Positions
// count from 1 and bits from 0: position 3 is m_holds[2].
bool RecipientFind::holds(int position) const
{
    if (m_found.isEmpty())
        return true;
    if (m_kept && position >= 1 && static_cast<size_t>(position) <= m_holds.size())
        return m_holds[static_cast<size_t>(position) - 1];
    if (m_again)
        return true;
    return m_list && rowHolds(*m_list, position, m_found);
}

void RecipientFind::restartLook()
{
    m_rows.assign(static_cast<size_t>(m_list->count()), false);
    m_next = 0;
    m_timer.start();
}

void RecipientFind::cancel()
{
    // While m_again is set, holds() answers true for every row, and only a finished look ends
    // that. So the look is not dropped but turned back to the text shown.
    if (m_again) {
        // The rows of the text shown are still to be known.
        if (m_next >= 0 && m_looking != m_found) {
            m_looking = m_found;
            restartLook();
        }
        return;
    }
    m_timer.stop();
    m_next = -1;
    m_rows.clear();
}

void RecipientFind::find(const QString& text)
{
    if (m_next >= 0 && text == m_looking)
        return;
    m_timer.stop();
    m_next = -1;
    m_looking = text;
    if (!m_list || text.isEmpty() || !longList()) {
        // Each row is looked at as the views ask for it.
        m_found = text;
        m_kept = false;
        m_again = false;
        m_holds.clear();
        emit finished();
        return;
    }
    // m_found and m_holds stay those of the last look until this one ends, so views go on showing
    // its rows.
    restartLook();
}

void RecipientFind::aboutToChange()
{
    m_keeping = m_kept;
    m_kept = false;
}

void RecipientFind::aboutToInsert(int first, int last)
{
    // Many rows are looked through in slices rather than as they come.
    if (last - first + 1 <= m_foundAtOnce) {
        aboutToChange();
        return;
    }
    // With the usual limit, 50000 new rows are still tested as they come, while 50001 lead here.
    // m_again matters only with a text: an empty one holds everywhere.
    m_kept = false;
    m_anew = true;
    m_again = m_again || !m_found.isEmpty();
}

void RecipientFind::aboutToReset()
{
    m_kept = false;
    m_anew = true;
    m_again = m_again || !m_found.isEmpty();
}

bool RecipientFind::keptThrough()
{
    // A change the list did not announce leaves what was found unkept.
    return std::exchange(m_keeping, false);
}

void RecipientFind::inserted(int first, int last)
{
    if (m_anew) {
        lookAgain();
        return;
    }
    // A look under way has its bits shifted with the rows. Rows 10 to 12 added with m_next at 100
    // move it to 103 and are tested here; rows added at or after m_next are left to a later slice.
    if (m_next >= 0) {
        m_rows.insert(m_rows.begin() + first, static_cast<size_t>(last - first + 1), false);
        if (first < m_next)
            m_next += last - first + 1; // the new rows are looked at now
        for (int row = first; row <= last && row < m_next; ++row)
            m_rows[static_cast<size_t>(row)] = rowHolds(*m_list, row + 1, m_looking);
    }
    if (!keptThrough())
        return;
    std::vector<bool> added;
    for (int row = first; row <= last; ++row)
        added.push_back(rowHolds(*m_list, row + 1, m_found));
    m_holds.insert(m_holds.begin() + first, added.begin(), added.end());
    m_kept = true;
}

void RecipientFind::removed(int first, int last)
{
    if (m_next >= 0) {
        m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
        // Only removed rows already looked at count: with m_next at 100, removing rows 90 to 109
        // takes off 10 and leaves 90.
        if (first < m_next)
            m_next -= std::min<qsizetype>(m_next, last + 1) - first;
    }
    if (!keptThrough())
        return;
    m_holds.erase(m_holds.begin() + first, m_holds.begin() + last + 1);
    m_kept = true;
}

void RecipientFind::changed(int first, int last)
{
    // Asked once before the loop, since keptThrough() clears the flag it reads.
    const bool keep = keptThrough();
    for (int row = first; row <= last; ++row) {
        if (m_next > row)
            m_rows[static_cast<size_t>(row)] = rowHolds(*m_list, row + 1, m_looking);
        if (keep)
            m_holds[static_cast<size_t>(row)] = rowHolds(*m_list, row + 1, m_found);
    }
    m_kept = keep;
}

void RecipientFind::lookAgain()
{
    m_anew = false;
    m_keeping = false;
    m_holds.clear();
    m_kept = false;
    if (m_next >= 0) {
        restartLook(); // the look under way, from the start
        return;
    }
    if (m_found.isEmpty() || !longList()) {
        // A short list is looked at row by row as it is shown.
        if (std::exchange(m_again, false))
            emit finished();
        return;
    }
    m_again = true;
    m_looking = m_found;
    restartLook();
}

void RecipientFind::findSlice()
{
    if (m_next < 0 || !m_list) {
        m_timer.stop();
        return;
    }
    const qsizetype count = m_list->count();
    QElapsedTimer clock;
    clock.start();
    // Without a set slice the clock decides, read only after each 1024th row to keep it cheap. If
    // SliceMs have passed at row 1023, the slice ends there and the next begins at row 1024.
    qsizetype end = m_sliceRows > 0 ? std::min(count, m_next + m_sliceRows) : count;
    for (qsizetype row = m_next; row < end; ++row) {
        m_rows[static_cast<size_t>(row)] = rowHolds(*m_list, static_cast<int>(row) + 1, m_looking);
        if (m_sliceRows == 0 && (row & 1023) == 1023 && clock.elapsed() >= SliceMs)
            end = row + 1;
    }
    m_next = end;
    if (m_next < count)
        return;
    // All state is settled before finished() is emitted, so a slot calling holds() or find() meets
    // the new result.
    m_timer.stop();
    m_next = -1;
    m_again = false;
    m_found = m_looking;
    m_holds = std::move(m_rows);
    m_rows.clear();
    m_kept = true;
    emit finished();
}
