/*
 * Shows a settings form whose result is read with choice(), and keeps a live summary of the files
 * that this result would find. The constructor fills the widgets from the present setting, then
 * refresh() runs once and again after a change of field, a finished edit of the folder or a picked
 * folder. refresh() does not read the widgets' values itself: it goes through choice(), so the
 * summary describes exactly what the caller would get. Nothing is stored elsewhere here, so
 * cancelling leaves the caller's setting as it was.
 */
#include "gui/sending/RecipientAttachmentDialog.h"

#include "gui/common/AccessKeys.h"

#include "core/recipients/RecipientRows.h"
#include "core/composing/MessageAttachments.h"
#include "gui/common/CommonDialog.h"
#include "gui/common/DesignFont.h"
#include "gui/common/WindowPlacement.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

// Keeps a reference to the rows, not a copy, and refresh() reads them on later changes, so the
// rows must outlive the dialog.
RecipientAttachmentDialog::RecipientAttachmentDialog(const RecipientRows& rows, const RecipientAttachment& current,
                                                     const QString& defaultFolder, QWidget* parent)
    : QDialog(parent)
    , m_rows(rows)
{
    setObjectName(QStringLiteral("RecipientAttachmentDialog"));
    setWindowTitle(tr("Attachment per Recipient"));
    setModal(true);
    setFont(DesignFont::windowFont());

    auto* intro = new QLabel(tr("Each recipient can get a file of their own beside the attachments every message "
                                "carries: an invoice, a certificate. Choose the list's field that names it, as a whole "
                                "path or as a name in the folder below."));
    intro->setWordWrap(true);
    cboField = new QComboBox;
    cboField->setObjectName(QStringLiteral("cboField"));
    // The empty item data is what marks "no field". choice() reads the data and not the text, so
    // translating "(none)" changes nothing.
    cboField->addItem(tr("(none)"), QString());
    for (const QString& name : rows.fieldNames())
        cboField->addItem(name, name);
    // MatchFixedString ignores case: a stored "invoice" finds the list's "Invoice", and choice()
    // then returns the list's spelling. A field the list no longer has gives -1 and falls back to
    // "(none)".
    const int at = cboField->findData(current.field, Qt::UserRole, Qt::MatchFixedString);
    cboField->setCurrentIndex(at < 0 ? 0 : at);
    txtFolder = new QLineEdit(QDir::toNativeSeparators(current.isSet() ? current.folder : defaultFolder));
    txtFolder->setObjectName(QStringLiteral("txtFolder"));
    cmdBrowseFolder = new QPushButton(tr("B&rowse..."));
    cmdBrowseFolder->setObjectName(QStringLiteral("cmdBrowseFolder"));
    // Push buttons in a dialog are auto-default, so Enter would open the folder chooser while this
    // one has the focus. Switched off, Enter stays with OK.
    cmdBrowseFolder->setAutoDefault(false);
    lblFound = new QLabel;
    lblFound->setObjectName(QStringLiteral("lblFound"));
    lblFound->setWordWrap(true);
    // The text holds values from the list, which the label could otherwise take for markup.
    lblFound->setTextFormat(Qt::PlainText);

    auto* grid = new QGridLayout;
    auto* fieldLabel = new QLabel(tr("&Field:"));
    fieldLabel->setBuddy(cboField);
    auto* folderLabel = new QLabel(tr("F&older:"));
    folderLabel->setBuddy(txtFolder);
    grid->addWidget(fieldLabel, 0, 0);
    grid->addWidget(cboField, 0, 1, 1, 2);
    grid->addWidget(folderLabel, 1, 0);
    grid->addWidget(txtFolder, 1, 1);
    grid->addWidget(cmdBrowseFolder, 1, 2);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(grid);
    layout->addWidget(lblFound);
    layout->addStretch();
    layout->addWidget(buttons);
    setMinimumWidth(480);

    // Connected only after the box is filled and all widgets exist: adding the first item already
    // changes the index, and refresh() uses the folder box and lblFound.
    connect(cboField, &QComboBox::currentIndexChanged, this, &RecipientAttachmentDialog::refresh);
    // Waits for Enter or loss of focus, so the files are not looked at again with each key typed.
    connect(txtFolder, &QLineEdit::editingFinished, this, &RecipientAttachmentDialog::refresh);
    connect(cmdBrowseFolder, &QPushButton::clicked, this, &RecipientAttachmentDialog::browse);
    refresh();
    AccessKeys::giveToButtons(this);
}

void RecipientAttachmentDialog::showEvent(QShowEvent* event)
{
    WindowPlacement::centreOnParentWindow(*this, QString());
    QDialog::showEvent(event);
}

RecipientAttachment RecipientAttachmentDialog::choice() const
{
    const QString field = cboField->currentData().toString();
    if (field.isEmpty())
        return {};
    return RecipientAttachment{field, QDir::cleanPath(QDir::fromNativeSeparators(txtFolder->text().trimmed()))};
}

void RecipientAttachmentDialog::browse()
{
    CommonDialog chooser(this);
    chooser.setDialogTitle(tr("Folder of the Recipients' Files"));
    chooser.setFileName(txtFolder->text());
    if (chooser.ShowFolder().number == ErrorRecord::DialogCancelled)
        return;
    // setText does not emit editingFinished, hence the direct call of refresh() after it.
    txtFolder->setText(QDir::toNativeSeparators(chooser.fileName()));
    refresh();
}

void RecipientAttachmentDialog::refresh()
{
    const RecipientAttachment own = choice();
    const bool set = own.isSet();
    txtFolder->setEnabled(set);
    cmdBrowseFolder->setEnabled(set);
    if (!set) {
        if (m_rows.fieldNames().isEmpty())
            lblFound->setText(tr("The list has no fields besides the address and the names. Import a table whose "
                                 "column names each recipient's file."));
        else
            lblFound->setText(tr("No recipient gets a file of their own."));
        return;
    }
    const RecipientAttachment::Check found = own.check(m_rows, 3);
    const QLocale locale;
    QString text = tr("%1 of %2 recipients' files are in place; the largest is %3.")
                       .arg(locale.toString(static_cast<qint64>(found.files)),
                            locale.toString(static_cast<qint64>(m_rows.size())),
                            MessageAttachments::sizeText(found.largest));
    if (found.without > 0)
        text += QLatin1Char(' ') + tr("%Ln row(s) name(s) no file and go(es) without one.", nullptr, int(found.without));
    if (found.problemCount > 0) {
        text += QLatin1Char('\n') + tr("%Ln cannot be used, and nothing is sent until it/they can:", nullptr, int(found.problemCount));
        // The three values go into one arg call, which fills the markers in a single pass. With
        // chained calls, a file named "rate%3.pdf" would have its own "%3" replaced.
        for (const RecipientAttachment::Problem& p : found.problems)
            text += tr("\n• %1: \"%2\" %3").arg(p.email, p.value, p.why);
    }
    lblFound->setText(text);
}
