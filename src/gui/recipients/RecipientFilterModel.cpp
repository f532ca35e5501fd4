/*
 * Narrows the recipients to the rows that pass the find text, the marked-only switch and the
 * wanted value of one column, and gives the address column an icon for its mark. Marks and values
 * apply at once, while a find text goes to a RecipientFind whose finished signal leads to
 * applyFind(). Each change that counts ends in refilter().
 */
#include "gui/recipients/RecipientFilterModel.h"

#include "core/recipients/RecipientListModel.h"
#include "gui/recipients/RecipientOrderModel.h"

#include <QApplication>
#include <QStyle>

RecipientFilterModel::RecipientFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    if (QStyle* style = QApplication::style()) {
        m_invalidIcon = style->standardIcon(QStyle::SP_MessageBoxWarning);
        m_duplicateIcon = style->standardIcon(QStyle::SP_MessageBoxInformation);
        m_listedIcon = style->standardIcon(QStyle::SP_BrowserStop);
    }
}

QVariant RecipientFilterModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::DecorationRole && index.column() == RecipientListModel::EmailColumn) {
        // Asked of the base class, which passes the role on to the source model.
        switch (static_cast<RecipientListModel::Mark>(QSortFilterProxyModel::data(index, RecipientListModel::MarkRole).toInt())) {
        case RecipientListModel::Mark::Invalid: return m_invalidIcon;
        case RecipientListModel::Mark::Duplicate: return m_duplicateIcon;
        case RecipientListModel::Mark::Listed: return m_listedIcon;
        case RecipientListModel::Mark::None: break;
        }
        return QVariant();
    }
    return QSortFilterProxyModel::data(index, role);
}

void RecipientFilterModel::setFindText(const QString& text)
{
    const auto* order = qobject_cast<const RecipientOrderModel*>(sourceModel());
    const RecipientListModel* list = order ? order->list() : nullptr;
    // A finder belongs to one list, so another list behind the order model gets a new one.
    if (list && (!m_finder || m_finder->list() != list)) {
        m_finder = std::make_unique<RecipientFind>(list);
        connect(m_finder.get(), &RecipientFind::finished, this, &RecipientFilterModel::applyFind);
    }
    if (!m_finder) {
        if (text == m_find)
            return;
        m_find = text;
        refilter();
        return;
    }
    // m_find is what the rows show now; a look still under way for another text must not replace
    // it.
    if (text == m_find) {
        // Typed back to what is shown.
        m_finder->cancel();
        return;
    }
    m_finder->find(text);
}

void RecipientFilterModel::applyFind()
{
    m_find = m_finder->text();
    refilter();
}

void RecipientFilterModel::setMarkedOnly(bool markedOnly)
{
    if (markedOnly == m_markedOnly)
        return;
    m_markedOnly = markedOnly;
    refilter();
}

void RecipientFilterModel::setFieldValue(int column, const QString& value)
{
    // Folded once here and compared with cells folded the same way, so " BONN" finds "Bonn".
    // Without a column the value is emptied, so that switching off twice counts as no change.
    const QString folded = column >= 0 ? value.trimmed().toCaseFolded() : QString();
    if (column < 0)
        column = -1;
    if (column == m_valueColumn && folded == m_value)
        return;
    m_valueColumn = column;
    m_value = folded;
    refilter();
}

void RecipientFilterModel::marksChanged()
{
    if (m_markedOnly)
        refilter();
}

bool RecipientFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_find.isEmpty() && !m_markedOnly && m_valueColumn < 0)
        return true;
    const auto* order = qobject_cast<const RecipientOrderModel*>(sourceModel());
    if (!order || sourceParent.isValid())
        return true;
    const RecipientListModel* list = order->list();
    // Positions in the list count from 1, rows from 0: list row 0 is position 1.
    const int position = order->listRow(sourceRow) + 1;
    if (m_markedOnly && list->markAt(position) == RecipientListModel::Mark::None)
        return false;
    // A column the list does not have lets no row through.
    if (m_valueColumn >= 0
        && (m_valueColumn >= list->columnCount() || list->field(position, m_valueColumn).trimmed().toString().toCaseFolded() != m_value))
        return false;
    if (m_find.isEmpty())
        return true;
    // The finder's result holds only for its own list; otherwise the row itself is searched.
    return m_finder && m_finder->list() == list ? m_finder->holds(position) : RecipientFind::rowHolds(*list, position, m_find);
}

void RecipientFilterModel::refilter()
{
    // The rows are laid out anew in one pass: removing and inserting them
    // range by range costs a pass over the rows for each range, which on a
    // long list with scattered matches is minutes.
    m_refiltering = true;
    invalidate();
    // The rows are taken now, while what the look found can be read.
    rowCount();
    m_refiltering = false;
    emit filterApplied();
}
