#include "gui/app/HelpFile.h"
#include "gui/app/HelpWindow.h"
#include "gui/app/frmAbout.h"
#include "gui/app/frmMain.h"
#include "gui/common/MessageBox.h"
#include "gui/recipients/frmRecipient.h"
#include "ModalDriver.h"
#include "MainWindowFixture.h"
#include "TestEnvironment.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace {

// QStringLiteral needs a string literal, so the macro must expand to a quoted path, not to a bare
// one.
QString shippedHelpFile()
{
    return QStringLiteral(VARDELO_HELP_FILE);
}

// Adds a counter of help openings to the main window fixture. The spy is a member of the derived
// struct, so it is destroyed before the base and the window it holds.
struct Fixture : MainWindowFixture
{
    // Gives 0 while no spy is attached too, so a zero proves something only after watchHelp() has
    // found a help window.
    int helpOpened() const { return spy ? static_cast<int>(spy->count()) : 0; }
    // Counts the finder openings from the first one on.
    void watchHelp()
    {
        // Without a help window there is nothing to attach to and the call does nothing. A second
        // call keeps the first spy, so its count goes on instead of starting again.
        if (!spy && window->helpWindow())
            spy = std::make_unique<QSignalSpy>(window->helpWindow(), &HelpWindow::finderOpened);
    }

    std::unique_ptr<QSignalSpy> spy;
};

} // namespace

class tst_Help : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The build puts the help file next to the program; here, next to the test.
        QFile::remove(frmMain::helpFilePath());
        // QFile::copy does not overwrite, so a copy left behind by an aborted run would make this
        // fail if it were not removed first. A failure here skips the tests that follow.
        QVERIFY(QFile::copy(shippedHelpFile(), frmMain::helpFilePath()));
    }
    void cleanupTestCase() { QFile::remove(frmMain::helpFilePath()); }

    void helpFileFormat()
    {
        HelpFile file;
        // The sample packs the edge cases together: text before the first heading, a keyword line
        // directly under a heading, a heading ending in CR LF, and "Keywords:" in the middle of a
        // sentence, which must stay ordinary text.
        file.parse("A comment before the topics.\n# First\nKeywords: zeta, Alpha\nText one.\n\n# Second\r\nText two, "
                   "with Keywords: inside.\n");
        QCOMPARE(file.topics().size(), 2);
        QCOMPARE(file.topics()[0].title, QStringLiteral("First"));
        QCOMPARE(file.topics()[0].keywords, (QStringList{"zeta", "Alpha"}));
        QVERIFY(file.topics()[0].markdown.startsWith("# First\n"));
        QVERIFY(!file.topics()[0].markdown.contains("Keywords"));
        QVERIFY(file.topics()[1].markdown.contains("with Keywords: inside."));
        QStringList entries;
        for (const auto& [entry, topic] : file.index())
            entries << QStringLiteral("%1:%2").arg(entry).arg(topic);
        // Titles and keywords share one alphabetical index, each with the position of its topic.
        // In file order it would start with First and zeta; "inside" is missing because that line
        // is not a keyword line.
        QCOMPARE(entries, (QStringList{"Alpha:0", "First:0", "Second:1", "zeta:0"}));
        QCOMPARE(file.search("text"), (QList<int>{0, 1}));
        // Each word must occur, in any order and any case: topic 0 has "Text" but no "two", so
        // only topic 1 is left.
        QCOMPARE(file.search("TWO text"), QList<int>{1});
        // The keyword line is cut from the shown text, yet its words can still be searched for.
        QCOMPARE(file.search("zeta"), QList<int>{0});
        QCOMPARE(file.search("absent"), QList<int>{});
        // A search of blanks has no words to match and must find nothing, not every topic.
        QCOMPARE(file.search("   "), QList<int>{});
    }

    void shippedHelpCoversWhatUsersMeet()
    {
        HelpFile file;
        QVERIFY(file.load(shippedHelpFile()).ok());
        QVERIFY(file.topics().size() >= 8);
        QString all;
        for (const HelpFile::Topic& topic : file.topics()) {
            QVERIFY2(topic.markdown.count('\n') > 3, qPrintable(topic.title));
            all += topic.markdown;
        }
        // Every warning the program shows is explained, word for word.
        for (const char* warning : {"There is no message text to send.", "There is no recipient for the message.",
                                    "Please specify your E-Mail address.", "Please specify a SMTP mail server first.",
                                    "Please specify the SMTP server port as a number from 1 to 65535.",
                                    "You must specify the e-mail address of the recipient.",
                                    "The recipient list is empty. Export is not valid."})
            QVERIFY2(all.contains(QString::fromLatin1(warning)), warning);
        for (const char* topic : {"The Mail page", "The Recipients page", "Recipient list files", "The Options page",
                                  "Importing from a spreadsheet", "Importing from an address book",
                                  "Marks in the recipient list", "Attachments", "Formatted messages", "Sending a batch", "Reading the status log", "When the server refuses",
                                  "Signing in with a Microsoft or Google account"})
            QVERIFY2(std::any_of(file.topics().begin(), file.topics().end(),
                                 [&](const HelpFile::Topic& t) { return t.title == QLatin1String(topic); }),
                     topic);
        QVERIFY(all.contains("\"ann.lee@example.org\",\"Ann\",\"Lee\"")); // the list file example
        for (const char* failure : {"port", "TLS", "password", "User unknown", "Relay access denied", "421"})
            QVERIFY2(all.contains(QString::fromLatin1(failure)), failure);
        // The help does not promise more than the program does: to a server
        // on this computer the password goes without TLS.
        QVERIFY(all.contains("The one exception is a server on this computer"));
        // The kept mailing, its versions, undo and the questions around a batch, as the program names them.
        for (const char* words : {"already received an earlier version of", "Send to the M Who Have Not", "Try the refused recipients",
                                  "New Mailing", "Open Mailing...", "Save Mailing As...", "MOVED OR DELETED", "Ctrl+Z",
                                  "Show only the rows that will be", "Save Skipped Rows...", "Stop sending and exit?",
                                  "Do not ask again", "stopped: the server refused a recipient"})
            QVERIFY2(all.contains(QString::fromLatin1(words)), words);
    }

    // Each row lists the files to create below a temporary prefix and the path expected back, both
    // relative to that prefix.
    void helpFileBesideTheProgramOrInItsShareFolder_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("found");
        QTest::newRow("build tree: beside the program") << QStringList{"bin/Vardelo.HLP"} << "bin/Vardelo.HLP";
        QTest::newRow("installed tree") << QStringList{"share/vardelo/Vardelo.HLP"} << "share/vardelo/Vardelo.HLP";
        QTest::newRow("both: beside wins") << QStringList{"bin/Vardelo.HLP", "share/vardelo/Vardelo.HLP"}
                                           << "bin/Vardelo.HLP";
        // With no file in either place a path still comes back, so that the message can tell the
        // user where the file was looked for.
        QTest::newRow("neither: beside is named in the message") << QStringList{} << "bin/Vardelo.HLP";
    }

    void helpFileBesideTheProgramOrInItsShareFolder()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, found);
        QTemporaryDir prefix;
        // The program folder is made even for rows that put nothing in it, as in an installed tree
        // without a help file beside the program.
        QDir(prefix.path()).mkpath("bin");
        for (const QString& file : files) {
            // Opening a file for writing creates the file but not its folders. The files stay
            // empty, since only their presence decides the result.
            QDir(prefix.path()).mkpath(QFileInfo(file).path());
            QFile f(prefix.filePath(file));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // The strings are compared, not the files they lead to, so a path with "bin/../share" in
        // it would fail the installed tree row.
        QCOMPARE(frmMain::helpFilePathFor(prefix.filePath("bin")), prefix.filePath(found));
    }

    void helpOpensWholeOnTheScreen()
    {
        Fixture f;
        const QRect area = f.window->screen()->availableGeometry();
        // Puts the window's centre near the bottom right corner. On an area 1920 wide, a window
        // 800 wide starts at 1919 - 400 = 1519 and reaches far past the edge, so a help window
        // placed relative to it must be brought back.
        f.window->move(area.right() - f.window->width() / 2, area.bottom() - f.window->height() / 2);
        f.control<QPushButton>("cmdHelp")->click();
        HelpWindow* help = f.window->helpWindow();
        QVERIFY(help && help->isVisible());
        // The frame geometry includes title bar and borders, so these must fit on the screen as
        // well as the contents.
        QVERIFY(area.contains(help->frameGeometry()));
    }

    void helpOpensAtTheFinder()
    {
        Fixture f;
        QCOMPARE(frmMain::helpFilePath(), QCoreApplication::applicationDirPath() + "/Vardelo.HLP");
        f.control<QPushButton>("cmdHelp")->click();
        HelpWindow* help = f.window->helpWindow();
        QVERIFY(help && help->isVisible());
        QVERIFY(!help->isModal());
        // Tab 0 is the contents list, and its first topic is already shown without a selection by
        // the user.
        QCOMPARE(help->findChild<QTabWidget*>("helpFinder")->currentIndex(), 0);
        QVERIFY(help->findChild<QListWidget*>("helpContents")->count() >= 8);
        QCOMPARE(help->currentTopic(), 0);
        QVERIFY(help->topicView()->toPlainText().contains("Welcome to Vardelo"));
        QCOMPARE(help->windowTitle(), QStringLiteral("Vardelo Help - Welcome to Vardelo"));
        QVERIFY(f.window->isEnabled()); // modeless: the main window stays usable
        // Whole on the screen, also with the main window low on it.
        const QRect area = f.window->screen()->availableGeometry();
        QVERIFY(area.contains(help->frameGeometry()));

        // Index with a filter, and full-text search.
        help->findChild<QLineEdit*>("helpIndexFilter")->setText("relay");
        auto* index = help->findChild<QListWidget*>("helpIndex");
        QVERIFY(index->count() >= 1);
        // Changing the current row is enough to show the topic; no click or double click is
        // needed.
        index->setCurrentRow(0);
        // currentTopic() is a position in file().topics(), not a row of the filtered list. The
        // check holds as long as the first index entry matching "relay" leads to this topic.
        QCOMPARE(help->file().topics()[help->currentTopic()].title, QStringLiteral("When the server refuses"));
        help->findChild<QLineEdit*>("helpSearchText")->setText("byte-order mark");
        help->findChild<QPushButton*>("helpSearchButton")->click();
        auto* results = help->findChild<QListWidget*>("helpResults");
        QVERIFY(results->count() >= 1);
        results->setCurrentRow(0);
        QVERIFY(help->topicView()->toPlainText().contains("byte-order mark"));
    }

    // The page is the tab index, and the focus is the object name of the control that has the
    // keyboard when F1 is pressed.
    void f1FromEveryPageOncePerRelease_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("focus");
        QTest::newRow("Mail, subject") << 0 << "txtSubject";
        QTest::newRow("Mail, body") << 0 << "rtxtBody";
        QTest::newRow("Recipients, list") << 1 << "lstvwRecipients";
        QTest::newRow("Options, port") << 2 << "txtSMTPPort";
        QTest::newRow("Status, log") << 3 << "lstStatus";
        QTest::newRow("a command button") << 1 << "cmdExit";
    }

    void f1FromEveryPageOncePerRelease()
    {
        QFETCH(int, page);
        QFETCH(QString, focus);
        Fixture f;
        f.control<QTabWidget>("tabMail")->setCurrentIndex(page);
        f.control(qPrintable(focus))->setFocus();
        // Keys go to the native window, not to a widget, so Qt passes them to the focus widget as
        // it does with real key presses.
        QWindow* native = f.window->windowHandle();
        QTest::keyClick(native, Qt::Key_F1);
        QVERIFY(f.window->helpWindow() && f.window->helpWindow()->isVisible());
        // The first F1 served to create the help window; counting starts after it, so the totals
        // below cover only the second press.
        f.watchHelp();
        // The help window may have taken the activation, so the main window and the control get it
        // back before the next key.
        f.window->activateWindow();
        f.control(qPrintable(focus))->setFocus();
        QTest::keyPress(native, Qt::Key_F1);
        for (int i = 0; i < 5; ++i) {
            // The last argument marks the release as auto-repeat, which is what a held key can
            // produce. Five of these must open nothing; only the genuine release below counts, and
            // it counts once.
            QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(native, &repeat);
        }
        QCOMPARE(f.helpOpened(), 0);
        QTest::keyRelease(native, Qt::Key_F1);
        QCOMPARE(f.helpOpened(), 1);
    }

    // The drivers have to exist before the click that opens each dialog, because their callback is
    // what presses F1 and then closes it.
    void f1InDialogsDoesNothing()
    {
        Fixture f;
        f.control<QPushButton>("cmdHelp")->click(); // the help window exists, so openings can be counted
        f.watchHelp();
        {
            ModalDriver driver([](QWidget* modal) {
                QTest::keyClick(modal->windowHandle(), Qt::Key_F1);
                modal->findChild<QPushButton*>("cmdCancel")->click();
            });
            f.control<QPushButton>("cmdInsert")->click();
            // Without a dialog the final count of 0 would mean nothing, so each block first proves
            // that exactly one was shown.
            QCOMPARE(driver.shown(), 1);
        }
        {
            ModalDriver driver([](QWidget* modal) {
                QTest::keyClick(modal->windowHandle(), Qt::Key_F1);
                modal->findChild<QPushButton*>("cmdOK")->click();
            });
            f.control<QPushButton>("cmdAbout")->click();
            QCOMPARE(driver.shown(), 1);
        }
        QCOMPARE(f.helpOpened(), 0);
    }

    // Body text, recipient, sender address and server are all filled in, since a missing one
    // brings up a warning instead of a batch. The transfer must be busy both before and after help
    // opens, so help neither waits for the batch nor ends it.
    void helpDuringABatch()
    {
        Fixture f;
        f.control<QTextEdit>("rtxtBody")->setPlainText("text");
        f.window->AddToRecipientList("a@x.org", "", "");
        f.control<QLineEdit>("txtEmail")->setText("me@x.org");
        f.control<QLineEdit>("txtSMTPServer")->setText("mail.x.org");
        f.control<QPushButton>("cmdSend")->click();
        QVERIFY(f.transfer->isBusy());
        QVERIFY(f.control("cmdHelp")->isEnabled());
        f.control<QPushButton>("cmdHelp")->click();
        QVERIFY(f.window->helpWindow()->isVisible());
        QVERIFY(f.transfer->isBusy());
    }

    void errorBoxHelpOpensTheNamedFile()
    {
        Fixture f;
        // The box is built but never run, so its Help button can be clicked without a modal loop.
        // The help path travels in the Shown value, and an empty path, as in the second box,
        // leaves the button out.
        const auto box = MessageBox::build(
            f.window.get(), MessageBox::Shown{QMessageBox::Critical, "VardeloError", "E", shippedHelpFile(), 0, {}});
        QAbstractButton* help = box->button(QMessageBox::Help);
        QVERIFY(help);
        help->click();
        QVERIFY(f.window->helpWindow() && f.window->helpWindow()->isVisible());
        // A visible window is not enough, as it also appears when the file cannot be opened; the
        // topic count shows that the named file was loaded.
        QVERIFY(f.window->helpWindow()->file().topics().size() >= 8);
        // Without a help file, no Help button.
        const auto plain = MessageBox::build(f.window.get(), MessageBox::Shown{QMessageBox::Critical, "VardeloError", "E", {}, 0, {}});
        QVERIFY(!plain->button(QMessageBox::Help));
    }

    void missingHelpFile()
    {
        HelpWindow help;
        // A failed load still shows the window, with the reason and the full path in the topic
        // view and an empty contents list.
        help.showFinder(QStringLiteral("/nonexistent/folder/Vardelo.HLP"));
        QVERIFY(help.isVisible());
        QVERIFY(help.topicView()->toPlainText().contains("could not be opened"));
        QVERIFY(help.topicView()->toPlainText().contains("/nonexistent/folder/Vardelo.HLP"));
        QCOMPARE(help.findChild<QListWidget*>("helpContents")->count(), 0);
        // Asking again with the file back shows it.
        help.showFinder(shippedHelpFile());
        // The same window is used again, so an earlier failure must not be remembered.
        QVERIFY(help.findChild<QListWidget*>("helpContents")->count() > 0);
    }

    void aboutBox()
    {
        Fixture f;
        // A QPointer turns null when its object is destroyed, which is how the last check sees
        // that the dialog is gone.
        QPointer<QDialog> first;
        QString title, product, version;
        QFont productFont, versionFont;
        QColor productColour, versionColour;
        bool defaultOk = false, focusOk = false, openAfterClose = false, closedByEscape = false, modal = false;
        QRect frame;
        Qt::WindowFlags flags;
        // The callback copies what it needs out of the dialog, because the comparisons run after
        // the click has returned and the dialog has closed. A failing QVERIFY inside returns from
        // the lambda only, not from the test.
        ModalDriver driver([&](QWidget* box) {
            auto* about = qobject_cast<frmAbout*>(box);
            QVERIFY(about);
            first = about;
            title = about->windowTitle();
            modal = about->isModal();
            frame = about->frameGeometry();
            flags = about->windowFlags();
            auto* productLabel = about->findChild<QLabel*>("lblProduct");
            auto* versionLabel = about->findChild<QLabel*>("lblVersion");
            product = productLabel->text();
            version = versionLabel->text();
            productFont = productLabel->font();
            versionFont = versionLabel->font();
            productColour = productLabel->palette().color(QPalette::WindowText);
            versionColour = versionLabel->palette().color(QPalette::WindowText);
            auto* ok = about->findChild<QPushButton*>("cmdOK");
            defaultOk = ok->isDefault();
            // Asks the dialog for its own focus widget, which does not depend on the dialog being
            // the active window.
            focusOk = about->focusWidget() == ok;
            about->close(); // no close box: a close request changes nothing
            openAfterClose = about->isVisible();
            QTest::keyClick(about, Qt::Key_Escape); // nothing to cancel: closes as OK does
            closedByEscape = !about->isVisible();
        });
        // In the corner, the main window's centre differs from the screen's, so the position
        // checks can tell centring on the screen from centring on the parent.
        f.window->move(10, 10);
        f.control<QPushButton>("cmdAbout")->click();
        QCOMPARE(driver.shown(), 1);
        QCOMPARE(title, QStringLiteral("About"));
        QVERIFY(modal);
        QCOMPARE(product, QStringLiteral("Vardelo for Linux"));
        QCOMPARE(version, QStringLiteral("Version 1.0"));
        QVERIFY(productFont.bold());
        QCOMPARE(productFont.pointSizeF(), 12.0);
        QCOMPARE(productFont.family(), QStringLiteral("Arial"));
        QVERIFY(versionFont.bold());
        QCOMPARE(versionFont.pointSizeF(), 8.25);
        QCOMPARE(productColour, QColor(0, 0, 255));
        QCOMPARE(versionColour, QColor(0, 0, 255));
        QVERIFY(defaultOk);
        QVERIFY(focusOk);
        QVERIFY(openAfterClose);
        QVERIFY(closedByEscape);
        QVERIFY(!(flags & Qt::WindowCloseButtonHint));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // One pixel of slack allows for whole-number rounding: a screen of 0 to 1919 has its
        // centre at 959, while a frame 301 wide placed at 810 has it at 960.
        QVERIFY(std::abs(frame.center().x() - screen.center().x()) <= 1);
        QVERIFY(std::abs(frame.center().y() - screen.center().y()) <= 1);
        // Keeps the event loop running while it waits, so a deferred deletion also passes.
        QTRY_VERIFY(!first); // destroyed once closed; the next About makes a new one
    }
};

// Supplies main() with the application object that widgets need. The moc output is included after
// it because a class with Q_OBJECT is defined in a source file here, not in a header.
QTEST_MAIN(tst_Help)
#include "tst_help.moc"
