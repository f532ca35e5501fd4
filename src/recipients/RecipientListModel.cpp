/*
 * Holds the recipients as a table, one row each, together with the selection over them. Callers
 * name a recipient by a position that counts from 1, while Qt rows count from 0, so the methods
 * convert between the two. Changes to the rows are announced with the matching Qt notifications,
 * which keep attached views, proxies and the selection in step.
 */
#include "RecipientListModel.h"

RecipientListModel::RecipientListModel(QObject* parent)
    : QAbstractTableModel(parent)
    , m_selection(this)
{
}

int RecipientListModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so a valid parent gets 0.
    return parent.isValid() ? 0 : count();
}

int RecipientListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RecipientListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::AccessibleTextRole)
        return QVariant();
    const Recipient& row = m_rows.at(index.row());
    switch (index.column()) {
    case EmailColumn: return row.email;
    case FirstNameColumn: return row.firstName;
    case LastNameColumn: return row.lastName;
    default: return QVariant();
    }
}

QVariant RecipientListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QVariant();
    // The order must follow the column numbers, since the section is used as the index.
    static const char* const headings[] = {"E-Mail Address", "First Name", "Last Name"};
    switch (role) {
    case Qt::DisplayRole: return QString::fromLatin1(headings[section]);
    case ColumnKeyRole: return QStringLiteral("i%1").arg(section + 1);
    case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default: return QVariant();
    }
}

void RecipientListModel::setAt(int position, const Recipient& recipient)
{
    // The position must lie within 1 and the row count; it is not checked here.
    m_rows[position - 1] = recipient;
    emit dataChanged(index(position - 1, 0), index(position - 1, ColumnCount - 1));
}

void RecipientListModel::insertAt(int position, const Recipient& recipient)
{
    beginInsertRows(QModelIndex(), position - 1, position - 1);
    m_rows.insert(position - 1, recipient);
    endInsertRows();
}

void RecipientListModel::appendAll(QList<Recipient> recipients)
{
    if (recipients.isEmpty())
        return;
    // The last row is inclusive: 3 recipients added to 5 take rows 5 to 7. An empty list returned
    // above, since its last row would come before its first.
    beginInsertRows(QModelIndex(), count(), count() + static_cast<int>(recipients.size()) - 1);
    // An empty model takes over the given list without moving its records one by one.
    if (m_rows.isEmpty())
        m_rows = std::move(recipients);
    else
        m_rows.append(std::move(recipients));
    endInsertRows();
}

void RecipientListModel::removeAt(int position)
{
    beginRemoveRows(QModelIndex(), position - 1, position - 1);
    m_rows.removeAt(position - 1);
    endRemoveRows();
}

void RecipientListModel::clear()
{
    beginResetModel();
    m_rows.clear();
    m_rows.squeeze();
    endResetModel();
}

void RecipientListModel::select(int position)
{
    if (!isValidPosition(position)) {
        m_selection.clear();
        return;
    }
    // The whole row is selected because selectedPosition asks for selectedRows, which reports only
    // rows selected in full.
    m_selection.setCurrentIndex(index(position - 1, 0),
                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int RecipientListModel::selectedPosition() const
{
    const QModelIndexList rows = m_selection.selectedRows();
    // 0 means that nothing is selected, as positions begin at 1.
    return rows.isEmpty() ? 0 : rows.constFirst().row() + 1;
}
