#pragma once

#include <QDialog>

class QPushButton;

// The About box: the program's icon, name and version. Made for each
// showing and destroyed when closed; OK is its default button, so Enter
// closes it, and it has no cancel button, so Escape does not.
class frmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit frmAbout(QWidget* parent = nullptr);
    // The system the program runs on, as the product line names it.
    static QString platformName();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QPushButton* cmdOK;
    bool m_closing = false;
};
