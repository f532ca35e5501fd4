/*
 * Builds the list page's controls at designed places measured from the page control, each with the
 * window edges it follows, and turns the undo and redo keys into signals. The page changes no
 * recipient itself: the window takes the public control pointers, connects them and answers
 * undoRequested and redoRequested.
 */
#include "gui/app/RecipientsPage.h"

#include "core/recipients/RecipientListModel.h"
#include "gui/common/DesignPlacements.h"
#include "gui/common/Twips.h"
#include "gui/recipients/RecipientListView.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

RecipientsPage::RecipientsPage(RecipientListModel* recipients, DesignPlacements& placements, QWidget* reference)
    : QWidget(reference)
{
    using Follow = DesignPlacements::Follow;
    lstvwRecipients = new RecipientListView(recipients, this);
    lstvwRecipients->setObjectName(QStringLiteral("lstvwRecipients"));
    lstvwRecipients->setAccessibleName(QStringLiteral("Recipients"));
    // A twip is 1/1440 of an inch, so the address column starts two inches wide.
    lstvwRecipients->header()->resizeSection(RecipientListModel::EmailColumn, Twips::toPixels(2880));
    placements.place(lstvwRecipients, reference, QRect(120, 480, 6855, 2655), Follow::Widens | Follow::Deepens);
    cmdInsert = placements.button(this, "cmdInsert", tr("&Insert"), reference, QRect(120, 3240, 975, 375), Follow::MovesDown);
    cmdChange = placements.button(this, "cmdChange", tr("&Change"), reference, QRect(1200, 3240, 975, 375), Follow::MovesDown);
    cmdDelete = placements.button(this, "cmdDelete", tr("&Delete"), reference, QRect(2280, 3240, 975, 375), Follow::MovesDown);
    // Import and Export move right by the width the find field gains. The field ends at 3375 +
    // 1425 = 4800 and Import starts at 4920, so the gap of 120 between them stays as the window
    // widens.
    cmdImport = placements.button(this, "cmdImport", tr("Im&port"), reference, QRect(4920, 3240, 975, 375),
                                  Follow::MovesDown | Follow::MovesRight);
    cmdExport = placements.button(this, "cmdExport", tr("&Export"), reference, QRect(6000, 3240, 975, 375),
                                  Follow::MovesDown | Follow::MovesRight);
    // Between the editing buttons and Import: finds rows by any text.
    txtFind = placements.field(this, "txtFind", reference, QRect(3375, 3285, 1425, 285), Follow::MovesDown | Follow::Widens);
    txtFind->setPlaceholderText(tr("Find"));
    txtFind->setClearButtonEnabled(true);
    txtFind->setAccessibleName(tr("Find recipients"));
    txtFind->setToolTip(tr("Shows only the recipients whose address or name holds this text"));
    lstvwRecipients->setFindField(txtFind);
    // The shortcut counts only with the focus in the list or a child of it, so Ctrl+Z in a text
    // field stays that field's own undo.
    auto* undo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), lstvwRecipients, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(undo, &QShortcut::activated, this, &RecipientsPage::undoRequested);
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}) {
        auto* redo = new QShortcut(keys, lstvwRecipients, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        connect(redo, &QShortcut::activated, this, &RecipientsPage::redoRequested);
    }
    lstvwRecipients->setContextMenuPolicy(Qt::CustomContextMenu);
}
