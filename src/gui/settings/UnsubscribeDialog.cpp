/*
 * Collects how the recipients of a mailing can leave its list and hands it over as one Unsubscribe
 * value. The caller fills the fields with setUnsubscribe(), shows the dialog and reads
 * unsubscribe() after OK; in between, the widgets themselves hold the state. OK passes through
 * accept(), which checks the entries against the names given to setListFields(), so those have to
 * be set before the user can press it. The token secret takes a path of its own: on request it
 * goes from the source function to the clipboard, and it is no part of the value.
 */
#include "gui/settings/UnsubscribeDialog.h"

#include "gui/common/AccessKeys.h"

#include "gui/common/DesignFont.h"
#include "gui/common/WindowPlacement.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QPushButton>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QVBoxLayout>

// The fields, labels and buttons are made without a parent. Adding them to the layout of the
// dialog makes them its children, and it deletes them with itself, so the public pointers hold
// only as long as the dialog lives.
UnsubscribeDialog::UnsubscribeDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("UnsubscribeDialog"));
    setWindowTitle(tr("Unsubscribe"));
    setModal(true);
    setFont(DesignFont::windowFont());

    auto* intro = new QLabel(QCoreApplication::translate("UnsubscribeDialog", "Large mailbox providers expect newsletters to offer a way out. When one is given here, every message "
                                                                              "carries it in its List-Unsubscribe header, and mail programs show an Unsubscribe button. Merge fields "
                                                                              "such as {E-Mail Address} are filled in for each recipient; {Unsubscribe Token} gives "
                                                                              "a token that the web page can check, so that nobody can unsubscribe someone else "
                                                                              "(see Help)."));
    intro->setWordWrap(true);
    txtUnsubscribeMail = new QLineEdit;
    txtUnsubscribeMail->setObjectName(QStringLiteral("txtUnsubscribeMail"));
    txtUnsubscribeMail->setPlaceholderText(QStringLiteral("leave@example.org"));
    txtUnsubscribeWeb = new QLineEdit;
    txtUnsubscribeWeb->setObjectName(QStringLiteral("txtUnsubscribeWeb"));
    txtUnsubscribeWeb->setPlaceholderText(tr("https://example.org/leave?e={E-Mail Address}"));
    chkFooter = new QCheckBox(QCoreApplication::translate("UnsubscribeDialog", "Add a line with the link at the end of every &message"));
    chkFooter->setObjectName(QStringLiteral("chkFooter"));
    txtFooterText = new QLineEdit;
    txtFooterText->setObjectName(QStringLiteral("txtFooterText"));
    // The program's own words show until the mailing has words of its own.
    txtFooterText->setPlaceholderText(tr("To unsubscribe, visit"));
    txtFooterText->setToolTip(tr("The words before the link, kept with this mailing. Merge fields such as {First Name} "
                                 "are filled in. Empty: \"To unsubscribe, visit\" (or \"write to\")."));
    txtFooterText->setAccessibleName(tr("Footer text"));
    // Matches the box, which starts unticked; from here on the toggled signal keeps the two in
    // step.
    txtFooterText->setEnabled(false);
    connect(chkFooter, &QCheckBox::toggled, txtFooterText, &QLineEdit::setEnabled);
    lblProblem = new QLabel;
    lblProblem->setObjectName(QStringLiteral("lblProblem"));
    lblProblem->setWordWrap(true);
    lblProblem->setVisible(false);
    cmdCopySecret = new QPushButton(tr("&Copy Token Secret"));
    cmdCopySecret->setObjectName(QStringLiteral("cmdCopySecret"));
    cmdCopySecret->setToolTip(tr("Copies the secret that the {Unsubscribe Token} field is made with, for the web page "
                                 "that checks the tokens (see Help)."));
    cmdCopySecret->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(cmdCopySecret, &QPushButton::clicked, this, &UnsubscribeDialog::copySecret);
    lblSecret = new QLabel;
    lblSecret->setObjectName(QStringLiteral("lblSecret"));
    lblSecret->setWordWrap(true);
    lblSecret->setVisible(false);

    auto* form = new QFormLayout;
    auto* mailLabel = new QLabel(QCoreApplication::translate("UnsubscribeDialog", "Unsubscribe &address:"));
    mailLabel->setBuddy(txtUnsubscribeMail);
    auto* webLabel = new QLabel(QCoreApplication::translate("UnsubscribeDialog", "Unsubscribe &web address:"));
    webLabel->setBuddy(txtUnsubscribeWeb);
    form->addRow(mailLabel, txtUnsubscribeMail);
    form->addRow(webLabel, txtUnsubscribeWeb);
    txtUnsubscribeMail->setAccessibleName(QCoreApplication::translate("UnsubscribeDialog", "Unsubscribe address"));
    txtUnsubscribeWeb->setAccessibleName(QCoreApplication::translate("UnsubscribeDialog", "Unsubscribe web address"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // accept() is virtual, so naming the one of QDialog still runs the override below, with its
    // check.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(chkFooter);
    auto* footerForm = new QFormLayout;
    auto* footerLabel = new QLabel(tr("&Footer text:"));
    footerLabel->setBuddy(txtFooterText);
    footerForm->addRow(footerLabel, txtFooterText);
    // Under the box it belongs to.
    footerForm->setContentsMargins(20, 0, 0, 0);
    layout->addLayout(footerForm);
    auto* secretRow = new QHBoxLayout;
    secretRow->addWidget(cmdCopySecret, 0, Qt::AlignLeft | Qt::AlignTop);
    secretRow->addWidget(lblSecret, 1);
    layout->addLayout(secretRow);
    layout->addWidget(lblProblem);
    layout->addWidget(buttons);
    setMinimumWidth(460);
    // Comes last, when the layout has made every button a child of the dialog.
    AccessKeys::giveToButtons(this);
}

void UnsubscribeDialog::setUnsubscribe(const Unsubscribe& unsubscribe)
{
    txtUnsubscribeMail->setText(unsubscribe.mail);
    txtUnsubscribeWeb->setText(unsubscribe.web);
    chkFooter->setChecked(unsubscribe.footer);
    txtFooterText->setText(unsubscribe.footerText);
    // toggled is sent only when the tick changes: an unticked footer given to an unticked box
    // sends nothing. The state of the text field is therefore set here outright.
    txtFooterText->setEnabled(unsubscribe.footer);
}

Unsubscribe UnsubscribeDialog::unsubscribe() const
{
    // Spaces around an entry, easily picked up when pasting, are dropped here, so that accept()
    // checks exactly the value the caller will read.
    return Unsubscribe{txtUnsubscribeMail->text().trimmed(), txtUnsubscribeWeb->text().trimmed(), chkFooter->isChecked(),
                       txtFooterText->text().trimmed()};
}

void UnsubscribeDialog::accept()
{
    // A refused entry leaves the dialog open with everything typed still in place, and the reason
    // replaces the one shown before. Only a value that passes the check reaches QDialog::accept(),
    // which closes the window.
    if (const Result<> checked = unsubscribe().check(m_listFields); !checked) {
        lblProblem->setText(checked.message());
        lblProblem->setVisible(true);
        return;
    }
    QDialog::accept();
}

void UnsubscribeDialog::copySecret()
{
    // Calling an empty std::function would throw. Without a source the result is a plain failure
    // instead, which takes the same way to the label as a source that could not read the secret.
    const Result<QByteArray> secret = m_secretSource ? m_secretSource() : Result<QByteArray>(Failure{});
    if (!secret) {
        lblSecret->setText(tr("The secret could not be read: %1").arg(secret.failure().message));
    } else {
        // Latin-1 maps each byte to one character, so no byte is lost or merged on the way to the
        // clipboard.
        QApplication::clipboard()->setText(QString::fromLatin1(secret.value()));
        lblSecret->setText(tr("The secret is on the clipboard: give it to the web page that checks the tokens, and to "
                              "nobody else."));
    }
    lblSecret->setVisible(true);
}

void UnsubscribeDialog::showEvent(QShowEvent* event)
{
    // By the time of the show event Qt has sized the dialog from its layout, which a position
    // worked out in the constructor could not rely on.
    WindowPlacement::centreOnParentWindow(*this);
    QDialog::showEvent(event);
}
