/*
 * Puts the rows of a recipient list in the order of one column's text and leaves the list itself
 * as it is. Two arrays hold the order: m_toList gives the list row for a row shown here,
 * m_fromList is its inverse, and both empty stand for the list's own order. Each change of order
 * or list raises m_generation and, when a column is sorted, leads to startSort(). That copies the
 * column's text and sorts it, in place for a short list and on a worker thread for a long one.
 * apply() then swaps the new order in as a layout change.
 */
#include "gui/recipients/RecipientOrderModel.h"

#include "core/recipients/RecipientListModel.h"

#include <QThread>

#include <algorithm>
#include <numeric>
#include <string_view>

namespace {

// One value shared by every model of the process, kept in a function so that tests can change it
// at run time.
int& atOnceRows()
{
    static int rows = RecipientOrderModel::AtOnceRows;
    return rows;
}

// Rows whose change is reported one by one; a larger change reports all rows.
constexpr int RowsToldApart = 64;

} // namespace

RecipientOrderModel::RecipientOrderModel(RecipientListModel* list, QObject* parent)
    : QAbstractProxyModel(parent)
    , m_list(list)
{
    QAbstractProxyModel::setSourceModel(list);
    m_later.setSingleShot(true);
    m_later.setInterval(0);
    connect(&m_later, &QTimer::timeout, this, &RecipientOrderModel::startSort);

    connect(list, &QAbstractItemModel::rowsAboutToBeInserted, this, [this](const QModelIndex&, int first, int last) {
        if (m_resetting)
            return;
        // New rows keep their places while there is no order. In a sorted view they go to the end,
        // and the sort that listChanged() asks for puts them where they belong.
        if (m_toList.empty())
            beginInsertRows(QModelIndex(), first, last);
        else // at the end until sorted again
            beginInsertRows(QModelIndex(), int(m_toList.size()), int(m_toList.size()) + last - first);
    });
    connect(list, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        if (m_resetting)
            return;
        if (!m_toList.empty()) {
            const int added = last - first + 1;
            // Rows at or behind the insertion move down before the new ones are added. With
            // m_toList {2, 0, 1} and one row inserted at 1 this gives {3, 0, 2}, then {3, 0, 2,
            // 1}.
            for (int& row : m_toList)
                row += row >= first ? added : 0;
            for (int row = first; row <= last; ++row)
                m_toList.push_back(row);
            rebuildFromList();
        }
        endInsertRows();
        listChanged();
    });
    connect(list, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex&, int first, int last) {
        if (m_resetting)
            return;
        // The kind of removal is settled here, because m_fromList still matches the list only
        // before the rows go; rowsRemoved then closes what was begun.
        if (m_toList.empty()) {
            beginRemoveRows(QModelIndex(), first, last);
            m_removal = Removal::AsTheList;
        } else if (first == last) {
            const int row = rowOf(first);
            beginRemoveRows(QModelIndex(), row, row);
            m_toList.erase(m_toList.begin() + row);
            m_removal = Removal::OneRow;
        } else {
            // Rows scattered over the order: shown again from the start.
            beginResetModel();
            m_removal = Removal::Reset;
        }
    });
    connect(list, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int, int last) {
        // None means the removal was not announced here, as during a reset of the list, so there
        // is nothing to end. The exchange also clears the kind for the next removal.
        switch (std::exchange(m_removal, Removal::None)) {
        case Removal::None: return;
        case Removal::AsTheList: endRemoveRows(); break;
        case Removal::OneRow:
            // The removed row has already left m_toList, so only the numbers behind it close up.
            // Removing list row 0 from {2, 0, 1} leaves {2, 1}, which becomes {1, 0}.
            for (int& row : m_toList)
                row -= row > last ? 1 : 0;
            rebuildFromList();
            endRemoveRows();
            break;
        case Removal::Reset:
            m_toList.clear();
            m_fromList.clear();
            endResetModel();
            break;
        }
        listChanged();
    });
    connect(list, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
                if (m_resetting)
                    return;
                const int rows = bottomRight.row() - topLeft.row() + 1;
                if (m_toList.empty()) {
                    emit dataChanged(index(topLeft.row(), topLeft.column()),
                                     index(bottomRight.row(), bottomRight.column()), roles);
                } else if (rows <= RowsToldApart) {
                    // Neighbouring list rows can lie far apart here, so a single range from the
                    // first to the last would not cover them.
                    for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
                        emit dataChanged(index(rowOf(row), topLeft.column()), index(rowOf(row), bottomRight.column()),
                                         roles);
                } else {
                    emit dataChanged(index(0, topLeft.column()), index(rowCount() - 1, bottomRight.column()), roles);
                }
                const bool textChanged = roles.isEmpty() || roles.contains(Qt::DisplayRole) || roles.contains(Qt::EditRole);
                // Only new text in the sorted column can move a row; a change of another role or
                // column needs no sort.
                if (m_column >= topLeft.column() && m_column <= bottomRight.column() && textChanged)
                    listChanged();
            });
    connect(list, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
    connect(list, &QAbstractItemModel::columnsAboutToBeInserted, this,
            [this](const QModelIndex&, int first, int last) { beginInsertColumns(QModelIndex(), first, last); });
    connect(list, &QAbstractItemModel::columnsInserted, this, [this] { endInsertColumns(); });
    connect(list, &QAbstractItemModel::columnsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) { beginRemoveColumns(QModelIndex(), first, last); });
    connect(list, &QAbstractItemModel::columnsRemoved, this, [this] { endRemoveColumns(); });
    connect(list, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        beginResetModel();
        // Row changes the list reports during its reset are ignored, as they would nest inside the
        // reset begun here.
        m_resetting = true;
    });
    connect(list, &QAbstractItemModel::modelReset, this, [this] {
        m_toList.clear();
        m_fromList.clear();
        // Cleared before listChanged(), since startSort() does nothing while it is set.
        m_resetting = false;
        endResetModel();
        listChanged();
    });
}

RecipientOrderModel::~RecipientOrderModel()
{
    // The worker posts its result to this object, so the object must outlive it. A result already
    // queued is dropped when the object goes.
    if (m_worker)
        m_worker->wait();
}

void RecipientOrderModel::setAtOnceRowsForTests(int rows)
{
    atOnceRows() = rows;
}

bool RecipientOrderModel::isOrdering() const
{
    // After a change of list or order this stays true until apply() has taken in a sort of the
    // current generation.
    return m_column >= 0 && m_sorted != m_generation;
}

void RecipientOrderModel::setOrder(int column, Qt::SortOrder order)
{
    m_column = column;
    m_order = order;
    ++m_generation;
    // The list's own order needs no sort. A worker still running finds its generation outdated and
    // its rows are dropped.
    if (column < 0) {
        apply({});
        return;
    }
    startSort();
}

void RecipientOrderModel::listChanged()
{
    ++m_generation;
    if (m_column < 0)
        return;
    if (m_list->count() <= atOnceRows())
        startSort();
    else
        m_later.start();
}

void RecipientOrderModel::startSort()
{
    if (m_column < 0 || m_resetting)
        return;
    if (m_worker)
        return; // sorted again once the running one is done
    // The column's texts, copied: the worker never reads the list itself.
    const int count = m_list->count();
    // All texts lie end to end, and starts holds one entry more than there are rows, so that the
    // last text has an end too. "ab", "" and "c" give "abc" with starts 0, 2, 2, 3.
    std::vector<char16_t> texts;
    std::vector<std::uint32_t> starts;
    starts.reserve(size_t(count) + 1);
    for (int row = 0; row < count; ++row) {
        starts.push_back(std::uint32_t(texts.size()));
        const QStringView text = m_list->field(row + 1, m_column);
        texts.insert(texts.end(), text.utf16(), text.utf16() + text.size());
    }
    starts.push_back(std::uint32_t(texts.size()));
    const quint64 generation = m_generation;
    const bool descending = m_order == Qt::DescendingOrder;
    const auto sort = [descending](const std::vector<char16_t>& t, const std::vector<std::uint32_t>& s) {
        std::vector<int> rows = sortedRows(t, s);
        // Reversing turns rows with equal text around as well: "b", "a", "B" sort to rows 1, 0, 2
        // ascending and 2, 0, 1 descending.
        if (descending)
            std::reverse(rows.begin(), rows.end());
        return rows;
    };
    if (count <= atOnceRows()) {
        apply(sort(texts, starts));
        return;
    }
    m_worker.reset(QThread::create([this, sort, generation, texts = std::move(texts), starts = std::move(starts)] {
        std::vector<int> rows = sort(texts, starts);
        QMetaObject::invokeMethod(
            this,
            [this, generation, rows = std::move(rows)]() mutable {
                // The result is posted from inside the thread, which may not have ended yet; a
                // QThread must not be destroyed while it runs. It is released before startSort()
                // below, which would otherwise return at once.
                m_worker->wait();
                m_worker.reset();
                if (generation == m_generation)
                    apply(std::move(rows));
                else
                    startSort(); // the list or the order changed meanwhile
            },
            Qt::QueuedConnection);
    }));
    m_worker->start();
}

std::vector<int> RecipientOrderModel::sortedRows(const std::vector<char16_t>& texts, const std::vector<std::uint32_t>& starts)
{
    std::vector<char16_t> folded(texts.size());
    // Folded one UTF-16 unit at a time, so the length stays the same and starts fits the folded
    // text too. Halves of surrogate pairs are left as they are.
    std::transform(texts.begin(), texts.end(), folded.begin(), [](char16_t c) {
        return QChar::isSurrogate(c) ? c : static_cast<char16_t>(QChar::toCaseFolded(char32_t(c)));
    });
    const size_t count = starts.empty() ? 0 : starts.size() - 1;
    std::vector<int> rows(count);
    std::iota(rows.begin(), rows.end(), 0);
    const auto text = [&folded, &starts](int row) {
        return std::u16string_view(folded.data() + starts[size_t(row)], starts[size_t(row) + 1] - starts[size_t(row)]);
    };
    // Compares code units, not by the rules of a language: "é" comes after "z". Equal texts fall
    // back on the list row, because std::sort does not keep their order by itself.
    std::sort(rows.begin(), rows.end(), [&text](int a, int b) {
        const int order = text(a).compare(text(b));
        return order != 0 ? order < 0 : a < b;
    });
    return rows;
}

void RecipientOrderModel::apply(std::vector<int> toList)
{
    // Such an order would name rows the list does not have or leave some out. An empty one passes,
    // as it stands for the list's own order.
    if (!toList.empty() && toList.size() != size_t(m_list->count()))
        return; // made for another length of the list
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Fetched after the announcement, since listeners may create persistent indexes in answer to
    // it.
    const QModelIndexList before = persistentIndexList();
    QList<int> listRows;
    listRows.reserve(before.size());
    // Remembered as list rows while the old order still holds, then looked up in the new one.
    // Going from {2, 0, 1} to {1, 0, 2}, an index on row 0 stands for list row 2 and moves to row
    // 2.
    for (const QModelIndex& index : before)
        listRows.append(index.isValid() ? listRow(index.row()) : -1);
    m_toList = std::move(toList);
    rebuildFromList();
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        after.append(listRows[i] < 0 ? QModelIndex() : index(rowOf(listRows[i]), before[i].column()));
    changePersistentIndexList(before, after);
    // Set before the signals, so that whoever asks isOrdering() in answer to them hears that the
    // order is in place.
    m_sorted = m_generation;
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    emit ordered();
}

void RecipientOrderModel::rebuildFromList()
{
    if (m_toList.empty()) {
        m_fromList.clear();
        return;
    }
    m_fromList.assign(m_toList.size(), 0);
    for (size_t row = 0; row < m_toList.size(); ++row)
        m_fromList[size_t(m_toList[row])] = int(row);
}

QModelIndex RecipientOrderModel::mapToSource(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid() || proxyIndex.row() >= rowCount())
        return QModelIndex();
    return m_list->index(listRow(proxyIndex.row()), proxyIndex.column());
}

QModelIndex RecipientOrderModel::mapFromSource(const QModelIndex& sourceIndex) const
{
    // With an order in place, a list row beyond its length, such as one just added, has no row
    // here until the order has taken it in.
    if (!sourceIndex.isValid() || (!m_fromList.empty() && size_t(sourceIndex.row()) >= m_fromList.size()))
        return QModelIndex();
    return index(rowOf(sourceIndex.row()), sourceIndex.column());
}

QModelIndex RecipientOrderModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex RecipientOrderModel::parent(const QModelIndex&) const
{
    return QModelIndex();
}

int RecipientOrderModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // A sorted model counts its own rows, so the number changes with m_toList between the begin
    // and end calls, not when the list changes.
    return m_toList.empty() ? m_list->rowCount() : int(m_toList.size());
}

int RecipientOrderModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_list->columnCount();
}

QVariant RecipientOrderModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return QAbstractProxyModel::headerData(section, orientation, role);
    // Columns are the same as the list's. The base class would look the column up through row 0,
    // which leaves an empty list without headings.
    return m_list->headerData(section, orientation, role);
}
