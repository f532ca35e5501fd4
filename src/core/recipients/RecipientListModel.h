#pragma once

#include "core/recipients/Recipient.h"
#include "core/recipients/RecipientRows.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QItemSelectionModel>
#include <QList>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// The recipient list: ordered rows of three texts (and the list's further
// fields, as columns after them), addressed by 1-based
// position, with at most one selected row. The list view shows this model;
// the model and its selection are the list's only store.
class RecipientListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { EmailColumn = 0, FirstNameColumn = 1, LastNameColumn = 2, ColumnCount = 3 };
    // The column keys "i1", "i2", "i3", under this role of headerData.
    static constexpr int ColumnKeyRole = Qt::UserRole + 1;
    // What is wrong with a row, under this role of data: a Mark.
    static constexpr int MarkRole = Qt::UserRole + 2;
    // The most of a field that the list shows (and reads out) in a cell;
    // the edit role gives the whole value. A text of megabytes laid out in
    // every paint would hold the window for seconds.
    static constexpr qsizetype ShownChars = 300;
    enum class Mark { None = 0, Invalid = 1, Duplicate = 2, Listed = 3 };

    explicit RecipientListModel(QObject* parent = nullptr);
    ~RecipientListModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Row operations by position, 1 to count(); callers check the range.
    int count() const { return static_cast<int>(m_rows.size()); }
    bool isValidPosition(int position) const { return position >= 1 && position <= count(); }
    Recipient at(int position) const { return m_rows.at(position - 1); }
    // A row's text without a copy: 0 e-mail address, 1 first name, 2 last name.
    QStringView field(int position, int column) const { return m_rows.field(position - 1, column); }
    // The rows as they are stored, for writing them out without a copy.
    const RecipientRows& rows() const { return m_rows; }
    // Every recipient as values: a copy of the whole list.
    QList<Recipient> recipients() const { return m_rows.toList(); }
    void setAt(int position, const Recipient& recipient);
    // Position 1 to count() + 1; the rows from there on move down one place.
    void insertAt(int position, const Recipient& recipient);
    void append(const Recipient& recipient) { insertAt(count() + 1, recipient); }
    // Many rows at the end in one step, as an import adds them.
    void appendAll(RecipientRows recipients);
    void removeAt(int position);
    // The rows from position to the end, in one step.
    void removeFrom(int position);
    void clear();
    // The rows taken out of the list: all of them, or those from position to the end.
    RecipientRows takeAll();
    RecipientRows takeFrom(int position);

    // Rows whose address is not a valid mailbox, and rows that repeat an
    // earlier row's address (letter case and blanks around it aside).
    int invalidCount() const { return m_invalidCount; }
    int duplicateCount() const { return m_duplicateCount; }
    // Rows whose address is on the do-not-mail list: a batch skips them.
    int listedCount() const { return m_listedCount; }
    // The do-not-mail list by address key, each with why it is there
    // ("unsubscribed on 10 Dec 2026").
    void setDoNotMail(QHash<QString, QString> whyByKey);
    Mark markAt(int position) const;
    // A list longer than this is looked at a slice of rows at a time,
    // between turns of the event loop, so that the window keeps answering;
    // until that is done no row is marked and the counts are 0.
    static constexpr qsizetype MarkedAtOnce = 50000;
    static constexpr qsizetype MarkSliceRows = 65536;
    bool isMarking() const { return m_marking != nullptr; }
    // The marks of a list being looked at, made now: for what decides by them.
    void finishMarks();
    void setMarkingForTests(qsizetype atOnce, qsizetype sliceRows);
    // Why the row is marked, as a sentence; empty when it is not.
    QString markText(int position) const;
    // Removes every row that repeats an earlier row's address; the first
    // of each stays. Returns how many went.
    int removeDuplicates();

    // The selection: one row or none.
    QItemSelectionModel* selectionModel() { return &m_selection; }
    void select(int position);
    // The selected position, or 0 when no row is selected.
    int selectedPosition() const;

signals:
    // The marks or their counts changed.
    void marksChanged();
    // A row's fields are about to change in place (dataChanged follows).
    void rowAboutToChange(int position);

private:
    // Whether rows with these further fields add columns to the list.
    bool bringsNewFields(const QStringList& names) const;

    // The marks looked at anew, at once or (a long list) a slice at a time.
    void updateMarks();
    struct Marking;
    // One slice of the look at the whole list; true once it is done.
    bool markSlice(Marking& marking, qsizetype rows) const;
    void markNextSlice();
    // Makes a finished look's marks the list's, notifying the views of the rows whose mark changed.
    void publishMarks(Marking& marking);
    // One row inserted, removed or changed: the marks of the rows it
    // touches (its own, and those with the same address), without a look at
    // the whole list. Past the row's change in m_rows.
    void markInserted(qsizetype row);
    void markRemoved(qsizetype row, std::uint32_t hash, bool wasInvalid, bool wasListed);
    void markChanged(qsizetype row, std::uint32_t oldHash);
    // The duplicates among the rows whose addresses share this hash; true
    // when one of their marks changed.
    bool regroup(std::uint32_t hash);
    std::uint32_t hashAt(qsizetype row) const;
    // Whether the marks follow the rows one by one (else updateMarks()).
    bool marksFollow() const { return !m_marking && m_order.size() == static_cast<size_t>(m_rows.size()); }

    RecipientRows m_rows;
    QList<bool> m_invalid;
    QList<int> m_firstOf; // the 1-based row a duplicate repeats, else 0
    // Rows ordered by the hash of their address, then by position: rows
    // with one address stand together, the first of them first.
    std::vector<std::pair<std::uint32_t, int>> m_order;
    int m_invalidCount = 0;
    int m_duplicateCount = 0;
    QHash<QString, QString> m_doNotMail;
    QList<bool> m_listed; // empty while the do-not-mail list is
    int m_listedCount = 0;
    QItemSelectionModel m_selection;
    std::unique_ptr<Marking> m_marking; // while a long list is looked at
    QTimer m_markTimer;
    qsizetype m_markedAtOnce = MarkedAtOnce;
    qsizetype m_markSliceRows = MarkSliceRows;
};
