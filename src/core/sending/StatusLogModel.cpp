/*
 * Serves a flat list of status lines to Qt views, which follow its changes through the begin and
 * end calls.
 */
#include "core/sending/StatusLogModel.h"

int StatusLogModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant StatusLogModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole || role == Qt::ToolTipRole)
        return m_lines.at(index.row());
    return QVariant();
}

void StatusLogModel::append(const QString& line)
{
    // With 3 lines held, first and last are both 3, the new line's row.
    beginInsertRows(QModelIndex(), count(), count());
    m_lines.append(line);
    endInsertRows();
}

void StatusLogModel::clear()
{
    beginResetModel();
    m_lines.clear();
    endResetModel();
}
