/*
 * Drives the main window through its own widgets to test how a mailing is checked, started,
 * stopped and logged. A test usually fills in the fields, clicks Send, and then reads three
 * records: the boxes shown, the messages handed to a scripted transfer, and the status log. The
 * transfer stands still until the test calls succeed() or end(), so a batch can be examined
 * between two messages. Answers to message boxes and file dialogs come from hooks that are not
 * tied to a window, so they must be set before the click that needs them.
 */
#include "gui/app/frmMain.h"
#include "gui/common/CommonDialog.h"
#include "gui/common/MessageBox.h"
#include "MainWindowFixture.h"
#include "ModalDriver.h"
#include "core/settings/SettingsStore.h"
#include "gui/settings/SendingDialog.h"
#include "gui/settings/UnsubscribeDialog.h"
#include "TestEnvironment.h"
#include "core/recipients/DoNotMailList.h"

#include <QLineEdit>
#include "gui/common/LineListBox.h"
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QMenu>
#include <QCheckBox>
#include "gui/settings/CheckSendingDialog.h"
#include "core/settings/SettingsStore.h"

#include <QHostAddress>
#include <QLabel>
#include <QTextCursor>
#include <QClipboard>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QtTest>

#include <memory>

namespace {

// Adds the common starting point to the main window fixture: one valid recipient, a sender, a
// server and a text. The window, the recorded boxes and the scripted transfer used below come from
// the base, and its constructors are inherited so that a test can still pass it an argument.
struct Fixture : MainWindowFixture
{
    using MainWindowFixture::MainWindowFixture;
    // Everything a batch needs.
    void fillIn()
    {
        // Several tests depend on these exact values. The text has 24 characters, which gives the
        // Content-Length of 26 expected later, and Bob is the first row of the recipient list, so
        // rows added by a test start at position 2.
        control<QTextEdit>("rtxtBody")->setPlainText("Practice is on Thursday.");
        control<QLineEdit>("txtSubject")->setText("Choir");
        window->AddToRecipientList("bob@example.org", "Bob", "Ray");
        control<QLineEdit>("txtEmail")->setText("ann@example.org");
        control<QLineEdit>("txtSMTPServer")->setText("mail.example.org");
        control<QLineEdit>("txtSMTPPort")->setText("2525");
    }
    QStringList log() const
    {
        // Copies the lines out one by one, so that a test can compare or join them as a
        // QStringList and the result does not change when more is logged.
        QStringList lines;
        for (int i = 0; i < window->statusLog()->count(); ++i)
            lines << window->statusLog()->line(i);
        return lines;
    }
    // The pages as the tests use them: 0 holds the message and subject, 1 the recipients, 2 the
    // sender and server, 3 the status list.
    int page() const { return control<QTabWidget>("tabMail")->currentIndex(); }

};

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data supplies the rows for its
// namesake, and QFETCH reads a column by its name and exact type. The temporary folder lives as
// long as the object, so the tests share it: the files they write there need different names, and
// missing.txt must not be created because one test relies on its absence.
class tst_Sending : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // The database that holds the do-not-mail list cannot be written (its
    // header damaged): the list comes back from its own file and the batch
    // passes its addresses by. Without that file the window says so at the
    // start, and Send sends nothing: it offers an import, not as the default.
    void doNotMailListSurvivesADamagedDatabase_data()
    {
        // Both rows end the same way, with Cy served and Bob skipped. They differ in where the
        // list comes from: its copy, or a CSV file imported after a refusal.
        QTest::addColumn<bool>("copyKept");
        QTest::newRow("its copy kept") << true;
        QTest::newRow("no copy") << false;
    }

    void doNotMailListSurvivesADamagedDatabase()
    {
        QFETCH(bool, copyKept);
        TestEnvironment::forgetBatches();
        // A guard rather than a last line, because a failing QVERIFY or QCOMPARE returns from the
        // function at once and would otherwise leave the damaged database for the next test.
        const auto forget = qScopeGuard([] { TestEnvironment::forgetBatches(); });
        const QString path = DeliveryJournal::defaultPath();
        {
            // The block ends the journal's life before the file is altered below. Bob is put on
            // the list here, the same address that fillIn() makes a recipient.
            DeliveryJournal journal(path);
            QVERIFY(journal.open());
            QVERIFY(DoNotMailList(journal.database())
                        .add({"bob@example.org", DoNotMailList::Reason::Unsubscribed, QDateTime::currentDateTimeUtc(), 0, {}, {}})
                        .ok());
        }
        {
            // With its copy: a write version SQLite does not know ("attempt to write a readonly
            // database"). Without: a header that is not one at all, so that the file set aside
            // cannot be read either.
            QFile file(path);
            // ReadWrite leaves the existing content in place. WriteOnly alone would truncate the
            // file and leave no database to damage.
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Offset 18 of an SQLite header is the write version, for which 1 and 2 are the known
            // values; a 3 there still lets the file be read. The other case overwrites the whole
            // header, which is 100 bytes long.
            QVERIFY(copyKept ? file.seek(18) && file.write("\x03", 1) == 1 : file.write(QByteArray(100, '\0')) == 100);
        }
        // The list's own file is found from the path of the database, so both must be derived from
        // the same path.
        if (!copyKept)
            QVERIFY(QFile::remove(DoNotMailList::filePath(path)));
        Fixture f(false); // with the database as it was left
        f.fillIn();
        // Cy is not on the list. With Bob skipped, Cy's message is the one that shows the batch
        // did run.
        f.window->AddToRecipientList("cy@example.org", "Cy", "Lee");
        QVERIFY(!f.boxes.isEmpty());
        // The text shown at the start is copied before the boxes are cleared, so that the count of
        // boxes after Send begins at zero.
        const QString started = f.boxes.constFirst().text;
        f.boxes.clear();
        // Reads the transfer when it is called, not when it is defined, so it can be declared
        // before anything is sent.
        const auto sentTo = [&f] {
            QStringList out;
            for (const ScriptedTransfer::Message& m : f.transfer->messages)
                out << m.headers.value("To");
            return out;
        };
        if (copyKept) {
            QVERIFY2(started.contains("it was restored from its copy"), qPrintable(started));
        } else {
            QVERIFY2(started.contains("No batch is sent until a do-not-mail list can be read"), qPrintable(started));
            // The first Send is made with no chooser set. It must end with one box and no message,
            // which shows that an unreadable list stops the batch instead of being taken as an
            // empty one.
            f.control<QPushButton>("cmdSend")->click();
            QCOMPARE(f.transfer->messages.size(), 0);
            QCOMPARE(f.boxes.size(), 1);
            QVERIFY2(f.boxes[0].text.startsWith("The do-not-mail list cannot be read, so nothing is sent"), qPrintable(f.boxes[0].text));
            QCOMPARE(f.boxes[0].buttons, (QStringList{"&Import a List from CSV...", "Cancel"}));
            // Chosen: a list of those who asked to leave, from a file.
            QFile csv(m_dir.filePath("left.csv"));
            // One address on a line, without a heading, is enough for the import. The file is
            // closed before the click so that buffered bytes are on disk when the window reads it.
            QVERIFY(csv.open(QIODevice::WriteOnly) && csv.write("bob@example.org\n") > 0);
            csv.close();
            // Picks button 0 for the box whose first button is the import, and returns -1 for
            // other boxes.
            MessageBox::setChooser([](const MessageBox::Shown& box) { return box.buttons.startsWith("&Import a List from CSV...") ? 0 : -1; });
            // The script keeps its own copy of the file name, so it does not depend on the QFile,
            // which ends with this block.
            CommonDialog::setScript([file = csv.fileName()](CommonDialog::Mode, const QString&) { return std::optional<QString>(file); });
            f.boxes.clear();
        }
        // Says yes to the questions met on the way. Both hooks are taken back right after the
        // click and before the next check, since a failed check would return and leave them set.
        MessageBox::setAnswerer([](const MessageBox::Shown&) { return true; });
        f.control<QPushButton>("cmdSend")->click();
        MessageBox::setChooser({});
        MessageBox::setAnswerer({});
        // Waits with the event loop running, as the message need not have reached the transfer by
        // the time click() returns.
        QTRY_COMPARE(f.transfer->messages.size(), 1);
        f.transfer->succeed();
        // Stop being disabled marks the end of the batch. Only after that does a count of one
        // prove that Bob was passed by and not merely still waiting.
        QTRY_VERIFY(!f.control<QPushButton>("cmdStop")->isEnabled());
        QCOMPARE(f.transfer->messages.size(), 1);
        QVERIFY2(sentTo().constFirst().contains("cy@example.org"), qPrintable(sentTo().join(',')));
        QVERIFY2(f.log().join('\n').contains("Skipped bob@example.org: "), qPrintable(f.log().join('\n')));
    }

    // Qt Test calls this before each test function and before each data row. Settings stored by
    // one of them, such as a checked sender or the unsubscribe address, therefore do not reach the
    // next.
    void init() { TestEnvironment::clearSettings(); }

    void checksInOrder_data()
    {
        // A small notation, separated by commas: a bare word empties that field, while "port=",
        // "subject=" and "body=" put the rest of the string into it. Such a value must come last,
        // since it runs to the end and may itself hold commas. The rows leave several things out
        // at once to fix the order of the checks: text, recipients, sender, server, port, then
        // merge fields.
        QTest::addColumn<QString>("missing");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("warning");
        QTest::newRow("everything missing: the text first") << "body,list,email,server,port" << 0
                                                             << "There is no message text to send.";
        // The server and the sender are missing too, yet the warning must be about the recipients:
        // this is what pins the order.
        QTest::newRow("no recipient") << "list,email,server" << 1 << "There is no recipient for the message.";
        QTest::newRow("no sender address") << "email,server" << 2 << "Please specify your E-Mail address.";
        QTest::newRow("no server") << "server,port" << 2 << "Please specify a SMTP mail server first.";
        QTest::newRow("empty port") << "port" << 2 << "Please specify the SMTP server port as a number from 1 to 65535.";
        QTest::newRow("letters as port") << "port=abc" << 2
                                         << "Please specify the SMTP server port as a number from 1 to 65535.";
        // 65536 and 0 are the first values outside the range on either side, so they catch a bound
        // that is off by one.
        QTest::newRow("port out of range") << "port=65536" << 2
                                           << "Please specify the SMTP server port as a number from 1 to 65535.";
        QTest::newRow("port zero") << "port=0" << 2 << "Please specify the SMTP server port as a number from 1 to 65535.";
        // Merge fields the message cannot fill, after the checks above.
        QTest::newRow("unknown field in the subject") << "subject=Hi {Nickname}" << 0
            << "The subject on the Mail page holds an unknown field at column 4: {Nickname}. The fields are {First Name}, "
               "{Last Name} and {E-Mail Address}; write {{ and }} for braces of their own.";
        QTest::newRow("field left open in the message") << "body=Dear {First Name" << 0
            << "The message on the Mail page holds a field that is not closed on line 1, column 6: {First Name. Close it with }, or "
               "write {{ for a brace of its own.";
        QTest::newRow("an If left open in the message") << "body=Dear all,\n{If First Name}Hello" << 0
            << "The message on the Mail page holds {If First Name} on line 2, column 1 without an {End If} after it. End the "
               "conditional text with {End If}.";
        QTest::newRow("a server missing comes before a field") << "server,subject=Hi {Nickname}" << 2
                                                               << "Please specify a SMTP mail server first.";
    }

    void checksInOrder()
    {
        QFETCH(QString, missing);
        QFETCH(int, page);
        QFETCH(QString, warning);
        Fixture f;
        // Starts from a complete batch, so that what a row removes is the sole cause of the
        // warning.
        f.fillIn();
        if (missing.contains("body"))
            f.control<QTextEdit>("rtxtBody")->clear();
        if (missing.contains("list"))
            f.window->recipientList()->clear();
        if (missing.contains("email"))
            f.control<QLineEdit>("txtEmail")->clear();
        if (missing.contains("server"))
            f.control<QLineEdit>("txtSMTPServer")->clear();
        // For a bare "port" the separator does not occur, so section() gives an empty string and
        // the field is cleared; "port=65536" gives "65536".
        if (missing.contains("port"))
            f.control<QLineEdit>("txtSMTPPort")->setText(missing.section("port=", 1));
        if (missing.contains("subject="))
            f.control<QLineEdit>("txtSubject")->setText(missing.section("subject=", 1));
        // A row with "body=" also matched "body" above and was cleared there, which does no harm
        // because the text is set afterwards. The two steps must stay in this order.
        if (missing.contains("body="))
            f.control<QTextEdit>("rtxtBody")->setPlainText(missing.section("body=", 1));
        // No row expects page 3, so a match below proves that the failed check itself brought up
        // the page with the field to correct.
        f.control<QTabWidget>("tabMail")->setCurrentIndex(3);
        f.control<QPushButton>("cmdSend")->click();
        QCOMPARE(f.page(), page);
        // One box even when several things are missing: the checks stop at the first failure. Send
        // stays enabled below so that the user can correct the field and try again.
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(f.boxes[0].title, QStringLiteral("Vardelo"));
        QCOMPARE(f.boxes[0].icon, QMessageBox::Warning);
        QCOMPARE(f.boxes[0].text, warning);
        QVERIFY(f.transfer->messages.isEmpty());
        QVERIFY(f.control("cmdSend")->isEnabled());
        QVERIFY(!f.control("cmdStop")->isEnabled());
    }

    void fieldGoesWhereTheUserLastTyped()
    {
        Fixture f;
        f.control<QTabWidget>("tabMail")->setCurrentIndex(0);
        auto* menu = f.control<QPushButton>("cmdInsertField")->menu();
        QVERIFY(menu);
        // The entries are read after sending aboutToShow, so they match what a user would see
        // without a popup having to open. The ampersands that mark shortcut letters are removed,
        // since they would spoil the comparison.
        const auto names = [menu] {
            emit menu->aboutToShow();
            QStringList out;
            for (QAction* action : menu->actions())
                out << (action->isSeparator() ? QStringLiteral("-") : QString(action->text()).remove(QLatin1Char('&')));
            return out;
        };
        QCOMPARE(names(), (QStringList{"First Name", "Last Name", "E-Mail Address", "-", "If ... End If"}));
        // The list's own fields follow once it has some.
        RecipientRows rows;
        // The values of a row are matched to the field names by position: "Acme" belongs to
        // Company and "7" to Member No.
        rows.setFieldNames({"Company", "Member No"});
        rows.append(u"ann@example.org", u"Ann", u"Lee", {"Acme", "7"});
        f.window->recipientList()->appendAll(std::move(rows));
        QCOMPARE(names(), (QStringList{"First Name", "Last Name", "E-Mail Address", "-", "Company", "Member No", "-", "If ... End If"}));
        // Counted in the longer menu: 0 to 2 are the built-in fields, 3 is the separator, 4 is
        // Company. The separators take an index as well.
        menu->actions().at(4)->trigger();
        QCOMPARE(f.control<QTextEdit>("rtxtBody")->toPlainText(), QStringLiteral("{Company}"));
        f.control<QTextEdit>("rtxtBody")->clear();

        auto* body = f.control<QTextEdit>("rtxtBody");
        body->setPlainText("Dear ,");
        QTextCursor cursor = body->textCursor();
        // Position 5 lies between the blank and the comma of "Dear ,". textCursor() returns a
        // copy, so the move has no effect on the editor until setTextCursor() hands it back.
        cursor.setPosition(5);
        body->setTextCursor(cursor);
        menu->actions().at(0)->trigger(); // nothing focused yet: the message
        QCOMPARE(body->toPlainText(), QStringLiteral("Dear {First Name},"));

        auto* subject = f.control<QLineEdit>("txtSubject");
        // The field goes to the input that last had the focus, so the subject must really receive
        // it. Focus arrives through the event loop, hence the wait; without it the insertion could
        // still go to the message.
        f.window->activateWindow();
        subject->setFocus();
        QTRY_VERIFY(subject->hasFocus());
        // setText() leaves the cursor at the end, which is why the field is expected after "News
        // for ".
        subject->setText("News for ");
        menu->actions().at(2)->trigger();
        QCOMPARE(subject->text(), QStringLiteral("News for {E-Mail Address}"));
        // The message must be untouched, or the field would have gone to both places.
        QCOMPARE(body->toPlainText(), QStringLiteral("Dear {First Name},"));
    }

    void conditionGoesAroundTheSelection()
    {
        Fixture f;
        f.control<QTabWidget>("tabMail")->setCurrentIndex(0);
        RecipientRows rows;
        rows.setFieldNames({"Company"});
        rows.append(u"ann@example.org", u"Ann", u"Lee", {"Acme"});
        f.window->recipientList()->appendAll(std::move(rows));
        auto* menu = f.control<QPushButton>("cmdInsertField")->menu();
        // The submenu of conditions is looked up after this signal, and its entries include the
        // list's own field Company, so the recipients have to be added first.
        emit menu->aboutToShow();
        auto* conditions = menu->findChild<QMenu*>("mnuCondition");
        QVERIFY(conditions);
        // Finds an entry by its visible text, so the test does not depend on the order of the
        // submenu. A name that is not there triggers nothing and shows up in the text comparison.
        const auto choose = [&](const QString& name) {
            for (QAction* action : conditions->actions())
                if (QString(action->text()).remove(u'&') == name)
                    action->trigger();
        };
        auto* body = f.control<QTextEdit>("rtxtBody");
        body->setHtml("<p>Hello <b>dear</b> all</p>");
        QTextCursor cursor = body->textCursor();
        // "Hello " takes positions 0 to 5, so 6 to 14 covers "dear all". The first call places the
        // anchor and KeepAnchor stretches the selection from it.
        cursor.setPosition(6);
        cursor.setPosition(14, QTextCursor::KeepAnchor);
        body->setTextCursor(cursor);
        choose("Company");
        QCOMPARE(body->toPlainText(), QStringLiteral("Hello {If Company}dear all{End If}"));
        // The selection keeps its formatting, and one Undo takes both markers away.
        cursor.setPosition(20);
        // The opening marker is 12 characters long, so "dear" now starts at 18 and "all" at 23.
        // charFormat() describes the character before the cursor: 20 looks into the bold word and
        // 25 into the plain one.
        QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Bold));
        cursor.setPosition(25);
        QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Normal));
        // A single undo must restore the text, so the two markers have to be inserted as one edit.
        // Two separate edits would leave the opening marker behind.
        body->undo();
        QCOMPARE(body->toPlainText(), QStringLiteral("Hello dear all"));
    }

    void unsubscribeDialogKeepsOnlyUsableAddresses()
    {
        Fixture f;
        f.fillIn();
        // Sending... on the Options page, then its Unsubscribe...
        int sendingShown = 0;
        // The callback runs for each modal dialog that comes up. The Sending dialog is seen twice,
        // before and after the Unsubscribe dialog, and the counter tells the two apart.
        ModalDriver driver([&](QWidget* modal) {
            if (auto* sending = qobject_cast<SendingDialog*>(modal)) {
                // Queued, so that this callback has returned before the click opens the next modal
                // dialog.
                if (++sendingShown == 1)
                    QTimer::singleShot(0, sending->cmdUnsubscribe, &QPushButton::click);
                else
                    sending->accept();
                return;
            }
            auto* dialog = qobject_cast<UnsubscribeDialog*>(modal);
            QVERIFY(dialog);
            dialog->txtUnsubscribeWeb->setText("example.org/leave");
            dialog->accept();
            QVERIFY(dialog->isVisible());
            QVERIFY(dialog->lblProblem->text().contains("https://"));
            dialog->txtUnsubscribeWeb->setText("https://example.org/leave?e={E-Mail Address}");
            dialog->chkFooter->setChecked(true);
            dialog->accept();
        });
        f.control<QPushButton>("cmdSending")->click();
        // Sending, Unsubscribe, and Sending again. A lower count would mean that part of the path
        // was never walked.
        QCOMPARE(driver.shown(), 3);
        f.control<QPushButton>("cmdSend")->click();
        QCOMPARE(f.transfer->messages.size(), 1);
        const ScriptedTransfer::Message& sent = f.transfer->messages.constFirst();
        QCOMPARE(sent.headers.value("List-Unsubscribe"), QStringLiteral("<https://example.org/leave?e=bob%40example.org>"));
        QCOMPARE(sent.headers.value("List-Unsubscribe-Post"), QStringLiteral("List-Unsubscribe=One-Click"));
        QVERIFY(sent.body.endsWith("\n\nTo unsubscribe, visit https://example.org/leave?e=bob%40example.org"));
        // Leaving the window writes the options, so the settings are read after it. What is stored
        // is the pattern with its field, not the address made for Bob.
        f.window->OnExit();
        QCOMPARE(SettingsStore::loadOptions().unsubscribeWeb, QStringLiteral("https://example.org/leave?e={E-Mail Address}"));
        QCOMPARE(SettingsStore::loadOptions().unsubscribeFooter, QStringLiteral("Yes"));
    }

    // {Unsubscribe Token}: the secret comes from the keyring once a run,
    // only when the mailing holds the field; without it nothing is sent.
    void unsubscribeTokenNeedsItsSecret()
    {
        // The counter should run like this: 0 while the mailing has no token, 1 after the read
        // that fails, 2 after the one that works, and still 2 after the third Send. A failure is
        // thus not remembered, but a success is.
        const QByteArray secret = QByteArray("0123456789abcdef").repeated(4);
        int asked = 0;
        bool keyringAnswers = false;
        // Captures by reference, so copies of it still count in the same variable and notice when
        // keyringAnswers changes. The windows are declared later and are destroyed before these
        // variables.
        const auto source = [&]() -> Result<QByteArray> {
            ++asked;
            if (!keyringAnswers)
                return Failure{Failure::Kind::Unreadable, QStringLiteral("the keyring did not answer")};
            return secret;
        };
        {
            // Not used: the keyring is not asked.
            Fixture f;
            f.fillIn();
            f.window->setTokenSecretSource(source);
            f.control<QPushButton>("cmdSend")->click();
            QCOMPARE(f.transfer->messages.size(), 1);
            QCOMPARE(asked, 0);
        }
        Fixture f;
        f.fillIn();
        f.window->setTokenSecretSource(source);
        f.control<QTextEdit>("rtxtBody")->setPlainText("Leave: https://example.org/leave?t={Unsubscribe Token}");
        f.control<QPushButton>("cmdSend")->click();
        QCOMPARE(f.transfer->messages.size(), 0);
        // The reason given by the source must reach the user in the box, and no message may leave
        // without its token.
        QCOMPARE(f.boxes.size(), 1);
        QVERIFY2(f.boxes[0].text.contains("needs its secret from the system keyring: the keyring did not answer"),
                 qPrintable(f.boxes[0].text));

        keyringAnswers = true;
        f.control<QPushButton>("cmdSend")->click();
        QTRY_COMPARE(f.transfer->messages.size(), 1);
        // HMAC-SHA256 of "bob@example.org" with the secret, as a web page computes it.
        QVERIFY2(f.transfer->messages[0].body.contains(
                     "?t=95822b46f07dda6667eb22f8f1c6b5b2ef0a4b5f460ba4eaf1eb79b664752c84"),
                 qPrintable(f.transfer->messages[0].body));
        // The first batch has to end before Send can be used again.
        f.transfer->succeed();
        QTRY_VERIFY(!f.control<QPushButton>("cmdStop")->isEnabled());
        // Sent to the one recipient again, as asked.
        MessageBox::setAnswerer([](const MessageBox::Shown& box) { return box.text.contains("already received this mailing"); });
        f.control<QPushButton>("cmdSend")->click();
        MessageBox::setAnswerer({});
        QTRY_COMPARE(f.transfer->messages.size(), 2);
        QCOMPARE(asked, 2); // read once, then kept for the run
    }

    void copyTokenSecretPutsItOnTheClipboard()
    {
        UnsubscribeDialog dialog;
        dialog.setTokenSecretSource([] { return Result<QByteArray>(QByteArray("ab").repeated(32)); });
        // A child widget counts as visible only when its window is shown, so the check on the
        // label below needs this call.
        dialog.show();
        dialog.cmdCopySecret->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("ab").repeated(32));
        QVERIFY(dialog.lblSecret->isVisible());
        QVERIFY(dialog.lblSecret->text().contains("on the clipboard"));
        // With a failing source the label must change from the earlier success to the reason for
        // the failure.
        dialog.setTokenSecretSource([] { return Result<QByteArray>(Failure{Failure::Kind::Unreadable, "no keyring service is running"}); });
        dialog.cmdCopySecret->click();
        QVERIFY(dialog.lblSecret->text().contains("could not be read: no keyring service is running"));
    }

    void blanksAndEmptySubjectPassTheChecks()
    {
        Fixture f;
        f.fillIn();
        f.control<QLineEdit>("txtSubject")->clear();
        // The checks refuse an empty field, not a blank one: " " passes as a sender and "  " as a
        // server. The port is read without its surrounding blanks, so " 25 " becomes 25.
        f.control<QLineEdit>("txtEmail")->setText(" ");
        f.control<QLineEdit>("txtSMTPServer")->setText("  ");
        f.control<QLineEdit>("txtSMTPPort")->setText(" 25 ");
        f.control<QPushButton>("cmdSend")->click();
        QVERIFY(f.boxes.isEmpty());
        QCOMPARE(f.transfer->messages.size(), 1);
        QCOMPARE(f.transfer->messages[0].port, 25);
    }

    void sendStartsTheBatch()
    {
        Fixture f;
        f.fillIn();
        // Left over on purpose: the log must be empty after the click, which shows that a new
        // batch clears what was there.
        f.window->ShowStatus("an old line");
        f.control<QPushButton>("cmdSend")->click();
        QCOMPARE(f.page(), 3);
        QVERIFY(!f.control("cmdSend")->isEnabled());
        QVERIFY(f.control("cmdStop")->isEnabled());
        // Nothing is logged yet although the message is already with the transfer. The lines
        // appear once the transfer reports back.
        QVERIFY(f.log().isEmpty());
        QCOMPARE(f.transfer->messages.size(), 1);
        QCOMPARE(f.transfer->messages[0].host, QStringLiteral("mail.example.org"));
        QCOMPARE(f.transfer->messages[0].port, 2525);
        QCOMPARE(f.transfer->messages[0].body, QStringLiteral("Practice is on Thursday."));

        const HeaderList& headers = f.transfer->messages[0].headers;
        QStringList names;
        for (const auto& h : headers.entries())
            names << h.name;
        // Compares the order as well as the names, so a header that is added or moved has to be
        // entered here too.
        QCOMPARE(names, (QStringList{"To", "CC", "From", "Subject", "Message-Id", "Content-Type", "Content-Length"}));
        QCOMPARE(headers.value("To"), QStringLiteral("Bob Ray <bob@example.org>"));
        QCOMPARE(headers.value("From"), QStringLiteral("ann@example.org"));
        QCOMPARE(headers.value("Subject"), QStringLiteral("Choir"));
        // The value keeps a leading blank and counts two more than the text: 24 characters give
        // 26.
        QCOMPARE(headers.value("Content-Length"), QStringLiteral(" 26"));
        QVERIFY(headers.value("Message-Id").startsWith("<Vardelo."));
        QVERIFY(headers.value("Message-Id").endsWith(".ann@example.org>"));

        f.transfer->succeed();
        // One succeed() brings the whole run of lines, because Bob is the only recipient and his
        // success also ends the batch.
        QCOMPARE(f.log().mid(0, 4), (QStringList{"Connecting to mail.example.org...",
                                                 "Sending to bob@example.org (Bob Ray)...",
                                                 "Sent to bob@example.org (Bob Ray)", "Done!"}));
        // After "Done!", the batch in one line.
        QCOMPARE(f.log().size(), 5);
        QVERIFY2(f.log().constLast().startsWith("Sent: 1, refused: 0, skipped: 0, uncertain: 0; time taken: "),
                 qPrintable(f.log().constLast()));
        QVERIFY(f.control("cmdSend")->isEnabled());
        QVERIFY(!f.control("cmdStop")->isEnabled());
        // Rows count from 0, so 4 is the summary, the fifth and last line.
        QCOMPARE(f.control<LineListBox>("lstStatus")->currentRow(), 4);
    }

    // A sender's first batch offers Check My Sending. Check First, the
    // default, sends nothing and opens the check; Send Without Checking
    // sends and is remembered; a finished check counts as well. Either way
    // the next Send for that sender (in any letter case) asks nothing.
    void newSenderIsOfferedTheCheck_data()
    {
        QTest::addColumn<QString>("answer"); // "send", "check" or "check, finished"
        QTest::addColumn<bool>("sent");
        QTest::addColumn<bool>("remembered");
        QTest::newRow("send without checking") << "send" << true << true;
        QTest::newRow("check first") << "check" << false << false;
        QTest::newRow("check first, finished") << "check, finished" << false << true;
    }

    void newSenderIsOfferedTheCheck()
    {
        QFETCH(QString, answer);
        QFETCH(bool, sent);
        QFETCH(bool, remembered);
        Fixture f;
        // The other tests send a first batch without being asked, so the offer has to be turned on
        // here.
        SettingsStore::setOffersSenderCheck(true);
        f.fillIn();
        // The check opened is kept on loopback.
        f.control<QLineEdit>("txtSMTPServer")->setText("127.0.0.1");
        f.window->setCheckNameserver(QHostAddress(QStringLiteral("127.0.0.1")));
        // True picks Send Without Checking and false picks Check First. The answerer refers to a
        // local variable, so the guard takes it away even when a failed check leaves the function
        // early.
        MessageBox::setAnswerer([&answer](const MessageBox::Shown&) { return answer == "send"; });
        const auto answererOff = qScopeGuard([] { MessageBox::setAnswerer({}); });
        f.control<QPushButton>("cmdSend")->click();

        QCOMPARE(f.boxes.size(), 1);
        QVERIFY2(f.boxes[0].text.startsWith("Mail from ann@example.org has not been checked yet."), qPrintable(f.boxes[0].text));
        QCOMPARE(f.boxes[0].buttons, (QStringList{"Send &Without Checking", "&Check First"}));
        // Button 1 is Check First, so just pressing Enter does not send.
        QCOMPARE(f.boxes[0].defaultButton, 1);
        QCOMPARE(f.transfer->messages.size(), sent ? 1 : 0);
        // The dialog must exist exactly when nothing was sent.
        QCOMPARE(bool(f.window->checkSendingDialog()), !sent);
        // Stands in for a check that ran to its end: the signal alone is enough to have the sender
        // remembered. In the row "check" it is not sent, and nothing is remembered.
        if (answer == "check, finished")
            emit f.window->checkSendingDialog()->checked();
        // Removes the open check, so the second Send starts without one.
        if (QPointer<CheckSendingDialog> check = f.window->checkSendingDialog())
            delete check.data();
        QCOMPARE(SettingsStore::senderChecked("Ann@Example.org"), remembered);
        // A batch is under way only in this case and must finish before Send is enabled again.
        if (sent)
            f.transfer->succeed();
        QTRY_VERIFY(f.control("cmdSend")->isEnabled());

        // Sending again: asked again only when nothing was remembered.
        f.boxes.clear();
        f.control<QLineEdit>("txtEmail")->setText("ANN@example.org");
        // Now yes is given in every row, so the second Send goes through even where the offer
        // comes back. Sent rows reach two messages in total, the others one.
        MessageBox::setAnswerer([](const MessageBox::Shown&) { return true; });
        // Bob already has the mailing from the first batch: to everyone again.
        MessageBox::setChooser([](const MessageBox::Shown&) { return 0; });
        const auto chooserOff = qScopeGuard([] { MessageBox::setChooser({}); });
        f.control<QPushButton>("cmdSend")->click();
        // Other questions may be shown as well, so the offers are counted by how their text begins
        // instead of by the number of boxes.
        const auto offers = std::count_if(f.boxes.cbegin(), f.boxes.cend(),
                                          [](const MessageBox::Shown& box) { return box.text.startsWith("Mail from "); });
        QCOMPARE(offers, remembered ? 0 : 1);
        QCOMPARE(f.transfer->messages.size(), sent ? 2 : 1);
    }

    void markedRowsAreWarnedAboutOnce_data()
    {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<bool>("sendAnyway");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<int>("selected");
        QTest::newRow("invalid, review") << QStringList{"bob at example.org"} << false
                                         << "1 row has an address that is not a valid e-mail address" << 2;
        QTest::newRow("duplicate, review") << QStringList{"ann@x.org", "BOB@example.org"} << false
                                           << "1 row repeats an earlier address" << 3;
        // Two invalid rows and two repeats together still lead to one question, whose text begins
        // with the invalid ones.
        QTest::newRow("both, send anyway") << QStringList{"x", "y", "bob@example.org", "Bob@Example.org"} << true
                                           << "2 rows have addresses that are not valid e-mail addresses" << 0;
        QTest::newRow("clean list: no question") << QStringList{"ann@x.org"} << true << QString() << 0;
    }

    void markedRowsAreWarnedAboutOnce()
    {
        QFETCH(QStringList, extra);
        QFETCH(bool, sendAnyway);
        QFETCH(QString, warning);
        QFETCH(int, selected);
        Fixture f;
        f.fillIn();
        for (const QString& address : extra)
            f.window->AddToRecipientList(address, "", "");
        // Says yes only to a box with exactly these two buttons, so a different question cannot
        // let the batch through unnoticed.
        MessageBox::setAnswerer([&](const MessageBox::Shown& box) {
            return box.buttons == QStringList{"&Send Anyway", "&Review"} && sendAnyway;
        });
        f.control<QPushButton>("cmdSend")->click();
        MessageBox::setAnswerer({});
        // Counts only boxes with buttons of their own, that is, the questions, so a plain notice
        // would not be taken for one.
        const int questions = static_cast<int>(std::count_if(f.boxes.begin(), f.boxes.end(), [](const MessageBox::Shown& b) {
            return !b.buttons.isEmpty();
        }));
        QCOMPARE(questions, warning.isEmpty() ? 0 : 1);
        if (!warning.isEmpty()) {
            QCOMPARE(f.boxes.constFirst().icon, QMessageBox::Warning);
            QVERIFY2(f.boxes.constFirst().text.startsWith(warning), qPrintable(f.boxes.constFirst().text));
        }
        if (sendAnyway) {
            QCOMPARE(f.page(), 3);
            QCOMPARE(f.transfer->messages.size(), 1);
        } else {
            // Review: nothing sent, the first marked row selected on the Recipients page.
            QCOMPARE(f.page(), 1);
            QVERIFY(f.transfer->messages.isEmpty());
            QCOMPARE(f.window->recipientList()->selectedPosition(), selected);
        }
    }

    // The sender's address, the subject and the text are read only while
    // the batch runs: what the user types there reaches no message of it.
    void fieldsTypedIntoDuringABatchReachNoMessage()
    {
        Fixture f;
        f.fillIn();
        // A second recipient is needed: the second message goes out after the typing, so it is the
        // one that would show a change.
        f.window->AddToRecipientList("cy@example.org", "Cy", "Doe");
        // Typed before Send: something the editor's Undo could take back.
        auto* body = f.control<QTextEdit>("rtxtBody");
        body->moveCursor(QTextCursor::End);
        // Typed as keys because setPlainText() clears the undo history. Without these keys the
        // Undo sent during the batch would have nothing to take back and would prove nothing.
        QTest::keyClicks(body, " Bring music.");
        f.control<QPushButton>("cmdSend")->click();
        QTest::keySequence(body, QKeySequence::Undo);
        // Send has moved the window to page 3, so the page of each field is brought up before
        // typing into it.
        f.control<QTabWidget>("tabMail")->setCurrentIndex(2);
        QTest::keyClicks(f.control<QLineEdit>("txtEmail"), "new");
        f.control<QTabWidget>("tabMail")->setCurrentIndex(0);
        QTest::keyClicks(f.control<QLineEdit>("txtSubject"), " changed");
        QTest::keyClicks(f.control<QTextEdit>("rtxtBody"), "New text ");
        // Ends Bob's message and lets Cy's follow, at the moment when a changed field would be
        // picked up.
        f.transfer->succeed();
        QCOMPARE(f.transfer->messages.size(), 2);
        const HeaderList& second = f.transfer->messages[1].headers;
        QCOMPARE(second.value("From"), QStringLiteral("ann@example.org"));
        QVERIFY(second.value("Message-Id").endsWith(".ann@example.org>"));
        QCOMPARE(second.value("Subject"), QStringLiteral("Choir"));
        // The text is now 24 + 13 = 37 characters, and with the two added that makes 39.
        QCOMPARE(second.value("Content-Length"), QStringLiteral(" 39"));
        QCOMPARE(f.transfer->messages[1].body, QStringLiteral("Practice is on Thursday. Bring music."));
        // Once the batch is done, typing changes them again.
        f.transfer->succeed();
        QVERIFY(f.control("cmdSend")->isEnabled());
        QTest::keyClicks(f.control<QLineEdit>("txtSubject"), "!");
        // The result is "Choir!" and not "Choir changed!": what was typed during the batch was
        // dropped, not held back until its end.
        QCOMPARE(f.control<QLineEdit>("txtSubject")->text(), QStringLiteral("Choir!"));
    }

    void stopButtonStopsTheBatch()
    {
        Fixture f;
        f.fillIn();
        // Cy is still waiting when Stop is clicked, so a batch that went on regardless would show
        // up as a second message.
        f.window->AddToRecipientList("cy@example.org", "Cy", "Doe");
        f.control<QPushButton>("cmdSend")->click();
        f.transfer->progress(TransferInput::Connecting);
        f.control<QPushButton>("cmdStop")->click();
        QCOMPARE(f.transfer->cancels, 1);
        // The summary is the last line even for a stopped batch, so the notice stands one line
        // before it.
        QCOMPARE(f.log().at(f.log().size() - 2), QStringLiteral("Sending is stopped."));
        QVERIFY(f.log().constLast().startsWith("Sent: 0, "));
        QVERIFY(f.control("cmdSend")->isEnabled());
        QVERIFY(!f.control("cmdStop")->isEnabled());
        // The cancelled transfer reports its end only now, after the batch is over. That late
        // report must neither start Cy's message nor add to the log.
        f.transfer->end();
        QCOMPARE(f.transfer->messages.size(), 1);
        QVERIFY(f.log().constLast().startsWith("Sent: 0, ")); // nothing logged after the end
    }

    void onlyPlainTextIsSent()
    {
        Fixture f;
        f.fillIn();
        f.control<QTextEdit>("rtxtBody")->setHtml("<p><b>Bold</b> and <span style='color:red'>red</span></p>");
        f.control<QPushButton>("cmdSend")->click();
        // The tags and the colour are gone, and the length is taken from the plain text: 12
        // characters plus two gives 14.
        QCOMPARE(f.transfer->messages[0].body, QStringLiteral("Bold and red"));
        QCOMPARE(f.transfer->messages[0].headers.value("Content-Length"), QStringLiteral(" 14"));
    }

    void browse()
    {
        Fixture f;
        auto* body = f.control<QTextEdit>("rtxtBody");
        body->setPlainText("kept");
        QStringList titles;
        // Empty at first, which stands for a cancelled dialog. The script refers to this variable,
        // so giving it a path changes the answer to the next click.
        std::optional<QString> answer;
        CommonDialog::setScript([&](CommonDialog::Mode mode, const QString& title) {
            titles << title;
            Q_ASSERT(mode == CommonDialog::Mode::Open);
            return answer;
        });
        f.control<QPushButton>("cmdBrowse")->click();
        // Cancelling must leave the text alone and show no error.
        QCOMPARE(body->toPlainText(), QStringLiteral("kept"));
        QVERIFY(f.boxes.isEmpty());
        QCOMPARE(titles, QStringList{"Browse for Message File"});

        const QString text = m_dir.filePath("letter.txt");
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Dear all,\nsee you <b>Thursday</b>.\n");
        // Closed before Browse is clicked, since buffered text might not be in the file yet.
        file.close();
        answer = text;
        f.control<QPushButton>("cmdBrowse")->click();
        // In a .txt file the tags are ordinary characters and must appear as typed, while the
        // .html file below is shown formatted and its tags vanish from the plain text.
        QCOMPARE(body->toPlainText(), QStringLiteral("Dear all,\nsee you <b>Thursday</b>.\n"));

        const QString html = m_dir.filePath("letter.html");
        QFile page(html);
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><body><p>Dear <b>all</b></p></body></html>");
        page.close();
        answer = html;
        f.control<QPushButton>("cmdBrowse")->click();
        QCOMPARE(body->toPlainText(), QStringLiteral("Dear all"));

        answer = m_dir.filePath("missing.txt");
        // A file that cannot be opened must leave the earlier text in place and name the file in
        // the box.
        f.control<QPushButton>("cmdBrowse")->click();
        QCOMPARE(body->toPlainText(), QStringLiteral("Dear all"));
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(f.boxes[0].title, QStringLiteral("VardeloError"));
        QVERIFY(f.boxes[0].text.startsWith("Error  53 occurred in Vardelo:\r"));
        QVERIFY(f.boxes[0].text.contains("missing.txt"));
    }

    void logKeepsTheLastLineSelected()
    {
        Fixture f;
        auto* list = f.control<LineListBox>("lstStatus");
        f.control<QTabWidget>("tabMail")->setCurrentIndex(3);
        // Enough lines that they cannot all be in view, so the list has to scroll to keep up.
        for (int i = 0; i < 500; ++i)
            f.window->ShowStatus(QStringLiteral("line %1").arg(i));
        QCOMPARE(f.window->statusLog()->count(), 500);
        QCOMPARE(list->currentRow(), 499);
        // The last line is in view.
        QVERIFY(list->firstVisibleRow() <= 499);
        // Together with the line above: row 499 lies between the first visible row and the end of
        // the view. The next check rules out a view so tall that no scrolling was needed.
        QVERIFY(list->firstVisibleRow() + list->visibleRowCount() > 499);
        QVERIFY(list->firstVisibleRow() > 400);
        // The user may still move through it.
        list->setFocus();
        // With the log at rest, the keys must move the selection, and the accessible description
        // has to follow the current row.
        QTest::keyClick(list, Qt::Key_Home);
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(list->firstVisibleRow(), 0);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentRow(), 1);
        QCOMPARE(list->accessibleDescription(), QStringLiteral("line 1"));
        // New lines are announced with the next refresh.
        f.window->ShowStatus(QStringLiteral("Done!"));
        // ShowStatus() returns before the list has refreshed, so the description is waited for
        // instead of compared at once.
        QTRY_COMPARE(list->accessibleDescription(), QStringLiteral("Done!"));
    }
};

// Provides main() and the application object that widgets need. The class with Q_OBJECT is defined
// in a .cpp, so its moc file has to be included below, after the class; without it the program
// does not link.
QTEST_MAIN(tst_Sending)
#include "tst_sending.moc"
