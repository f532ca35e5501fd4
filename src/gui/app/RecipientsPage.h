#pragma once

#include <QWidget>

class DesignPlacements;
class QLineEdit;
class QPushButton;
class RecipientListModel;
class RecipientListView;

// The main window's Recipients page: the list, the find field and the
// commands that edit, import and export it. It builds its controls at their
// designed places; the window wires them.
class RecipientsPage : public QWidget
{
    Q_OBJECT

public:
    // Made on the page control (reference), whose font and style the
    // controls take as they are made; the window then adds it as a page.
    RecipientsPage(RecipientListModel* recipients, DesignPlacements& placements, QWidget* reference);

    RecipientListView* lstvwRecipients = nullptr;
    QLineEdit* txtFind = nullptr;
    QPushButton* cmdInsert = nullptr;
    QPushButton* cmdChange = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdExport = nullptr;

signals:
    // Ctrl+Z, and Ctrl+Shift+Z or Ctrl+Y, where the list has the focus.
    void undoRequested();
    void redoRequested();
};
