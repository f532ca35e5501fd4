#pragma once

#include <QWidget>

class DesignPlacements;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The main window's Options page: the sender's name, organization and
// address, and the mail server with its port, security and sending
// settings. It builds its controls at their designed places; the window
// wires them.
class OptionsPage : public QWidget
{
    Q_OBJECT

public:
    // Made on the page control (reference), whose font and style the
    // controls take as they are made; the window then adds it as a page.
    OptionsPage(DesignPlacements& placements, QWidget* reference);

    QGroupBox* fraSender = nullptr;
    QLineEdit* txtUserName = nullptr;
    QLineEdit* txtOrganization = nullptr;
    QLineEdit* txtEmail = nullptr;
    QGroupBox* fraServer = nullptr;
    QLineEdit* txtSMTPServer = nullptr;
    QLineEdit* txtSMTPPort = nullptr;
    QPushButton* cmdUseDefault = nullptr;
    QPushButton* cmdSecurity = nullptr;
    QPushButton* cmdSending = nullptr;
    QLabel* lblLanguage = nullptr;
    QComboBox* cboLanguage = nullptr; // System, English, Deutsch, Français
};
