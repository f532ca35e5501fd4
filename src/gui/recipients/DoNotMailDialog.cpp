/*
 * Shows the do-not-mail list as rows and lets the user search, add, remove, import and export
 * entries. The rows are only a picture of m_list: add(), removeChosen() and importFile() change
 * m_list first and then call refresh(), which builds the rows anew and ends in showState().
 * showState() filters the rows by the typed text and decides which buttons are enabled and which
 * one Enter presses, so it also runs on each change of text or selection. m_changed and m_imported
 * gather what happened for the caller to ask about later.
 */
#include "gui/recipients/DoNotMailDialog.h"

#include "gui/common/AccessKeys.h"

#include "core/common/ErrorRecord.h"
#include "core/recipients/DoNotMailCsv.h"
#include "core/recipients/DoNotMailList.h"
#include "core/recipients/AddressSyntax.h"
#include "core/recipients/Recipient.h"
#include "gui/common/CommonDialog.h"
#include "gui/common/MessageBox.h"
#include "gui/common/WindowPlacement.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

// The list is held by reference and the file chooser by plain pointer, and nothing here deletes
// either, so both must outlive the dialog.
DoNotMailDialog::DoNotMailDialog(DoNotMailList& list, CommonDialog* files, QWidget* parent)
    : QDialog(parent)
    , m_list(list)
    , m_files(files)
{
    setObjectName(QStringLiteral("DoNotMailDialog"));
    setWindowTitle(tr("Do-Not-Mail List"));
    auto* intro = new QLabel(tr("No mailing goes to these addresses: sending passes them by and says why."));
    intro->setWordWrap(true);

    txtAddress = new QLineEdit;
    txtAddress->setObjectName(QStringLiteral("txtAddress"));
    txtAddress->setPlaceholderText(tr("Search, or an address to add"));
    txtAddress->setClearButtonEnabled(true);
    auto* addressLabel = new QLabel(tr("&Address:"));
    addressLabel->setBuddy(txtAddress);
    cmdAdd = new QPushButton(tr("A&dd"));
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdAdd->setToolTip(tr("Adds the address typed above, as added by hand"));

    lstDoNotMail = new QTreeWidget;
    lstDoNotMail->setObjectName(QStringLiteral("lstDoNotMail"));
    lstDoNotMail->setRootIsDecorated(false);
    lstDoNotMail->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstDoNotMail->setHeaderLabels({tr("E-Mail Address"), tr("Reason"), tr("Date"), tr("Source")});
    // With the last section not stretching, the address column takes the spare width; reason and
    // date fit their contents, and only the source column can be dragged.
    lstDoNotMail->header()->setStretchLastSection(false);
    lstDoNotMail->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lstDoNotMail->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    lstDoNotMail->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    lblCount = new QLabel;
    lblCount->setObjectName(QStringLiteral("lblCount"));

    cmdRemove = new QPushButton(tr("&Remove"));
    cmdRemove->setObjectName(QStringLiteral("cmdRemove"));
    cmdImport = new QPushButton(tr("&Import..."));
    cmdImport->setObjectName(QStringLiteral("cmdImport"));
    cmdExport = new QPushButton(tr("E&xport..."));
    cmdExport->setObjectName(QStringLiteral("cmdExport"));
    cmdCheckMailbox = new QPushButton(tr("Check &Mailbox..."));
    cmdCheckMailbox->setObjectName(QStringLiteral("cmdCheckMailbox"));
    cmdCheckMailbox->setToolTip(tr("Reads the bounces, complaints and unsubscribe requests in the sender's mailbox"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->addButton(cmdCheckMailbox, QDialogButtonBox::ActionRole);
    buttons->addButton(cmdRemove, QDialogButtonBox::ActionRole);
    buttons->addButton(cmdImport, QDialogButtonBox::ActionRole);
    buttons->addButton(cmdExport, QDialogButtonBox::ActionRole);
    // Enter adds an address typed in full, else closes.
    m_close = buttons->button(QDialogButtonBox::Close);
    // Push buttons in a QDialog are auto-default from the start, so one with the focus would take
    // Enter for itself. Turning that off leaves the choice to setDefault() in showState().
    for (QPushButton* b : {cmdAdd, cmdRemove, cmdImport, cmdExport, cmdCheckMailbox, m_close})
        b->setAutoDefault(false);

    auto* row = new QHBoxLayout;
    row->addWidget(addressLabel);
    row->addWidget(txtAddress, 1);
    row->addWidget(cmdAdd);
    // The widgets were made without a parent; joining them to the layout of this dialog makes them
    // its children, which Qt then deletes with it.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(row);
    layout->addWidget(lstDoNotMail, 1);
    layout->addWidget(lblCount);
    layout->addWidget(buttons);

    connect(txtAddress, &QLineEdit::textChanged, this, &DoNotMailDialog::showState);
    connect(cmdAdd, &QPushButton::clicked, this, &DoNotMailDialog::add);
    connect(cmdRemove, &QPushButton::clicked, this, &DoNotMailDialog::removeChosen);
    connect(cmdImport, &QPushButton::clicked, this, &DoNotMailDialog::importFile);
    connect(cmdExport, &QPushButton::clicked, this, &DoNotMailDialog::exportFile);
    connect(lstDoNotMail, &QTreeWidget::itemSelectionChanged, this, &DoNotMailDialog::showState);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setMinimumSize(480, 320);
    // Must come after the widgets and m_close are made, since refresh() runs showState(), which
    // uses them without a null check.
    refresh();
    AccessKeys::giveToButtons(this);
}

void DoNotMailDialog::showEvent(QShowEvent* event)
{
    WindowPlacement::centreOnParentWindow(*this, QStringLiteral("Do-Not-Mail"));
    QDialog::showEvent(event);
    txtAddress->setFocus();
}

void DoNotMailDialog::hideEvent(QHideEvent* event)
{
    WindowPlacement::rememberSize(*this, QStringLiteral("Do-Not-Mail"));
    QDialog::hideEvent(event);
}

void DoNotMailDialog::refresh()
{
    lstDoNotMail->clear();
    const QLocale locale;
    for (const DoNotMailList::Entry& e : m_list.entries()) {
        // Times are turned to local before the day is taken: an entry added at 23:30 UTC shows the
        // next day's date where the clock is one hour ahead.
        auto* item = new QTreeWidgetItem(lstDoNotMail, {e.email, DoNotMailList::reasonText(e.reason),
                                                        locale.toString(e.added.toLocalTime().date(), QLocale::ShortFormat),
                                                        e.source});
        item->setToolTip(0, DoNotMailList::describe(e) + (e.messageId.isEmpty() ? QString() : QStringLiteral(" · ") + e.messageId));
    }
    showState();
}

// Hides rows instead of removing them, so shortening the typed text brings them back. With three
// rows of which two match, the label reads "2 shown of 3", followed by the noun.
void DoNotMailDialog::showState()
{
    const QString typed = txtAddress->text().trimmed();
    int shown = 0;
    bool listed = false;
    for (int i = 0; i < lstDoNotMail->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lstDoNotMail->topLevelItem(i);
        // The search looks in the address and source columns only, ignoring case; an empty field
        // matches every row.
        const bool match = typed.isEmpty() || item->text(0).contains(typed, Qt::CaseInsensitive)
                           || item->text(3).contains(typed, Qt::CaseInsensitive);
        item->setHidden(!match);
        shown += match ? 1 : 0;
        // Compares keys, not the text as written, and looks at hidden rows too, so an address
        // cannot be offered for adding while the list holds it under the same key.
        listed = listed || Recipient::addressKey(item->text(0)) == Recipient::addressKey(typed);
    }
    const int all = lstDoNotMail->topLevelItemCount();
    const QLocale locale;
    QString count = tr("%Ln address(es)", nullptr, all);
    if (shown != all)
        count = tr("%1 shown of %2").arg(locale.toString(shown), count);
    lblCount->setText(count);
    cmdAdd->setEnabled(!listed && AddressSyntax::isValid(typed));
    cmdAdd->setDefault(cmdAdd->isEnabled());
    m_close->setDefault(!cmdAdd->isEnabled());
    // selectedItems() leaves out hidden rows, so this must follow the filtering above: a chosen
    // row that the search hides is not removed.
    cmdRemove->setEnabled(!lstDoNotMail->selectedItems().isEmpty());
    cmdExport->setEnabled(all > 0);
}

// On failure the typed text stays, so the user can correct it or try again.
void DoNotMailDialog::add()
{
    const Result<> added = m_list.add({txtAddress->text().trimmed(), DoNotMailList::Reason::ByHand,
                                       QDateTime::currentDateTimeUtc(), 0, {}, {}});
    if (!added) {
        MessageBox::ShowWarning(this, added.failure().message);
        return;
    }
    m_changed = true;
    // Clearing the field also lifts the filter, so the whole list is in view with the new entry in
    // it.
    txtAddress->clear();
    refresh();
}

void DoNotMailDialog::removeChosen()
{
    const QList<QTreeWidgetItem*> chosen = lstDoNotMail->selectedItems();
    if (chosen.isEmpty())
        return;
    // One address by name, more by their count: each a whole question.
    const QString question =
        chosen.size() == 1
            ? tr("Take %1 off the do-not-mail list? Mailings will go to them again.").arg(chosen.constFirst()->text(0))
            : tr("Take these %Ln addresses off the do-not-mail list? Mailings will go to them again.", nullptr,
                 int(chosen.size()));
    if (!MessageBox::Ask(this, question))
        return;
    // Stops at the first failure without undoing earlier removals: if the second of three fails,
    // the first is gone and the other two stay. The items stay valid until refresh() clears the
    // tree, so that waits until after the loop.
    for (QTreeWidgetItem* item : chosen) {
        if (const Result<> removed = m_list.remove(item->text(0)); !removed) {
            MessageBox::ShowWarning(this, removed.failure().message);
            break;
        }
        m_changed = true;
    }
    refresh();
}

void DoNotMailDialog::importFile()
{
    // The chooser is shared with exportFile(), so the name and title that may be left from there
    // are replaced first.
    m_files->setFileName(QString());
    m_files->setDialogTitle(tr("Import Do-Not-Mail List"));
    m_files->setFirstFileTypes({tr("CSV files (*.csv *.txt)")});
    if (m_files->ShowOpen().number == ErrorRecord::DialogCancelled)
        return;
    const Result<DoNotMailCsv::Read> read = DoNotMailCsv::read(m_files->fileName(), QDateTime::currentDateTimeUtc());
    if (!read) {
        MessageBox::ShowWarning(this, tr("%1 could not be read: %2").arg(QFileInfo(m_files->fileName()).fileName(),
                                                                        read.failure().message));
        return;
    }
    // An address already listed keeps what the list says of it.
    // All in one change: the list's own file is written once.
    QList<DoNotMailList::Entry> fresh;
    QSet<QString> keys;
    for (const DoNotMailList::Entry& e : read->entries) {
        // find() catches addresses already listed, and keys catches repeats within the file, where
        // the first row wins. For rows A, B, A with B already listed, fresh holds just the first
        // A.
        if (!m_list.find(e.email) && !keys.contains(Recipient::addressKey(e.email))) {
            keys.insert(Recipient::addressKey(e.email));
            fresh.append(e);
        }
    }
    int added = int(fresh.size());
    // Set once the file has been read, even if every address in it was already listed and nothing
    // is new.
    m_imported = true;
    if (const Result<> ok = m_list.addAll(fresh); !ok) {
        MessageBox::ShowWarning(this, ok.failure().message);
        // A failed addAll() may still have taken some entries. None of fresh was listed before, so
        // those found now are the ones that got in: two found out of five gives two in the message
        // and sets m_changed.
        added = int(std::count_if(fresh.cbegin(), fresh.cend(), [this](const DoNotMailList::Entry& e) { return m_list.find(e.email).has_value(); }));
    }
    m_changed = m_changed || added > 0;
    refresh();
    QString said = tr("%Ln address(es) was/were added.", nullptr, int(added));
    if (read->notAddresses > 0)
        said += QLatin1Char(' ') + tr("%Ln row(s) did not hold a valid address and was/were left out.", nullptr,
                                      int(read->notAddresses));
    MessageBox::Inform(this, said);
}

void DoNotMailDialog::exportFile()
{
    m_files->setFileName(QStringLiteral("do-not-mail.csv"));
    m_files->setDialogTitle(tr("Export Do-Not-Mail List"));
    const std::optional<QString> path = m_files->choosePathToSave(this, QStringLiteral(".csv"));
    if (!path)
        return;
    // Writes the entries of m_list, not the rows, so a search in progress does not narrow the
    // export.
    if (const Result<> written = DoNotMailCsv::write(*path, m_list.entries()); !written)
        MessageBox::ShowWarning(this, written.failure().message);
}
