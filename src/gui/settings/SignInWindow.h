#pragma once

#include "core/signin/AccountSignIn.h"
#include "core/signin/OAuthProvider.h"

#include <QDialog>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class DeviceCodeSignIn;
class QLabel;
class QLineEdit;
class QPushButton;

// "Finish signing in in your browser": the system browser opens the sign-in
// service's page; this window shows the link to copy in case it did not,
// and Cancel. Where the service offers it, the user can sign in with a code
// on another device instead.
class SignInWindow : public QDialog
{
    Q_OBJECT

public:
    SignInWindow(OAuthProvider provider, QString clientId, QWidget* parent = nullptr);
    ~SignInWindow() override;

    void setClientSecret(const QString& secret) { m_clientSecret = secret; }
    // Runs the sign-in to its end: the tokens, or nothing (cancelled, or
    // refused, with error() saying why).
    std::optional<AccountSignIn::Tokens> run();
    QString error() const { return m_error; }
    // The user closed the window or pressed Cancel.
    bool cancelled() const { return m_cancelled; }

    // How the browser is opened; tests follow the link themselves.
    using Browser = std::function<void(const QUrl&)>;
    static void setBrowser(Browser browser);

    QLabel* lblInstruction = nullptr;
    QLineEdit* txtLink = nullptr;
    QPushButton* cmdCopyLink = nullptr;
    QPushButton* cmdUseCode = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void useCode();
    void finish(std::optional<AccountSignIn::Tokens> tokens, const QString& error);

    OAuthProvider m_provider;
    QString m_clientId;
    QString m_clientSecret;
    std::unique_ptr<AccountSignIn> m_signIn;
    std::unique_ptr<DeviceCodeSignIn> m_deviceCode;
    std::optional<AccountSignIn::Tokens> m_tokens;
    QString m_error;
    bool m_cancelled = false;
    QLabel* m_linkNote = nullptr; // child
};
