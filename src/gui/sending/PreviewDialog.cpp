#include "gui/sending/PreviewDialog.h"

#include "gui/common/AccessKeys.h"

#include "gui/common/DesignFont.h"
#include "gui/common/WindowPlacement.h"
#include "gui/sending/FittedPictures.h"
#include "gui/sending/MessageEditor.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Plain text is set because a label otherwise guesses the format, and an address in angle brackets
// could be taken for markup. The label has no parent until a layout gives it one.
QLabel* valueLabel(const char* name)
{
    auto* label = new QLabel;
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

PreviewDialog::PreviewDialog(Source source, int position, QWidget* parent)
    : QDialog(parent)
    , m_source(std::move(source))
{
    setObjectName(QStringLiteral("PreviewDialog"));
    setWindowTitle(tr("Preview"));
    setModal(true);
    setFont(DesignFont::windowFont());
    lblRecipient = new QLabel;
    lblRecipient->setObjectName(QStringLiteral("lblRecipient"));
    lblFrom = valueLabel("lblFrom");
    lblTo = valueLabel("lblTo");
    lblSubject = valueLabel("lblSubject");
    lblConditions = valueLabel("lblConditions");
    lblConditions->setWordWrap(true);
    lblConditions->hide();
    auto* top = new QFormLayout;
    top->addRow(tr("From:"), lblFrom);
    top->addRow(tr("To:"), lblTo);
    top->addRow(tr("Subject:"), lblSubject);

    // The formatted part as a mail program renders it; a plain text edit
    // loads no resources, so nothing is fetched.
    txtFormatted = new QTextEdit;
    FittedPictures::install(txtFormatted->document());
    txtFormatted->setObjectName(QStringLiteral("txtFormatted"));
    txtFormatted->setAccessibleName(tr("Formatted message"));
    txtFormatted->setReadOnly(true);
    txtFormatted->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The message carries no font of its own: shown as a mail program shows
    // it, in the desktop's font at a size read without effort.
    QFont readerFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    readerFont.setPointSizeF(MessageEditor::TextPointSize);
    txtFormatted->setFont(readerFont);
    txtPlain = new QPlainTextEdit;
    txtPlain->setObjectName(QStringLiteral("txtPlain"));
    txtPlain->setAccessibleName(tr("Plain text of the message"));
    txtPlain->setReadOnly(true);
    tabParts = new QTabWidget;
    tabParts->setObjectName(QStringLiteral("tabParts"));
    tabParts->addTab(txtFormatted, tr("&Formatted"));
    tabParts->addTab(txtPlain, tr("Plain Te&xt"));
    tabParts->setMinimumSize(560, 260);

    lstAttachments = new QListWidget;
    lstAttachments->setObjectName(QStringLiteral("lstAttachments"));
    lstAttachments->setAccessibleName(tr("Attachments"));
    lstAttachments->setMaximumHeight(lstAttachments->fontMetrics().height() * 4 + 8);
    lblAttachments = new QLabel(tr("Attachments:"));
    lblAttachments->setBuddy(lstAttachments);

    chkShowHeaders = new QCheckBox(tr("Show &Headers"));
    chkShowHeaders->setObjectName(QStringLiteral("chkShowHeaders"));
    txtMessage = new QPlainTextEdit;
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setAccessibleName(QStringLiteral("Message"));
    txtMessage->setReadOnly(true);
    txtMessage->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    txtMessage->hide();
    connect(chkShowHeaders, &QCheckBox::toggled, txtMessage, &QWidget::setVisible);

    txtFind = new QLineEdit;
    txtFind->setObjectName(QStringLiteral("txtFind"));
    txtFind->setPlaceholderText(tr("Address or name"));
    txtFind->setClearButtonEnabled(true);
    txtFind->installEventFilter(this);
    auto* findLabel = new QLabel(tr("F&ind:"));
    findLabel->setBuddy(txtFind);

    cmdPrevious = new QPushButton(tr("< &Previous"));
    cmdPrevious->setObjectName(QStringLiteral("cmdPrevious"));
    cmdNext = new QPushButton(tr("&Next >"));
    cmdNext->setObjectName(QStringLiteral("cmdNext"));
    cmdNextDifferent = new QPushButton(tr("Next &Different"));
    cmdNextDifferent->setObjectName(QStringLiteral("cmdNextDifferent"));
    cmdNextDifferent->setToolTip(tr("Shows the next recipient whose message takes other conditional text"));
    connect(cmdNextDifferent, &QPushButton::clicked, this, [this] { nextDifferent(); });
    cmdSelectedRow = new QPushButton(tr("&Selected Row"));
    cmdSelectedRow->setObjectName(QStringLiteral("cmdSelectedRow"));
    cmdSelectedRow->setVisible(false);
    connect(cmdSelectedRow, &QPushButton::clicked, this, [this] { showPosition(m_selectedRow); });
    cmdSendTest = new QPushButton(tr("Send &Test to Me"));
    cmdSendTest->setObjectName(QStringLiteral("cmdSendTest"));
    cmdSendTest->setToolTip(tr("Sends this message to your own e-mail address (Options page) through "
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
    for (QPushButton* button : {cmdPrevious, cmdNext, cmdSelectedRow, cmdNextDifferent, cmdSendTest})
        button->setAutoDefault(false);
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* findRow = new QHBoxLayout;
    findRow->addWidget(lblRecipient, 1);
    findRow->addWidget(findLabel);
    findRow->addWidget(txtFind);
    auto* row = new QHBoxLayout;
    row->addWidget(cmdPrevious);
    row->addWidget(cmdNext);
    row->addWidget(cmdSelectedRow);
    row->addWidget(cmdNextDifferent);
    row->addWidget(chkShowHeaders);
    row->addStretch();
    row->addWidget(cmdSendTest);
    row->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(findRow);
    layout->addLayout(top);
    layout->addWidget(lblConditions);
    layout->addWidget(tabParts, 3);
    layout->addWidget(lblAttachments);
    layout->addWidget(lstAttachments);
    layout->addWidget(txtMessage, 2);
    layout->addLayout(row);
    showPosition(position);
    AccessKeys::giveToButtons(this);
}

void PreviewDialog::setSelectedRow(int position)
{
    // Nothing selected (0), or the first row, which is shown already: no button.
    const bool offered = position > 1 && m_source.count && position <= m_source.count();
    m_selectedRow = offered ? position : 0;
    cmdSelectedRow->setVisible(offered);
    if (!offered)
        return;
    cmdSelectedRow->setText(tr("&Selected Row (%1)").arg(QLocale().toString(position)));
    cmdSelectedRow->setToolTip(m_source.label ? m_source.label(position) : QString());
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
        for (QLabel* label : {lblFrom, lblTo, lblSubject})
            label->clear();
        txtFormatted->clear();
        txtPlain->clear();
        txtMessage->clear();
        lblConditions->hide();
        cmdNextDifferent->setEnabled(false);
        return;
    }
    lblRecipient->setText(tr("As %1 will receive it (%2 of %3):")
                              .arg(m_source.label(m_position))
                              .arg(m_position)
                              .arg(count));
    // The files every message carries, then this recipient's own.
    lstAttachments->clear();
    lstAttachments->addItems(m_source.attachments);
    if (const QString own = m_source.ownAttachment ? m_source.ownAttachment(m_position) : QString(); !own.isEmpty())
        lstAttachments->addItem(own);
    lblAttachments->setVisible(lstAttachments->count() > 0);
    lstAttachments->setVisible(lstAttachments->count() > 0);
    const QString conditions = m_source.conditions ? m_source.conditions(m_position) : QString();
    lblConditions->setText(conditions);
    lblConditions->setVisible(!conditions.isEmpty());
    cmdNextDifferent->setEnabled(!conditions.isEmpty() && m_source.nextDifferent && count > 1);
    const MessagePreview::Shown shown = m_source.render(m_position);
    lblFrom->setText(shown.from);
    lblTo->setText(shown.to);
    lblSubject->setText(shown.subject);
    txtPlain->setPlainText(shown.problem.isEmpty() ? shown.plain : shown.problem);
    txtMessage->setPlainText(shown.raw);
    const bool formatted = !shown.html.isEmpty() && shown.problem.isEmpty();
    txtFormatted->clear(); // and the pictures of the message shown before
    if (formatted) {
        for (const MessagePictures::Picture& picture : shown.pictures)
            txtFormatted->document()->addResource(
                QTextDocument::ImageResource,
                QUrl(QStringLiteral("cid:") + QString::fromLatin1(MessagePictures::contentId(picture.name))),
                picture.bytes);
        txtFormatted->setHtml(shown.html);
    }
    tabParts->setTabEnabled(0, formatted);
    tabParts->setTabToolTip(0, formatted ? QString() : tr("This message goes as plain text only"));
    tabParts->setCurrentIndex(formatted ? 0 : 1);
}

bool PreviewDialog::findNext(const QString& text)
{
    const int count = m_source.count();
    const QString wanted = text.trimmed();
    // Blank text stops here, since an empty string is contained in every label.
    if (wanted.isEmpty() || count == 0)
        return false;
    for (int step = 1; step <= count; ++step) {
        // Positions count from 1, the remainder from 0. At 4 of 5, step 1 gives 4 % 5 + 1 = 5,
        // step 2 gives 5 % 5 + 1 = 1, and step 5 comes back to 4. The recipient shown is therefore
        // tried last, and a match there alone still returns true.
        const int position = (m_position - 1 + step) % count + 1;
        if (m_source.label(position).contains(wanted, Qt::CaseInsensitive)) {
            showPosition(position);
            return true;
        }
    }
    return false;
}

bool PreviewDialog::nextDifferent()
{
    const int position = m_source.nextDifferent ? m_source.nextDifferent(m_position) : 0;
    if (position < 1) {
        lblConditions->setText(lblConditions->text() + QLatin1Char('\n')
                               + tr("Every recipient on the list gets the same conditional text."));
        return false;
    }
    showPosition(position);
    return true;
}

bool PreviewDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the find box finds; it does not close the preview.
    if (watched == txtFind && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Red marks a search without a match and stays until the next Enter; a blank box is no
            // failure and gets the normal colour.
            if (!findNext(txtFind->text()) && !txtFind->text().trimmed().isEmpty())
                txtFind->setStyleSheet(QStringLiteral("color: #c00000"));
            else
                txtFind->setStyleSheet(QString());
            // The key is used up here, so the default button does not get it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PreviewDialog::showEvent(QShowEvent* event)
{
    WindowPlacement::centreOnParentWindow(*this, QStringLiteral("Preview"));
    QDialog::showEvent(event);
    // The message has the focus, to scroll with the keys; Enter still closes.
    tabParts->currentWidget()->setFocus();
}

void PreviewDialog::hideEvent(QHideEvent* event)
{
    // The name must stay the same as in showEvent.
    WindowPlacement::rememberSize(*this, QStringLiteral("Preview"));
    QDialog::hideEvent(event);
}
