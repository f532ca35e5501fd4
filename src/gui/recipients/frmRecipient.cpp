/*
 * Builds the window in which one recipient is edited, and records in blnOK how it was last left.
 * The three fixed texts are read and written straight through the public line edits, the list's
 * further fields through setFields() and fieldValues(). The OK button ends in onOK(); Cancel,
 * Escape and a close from the window system end in onCancel(). Both handlers hide the window and
 * never destroy it, so its widgets and their texts are still there at the next showing.
 * setFields() may build new lines, and then puts the remembered read-only state on them.
 */
#include "gui/recipients/frmRecipient.h"

#include "gui/common/DesignFont.h"
#include "gui/common/MessageBox.h"
#include "gui/common/TabbedPages.h"
#include "gui/common/Twips.h"
#include "gui/common/WindowPlacement.h"

#include <QCoreApplication>
#include <QCloseEvent>
#include <QFormLayout>
#include <QScrollArea>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <limits>
#include <utility>

frmRecipient::frmRecipient(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmRecipient"));
    setWindowTitle(tr("Recipient"));
    setFont(DesignFont::windowFont());
    setModal(true);
    setFixedSize(Twips::size(4935, 2400));

    cmdOK = new QPushButton(QCoreApplication::translate("frmRecipient", "&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(Twips::rect(2760, 1920, 975, 375));
    cmdCancel = new QPushButton(QCoreApplication::translate("frmRecipient", "&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(Twips::rect(3840, 1920, 975, 375));
    // Enter presses OK wherever the focus is; Escape cancels.
    cmdOK->setDefault(true);
    // Push buttons in a dialog are auto-default, so a focused Cancel would answer Enter itself.
    // With that off, Enter goes to the default button, OK.
    for (QPushButton* button : {cmdOK, cmdCancel}) {
        button->setAutoDefault(false);
        button->setAccessibleName(button->text().remove(QLatin1Char('&')));
    }
    connect(cmdOK, &QPushButton::clicked, this, &frmRecipient::onOK);
    connect(cmdCancel, &QPushButton::clicked, this, &frmRecipient::onCancel);

    tabRecipient = new TabbedPages(3, Twips::toPixels(300), this);
    tabRecipient->setObjectName(QStringLiteral("tabRecipient"));
    tabRecipient->setGeometry(Twips::rect(120, 120, 4695, 1695));
    auto* page = new QWidget;
    tabRecipient->addTab(page, tr("Properties"));

    const auto field = [&](const char* name, int top, const QString& caption) {
        auto* edit = new QLineEdit(page);
        edit->setObjectName(QString::fromLatin1(name));
        // A line edit stops at 32767 characters unless told otherwise, and would cut a longer text
        // without a word.
        edit->setMaxLength(std::numeric_limits<int>::max());
        edit->installEventFilter(this);
        auto* label = new QLabel(caption, page);
        label->setBuddy(edit);
        QString spoken = caption;
        edit->setAccessibleName(spoken.remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed());
        // Places inside the page, measured from the page control's corner.
        edit->setProperty("designRect", Twips::rect(1440, top, 3135, 285));
        label->setProperty("designRect", Twips::rect(120, top, 1215, 255));
        return edit;
    };
    txtFirstName = field("txtFirstName", 480, QCoreApplication::translate("frmRecipient", "&First Name: "));
    txtLastName = field("txtLastName", 840, QCoreApplication::translate("frmRecipient", "&Last Name: "));
    txtEMailAddress = field("txtEMailAddress", 1200, QCoreApplication::translate("frmRecipient", "&E-Mail Address:"));
    // The lines have no layout: each time the pages are placed, every direct child of the page is
    // set from its designRect. With an offset of (2, 24), a place of (90, 40) becomes (88, 16). A
    // widget added to this page without that property would get an empty rectangle and not be
    // seen.
    connect(tabRecipient, &TabbedPages::pagesPlaced, this, [this, page] {
        const QPoint offset = tabRecipient->pageOffset();
        for (QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            child->setGeometry(child->property("designRect").toRect().translated(-offset));
    });

    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, tabRecipient);
    setTabOrder(tabRecipient, tabRecipient->tabBar());
    setTabOrder(tabRecipient->tabBar(), txtFirstName);
    setTabOrder(txtFirstName, txtLastName);
    setTabOrder(txtLastName, txtEMailAddress);

    blnOK = false;
}

// The page is rebuilt only when the names differ from the last ones; otherwise the same line edits
// stay and just get new texts. An empty list of names takes the page away.
void frmRecipient::setFields(const QStringList& names, const QStringList& values)
{
    if (names != m_fieldNames) {
        m_fieldNames = names;
        if (m_fieldsPage) {
            tabRecipient->removeTab(tabRecipient->indexOf(m_fieldsPage));
            // Deleting the page deletes its line edits too, so m_fieldEdits holds dead pointers
            // until it is cleared below; nothing may use it in between.
            delete std::exchange(m_fieldsPage, nullptr);
        }
        m_fieldEdits.clear();
        if (!names.isEmpty()) {
            // A line a field, as many as the list has: the page scrolls.
            m_fieldsPage = new QScrollArea;
            m_fieldsPage->setObjectName(QStringLiteral("pgFields"));
            m_fieldsPage->setFrameShape(QFrame::NoFrame);
            m_fieldsPage->setWidgetResizable(true);
            auto* inside = new QWidget;
            auto* form = new QFormLayout(inside);
            form->setContentsMargins(Twips::toPixels(120), Twips::toPixels(120), Twips::toPixels(120), Twips::toPixels(120));
            for (qsizetype i = 0; i < names.size(); ++i) {
                auto* edit = new QLineEdit(inside);
                edit->setObjectName(QStringLiteral("txtField%1").arg(i + 1));
                edit->setAccessibleName(names[i]);
                edit->setMaxLength(std::numeric_limits<int>::max());
                edit->installEventFilter(this);
                auto* label = new QLabel(names[i] + QLatin1Char(':'), inside);
                // Field names come from the list; as plain text, one that looks like markup is
                // shown as it is written.
                label->setTextFormat(Qt::PlainText);
                label->setBuddy(edit);
                form->addRow(label, edit);
                m_fieldEdits << edit;
            }
            m_fieldsPage->setWidget(inside);
            tabRecipient->addTab(m_fieldsPage, tr("Fields"));
            // Tab order can only be set between widgets of one window, so this waits until the
            // page is in the tabs.
            setTabOrder(txtEMailAddress, m_fieldEdits.constFirst());
        }
    }
    // value() gives an empty text past the end, so a recipient with fewer values than fields
    // clears the remaining lines instead of keeping the previous recipient's.
    for (qsizetype i = 0; i < m_fieldEdits.size(); ++i)
        m_fieldEdits[i]->setText(values.value(i));
    setReadOnly(m_readOnly, m_whyReadOnly); // new lines are as the others
}

void frmRecipient::setReadOnly(bool readOnly, const QString& why)
{
    m_readOnly = readOnly;
    // setFields() passes m_whyReadOnly itself as why; the conditional makes a temporary copy
    // first, so the assignment is sound.
    m_whyReadOnly = readOnly ? why : QString();
    QList<QLineEdit*> edits{txtFirstName, txtLastName, txtEMailAddress};
    edits << m_fieldEdits;
    for (QLineEdit* edit : edits) {
        edit->setReadOnly(readOnly);
        edit->setToolTip(m_whyReadOnly);
    }
    cmdOK->setEnabled(!readOnly);
    cmdOK->setToolTip(m_whyReadOnly);
}

// In the order of the names given to setFields(), one text for each; empty when the list has no
// further fields.
QStringList frmRecipient::fieldValues() const
{
    QStringList values;
    for (const QLineEdit* edit : m_fieldEdits)
        values << edit->text();
    return values;
}

void frmRecipient::showEvent(QShowEvent* event)
{
    // Centred once, when first shown; afterwards it stays where the user puts it.
    if (!m_placed) {
        m_placed = true;
        WindowPlacement::centreOnScreen(*this);
    }
    QDialog::showEvent(event);
    // Each time it opens, on its first page, typing goes into the first field.
    tabRecipient->setCurrentIndex(0);
    txtFirstName->setFocus();
}

void frmRecipient::onOK()
{
    if (m_readOnly)
        return;
    if (txtEMailAddress->text().isEmpty()) {
        MessageBox::ShowWarning(this, tr("You must specify the e-mail address of the recipient."));
        return;
    }
    // Under exec(), hide() ends the dialog's event loop, but exec() returns only after this
    // handler has finished, so blnOK is already set when the caller reads it.
    hide();
    blnOK = true;
}

void frmRecipient::onCancel()
{
    hide();
    blnOK = false;
}

void frmRecipient::reject()
{
    // Escape: as Cancel, so an earlier OK is not taken for this one.
    onCancel();
}

void frmRecipient::closeEvent(QCloseEvent* event)
{
    // The dialog has no close box; a close from the window system counts as
    // Cancel, so the command never waits on a dialog that is gone.
    event->ignore();
    onCancel();
}

bool frmRecipient::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the event before the line edit does and passes it on, so the edit still
    // handles its focus as usual.
    if (event->type() == QEvent::FocusIn) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            edit->selectAll();
    }
    return QDialog::eventFilter(watched, event);
}
