#include "gui/sending/PartSendCommands.h"

#include "gui/recipients/RecipientListView.h"

#include <QAction>
#include <QLocale>
#include <QMenu>

PartSendCommands::PartSendCommands(RecipientListView* view, QObject* parent)
    : QObject(parent)
    , m_view(view)
    , m_selected(new QAction(this))
    , m_shown(new QAction(this))
{
    m_selected->setObjectName(QStringLiteral("actSendToSelected"));
    m_shown->setObjectName(QStringLiteral("actSendToShown"));
    m_selected->setToolTip(tr("Sends the message to the rows selected in the list, and to no other"));
    m_shown->setToolTip(tr("Sends the message to the rows the list shows now (found, or narrowed to a value)"));
    // The rows are read when the command is chosen, as the user sees them then.
    connect(m_selected, &QAction::triggered, this, [this] {
        if (m_view)
            emit sendRequested(DeliveryJournal::Part::Selected, m_view->selectedRows());
    });
    connect(m_shown, &QAction::triggered, this, [this] {
        if (m_view)
            emit sendRequested(DeliveryJournal::Part::Shown, m_view->shownRows());
    });
    update();
}

void PartSendCommands::addTo(QMenu* menu)
{
    menu->addAction(m_selected);
    menu->addAction(m_shown);
    connect(menu, &QMenu::aboutToShow, this, &PartSendCommands::update);
}

void PartSendCommands::update()
{
    const qsizetype selected = m_view ? m_view->selectedRows().size() : 0;
    const bool narrowed = m_view && m_view->isNarrowed();
    const qsizetype shown = narrowed ? m_view->shownRows().size() : 0;
    m_selected->setText(selectedText(selected));
    m_shown->setText(shownText(shown));
    m_selected->setEnabled(!m_held && selected > 0);
    // Everything shown is the whole list: that is the plain Send.
    m_shown->setEnabled(!m_held && narrowed && shown > 0);
}

void PartSendCommands::setHeld(bool held)
{
    m_held = held;
    update();
}

QString PartSendCommands::selectedText(qsizetype rows)
{
    return rows > 0 ? tr("Send to the %1 Selec&ted").arg(QLocale().toString(rows)) : tr("Send to the Selec&ted");
}

QString PartSendCommands::shownText(qsizetype rows)
{
    return rows > 0 ? tr("Send to the %1 Sho&wn").arg(QLocale().toString(rows)) : tr("Send to the Sho&wn");
}
