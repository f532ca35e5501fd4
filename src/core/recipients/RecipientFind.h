#pragma once

#include <QBitArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class RecipientListModel;

// Which rows of the list hold a text in any of their fields, case aside.
// A short list, or an empty text, is looked through at once; a long one a
// slice of rows a turn of the event loop, so that typing in a find field
// never holds the window, and looked through again from the start when
// the list changes meanwhile. finished() says when the rows are known.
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
    // Whether the row (from 1) holds the text that was found: while
    // finished() is handled, as the look found it; else looked at now.
    bool holds(int position) const;
    static bool rowHolds(const RecipientListModel& list, int position, const QString& text);
    // Lists longer than atOnce are looked through sliceRows rows a turn.
    void setSlicingForTests(qsizetype atOnce, qsizetype sliceRows);

    // The next slice of a look under way, as the event loop runs it.
    void findSlice();

signals:
    void finished();

private:
    void listChanged();

    QPointer<const RecipientListModel> m_list;
    QString m_found;       // the text of the last finished look
    QString m_looking;     // the text of the look under way
    QBitArray m_rows;      // the look's rows that hold it
    bool m_rowsValid = false; // while finished() is handled
    qsizetype m_next = -1; // the next row of the look under way
    QTimer m_timer;
    qsizetype m_foundAtOnce = FoundAtOnce;
    qsizetype m_sliceRows = 0; // 0: as many as SliceMs allows
};
