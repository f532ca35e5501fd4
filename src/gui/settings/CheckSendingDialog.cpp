/*
 * Runs four steps in a chain, each started by the end of the one before: domain lookup, connection
 * test, sending the test message, reading it back. Every step adds what it learned to m_facts, and
 * showLines() rebuilds the list from it. A step that fails is recorded as a fact rather than shown
 * as an error, and finish() closes the chain by emitting checked().
 */
#include "gui/settings/CheckSendingDialog.h"

#include "core/checking/DnsResolver.h"
#include "core/checking/DomainCheck.h"
#include "core/checking/SendingAdvice.h"
#include "core/checking/TestMessageReadback.h"
#include "smtp/SmtpConnectionTest.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

// Builds the widgets and wires the steps together, but nothing runs until start().
CheckSendingDialog::CheckSendingDialog(std::unique_ptr<DnsResolver> resolver, Setup setup, QWidget* parent)
    : QDialog(parent)
    , m_resolver(std::move(resolver))
    , m_setup(std::move(setup))
{
    setWindowTitle(tr("Check My Sending"));
    setObjectName(QStringLiteral("CheckSendingDialog"));
    auto* intro = new QLabel(tr("What receivers such as Gmail, Yahoo and Outlook.com will find about mail from %1, "
                                "and what to do about it.").arg(m_setup.sender));
    // Plain text, so that a sender written with angle brackets is not taken for markup.
    intro->setTextFormat(Qt::PlainText);
    intro->setWordWrap(true);
    lblStatus = new QLabel;
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setTextFormat(Qt::PlainText);
    lblStatus->setWordWrap(true);
    lstFindings = new QListWidget;
    lstFindings->setObjectName(QStringLiteral("lstFindings"));
    lstFindings->setWordWrap(true);
    lstFindings->setSelectionMode(QAbstractItemView::NoSelection);
    lstFindings->setAccessibleName(tr("Findings"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    cmdClose = buttons->button(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(lstFindings, 1);
    layout->addWidget(lblStatus);
    layout->addWidget(buttons);
    resize(620, 420);

    m_domainCheck = new DomainCheck(*m_resolver, this);
    connect(m_domainCheck, &DomainCheck::finished, this, [this](const SendingFacts& found) {
        // Replaces all the facts at once, which is why the domain lookup has to come first:
        // anything a later step had stored would be lost here.
        m_facts = found;
        testConnection();
    });
    m_connectionTest = new SmtpConnectionTest(this);
    connect(m_connectionTest, &SmtpConnectionTest::finished, this, [this](const Result<>& result) {
        // Judged by the mode the user set, together with the outcome of the test, which may have
        // run in another mode. A failed connection does not stop the chain.
        m_facts.tls = SendingAdvice::tlsFrom(m_setup.security.mode, result.ok(), result.kind());
        m_facts.tlsError = result.message();
        sendTestMessage();
    });
    m_readback = new TestMessageReadback(this);
    m_readback->setWait(m_setup.readbackWaitMs, m_setup.readbackIntervalMs);
    connect(m_readback, &TestMessageReadback::finished, this,
            [this](SendingFacts::Readback readback, const ArrivedMessage& arrival, const QString& error, int waited) {
                m_facts.readback = readback;
                m_facts.arrival = arrival;
                m_facts.readbackError = error;
                m_facts.waitedSeconds = waited;
                finish(tr("Done."));
            });
}

// Defined here, where DnsResolver is a complete type, as the unique_ptr needs for deleting it.
CheckSendingDialog::~CheckSendingDialog() = default;

void CheckSendingDialog::start()
{
    m_done = false;
    showLines(tr("Looking up your domain, %1...").arg(SendingAdvice::domainOf(m_setup.sender)));
    m_domainCheck->start(m_setup.sender, m_setup.server);
}

// Changes a copy of the security settings, so m_setup keeps the user's own mode for tlsFrom() when
// the result arrives.
void CheckSendingDialog::testConnection()
{
    showLines(tr("Trying the connection to %1...").arg(m_setup.server));
    SmtpSecurity security = m_setup.security;
    security.mode = SendingAdvice::testedMode(security.mode);
    security.userName.clear();
    security.password.clear();
    security.accessToken.clear();
    m_connectionTest->setServer(m_setup.server, m_setup.port);
    m_connectionTest->setSecurity(security);
    m_connectionTest->setTimeoutScale(m_setup.timeoutScale);
    m_connectionTest->start();
}

void CheckSendingDialog::sendTestMessage()
{
    // Without a way to send, the check ends with the domain and connection facts alone.
    if (!m_setup.sendTest) {
        finish(tr("Done."));
        return;
    }
    showLines(tr("Sending the test message to %1...").arg(m_setup.sender));
    // The answer may come after the dialog has been closed and deleted; the QPointer is then null
    // and the answer is dropped.
    QPointer<CheckSendingDialog> self(this);
    m_setup.sendTest([self](bool ok, const QByteArray& messageId, const QString& reason) {
        if (!self)
            return;
        if (!ok) {
            self->m_facts.readback = SendingFacts::Readback::NotSent;
            self->m_facts.readbackError = reason;
            self->finish(tr("Done."));
            return;
        }
        // The message did go out, but there is nowhere to look for it, which is a different
        // outcome from NotSent above and Failed below.
        if (!self->m_setup.mailbox || !self->m_setup.mailbox->isSet()) {
            self->m_facts.readback = SendingFacts::Readback::NoMailbox;
            self->finish(tr("Done."));
            return;
        }
        const std::optional<MailboxCheck::Credentials> credentials =
            self->m_setup.mailboxCredentials ? self->m_setup.mailboxCredentials() : std::nullopt;
        // Asked again because the dialog may have gone away during the credentials call.
        if (!self)
            return;
        if (!credentials) {
            self->m_facts.readback = SendingFacts::Readback::Failed;
            self->m_facts.readbackError = tr("the mailbox's password or sign-in could not be had");
            self->finish(tr("Done."));
            return;
        }
        // Whole seconds: a wait of 60000 ms is announced as 60.
        self->showLines(tr("Waiting for the test message in your mailbox (up to %n seconds)...", nullptr,
                           self->m_setup.readbackWaitMs / 1000));
        self->m_readback->start(*self->m_setup.mailbox, *credentials, messageId, self->m_facts.domain);
    });
}

// m_done is set and the last lines are shown before the signal, so a listener to checked() can
// already use isDone(), facts() and lines().
void CheckSendingDialog::finish(const QString& status)
{
    m_done = true;
    showLines(status);
    emit checked();
}

// Starts from an empty list each time, so a line whose advice changes with a later fact is
// replaced, not doubled. Any level other than Advice or Problem is shown as Good.
void CheckSendingDialog::showLines(const QString& status)
{
    lblStatus->setText(status);
    lstFindings->clear();
    const QStyle* style = this->style();
    for (const SendingAdvice::Line& line : SendingAdvice::lines(m_facts)) {
        QStyle::StandardPixmap icon = QStyle::SP_DialogApplyButton;
        QString level = tr("Good");
        if (line.level == SendingAdvice::Line::Level::Advice) {
            icon = QStyle::SP_MessageBoxInformation;
            level = tr("Advice");
        } else if (line.level == SendingAdvice::Line::Level::Problem) {
            icon = QStyle::SP_MessageBoxWarning;
            level = tr("Problem");
        }
        // Giving the list as parent both appends the item and hands over its ownership; clear()
        // above deletes it on the next round.
        auto* item = new QListWidgetItem(style->standardIcon(icon), line.text, lstFindings);
        // Screen readers say the level the icon shows.
        item->setData(Qt::AccessibleTextRole, level + QStringLiteral(": ") + line.text);
    }
}

// Gives the text alone, without the level that the icon and the accessible text carry.
QStringList CheckSendingDialog::lines() const
{
    QStringList out;
    for (int i = 0; i < lstFindings->count(); ++i)
        out << lstFindings->item(i)->text();
    return out;
}
