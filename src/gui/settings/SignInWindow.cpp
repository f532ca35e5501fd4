/*
 * Runs an account sign-in behind a modal window and returns its tokens. run() starts the browser
 * sign-in and waits in exec(); useCode() can replace it with a device-code sign-in for the same
 * provider and client. Both report to finish(), which stores the tokens or the error and closes
 * the window, and run() then cancels whatever was started.
 */
#include "gui/settings/SignInWindow.h"

#include "gui/common/AccessKeys.h"

#include "core/signin/DeviceCodeSignIn.h"
#include "gui/common/DesignFont.h"
#include "gui/common/WindowPlacement.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

void systemBrowser(const QUrl& address)
{
    QDesktopServices::openUrl(address);
}

// One browser function for the whole program, shared by all windows and made on first use. It is
// looked up when a link is ready, so a change also reaches a window already open.
SignInWindow::Browser& browserHook()
{
    static SignInWindow::Browser browser = systemBrowser;
    return browser;
}

} // namespace

// An empty function brings the system browser back, so the hook can be called without a check.
void SignInWindow::setBrowser(Browser browser)
{
    browserHook() = browser ? std::move(browser) : systemBrowser;
}

// Only builds the window; no sign-in begins until run().
SignInWindow::SignInWindow(OAuthProvider provider, QString clientId, QWidget* parent)
    : QDialog(parent)
    , m_provider(std::move(provider))
    , m_clientId(std::move(clientId))
{
    setObjectName(QStringLiteral("SignInWindow"));
    setWindowTitle(tr("Sign In with Your %1").arg(m_provider.name));
    setModal(true);
    setFont(DesignFont::windowFont());

    lblInstruction = new QLabel(tr("Finish signing in in your browser"));
    lblInstruction->setObjectName(QStringLiteral("lblInstruction"));
    lblInstruction->setWordWrap(true);
    // It shows the service's code and address: text, never markup.
    lblInstruction->setTextFormat(Qt::PlainText);
    QFont strong = lblInstruction->font();
    strong.setBold(true);
    lblInstruction->setFont(strong);
    lblInstruction->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_linkNote = new QLabel(tr("If no browser opened, copy this link into one:"));
    m_linkNote->setWordWrap(true);
    txtLink = new QLineEdit;
    txtLink->setObjectName(QStringLiteral("txtLink"));
    txtLink->setReadOnly(true);
    txtLink->setAccessibleName(tr("Sign-in link"));
    txtLink->setMinimumWidth(420);
    cmdCopyLink = new QPushButton(tr("Cop&y Link"));
    cmdCopyLink->setObjectName(QStringLiteral("cmdCopyLink"));
    // Takes the field's text at the moment of the click: the browser link at first, the device
    // address once a code has arrived.
    connect(cmdCopyLink, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(txtLink->text()); });
    cmdUseCode = new QPushButton(tr("Sign In with a &Code Instead"));
    cmdUseCode->setObjectName(QStringLiteral("cmdUseCode"));
    cmdUseCode->setToolTip(tr("For a computer where no browser can open: enter a code on another device"));
    cmdUseCode->setVisible(!m_provider.deviceCodeEndpoint.isEmpty());
    connect(cmdUseCode, &QPushButton::clicked, this, &SignInWindow::useCode);
    cmdCancel = new QPushButton(tr("Cancel"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* linkRow = new QHBoxLayout;
    linkRow->addWidget(txtLink, 1);
    linkRow->addWidget(cmdCopyLink);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdUseCode);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInstruction);
    layout->addWidget(m_linkNote);
    layout->addLayout(linkRow);
    layout->addLayout(buttons);
    AccessKeys::giveToButtons(this);
}

// Defined here, where the include makes DeviceCodeSignIn a complete type, which a unique_ptr needs
// to delete its object.
SignInWindow::~SignInWindow() = default;

void SignInWindow::showEvent(QShowEvent* event)
{
    WindowPlacement::centreOnParentWindow(*this);
    QDialog::showEvent(event);
}

// Blocks until the window closes. Both signals are connected before start(), so nothing emitted
// during it is lost. If start() fails, the window is not shown and the result is empty, with the
// reason in m_error.
std::optional<AccountSignIn::Tokens> SignInWindow::run()
{
    m_signIn = std::make_unique<AccountSignIn>(m_provider, m_clientId);
    m_signIn->setClientSecret(m_clientSecret);
    connect(m_signIn.get(), &AccountSignIn::openBrowser, this, [this](const QUrl& address) {
        // Fully encoded, a space stays "%20", so the copied link is still one unbroken address.
        // The cursor goes to the front because setText() leaves it at the end, which would hide
        // the start of a long link.
        txtLink->setText(address.toString(QUrl::FullyEncoded));
        txtLink->setCursorPosition(0);
        browserHook()(address);
    });
    connect(m_signIn.get(), &AccountSignIn::finished, this, [this](std::optional<AccountSignIn::Tokens> tokens) {
        finish(std::move(tokens), m_signIn->error());
    });
    if (!m_signIn->start()) {
        m_error = m_signIn->error();
        return std::nullopt;
    }
    // finish() stores its error before it rejects, so a rejection with m_error still empty means
    // that the user closed the window.
    if (exec() != QDialog::Accepted && m_error.isEmpty()) {
        m_cancelled = true;
        m_error = tr("the sign-in was cancelled");
    }
    // The listener closes with the sign-in, whatever ended it.
    if (m_signIn)
        m_signIn->cancel();
    if (m_deviceCode)
        m_deviceCode->cancel();
    return m_tokens;
}

// Gives up the browser sign-in for a code typed on another device. The button is disabled first,
// so a second click cannot replace a running DeviceCodeSignIn.
void SignInWindow::useCode()
{
    cmdUseCode->setEnabled(false);
    lblInstruction->setText(tr("Asking %1 for a code...").arg(m_provider.name));
    // Must exist before the browser sign-in is cancelled: finish() takes a set m_deviceCode as the
    // sign that an ending without tokens was intended. In the other order, a finished signal from
    // cancel() would close the window.
    m_deviceCode = std::make_unique<DeviceCodeSignIn>(m_provider, m_clientId);
    // The browser's sign-in ends here, and its listener closes.
    m_signIn->cancel();
    connect(m_deviceCode.get(), &DeviceCodeSignIn::codeReady, this, [this](const QString& code, const QUrl& address) {
        // Both values go into one arg() call, which fills the places in a single pass. With
        // chained calls, an address containing "%2F" would have its "%2" taken for the place of
        // the code.
        lblInstruction->setText(tr("On any device, open %1 and enter the code %2. This window closes when you have "
                                   "signed in.")
                                    .arg(address.toString(), code));
        m_linkNote->setText(tr("The address to open:"));
        txtLink->setText(address.toString());
        // The longer words need their room.
        adjustSize();
    });
    connect(m_deviceCode.get(), &DeviceCodeSignIn::finished, this, [this](std::optional<AccountSignIn::Tokens> tokens) {
        finish(std::move(tokens), m_deviceCode->error());
    });
    m_deviceCode->start();
}

// Call it only from the two finished handlers, since sender() tells which sign-in has ended. Only
// an ending of the browser sign-in without tokens is passed over; tokens are accepted from either
// one.
void SignInWindow::finish(std::optional<AccountSignIn::Tokens> tokens, const QString& error)
{
    // A sign-in given up for a code ends quietly.
    if (!tokens && m_deviceCode && sender() == m_signIn.get())
        return;
    m_tokens = std::move(tokens);
    // Set before reject() ends exec(), because run() reads an empty error as a cancel by the user.
    m_error = m_tokens ? QString() : error;
    if (m_tokens)
        accept();
    else
        reject();
}
