#pragma once

#include "core/recipients/Recipient.h"
#include "core/recipients/RecipientListModel.h"
#include "core/recipients/RecipientRows.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <deque>
#include <memory>

// Every change the user makes to the recipient list, kept so that it can be
// undone and done again: insert, change, delete, an import that adds or
// replaces, Remove Duplicates. The list's store follows the model, so what
// is kept on disk follows an undo too. A change made past the history (the
// list restored at start) clears nothing and cannot be undone.
class RecipientListHistory : public QObject
{
    Q_OBJECT

public:
    // Steps kept, and the rows they may hold in all (the list before an
    // import that replaced it is held whole); the oldest steps go first.
    static constexpr int MostSteps = 100;
    static constexpr qsizetype MostHeldRows = 2'000'000;

    explicit RecipientListHistory(RecipientListModel* list, QObject* parent = nullptr);
    ~RecipientListHistory() override;

    void insert(int position, const Recipient& recipient);
    void change(int position, const Recipient& recipient);
    void remove(int position);
    void appendAll(RecipientRows rows);
    void replaceAll(RecipientRows rows);
    int removeDuplicates();

    // While a batch runs the list is read as it is sent: held, every
    // change, Undo and Redo included, does nothing.
    void setHeld(bool held) { m_held = held; }
    bool isHeld() const { return m_held; }

    bool canUndo() const { return m_done > 0; }
    bool canRedo() const { return m_done < static_cast<int>(m_steps.size()); }
    void undo();
    void redo();
    // "Undo Delete", "Redo Import"; the plain word when there is nothing.
    QString undoText() const;
    QString redoText() const;

signals:
    // What can be undone or redone changed.
    void changed();

private:
    struct Step;
    void push(std::unique_ptr<Step> step);
    void trim();
    bool changeable() const { return m_list && !m_held; }

    QPointer<RecipientListModel> m_list;
    std::deque<std::unique_ptr<Step>> m_steps;
    int m_done = 0; // steps in effect, from the front
    bool m_held = false;
};
