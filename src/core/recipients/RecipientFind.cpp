#include "core/recipients/RecipientFind.h"

#include "core/recipients/RecipientListModel.h"

#include <QElapsedTimer>

RecipientFind::RecipientFind(const RecipientListModel* list, QObject* parent)
    : QObject(parent)
    , m_list(list)
{
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &RecipientFind::findSlice);
    // A look under way is begun again after any change of the list.
    for (auto changed : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(list, changed, this, &RecipientFind::listChanged);
    connect(list, &QAbstractItemModel::modelReset, this, &RecipientFind::listChanged);
    connect(list, &QAbstractItemModel::dataChanged, this, &RecipientFind::listChanged);
}

void RecipientFind::setSlicingForTests(qsizetype atOnce, qsizetype sliceRows)
{
    m_foundAtOnce = atOnce;
    m_sliceRows = sliceRows;
}

bool RecipientFind::rowHolds(const RecipientListModel& list, int position, const QString& text)
{
    for (int column = 0; column < list.columnCount(); ++column)
        if (list.field(position, column).contains(text, Qt::CaseInsensitive))
            return true;
    return false;
}

bool RecipientFind::holds(int position) const
{
    if (m_rowsValid && position >= 1 && position <= m_rows.size())
        return m_rows.testBit(position - 1);
    return m_list && rowHolds(*m_list, position, m_found);
}

void RecipientFind::cancel()
{
    m_timer.stop();
    m_next = -1;
    m_rows = QBitArray();
}

void RecipientFind::find(const QString& text)
{
    if (m_next >= 0 && text == m_looking)
        return;
    m_timer.stop();
    m_next = -1;
    m_looking = text;
    if (!m_list || text.isEmpty() || m_list->count() <= m_foundAtOnce) {
        // Each row is looked at as the views ask for it.
        m_found = text;
        emit finished();
        return;
    }
    m_rows = QBitArray(m_list->count());
    m_next = 0;
    m_timer.start();
}

void RecipientFind::listChanged()
{
    if (m_next >= 0) {
        m_rows = QBitArray(m_list->count());
        m_next = 0;
    }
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
    qsizetype end = m_sliceRows > 0 ? std::min(count, m_next + m_sliceRows) : count;
    for (qsizetype row = m_next; row < end; ++row) {
        if (rowHolds(*m_list, static_cast<int>(row) + 1, m_looking))
            m_rows.setBit(row);
        if (m_sliceRows == 0 && (row & 1023) == 1023 && clock.elapsed() >= SliceMs)
            end = row + 1;
    }
    m_next = end;
    if (m_next < count)
        return;
    m_timer.stop();
    m_next = -1;
    m_found = m_looking;
    // What was found is read while finished() is handled; after that a row
    // is looked at as it is asked for, since the list may change.
    m_rowsValid = true;
    emit finished();
    m_rowsValid = false;
    m_rows = QBitArray();
}
