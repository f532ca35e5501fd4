#pragma once

#include "core/journal/DeliveryJournal.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class RecipientListView;

// Send to part of the list: "Send to the 5 Selected" and "Send to the 23
// Shown", with the counts of the moment in their captions, for the Mailing
// menu and the list's menu. Which rows a batch is for, and what that
// means for the journal, is the send controller's; this only offers them.
class PartSendCommands : public QObject
{
    Q_OBJECT

public:
    PartSendCommands(RecipientListView* view, QObject* parent);

    QAction* selectedAction() const { return m_selected; }
    QAction* shownAction() const { return m_shown; }
    // Both commands, with the counts brought up to date whenever the menu opens.
    void addTo(QMenu* menu);
    // Counts and whether each can be used now; off while a batch runs.
    void update();
    void setHeld(bool held);

    // "Send to the 5 Selected", "Send to the 23 Shown"
    static QString selectedText(qsizetype rows);
    static QString shownText(qsizetype rows);

signals:
    // The list's rows (from 0, in its order) to send to, and which part they are.
    void sendRequested(DeliveryJournal::Part part, const QList<qsizetype>& rows);

private:
    QPointer<RecipientListView> m_view;
    QAction* m_selected; // children of this
    QAction* m_shown;
    bool m_held = false;
};
