#include "gui/sending/PreviewDialog.h"

#include "gui/common/DesignFont.h"
#include "gui/common/WindowPlacement.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

PreviewDialog::PreviewDialog(Source source, int position, QWidget* parent)
    : QDialog(parent)
    , m_source(std::move(source))
{
    setObjectName(QStringLiteral("PreviewDialog"));
    setWindowTitle(QStringLiteral("Preview"));
    setModal(true);
    setFont(DesignFont::windowFont());
    lblRecipient = new QLabel;
    lblRecipient->setObjectName(QStringLiteral("lblRecipient"));
    txtMessage = new QPlainTextEdit;
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setAccessibleName(QStringLiteral("Message"));
    txtMessage->setReadOnly(true);
    txtMessage->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    txtMessage->setMinimumSize(560, 320);
    cmdPrevious = new QPushButton(QCoreApplication::translate("PreviewDialog", "< &Previous"));
    cmdPrevious->setObjectName(QStringLiteral("cmdPrevious"));
    cmdNext = new QPushButton(QCoreApplication::translate("PreviewDialog", "&Next >"));
    cmdNext->setObjectName(QStringLiteral("cmdNext"));
    cmdSendTest = new QPushButton(QCoreApplication::translate("PreviewDialog", "Send &Test to Me"));
    cmdSendTest->setObjectName(QStringLiteral("cmdSendTest"));
    cmdSendTest->setToolTip(QCoreApplication::translate("PreviewDialog", "Sends this message to your own e-mail address (Options page) through "
                                                                         "your server; nobody on the list receives it."));
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { showPosition(m_position - 1); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { showPosition(m_position + 1); });
    connect(cmdSendTest, &QPushButton::clicked, this, [this] {
        if (m_source.sendTest)
            m_source.sendTest(m_position);
    });
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close);
    // Enter closes the preview, as Escape does; the other buttons act when clicked.
    close->button(QDialogButtonBox::Close)->setDefault(true);
    for (QPushButton* button : {cmdPrevious, cmdNext, cmdSendTest})
        button->setAutoDefault(false);
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addWidget(cmdPrevious);
    row->addWidget(cmdNext);
    row->addStretch();
    row->addWidget(cmdSendTest);
    row->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblRecipient);
    layout->addWidget(txtMessage);
    layout->addLayout(row);
    showPosition(position);
}

void PreviewDialog::showPosition(int position)
{
    const int count = m_source.count();
    m_position = std::clamp(position, 1, std::max(1, count));
    cmdPrevious->setEnabled(m_position > 1);
    cmdNext->setEnabled(m_position < count);
    cmdSendTest->setEnabled(count > 0);
    if (count == 0) {
        lblRecipient->setText(tr("The recipient list is empty."));
        txtMessage->clear();
        return;
    }
    lblRecipient->setText(tr("As %1 will receive it (%2 of %3):")
                              .arg(m_source.label(m_position))
                              .arg(m_position)
                              .arg(count));
    txtMessage->setPlainText(m_source.render(m_position));
}

void PreviewDialog::showEvent(QShowEvent* event)
{
    WindowPlacement::centreOnParentWindow(*this, QStringLiteral("Preview"));
    QDialog::showEvent(event);
}

void PreviewDialog::hideEvent(QHideEvent* event)
{
    WindowPlacement::rememberSize(*this, QStringLiteral("Preview"));
    QDialog::hideEvent(event);
}
