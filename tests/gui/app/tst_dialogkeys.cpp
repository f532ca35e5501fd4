// The keyboard in every window and dialog: access keys that name one
// control each, Enter for the default button, Escape to cancel or close.
#include "core/recipients/RecipientImport.h"
#include "core/journal/DeliveryJournal.h"
#include "core/signin/OAuthProvider.h"
#include "gui/app/HelpWindow.h"
#include "gui/app/frmAbout.h"
#include "core/recipients/DoNotMailList.h"
#include "gui/common/CommonDialog.h"
#include "gui/recipients/DoNotMailDialog.h"
#include "gui/recipients/ImportDialog.h"
#include "gui/mailbox/MailboxDialog.h"
#include "core/mailbox/MailboxCheck.h"
#include "gui/sending/RecipientAttachmentDialog.h"
#include "core/recipients/RecipientRows.h"
#include "gui/recipients/RecipientListView.h"
#include "core/recipients/ListAddresses.h"
#include "gui/recipients/frmRecipient.h"
#include "gui/sending/PreviewDialog.h"
#include "gui/sending/ResumeDialog.h"
#include "gui/settings/SecurityDialog.h"
#include "gui/settings/SendingDialog.h"
#include "gui/settings/SignInWindow.h"
#include "gui/settings/UnsubscribeDialog.h"
#include "MainWindowFixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QToolButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using Make = std::function<std::unique_ptr<QWidget>()>;

} // namespace

// Lets a window factory travel through a test's data table as a QVariant, which addColumn and
// QFETCH need. The macro specialises a Qt template, so it must stand at global scope: that is why
// the unnamed namespace is closed before it and opened again after.
Q_DECLARE_METATYPE(Make)

namespace {

std::unique_ptr<QWidget> importDialog()
{
    const QByteArray bytes = "email,first,last\nann@example.org,Ann,Lee\nbad address,Bo,\n";
    RecipientRows list;
    list.append(QStringLiteral("x@example.org"), {}, {});
    auto known = std::make_shared<ListAddresses>(list);
    known->index();
    return std::make_unique<ImportDialog>(QStringLiteral("members.csv"), bytes, QString::fromUtf8(bytes),
                                          RecipientImport::detect(bytes), known);
}

std::unique_ptr<QWidget> previewDialog()
{
    PreviewDialog::Source source;
    source.count = [] { return 2; };
    source.label = [](int position) { return QStringLiteral("r%1@example.org").arg(position); };
    source.render = [](int) {
        MessagePreview::Shown shown;
        shown.subject = QStringLiteral("Hello");
        shown.plain = QStringLiteral("Text");
        shown.html = QStringLiteral("<p>Text</p>");
        return shown;
    };
    source.attachments = {QStringLiteral("agenda.pdf (12 KB)")};
    // Does nothing, so pressing a button for a test message sends no mail.
    source.sendTest = [](int) {};
    auto dialog = std::make_unique<PreviewDialog>(source, 1);
    dialog->setSelectedRow(2);
    return dialog;
}

std::unique_ptr<QWidget> resumeDialog()
{
    // The numbers add up as in a real interrupted batch: 2 sent, 1 remaining, 1 uncertain and 1
    // refused make the total of 5.
    DeliveryJournal::Resumable earlier;
    earlier.batch.subject = QStringLiteral("News");
    earlier.batch.total = 5;
    earlier.alreadySent = 2;
    earlier.remaining = 1;
    earlier.uncertain = {QStringLiteral("c@example.org")};
    earlier.refused = {QStringLiteral("d@example.org")};
    return std::make_unique<ResumeDialog>(earlier);
}

std::unique_ptr<QWidget> doNotMailDialog()
{
    // Kept to the end of the run: the dialog works on the list as it is shown.
    static auto* dir = new QTemporaryDir;
    static auto* journal = new DeliveryJournal(dir->filePath("journal.sqlite"));
    // The comma operator opens the journal first and only then asks it for its database. The
    // statics are set up on the first call only, so later calls show the same list again.
    static auto* list = (journal->open(), new DoNotMailList(journal->database()));
    static auto* files = new CommonDialog(nullptr);
    return std::make_unique<DoNotMailDialog>(*list, files);
}

// Uses a journal and list of its own, in another folder than doNotMailDialog's, so neither dialog
// sees what the other stored. They are static because the check works on them by way of pointers
// that must outlive this function.
std::unique_ptr<QWidget> mailboxDialog()
{
    static auto* dir = new QTemporaryDir;
    static auto* journal = new DeliveryJournal(dir->filePath("journal.sqlite"));
    static auto* list = (journal->open(), new DoNotMailList(journal->database()));
    static auto* check = new MailboxCheck(*journal, *list);
    MailboxSettings settings;
    settings.server = QStringLiteral("imap.example.org");
    return std::make_unique<MailboxDialog>(*check, settings, Unsubscribe{}, MailboxDialog::Passwords{});
}

std::unique_ptr<QWidget> recipientAttachmentDialog()
{
    // Built once by a lambda called on the spot, which lets the finished rows be const. The field
    // names are set before the row is appended, and the row brings one value for the one field.
    static const RecipientRows rows = [] {
        RecipientRows r;
        r.setFieldNames({QStringLiteral("File")});
        r.append(QStringLiteral("ann@example.org"), {}, {}, {QStringLiteral("ann.pdf")});
        return r;
    }();
    return std::make_unique<RecipientAttachmentDialog>(rows, RecipientAttachment{}, QString());
}

// Fills the table for both tests that walk the dialogs. A row holds a factory, not a window, so a
// test can make a fresh one whenever it needs it, even twice. The names "About" and "Sign in" are
// compared in escapeCancelsEnterPressesTheDefault: rename them there too.
void addWindows()
{
    QTest::addColumn<Make>("make");
    QTest::newRow("About") << Make([] {
        // The box deletes itself when closed; here its owner does.
        auto about = std::make_unique<frmAbout>();
        about->setAttribute(Qt::WA_DeleteOnClose, false);
        return about;
    });
    QTest::newRow("Recipient") << Make([] { return std::make_unique<frmRecipient>(); });
    QTest::newRow("Import") << Make(importDialog);
    QTest::newRow("Do-Not-Mail") << Make(doNotMailDialog);
    QTest::newRow("Preview") << Make(previewDialog);
    QTest::newRow("Continue") << Make(resumeDialog);
    QTest::newRow("Security") << Make([] { return std::make_unique<SecurityDialog>(); });
    QTest::newRow("Sending") << Make([] { return std::make_unique<SendingDialog>(); });
    QTest::newRow("Unsubscribe") << Make([] { return std::make_unique<UnsubscribeDialog>(); });
    QTest::newRow("Sign in") << Make([] {
        return std::make_unique<SignInWindow>(OAuthProvider::microsoft(), QStringLiteral("client"));
    });
    QTest::newRow("Check Mailbox") << Make(mailboxDialog);
    QTest::newRow("Attachment per Recipient") << Make(recipientAttachmentDialog);
}

// The two controls of the main window that share a key: Stop is on only
// while a batch runs, Import only while none does (the test walks both).
bool neverOnTogether(const QString& one, const QString& other)
{
    // The order of the two names does not matter, but they must differ: two entries that both
    // belong to cmdStop are still a clash.
    const QStringList pair{QStringLiteral("cmdStop"), QStringLiteral("cmdImport")};
    return one != other && pair.contains(one) && pair.contains(other);
}

// The access keys of what the window shows now, a control that is off
// counted too: it may be on at another moment.
QStringList accessKeysShown(QWidget* window)
{
    QStringList keys;
    // Writes the entry that sameKey takes apart again, so the two must keep to one format: the
    // key, a space, then in brackets the text, the owner's name and its state, parted by a comma
    // and a blank.
    const auto add = [&](const QString& text, const QWidget* owner) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        // Empty when the text has no marked letter; a doubled ampersand is a plain character and
        // marks none.
        if (!key.isEmpty())
            keys.append(key.toString() + QStringLiteral(" (") + text + QStringLiteral(", ") + owner->objectName()
                        + (owner->isEnabled() ? QStringLiteral(", on") : QStringLiteral(", off")) + QLatin1Char(')'));
    };
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // Widgets on a tab page that is not in front are not visible, which is why checkEveryPage
        // turns the pages. The second test leaves out the contents of child windows, where access
        // keys work separately.
        if (!widget->isVisible() || widget->window() != window)
            continue;
        // A label counts only with a buddy, because its key does nothing but move the focus there.
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            add(button->text(), button);
        else if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy())
            add(label->text(), label);
        else if (auto* frame = qobject_cast<QGroupBox*>(widget))
            add(frame->title(), frame);
        else if (auto* bar = qobject_cast<QTabBar*>(widget)) {
            // The tabs of a bar are in reach whichever page is in front, so all of their keys
            // count on each page.
            for (int i = 0; i < bar->count(); ++i)
                add(bar->tabText(i), bar);
        }
    }
    return keys;
}

// Compares each pair of entries and returns the first two that share a key, or an empty string
// when none do. "Alt+P (Sto&p, cmdStop, off)" and an "Alt+P" entry of cmdImport that ends in "on"
// are let pass; with both on they are reported. Menu entries carry no owner or state, so that
// exception is not meant for them.
QString sameKey(const QStringList& keys)
{
    // "Alt+P (Sto&p, cmdStop, off)": the key, the owner, whether it is on.
    const auto owner = [](const QString& entry) { return entry.section(QStringLiteral(", "), -2, -2); };
    const auto isOn = [](const QString& entry) { return entry.endsWith(QStringLiteral(", on)")); };
    for (qsizetype i = 0; i < keys.size(); ++i) {
        // The part before the first blank, "Alt+P" in the example above. The owner is counted from
        // the end instead, since the control's text may hold commas itself.
        const QString key = keys[i].section(QLatin1Char(' '), 0, 0);
        for (qsizetype j = i + 1; j < keys.size(); ++j) {
            if (keys[j].section(QLatin1Char(' '), 0, 0) != key)
                continue;
            // The exception needs both halves: the names alone would hide a moment when the two
            // controls really are on together.
            if (neverOnTogether(owner(keys[i]), owner(keys[j])) && !(isOn(keys[i]) && isOn(keys[j])))
                continue;
            return keys[i] + QStringLiteral(" and ") + keys[j];
        }
    }
    return QString();
}

// The buttons shown that no key reaches. The tool row over the message,
// which the focus never enters, is worked by the mouse and its shortcuts
// (Ctrl+B); its menus have keys.
QStringList withoutAccessKey(QWidget* window)
{
    QStringList missing;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // Buttons without text, such as those with only an icon, have nowhere to mark a letter and
        // are left out.
        if (!button->isVisible() || button->window() != window || button->text().isEmpty())
            continue;
        if (auto* tool = qobject_cast<QToolButton*>(button); tool && tool->focusPolicy() == Qt::NoFocus)
            continue;
        if (QKeySequence::mnemonic(button->text()).isEmpty())
            missing << button->text() + QStringLiteral(" (") + button->objectName() + QLatin1Char(')');
    }
    return missing;
}

// Each entry of a menu (and of its submenus) has a key of its own there.
void checkMenu(QMenu* menu, const QString& where)
{
    // Must come before the actions are read, or a menu filled on opening would be looked at empty
    // or out of date.
    emit menu->aboutToShow(); // menus filled as they open
    QStringList keys;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || action->text().isEmpty())
            continue;
        const QKeySequence key = QKeySequence::mnemonic(action->text());
        // A failed QVERIFY2 marks the test as failed but returns from this function only; the
        // callers go on with their next menu.
        QVERIFY2(!key.isEmpty(), qPrintable(where + QStringLiteral(": no access key for ") + action->text()));
        keys << key.toString() + QStringLiteral(" (") + action->text() + QLatin1Char(')');
        // The submenu gets a key list of its own in the nested call, so it may use a letter again
        // that its parent menu uses.
        if (action->menu())
            checkMenu(action->menu(), where + QStringLiteral(" > ") + action->text());
    }
    const QString clash = sameKey(keys);
    QVERIFY2(clash.isEmpty(), qPrintable(where + QStringLiteral(": ") + clash));
}

void checkButtonMenus(QWidget* window)
{
    // QAbstractButton has no menu(), so the two button classes are walked separately. Visibility
    // is not asked here: menus of buttons on pages at the back are checked as well.
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->menu())
            checkMenu(button->menu(), window->objectName() + QStringLiteral(", ") + button->objectName());
    }
    for (QToolButton* button : window->findChildren<QToolButton*>()) {
        if (button->menu())
            checkMenu(button->menu(), window->objectName() + QStringLiteral(", ") + button->objectName());
    }
}

// The menu a right click opens, looked at while it is open.
void checkContextMenu(QWidget* owner, const QString& where)
{
    bool seen = false;
    // Queued before the menu is asked for, because a menu run with exec() keeps the emit below
    // from returning. The timer then fires inside the menu's own event loop, while the locals
    // captured by reference still exist.
    QTimer::singleShot(0, owner, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        seen = true;
        checkMenu(menu, where);
        // Ends the menu's event loop; without it the test would hang. It is reached even when
        // checkMenu fails, as that returns only from itself.
        menu->close();
    });
    // Stands in for the right click. The point is in the widget's own coordinates, close to its
    // top left corner.
    emit owner->customContextMenuRequested(QPoint(4, 4));
    QVERIFY2(seen, qPrintable(where + QStringLiteral(": no menu opened")));
}

// Each page of each page control in turn: what the user can see at once.
void checkEveryPage(QWidget* window)
{
    // The window as it opened is checked first, which covers windows that have no pages at all.
    const QString clash = sameKey(accessKeysShown(window));
    QVERIFY2(clash.isEmpty(), qPrintable(window->objectName() + QStringLiteral(": ") + clash));
    const QStringList missing = withoutAccessKey(window);
    QVERIFY2(missing.isEmpty(), qPrintable(window->objectName() + QStringLiteral(": no access key for ") + missing.join(QStringLiteral(", "))));
    for (QTabWidget* pages : window->findChildren<QTabWidget*>()) {
        for (int i = 0; i < pages->count(); ++i) {
            // Turning the page changes which widgets are visible, so the keys are gathered anew
            // each time. Each page control is left on its last page, which is what later checks of
            // the same window see.
            pages->setCurrentIndex(i);
            const QString onPage = sameKey(accessKeysShown(window));
            QVERIFY2(onPage.isEmpty(), qPrintable(window->objectName() + QStringLiteral(", page ") + pages->tabText(i) +
                                                  QStringLiteral(": ") + onPage));
            const QStringList missingOnPage = withoutAccessKey(window);
            QVERIFY2(missingOnPage.isEmpty(), qPrintable(window->objectName() + QStringLiteral(", page ") + pages->tabText(i)
                                                         + QStringLiteral(": no access key for ")
                                                         + missingOnPage.join(QStringLiteral(", "))));
        }
    }
}

} // namespace

// Tests of the keyboard on real, shown windows. A slot whose name ends in _data fills the table
// for the slot of the same name without the ending, which then runs once for each row, with init
// and cleanup around each run.
class tst_DialogKeys : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // No settings saved by an earlier test or row can change how the next window opens.
        TestEnvironment::clearSettings();
        MessageBox::setObserver([](const MessageBox::Shown&) {});
    }
    // Runs after a failed test too, so the observer set in init does not outlast its test.
    void cleanup() { MessageBox::setObserver({}); }

    // Idle, and again while a batch runs (other commands are on then),
    // with the menus of its buttons and its lists.
    void accessKeysUniqueInTheMainWindow()
    {
        MainWindowFixture f;
        f.window->AddToRecipientList("bob@example.org", "Bob", "Ray");
        f.window->AddToRecipientList("bob@example.org", "Bob", "Ray"); // Remove Duplicates shows
        f.control<QLineEdit>("txtSubject")->setText("Choir");
        f.control<QTextEdit>("rtxtBody")->setPlainText("Practice is on Thursday.");
        checkEveryPage(f.window.get());
        checkButtonMenus(f.window.get());
        checkContextMenu(f.control<RecipientListView>("lstvwRecipients"), QStringLiteral("the list's menu"));
        checkContextMenu(f.control("lstStatus"), QStringLiteral("the log's menu"));
        // Confirms the idle state in which Stop and Import may share a key; the check after Send
        // below confirms the opposite one.
        QVERIFY(!f.control("cmdStop")->isEnabled() && f.control("cmdImport")->isEnabled());


        // A second window, filled with a recipient, a message, a sender and a server so that Send
        // has what it needs to start. The state is looked at directly after the click, without
        // waiting, while the batch is still under way.
        MainWindowFixture sending;
        sending.window->AddToRecipientList("bob@example.org", "Bob", "Ray");
        sending.control<QLineEdit>("txtSubject")->setText("Choir");
        sending.control<QTextEdit>("rtxtBody")->setPlainText("Practice is on Thursday.");
        sending.control<QLineEdit>("txtEmail")->setText("ann@example.org");
        sending.control<QLineEdit>("txtSMTPServer")->setText("mail.example.org");
        sending.control<QLineEdit>("txtSMTPPort")->setText("2525");
        sending.control<QPushButton>("cmdSend")->click();
        QVERIFY(sending.control("cmdStop")->isEnabled() && !sending.control("cmdImport")->isEnabled());
        checkEveryPage(sending.window.get());
    }

    void accessKeysUniqueInEveryDialog_data() { addWindows(); }
    void accessKeysUniqueInEveryDialog()
    {
        QFETCH(Make, make);
        const std::unique_ptr<QWidget> window = make();
        window->show();
        // The checks skip what is not visible, so a window not yet shown would pass without being
        // looked at.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        checkEveryPage(window.get());
        checkButtonMenus(window.get());
    }

    void accessKeysUniqueInHelp()
    {
        HelpWindow help;
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        checkEveryPage(&help);
    }

    // Escape cancels (or closes a box with nothing to cancel); Enter
    // presses the default button, where the dialog has one.
    void escapeCancelsEnterPressesTheDefault_data() { addWindows(); }
    void escapeCancelsEnterPressesTheDefault()
    {
        // Two dialogs are made from one factory: Escape closes the first, so Enter needs a fresh
        // one.
        QFETCH(Make, make);
        const std::unique_ptr<QWidget> window = make();
        auto* dialog = qobject_cast<QDialog*>(window.get());
        QVERIFY(dialog);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        dialog->activateWindow();
        // The widget the dialog would give the focus to, known even if the system has not made the
        // window active. A dialog without one gets the key itself.
        QWidget* focus = dialog->focusWidget() ? dialog->focusWidget() : dialog;
        QTest::keyClick(focus, Qt::Key_Escape);
        QTRY_VERIFY2(!dialog->isVisible(), "Escape left the dialog open");
        // For About only the closing counts; the others must report that they were cancelled.
        if (QLatin1String(QTest::currentDataTag()) != QLatin1String("About"))
            QCOMPARE(dialog->result(), int(QDialog::Rejected));

        // Waiting on a browser, the sign-in window has nothing to confirm.
        if (QLatin1String(QTest::currentDataTag()) == QLatin1String("Sign in"))
            return;
        const std::unique_ptr<QWidget> again = make();
        dialog = qobject_cast<QDialog*>(again.get());
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QPushButton* defaultButton = nullptr;
        // Searched for only after the dialog is shown, since QDialog may choose a default button
        // of its own at that point.
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->isDefault() && button->isVisible()) {
                QVERIFY2(!defaultButton, "two default buttons");
                defaultButton = button;
            }
        }
        QVERIFY2(defaultButton, "no default button");
        // Set up before the key press so that the click is recorded. Exactly one is expected: none
        // would mean that the focused widget kept Enter for itself.
        QSignalSpy pressed(defaultButton, &QPushButton::clicked);
        focus = dialog->focusWidget() ? dialog->focusWidget() : dialog;
        QTest::keyClick(focus, Qt::Key_Return);
        QCOMPARE(pressed.count(), 1);
    }

    void recipientDialogOpensInItsFirstField()
    {
        frmRecipient dialog;
        // The second round matters: the focus was moved to the last name before hiding, so a
        // dialog that merely kept its old focus would fail here.
        for (int shown = 0; shown < 2; ++shown) {
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QCOMPARE(dialog.focusWidget(), dialog.txtFirstName);
            dialog.txtLastName->setFocus();
            dialog.hide();
        }
    }

    void escapeClosesHelp()
    {
        HelpWindow help;
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        QTest::keyClick(help.focusWidget() ? help.focusWidget() : &help, Qt::Key_Escape);
        // Checked without waiting, so the window has to close while the key press is being
        // handled.
        QVERIFY(!help.isVisible());
    }
};

// Supplies main() with a QApplication, which widgets need. The moc output is included after it
// because the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(tst_DialogKeys)
#include "tst_dialogkeys.moc"
