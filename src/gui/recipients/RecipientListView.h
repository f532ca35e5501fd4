#pragma once

#include <QPointer>
#include <QTableView>

class QLabel;
class QLineEdit;
class QPushButton;
class RecipientFilterModel;
class RecipientListModel;
class RecipientOrderModel;

// The recipient list on screen: the rows of the list with a mark on the
// ones that need a look, a line under them with the counts and "Remove
// Duplicates", sorting by a column heading (a third click goes back to the
// list's own order; a long list is sorted off the window's thread) and a find field that narrows the rows shown. The
// list's selection stays the one the commands use; a row the find text
// hides is not left selected. The headings' context menu chooses which
// of the list's further fields show. A table without grid or row numbers, which
// unlike a tree keeps nothing per row: a list of millions stays small.
class RecipientListView : public QTableView
{
    Q_OBJECT

public:
    RecipientListView(RecipientListModel* list, QWidget* parent = nullptr);

    RecipientListModel* list() const { return m_list; }
    // The column headings.
    QHeaderView* header() const { return horizontalHeader(); }
    RecipientFilterModel* shown() const { return m_shown; }
    RecipientOrderModel* order() const { return m_order; }
    // The text field that narrows the rows shown; the view listens to it.
    void setFindField(QLineEdit* field);
    // Makes the row at this 1-based list position visible.
    void scrollToPosition(int position);
    // The list position of a row of the view, or 0.
    int positionOf(const QModelIndex& viewIndex) const;
    // "3 recipients · 1 invalid address · 1 duplicate"
    static QString countText(int rows, int invalid, int duplicates, int listed = 0);
    QLabel* countLabel() const { return m_count; }
    // The count line's words, without its link.
    QString countLine() const;
    // Only the marked rows (the count line's link), or all again.
    void showMarkedOnly(bool markedOnly);
    // Only the rows whose field in this column holds the value (the
    // list's menu on a cell), or every value again (column below 0, or the
    // count line's "Show all").
    void showValueOnly(int column, const QString& value);
    // The rows selected (several with Shift and Ctrl), and the rows shown
    // while the view is narrowed (by the find text, the marks or a value;
    // none otherwise): list rows from 0, in the list's order.
    QList<qsizetype> selectedRows() const;
    QList<qsizetype> shownRows() const;
    bool isNarrowed() const;
    QPushButton* removeDuplicatesButton() const { return m_removeDuplicates; }
    // At the count line's right: the do-not-mail list and the mailbox
    // check, where the user sees them (they are in the list's menu too).
    QPushButton* doNotMailButton() const { return m_doNotMail; }
    // The headings' context menu: which of the list's fields show as
    // columns, kept between runs.
    void setFieldShown(const QString& name, bool shown);
    bool isFieldShown(const QString& name) const;

signals:
    void removeDuplicatesRequested();
    void doNotMailListRequested();
    void checkMailboxRequested();

protected:
    void updateGeometries() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showListSelection();
    // The rows shown were chosen anew: counts and selection follow.
    void filterApplied();
    void takeViewSelection();
    void updateCounts();
    void placeFooter();
    void onSortClicked(int section);
    void showColumnMenu(const QPoint& where);
    // The columns of the fields the user hid, hidden again after a reset.
    void hideChosenFields();
    // The view's index of the row at this 1-based list position; invalid
    // when the row is not shown.
    QModelIndex shownIndex(int position) const;

    RecipientListModel* m_list;
    RecipientOrderModel* m_order;  // child of the view
    RecipientFilterModel* m_shown; // child of the view, over m_order
    QWidget* m_footer = nullptr;
    QLabel* m_count = nullptr;
    QPushButton* m_removeDuplicates = nullptr;
    QPushButton* m_doNotMail = nullptr;
    QPointer<QLineEdit> m_find;
    QStringList m_hiddenFields;
    QString m_valueShown; // the value the rows are narrowed to, as the user saw it
    bool m_syncing = false;
    bool m_placing = false;
};
