// The formatting bar over the message: what each command puts into the
// formatted part, links limited to web and mail addresses, and Keep
// formatting following its use.
#include "core/recipients/Recipient.h"
#include "core/composing/MessageHtml.h"
#include "core/composing/MessagePictures.h"
#include "core/composing/MessagePlainText.h"
#include "gui/sending/FormattingBar.h"
#include "gui/sending/MessageEditor.h"
#include "MainWindowFixture.h"

#include <QAction>
#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QScrollBar>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <QtTest>

namespace {

// Drives the message editor and its formatting bar inside a main window and checks what comes out:
// HTML, plain text, pictures, attachments and message boxes. A test that needs the editor builds
// its own window, places the cursor or a selection, then runs a command by name, presses a
// shortcut or pastes. It reads the result back from the document itself, not from the state of the
// buttons. The questions for a link, an alternative text and a picture file are answered by
// functions set on the classes; these outlast a single window, so they have to be cleared again
// after use.
struct Window : MainWindowFixture
{
    Window()
    {
        control<QTabWidget>("tabMail")->setCurrentIndex(0);
        editor = control<QTextEdit>("rtxtBody");
        bar = control<FormattingBar>("formattingBar");
        // The positions used below count on this text: 0 to 5 is "Hello", 6 to 11 is "world", and
        // 11 is the end.
        editor->setPlainText(QStringLiteral("Hello world"));
    }
    // The asker belongs to the class, and tests give it lambdas that hold their local variables by
    // reference. Clearing it with the window keeps a later test from calling one whose variables
    // are gone.
    ~Window() { FormattingBar::setLinkAsker({}); }
    // Chooses the characters from..to, as a mouse drag does.
    void choose(int from, int to)
    {
        // Positions lie between characters, so 6 and 11 choose "world", while two equal numbers
        // only place the cursor. The first setPosition moves the anchor too, the second leaves it
        // behind. The editor sees none of this until setTextCursor hands the cursor back.
        QTextCursor cursor(editor->document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
    }
    // Triggers the action directly, without a click on its button. An unknown name ends the whole
    // test program with that name in the message, instead of a call through a null pointer.
    void run(const QString& command)
    {
        QAction* action = bar->action(command);
        if (!action)
            qFatal("no command %s", qPrintable(command));
        action->trigger();
    }
    // Built anew from the document at each call, for an empty recipient, so it shows the text as
    // it is at that moment.
    QString html() const { return MessageHtml::fromDocument(*editor->document(), Recipient{}); }
    bool keepsFormatting() const { return control<QCheckBox>("chkFormatted")->isChecked(); }

    QTextEdit* editor = nullptr;
    FormattingBar* bar = nullptr;
};

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills a table, and the
// slot of the same name without that ending then runs once for each row.
class tst_Formatting : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test and again before each row of a table, so nothing a
    // former window saved in the settings can decide how the next one starts.
    void init() { TestEnvironment::clearSettings(); }

    // "world" chosen in "Hello world"; commands in order; what the HTML
    // part must hold and must not.
    void commandsInTheHtmlPart_data()
    {
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QString>("link"); // what the user types for a link
        QTest::addColumn<QString>("holds");
        QTest::addColumn<QString>("lacks");
        // The default "\x01" for lacks is a marker: commandsInTheHtmlPart compares with it and
        // then leaves out that check. A row that gives a link but has nothing to forbid must write
        // the marker itself, because link comes after lacks.
        const auto row = [](const char* name, QStringList commands, const char* holds, const char* lacks = "\x01", const char* link = "") {
            QTest::newRow(name) << commands << QString::fromUtf8(link) << QString::fromUtf8(holds) << QString::fromUtf8(lacks);
        };
        row("bold", {"actBold"}, "font-weight:bold\">world</span>");
        // "Hello world</p>" in one piece is a check in itself: a span or a link around "world"
        // would put a tag between the two words or before the end of the paragraph.
        row("bold twice is plain", {"actBold", "actBold"}, "Hello world</p>", "font-weight");
        row("italic", {"actItalic"}, "font-style:italic\">world</span>");
        row("underline", {"actUnderline"}, "text-decoration:underline\">world</span>");
        row("strike-out", {"actStrikeOut"}, "text-decoration:line-through\">world</span>");
        row("bulleted list", {"actBullets"}, "<ul>", "<ol>");
        row("numbered list", {"actNumbers"}, "<ol>", "<ul>");
        // The tag is left open on purpose, so a paragraph with attributes matches as well.
        row("list off again", {"actBullets", "actBullets"}, "<p", "<ul>");
        row("centred", {"actAlignCentre"}, "text-align:center");
        row("right", {"actAlignRight"}, "text-align:right");
        row("justified", {"actAlignJustify"}, "text-align:justify");
        row("huge", {"actSizeHuge"}, "font-size:240%\">world</span>");
        // Going back to normal has to remove the size altogether; a written font-size of 100%
        // would fail this row.
        row("size back to normal", {"actSizeHuge", "actSizeNormal"}, "Hello world</p>", "font-size:");
        row("red", {"actColourRed"}, "color:#c00000\">world</span>");
        row("web link", {"actLink"}, "<a href=\"https://example.org/page?a=1&amp;b=2\">world</a>", "\x01",
            "example.org/page?a=1&b=2");
        row("mail link", {"actLink"}, "<a href=\"mailto:ann@example.org\">world</a>", "\x01", "ann@example.org");
        row("link removed", {"actLink", "actRemoveLink"}, "Hello world</p>", "<a ", "https://example.org/");
        // This row and the next are recognised by their names in commandsInTheHtmlPart, which
        // expects a message box for them. Rename them in both places.
        row("script link refused", {"actLink"}, "Hello world</p>", "<a ", "javascript:alert(1)");
        row("file link refused", {"actLink"}, "Hello world</p>", "<a ", "file:///etc/passwd");
        // The colour is covered without a check of its own: a coloured span around "world" would
        // break "Hello world</p>".
        row("cleared", {"actBold", "actColourRed", "actAlignCentre", "actClearFormatting"}, "Hello world</p>", "font-weight");
        row("undone", {"actItalic", "actUndo"}, "Hello world</p>", "font-style");
        row("undone and redone", {"actItalic", "actUndo", "actRedo"}, "font-style:italic\">world</span>");
    }
    void commandsInTheHtmlPart()
    {
        QFETCH(QStringList, commands);
        QFETCH(QString, link);
        QFETCH(QString, holds);
        QFETCH(QString, lacks);
        Window w;
        // Answers with the row's link at once, so no dialog waits for a user.
        FormattingBar::setLinkAsker([&](QWidget*, const QString&) { return std::optional<QString>(link); });
        w.choose(6, 11);
        // "world" is chosen again after each command, so the next one works on the same five
        // characters whatever selection the last one left.
        for (const QString& command : commands) {
            w.run(command);
            w.choose(6, 11);
        }
        const QString html = w.html();
        QVERIFY2(html.contains(holds), qPrintable(html));
        if (lacks != QLatin1String("\x01"))
            QVERIFY2(!html.contains(lacks), qPrintable(html));
        // The words never change.
        QCOMPARE(w.editor->toPlainText(), QStringLiteral("Hello world"));
        // A refused link is shown as refused, and changes nothing.
        const bool refused = QTest::currentDataTag() == QByteArray("script link refused") || QTest::currentDataTag() == QByteArray("file link refused");
        // The count is checked for the other rows too: a command that begins to show a box where
        // none is due fails here.
        QCOMPARE(w.boxes.size(), refused ? 1 : 0);
        if (refused)
            QVERIFY(w.boxes[0].text.contains("cannot be a link"));
    }

    // Without a selection the address itself becomes the link's text, and what is typed after it
    // must stay outside the link.
    void linkWithNothingChosenInsertsTheAddress()
    {
        Window w;
        FormattingBar::setLinkAsker([](QWidget*, const QString&) { return std::optional<QString>("https://example.org"); });
        QTextCursor end(w.editor->document());
        end.movePosition(QTextCursor::End);
        w.editor->setTextCursor(end);
        w.editor->insertPlainText(" see ");
        w.run("actLink");
        w.editor->insertPlainText(" now");
        QCOMPARE(w.editor->toPlainText(), QStringLiteral("Hello world see https://example.org now"));
        QVERIFY2(w.html().contains("<a href=\"https://example.org\">https://example.org</a> now"), qPrintable(w.html()));
        // Asked again on the link, the present address is offered.
        QString offered;
        // Notes the address it is offered and returns no answer, as a user who cancels does.
        FormattingBar::setLinkAsker([&](QWidget*, const QString& current) {
            offered = current;
            return std::optional<QString>();
        });
        // "Hello world see " has 16 characters and the address 19, so the link runs from 16 to 35
        // and position 20 lies inside it. Nothing is chosen: the cursor alone has to be enough to
        // find the link.
        w.choose(20, 20);
        w.run("actLink");
        QCOMPARE(offered, QStringLiteral("https://example.org"));
    }

    void linkAddresses_data()
    {
        QTest::addColumn<QString>("typed");
        // An empty address means that the typed text is refused.
        QTest::addColumn<QString>("address");
        QTest::newRow("web") << "https://example.org/a" << "https://example.org/a";
        QTest::newRow("plain web") << "http://example.org" << "http://example.org";
        QTest::newRow("no scheme") << "www.example.org" << "https://www.example.org";
        QTest::newRow("mail") << "mailto:ann@example.org" << "mailto:ann@example.org";
        // Blanks around the address are dropped, unlike the blank inside one further down, which
        // refuses it. The @ without a scheme makes it a mail address.
        QTest::newRow("bare mail") << " ann@example.org " << "mailto:ann@example.org";
        QTest::newRow("script") << "javascript:alert(1)" << "";
        QTest::newRow("data") << "data:text/html,<b>x</b>" << "";
        QTest::newRow("file") << "file:///etc/passwd" << "";
        QTest::newRow("ftp") << "ftp://example.org" << "";
        QTest::newRow("blank inside") << "https://exa mple.org" << "";
        // A quote left in the address could end the href attribute early and let the rest be read
        // as another attribute.
        QTest::newRow("quote") << "https://example.org/\"onmouseover" << "";
        QTest::newRow("no host") << "https://" << "";
    }
    void linkAddresses()
    {
        QFETCH(QString, typed);
        QFETCH(QString, address);
        QCOMPARE(FormattingBar::linkAddress(typed), address);
    }

    // Using the bar turns Keep formatting on; turning it off over formatted
    // text says once that the message goes as plain text.
    void keepFormattingFollowsTheBar()
    {
        Window w;
        QVERIFY(!w.keepsFormatting());
        w.choose(0, 5);
        w.run("actUndo");
        QVERIFY(!w.keepsFormatting()); // undo formats nothing
        w.editor->setFocus();
        // "Hello" is still chosen from before, so the shortcut has text to make bold. It must tick
        // Keep formatting just as a command of the bar does.
        QTest::keyClick(w.editor, Qt::Key_B, Qt::ControlModifier);
        QVERIFY(w.keepsFormatting());
        QVERIFY(w.html().contains("font-weight:bold\">Hello</span>"));
        QVERIFY(w.boxes.isEmpty());

        w.control<QCheckBox>("chkFormatted")->setChecked(false);
        QCOMPARE(w.boxes.size(), 1);
        QVERIFY(w.boxes[0].text.startsWith("The message will go as plain text"));
        w.control<QCheckBox>("chkFormatted")->setChecked(true);
        // The boxes are counted over the whole life of the window, so a count that is still 1
        // shows that the second time off said nothing.
        w.control<QCheckBox>("chkFormatted")->setChecked(false);
        QCOMPARE(w.boxes.size(), 1);
    }

    // The text has no formatting that could be lost, so there is nothing to warn about.
    void plainTextSaysNothing()
    {
        Window w;
        w.control<QCheckBox>("chkFormatted")->setChecked(true);
        w.control<QCheckBox>("chkFormatted")->setChecked(false);
        QVERIFY(w.boxes.isEmpty());
    }

    // A picture comes into the text from Insert Picture, the clipboard or a
    // dropped picture file, once its alternative text is given; other
    // files are attached; a file that is not a picture is shown as such.
    void picturesComeIn_data()
    {
        // Names the way in; picturesComeIn branches on these words, and a word it does not know is
        // treated as "files".
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("answered"); // the alternative text is given
        QTest::addColumn<int>("pictures");
        QTest::addColumn<int>("attached");
        QTest::addColumn<QString>("box");
        QTest::newRow("Insert Picture") << "insert" << true << 1 << 0 << "";
        QTest::newRow("image on the clipboard") << "clipboard" << true << 1 << 0 << "";
        QTest::newRow("a browser's Copy Image") << "browser" << true << 1 << 0 << "";
        // Two files in one paste part ways: the photo goes into the text, the document to the
        // attachments.
        QTest::newRow("picture file and a document") << "files" << true << 1 << 1 << "";
        QTest::newRow("alternative text cancelled") << "insert" << false << 0 << 0 << "";
        // Only the beginning of the box's text is compared, so more may follow it.
        QTest::newRow("damaged picture file") << "damaged" << true << 0 << 0 << "The picture cannot be put in the message: It is not a picture";
    }

    void picturesComeIn()
    {
        QFETCH(QString, how);
        QFETCH(bool, answered);
        QFETCH(int, pictures);
        QFETCH(int, attached);
        QFETCH(QString, box);
        Window w;
        QTemporaryDir dir;
        QImage image(60, 30, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString photo = dir.filePath("photo.png");
        QVERIFY(image.save(photo));
        const QString document = dir.filePath("agenda.pdf");
        const QString damaged = dir.filePath("broken.jpg");
        // Both files get the same bytes. The .jpg therefore has the name of a picture but not the
        // content, and has to be refused for what it holds.
        for (const QString& path : {document, damaged}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("%PDF-1.4 not a picture");
        }
        QStringList suggested;
        MessageEditor::setAltTextAsker([&](QWidget*, const QString& suggestion) {
            suggested << suggestion;
            return answered ? std::optional<QString>("A green field") : std::nullopt;
        });
        FormattingBar::setPictureFileAsker([&](QWidget*) { return std::optional<QString>(how == "damaged" ? damaged : photo); });
        // The window's destructor clears only the link asker. The guard clears these two also when
        // a failed check leaves the test early, and it runs before the variables they refer to are
        // gone.
        const auto reset = qScopeGuard([] {
            MessageEditor::setAltTextAsker({});
            FormattingBar::setPictureFileAsker({});
        });
        // The picture goes in at the cursor, and the plain text expected below has it right after
        // "Hello world".
        w.editor->moveCursor(QTextCursor::End);
        if (how == "insert" || how == "damaged") {
            w.run("actPicture");
        } else {
            auto* mime = new QMimeData;
            if (how == "clipboard") {
                mime->setImageData(image);
            } else if (how == "browser") {
                // The same picture is offered in three forms: as image data, as HTML that points
                // to a web address, and as the address in plain text. Just one picture may come of
                // it, and no address in the text.
                mime->setImageData(image);
                mime->setHtml("<img src=\"https://example.org/photo.png\" alt=\"\">");
                mime->setText("https://example.org/photo.png");
            } else {
                mime->setUrls({QUrl::fromLocalFile(photo), QUrl::fromLocalFile(document)});
            }
            // The clipboard takes ownership of the data, so it is not deleted here.
            QGuiApplication::clipboard()->setMimeData(mime);
            w.editor->paste();
        }
        QCOMPARE(MessagePictures::inDocument(*w.editor->document()).size(), pictures);
        QCOMPARE(w.window->attachments().files().size(), attached);
        // Only a picture that really came in ticks Keep formatting; a cancelled question or a
        // damaged file leaves it off.
        QCOMPARE(w.keepsFormatting(), pictures > 0);
        // One question is expected for each picture, also when it is then cancelled, and none for
        // the document. A file suggests its name without the ending, "photo" for photo.png; image
        // data from the clipboard has no name to suggest.
        if (how != "damaged")
            QCOMPARE(suggested, QStringList{how == "clipboard" || how == "browser" ? QString() : QStringLiteral("photo")});
        if (pictures > 0)
            QCOMPARE(MessagePlainText::fromDocument(*w.editor->document()), QStringLiteral("Hello world[picture: A green field]"));
        QCOMPARE(w.boxes.isEmpty(), box.isEmpty());
        if (!box.isEmpty())
            QVERIFY2(w.boxes[0].text.startsWith(box), qPrintable(w.boxes[0].text));
    }

    // Text with images, pasted from elsewhere or loaded from an HTML file:
    // an image that can be read here becomes a picture of the message, one
    // that could only be fetched from elsewhere gives way to its
    // alternative text.
    void imagesOfPastedOrLoadedText_data()
    {
        QTest::addColumn<bool>("pasted");
        QTest::newRow("pasted") << true;
        QTest::newRow("HTML message file") << false;
    }

    void imagesOfPastedOrLoadedText()
    {
        QFETCH(bool, pasted);
        Window w;
        QTemporaryDir dir;
        QImage image(50, 20, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QVERIFY(image.save(dir.filePath("chart.png")));
        QFile bytes(dir.filePath("chart.png"));
        QVERIFY(bytes.open(QIODevice::ReadOnly));
        // Pasted text names the image by a full file address. The loaded file names it relative to
        // itself, and the folder passed to setMessageHtml tells where to look.
        const QString source = pasted ? QUrl::fromLocalFile(dir.filePath("chart.png")).toString() : QStringLiteral("chart.png");
        const QString html = "<p>See <img src=\"" + source + "\" alt=\"the chart\"> and "
                             "<img src=\"https://tracker.example/p.png\" alt=\"our logo\">.</p>";
        if (pasted) {
            w.editor->moveCursor(QTextCursor::End);
            auto* mime = new QMimeData;
            mime->setHtml(html);
            // The clipboard holds a plain version as well. If the editor took that one, both the
            // picture and the words "our logo" would be missing below.
            mime->setText("See and .");
            QGuiApplication::clipboard()->setMimeData(mime);
            w.editor->paste();
        } else {
            // The cast is not checked at run time: it relies on rtxtBody being a MessageEditor.
            static_cast<MessageEditor*>(w.editor)->setMessageHtml(html, dir.path());
        }
        const QList<MessagePictures::Picture> pictures = MessagePictures::inDocument(*w.editor->document());
        QCOMPARE(pictures.size(), 1);
        // The picture must keep the very bytes of the file, not a newly encoded copy.
        QCOMPARE(pictures[0].bytes, bytes.readAll());
        // Pasting adds to the end of "Hello world", while loading replaces the whole message, so
        // the expected text begins differently.
        QCOMPARE(MessagePlainText::fromDocument(*w.editor->document()),
                 QString(pasted ? "Hello world" : "") + "See [picture: the chart] and our logo.");
        // Nothing of the remote address may stay in the message, or a reader's mail program could
        // fetch the image from there.
        QVERIFY(!w.html().contains("tracker"));
    }

    // A picture 800 pixels wide shows whole in the narrow editor, and the
    // message keeps its size.
    void widePictureFitsTheEditor()
    {
        Window w;
        // The window has to be shown: in a hidden one isVisible() is false for the scroll bar in
        // any case, and the check below would prove nothing.
        w.window->show();
        QImage wide(800, 200, QImage::Format_RGB32);
        wide.fill(Qt::blue);
        QTextCursor cursor = w.editor->textCursor();
        cursor.movePosition(QTextCursor::End);
        MessagePictures::insert(cursor, MessagePictures::fromImage(wide).value(), "Wide");
        // Lets the waiting show, resize and layout events run before the width is measured.
        QCoreApplication::processEvents();
        const QSizeF laidOut = w.editor->document()->documentLayout()->documentSize();
        QVERIFY2(laidOut.width() <= w.editor->viewport()->width(), qPrintable(QString::number(laidOut.width())));
        QVERIFY(!w.editor->horizontalScrollBar()->isVisible());
        // Fitting is a matter of display only: the message still gives the full 800 by 200.
        QVERIFY(w.html().contains("width=\"800\" height=\"200\""));
    }

    // A command over text and a picture formats the text, never takes the picture.
    void commandsKeepPictures_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("clear formatting") << "actClearFormatting";
        QTest::newRow("normal size") << "actSizeNormal";
        QTest::newRow("large size") << "actSizeLarge";
        QTest::newRow("italic") << "actItalic";
        QTest::newRow("colour") << "actColourRed";
    }

    void commandsKeepPictures()
    {
        QFETCH(QString, command);
        Window w;
        QImage image(20, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        QTextCursor cursor = w.editor->textCursor();
        cursor.movePosition(QTextCursor::End);
        MessagePictures::insert(cursor, MessagePictures::fromImage(image).value(), "Red");
        // Makes "Hello" bold first, so that clearing the formatting has something to remove.
        w.choose(0, 5);
        w.run("actBold");
        // characterCount() includes the mark that ends the last paragraph. With 11 letters and
        // blanks, one character for the picture and that mark it is 13, so the last valid position
        // is 12, just after the picture.
        w.choose(0, w.editor->document()->characterCount() - 1);
        w.run(command);
        if (command == "actClearFormatting")
            QVERIFY2(!w.html().contains("font-weight"), qPrintable(w.html()));
        // A picture is a character with a format of its own, so a command that replaces formats
        // could leave the character and lose what it shows. Hence the count and the alternative
        // text are both checked.
        QCOMPARE(MessagePictures::inDocument(*w.editor->document()).size(), 1);
        QVERIFY(w.html().contains("alt=\"Red\""));
    }

    void shortcutsInTheEditor_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("holds");
        QTest::newRow("Ctrl+B") << int(Qt::Key_B) << "font-weight:bold\">world";
        QTest::newRow("Ctrl+I") << int(Qt::Key_I) << "font-style:italic\">world";
        QTest::newRow("Ctrl+U") << int(Qt::Key_U) << "text-decoration:underline\">world";
        QTest::newRow("Ctrl+K") << int(Qt::Key_K) << "<a href=\"https://example.org\">world";
    }
    void shortcutsInTheEditor()
    {
        QFETCH(int, key);
        QFETCH(QString, holds);
        Window w;
        // Needed by the Ctrl+K row, which asks for an address.
        FormattingBar::setLinkAsker([](QWidget*, const QString&) { return std::optional<QString>("https://example.org"); });
        w.editor->setFocus();
        w.choose(6, 11);
        QTest::keyClick(w.editor, static_cast<Qt::Key>(key), Qt::ControlModifier);
        QVERIFY2(w.html().contains(holds), qPrintable(w.html()));
    }

    // With nothing chosen, the shortcut styles what is typed next: on
    // before a run of words and off after it, the whole run keeps it.
    void shortcutsWithNothingChosenStyleWhatIsTypedNext_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("style");
        QTest::newRow("Ctrl+B") << int(Qt::Key_B) << "font-weight:bold";
        QTest::newRow("Ctrl+I") << int(Qt::Key_I) << "font-style:italic";
        QTest::newRow("Ctrl+U") << int(Qt::Key_U) << "text-decoration:underline";
    }
    void shortcutsWithNothingChosenStyleWhatIsTypedNext()
    {
        QFETCH(int, key);
        QFETCH(QString, style);
        Window w;
        // An empty editor lets the typed words be the whole paragraph, so the HTML can be compared
        // across the point where the style ends.
        w.editor->clear();
        w.editor->setFocus();
        QTest::keyClick(w.editor, static_cast<Qt::Key>(key), Qt::ControlModifier);
        QTest::keyClicks(w.editor, QStringLiteral("FFF GGG"));
        // The same key switches the style off at the cursor; the words already typed must keep it.
        QTest::keyClick(w.editor, static_cast<Qt::Key>(key), Qt::ControlModifier);
        QTest::keyClicks(w.editor, QStringLiteral(" HHH"));
        QCOMPARE(w.editor->toPlainText(), QStringLiteral("FFF GGG HHH"));
        const QString html = w.html();
        // One span has to hold both words and the blank between them, and close before the blank
        // that leads to HHH. A style lost at a blank would split the span and fail here.
        QVERIFY2(html.contains(style + QStringLiteral("\">FFF GGG</span> HHH")), qPrintable(html));
        QVERIFY(w.keepsFormatting());
    }
};

// Supplies main() with the application object that the widgets and the clipboard need, and runs
// the tests.
QTEST_MAIN(tst_Formatting)
#include "tst_formatting.moc"
