#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class TabbedPages;

// The recipient dialog: first name, last name and e-mail address of one
// recipient. Created once and then only hidden and shown again, so its place
// and focus carry over. OK and Cancel are neither default nor cancel
// buttons: Enter in a field does not confirm and Escape does not cancel.
class frmRecipient : public QDialog
{
    Q_OBJECT

public:
    explicit frmRecipient(QWidget* parent = nullptr);

    // True when the dialog was last left with OK.
    bool blnOK = false;

    QLineEdit* txtFirstName = nullptr;
    QLineEdit* txtLastName = nullptr;
    QLineEdit* txtEMailAddress = nullptr;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onOK();
    void onCancel();

    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    TabbedPages* tabRecipient = nullptr;
    bool m_placed = false;
};
