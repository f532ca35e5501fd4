#pragma once

#include <QDialog>
#include "core/signin/AccountSettings.h"
#include "smtp/SmtpSecurity.h"

#include <QSet>
#include <QSslCertificate>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QPlainTextEdit;
class QPushButton;
class SmtpConnectionTest;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// "Server Security": how the connection to the mail server is protected
// (None, STARTTLS, SSL/TLS) and the sign-in. Choosing TLS while the port is
// the plain 25 offers the usual port for it; the port changes only when the
// user says yes.
class SecurityDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SecurityDialog(QWidget* parent = nullptr);

    void setSecurityMode(SmtpSecurity::Mode mode);
    SmtpSecurity::Mode securityMode() const;
    // The same, as the settings file writes it: "None", "STARTTLS" or "SSL/TLS".
    void setMode(const QString& mode);
    QString mode() const;
    // The server tried by Test Connection; the port may change in here.
    void setServer(const QString& server) { m_server = server; }
    void setPort(const QString& port) { m_port = port; }
    // Tests shorten the time-outs of Test Connection.
    void setTimeoutScale(double scale) { m_timeoutScale = scale; }
    QString port() const { return m_port; }
    void setSignIn(const QString& user, const QString& password);
    QString user() const;
    QString password() const;
    void setRemember(bool remember);
    bool remember() const;
    // How the user signs in: a password or an account. Set after setServer:
    // Automatic shows what it chooses on that server, and why.
    void setAccount(const AccountSettings& account);
    AccountSettings account() const;
    // Test Connection signs in with the account through this.
    using AccountTokenSource = std::function<std::optional<QString>(const OAuthProvider& provider, const QString& clientId)>;
    void setAccountTokenSource(AccountTokenSource source) { m_tokenSource = std::move(source); }

    QRadioButton* optNone = nullptr;
    QRadioButton* optStartTls = nullptr;
    QRadioButton* optSslTls = nullptr;
    QCheckBox* chkSignIn = nullptr;
    QLineEdit* txtSignInUser = nullptr;
    QLineEdit* txtSignInPassword = nullptr;
    QCheckBox* chkRemember = nullptr;
    QComboBox* cboSignInMethod = nullptr;
    QLabel* lblSignInChoice = nullptr;
    QLineEdit* txtClientId = nullptr;
    QLineEdit* txtAuthorizationAddress = nullptr;
    QLineEdit* txtTokenAddress = nullptr;
    QLineEdit* txtCodeAddress = nullptr;
    QLineEdit* txtScopes = nullptr;
    QLabel* lblRememberNote = nullptr;
    QPushButton* cmdTestConnection = nullptr;
    QPushButton* cmdTrustCertificate = nullptr;
    QPlainTextEdit* txtTestResult = nullptr;

    // The engine's settings for a server: the stored mode text, the sign-in
    // and the certificate the user trusts for that server and port.
    static SmtpSecurity securityFor(SmtpSecurity::Mode mode, const QString& user, const QString& password,
                                    const QString& server, int port);
    // Describes a certificate for the person who decides to trust it.
    static QString describe(const QSslCertificate& certificate);

    // OK: the password goes to the keyring when it is to be remembered, and
    // leaves it when not; a keyring that cannot keep it is shown here.
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void offerPort(const char* mode, const char* usualPort);
    void testConnection();
    void trustCertificate();
    void updateSignInFields();

    QString m_server;
    QString m_port;
    QSslCertificate m_refusedCertificate;
    QSet<QString> m_withoutStartTls; // "server:port" found not to offer STARTTLS
    SmtpConnectionTest* m_probe = nullptr; // child
    AccountTokenSource m_tokenSource;
    QFormLayout* m_signInForm = nullptr; // the sign-in group's rows
    std::optional<AccountSettings::Choice> m_automatic; // what Automatic chose, when it was given
    double m_timeoutScale = 0.1;    // half a minute for a greeting is plenty here
};
