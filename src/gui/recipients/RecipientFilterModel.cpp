/*
 * Filters, sorts and decorates the rows of a RecipientListModel for the view. The find text and
 * the marked-only flag are the whole filter state, and changing either one runs filterAcceptsRow
 * again over the rows. Filtering and sorting read the list directly by its 1-based positions, so a
 * source row gets 1 added before each lookup.
 */
#include "gui/recipients/RecipientFilterModel.h"

#include "core/recipients/RecipientListModel.h"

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
        switch (static_cast<RecipientListModel::Mark>(QSortFilterProxyModel::data(index, RecipientListModel::MarkRole).toInt())) {
        case RecipientListModel::Mark::Invalid: return m_invalidIcon;
        case RecipientListModel::Mark::Duplicate: return m_duplicateIcon;
        case RecipientListModel::Mark::Listed: return m_listedIcon;
        case RecipientListModel::Mark::None: break;
        }
        // An unmarked address shows no icon; the source model is not asked for one.
        return QVariant();
    }
    return QSortFilterProxyModel::data(index, role);
}

void RecipientFilterModel::setFindText(const QString& text)
{
    if (text == m_find)
        return;
    m_find = text;
    invalidateRowsFilter();
}

void RecipientFilterModel::setMarkedOnly(bool markedOnly)
{
    if (markedOnly == m_markedOnly)
        return;
    m_markedOnly = markedOnly;
    invalidateRowsFilter();
}

void RecipientFilterModel::marksChanged()
{
    // Marks decide which rows pass only in the marked-only view, so otherwise a costly refilter of
    // a long list is spared.
    if (m_markedOnly)
        invalidateRowsFilter();
}

bool RecipientFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_find.isEmpty() && !m_markedOnly)
        return true;
    const auto* list = qobject_cast<const RecipientListModel*>(sourceModel());
    // Rows of another kind of model, or below a parent, pass unfiltered.
    if (!list || sourceParent.isValid())
        return true;
    if (m_markedOnly && list->markAt(sourceRow + 1) == RecipientListModel::Mark::None)
        return false;
    if (m_find.isEmpty())
        return true;
    // One matching column is enough, and case does not matter.
    for (int column = 0; column < list->columnCount(); ++column)
        if (list->field(sourceRow + 1, column).contains(m_find, Qt::CaseInsensitive))
            return true;
    return false;
}

bool RecipientFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // On the stored texts: no copy of a row for each comparison.
    const auto* list = qobject_cast<const RecipientListModel*>(sourceModel());
    if (!list)
        return QSortFilterProxyModel::lessThan(left, right);
    const int order = list->field(left.row() + 1, left.column())
                          .compare(list->field(right.row() + 1, right.column()), Qt::CaseInsensitive);
    // Equal texts fall back to list order: rows 2 and 5 holding the same name compare as 2 before
    // 5.
    return order != 0 ? order < 0 : left.row() < right.row();
}
