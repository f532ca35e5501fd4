#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// "Server Security": how the connection to the mail server is protected
// (None, STARTTLS, SSL/TLS) and the sign-in. Choosing TLS while the port is
// the plain 25 offers the usual port for it; the port changes only when the
// user says yes.
class frmSecurity : public QDialog
{
    Q_OBJECT

public:
    explicit frmSecurity(QWidget* parent = nullptr);

    // Mode as stored: "None", "STARTTLS" or "SSL/TLS".
    void setMode(const QString& mode);
    QString mode() const;
    void setPort(const QString& port) { m_port = port; }
    QString port() const { return m_port; }
    void setSignIn(const QString& user, const QString& password);
    QString user() const;
    QString password() const;

    QRadioButton* optNone = nullptr;
    QRadioButton* optStartTls = nullptr;
    QRadioButton* optSslTls = nullptr;
    QCheckBox* chkSignIn = nullptr;
    QLineEdit* txtSignInUser = nullptr;
    QLineEdit* txtSignInPassword = nullptr;

private:
    void offerPort(const char* mode, const char* usualPort);

    QString m_port;
};
