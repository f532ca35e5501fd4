#pragma once

#include <QDialog>

class CommonDialog;
class DoNotMailList;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// "Do-Not-Mail List": the addresses no mailing goes to, with why and since
// when. The field above the list searches it, and adds the address typed
// in it; entries can be removed, and the list exported to and imported
// from CSV files.
class DoNotMailDialog : public QDialog
{
    Q_OBJECT

public:
    DoNotMailDialog(DoNotMailList& list, CommonDialog* files, QWidget* parent = nullptr);

    QLineEdit* txtAddress = nullptr;
    QTreeWidget* lstDoNotMail = nullptr;
    QLabel* lblCount = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdRemove = nullptr;
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdCheckMailbox = nullptr;

    // Reads the list again, after a change made elsewhere.
    void refresh();

    // Whether the list was changed while the dialog was open.
    bool changed() const { return m_changed; }
    // A list file was imported: the user gave the list (which Send waits
    // for when the kept one was lost).
    bool imported() const { return m_imported; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void add();
    void removeChosen();
    void importFile();
    void exportFile();
    void showState();

    DoNotMailList& m_list;
    CommonDialog* m_files;
    QPushButton* m_close = nullptr;
    bool m_changed = false;
    bool m_imported = false;
};
