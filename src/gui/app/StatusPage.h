#pragma once

#include <QWidget>

class DesignPlacements;
class LineListBox;
class QLabel;
class QPushButton;
class StatusLogModel;
class StatusProgress;

// The main window's Status page: how far the batch is, the log of every
// step, and the export of the last batch's results. It builds its controls
// at their designed places; the window wires them.
class StatusPage : public QWidget
{
    Q_OBJECT

public:
    // Made on the page control (reference), whose font and style the
    // controls take as they are made; the window then adds it as a page.
    StatusPage(StatusLogModel* log, DesignPlacements& placements, QWidget* reference);

    LineListBox* lstStatus = nullptr;
    StatusProgress* progress = nullptr; // the band above the log
    QPushButton* cmdExportResults = nullptr;
    // Below the log, while a batch is scheduled or held: when, and Cancel.
    QLabel* lblSchedule = nullptr;
    QPushButton* cmdCancelSchedule = nullptr;
};
