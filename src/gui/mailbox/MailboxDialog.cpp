/*
 * Lets the user set up an IMAP mailbox, test the connection, check it for new messages and add the
 * addresses found to the do-not-mail list. A check runs from runCheck through ready and
 * credentials to MailboxCheck, whose finished signal leads to showFindings, then to
 * showMoreFindings slice by slice and at last to summarize. Row i of the list stands for item i of
 * the check, and apply relies on that. setBusy records the work under way, which decides whether
 * the Close button stops that work or closes the dialog.
 */
#include "gui/mailbox/MailboxDialog.h"

#include "gui/common/AccessKeys.h"

#include "core/batch/SendController.h"
#include "core/settings/Settings.h"
#include "core/settings/SettingsStore.h"
#include "gui/common/MessageBox.h"
#include "gui/common/WindowPlacement.h"
#include "gui/settings/SecurityDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString kindText(MailboxFinding::Kind kind)
{
    switch (kind) {
    case MailboxFinding::Kind::Bounce: return MailboxDialog::tr("bounced");
    case MailboxFinding::Kind::Delay: return MailboxDialog::tr("delayed");
    case MailboxFinding::Kind::Complaint: return MailboxDialog::tr("complained");
    case MailboxFinding::Kind::Unsubscribe: return MailboxDialog::tr("unsubscribed");
    }
    return {};
}

} // namespace

// Builds the widgets from the given settings, lays them out and wires the signals. check belongs
// to the caller and must outlive the dialog, which listens to it and cancels it on closing. The
// settings only fill the fields; settings() reads the edited values back.
MailboxDialog::MailboxDialog(MailboxCheck& check, const MailboxSettings& settings, const Unsubscribe& unsubscribe,
                             Passwords passwords, QWidget* parent)
    : QDialog(parent)
    , m_check(check)
    , m_unsubscribe(unsubscribe)
    , m_passwords(std::move(passwords))
{
    setObjectName(QStringLiteral("MailboxDialog"));
    setWindowTitle(tr("Check Mailbox"));
    auto* intro = new QLabel(tr("Reads the new messages in the mailbox that bounces, complaints and unsubscribe "
                                "requests come back to, without changing it, and shows what they are about. "
                                "Nothing is added to the do-not-mail list until you choose Apply."));
    intro->setWordWrap(true);

    const auto field = [this](const char* name, const QString& text) {
        auto* edit = new QLineEdit(text, this);
        edit->setObjectName(QLatin1String(name));
        return edit;
    };
    txtMailboxServer = field("txtMailboxServer", settings.server);
    txtMailboxServer->setPlaceholderText(tr("imap.example.org"));
    txtMailboxPort = field("txtMailboxPort", settings.port);
    txtMailboxPort->setMaximumWidth(70);
    cboMailboxSecurity = new QComboBox(this);
    cboMailboxSecurity->setObjectName(QStringLiteral("cboMailboxSecurity"));
    // Each entry carries its mode as data, so settings() reads the mode back by value and does not
    // depend on the order or the wording of the entries.
    cboMailboxSecurity->addItem(tr("SSL/TLS"), static_cast<int>(SmtpSecurity::Mode::ImplicitTls));
    cboMailboxSecurity->addItem(tr("STARTTLS"), static_cast<int>(SmtpSecurity::Mode::StartTls));
    cboMailboxSecurity->addItem(tr("None"), static_cast<int>(SmtpSecurity::Mode::None));
    cboMailboxSecurity->setCurrentIndex(cboMailboxSecurity->findData(static_cast<int>(settings.security)));
    txtMailboxUser = field("txtMailboxUser", settings.user);
    txtMailboxPassword = field("txtMailboxPassword", QString());
    txtMailboxPassword->setEchoMode(QLineEdit::Password);
    txtMailboxFolder = field("txtMailboxFolder", settings.folder);
    chkMailboxAccount = new QCheckBox(tr("Sign in with the acc&ount the mail server uses (Microsoft, Google)"), this);
    chkMailboxAccount->setObjectName(QStringLiteral("chkMailboxAccount"));
    chkMailboxAccount->setToolTip(tr("Uses the account sign-in set under Security... on the Options page instead of a password"));
    chkMailboxAccount->setChecked(settings.useAccount);
    // The box is set before toggled is connected, so the starting state has to be set by hand; the
    // two folder boxes below do the same.
    txtMailboxPassword->setEnabled(!settings.useAccount);
    connect(chkMailboxAccount, &QCheckBox::toggled, txtMailboxPassword, [this](bool account) {
        txtMailboxPassword->setEnabled(!account);
    });
    cmdTestMailbox = new QPushButton(tr("&Test Connection"), this);
    cmdTestMailbox->setObjectName(QStringLiteral("cmdTestMailbox"));
    cmdTrustCertificate = new QPushButton(tr("T&rust Certificate..."), this);
    cmdTrustCertificate->setObjectName(QStringLiteral("cmdTrustCertificate"));
    cmdTrustCertificate->setVisible(false);
    cmdCheck = new QPushButton(tr("&Check Mailbox"), this);
    cmdCheck->setObjectName(QStringLiteral("cmdCheck"));
    cmdCheck->setDefault(true);

    auto* where = new QGroupBox(tr("Mailbox"), this);
    auto* grid = new QGridLayout(where);
    const auto label = [](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text);
        l->setBuddy(buddy);
        return l;
    };
    grid->addWidget(label(tr("IMAP &server:"), txtMailboxServer), 0, 0);
    grid->addWidget(txtMailboxServer, 0, 1);
    grid->addWidget(label(tr("&Port:"), txtMailboxPort), 0, 2);
    grid->addWidget(txtMailboxPort, 0, 3);
    grid->addWidget(label(tr("Securit&y:"), cboMailboxSecurity), 0, 4);
    grid->addWidget(cboMailboxSecurity, 0, 5);
    grid->addWidget(label(tr("&User:"), txtMailboxUser), 1, 0);
    grid->addWidget(txtMailboxUser, 1, 1);
    grid->addWidget(label(tr("Pass&word:"), txtMailboxPassword), 1, 2);
    grid->addWidget(txtMailboxPassword, 1, 3, 1, 3);
    grid->addWidget(chkMailboxAccount, 2, 1, 1, 5);
    grid->addWidget(label(tr("&Folder:"), txtMailboxFolder), 3, 0);
    grid->addWidget(txtMailboxFolder, 3, 1);
    auto* tests = new QHBoxLayout;
    tests->addStretch();
    tests->addWidget(cmdTrustCertificate);
    tests->addWidget(cmdTestMailbox);
    tests->addWidget(cmdCheck);
    grid->addLayout(tests, 3, 2, 1, 4);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 1);

    lstFindings = new QTreeWidget(this);
    lstFindings->setObjectName(QStringLiteral("lstFindings"));
    lstFindings->setRootIsDecorated(false);
    lstFindings->setHeaderLabels({tr("E-Mail Address"), tr("Why"), tr("Server's Words"), tr("Date"), tr("Note")});
    lstFindings->header()->setStretchLastSection(true);
    lstFindings->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    lstFindings->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    lstFindings->header()->setSectionResizeMode(2, QHeaderView::Interactive);
    lstFindings->header()->resizeSection(2, 280);
    lstFindings->header()->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    lblSummary = new QLabel(this);
    lblSummary->setObjectName(QStringLiteral("lblSummary"));
    lblSummary->setWordWrap(true);
    lblSummary->setTextInteractionFlags(Qt::TextSelectableByMouse);

    chkMoveHandled = new QCheckBox(tr("&Move handled messages to a folder:"), this);
    chkMoveHandled->setObjectName(QStringLiteral("chkMoveHandled"));
    chkMoveHandled->setChecked(settings.moveHandled);
    txtHandledFolder = field("txtHandledFolder", settings.handledFolder);
    txtHandledFolder->setEnabled(settings.moveHandled);
    connect(chkMoveHandled, &QCheckBox::toggled, txtHandledFolder, &QWidget::setEnabled);
    chkCopyToSent = new QCheckBox(tr("Put a copy of what is sent &in the folder:"), this);
    chkCopyToSent->setObjectName(QStringLiteral("chkCopyToSent"));
    chkCopyToSent->setChecked(settings.copyToSent);
    txtSentFolder = field("txtSentFolder", settings.sentFolder);
    txtSentFolder->setPlaceholderText(tr("the one the server marks as Sent"));
    txtSentFolder->setEnabled(settings.copyToSent);
    connect(chkCopyToSent, &QCheckBox::toggled, txtSentFolder, &QWidget::setEnabled);
    // What a batch leaves there: one copy of the mailing, or each recipient's message.
    cboSentCopies = new QComboBox(this);
    cboSentCopies->setObjectName(QStringLiteral("cboSentCopies"));
    cboSentCopies->addItem(tr("one copy of the mailing"));
    cboSentCopies->addItem(tr("a copy of each message"));
    cboSentCopies->setAccessibleName(tr("Copies of a batch"));
    cboSentCopies->setToolTip(tr("A copy of each message puts every recipient's message, merged fields and all, in the "
                                 "folder; a batch of more than %1 asks first.")
                                  .arg(QLocale().toString(SendController::CopiesAskedAbove)));
    // Index 1 stands for a copy of each message; settings() reads it back by the same index, so
    // the order of the two entries must stay.
    cboSentCopies->setCurrentIndex(settings.copyEach ? 1 : 0);
    cboSentCopies->setEnabled(settings.copyToSent);
    connect(chkCopyToSent, &QCheckBox::toggled, cboSentCopies, &QWidget::setEnabled);
    cmdApply = new QPushButton(tr("&Apply"), this);
    cmdApply->setObjectName(QStringLiteral("cmdApply"));
    // Stays off until summarize finds something to apply or the user changes a tick.
    cmdApply->setEnabled(false);
    cmdApply->setToolTip(tr("Adds the ticked addresses to the do-not-mail list"));
    cmdClose = new QPushButton(tr("C&lose"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    auto* copies = new QHBoxLayout;
    copies->addWidget(chkCopyToSent);
    copies->addWidget(txtSentFolder, 1);
    copies->addWidget(cboSentCopies);
    copies->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(chkMoveHandled);
    bottom->addWidget(txtHandledFolder, 1);
    bottom->addStretch();
    bottom->addWidget(cmdApply);
    bottom->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(where);
    layout->addWidget(lstFindings, 1);
    layout->addWidget(lblSummary);
    layout->addLayout(copies);
    layout->addLayout(bottom);
    // Room for a whole address in the list and in the user field.
    setMinimumSize(700, 440);

    // One shot with no delay: each slice of rows starts the timer for the next, so waiting clicks
    // and repaints are handled in between.
    m_fill.setSingleShot(true);
    m_fill.setInterval(0);
    connect(&m_fill, &QTimer::timeout, this, &MailboxDialog::showMoreFindings);
    connect(cmdTestMailbox, &QPushButton::clicked, this, &MailboxDialog::testConnection);
    connect(cmdTrustCertificate, &QPushButton::clicked, this, &MailboxDialog::trustCertificate);
    connect(cmdCheck, &QPushButton::clicked, this, &MailboxDialog::runCheck);
    connect(cmdApply, &QPushButton::clicked, this, &MailboxDialog::apply);
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        if (m_busy)
            stopWork();
        else
            reject();
    });
    // Runs on any change to a row, not just a tick, so code that fills rows blocks the list's
    // signals. Apply needs at least one tick and no work under way.
    connect(lstFindings, &QTreeWidget::itemChanged, this, [this] {
        bool any = false;
        for (int i = 0; i < lstFindings->topLevelItemCount(); ++i)
            any = any || lstFindings->topLevelItem(i)->checkState(0) == Qt::Checked;
        cmdApply->setEnabled(any && !m_busy);
    });
    connect(&m_check, &MailboxCheck::finished, this, [this] {
        // A failure ends the work at once. The report goes along because it may hold a refused
        // certificate the user can choose to trust.
        if (!m_check.result()) {
            setBusy(Work::None);
            showFailure(m_check.result(), m_check.report());
        } else {
            showFindings(); // busy until the last row is in
        }
    });
    // Ends the move that apply() started. The text is appended so that the count of added
    // addresses stays readable.
    connect(&m_check, &MailboxCheck::moved, this, [this](const Result<>& result, const ImapSession::Report& report) {
        setBusy(Work::None);
        lblSummary->setText(lblSummary->text() + QLatin1Char(' ')
                            + (result ? tr("%Ln handled message(s) moved to \"%1\".", nullptr, report.moved)
                                                .arg(txtHandledFolder->text().trimmed())
                                          : tr("The handled messages were not moved: %1").arg(result.message())));
    });
    AccessKeys::giveToButtons(this);
}

// Reads the fields as they stand now, trimmed. The port stays text, so a mistyped one is kept here
// and caught by ready() through portNumber().
MailboxSettings MailboxDialog::settings() const
{
    MailboxSettings s;
    s.server = txtMailboxServer->text().trimmed();
    s.port = txtMailboxPort->text().trimmed();
    s.security = static_cast<SmtpSecurity::Mode>(cboMailboxSecurity->currentData().toInt());
    s.user = txtMailboxUser->text().trimmed();
    // A blank folder means the default one of a fresh MailboxSettings.
    s.folder = txtMailboxFolder->text().trimmed().isEmpty() ? MailboxSettings().folder : txtMailboxFolder->text().trimmed();
    s.moveHandled = chkMoveHandled->isChecked();
    s.handledFolder = txtHandledFolder->text().trimmed();
    s.useAccount = chkMailboxAccount->isChecked();
    s.copyToSent = chkCopyToSent->isChecked();
    s.sentFolder = txtSentFolder->text().trimmed();
    s.copyEach = cboSentCopies->currentIndex() == 1;
    return s;
}

void MailboxDialog::showEvent(QShowEvent* event)
{
    WindowPlacement::centreOnParentWindow(*this, QStringLiteral("Mailbox"));
    QDialog::showEvent(event);
    const MailboxSettings s = settings();
    // Only an empty field is filled, so a password typed before the dialog was hidden survives a
    // second showing. The keyring is not asked while the settings are incomplete or an account
    // signs in. m_passwordShown keeps what was read, and credentials() compares with it to tell a
    // newly typed password.
    if (txtMailboxPassword->text().isEmpty() && s.isSet() && !s.user.isEmpty() && !s.useAccount && m_passwords.read) {
        m_passwordShown = m_passwords.read(s);
        txtMailboxPassword->setText(m_passwordShown);
    }
}

void MailboxDialog::hideEvent(QHideEvent* event)
{
    // Kept on hiding, however the dialog was closed, and under the same name showEvent uses to
    // bring the size back.
    WindowPlacement::rememberSize(*this, QStringLiteral("Mailbox"));
    QDialog::hideEvent(event);
}

// Escape and the window's own close button come here even while work runs, so the timer, the check
// and the probe are stopped before the dialog goes. m_probe is null until the first connection
// test.
void MailboxDialog::reject()
{
    m_fill.stop();
    m_check.cancel();
    if (m_probe)
        m_probe->cancel();
    QDialog::reject();
}

// Sets the state that the buttons follow. Apply is switched off here but never on again: that is
// left to summarize and to the list's itemChanged handler, which look at the rows.
void MailboxDialog::setBusy(Work work)
{
    const bool busy = work != Work::None;
    m_work = work;
    m_busy = busy;
    cmdCheck->setEnabled(!busy);
    cmdTestMailbox->setEnabled(!busy);
    cmdClose->setText(busy ? tr("Ca&ncel") : tr("C&lose"));
    if (busy)
        cmdApply->setEnabled(false);
}

void MailboxDialog::stopWork()
{
    // Taken before setBusy(Work::None) overwrites m_work; the switch below needs it to choose the
    // message.
    const Work stopped = m_work;
    m_fill.stop();
    m_check.cancel();
    if (m_probe)
        m_probe->cancel();
    setBusy(Work::None);
    switch (stopped) {
    case Work::Check:
        lstFindings->clear();
        lblSummary->setText(tr("The check was stopped. Nothing was applied; the next check reads these messages again."));
        break;
    case Work::Move:
        lblSummary->setText(tr("Moving was stopped; some handled messages may still be in the folder read."));
        break;
    case Work::Test:
        lblSummary->setText(tr("The connection test was stopped."));
        break;
    case Work::Show:
        // The check is over: what is shown stays, and can be applied.
        summarize();
        break;
    case Work::None:
        break;
    }
}

// Gathers what a sign-in needs: the authorities, a trusted certificate if there is one, and either
// an access token or a password. It returns nothing only when the account sign-in gives no token;
// an empty password is passed on.
std::optional<MailboxCheck::Credentials> MailboxDialog::credentials()
{
    MailboxCheck::Credentials credentials;
    credentials.authorities = m_authorities;
    credentials.trusted = trusted();
    if (chkMailboxAccount->isChecked()) {
        const std::optional<QString> token = m_passwords.token ? m_passwords.token(settings()) : std::nullopt;
        if (!token)
            return std::nullopt;
        credentials.accessToken = *token;
        return credentials;
    }
    credentials.password = txtMailboxPassword->text();
    // A new password is kept in the keyring, never in a file.
    if (credentials.password != m_passwordShown && !credentials.password.isEmpty() && m_passwords.write) {
        // A password that cannot be stored is still used for this connection, and as
        // m_passwordShown keeps its old value, the next call tries to store it again.
        const QString error = m_passwords.write(settings(), credentials.password);
        if (error.isEmpty())
            m_passwordShown = credentials.password;
        else
            lblSummary->setText(tr("The password could not be kept in the keyring: %1").arg(error));
    }
    return credentials;
}

// Gives the SHA-256 digest that trustCertificate stored for this server and port, turned from hex
// back into bytes, or an empty list.
QList<QByteArray> MailboxDialog::trusted() const
{
    const MailboxSettings s = settings();
    const QString hex = SettingsStore::trustedCertificate(s.server, s.portNumber());
    return hex.isEmpty() ? QList<QByteArray>() : QList<QByteArray>{QByteArray::fromHex(hex.toLatin1())};
}

void MailboxDialog::showFailure(const Result<>& result, const ImapSession::Report& report)
{
    QString text = result.message();
    if (!report.certificate.isNull() && report.certificateRefused)
        text += QLatin1Char('\n') + SecurityDialog::describe(report.certificate);
    // Set on each failure shown, so one without a refused certificate clears an earlier one and
    // hides the button; trustCertificate works on what is kept here.
    m_refusedCertificate = report.certificateRefused ? report.certificate : QSslCertificate();
    cmdTrustCertificate->setVisible(!m_refusedCertificate.isNull());
    lblSummary->setText(text);
}

// The common gate of testConnection and runCheck. Server and port are looked at first, so nothing
// is written to the keyring and no token is asked for while they are unusable; a port number of 0
// counts as none.
std::optional<MailboxCheck::Credentials> MailboxDialog::ready(const MailboxSettings& s)
{
    if (!s.isSet() || s.portNumber() == 0) {
        lblSummary->setText(tr("Type the mailbox's IMAP server and port first."));
        return std::nullopt;
    }
    return credentials();
}

void MailboxDialog::testConnection()
{
    const MailboxSettings s = settings();
    const std::optional<MailboxCheck::Credentials> given = ready(s);
    if (!given)
        return;
    if (!m_probe)
        m_probe = new ImapSession(this);
    // The probe is reused, so the handler of an earlier test is removed first; otherwise the
    // second test would report its result twice.
    m_probe->disconnect(this);
    m_probe->setServer(s.server, s.portNumber());
    m_probe->setSecurity(MailboxCheck::securityFor(s, *given));
    m_probe->setFolder(s.folder);
    setBusy(Work::Test);
    cmdTrustCertificate->setVisible(false);
    lblSummary->setText(tr("Connecting to %1, port %2...").arg(s.server).arg(s.portNumber()));
    connect(m_probe, &ImapSession::finished, this, [this](const Result<>& result, const ImapSession::Report& report) {
        setBusy(Work::None);
        if (result)
            lblSummary->setText(tr("The connection works.") + QLatin1Char(' ') + report.findings.join(QLatin1Char(' ')));
        else
            showFailure(result, report);
    });
    m_probe->testConnection();
}

void MailboxDialog::trustCertificate()
{
    if (m_refusedCertificate.isNull())
        return;
    const MailboxSettings s = settings();
    if (!MessageBox::AskTrust(this, tr("Trust this certificate for %1, port %2, although it could not be verified? Only do "
                                  "so if you know it is your server's.\n\n%3")
                                   .arg(s.server, QString::number(s.portNumber()), SecurityDialog::describe(m_refusedCertificate))))
        return;
    // What is kept is the certificate's SHA-256 digest, 32 bytes written as 64 hex characters, the
    // form trusted() reads back for the next connection.
    SettingsStore::setTrustedCertificate(s.server, s.portNumber(),
                                         QString::fromLatin1(m_refusedCertificate.digest(QCryptographicHash::Sha256).toHex()));
    cmdTrustCertificate->setVisible(false);
    lblSummary->setText(tr("This certificate is now trusted for this server and port; a different one will be refused again."));
}

void MailboxDialog::runCheck()
{
    const MailboxSettings s = settings();
    const std::optional<MailboxCheck::Credentials> given = ready(s);
    if (!given)
        return;
    lstFindings->clear();
    // Busy is set before start(): should the check finish within that call, its handler must find
    // the state already set so that it can end it.
    setBusy(Work::Check);
    cmdTrustCertificate->setVisible(false);
    lblSummary->setText(tr("Reading the new messages in %1 on %2...").arg(s.folder, s.server));
    m_check.start(s, *given, m_unsubscribe);
}

// Fills one row from its item, both when the row is new and after apply(), when an item may no
// longer be applicable and must lose its tick box.
void MailboxDialog::showRow(QTreeWidgetItem* row, const MailboxCheck::Item& item)
{
    row->setText(0, item.address.isEmpty() ? tr("(unknown)") : item.address);
    // A bounce with status 5.1.1 reads "bounced (5.1.1)"; without a status the brackets are left
    // out.
    row->setText(1, kindText(item.finding.kind) + (item.finding.status.isEmpty() ? QString() : QStringLiteral(" (") + item.finding.status + QLatin1Char(')')));
    row->setText(2, item.finding.words);
    row->setToolTip(2, item.finding.words + QLatin1Char('\n') + tr("From %1: %2").arg(item.finding.from, item.finding.subject));
    row->setText(3, item.finding.date.isValid() ? QLocale().toString(item.finding.date.toLocalTime(), QLocale::ShortFormat) : QString());
    row->setText(4, item.note);
    if (item.applicable) {
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(0, Qt::Checked);
    } else {
        row->setFlags(row->flags() & ~Qt::ItemIsUserCheckable);
        // Clearing the flag alone would leave the box drawn. Removing the check state takes it
        // away, and checkState() then gives Unchecked, so apply() passes the row over.
        row->setData(0, Qt::CheckStateRole, QVariant());
        row->setForeground(0, palette().brush(QPalette::Disabled, QPalette::Text));
    }
}

void MailboxDialog::showFindings()
{
    lstFindings->clear();
    m_rowsShown = 0;
    // The work changes from Check to Show without a gap, so the button keeps offering Cancel and
    // Apply stays off until the rows are in.
    setBusy(Work::Show);
    showMoreFindings();
}

void MailboxDialog::showMoreFindings()
{
    // A slice at a time, so that a long review never holds up the window.
    constexpr qsizetype RowsAtOnce = 500;
    const QList<MailboxCheck::Item>& items = m_check.items();
    {
        // Each text or tick set would otherwise fire itemChanged, whose handler walks the whole
        // list, once for every cell of up to 500 rows.
        const QSignalBlocker blocker(lstFindings);
        // With 1200 items the slices end at 500, 1000 and 1200, and the third call goes on to the
        // summary.
        const qsizetype end = std::min(items.size(), m_rowsShown + RowsAtOnce);
        for (; m_rowsShown < end; ++m_rowsShown)
            showRow(new QTreeWidgetItem(lstFindings), items.at(m_rowsShown));
    }
    if (m_rowsShown < items.size()) {
        lblSummary->setText(tr("Showing what was found: %1 of %2...")
                                .arg(QLocale().toString(m_rowsShown), QLocale().toString(items.size())));
        // Returns to the event loop; if the user cancels before the timer fires, stopWork stops it
        // and the rows shown so far remain.
        m_fill.start();
        return;
    }
    setBusy(Work::None);
    summarize();
}

// Writes the totals under the list and decides whether Apply is on. It counts only the rows shown,
// as it also runs when filling was stopped part way.
void MailboxDialog::summarize()
{
    // Indexed by the kind's number, so each kind must lie in 0 to 3; a further kind needs a
    // further place here and a text in kindText.
    int counts[4] = {0, 0, 0, 0};
    bool anyApplicable = false;
    const QList<MailboxCheck::Item>& items = m_check.items();
    for (qsizetype i = 0; i < m_rowsShown; ++i) {
        ++counts[static_cast<int>(items.at(i).finding.kind)];
        anyApplicable = anyApplicable || items.at(i).applicable;
    }
    const ImapSession::Report& outcome = m_check.report();
    const auto count = [&counts](MailboxFinding::Kind kind) { return counts[static_cast<int>(kind)]; };
    // %1 is what was read, %2 the list of what it held.
    QString summary =
        tr("%1: %2.")
            .arg(tr("%Ln new message(s) read", nullptr, outcome.read),
                 QStringList{tr("%Ln bounce(s)", nullptr, count(MailboxFinding::Kind::Bounce)),
                             tr("%Ln complaint(s)", nullptr, count(MailboxFinding::Kind::Complaint)),
                             tr("%Ln unsubscribe request(s)", nullptr, count(MailboxFinding::Kind::Unsubscribe)),
                             tr("%Ln delay(s)", nullptr, count(MailboxFinding::Kind::Delay)),
                             tr("%Ln other message(s) left alone", nullptr, m_check.ignored())}
                     .join(QStringLiteral(", ")));
    if (outcome.read == 0)
        summary = tr("No new messages since the last check.");
    // Holds only after a stop: with 1200 findings cancelled after the first slice, the text says
    // that only the first 500 are shown.
    if (m_rowsShown < items.size())
        summary += QLatin1Char(' ') + tr("Only the first %1 findings are shown.").arg(QLocale().toString(m_rowsShown));
    if (outcome.remaining > 0)
        summary += QLatin1Char(' ')
            + tr("%Ln more message(s) wait(s) for the next check.", nullptr, outcome.remaining);
    if (!anyApplicable && outcome.read > 0)
        summary += QLatin1Char(' ') + tr("Nothing to apply; the next check reads only newer messages.");
    lblSummary->setText(summary);
    // The list's signals were blocked while the rows were filled, so the itemChanged handler has
    // not switched Apply on. showRow ticks each applicable row it fills, so one such item is
    // enough.
    cmdApply->setEnabled(anyApplicable);
}

void MailboxDialog::apply()
{
    QList<int> chosen;
    for (int i = 0; i < lstFindings->topLevelItemCount(); ++i) {
        // The row number is passed on as the item number, so the list must keep the order in which
        // showMoreFindings added the rows.
        if (lstFindings->topLevelItem(i)->checkState(0) == Qt::Checked)
            chosen << i;
    }
    const Result<int> added = m_check.apply(chosen);
    // On failure the rows and their ticks stay as they are, so the user can try again.
    if (!added) {
        MessageBox::ShowWarning(this, added.failure().message);
        return;
    }
    // Once set it stays set, so a later apply that adds nothing does not hide an earlier one that
    // did.
    m_applied = m_applied || added.value() > 0;
    {
        const QSignalBlocker blocker(lstFindings);
        for (int i = 0; i < lstFindings->topLevelItemCount(); ++i)
            showRow(lstFindings->topLevelItem(i), m_check.items().at(i));
    }
    lblSummary->setText(tr("%Ln address(es) added to the do-not-mail list.", nullptr, added.value()));
    cmdApply->setEnabled(false);
    // The tick is tested first, so moveApplied() is not called when the user wants no move. If it
    // returns true, the dialog stays busy until the moved signal or a cancel.
    if (chkMoveHandled->isChecked() && m_check.moveApplied()) {
        setBusy(Work::Move);
        lblSummary->setText(lblSummary->text() + QLatin1Char(' ') + tr("Moving the handled messages..."));
    }
}
