/*
 * Drives the recipient page of the main window through its own buttons, keys and signals, then
 * compares the list, the rows shown and the message boxes with what is expected. Tests that need
 * the window make a Fixture. A recipient dialog blocks the click that opens it, so a ModalDriver
 * with its answer has to exist before the click; file dialogs are replaced by a script set on
 * CommonDialog, and message boxes are collected in the fixture's boxes. List positions count from
 * 1, with 0 for no selection, while view rows and string lists count from 0, so many checks shift
 * by one.
 */
#include "gui/app/frmMain.h"
#include "gui/common/CommonDialog.h"
#include "gui/common/MessageBox.h"
#include "core/recipients/DoNotMailList.h"
#include "core/recipients/AddressSyntax.h"
#include "core/journal/DeliveryJournal.h"
#include "smtp/SmtpMessageBuilder.h"
#include "core/recipients/RecipientFind.h"
#include "core/recipients/RecipientListFile.h"
#include "gui/recipients/RecipientFilterModel.h"
#include "gui/recipients/RecipientListView.h"
#include "gui/recipients/frmRecipient.h"
#include "ModalDriver.h"
#include "MainWindowFixture.h"
#include "TestEnvironment.h"
#include "core/settings/SettingsStore.h"

#include <QFileDialog>
#include <QMenu>
#include <QHeaderView>
#include <QIcon>
#include <QScopeGuard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <memory>

namespace {

// Shortcuts over the window's own list. Nothing is copied: a change made through list() is a
// change to the model that the view shows and the buttons work on.
struct Fixture : MainWindowFixture
{
    RecipientListModel& list() const { return *window->recipientList(); }
    void addRows(int count)
    {
        for (int i = 1; i <= count; ++i)
            window->AddToRecipientList(QStringLiteral("r%1@x.org").arg(i), QStringLiteral("F%1").arg(i),
                                       QStringLiteral("L%1").arg(i));
    }
    // Addresses in the list's own order. Sorting or narrowing the view does not change this
    // result, which lets a test tell a changed list from a changed view.
    QStringList emails() const
    {
        QStringList out;
        for (const Recipient& r : list().recipients())
            out << r.email;
        return out;
    }
    // Sends a press and a release to the native window instead of a widget, so the key takes the
    // same way as a typed one: through the window to whatever has the focus.
    void releaseKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window->windowHandle(), key, modifiers);
    }

};

// Fills the recipient dialog and leaves it with OK or Cancel.
ModalDriver::Action answer(const QString& email, const QString& first, const QString& last, bool ok)
{
    // Captures by value, because the action runs later, once a dialog is open, when the arguments
    // of this call are gone.
    return [=](QWidget* modal) {
        auto* dialog = qobject_cast<frmRecipient*>(modal);
        // A failed check in here leaves this lambda and marks the test as failed; it does not
        // return from the test function.
        QVERIFY(dialog);
        dialog->txtEMailAddress->setText(email);
        dialog->txtFirstName->setText(first);
        dialog->txtLastName->setText(last);
        // The click closes the dialog, which lets the button click that opened it return to the
        // test.
        dialog->findChild<QPushButton*>(ok ? "cmdOK" : "cmdCancel")->click();
    };
}

} // namespace

// QtTest runs all test functions on one object, so the temporary folder is shared and a file
// written by one test is still there for the next. Tests that need a file to be absent remove it
// first, and the others write their own file anew.
class tst_Recipients : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void listViewColumns()
    {
        Fixture f;
        auto* view = f.control<RecipientListView>("lstvwRecipients");
        QCOMPARE(view->model()->columnCount(), 3);
        const char* headings[] = {"E-Mail Address", "First Name", "Last Name"};
        for (int c = 0; c < 3; ++c) {
            QCOMPARE(view->model()->headerData(c, Qt::Horizontal).toString(), QString::fromLatin1(headings[c]));
            // The key of a column counts from 1: column 0 has the key i1, column 2 has i3.
            QCOMPARE(view->model()->headerData(c, Qt::Horizontal, RecipientListModel::ColumnKeyRole).toString(),
                     QStringLiteral("i%1").arg(c + 1));
            // Tested as a flag, since an alignment may carry a vertical part beside AlignLeft and
            // a plain comparison would then fail.
            QVERIFY(view->model()->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>()
                    & Qt::AlignLeft);
        }
        // The width is measured in 1440ths of an inch and follows the screen: 2880 of them are two
        // inches, which is 192 pixels at 96 dots per inch.
        QCOMPARE(view->header()->sectionSize(0), qRound(2880 * view->screen()->logicalDotsPerInchY() / 1440.0));
        // Several rows, for Send to the Selected; the commands act on the current one.
        QCOMPARE(view->selectionMode(), QAbstractItemView::ExtendedSelection);
        // The list's own order until a heading is clicked.
        QVERIFY(!view->header()->isSortIndicatorShown());
    }

    void addToRecipientList()
    {
        Fixture f;
        f.window->AddToRecipientList("first@x.org", " Ann ", "");
        QCOMPARE(f.list().count(), 1);
        QCOMPARE(f.list().selectedPosition(), 1);
        // The blanks around the name are kept as given, and the added row becomes the selected
        // one.
        QCOMPARE(f.list().at(1), (Recipient{"first@x.org", " Ann ", ""}));

        f.window->AddToRecipientList("top@x.org", "", "", 1);
        QCOMPARE(f.emails(), (QStringList{"top@x.org", "first@x.org"}));
        QCOMPARE(f.list().selectedPosition(), 1);

        // With two rows, 3 is one past the last and still allowed: it appends, as leaving the
        // position out does.
        f.window->AddToRecipientList("end@x.org", "", "", 3);
        QCOMPARE(f.emails(), (QStringList{"top@x.org", "first@x.org", "end@x.org"}));
        QCOMPARE(f.list().selectedPosition(), 3);

        f.window->AddToRecipientList("first@x.org", "", "");
        QCOMPARE(f.list().count(), 4); // duplicates allowed
        QVERIFY(f.boxes.isEmpty());
    }

    // One and more of each count read as English always did, through the plural forms.
    void countLineSaysOneAndMore_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("invalid");
        QTest::addColumn<int>("duplicates");
        QTest::addColumn<int>("listed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one of each") << 1 << 1 << 1 << 1
                                     << QStringLiteral("1 recipient \u00b7 1 invalid address \u00b7 1 duplicate \u00b7 1 on the do-not-mail list");
        // The large number is written with the user's own digit grouping, so the expected text
        // asks QLocale for it instead of spelling out one separator.
        QTest::newRow("more of each") << 1200 << 3 << 2 << 4
                                      << QStringLiteral("%1 recipients \u00b7 3 invalid addresses \u00b7 2 duplicates \u00b7 4 on the do-not-mail list")
                                             .arg(QLocale().toString(1200));
        // A count of zero leaves its whole part out of the line, except for the recipients, who
        // are named even when there are none.
        QTest::newRow("none marked") << 0 << 0 << 0 << 0 << QStringLiteral("0 recipients");
    }

    void countLineSaysOneAndMore()
    {
        QFETCH(int, rows);
        QFETCH(int, invalid);
        QFETCH(int, duplicates);
        QFETCH(int, listed);
        QFETCH(QString, expected);
        // The text is made from the four numbers alone, so no window or list is needed here.
        QCOMPARE(RecipientListView::countText(rows, invalid, duplicates, listed), expected);
    }

    void addOutsideTheListIsReported_data()
    {
        // The list has two rows, so 1 to 3 are good positions. The cases are the nearest values on
        // both sides of that range, and a negative one.
        QTest::addColumn<int>("position");
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -1;
        QTest::newRow("two past the end") << 4;
    }

    void addOutsideTheListIsReported()
    {
        QFETCH(int, position);
        Fixture f;
        f.addRows(2);
        f.window->AddToRecipientList("bad@x.org", "", "", position);
        QCOMPARE(f.list().count(), 2);
        // One box, no new row, and the selection still at the row addRows added last: a refused
        // add leaves everything as it was.
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(f.boxes[0].title, QStringLiteral("VardeloError"));
        QCOMPARE(f.list().selectedPosition(), 2);
    }

    // The new row goes right below the selected one and becomes the selection. Selected 3 gives 4;
    // with nothing selected the row goes after the last, so three rows give 4 and an empty list
    // gives 1.
    void insertPlacesBelowTheSelection_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("newPosition");
        QTest::newRow("empty list") << 0 << 0 << 1;
        QTest::newRow("nothing selected appends") << 3 << 0 << 4;
        QTest::newRow("row 3 of 5") << 5 << 3 << 4;
        QTest::newRow("last row") << 5 << 5 << 6;
        QTest::newRow("first row") << 5 << 1 << 2;
    }

    void insertPlacesBelowTheSelection()
    {
        QFETCH(int, rows);
        QFETCH(int, selected);
        QFETCH(int, newPosition);
        Fixture f;
        f.addRows(rows);
        // Needed even when selected is 0, because addRows leaves its last row selected and the
        // append case must start without a selection.
        f.list().select(selected);
        const QStringList before = f.emails();
        // Made before the click: click() does not return until the dialog has been answered and
        // closed.
        ModalDriver driver(answer("new@x.org", "New", "Person", true));
        f.control<QPushButton>("cmdInsert")->click();
        QCOMPARE(driver.shown(), 1);
        QStringList expected = before;
        // QStringList counts from 0 and the list from 1, so position 4 is index 3.
        expected.insert(newPosition - 1, "new@x.org");
        QCOMPARE(f.emails(), expected);
        QCOMPARE(f.list().selectedPosition(), newPosition);
        QCOMPARE(f.list().at(newPosition), (Recipient{"new@x.org", "New", "Person"}));
    }

    void insertCancelledChangesNothingAndBoxesStartEmpty()
    {
        Fixture f;
        f.addRows(2);
        f.list().select(1);
        {
            // The block ends this driver before the next one is made, so no two of them wait for
            // the same dialog.
            ModalDriver cancel(answer("typed@x.org", "T", "U", false));
            f.control<QPushButton>("cmdInsert")->click();
        }
        QCOMPARE(f.emails(), (QStringList{"r1@x.org", "r2@x.org"}));
        QCOMPARE(f.list().selectedPosition(), 1);

        QStringList seen;
        // Reads the boxes before leaving the dialog. The texts typed and cancelled above must not
        // come back when Insert opens the dialog again.
        ModalDriver look([&](QWidget* modal) {
            auto* dialog = qobject_cast<frmRecipient*>(modal);
            seen << dialog->txtEMailAddress->text() << dialog->txtFirstName->text() << dialog->txtLastName->text();
            dialog->findChild<QPushButton*>("cmdCancel")->click();
        });
        f.control<QPushButton>("cmdInsert")->click();
        QCOMPARE(seen, (QStringList{"", "", ""}));
    }

    // OK is pressed twice within one showing: without an address it warns and leaves the dialog
    // open, with three blanks it is accepted and closes it.
    void emptyAddressIsRefusedAndTheDialogStays()
    {
        Fixture f;
        int warningsWhileOpen = 0;
        bool stillOpen = false;
        ModalDriver driver([&](QWidget* modal) {
            auto* dialog = qobject_cast<frmRecipient*>(modal);
            dialog->txtFirstName->setText("Ann");
            dialog->findChild<QPushButton*>("cmdOK")->click();
            // Noted while the dialog is still open. Looked at after the click on Insert, these
            // values could not show that the warning came before the dialog closed.
            warningsWhileOpen = f.boxes.size();
            stillOpen = dialog->isVisible();
            dialog->txtEMailAddress->setText("   ");
            dialog->findChild<QPushButton*>("cmdOK")->click();
        });
        f.control<QPushButton>("cmdInsert")->click();
        QCOMPARE(warningsWhileOpen, 1);
        QVERIFY(stillOpen);
        QCOMPARE(f.boxes[0].title, QStringLiteral("Vardelo"));
        QCOMPARE(f.boxes[0].icon, QMessageBox::Warning);
        QCOMPARE(f.boxes[0].text, QStringLiteral("You must specify the e-mail address of the recipient."));
        QCOMPARE(f.list().count(), 1); // blanks are an address
        QCOMPARE(f.list().at(1).email, QStringLiteral("   "));
    }

    void dialogIsMadeOnceCentredWithTheFirstFieldFocused()
    {
        Fixture f;
        // The dialog is not made with the window but on its first use, so there is none yet.
        QVERIFY(!f.window->recipientDialog());
        QWidget* focusAtFirstShow = nullptr;
        ModalDriver cancel([&](QWidget* modal) {
            // The action runs again when Change opens the dialog below; the guard keeps the focus
            // found at the first showing.
            if (!focusAtFirstShow)
                focusAtFirstShow = modal->focusWidget();
            modal->findChild<QPushButton*>("cmdCancel")->click();
        });
        f.control<QPushButton>("cmdInsert")->click();
        frmRecipient* dialog = f.window->recipientDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Recipient"));
        // The cursor starts in the first name, though the address is the one field that must be
        // filled.
        QCOMPARE(focusAtFirstShow, dialog->findChild<QWidget*>("txtFirstName"));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // A difference of one pixel is allowed, because the middle of an even width or height is
        // rounded to one side.
        QVERIFY(std::abs(dialog->frameGeometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(std::abs(dialog->frameGeometry().center().y() - screen.center().y()) <= 1);
        QVERIFY(!(dialog->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(dialog->windowFlags() & Qt::WindowSystemMenuHint));
        QVERIFY(dialog->isModal());

        // Moved while hidden. The next showing must neither centre it again nor make another
        // dialog, so both the object and its place are compared.
        dialog->move(dialog->pos() + QPoint(37, 21));
        const QPoint moved = dialog->pos();
        // Change acts on the selected row, and adding this one selects it.
        f.addRows(1);
        f.control<QPushButton>("cmdChange")->click();
        QCOMPARE(f.window->recipientDialog(), dialog);
        QCOMPARE(dialog->pos(), moved);
    }

    // Enter is OK wherever the cursor is; Escape is Cancel, also after an
    // earlier OK.
    void enterIsOkAndEscapeCancelsInTheDialog()
    {
        Fixture f;
        bool closedByEnter = false;
        {
            ModalDriver enter([&](QWidget* modal) {
                auto* dialog = qobject_cast<frmRecipient*>(modal);
                QTest::keyClicks(dialog->txtFirstName, "Ann");
                dialog->txtEMailAddress->setText("a@x.org");
                // Sent to the first name and not to the address or the button, to show that Enter
                // needs no particular field.
                QTest::keyClick(dialog->txtFirstName, Qt::Key_Return);
                // Taken right after the key: the dialog has closed by the time keyClick returns.
                closedByEnter = !dialog->isVisible();
            });
            f.control<QPushButton>("cmdInsert")->click();
        }
        QVERIFY(closedByEnter);
        QCOMPARE(f.list().count(), 1);
        QCOMPARE(f.list().at(1).firstName, QStringLiteral("Ann"));

        bool closedByEscape = false;
        ModalDriver escape([&](QWidget* modal) {
            auto* dialog = qobject_cast<frmRecipient*>(modal);
            dialog->txtEMailAddress->setText("b@x.org");
            QTest::keyClick(dialog->txtEMailAddress, Qt::Key_Escape);
            closedByEscape = !dialog->isVisible();
        });
        f.control<QPushButton>("cmdInsert")->click();
        QVERIFY(closedByEscape);
        // Still the one row from the first showing, with its address unchanged.
        QCOMPARE(f.list().count(), 1);
        QCOMPARE(f.list().at(1).email, QStringLiteral("a@x.org"));
    }

    void fieldsSelectAllOnFocus()
    {
        Fixture f;
        QString selected;
        ModalDriver driver([&](QWidget* modal) {
            auto* dialog = qobject_cast<frmRecipient*>(modal);
            dialog->txtLastName->setText("Lee");
            // Clears any selection left from before, so that the one found below can only come
            // from the field getting the focus.
            dialog->txtLastName->deselect();
            dialog->activateWindow();
            // The reason matters: a QLineEdit selects its text by itself when the Tab key brings
            // the focus, but not for the mouse. Giving the mouse as the reason shows that the
            // dialog's fields do it on their own account.
            dialog->txtLastName->setFocus(Qt::MouseFocusReason);
            selected = dialog->txtLastName->selectedText();
            dialog->findChild<QPushButton*>("cmdCancel")->click();
        });
        f.control<QPushButton>("cmdInsert")->click();
        QCOMPARE(selected, QStringLiteral("Lee"));
    }

    void changeEditsTheSelectedRowInPlace()
    {
        Fixture f;
        f.addRows(3);
        f.list().select(2);
        QStringList shownInDialog;
        {
            // First notes what the dialog was opened with, then hands the same widget to the
            // action made by answer, which is called at once.
            ModalDriver driver([&](QWidget* modal) {
                auto* dialog = qobject_cast<frmRecipient*>(modal);
                shownInDialog << dialog->txtEMailAddress->text() << dialog->txtFirstName->text()
                              << dialog->txtLastName->text();
                answer("changed@x.org", "C", "D", true)(modal);
            });
            f.control<QPushButton>("cmdChange")->click();
        }
        QCOMPARE(shownInDialog, (QStringList{"r2@x.org", "F2", "L2"}));
        // The row keeps its place between r1 and r3; it is not removed and added again at the end.
        QCOMPARE(f.emails(), (QStringList{"r1@x.org", "changed@x.org", "r3@x.org"}));
        QCOMPARE(f.list().at(2), (Recipient{"changed@x.org", "C", "D"}));
        QCOMPARE(f.list().selectedPosition(), 2);

        // The second round is cancelled, so the row must still hold what the first one wrote.
        ModalDriver cancel(answer("other@x.org", "", "", false));
        f.control<QPushButton>("cmdChange")->click();
        QCOMPARE(f.list().at(2), (Recipient{"changed@x.org", "C", "D"}));
    }

    // A row with the list's further fields keeps them when its three
    // texts are changed.
    void changeKeepsTheRowsOtherFields()
    {
        Fixture f;
        RecipientRows rows;
        // The names are set before the rows are added, and each row's values follow them by index:
        // Acme belongs to Company, 7 to Member No.
        rows.setFieldNames({"Company", "Member No"});
        rows.append(u"ann@x.org", u"Ann", u"Lee", {"Acme", "7"});
        rows.append(u"bo@x.org", u"Bo", u"Ray", {"Bolt", "8"});
        f.window->recipientList()->appendAll(std::move(rows));
        f.list().select(1);
        // This answer fills the three fixed texts alone. A dialog that built a new recipient from
        // them would lose Acme and 7.
        ModalDriver driver(answer("anne@x.org", "Anne", "Lee", true));
        f.control<QPushButton>("cmdChange")->click();
        QCOMPARE(f.list().at(1).email, QStringLiteral("anne@x.org"));
        QCOMPARE(f.list().at(1).fieldValues, (QStringList{"Acme", "7"}));
        // The other row is looked at as well, so that values written to the wrong row would be
        // noticed.
        QCOMPARE(f.list().at(2).fieldValues, (QStringList{"Bolt", "8"}));
    }

    // The dialog's Fields page edits the list's further fields of a row,
    // and fills them for a new one; a list without them has no such page.
    void dialogEditsTheListsFields()
    {
        Fixture f;
        RecipientRows rows;
        rows.setFieldNames({"Company", "Member No"});
        rows.append(u"ann@x.org", u"Ann", u"Lee", {"Acme", "7"});
        f.window->recipientList()->appendAll(std::move(rows));
        f.list().select(1);
        QStringList shown;
        {
            ModalDriver change([&](QWidget* modal) {
                auto* tabs = modal->findChild<QTabWidget*>("tabRecipient");
                // One page for the three texts and one for the list's further fields. The second
                // is there because this list has such fields.
                QCOMPARE(tabs->count(), 2);
                QCOMPARE(tabs->tabText(1), QStringLiteral("Fields"));
                QCOMPARE(tabs->currentIndex(), 0);
                // The boxes are numbered from 1 in the order of the field names: txtField1 edits
                // Company, txtField2 edits Member No.
                auto* company = modal->findChild<QLineEdit*>("txtField1");
                auto* number = modal->findChild<QLineEdit*>("txtField2");
                shown << company->text() << number->text();
                company->setText("Acme & Co");
                modal->findChild<QPushButton*>("cmdOK")->click();
            });
            f.control<QPushButton>("cmdChange")->click();
        }
        QCOMPARE(shown, (QStringList{"Acme", "7"}));
        // Company changed and Member No came back as it was, although the answer touched one box
        // alone.
        QCOMPARE(f.list().at(1), (Recipient{"ann@x.org", "Ann", "Lee", {"Company", "Member No"}, {"Acme & Co", "7"}}));

        // Insert: the fields start empty and take what is typed.
        {
            // The dialog was last filled with Acme & Co, so an empty box here shows that Insert
            // clears the further fields too.
            ModalDriver insert([&](QWidget* modal) {
                auto* dialog = qobject_cast<frmRecipient*>(modal);
                QVERIFY(dialog->findChild<QLineEdit*>("txtField1")->text().isEmpty());
                dialog->txtEMailAddress->setText("bo@x.org");
                dialog->findChild<QLineEdit*>("txtField2")->setText("8");
                dialog->findChild<QPushButton*>("cmdOK")->click();
            });
            f.control<QPushButton>("cmdInsert")->click();
        }
        // The new row is at 2, below the selected row 1. The box left empty is stored as an empty
        // text, which keeps 8 in second place, under Member No.
        QCOMPARE(f.list().at(2), (Recipient{"bo@x.org", "", "", {"Company", "Member No"}, {"", "8"}}));

        // Without fields, one page as before.
        f.window->recipientList()->clear();
        // Clearing the list took its field names along, so the same dialog must drop the page it
        // showed a moment ago.
        ModalDriver plain([&](QWidget* modal) {
            QCOMPARE(modal->findChild<QTabWidget*>("tabRecipient")->count(), 1);
            modal->findChild<QPushButton*>("cmdCancel")->click();
        });
        f.control<QPushButton>("cmdInsert")->click();
        QCOMPARE(plain.shown(), 1);
    }

    void changeAndDeleteWithoutSelectionDoNothing()
    {
        Fixture f;
        f.addRows(2);
        // Takes away the selection that addRows left on the last row; otherwise Change would open
        // the dialog and Delete would remove r2.
        f.list().select(0);
        ModalDriver driver(answer("x@x.org", "", "", true));
        f.control<QPushButton>("cmdChange")->click();
        f.control<QPushButton>("cmdDelete")->click();
        // Leaves the event loop time to run, so that a dialog opened a little later than the click
        // would still be counted.
        QTest::qWait(30);
        QCOMPARE(driver.shown(), 0);
        QCOMPARE(f.emails(), (QStringList{"r1@x.org", "r2@x.org"}));
        QVERIFY(f.boxes.isEmpty());
    }

    void deleteSelectsTheNeighbour_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("remaining");
        QTest::addColumn<int>("selectedAfter");
        // The selection keeps its number, so the row that moved up is selected next: with r2 gone
        // from position 2, r3 stands there.
        QTest::newRow("middle of three") << 3 << 2 << QStringList{"r1@x.org", "r3@x.org"} << 2;
        // Nothing moves up behind the last row, so the selection goes to the new last one, from 3
        // to 2. With the only row gone it is 0.
        QTest::newRow("last of three") << 3 << 3 << QStringList{"r1@x.org", "r2@x.org"} << 2;
        QTest::newRow("first of three") << 3 << 1 << QStringList{"r2@x.org", "r3@x.org"} << 1;
        QTest::newRow("the only row") << 1 << 1 << QStringList{} << 0;
    }

    void deleteSelectsTheNeighbour()
    {
        QFETCH(int, rows);
        QFETCH(int, selected);
        QFETCH(QStringList, remaining);
        QFETCH(int, selectedAfter);
        Fixture f;
        f.addRows(rows);
        // Set outright for each case, as addRows would leave the last row selected and the first
        // and middle cases would not be tried.
        f.list().select(selected);
        f.control<QPushButton>("cmdDelete")->click();
        QCOMPARE(f.emails(), remaining);
        QCOMPARE(f.list().selectedPosition(), selectedAfter);
    }

    // On the Recipients page, outside a field that edits text.
    void keysActOncePerReleaseOutsideTextFields_data()
    {
        // The page is the tab's index: 0 for Mail, 1 for Recipients, 2 for Options and 3 for the
        // status log. Focus names the widget that has the focus when the key comes.
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("acts");
        QTest::newRow("list") << 1 << "lstvwRecipients" << int(Qt::NoModifier) << true;
        QTest::newRow("Insert button") << 1 << "cmdInsert" << int(Qt::NoModifier) << true;
        // The Send button is found from more than one page. It is the page on show, not the
        // button, that decides whether the keys act.
        QTest::newRow("Send button on the Recipients page") << 1 << "cmdSend" << int(Qt::NoModifier) << true;
        QTest::newRow("with Shift") << 1 << "lstvwRecipients" << int(Qt::ShiftModifier) << true;
        // Where the list cannot be seen, the keys leave it alone.
        QTest::newRow("Send button on the Mail page") << 0 << "cmdSend" << int(Qt::NoModifier) << false;
        QTest::newRow("status log") << 3 << "lstStatus" << int(Qt::NoModifier) << false;
        QTest::newRow("Use Default on the Options page") << 2 << "cmdUseDefault" << int(Qt::NoModifier) << false;
        // In a field that edits text, Insert and Delete edit the text.
        QTest::newRow("subject on the Mail page") << 0 << "txtSubject" << int(Qt::NoModifier) << false;
        QTest::newRow("body on the Mail page") << 0 << "rtxtBody" << int(Qt::NoModifier) << false;
        QTest::newRow("server on the Options page") << 2 << "txtSMTPServer" << int(Qt::NoModifier) << false;
        QTest::newRow("subject, with Ctrl") << 0 << "txtSubject" << int(Qt::ControlModifier) << false;
    }

    void keysActOncePerReleaseOutsideTextFields()
    {
        QFETCH(int, page);
        QFETCH(QString, focus);
        QFETCH(int, modifiers);
        QFETCH(bool, acts);
        Fixture f;
        f.addRows(3);
        f.list().select(2);
        // The page comes before the focus, since a widget on a hidden page does not get the focus
        // until it is shown.
        f.control<QTabWidget>("tabMail")->setCurrentIndex(page);
        f.control(qPrintable(focus))->setFocus();

        // Set for the cases where nothing should happen too: a dialog opened by mistake is then
        // answered and counted instead of blocking the test.
        ModalDriver driver(answer("key@x.org", "", "", true));
        f.releaseKey(Qt::Key_Insert, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(driver.shown(), acts ? 1 : 0);
        // Row 2 was selected, so the new row stands at 3, between r2 and r3, and is the selected
        // one.
        const QStringList afterInsert = acts ? QStringList{"r1@x.org", "r2@x.org", "key@x.org", "r3@x.org"}
                                             : QStringList{"r1@x.org", "r2@x.org", "r3@x.org"};
        QCOMPARE(f.emails(), afterInsert);
        QCOMPARE(f.list().selectedPosition(), acts ? 3 : 2);

        // The dialog took the activation and the focus with it, so both are given back before the
        // next key.
        f.window->activateWindow();
        f.control(qPrintable(focus))->setFocus();
        f.releaseKey(Qt::Key_Delete, Qt::KeyboardModifiers(modifiers));
        // Delete removes the row just inserted, still selected at 3, and the three rows from the
        // start remain. Where the keys do not act, the list is the same as before.
        QCOMPARE(f.emails(), (acts ? QStringList{"r1@x.org", "r2@x.org", "r3@x.org"} : afterInsert));
        QCOMPARE(driver.shown(), acts ? 1 : 0);
    }

    void deleteInTheSubjectErasesACharacterOnly()
    {
        Fixture f;
        f.addRows(2);
        // A row is selected on purpose: were the key passed on to the list as well, this row would
        // go and the count below would be 1.
        f.list().select(1);
        f.control<QTabWidget>("tabMail")->setCurrentIndex(0);
        auto* subject = f.control<QLineEdit>("txtSubject");
        subject->setText("Choir");
        subject->setFocus();
        // Delete erases the character after the cursor, so from the start Choir becomes hoir.
        subject->setCursorPosition(0);
        QTest::keyClick(f.window->windowHandle(), Qt::Key_Delete);
        QCOMPARE(subject->text(), QStringLiteral("hoir"));
        QCOMPARE(f.list().count(), 2);
    }

    void heldDeleteKeyRemovesOneRow()
    {
        Fixture f;
        f.addRows(5);
        f.list().select(1);
        QWindow* native = f.window->windowHandle();
        f.control("lstvwRecipients")->setFocus();
        // Pressed and not released, as a held key begins.
        QTest::keyPress(native, Qt::Key_Delete);
        for (int i = 0; i < 10; ++i) {
            // The last argument marks the event as a repeat. Ten pairs of release and press stand
            // for a key held down; acting on every release would remove ten rows, but there are
            // five.
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier, QString(), true);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(), true);
            // sendEvent delivers at once and does not take ownership, which is why the events may
            // live on the stack. postEvent would need them on the heap.
            QApplication::sendEvent(native, &release);
            QApplication::sendEvent(native, &press);
        }
        QCOMPARE(f.list().count(), 5);
        // The one release that is not a repeat, and the one that removes a row.
        QTest::keyRelease(native, Qt::Key_Delete);
        QCOMPARE(f.list().count(), 4);
    }

    void keysInTheDialogAreNotTheWindows()
    {
        Fixture f;
        f.addRows(2);
        f.list().select(1);
        // Both keys go to the dialog's own window while row 1 is selected behind it. Delete must
        // not remove that row and Insert must not ask for another recipient, so one dialog is
        // shown and two rows stay.
        ModalDriver driver([&](QWidget* modal) {
            auto* dialog = qobject_cast<frmRecipient*>(modal);
            dialog->txtEMailAddress->setFocus();
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Delete);
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Insert);
            dialog->findChild<QPushButton*>("cmdCancel")->click();
        });
        f.control<QPushButton>("cmdInsert")->click();
        QCOMPARE(driver.shown(), 1);
        QCOMPARE(f.list().count(), 2);
    }

    void importReplacesTheListAndSelectsTheLast()
    {
        Fixture f;
        f.addRows(2);
        const QString file = m_dir.filePath("import.txt");
        // The result of write tests as false when the file was written, hence the negation. The
        // same form guards the other list files made in these tests.
        QVERIFY(!RecipientListFile::write(file, {{"a@x.org", "A", "a"}, {"b@x.org", "B", "b"}, {"c@x.org", "C", "c"}}));
        QStringList asked;
        // Stands in for the file dialog: it is told the mode and the title and gives back the
        // chosen path, or nothing for Cancel. The return type is spelled out because the body
        // returns a plain QString.
        CommonDialog::setScript([&](CommonDialog::Mode mode, const QString& title) -> std::optional<QString> {
            asked << QStringLiteral("%1 %2").arg(mode == CommonDialog::Mode::Open ? "open" : "save", title);
            return file;
        });
        f.control<QPushButton>("cmdImport")->click();
        QCOMPARE(asked, QStringList{"open Import Recipient List"});
        QCOMPARE(f.emails(), (QStringList{"a@x.org", "b@x.org", "c@x.org"}));
        // The two rows from before are gone and the last of the three imported ones is selected,
        // not the first.
        QCOMPARE(f.list().selectedPosition(), 3);
        QVERIFY(f.boxes.isEmpty());
    }

    // The list scrolled to its last row shows that row whole, above the
    // count line, also when the line's Remove Duplicates button shows.
    void lastRowEndsAboveTheCountLine_data()
    {
        QTest::addColumn<bool>("repeated");
        QTest::newRow("plain list") << false;
        QTest::newRow("with a duplicate") << true;
    }
    void lastRowEndsAboveTheCountLine()
    {
        QFETCH(bool, repeated);
        Fixture f;
        QList<Recipient> rows;
        // In the case with a duplicate, row 60 takes the address of row 1. That one repeat is
        // enough to bring up the Remove Duplicates button in the count line.
        for (int i = 1; i <= 60; ++i)
            rows.append({QStringLiteral("r%1@x.org").arg(repeated && i == 60 ? 1 : i), QStringLiteral("F%1").arg(i), u"L"_qs});
        const QString file = m_dir.filePath("long.txt");
        QVERIFY(!RecipientListFile::write(file, rows));
        f.window->ReadListFromTextFile(file);
        auto* view = f.control<RecipientListView>("lstvwRecipients");
        auto* footer = f.control<QWidget>("recipientCounts");
        // Tried repeatedly, since the button may appear or go a little after the list was read.
        QTRY_COMPARE(f.control<QPushButton>("cmdRemoveDuplicates")->isVisible(), repeated);
        // The first round looks at the list as the import left it, the second after the window
        // grew by 37 pixels and the view was scrolled to its end again.
        for (int round = 0; round < 2; ++round) {
            QApplication::processEvents();
            const QModelIndex last = view->model()->index(view->model()->rowCount() - 1, 0);
            // visualRect counts from the viewport's corner. Moved by the viewport's own position,
            // the row can be compared with the geometry of the viewport and of the count line.
            const QRect shown = view->visualRect(last).translated(view->viewport()->pos());
            // bottom() is the last pixel line inside the row, so it has to lie strictly above the
            // top of the count line. The top is checked too, or a row cut off under the headings
            // would pass.
            QVERIFY2(shown.top() >= view->viewport()->geometry().top() && shown.bottom() < footer->geometry().top(),
                     qPrintable(QStringLiteral("row %1..%2, count line from %3").arg(shown.top()).arg(shown.bottom()).arg(footer->geometry().top())));
            // Again after the window was resized: the table lays itself out anew.
            f.window->resize(f.window->width(), f.window->height() + 37);
            view->scrollToBottom();
        }
    }

    // A list whose rows fit the room under the headings but not the room
    // left once the count line takes its part (10 rows at the designed
    // size) must come to rest: the scroll bar shown once, no layout after
    // layout. Around it, shorter and longer lists, taller windows, and a
    // list whose fields are too wide for the view (a horizontal scroll bar
    // takes its part of the height too).
    void listComesToRestAfterImport_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("extraHeight");
        QTest::addColumn<bool>("wide");
        // Two widths, four heights and eight list lengths make 64 cases. The lengths from 7 to 14
        // lie on both sides of the 10 rows that are the hard case at the designed size.
        for (const bool wide : {false, true}) {
            for (const int extra : {0, 7, 13, 40}) {
                for (int rows = 7; rows <= 14; ++rows)
                    QTest::addRow("%d rows, %d px taller%s", rows, extra, wide ? ", wide fields" : "") << rows << extra << wide;
            }
        }
    }
    void listComesToRestAfterImport()
    {
        QFETCH(int, rows);
        QFETCH(int, extraHeight);
        QFETCH(bool, wide);
        Fixture f;
        // Done before the import, so that the rows are laid out for the taller window from the
        // start.
        f.window->resize(f.window->width(), f.window->height() + extraHeight);
        QList<Recipient> list;
        for (int i = 1; i <= rows; ++i)
            list.append({QStringLiteral("member%1@club.example").arg(i), QStringLiteral("F%1").arg(i), u"L"_qs});
        const QString file = m_dir.filePath("club.txt");
        QVERIFY(!RecipientListFile::write(file, list));
        // A spreadsheet's import with six further fields ends as this one does.
        const auto importWide = [&] {
            // Builds the same recipients again with six long fields each, whose columns together
            // are wider than the view.
            RecipientRows wideRows;
            QStringList names;
            for (int c = 1; c <= 6; ++c)
                names << QStringLiteral("Field number %1").arg(c);
            wideRows.setFieldNames(names);
            for (const Recipient& r : list)
                wideRows.append(r.email, r.firstName, r.lastName, QStringList(6, QStringLiteral("a fairly long value")));
            // Replaces the list through its history, then selects the last row and scrolls to it,
            // so that this way of filling the list ends in the same state as reading the file.
            f.window->listHistory()->replaceAll(std::move(wideRows));
            f.list().select(f.list().count());
            f.control<RecipientListView>("lstvwRecipients")->scrollToPosition(f.list().count());
        };
        auto* view = f.control<RecipientListView>("lstvwRecipients");
        // Counts the view's own layout work: resizes, scroll bars shown or
        // hidden, queued calls and layout requests of it and its parts. A
        // loop that never ends is cut (its queued calls dropped) once it is
        // plain, so that the test fails rather than hangs.
        struct Watch : QObject
        {
            // A QPointer turns null should the view be destroyed first, so it cannot be left
            // pointing at a view that is gone.
            QPointer<QWidget> view;
            int events = 0;
            // Unlike events, this count is not set back once the list has settled, so it also
            // grows during the first turns and the limit holds from the start.
            int all = 0;
            // Installed on the application, it is shown the events of every object in this thread
            // and has to pick out those of the view and its parts.
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                switch (event->type()) {
                case QEvent::Resize:
                case QEvent::Show:
                case QEvent::Hide:
                case QEvent::LayoutRequest:
                case QEvent::MetaCall:
                    // The widget test comes before the cast, as queued calls also go to objects
                    // that are no widgets. Those are not counted, even when they belong to the
                    // view.
                    if (watched == view || (watched->isWidgetType() && view->isAncestorOf(static_cast<QWidget*>(watched)))) {
                        ++events;
                        // Past 5000 a queued call is swallowed, which breaks a chain in which each
                        // layout queues the next. Other events still pass, so painting and
                        // resizing go on.
                        if (++all > 5000 && event->type() == QEvent::MetaCall)
                            return true;
                    }
                    break;
                default: break;
                }
                return false;
            }
        } watch;
        watch.view = view;
        qApp->installEventFilter(&watch);
        // A failing check returns from the middle of the test, so taking the filter off is left to
        // a guard. Declared after watch, it is destroyed before it.
        const auto removeWatch = qScopeGuard([&] { qApp->removeEventFilter(&watch); });
        if (wide)
            importWide();
        else
            f.window->ReadListFromTextFile(file);
        QCOMPARE(f.list().count(), rows);
        // A bounded number of turns to settle, then none of that work.
        for (int turn = 0; turn < 20; ++turn)
            QApplication::processEvents();
        // Work done while settling is allowed and forgotten here; what follows must add nothing.
        watch.events = 0;
        // The short wait in each turn lets timers come due as well. Running the events alone could
        // miss a layout put off by a timer.
        for (int turn = 0; turn < 50; ++turn) {
            QApplication::processEvents();
            QTest::qWait(1);
        }
        QCOMPARE(watch.events, 0);
        // At rest the last row is whole above the count line, the scroll bar
        // there exactly when the rows do not all fit.
        auto* footer = f.control<QWidget>("recipientCounts");
        const QModelIndex last = view->model()->index(rows - 1, 0);
        // Scrolled to once more, because the last row is looked at below and a list longer than
        // the view may rest elsewhere.
        view->scrollTo(last);
        QApplication::processEvents();
        const QRect shown = view->visualRect(last).translated(view->viewport()->pos());
        QVERIFY2(shown.bottom() < footer->geometry().top(),
                 qPrintable(QStringLiteral("row to %1, count line from %2").arg(shown.bottom()).arg(footer->geometry().top())));
        // The header's length is the height of all rows together, whether in sight or not.
        const int rowsHeight = view->verticalHeader()->length();
        // Checks both directions: a bar missing when rows are cut off fails, and so does a bar
        // standing there when all of them fit.
        QCOMPARE(view->verticalScrollBar()->isVisible(), rowsHeight > view->viewport()->height());
    }

    void importFailuresAndCancel_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<int>("errorNumber");
        QTest::newRow("cancelled") << "" << true << 0;
        // The file dialog lets a name be typed, so a path can come back for a file that does not
        // exist.
        QTest::newRow("typed name of a missing file") << "nobody.txt" << false << 53;
        QTest::newRow("a folder") << "." << false << 75;
    }

    void importFailuresAndCancel()
    {
        QFETCH(QString, name);
        QFETCH(bool, cancel);
        QFETCH(int, errorNumber);
        Fixture f;
        f.addRows(2);
        // The single dot stands for the test folder itself, which exists but cannot be read as a
        // list.
        const QString path = name == "." ? m_dir.path() : m_dir.filePath(name);
        CommonDialog::setScript([&](CommonDialog::Mode, const QString&) -> std::optional<QString> {
            return cancel ? std::nullopt : std::optional<QString>(path);
        });
        f.control<QPushButton>("cmdImport")->click();
        // Checked before the two ways part: whether cancelled or failed, an import leaves the old
        // rows alone. The list may be emptied once the new rows have been read, not before.
        QCOMPARE(f.emails(), (QStringList{"r1@x.org", "r2@x.org"}));
        if (cancel) {
            QVERIFY(f.boxes.isEmpty());
            return;
        }
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(f.boxes[0].title, QStringLiteral("VardeloError"));
        // Two blanks follow the word Error in the box's text, so this start must keep both.
        QVERIFY2(f.boxes[0].text.startsWith(QStringLiteral("Error  %1 occurred in ").arg(errorNumber)),
                 qPrintable(f.boxes[0].text));
        // The box names the file in the platform's own form, with backslashes on Windows, while
        // Qt's path has forward slashes.
        QVERIFY2(f.boxes[0].text.contains(QDir::toNativeSeparators(path)), qPrintable(f.boxes[0].text));
    }

    void emptyImportEmptiesTheListQuietly()
    {
        Fixture f;
        f.addRows(2);
        const QString file = m_dir.filePath("empty.txt");
        // Opening for writing creates the file. The unnamed QFile is destroyed at the end of the
        // statement, which closes it with no bytes in it.
        QFile(file).open(QIODevice::WriteOnly);
        f.window->ReadListFromTextFile(file);
        // An empty file is a list without rows and not an error: the two rows go, the selection
        // becomes 0 and no box appears.
        QCOMPARE(f.list().count(), 0);
        QCOMPARE(f.list().selectedPosition(), 0);
        QVERIFY(f.boxes.isEmpty());
    }

    void exportAsksBeforeReplacingAFile_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("Yes replaces it") << true;
        QTest::newRow("No leaves it as it was") << false;
    }

    void exportAsksBeforeReplacingAFile()
    {
        QFETCH(bool, replace);
        Fixture f;
        // A comma and a quotation mark inside the fields, the two characters that could be taken
        // for the file's own marks.
        f.window->AddToRecipientList("a@x.org", "Lee, Ann", "O\"Neil");
        const QString file = m_dir.filePath("export.txt");
        {
            // The inner block closes the old file before the export opens the same path.
            QFile old(file);
            QVERIFY(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // 500 bytes are more than the exported row needs, so a file written over without being
            // emptied first would show leftover x characters at its end.
            old.write(QByteArray(500, 'x'));
        }
        QStringList asked;
        CommonDialog::setScript([&](CommonDialog::Mode mode, const QString& title) -> std::optional<QString> {
            asked << QStringLiteral("%1 %2").arg(mode == CommonDialog::Mode::Open ? "open" : "save", title);
            return file;
        });
        // Takes the place of the user at the question: true is Yes, false is No.
        MessageBox::setAnswerer([&](const MessageBox::Shown&) { return replace; });
        f.control<QPushButton>("cmdExport")->click();
        MessageBox::setAnswerer({});
        QCOMPARE(asked, QStringList{"save Export Recipient List"});
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(f.boxes[0].icon, QMessageBox::Question);
        QCOMPARE(f.boxes[0].text, QStringLiteral("export.txt already exists.\nDo you want to replace it?"));
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // The comma needs nothing beyond the quotation marks around the field; a mark inside it is
        // doubled, so O"Neil is written as "O""Neil". After No, the old bytes must all be there.
        QCOMPARE(written.readAll(), replace ? QByteArray("\"a@x.org\",\"Lee, Ann\",\"O\"\"Neil\"\r\n") : QByteArray(500, 'x'));

        // A new file is written without a question.
        f.boxes.clear();
        // The script set above still answers with this path, so removing the file is the one thing
        // that differs in the second export.
        QFile::remove(file);
        f.control<QPushButton>("cmdExport")->click();
        QVERIFY(f.boxes.isEmpty());
        QVERIFY(QFile::exists(file));
    }

    // The list file holds three fields a row: a list with more says so,
    // once a run, and a CSV keeps them without a word.
    void listFileExportSaysWhatItLeavesOut()
    {
        Fixture f;
        RecipientRows rows;
        rows.setFieldNames({"Company", "Member No"});
        rows.append(u"ann@example.org", u"Ann", u"Lee", {"Acme", "7"});
        f.window->recipientList()->appendAll(std::move(rows));
        QString path;
        // Holds path by reference, so each export below goes to whatever path was set last.
        CommonDialog::setScript([&path](CommonDialog::Mode, const QString&) { return std::optional<QString>(path); });
        path = m_dir.filePath("fields.txt");
        // Removed before each export; a file left there would bring up the question about
        // replacing it, and the number of boxes would no longer count the notices alone.
        QFile::remove(path);
        f.control<QPushButton>("cmdExport")->click();
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(f.boxes[0].icon, QMessageBox::Information);
        QVERIFY2(f.boxes[0].text.contains("(Company, Member No) were not written"), qPrintable(f.boxes[0].text));
        QFile::remove(path);
        f.control<QPushButton>("cmdExport")->click();
        // Still the one box from the first export: the notice is not given a second time.
        QCOMPARE(f.boxes.size(), 1);
        // The ending decides the form. As .csv the further fields are written too, so there is
        // nothing to tell.
        path = m_dir.filePath("fields.csv");
        QFile::remove(path);
        f.control<QPushButton>("cmdExport")->click();
        QCOMPARE(f.boxes.size(), 1);
        QFile csv(path);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // The heading line names the further fields after the three fixed ones, and the row's
        // values follow in the same order.
        QVERIFY(csv.readAll().contains("E-Mail Address,First Name,Last Name,Company,Member No\r\nann@example.org,Ann,Lee,Acme,7"));
    }

    // The headings' menu chooses which of the list's fields show as
    // columns; the choice is kept between runs, by the field's name.
    void fieldColumnsShowAsChosenAndStaySo()
    {
        {
            // The block destroys the first window before the second one is made, so what the
            // second shows can only come from what was stored.
            Fixture f;
            RecipientRows rows;
            rows.setFieldNames({"Company", "Member No"});
            rows.append(u"ann@example.org", u"Ann", u"Lee", {"Acme", "7"});
            f.window->recipientList()->appendAll(std::move(rows));
            auto* view = f.control<RecipientListView>("lstvwRecipients");
            QCOMPARE(view->model()->columnCount(), 5);
            QVERIFY(!view->isColumnHidden(3) && !view->isColumnHidden(4));
            QStringList offered;
            // Set before the menu opens, because the menu runs an event loop of its own and the
            // signal below does not return until it is closed. The timer fires inside that loop.
            QTimer::singleShot(0, view, [&offered] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                QVERIFY(menu);
                // The mnemonic sign is taken out of the text, and the tick is noted as + or -, so
                // one comparison covers the names, their order and their state.
                for (QAction* a : menu->actions())
                    offered << QString(a->text()).remove(QLatin1Char('&')) + (a->isChecked() ? "+" : "-");
                // Triggering the first entry takes the tick from Company.
                menu->actions().at(0)->trigger();
                menu->close();
            });
            // Sends the signal a right click on the headings would cause, without depending on
            // where the mouse is.
            emit view->header()->customContextMenuRequested(QPoint(5, 5));
            QCOMPARE(offered, (QStringList{"Company+", "Member No+"}));
            QVERIFY(view->isColumnHidden(3));
            QVERIFY(!view->isColumnHidden(4));
            // Goes through the window's own exit before it is destroyed, so that the state is
            // stored as at the end of a run.
            f.window->OnExit();
        }
        // The false keeps what the first window left behind, which is the point here: both the
        // list with its five columns and the hidden one have to come back.
        MainWindowFixture again(false);
        auto* view = again.control<RecipientListView>("lstvwRecipients");
        QCOMPARE(view->model()->columnCount(), 5);
        QVERIFY(view->isColumnHidden(3));
        QVERIFY(!view->isColumnHidden(4));
        // Shown again, and so it stays.
        view->setFieldShown("company", true);
        // The name was given in small letters and still meant Company: the choice belongs to the
        // field's name without regard to case, not to its column number.
        QVERIFY(!view->isColumnHidden(3));
        QVERIFY(SettingsStore::hiddenFields().isEmpty());
    }

    void fileDialogsOfferTextCsvAndAllFiles()
    {
        CommonDialog common(nullptr);
        for (const CommonDialog::Mode mode : {CommonDialog::Mode::Open, CommonDialog::Mode::Save}) {
            // Builds the dialog without showing it, so its filters can be read with no script and
            // no one to close it.
            const std::unique_ptr<QFileDialog> dialog = common.build(mode);
            QCOMPARE(dialog->nameFilters(),
                     (QStringList{"Text File (*.txt)", "Text and CSV files (*.txt *.csv)", "All files (*)"}));
            QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("Text File (*.txt)"));
        }
        // A name typed without an ending is saved with .txt.
        QCOMPARE(common.build(CommonDialog::Mode::Save)->defaultSuffix(), QStringLiteral("txt"));
    }

    // Import opens on every kind of list it reads, Browse on every kind of
    // message file; the fixed types follow.
    void importAndBrowseOfferTheirFilesFirst_data()
    {
        // Filters holds the whole list in order. Its first entry is also the one that must be
        // chosen when the dialog opens.
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("filters");
        QTest::newRow("Import") << "cmdImport" << 1
                                << QStringList{"All supported files (*.txt *.csv *.tsv *.vcf)", "Text File (*.txt)",
                                               "Text and CSV files (*.txt *.csv)",
                                               "Spreadsheet and address book files (*.csv *.tsv *.tab *.vcf)", "All files (*)"};
        QTest::newRow("Browse") << "cmdBrowse" << 0
                                << QStringList{"Message files (*.txt *.rtf *.htm *.html)", "Text File (*.txt)",
                                               "Text and CSV files (*.txt *.csv)", "RTF files (*.rtf)",
                                               "HTML files (*.htm *.html)", "All files (*)"};
    }
    void importAndBrowseOfferTheirFilesFirst()
    {
        QFETCH(QString, button);
        QFETCH(int, page);
        QFETCH(QStringList, filters);
        Fixture f;
        f.control<QTabWidget>("tabMail")->setCurrentIndex(page);
        QStringList offered;
        QString chosen;
        // The filters are read from inside the script, at the moment the dialog would show,
        // because they hold for this one showing and are gone once the click has returned.
        CommonDialog::setScript([&](CommonDialog::Mode mode, const QString&) -> std::optional<QString> {
            offered = f.window->commonDialog()->nameFilters();
            chosen = f.window->commonDialog()->build(mode)->selectedNameFilter();
            // Answers as Cancel does, so nothing is imported or loaded and only the offer is
            // looked at.
            return std::nullopt;
        });
        f.control<QPushButton>(qPrintable(button))->click();
        QCOMPARE(offered, filters);
        QCOMPARE(chosen, filters.first());
        // The next showing offers the fixed types again.
        QCOMPARE(f.window->commonDialog()->nameFilters().first(), QStringLiteral("Text File (*.txt)"));
    }

    void exportOfAnEmptyListWarnsWithoutDialog()
    {
        Fixture f;
        // Counts the file dialogs asked for. It stays at 0 because the warning comes before a file
        // name is asked.
        int dialogs = 0;
        CommonDialog::setScript([&](CommonDialog::Mode, const QString&) -> std::optional<QString> {
            ++dialogs;
            return std::nullopt;
        });
        f.control<QPushButton>("cmdExport")->click();
        QCOMPARE(dialogs, 0);
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(f.boxes[0].icon, QMessageBox::Warning);
        QCOMPARE(f.boxes[0].text, QStringLiteral("The recipient list is empty. Export is not valid."));
    }

    void exportCancelledAndUnwritable()
    {
        Fixture f;
        f.addRows(1);
        // Held by reference in the script. Empty it means Cancel; given a path below, it is the
        // user's choice.
        std::optional<QString> answerWith;
        CommonDialog::setScript([&](CommonDialog::Mode, const QString&) { return answerWith; });
        f.control<QPushButton>("cmdExport")->click();
        QVERIFY(f.boxes.isEmpty());

        // The folder in this path does not exist, so the file cannot be created. Exporting does
        // not make the folder but reports the error with the path in it.
        answerWith = m_dir.filePath("no folder/list.txt");
        f.control<QPushButton>("cmdExport")->click();
        QCOMPARE(f.boxes.size(), 1);
        QVERIFY(f.boxes[0].text.startsWith(QStringLiteral("Error  75 occurred in ")));
        QVERIFY(f.boxes[0].text.contains(QStringLiteral("no folder")));
    }

    void largeListsWorkTheSame()
    {
        Fixture f;
        QList<Recipient> many;
        many.reserve(200000);
        for (int i = 1; i <= 200000; ++i)
            many.append(Recipient{QStringLiteral("r%1@x.org").arg(i), QString(), QString()});
        const QString file = m_dir.filePath("large.txt");
        QVERIFY(!RecipientListFile::write(file, many));
        f.window->ReadListFromTextFile(file);
        QCOMPARE(f.list().count(), 200000);
        QCOMPARE(f.list().selectedPosition(), 200000);

        // Takes a row from the middle of the list: r150000 goes, r150001 moves up to position
        // 150000, and the selection keeps its number.
        f.list().select(150000);
        f.control<QPushButton>("cmdDelete")->click();
        QCOMPARE(f.list().count(), 199999);
        QCOMPARE(f.list().selectedPosition(), 150000);
        QCOMPARE(f.list().at(150000).email, QStringLiteral("r150001@x.org"));

        // The removed row lay further down, so positions up to here still match their numbers: the
        // new row takes 100000 and r100000 moves to 100001.
        f.window->AddToRecipientList("mid@x.org", "", "", 100000);
        QCOMPARE(f.list().at(100000).email, QStringLiteral("mid@x.org"));
        QCOMPARE(f.list().at(100001).email, QStringLiteral("r100000@x.org"));
        QCOMPARE(f.list().selectedPosition(), 100000);
    }
    void mailboxSyntax_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "ann@example.org" << true;
        QTest::newRow("dots, plus, subdomains") << "ann.lee+news@mail.example.co.uk" << true;
        QTest::newRow("apostrophe") << "o'brien@example.ie" << true;
        // Quotation marks around the part before the @ are refused even where they would not be
        // needed, as the next case shows.
        QTest::newRow("quoted local part") << "\"ann lee\"@example.org" << false;
        QTest::newRow("quoted local part without blanks") << "\"ann\"@example.org" << false;
        QTest::newRow("blanks around") << "  ann@example.org " << true;
        QTest::newRow("international domain") << "ann@bücher.example" << true;
        QTest::newRow("international local part") << "andré@example.fr" << true;
        QTest::newRow("greek") << "δοκιμή@παράδειγμα.δοκιμή" << true;
        QTest::newRow("IPv4 literal") << "ann@[192.0.2.1]" << true;
        QTest::newRow("IPv6 literal") << "ann@[IPv6:2001:db8::1]" << true;
        QTest::newRow("one-label domain") << "postmaster@localhost" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("no @") << "ann.example.org" << false;
        QTest::newRow("nothing before @") << "@example.org" << false;
        QTest::newRow("nothing after @") << "ann@" << false;
        QTest::newRow("two @") << "ann@lee@example.org" << false;
        QTest::newRow("blank inside") << "ann lee@example.org" << false;
        QTest::newRow("blank in domain") << "ann@exam ple.org" << false;
        QTest::newRow("two dots") << "ann..lee@example.org" << false;
        QTest::newRow("leading dot") << ".ann@example.org" << false;
        QTest::newRow("trailing dot") << "ann.@example.org" << false;
        QTest::newRow("comma") << "ann,lee@example.org" << false;
        QTest::newRow("angle brackets") << "<ann@example.org>" << false;
        QTest::newRow("empty label") << "ann@example..org" << false;
        QTest::newRow("hyphen at label start") << "ann@-example.org" << false;
        QTest::newRow("underscore in domain") << "ann@exam_ple.org" << false;
        // The part before the @ may have 64 characters: 65 is refused here and 64 accepted in the
        // next case. Between the dots of the domain, 64 is already too long.
        QTest::newRow("local part of 65") << QString(65, u'a') + "@example.org" << false;
        QTest::newRow("local part of 64") << QString(64, u'a') + "@example.org" << true;
        QTest::newRow("label of 64") << "ann@" + QString(64, u'a') + ".org" << false;
        QTest::newRow("bad IPv4 literal") << "ann@[300.1.1.1]" << false;
        QTest::newRow("unclosed quote") << "\"ann@example.org" << false;
        // Characters that do not show, or that turn the reading direction, are refused: an address
        // could look like another one on screen.
        QTest::newRow("right-to-left override") << QString::fromUtf8("ann\u202Egro.elpmaxe@example.org") << false;
        QTest::newRow("zero-width space") << QString::fromUtf8("an\u200Bn@example.org") << false;
        QTest::newRow("zero-width joiner in domain") << QString::fromUtf8("ann@exa\u200Dmple.org") << false;
        QTest::newRow("vertical tab") << "ann\v@example.org" << false;
        // The escape sequence ends at the bracket, which is no hexadecimal digit, so the address
        // holds one control character followed by ordinary ones.
        QTest::newRow("escape") << "ann\x1b[31m@example.org" << false;
        QTest::newRow("soft hyphen") << QString::fromUtf8("an\u00ADn@example.org") << false;
        // Letters beyond the first 65,536 are two UTF-16 units, read as one.
        QTest::newRow("letter of two units") << QString::fromUtf8("ann\U0001F600@example.org") << true;
        QTest::newRow("invisible tag letter") << QString::fromUtf8("ann\U000E0041@example.org") << false;
        // Half of such a pair, as a damaged UTF-16 file gives it.
        QTest::newRow("lone low surrogate") << QStringLiteral("ann") + QChar(0xDCB2) + QStringLiteral("@example.org") << false;
        QTest::newRow("lone high surrogate") << QStringLiteral("ann") + QChar(0xD83D) + QStringLiteral("@example.org") << false;
    }

    void mailboxSyntax()
    {
        QFETCH(QString, address);
        QFETCH(bool, valid);
        QCOMPARE(AddressSyntax::isValid(address), valid);
        // The reason and the verdict must agree: a text saying what is wrong exactly when the
        // address is not valid.
        QCOMPARE(AddressSyntax::problem(address).isEmpty(), valid);
        // An address the check lets through is one the message builder takes.
        if (valid)
            QVERIFY(SmtpMessageBuilder::singleAddress(address).has_value());
    }

    void rowsAreMarkedAndCounted_data()
    {
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QString>("marks"); // . fine, I invalid, D duplicate
        QTest::addColumn<QString>("counts");
        QTest::newRow("clean") << QStringList{"a@x.org", "b@x.org"} << ".." << "2 recipients";
        // Case and blanks around the address do not count when rows are compared. The first of the
        // three stays unmarked, so the count is of the rows that could go, two and not three.
        QTest::newRow("case and blanks") << QStringList{"anna.dupont@x.org", "ANNA.DUPONT@X.ORG", " anna.dupont@x.org"}
                                         << ".DD" << "3 recipients · 2 duplicates";
        QTest::newRow("invalid") << QStringList{"a@x.org", "not an address", "b@"} << ".II"
                                 << "3 recipients · 2 invalid addresses";
        QTest::newRow("both") << QStringList{"bad", "a@x.org", "bad", "A@x.org"} << "I.ID"
                              << "4 recipients · 2 invalid addresses · 2 duplicates";
        QTest::newRow("one of each") << QStringList{"a@x.org", "a@x.org", "x"} << ".DI"
                                     << "3 recipients · 1 invalid address · 1 duplicate";
    }

    void rowsAreMarkedAndCounted()
    {
        QFETCH(QStringList, addresses);
        QFETCH(QString, marks);
        QFETCH(QString, counts);
        Fixture f;
        for (const QString& a : addresses)
            f.window->AddToRecipientList(a, "", "");
        auto* view = f.control<RecipientListView>("lstvwRecipients");
        QString seen;
        // Goes by list position; the view is neither sorted nor narrowed here, so position p is
        // its row p - 1.
        for (int p = 1; p <= f.list().count(); ++p) {
            const auto mark = f.list().markAt(p);
            seen += mark == RecipientListModel::Mark::Invalid ? 'I' : mark == RecipientListModel::Mark::Duplicate ? 'D' : '.';
            // The reason is there for the mouse and for a screen reader.
            const QModelIndex shown = view->model()->index(p - 1, 0);
            const QString tip = shown.data(Qt::ToolTipRole).toString();
            QCOMPARE(shown.data(Qt::AccessibleDescriptionRole).toString(), tip);
            // Tooltip and icon are there exactly when the row is marked, so a fine row carries
            // neither an empty icon nor a stray text.
            QCOMPARE(tip.isEmpty(), mark == RecipientListModel::Mark::None);
            QCOMPARE(shown.data(Qt::DecorationRole).isNull(), mark == RecipientListModel::Mark::None);
        }
        QCOMPARE(seen, marks);
        QCOMPARE(view->countLine(), counts);
        // The button depends on duplicates alone; invalid rows do not bring it up.
        QCOMPARE(f.control<QPushButton>("cmdRemoveDuplicates")->isVisible(), marks.contains('D'));
    }

    void marksFollowEdits()
    {
        Fixture f;
        f.window->AddToRecipientList("a@x.org", "", "");
        f.window->AddToRecipientList("A@x.org", "", "");
        // The text names the row that holds the address first, by its position counted from 1.
        QCOMPARE(f.list().markText(2), QStringLiteral("Duplicate: the same address as row 1."));
        // Removes the first of the pair. The second is then the only one with that address and has
        // to lose its mark, though it was not edited itself.
        f.list().select(1);
        f.control<QPushButton>("cmdDelete")->click();
        QCOMPARE(f.list().duplicateCount(), 0);
        QCOMPARE(f.list().markAt(1), RecipientListModel::Mark::None);
        // Changed in the model directly and not through the dialog: the marks and the count line
        // must follow any change of the list.
        f.list().setAt(1, Recipient{"broken", "", ""});
        QCOMPARE(f.list().invalidCount(), 1);
        QVERIFY(f.list().markText(1).startsWith(QStringLiteral("Not a valid e-mail address: The e-mail address has no @.")));
        QCOMPARE(f.control<RecipientListView>("lstvwRecipients")->countLine(), QStringLiteral("1 recipient · 1 invalid address"));
    }

    void removeDuplicatesKeepsTheFirstOfEach()
    {
        Fixture f;
        // Rows 2 and 4 repeat row 1 and row 6 repeats row 3, by the same rule of case and blanks
        // as the marks use. Three of the six remain.
        for (const char* a : {"a@x.org", "A@X.org", "b@x.org", " a@x.org", "c@x.org", "b@x.org"})
            f.window->AddToRecipientList(a, "", "");
        f.list().select(3);
        f.control<QPushButton>("cmdRemoveDuplicates")->click();
        QCOMPARE(f.emails(), (QStringList{"a@x.org", "b@x.org", "c@x.org"}));
        QCOMPARE(f.list().selectedPosition(), 2); // the selected row stayed, now at 2
        QVERIFY(!f.control<QPushButton>("cmdRemoveDuplicates")->isVisible());
        // A selected duplicate goes with the selection.
        f.window->AddToRecipientList("C@x.org", "", "");
        f.window->removeDuplicates();
        QCOMPARE(f.list().count(), 3);
        QCOMPARE(f.list().selectedPosition(), 0);
    }

    void headingsSortTheViewNotTheList()
    {
        Fixture f;
        for (const char* a : {"carl@x.org", "anna@x.org", "Bert@x.org"})
            f.window->AddToRecipientList(a, "", "");
        auto* view = f.control<RecipientListView>("lstvwRecipients");
        // Reads the rows as the view has them, top to bottom, while emails() gives the list
        // itself. The test compares the two to keep them apart.
        const auto shownOrder = [view] {
            QStringList out;
            for (int r = 0; r < view->model()->rowCount(); ++r)
                out << view->model()->index(r, 0).data().toString();
            return out;
        };
        // Clicks five pixels inside the left edge of the heading, found from its place in the
        // viewport so that it does not depend on the column widths.
        const auto clickHeading = [view](int section) {
            QHeaderView* header = view->header();
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
        };
        clickHeading(0);
        // Case is ignored: Bert stands between anna and carl. Compared by character code, its
        // capital letter would put it first.
        QCOMPARE(shownOrder(), (QStringList{"anna@x.org", "Bert@x.org", "carl@x.org"}));
        QCOMPARE(f.emails(), (QStringList{"carl@x.org", "anna@x.org", "Bert@x.org"}));
        clickHeading(0);
        QCOMPARE(shownOrder(), (QStringList{"carl@x.org", "Bert@x.org", "anna@x.org"}));

        // Clicking the top row selects that recipient, wherever it is in the list.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 0)).center());
        // The view is sorted downwards, so its top row is carl, which is position 1 in the list;
        // the row below it is Bert at position 3.
        QCOMPARE(f.list().selectedPosition(), 1);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(1, 0)).center());
        QCOMPARE(f.list().selectedPosition(), 3);
        // Delete must turn the selected view row into its list position. Taking view row 1 for
        // position 2 would remove anna instead of Bert.
        f.control<QPushButton>("cmdDelete")->click();
        QCOMPARE(f.emails(), (QStringList{"carl@x.org", "anna@x.org"}));

        // The list's own order comes back on the third click.
        clickHeading(0);
        QCOMPARE(shownOrder(), (QStringList{"carl@x.org", "anna@x.org"}));
        QVERIFY(!view->header()->isSortIndicatorShown());
    }

    // The count line is a link to the rows that need a look, and back.
    void countLineLinksToTheMarkedRows()
    {
        Fixture f;
        for (const char* a : {"a@x.org", "not an address", "b@x.org", "A@x.org", "c@x.org"})
            f.window->AddToRecipientList(a, "", "");
        auto* view = f.control<RecipientListView>("lstvwRecipients");
        auto* label = f.control<QLabel>("lblRecipientCount");
        // The line is rich text with a link in it. The test sends the label's signal with the same
        // target instead of looking for the link with the mouse.
        QVERIFY(label->text().contains("href=\"#marked\""));
        emit label->linkActivated("#marked");
        // One invalid row and one duplicate are left, in the order of the list.
        QCOMPARE(view->model()->rowCount(), 2);
        QCOMPARE(view->countLine(), QStringLiteral("2 shown of 5 recipients · 1 invalid address · 1 duplicate · Show all"));
        QCOMPARE(view->model()->index(0, 0).data().toString(), QStringLiteral("not an address"));
        QCOMPARE(view->model()->index(1, 0).data().toString(), QStringLiteral("A@x.org"));
        // Mended, a row leaves the view.
        f.list().setAt(2, Recipient{"d@x.org", "", ""});
        QCOMPARE(view->model()->rowCount(), 1);
        QCOMPARE(view->countLine(), QStringLiteral("1 shown of 5 recipients · 1 duplicate · Show all"));
        emit label->linkActivated("#all");
        QCOMPARE(view->model()->rowCount(), 5);
        QCOMPARE(view->countLine(), QStringLiteral("5 recipients · 1 duplicate"));
        // A new row shows the whole list, also from the marked rows.
        emit label->linkActivated("#marked");
        // Six rows: the new one is not marked and would be out of sight at once if the view stayed
        // narrowed.
        f.window->AddToRecipientList("e@x.org", "", "");
        QCOMPARE(view->model()->rowCount(), 6);
        QVERIFY(!view->shown()->markedOnly());
    }

    // Rows on the do-not-mail list are marked as invalid ones are: an icon,
    // the reason in the tooltip, a count in the line under the list.
    void doNotMailRowsMarked()
    {
        // Starts without the stored journal, so that entries from an earlier test do not count
        // here.
        TestEnvironment::forgetBatches();
        {
            // The do-not-mail list lives in the journal's database. The block closes it again
            // before the window opens the same file.
            DeliveryJournal journal(DeliveryJournal::defaultPath());
            QVERIFY(journal.open());
            QVERIFY(DoNotMailList(journal.database())
                        .add({"Bo@x.org", DoNotMailList::Reason::Unsubscribed, QDateTime(QDate(2026, 12, 10), QTime(9, 0), Qt::UTC), 0, {}, {}})
                        .ok());
        }
        // A guard, so that the entry is also removed when a check fails. Left there, it would mark
        // rows in later tests.
        const auto forget = qScopeGuard([] { TestEnvironment::forgetBatches(); });
        MainWindowFixture f(false); // with the database just written
        for (const char* a : {"ann@x.org", " bo@X.org", "cy@x.org"})
            f.window->AddToRecipientList(a, "", "");
        auto* view = f.control<RecipientListView>("lstvwRecipients");
        QCOMPARE(view->countLine(), QStringLiteral("3 recipients · 1 on the do-not-mail list"));
        const QModelIndex bo = view->model()->index(1, 0);
        // The icon is asked for its content, since a variant can hold an icon that is itself
        // empty.
        QVERIFY(!bo.data(Qt::DecorationRole).value<QIcon>().isNull());
        QVERIFY(view->model()->index(0, 0).data(Qt::DecorationRole).isNull());
        QCOMPARE(bo.data(Qt::ToolTipRole).toString(),
                 QStringLiteral("On the do-not-mail list (unsubscribed on 10 Dec 2026): sending passes it by."));
        // The link shows these rows as well, not just the invalid and the repeated ones.
        emit f.control<QLabel>("lblRecipientCount")->linkActivated("#marked");
        QCOMPARE(view->model()->rowCount(), 1);
    }

    void findNarrowsTheRowsShown()
    {
        Fixture f;
        f.window->AddToRecipientList("ann@x.org", "Ann", "Lee");
        f.window->AddToRecipientList("bob@y.org", "Bob", "Stone");
        f.window->AddToRecipientList("cy@x.org", "Cy", "Leeds");
        auto* view = f.control<RecipientListView>("lstvwRecipients");
        auto* find = f.control<QLineEdit>("txtFind");
        // Typed in capitals and found in the last names Lee and Leeds: the search covers the
        // names, ignores case and takes parts of words.
        QTest::keyClicks(find, "LEE");
        QCOMPARE(view->model()->rowCount(), 2);
        // The selected row (Cy) is still shown and still selected.
        QCOMPARE(f.list().selectedPosition(), 3);
        QCOMPARE(view->selectionModel()->selectedRows().size(), 1);
        // The text stands in one address, that of Bob, so Cy, who was added last and is selected,
        // is no longer shown.
        find->setText("y.org");
        QCOMPARE(view->model()->rowCount(), 1);
        QCOMPARE(view->countLine(), QStringLiteral("1 shown of 3 recipients"));
        // Cy is hidden now: nothing is selected, so Delete removes nothing unseen.
        QCOMPARE(f.list().selectedPosition(), 0);
        // With no selection the key has nothing to act on. A selection kept on the hidden Cy would
        // have lost him here.
        f.releaseKey(Qt::Key_Delete);
        QCOMPARE(f.list().count(), 3);
        // A new row the find text would hide shows the whole list again.
        f.window->AddToRecipientList("dee@z.org", "", "");
        // The new row matches no y.org, so the text is cleared as well and not just passed over:
        // the box and the rows shown must agree.
        QCOMPARE(find->text(), QString());
        QCOMPARE(view->model()->rowCount(), 4);
        QCOMPARE(view->selectionModel()->selectedRows().value(0).row(), 3);
    }

    // On a long list the rows are looked through a slice a turn: the rows
    // shown, the count line and the selection follow once the look is done,
    // and typing back to the text shown gives the look up.
    void findOnALongListNarrowsAMomentLater()
    {
        Fixture f;
        RecipientRows rows;
        // More rows than are looked through at once, with enough to spare that the search takes
        // its slower way.
        const int count = int(RecipientFind::FoundAtOnce) + 10000;
        // One row in the whole list matches, at position 777.
        for (int i = 1; i <= count; ++i)
            rows.append(i == 777 ? u"needle@x.org"_qs : QStringLiteral("r%1@x.org").arg(i), u"F", u"L");
        // Added in one go; one by one, so many rows would each cause their own update of the view.
        f.list().appendAll(std::move(rows));
        f.list().select(count);
        auto* view = f.control<RecipientListView>("lstvwRecipients");
        auto* find = f.control<QLineEdit>("txtFind");
        find->setText("NEEDLE");
        // Nothing has changed yet: until the look is done the view keeps the old rows and the
        // selection, instead of showing a half-made result.
        QCOMPARE(view->model()->rowCount(), count);
        QCOMPARE(f.list().selectedPosition(), count);
        QTRY_COMPARE(view->model()->rowCount(), 1);
        QCOMPARE(view->countLine(), QStringLiteral("1 shown of %1 recipients").arg(QLocale().toString(count)));
        // The row selected before is hidden: none stays selected, or the one shown.
        const int selected = f.list().selectedPosition();
        // The selected row was the last one and is now hidden. The test leaves open whether
        // nothing is selected or the needle at 777, and then checks that the view has the same
        // number of rows selected.
        QVERIFY2(selected == 0 || selected == 777, qPrintable(QString::number(selected)));
        QCOMPARE(view->selectionModel()->selectedRows().size(), selected ? 1 : 0);
        QCOMPARE(view->model()->index(0, 0).data().toString(), u"needle@x.org"_qs);

        // Begins another look, which has to be seen running before it is given up.
        find->setText("NEEDL");
        auto* shown = qobject_cast<RecipientFilterModel*>(view->model());
        QVERIFY(shown && shown->isFinding());
        find->setText("NEEDLE");
        // NEEDLE is the text the rows on show already belong to, so there is nothing left to look
        // for.
        QVERIFY(!shown->isFinding());
        // Gives a slice still queued from the look given up the time to run; it must not change
        // the rows.
        QTest::qWait(100);
        QCOMPARE(view->model()->rowCount(), 1);
        find->clear();
        // Without a text every row is shown, which needs no look, so the rows are back as soon as
        // the box is cleared.
        QCOMPARE(view->model()->rowCount(), count);
        QCOMPARE(view->countLine(), QStringLiteral("%1 recipients").arg(QLocale().toString(count)));
    }

    // Rows chosen anew (find text, marked rows, all again) are laid out in
    // one layout change: removed and inserted range by range, scattered
    // rows of a long list cost a pass over the list for each range.
    void narrowingIsOneLayoutChange()
    {
        Fixture f;
        // Every third row has the same address. That makes ten of them, of which nine repeat the
        // first, and they lie scattered: the worst case for changes made range by range.
        for (int i = 1; i <= 30; ++i)
            f.window->AddToRecipientList(i % 3 ? QStringLiteral("r%1@x.org").arg(i) : u"again@x.org"_qs, u"F"_qs, u"L"_qs);
        auto* view = f.control<RecipientListView>("lstvwRecipients");
        QAbstractItemModel* shown = view->model();
        // The removed and inserted signals are watched to see that they stay away, and the layout
        // change to see that it comes once.
        QSignalSpy removed(shown, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(shown, &QAbstractItemModel::rowsInserted);
        QSignalSpy laidOut(shown, &QAbstractItemModel::layoutChanged);
        auto* label = f.control<QLabel>("lblRecipientCount");
        // Held as std::function because each lambda has a type of its own and an array needs one.
        const std::function<void()> steps[] = {
            [&] { f.control<QLineEdit>("txtFind")->setText("r1"); },
            [&] { f.control<QLineEdit>("txtFind")->clear(); },
            [&] { emit label->linkActivated("#marked"); },
            [&] { emit label->linkActivated("#all"); },
        };
        const int rows[] = {8, 30, 9, 30}; // r1, r10 to r19 but r12, r15, r18; then the repeats after the first
        for (int i = 0; i < 4; ++i) {
            // Cleared for each step, so the count is of this step alone. The other two spies are
            // not cleared, as they must stay at 0 throughout.
            laidOut.clear();
            steps[i]();
            QCOMPARE(shown->rowCount(), rows[i]);
            QCOMPARE(laidOut.count(), 1);
            QCOMPARE(removed.count() + inserted.count(), 0);
        }
        // The selected row stays in sight as the rows shown change.
        f.list().select(30);
        // Puts the selected row out of sight first; otherwise it could be seen at the end without
        // anything having scrolled to it.
        view->scrollToTop();
        emit label->linkActivated("#marked");
        emit label->linkActivated("#all");
        QCOMPARE(f.list().selectedPosition(), 30);
        // With all rows shown in the list's order, position 30 is view row 29.
        const QRect selected = view->visualRect(view->model()->index(29, 0));
        QVERIFY2(view->viewport()->rect().contains(selected), qPrintable(QStringLiteral("row at %1").arg(selected.top())));
    }

    void enterAndDoubleClickChangeTheRow_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("Enter") << true;
        QTest::newRow("double click") << false;
    }

    void enterAndDoubleClickChangeTheRow()
    {
        QFETCH(bool, byKey);
        Fixture f;
        f.addRows(3);
        auto* view = f.control<RecipientListView>("lstvwRecipients");
        f.list().select(2);
        // One driver serves both cases. A double click that opened the dialog twice would be seen
        // in its count.
        ModalDriver driver(answer("changed@x.org", "C", "D", true));
        if (byKey) {
            view->setFocus();
            QTest::keyClick(view, Qt::Key_Return);
        } else {
            // Aims at the first name of the second row, to show that a double click works away
            // from the address too.
            const QRect row = view->visualRect(view->model()->index(1, 1));
            // A double click begins as a click.
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, row.center());
        }
        // Tried for a while, since the dialog need not have opened by the time the key or the
        // click returns.
        QTRY_COMPARE(driver.shown(), 1);
        QCOMPARE(f.list().at(2), (Recipient{"changed@x.org", "C", "D"}));
        // The count is checked as well, so that a changed row is not one removed and another
        // added.
        QCOMPARE(f.list().count(), 3);
    }
};

// Makes the application and runs the private slots on one object. The class stands in this .cpp,
// so moc's output has to be included after it.
QTEST_MAIN(tst_Recipients)
#include "tst_recipients.moc"
