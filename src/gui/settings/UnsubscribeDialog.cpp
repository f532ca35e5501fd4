#include "gui/settings/UnsubscribeDialog.h"

#include "gui/common/DesignFont.h"
#include "gui/common/WindowPlacement.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

UnsubscribeDialog::UnsubscribeDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("UnsubscribeDialog"));
    setWindowTitle(tr("Unsubscribe"));
    setModal(true);
    setFont(DesignFont::windowFont());

    auto* intro = new QLabel(QCoreApplication::translate("UnsubscribeDialog", "Large mailbox providers expect newsletters to offer a way out. When one is given here, every message "
                                                                              "carries it in its List-Unsubscribe header, and mail programs show an Unsubscribe button. Merge fields "
                                                                              "such as {E-Mail Address} are filled in for each recipient."));
    intro->setWordWrap(true);
    txtUnsubscribeMail = new QLineEdit;
    txtUnsubscribeMail->setObjectName(QStringLiteral("txtUnsubscribeMail"));
    txtUnsubscribeMail->setPlaceholderText(QStringLiteral("leave@example.org"));
    txtUnsubscribeWeb = new QLineEdit;
    txtUnsubscribeWeb->setObjectName(QStringLiteral("txtUnsubscribeWeb"));
    txtUnsubscribeWeb->setPlaceholderText(tr("https://example.org/leave?e={E-Mail Address}"));
    chkFooter = new QCheckBox(QCoreApplication::translate("UnsubscribeDialog", "Add a line with the link at the end of every &message"));
    chkFooter->setObjectName(QStringLiteral("chkFooter"));
    lblProblem = new QLabel;
    lblProblem->setObjectName(QStringLiteral("lblProblem"));
    lblProblem->setWordWrap(true);
    lblProblem->setVisible(false);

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
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(chkFooter);
    layout->addWidget(lblProblem);
    layout->addWidget(buttons);
    setMinimumWidth(460);
}

void UnsubscribeDialog::setUnsubscribe(const Unsubscribe& unsubscribe)
{
    txtUnsubscribeMail->setText(unsubscribe.mail);
    txtUnsubscribeWeb->setText(unsubscribe.web);
    chkFooter->setChecked(unsubscribe.footer);
}

Unsubscribe UnsubscribeDialog::unsubscribe() const
{
    return Unsubscribe{txtUnsubscribeMail->text().trimmed(), txtUnsubscribeWeb->text().trimmed(), chkFooter->isChecked()};
}

void UnsubscribeDialog::accept()
{
    if (const std::optional<QString> problem = unsubscribe().problem()) {
        lblProblem->setText(*problem);
        lblProblem->setVisible(true);
        return;
    }
    QDialog::accept();
}

void UnsubscribeDialog::showEvent(QShowEvent* event)
{
    WindowPlacement::centreOnParentWindow(*this);
    QDialog::showEvent(event);
}
