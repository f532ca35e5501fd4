#pragma once

#include <QAbstractProxyModel>
#include <QTimer>

#include <memory>
#include <vector>

class QThread;
class RecipientListModel;

// The recipient list in the order the user sorted it by a column (its
// texts, letter case aside; rows with the same text in the list's order,
// descending the exact reverse), or in the list's own order. A long list is
// sorted on a worker thread from a copy of the column's texts, so that the
// window keeps answering: its rows take their new places when the worker
// is done (ordered()); a change of the list meanwhile makes it sort again.
// Rows added while sorted stand at the end until then.
class RecipientOrderModel : public QAbstractProxyModel
{
    Q_OBJECT

public:
    explicit RecipientOrderModel(RecipientListModel* list, QObject* parent = nullptr);
    ~RecipientOrderModel() override;

    // column -1: the list's own order.
    void setOrder(int column, Qt::SortOrder order);
    int orderColumn() const { return m_column; }
    Qt::SortOrder sortOrder() const { return m_order; }
    // Whether rows are still to take the places asked for.
    bool isOrdering() const;
    // Lists up to this long are sorted at once, on the window's thread.
    static constexpr int AtOnceRows = 50000;
    // Tests make it smaller.
    static void setAtOnceRowsForTests(int rows);

    RecipientListModel* list() const { return m_list; }
    // The list's row (from 0) at a row of this model, and back.
    int listRow(int row) const { return m_toList.empty() ? row : m_toList[size_t(row)]; }
    int rowOf(int listRow) const { return m_fromList.empty() ? listRow : m_fromList[size_t(listRow)]; }

    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // The rows stand in the order asked for.
    void ordered();

private:
    // The places of rows [0, count) sorted by the texts, each given as
    // [starts[i], starts[i + 1]) of texts; for ascending order.
    static std::vector<int> sortedRows(const std::vector<char16_t>& texts, const std::vector<std::uint32_t>& starts);
    void listChanged();
    // Sorts again when the list changed under the order.
    void sortAgain();
    void startSort();
    void apply(std::vector<int> toList);
    void rebuildFromList();

    RecipientListModel* m_list;
    int m_column = -1;
    Qt::SortOrder m_order = Qt::AscendingOrder;
    std::vector<int> m_toList;   // empty: the list's own order
    std::vector<int> m_fromList; // the inverse
    // Every change of the list or of the order asked for; a sort made
    // before the latest is not applied.
    quint64 m_generation = 0;
    quint64 m_sorted = 0; // the generation the rows stand in
    std::unique_ptr<QThread> m_worker;
    QTimer m_later; // coalesces the changes of one turn
    // How the rows being removed are reported: as the list reports them, as one
    // row of the order, or as a reset.
    enum class Removal { None, AsTheList, OneRow, Reset } m_removal = Removal::None;
    bool m_resetting = false; // the list is being reset
};
