/*
 * Builds the log with its progress band above and the schedule line below, at designed places
 * measured from the page control. The log shows the model it is given, which the window fills; the
 * window also connects the buttons and the context menu.
 */
#include "gui/app/StatusPage.h"

#include "core/batch/StatusLogModel.h"
#include "gui/common/DesignPlacements.h"
#include "gui/common/LineListBox.h"
#include "gui/sending/StatusProgress.h"

#include <QLabel>
#include <QPushButton>

StatusPage::StatusPage(StatusLogModel* log, DesignPlacements& placements, QWidget* reference)
    : QWidget(reference)
{
    using Follow = DesignPlacements::Follow;
    lstStatus = new LineListBox(this);
    lstStatus->setObjectName(QStringLiteral("lstStatus"));
    lstStatus->setAccessibleName(QStringLiteral("Status"));
    lstStatus->setModel(log);
    placements.place(lstStatus, reference, QRect(240, 600, 6615, 2790), Follow::Widens | Follow::Deepens);
    lstStatus->setContextMenuPolicy(Qt::CustomContextMenu);
    // The band above the log: how far the batch is; at its right, the
    // results of the last batch to a file.
    progress = new StatusProgress(this);
    // The band ends at 240 + 4935 = 5175 and the button starts at 5280. The band widens by as much
    // as the button moves, so they never overlap in a wide window.
    placements.place(progress, reference, QRect(240, 345, 4935, 225), Follow::Widens);
    cmdExportResults = placements.button(this, "cmdExportResults", tr("Export Res&ults..."), reference,
                                         QRect(5280, 315, 1575, 270), Follow::MovesRight);
    cmdExportResults->setToolTip(tr("Writes what happened to each recipient of the last batch to a CSV file"));
    lblSchedule = new QLabel(this);
    lblSchedule->setObjectName(QStringLiteral("lblSchedule"));
    lblSchedule->setAccessibleName(tr("Scheduled batch"));
    placements.place(lblSchedule, reference, QRect(240, 3420, 4935, 270), Follow::Widens | Follow::MovesDown);
    cmdCancelSchedule = placements.button(this, "cmdCancelSchedule", tr("Can&cel Schedule"), reference,
                                          QRect(5280, 3420, 1575, 270), Follow::MovesRight | Follow::MovesDown);
}
