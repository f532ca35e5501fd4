/*
 * Edits how the program connects and signs in to the mail server, and lets the user try it out
 * before accepting. The widgets themselves hold the choices: the getters read them afresh, and the
 * test and accept() go through those getters. m_server and m_port give the context, so m_server
 * must be set before setAccount() resolves an automatic method. A test runs asynchronously; a
 * certificate it reports as refused is held in m_refusedCertificate until trustCertificate() or
 * the next finished test. accept() brings the keyring into line with the remember box.
 */
#include "gui/settings/SecurityDialog.h"

#include "gui/common/AccessKeys.h"

#include "core/batch/SendController.h"
#include "core/settings/Settings.h"

#include "gui/common/DesignFont.h"
#include "gui/common/MessageBox.h"
#include "gui/common/WindowPlacement.h"
#include "smtp/SmtpConnectionTest.h"
#include "gui/keyring/PasswordStore.h"
#include "core/settings/SettingsStore.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QComboBox>
#include <QVBoxLayout>

SecurityDialog::SecurityDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SecurityDialog"));
    setWindowTitle(QCoreApplication::translate("SecurityDialog", "Server Security"));
    setModal(true);
    setFont(DesignFont::windowFont());

    auto* connection = new QGroupBox(QCoreApplication::translate("SecurityDialog", "Connection security"));
    optNone = new QRadioButton(QCoreApplication::translate("SecurityDialog", "&None"));
    optNone->setObjectName(QStringLiteral("optNone"));
    optStartTls = new QRadioButton(QCoreApplication::translate("SecurityDialog", "S&TARTTLS"));
    optStartTls->setObjectName(QStringLiteral("optStartTls"));
    optSslTls = new QRadioButton(QCoreApplication::translate("SecurityDialog", "SS&L/TLS"));
    optSslTls->setObjectName(QStringLiteral("optSslTls"));
    auto* connectionLayout = new QVBoxLayout(connection);
    connectionLayout->addWidget(optNone);
    connectionLayout->addWidget(optStartTls);
    connectionLayout->addWidget(optSslTls);
    optNone->setChecked(true);
    // clicked comes from the user's action and not from setChecked(), so loading a saved mode
    // through setSecurityMode() does not raise the port question.
    connect(optStartTls, &QRadioButton::clicked, this, [this] { offerPort("STARTTLS", "587"); });
    connect(optSslTls, &QRadioButton::clicked, this, [this] { offerPort("SSL/TLS", "465"); });

    chkSignIn = new QCheckBox(QCoreApplication::translate("SecurityDialog", "&Sign in"));
    chkSignIn->setObjectName(QStringLiteral("chkSignIn"));
    txtSignInUser = new QLineEdit;
    txtSignInUser->setObjectName(QStringLiteral("txtSignInUser"));
    txtSignInPassword = new QLineEdit;
    txtSignInPassword->setObjectName(QStringLiteral("txtSignInPassword"));
    txtSignInPassword->setEchoMode(QLineEdit::Password);
    auto* signIn = new QGroupBox(tr("Sign-in"));
    auto* signInLayout = new QFormLayout(signIn);
    signInLayout->addRow(chkSignIn);
    auto* userLabel = new QLabel(QCoreApplication::translate("SecurityDialog", "&User name:"));
    userLabel->setBuddy(txtSignInUser);
    auto* passwordLabel = new QLabel(QCoreApplication::translate("SecurityDialog", "&Password:"));
    passwordLabel->setBuddy(txtSignInPassword);
    signInLayout->addRow(userLabel, txtSignInUser);
    signInLayout->addRow(passwordLabel, txtSignInPassword);
    chkRemember = new QCheckBox(QCoreApplication::translate("SecurityDialog", "Re&member password"));
    chkRemember->setObjectName(QStringLiteral("chkRemember"));
    lblRememberNote = new QLabel;
    lblRememberNote->setObjectName(QStringLiteral("lblRememberNote"));
    lblRememberNote->setWordWrap(true);
    // Stays hidden until accept() fails to store the password.
    lblRememberNote->setVisible(false);
    signInLayout->addRow(chkRemember);
    signInLayout->addRow(lblRememberNote);
    txtSignInUser->setAccessibleName(QCoreApplication::translate("SecurityDialog", "User name"));
    txtSignInPassword->setAccessibleName(QStringLiteral("Password"));
    // How to sign in: below the password's rows, which stay where they were.
    cboSignInMethod = new QComboBox;
    cboSignInMethod->setObjectName(QStringLiteral("cboSignInMethod"));
    // Each entry carries its enum value as data, so lookups depend neither on the order of the
    // entries nor on their translated text. Automatic has no entry; setAccount() turns it into one
    // of these.
    cboSignInMethod->addItem(QCoreApplication::translate("SecurityDialog", "Password"), static_cast<int>(AccountSettings::Method::Password));
    cboSignInMethod->addItem(QCoreApplication::translate("SecurityDialog", "Microsoft account"), static_cast<int>(AccountSettings::Method::Microsoft));
    cboSignInMethod->addItem(QCoreApplication::translate("SecurityDialog", "Google account"), static_cast<int>(AccountSettings::Method::Google));
    cboSignInMethod->addItem(QCoreApplication::translate("SecurityDialog", "Other (endpoints)"), static_cast<int>(AccountSettings::Method::Other));
    auto* methodLabel = new QLabel(QCoreApplication::translate("SecurityDialog", "Si&gn-in:"));
    methodLabel->setBuddy(cboSignInMethod);
    signInLayout->addRow(methodLabel, cboSignInMethod);
    // What Automatic chose, and why, while the choice stands.
    lblSignInChoice = new QLabel;
    lblSignInChoice->setObjectName(QStringLiteral("lblSignInChoice"));
    lblSignInChoice->setWordWrap(true);
    signInLayout->addRow(lblSignInChoice);
    txtClientId = new QLineEdit;
    txtClientId->setObjectName(QStringLiteral("txtClientId"));
    txtClientId->setAccessibleName(QCoreApplication::translate("SecurityDialog", "Application (client) id"));
    auto* clientLabel = new QLabel(QCoreApplication::translate("SecurityDialog", "Application (client) &id:"));
    clientLabel->setBuddy(txtClientId);
    signInLayout->addRow(clientLabel, txtClientId);
    // Another service's addresses: rows of the same form, shown for it alone.
    m_signInForm = signInLayout;
    // Makes one labelled row and returns its field. The label's buddy lets the access key in the
    // caption move the focus to the field.
    const auto endpointField = [&](const char* name, const char* label, const char* accessible) {
        auto* field = new QLineEdit;
        field->setObjectName(QString::fromLatin1(name));
        field->setAccessibleName(QCoreApplication::translate("SecurityDialog", accessible));
        auto* caption = new QLabel(QCoreApplication::translate("SecurityDialog", label));
        caption->setBuddy(field);
        signInLayout->addRow(caption, field);
        return field;
    };
    txtAuthorizationAddress = endpointField("txtAuthorizationAddress", "Aut&horization address:", "Authorization address");
    txtTokenAddress = endpointField("txtTokenAddress", "Token addr&ess:", "Token address");
    txtCodeAddress = endpointField("txtCodeAddress", "Co&de address (optional):", "Code address");
    txtScopes = endpointField("txtScopes", "Sc&opes:", "Scopes");
    // Connected only now: adding the first entry already changes the combo box's index, and the
    // slot uses fields that did not exist then. The direct call below sets the first state
    // instead.
    connect(cboSignInMethod, &QComboBox::currentIndexChanged, this, &SecurityDialog::updateSignInFields);
    connect(chkSignIn, &QCheckBox::toggled, this, &SecurityDialog::updateSignInFields);
    updateSignInFields();

    cmdTestConnection = new QPushButton(QCoreApplication::translate("SecurityDialog", "Test &Connection"));
    cmdTestConnection->setObjectName(QStringLiteral("cmdTestConnection"));
    cmdTrustCertificate = new QPushButton(QCoreApplication::translate("SecurityDialog", "T&rust This Certificate..."));
    cmdTrustCertificate->setObjectName(QStringLiteral("cmdTrustCertificate"));
    // Appears only when a finished test reports a refused certificate.
    cmdTrustCertificate->setVisible(false);
    txtTestResult = new QPlainTextEdit;
    txtTestResult->setObjectName(QStringLiteral("txtTestResult"));
    txtTestResult->setAccessibleName(QCoreApplication::translate("SecurityDialog", "Test result"));
    txtTestResult->setReadOnly(true);
    txtTestResult->setMinimumSize(420, 120);
    connect(cmdTestConnection, &QPushButton::clicked, this, &SecurityDialog::testConnection);
    connect(cmdTrustCertificate, &QPushButton::clicked, this, &SecurityDialog::trustCertificate);
    auto* testRow = new QHBoxLayout;
    testRow->addWidget(cmdTestConnection);
    testRow->addWidget(cmdTrustCertificate);
    testRow->addStretch();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(connection);
    layout->addWidget(signIn);
    layout->addLayout(testRow);
    layout->addWidget(txtTestResult);
    layout->addWidget(buttons);
    // Comes after the layouts are in place, since the buttons made without a parent become
    // children of the dialog only through them.
    AccessKeys::giveToButtons(this);
}

void SecurityDialog::showEvent(QShowEvent* event)
{
    // Centred on the main window, as the other dialogs are.
    WindowPlacement::centreOnParentWindow(*this);
    QDialog::showEvent(event);
}

// The radio buttons share one group box and exclude each other, so checking one clears the rest.
void SecurityDialog::setSecurityMode(SmtpSecurity::Mode mode)
{
    switch (mode) {
    case SmtpSecurity::Mode::StartTls: optStartTls->setChecked(true); break;
    case SmtpSecurity::Mode::ImplicitTls: optSslTls->setChecked(true); break;
    case SmtpSecurity::Mode::None: optNone->setChecked(true); break;
    }
}

// None is also the answer when neither TLS button is checked.
SmtpSecurity::Mode SecurityDialog::securityMode() const
{
    if (optStartTls->isChecked())
        return SmtpSecurity::Mode::StartTls;
    if (optSslTls->isChecked())
        return SmtpSecurity::Mode::ImplicitTls;
    return SmtpSecurity::Mode::None;
}

// The same choice in its settings text. mode() gives back what was set here only as long as the
// two Settings conversions remain each other's inverse.
void SecurityDialog::setMode(const QString& mode)
{
    setSecurityMode(Settings::securityFromText(mode));
}

QString SecurityDialog::mode() const
{
    return Settings::securityText(securityMode());
}

// An empty user means no sign-in: the box is unticked, and password() then returns nothing even if
// a password was passed.
void SecurityDialog::setSignIn(const QString& user, const QString& password)
{
    chkSignIn->setChecked(!user.isEmpty());
    txtSignInUser->setText(user);
    txtSignInPassword->setText(password);
}

// Unticking hides the name from callers but leaves it in the field, so ticking again brings it
// back. Elsewhere in the dialog an empty result stands for no sign-in.
QString SecurityDialog::user() const
{
    return chkSignIn->isChecked() ? txtSignInUser->text() : QString();
}

QString SecurityDialog::password() const
{
    return chkSignIn->isChecked() ? txtSignInPassword->text() : QString();
}

// Applies two separate conditions: the tick decides what is enabled, the method which fields make
// sense. With the box ticked and Google chosen, the password and remember fields are disabled, the
// client id is enabled and the four address rows are hidden.
void SecurityDialog::updateSignInFields()
{
    const bool on = chkSignIn->isChecked();
    const auto method = static_cast<AccountSettings::Method>(cboSignInMethod->currentData().toInt());
    const bool password = method == AccountSettings::Method::Password;
    txtSignInUser->setEnabled(on);
    txtSignInPassword->setEnabled(on && password);
    chkRemember->setEnabled(on && password);
    cboSignInMethod->setEnabled(on);
    txtClientId->setEnabled(on && !password);
    // The reason shows only while the selected method is the one Automatic chose. Picking another
    // hides it, and going back shows it again, because m_automatic is kept.
    m_signInForm->setRowVisible(lblSignInChoice, on && m_automatic && m_automatic->method == method);
    for (QLineEdit* field : {txtAuthorizationAddress, txtTokenAddress, txtCodeAddress, txtScopes}) {
        // Depends on the method alone, so unticking the sign-in greys these rows without making
        // them vanish.
        m_signInForm->setRowVisible(field, method == AccountSettings::Method::Other);
        field->setEnabled(on);
    }
    // The id this build brings is the default; an organisation's may replace it.
    if (!password) {
        // Built from the fields as they stand, so for another service the provider follows the
        // addresses typed so far.
        const AccountSettings chosen = account();
        if (const std::optional<OAuthProvider> provider = chosen.providerFor(m_server))
            txtClientId->setPlaceholderText(AccountSettings::builtInClientId(*provider).isEmpty()
                                                ? QCoreApplication::translate("SecurityDialog", "needed: see Help")
                                                : QCoreApplication::translate("SecurityDialog", "this build's"));
    }
}

// Fills the fields from the settings. After an Automatic setting, account() returns the concrete
// method that was chosen, since the combo box cannot express Automatic.
void SecurityDialog::setAccount(const AccountSettings& account)
{
    AccountSettings::Method method = account.method;
    // Drops the choice of an earlier call, whose reason would otherwise show up beside a method
    // set explicitly.
    m_automatic.reset();
    if (method == AccountSettings::Method::Automatic) {
        // Shown as what it chose on this server, with the reason.
        m_automatic = account.automaticChoice(m_server);
        method = m_automatic->method;
        lblSignInChoice->setText(m_automatic->reason);
    }
    // A changed index runs updateSignInFields() at once, while the text fields still hold their
    // old values. The call at the end repeats it with the new ones, and also covers an index that
    // did not change.
    cboSignInMethod->setCurrentIndex(cboSignInMethod->findData(static_cast<int>(method)));
    txtClientId->setText(account.clientId);
    txtAuthorizationAddress->setText(account.authorizationEndpoint);
    txtTokenAddress->setText(account.tokenEndpoint);
    txtCodeAddress->setText(account.deviceCodeEndpoint);
    txtScopes->setText(account.scopes);
    updateSignInFields();
}

// The values are given by position, so their order must follow the members of AccountSettings.
// Scopes are a list separated by spaces, hence simplified(): "a   b " becomes "a b". The method is
// returned whether or not the sign-in box is ticked; callers check that themselves.
AccountSettings SecurityDialog::account() const
{
    return AccountSettings{static_cast<AccountSettings::Method>(cboSignInMethod->currentData().toInt()),
                           txtAuthorizationAddress->text().trimmed(),
                           txtTokenAddress->text().trimmed(),
                           txtCodeAddress->text().trimmed(),
                           txtScopes->text().simplified(),
                           txtClientId->text().trimmed()};
}

void SecurityDialog::setRemember(bool remember)
{
    chkRemember->setChecked(remember);
}

// Asks for the tick and the method too, since a disabled remember box keeps its check mark.
bool SecurityDialog::remember() const
{
    return chkSignIn->isChecked() && chkRemember->isChecked() && account().method == AccountSettings::Method::Password;
}

// Touches the keyring only for a password sign-in with both a user and a server. If storing fails,
// the dialog stays open with the note shown and the box unticked, so pressing OK again takes the
// other branch and closes it.
void SecurityDialog::accept()
{
    if (!user().isEmpty() && !m_server.isEmpty() && account().method == AccountSettings::Method::Password) {
        if (remember()) {
            const Result<> stored = PasswordStore::write(this, m_server, user(), password());
            if (!stored) {
                chkRemember->setChecked(false);
                lblRememberNote->setText(tr("The password cannot be remembered: %1. Vardelo will ask "
                                            "for it when a batch starts and keep it until it ends.")
                                             .arg(stored.message()));
                lblRememberNote->setVisible(true);
                return;
            }
        } else {
            // Not remembering also takes away a password kept earlier for this server and user.
            PasswordStore::remove(this, m_server, user());
        }
    }
    QDialog::accept();
}

// Asks only when the port is 25: choosing SSL/TLS there offers 465, while a port such as 2525 is
// left alone. Declining keeps both the port and the chosen mode.
void SecurityDialog::offerPort(const char* mode, const char* usualPort)
{
    if (m_port.trimmed() != QLatin1String("25"))
        return;
    if (MessageBox::Ask(this, tr("The server port is 25, where servers seldom offer %1. Use port %2, "
                                 "the usual port for %1?")
                                  .arg(QString::fromLatin1(mode), QString::fromLatin1(usualPort))))
        m_port = QString::fromLatin1(usualPort);
}

// Leaves the assembly to SendController, so that the dialog adds no rules of its own.
SmtpSecurity SecurityDialog::securityFor(SmtpSecurity::Mode mode, const QString& user, const QString& password,
                                      const QString& server, int port)
{
    return SendController::securityFor(mode, user, password, server, port);
}

// Subject and issuer can each hold several names, which are joined with commas. The fingerprint is
// written in pairs of hex digits with colons between them, for comparing by eye;
// trustCertificate() stores it without the colons.
QString SecurityDialog::describe(const QSslCertificate& certificate)
{
    const auto names = [](const QStringList& parts) { return parts.join(QStringLiteral(", ")); };
    return tr("Subject: %1\nIssuer: %2\nValid from %3 to %4\nSHA-256: %5")
        .arg(names(certificate.subjectInfo(QSslCertificate::CommonName)),
             names(certificate.issuerInfo(QSslCertificate::CommonName)
                   + certificate.issuerInfo(QSslCertificate::Organization)),
             certificate.effectiveDate().toString(Qt::ISODate), certificate.expiryDate().toString(Qt::ISODate),
             QString::fromLatin1(certificate.digest(QCryptographicHash::Sha256).toHex(':')));
}

// Checks the input, gets a token if an account is used, then starts a probe and returns. The
// outcome arrives later in the finished handler. The early returns come before the old probe is
// touched.
void SecurityDialog::testConnection()
{
    bool portOk = false;
    const int port = m_port.trimmed().toInt(&portOk);
    // Empty or non-numeric text fails the conversion, and 0 or 65536 fails the range.
    if (m_server.isEmpty() || !portOk || port < 1 || port > 65535) {
        txtTestResult->setPlainText(tr("Give the server name and a port from 1 to 65535 on the Options "
                                       "page first."));
        return;
    }
    // With an account the test signs in as a batch would, the browser too.
    QString accessToken;
    const std::optional<AccountSettings::SignIn> signIn = account().signInFor(m_server, user());
    if (signIn) {
        if (!signIn->problem.isEmpty()) {
            txtTestResult->setPlainText(signIn->problem);
            return;
        }
        txtTestResult->setPlainText(tr("Signing in with your %1...").arg(signIn->provider.name));
        // Without a token source this counts as a failed sign-in, as does a source that returns
        // nothing.
        const std::optional<QString> token = m_tokenSource ? m_tokenSource(signIn->provider, signIn->clientId) : std::nullopt;
        if (!token) {
            txtTestResult->setPlainText(tr("The sign-in with your %1 did not succeed.").arg(signIn->provider.name));
            return;
        }
        accessToken = *token;
    }
    // Deleting the previous probe also ends its connection to the handler below, so an old result
    // cannot overwrite the text of this test.
    delete m_probe;
    m_probe = new SmtpConnectionTest(this);
    m_probe->setServer(m_server, port);
    // With an account the password is left empty and the token set below takes its place.
    SmtpSecurity security = securityFor(securityMode(), user(), signIn ? QString() : password(), m_server, port);
    security.accessToken = accessToken;
    m_probe->setSecurity(security);
    m_probe->setTimeoutScale(m_timeoutScale);
    // Off until the handler turns it on again, so one test runs at a time.
    cmdTestConnection->setEnabled(false);
    cmdTrustCertificate->setVisible(false);
    txtTestResult->setPlainText(tr("Connecting to %1, port %2...").arg(m_server).arg(port));
    connect(m_probe, &SmtpConnectionTest::finished, this, [this, port](const Result<>& result, const SmtpConnectionTest::Report& report) {
        cmdTestConnection->setEnabled(true);
        QStringList lines = report.findings;
        if (!report.certificate.isNull())
            lines << describe(report.certificate);
        if (result) {
            lines.prepend(QCoreApplication::translate("SecurityDialog", "The connection works."));
        } else {
            lines.prepend(QCoreApplication::translate("SecurityDialog", "The connection failed: %1").arg(result.message()));
            // In lower case, because host names ignore case: "Mail" on port 587 is remembered as
            // "mail:587".
            const QString where = m_server.toLower() + QLatin1Char(':') + QString::number(port);
            // Recorded before the hint is chosen, and kept for later tests. If STARTTLS was found
            // missing on port 25 and the user then tries SSL/TLS there, the hint sends them to
            // their provider instead of back to STARTTLS.
            if (result.kind() == Failure::Kind::NoStartTls)
                m_withoutStartTls.insert(where);
            if (report.plainTextPort) {
                // Suggest STARTTLS only where it has not just been found missing.
                lines << (m_withoutStartTls.contains(where)
                              ? QCoreApplication::translate("SecurityDialog", "Hint: this port expects plain text, and the server does not offer "
                                                                              "STARTTLS on it. Ask your provider which port takes SSL/TLS or "
                                                                              "STARTTLS.")
                              : QCoreApplication::translate("SecurityDialog", "Hint: this port may expect plain text first: choose STARTTLS."));
            }
        }
        // Set to a null certificate when nothing was refused, so the button cannot offer one left
        // over from an earlier test.
        m_refusedCertificate = report.certificateRefused ? report.certificate : QSslCertificate();
        cmdTrustCertificate->setVisible(!m_refusedCertificate.isNull());
        txtTestResult->setPlainText(lines.join(QLatin1Char('\n')));
    });
    // Started last, with the handler already connected and the settings in place.
    m_probe->start();
}

// Shows the user the refused certificate's details and stores its fingerprint only after a yes.
void SecurityDialog::trustCertificate()
{
    if (m_refusedCertificate.isNull())
        return;
    if (!MessageBox::AskTrust(this, tr("Trust this certificate for %1, port %2, although it could not be "
                                  "verified? Only do so if you know it is your server's.\n\n%3")
                                   .arg(m_server, m_port.trimmed(), describe(m_refusedCertificate))))
        return;
    // Saved at once, so cancelling the dialog afterwards does not undo it. The value is the
    // SHA-256 digest as 64 hex digits, stored for this server and port.
    SettingsStore::setTrustedCertificate(
        m_server, m_port.trimmed().toInt(),
        QString::fromLatin1(m_refusedCertificate.digest(QCryptographicHash::Sha256).toHex()));
    cmdTrustCertificate->setVisible(false);
    txtTestResult->appendPlainText(tr("This certificate is now trusted for this server and port; a "
                                      "different one will be refused again."));
}
