/*
 * Builds the dialog's widgets in code and translates between them and plain strings. The caller
 * fills it through the setters before showing it and reads the getters afterwards; OK and Cancel
 * merely close it, so the caller must look at the dialog's result before using the values. The
 * mode lives in the radio buttons and the sign-in in its fields, while the port has no widget here
 * and is carried in m_port, which offerPort may change while the dialog is open.
 */
#include "frmSecurity.h"

#include "../common/DesignFont.h"
#include "../common/MessageBox.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

frmSecurity::frmSecurity(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSecurity"));
    setWindowTitle(QStringLiteral("Server Security"));
    setModal(true);
    setFont(DesignFont::windowFont());

    auto* connection = new QGroupBox(QStringLiteral("Connection security"));
    optNone = new QRadioButton(QStringLiteral("&None"));
    optNone->setObjectName(QStringLiteral("optNone"));
    optStartTls = new QRadioButton(QStringLiteral("S&TARTTLS"));
    optStartTls->setObjectName(QStringLiteral("optStartTls"));
    optSslTls = new QRadioButton(QStringLiteral("SS&L/TLS"));
    optSslTls->setObjectName(QStringLiteral("optSslTls"));
    auto* connectionLayout = new QVBoxLayout(connection);
    connectionLayout->addWidget(optNone);
    connectionLayout->addWidget(optStartTls);
    connectionLayout->addWidget(optSslTls);
    optNone->setChecked(true);
    // These use clicked, not toggled: clicked comes from the user's own action and not from
    // setChecked, so setMode can load a stored mode without raising the port question.
    connect(optStartTls, &QRadioButton::clicked, this, [this] { offerPort("STARTTLS", "587"); });
    connect(optSslTls, &QRadioButton::clicked, this, [this] { offerPort("SSL/TLS", "465"); });

    chkSignIn = new QCheckBox(QStringLiteral("&Sign in"));
    chkSignIn->setObjectName(QStringLiteral("chkSignIn"));
    txtSignInUser = new QLineEdit;
    txtSignInUser->setObjectName(QStringLiteral("txtSignInUser"));
    txtSignInPassword = new QLineEdit;
    txtSignInPassword->setObjectName(QStringLiteral("txtSignInPassword"));
    txtSignInPassword->setEchoMode(QLineEdit::Password);
    auto* signIn = new QGroupBox(QStringLiteral("Sign-in"));
    auto* signInLayout = new QFormLayout(signIn);
    signInLayout->addRow(chkSignIn);
    auto* userLabel = new QLabel(QStringLiteral("&User name:"));
    userLabel->setBuddy(txtSignInUser);
    auto* passwordLabel = new QLabel(QStringLiteral("&Password:"));
    passwordLabel->setBuddy(txtSignInPassword);
    signInLayout->addRow(userLabel, txtSignInUser);
    signInLayout->addRow(passwordLabel, txtSignInPassword);
    txtSignInUser->setAccessibleName(QStringLiteral("User name"));
    txtSignInPassword->setAccessibleName(QStringLiteral("Password"));
    const auto enableFields = [this](bool on) {
        txtSignInUser->setEnabled(on);
        txtSignInPassword->setEnabled(on);
    };
    // toggled also fires when setSignIn changes the box from code, so the fields follow it there
    // too.
    connect(chkSignIn, &QCheckBox::toggled, this, enableFields);
    // The box starts unticked and toggled fires only on a change, so the first state has to be set
    // by hand.
    enableFields(false);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(connection);
    layout->addWidget(signIn);
    layout->addWidget(buttons);
}

void frmSecurity::setMode(const QString& mode)
{
    // The comparison is exact, case included; an empty or unknown string selects None.
    if (mode == QLatin1String("STARTTLS"))
        optStartTls->setChecked(true);
    else if (mode == QLatin1String("SSL/TLS"))
        optSslTls->setChecked(true);
    else
        optNone->setChecked(true);
}

QString frmSecurity::mode() const
{
    if (optStartTls->isChecked())
        return QStringLiteral("STARTTLS");
    if (optSslTls->isChecked())
        return QStringLiteral("SSL/TLS");
    return QStringLiteral("None");
}

void frmSecurity::setSignIn(const QString& user, const QString& password)
{
    // An empty user name means no sign-in, which matches what user() returns while the box is
    // unticked.
    chkSignIn->setChecked(!user.isEmpty());
    txtSignInUser->setText(user);
    txtSignInPassword->setText(password);
}

QString frmSecurity::user() const
{
    // Unticking the box hides the text from the caller but leaves it in the field, so ticking it
    // again brings it back.
    return chkSignIn->isChecked() ? txtSignInUser->text() : QString();
}

QString frmSecurity::password() const
{
    return chkSignIn->isChecked() ? txtSignInPassword->text() : QString();
}

void frmSecurity::offerPort(const char* mode, const char* usualPort)
{
    // Only port 25 is questioned. Once a yes has made it 587, a later click on SSL/TLS asks
    // nothing and leaves 587 in place.
    if (m_port.trimmed() != QLatin1String("25"))
        return;
    // A no keeps both the port and the chosen mode, so the next click on a TLS button asks again.
    if (MessageBox::Ask(this, QStringLiteral("The server port is 25, where servers seldom offer %1. Use port %2, "
                                             "the usual port for %1?")
                                  .arg(QString::fromLatin1(mode), QString::fromLatin1(usualPort))))
        m_port = QString::fromLatin1(usualPort);
}
