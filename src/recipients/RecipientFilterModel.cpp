/*
 * Sits between a recipient list and its view, choosing the rows that show and answering the
 * decoration role of the address column itself. setFindText stores the text and has the rows
 * tested again through filterAcceptsRow, while data hands the other roles and columns to the base
 * class. Sorting ignores case and works on the displayed text.
 */
#include "RecipientFilterModel.h"

#include "RecipientListModel.h"

#include <QApplication>
#include <QStyle>

RecipientFilterModel::RecipientFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setSortCaseSensitivity(Qt::CaseInsensitive);
    setSortRole(Qt::DisplayRole);
    if (QStyle* style = QApplication::style()) {
        m_invalidIcon = style->standardIcon(QStyle::SP_MessageBoxWarning);
        m_duplicateIcon = style->standardIcon(QStyle::SP_MessageBoxInformation);
    }
}

QVariant RecipientFilterModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::DecorationRole && index.column() == RecipientListModel::EmailColumn) {
        switch (static_cast<RecipientListModel::Mark>(QSortFilterProxyModel::data(index, RecipientListModel::MarkRole).toInt())) {
        case RecipientListModel::Mark::Invalid: return m_invalidIcon;
        case RecipientListModel::Mark::Duplicate: return m_duplicateIcon;
        case RecipientListModel::Mark::None: break;
        }
        return QVariant();
    }
    return QSortFilterProxyModel::data(index, role);
}

void RecipientFilterModel::setFindText(const QString& text)
{
    // Setting the same text again returns here, before the filter runs over the whole list.
    if (text == m_find)
        return;
    m_find = text;
    invalidateRowsFilter();
}

bool RecipientFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_find.isEmpty())
        return true;
    const auto* list = qobject_cast<const RecipientListModel*>(sourceModel());
    if (!list || sourceParent.isValid())
        return true;
    // List positions count from 1 and source rows from 0, so source row 0 is read as position 1.
    const Recipient& row = list->at(sourceRow + 1);
    return row.email.contains(m_find, Qt::CaseInsensitive) || row.firstName.contains(m_find, Qt::CaseInsensitive)
           || row.lastName.contains(m_find, Qt::CaseInsensitive);
}
