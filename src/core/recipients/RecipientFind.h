#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <vector>

class RecipientListModel;

// Which rows of the list hold a text in any of their fields, case aside.
// A short list, or an empty text, is looked through at once; a long one a
// slice of rows a turn of the event loop, so that typing in a find field
// never holds the window. finished() says when the rows are known. A look
// under way, and what a look found, follow rows inserted, changed and
// removed, so that a view sorting or narrowing the rows again reads what
// was found rather than every row's fields; a list read anew, or many rows
// added, is looked through again.
class RecipientFind : public QObject
{
    Q_OBJECT

public:
    static constexpr qsizetype FoundAtOnce = 50000;
    static constexpr int SliceMs = 8;

    explicit RecipientFind(const RecipientListModel* list, QObject* parent = nullptr);

    const RecipientListModel* list() const { return m_list; }
    // Looks for the text; finished() follows, before this returns when it
    // is looked for at once.
    void find(const QString& text);
    bool isFinding() const { return m_next >= 0; }
    // The look under way given up: the text found stays the last finished one's.
    void cancel();
    // The text of the last look that finished.
    QString text() const { return m_found; }
    // Whether the row (from 1) holds the text that was found. While a list
    // read anew is looked through again, every row does: nothing is
    // narrowed until it is known.
    bool holds(int position) const;
    static bool rowHolds(const RecipientListModel& list, int position, const QString& text);
    // Lists longer than atOnce are looked through sliceRows rows a turn.
    void setSlicingForTests(qsizetype atOnce, qsizetype sliceRows);
    // The next slice of a look under way, as the event loop runs it.
    void findSlice();

signals:
    void finished();

private:
    // Before and after a change of the list's rows.
    void aboutToChange();
    void aboutToInsert(int first, int last);
    void aboutToReset();
    void inserted(int first, int last);
    void removed(int first, int last);
    void changed(int first, int last);
    // What was found is what the list held: this change kept it up.
    bool keptThrough();
    // The list read anew, or many rows added: looked through again.
    void lookAgain();
    void restartLook();
    bool longList() const;

    QPointer<const RecipientListModel> m_list;
    QString m_found;           // the text of the last finished look
    std::vector<bool> m_holds; // its rows, while m_kept
    bool m_kept = false;       // m_holds follows the list
    bool m_keeping = false;    // it did when the change under way was announced
    bool m_anew = false;       // the change under way makes the list be looked through again
    bool m_again = false;      // until then every row holds the text
    QString m_looking;         // the text of the look under way
    std::vector<bool> m_rows;  // what it found so far
    qsizetype m_next = -1;     // its next row
    QTimer m_timer;
    qsizetype m_foundAtOnce = FoundAtOnce;
    qsizetype m_sliceRows = 0; // 0: as many as SliceMs allows
};
