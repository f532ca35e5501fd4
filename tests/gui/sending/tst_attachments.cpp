// Attachments and formatted messages as a recipient's mail program sees
// them: each batch goes to aiosmtpd, and every kept message is read by
// Python's standard MIME parser.
#include "gui/app/frmMain.h"
#include "gui/common/CommonDialog.h"
#include "gui/common/MessageBox.h"
#include "core/journal/DeliveryJournal.h"
#include "core/composing/MessageHtml.h"
#include "gui/sending/FormattingBar.h"
#include "gui/sending/MessageEditor.h"
#include "servers/AioSmtpd.h"
#include "TestEnvironment.h"
#include "ModalDriver.h"
#include "core/recipients/RecipientRows.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>
#include <QImage>
#include <QScopeGuard>
#include <QTextCursor>
#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QMenu>
#include <QtTest>

#include <memory>

namespace {

// The main window, filled in and ready to send to a server on this machine, with two recipients,
// so a batch gives two messages unless a test changes the list. The boxes shown are collected for
// the tests to check.
struct Program
{
    explicit Program(quint16 port)
        : window((TestEnvironment::skipSenderCheck(), std::make_unique<frmMain>()))
    {
        window->setProcessEnder([] {});
        // The observer holds a pointer to this object and is set for the whole program, not for
        // one window, so it must not outlive the object.
        MessageBox::setObserver([this](const MessageBox::Shown& box) { boxes << box; });
        window->show();
        field("txtEmail")->setText("ann@example.org");
        field("txtSMTPServer")->setText("127.0.0.1");
        field("txtSMTPPort")->setText(QString::number(port));
        field("txtSubject")->setText("Newsletter");
        // A window may start with a list kept from before; the number of messages the tests expect
        // depends on it being emptied.
        window->recipientList()->clear();
        window->AddToRecipientList("first@example.org", "Zoë", "Member");
        window->AddToRecipientList("second@example.org", "Bob", "Member");
    }
    // The hooks go before the members do. boxes is declared after window and so is destroyed
    // first; a box shown while the window closes would otherwise be added to a list that is gone.
    ~Program()
    {
        MessageBox::setObserver({});
        MessageBox::setAnswerer({});
        CommonDialog::setScript({});
    }
    QLineEdit* field(const char* name) { return window->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    QTextEdit* body() { return window->findChild<QTextEdit*>("rtxtBody"); }
    // Attaches files by way of the button, as a user does. The scripted dialog hands several paths
    // back as one text with a line each. Other kinds of dialog get no answer, and the script stays
    // in place until the next call or the destructor.
    void attach(const QStringList& paths)
    {
        CommonDialog::setScript([paths](CommonDialog::Mode mode, const QString&) {
            return mode == CommonDialog::Mode::OpenFiles ? std::optional<QString>(paths.join('\n')) : std::nullopt;
        });
        window->findChild<QPushButton*>("cmdAttach")->click();
    }
    // Relies on the Send button being disabled while a batch runs. True means only that it is
    // enabled again, which is also so after a batch that was refused, so callers check the boxes
    // and the server's messages as well.
    bool sendAndWait()
    {
        window->findChild<QPushButton*>("cmdSend")->click();
        return QTest::qWaitFor([this] { return window->findChild<QPushButton*>("cmdSend")->isEnabled(); }, 30000);
    }

    std::unique_ptr<frmMain> window;
    QList<MessageBox::Shown> boxes;
};

// Runs the parser script once for each message in the server's spool and gives back the JSON
// objects it prints. Output that is not JSON becomes an empty object, which the callers' checks
// then fail on. The order is that of the file names, so a test that needs to know the recipient
// reads "to".
QList<QJsonObject> structures(const AioSmtpd& server)
{
    QList<QJsonObject> out;
    const QFileInfoList files = QDir(server.spool()).entryInfoList({"*.eml"}, QDir::Files, QDir::Name);
    for (const QFileInfo& info : files) {
        QProcess parser;
        // Lets the script's error messages through to the test's own output.
        parser.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        parser.start("/usr/bin/python3", {QStringLiteral(VARDELO_TEST_SERVERS "/mime_structure.py"), info.filePath()});
        parser.waitForFinished(20000);
        out << QJsonDocument::fromJson(parser.readAllStandardOutput()).object();
    }
    return out;
}

// Ends the whole run on failure, since the usual check macros cannot return from a function that
// has a result. A name may contain a folder, but the folder has to exist already.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture");
    return path;
}

// A xorshift generator: the same size and seed always give the same bytes, so a failure can be
// repeated, and different seeds keep files from being mistaken for each other. The state must not
// be zero, as it would then stay zero; the small seeds used here keep it well away from that.
QByteArray someBytes(int size, int seed)
{
    QByteArray out(size, Qt::Uninitialized);
    quint32 x = 2463534242u + static_cast<quint32>(seed);
    for (char& c : out) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x);
    }
    return out;
}

} // namespace

class tst_Attachments : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each of its data rows, so no settings or
    // batches carry over from one row to the next.
    void init()
    {
        TestEnvironment::clearSettings();
        TestEnvironment::forgetBatches();
    }

    void structureAsReceived_data()
    {
        QTest::addColumn<bool>("formatted");
        QTest::addColumn<QStringList>("files"); // names; their bytes are made by the test
        // The expected structure as compact JSON: a part is its type as a string, a multipart is
        // an object with its type as the key and its parts, in order, as the array.
        QTest::addColumn<QString>("tree");
        // Names outside ASCII, with an apostrophe, or too long for one header line cannot stand in
        // the header as they are, so they test how names are encoded and folded.
        const QStringList three{"Programme d'été.pdf", "Ελληνικά notes.txt",
                                "a rather long name of a file that goes on and on, über alles 2026.csv"};
        QTest::newRow("plain") << false << QStringList() << "\"text/plain\"";
        QTest::newRow("plain, one attachment") << false << QStringList{"report.pdf"}
                                               << "{\"multipart/mixed\":[\"text/plain\",\"application/pdf\"]}";
        QTest::newRow("plain, three with non-ASCII names")
            << false << three
            << "{\"multipart/mixed\":[\"text/plain\",\"application/pdf\",\"text/plain\",\"text/csv\"]}";
        QTest::newRow("formatted") << true << QStringList()
                                   << "{\"multipart/alternative\":[\"text/plain\",\"text/html\"]}";
        QTest::newRow("formatted, attachments")
            << true << QStringList{"report.pdf", "Ελληνικά notes.txt"}
            << "{\"multipart/mixed\":[{\"multipart/alternative\":[\"text/plain\",\"text/html\"]},"
               "\"application/pdf\",\"text/plain\"]}";
    }

    // Sends one formatted body to two recipients, with and without files, then compares structure,
    // texts and attachment bytes with what the parser made of each message received.
    void structureAsReceived()
    {
        QFETCH(bool, formatted);
        QFETCH(QStringList, files);
        QFETCH(QString, tree);
        if (!AioSmtpd::available())
            QSKIP("aiosmtpd is not installed");
        AioSmtpd server;
        QVERIFY(server.start({}));
        QTemporaryDir dir;
        QStringList paths;
        QHash<QString, QByteArray> digests;
        for (qsizetype i = 0; i < files.size(); ++i) {
            // The sizes are 1000, 71000 and 141000 bytes for the first three files, before the PDF
            // heading is added. The position is also the seed.
            QByteArray bytes = someBytes(1000 + 70000 * static_cast<int>(i), static_cast<int>(i));
            if (files[i].endsWith(".pdf"))
                bytes.prepend("%PDF-1.4\n");
            paths << writeFile(dir, files[i], bytes);
            // Taken after the heading is put in front, so it covers the file just as it is on
            // disk.
            digests[files[i]] = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
        }
        Program program(server.port());
        // The body is the same for all rows; only the tick box below decides whether its
        // formatting is sent. The javascript link is there to be dropped while its text stays.
        program.body()->setHtml("<p>Dear {First Name},</p><p><b>Bold</b> <i>italic</i> "
                                "<span style=\"color:#ff0000\">red</span> "
                                "<a href=\"https://example.org/x?a=1&amp;b=2\">a link</a> "
                                "<a href=\"javascript:alert(1)\">no script</a> &lt;tag&gt; &amp;</p>"
                                "<ul><li>one</li><li>two</li></ul>");
        program.window->findChild<QCheckBox*>("chkFormatted")->setChecked(formatted);
        program.attach(paths);
        QVERIFY(program.sendAndWait());
        QVERIFY2(program.boxes.isEmpty(), qPrintable(program.boxes.value(0).text));
        // The button may be enabled again before the server has listed the last message, so this
        // is tried until it holds.
        QTRY_COMPARE(server.messages().size(), 2);

        const QList<QJsonObject> received = structures(server);
        QCOMPARE(received.size(), 2);
        for (const QJsonObject& m : received) {
            // The tree of a plain message is a bare string, which a QJsonDocument cannot hold, so
            // both sides are wrapped in an object before they are compared as text.
            QCOMPARE(QString::fromUtf8(QJsonDocument(QJsonObject{{"t", m["tree"]}}).toJson(QJsonDocument::Compact)),
                     "{\"t\":" + tree + "}");
            QCOMPARE(m["defects"].toArray().size(), 0);
            QVERIFY(m["length_matches"].toBool());
            QCOMPARE(m["mime_version"].toString(), QStringLiteral("1.0"));
            const QString plain = m["plain"].toString();
            // As mail programs write it: a link with its address, a list with its bullets.
            QVERIFY2(QString(plain).remove(u'\r').contains("Bold italic red a link <https://example.org/x?a=1&b=2> no script <tag> &\n\n- one\n- two"),
                     qPrintable(plain));
            // Each attachment's decoded bytes are the file's.
            const QJsonArray attachments = m["attachments"].toArray();
            QCOMPARE(attachments.size(), files.size());
            for (qsizetype i = 0; i < files.size(); ++i) {
                // Compared by position, so the files also have to arrive in the order they were
                // attached.
                const QJsonObject a = attachments[i].toObject();
                QCOMPARE(a["filename"].toString(), files[i]);
                QCOMPARE(a["sha256"].toString().toLatin1(), digests[files[i]]);
            }
            // Base64 lines in mail may have at most 76 characters, which hold 57 bytes. Even the
            // smallest file here fills many lines, so the longest must be exactly 76: longer
            // breaks the rule, shorter means the lines are not filled.
            if (!files.isEmpty())
                QCOMPARE(m["longest_base64_line"].toInt(), 76);
            const QString html = m["html"].toString();
            QCOMPARE(html.isEmpty(), !formatted);
            if (formatted) {
                QVERIFY2(html.contains("font-weight:bold\">Bold</span>"), qPrintable(html));
                QVERIFY(html.contains("font-style:italic\">italic</span>"));
                QVERIFY(html.contains("color:#ff0000\">red</span>"));
                QVERIFY(html.contains("<a href=\"https://example.org/x?a=1&amp;b=2\">"));
                QVERIFY(html.contains("&lt;tag&gt; &amp;"));
                QVERIFY(html.contains("<ul>") && html.contains("<li style=\"margin:12px 0 0 0\">one</li>"));
                // No script, no link that runs one, nothing fetched from elsewhere.
                QVERIFY(!html.contains("javascript", Qt::CaseInsensitive));
                QVERIFY(!html.contains("<script", Qt::CaseInsensitive));
                QVERIFY(!html.contains("src=", Qt::CaseInsensitive));
            }
        }
        // Merge fields are filled in both parts, for each recipient.
        QStringList greetings;
        for (const QJsonObject& m : received) {
            // The first line of the plain text, with the CR at its end trimmed off. In a formatted
            // message the same greeting must be in the HTML.
            const QString greeting = m["plain"].toString().section('\n', 0, 0).trimmed();
            greetings << greeting;
            if (formatted)
                QVERIFY2(m["html"].toString().contains(greeting), qPrintable(greeting));
        }
        // Sorted because the spool's file names need not follow the order of the list.
        greetings.sort();
        QCOMPARE(greetings, (QStringList{"Dear Bob,", "Dear Zoë,"}));
    }

    // Pictures put in with Insert Picture arrive as inline parts of a
    // multipart/related HTML part, the bytes as inserted (a picture wider
    // than 800 pixels scaled down), each named by the Content-ID the HTML
    // refers to; the plain text reads "[picture: ...]".
    void picturesArriveAsRelatedParts_data()
    {
        QTest::addColumn<bool>("formatted");
        QTest::addColumn<bool>("attached");
        QTest::addColumn<QString>("tree");
        QTest::newRow("formatted")
            << true << false
            << "{\"multipart/alternative\":[\"text/plain\",{\"multipart/related\":[\"text/html\",\"image/png\",\"image/png\"]}]}";
        QTest::newRow("formatted, with an attachment")
            << true << true
            << "{\"multipart/mixed\":[{\"multipart/alternative\":[\"text/plain\",{\"multipart/related\":"
               "[\"text/html\",\"image/png\",\"image/png\"]}]},\"application/pdf\"]}";
        // Without formatting there are no picture parts at all; the pictures are only mentioned in
        // the text.
        QTest::newRow("plain text only") << false << false << "\"text/plain\"";
    }

    void picturesArriveAsRelatedParts()
    {
        QFETCH(bool, formatted);
        QFETCH(bool, attached);
        QFETCH(QString, tree);
        if (!AioSmtpd::available())
            QSKIP("aiosmtpd is not installed");
        AioSmtpd server;
        QVERIFY(server.start({}));
        QTemporaryDir dir;
        // At 120 pixels this picture is under the limit of 800 and must arrive unchanged. The
        // other, 1600 by 100, is halved to 800 by 50.
        QImage small(120, 60, QImage::Format_RGB32);
        small.fill(QColor(0x20, 0x60, 0xc0));
        QImage wide(1600, 100, QImage::Format_RGB32);
        wide.fill(QColor(0xc0, 0x40, 0x20));
        // The picture is encoded in memory first, so that the digest compared later is of the very
        // bytes written to the file.
        QByteArray logoBytes;
        {
            QBuffer buffer(&logoBytes);
            buffer.open(QIODevice::WriteOnly);
            QVERIFY(small.save(&buffer, "PNG"));
        }
        const QString logo = writeFile(dir, "logo.png", logoBytes);
        const QString banner = dir.filePath("banner.png");
        QVERIFY(wide.save(banner, "PNG"));

        Program program(server.port());
        // There are two blanks between "new" and "at": the pictures go between them, so that each
        // side keeps one.
        program.body()->setPlainText("Dear {First Name},\n\nour new  at last.\n");
        QTextCursor cursor = program.body()->textCursor();
        // A paragraph break counts as one position in the document, as a line break does in the
        // string, so the string's length, 28, is the cursor position.
        cursor.setPosition(QStringLiteral("Dear {First Name},\n\nour new ").size());
        program.body()->setTextCursor(cursor);
        QStringList files{logo, banner};
        // Each call takes the next file: the logo for the first trigger, the banner for the
        // second. The list has just those two, so a third call would have nothing to take. The
        // lambda refers to the local list and must be reset before that is gone.
        FormattingBar::setPictureFileAsker([&files](QWidget*) { return std::optional<QString>(files.takeFirst()); });
        // The suggestion comes from the file's name, so logo.png ends up as "Our logo", the text
        // looked for in both parts of the message.
        MessageEditor::setAltTextAsker([](QWidget*, const QString& suggested) { return std::optional<QString>("Our " + suggested); });
        // Resets the hooks even when a check returns early. Being declared after the list of
        // files, the guard runs before that list is destroyed.
        const auto resetAskers = qScopeGuard([] {
            FormattingBar::setPictureFileAsker({});
            MessageEditor::setAltTextAsker({});
        });
        auto* insert = program.window->findChild<QAction*>("actPicture");
        insert->trigger();
        insert->trigger();
        auto* keep = program.window->findChild<QCheckBox*>("chkFormatted");
        // Inserting a picture has to tick the box by itself; only then does the test set it to
        // what the row asks for.
        QVERIFY(keep->isChecked()); // a picture is formatting
        keep->setChecked(formatted);
        // Boxes from the preparation do not matter here; from now on none may appear.
        program.boxes.clear();
        if (attached)
            program.attach({writeFile(dir, "agenda.pdf", "%PDF-1.4\n" + someBytes(5000, 1))});
        QVERIFY(program.sendAndWait());
        QVERIFY2(program.boxes.isEmpty(), qPrintable(program.boxes.value(0).text));
        QTRY_COMPARE(server.messages().size(), 2);

        const QByteArray logoDigest = QCryptographicHash::hash(logoBytes, QCryptographicHash::Sha256).toHex();
        // Both recipients' messages must pass the same checks, as nothing about the pictures
        // depends on the recipient.
        for (const QJsonObject& m : structures(server)) {
            QCOMPARE(QString::fromUtf8(QJsonDocument(QJsonObject{{"t", m["tree"]}}).toJson(QJsonDocument::Compact)),
                     "{\"t\":" + tree + "}");
            QCOMPARE(m["defects"].toArray().size(), 0);
            QVERIFY(m["length_matches"].toBool());
            // Both pictures stand at the cursor, in the order inserted, with nothing between them,
            // so the cursor must have moved past the first one.
            QVERIFY2(m["plain"].toString().contains("our new [picture: Our logo][picture: Our banner] at last."),
                     qPrintable(m["plain"].toString()));
            QCOMPARE(m["attachments"].toArray().size(), attached ? 1 : 0);
            const QJsonArray related = m["related"].toArray();
            // A plain message has been checked in full by now, as the rest looks at picture parts
            // and HTML.
            if (!formatted) {
                QVERIFY(related.isEmpty());
                continue;
            }
            QCOMPARE(related.size(), 2);
            const QJsonObject first = related[0].toObject();
            const QJsonObject second = related[1].toObject();
            // The same digest means the picture was passed on as it was and not encoded anew.
            QCOMPARE(first["sha256"].toString().toLatin1(), logoDigest);
            QCOMPARE(first["disposition"].toString(), QStringLiteral("inline"));
            // Parts are named by number, not after the user's file, which was logo.png.
            QCOMPARE(first["filename"].toString(), QStringLiteral("picture-1.png"));
            QCOMPARE(second["png_width"].toInt(), 800);
            const QString html = m["html"].toString();
            // The address in the HTML must be the Content-ID of this very part, or a mail program
            // would show no picture. Width and height are those of the picture sent.
            QVERIFY2(html.contains("<img src=\"cid:" + first["cid"].toString() + "\" alt=\"Our logo\" width=\"120\" height=\"60\" style=\"max-width:100%;height:auto\">"),
                     qPrintable(html));
            // The height follows the width: 100 * 800 / 1600 = 50.
            QVERIFY(html.contains("<img src=\"cid:" + second["cid"].toString() + "\" alt=\"Our banner\" width=\"800\" height=\"50\" style=\"max-width:100%;height:auto\">"));
            // With one ID for both, the second picture could not be told from the first.
            QVERIFY(first["cid"].toString() != second["cid"].toString());
        }
    }

    // The editor's formatting as HTML: what is kept, what is left out.
    void htmlOfTheEditor_data()
    {
        QTest::addColumn<QString>("editor");   // the editor's content, as HTML
        QTest::addColumn<QStringList>("has");  // in the message's HTML
        QTest::addColumn<QStringList>("lacks");
        QTest::newRow("numbered list, centred") << "<ol><li>one</li></ol><p align=\"center\">mid</p>"
                                                << QStringList{"<ol>\n<li style=\"margin:12px 0 12px 0\">one</li>\n</ol>",
                                                               "<p style=\"margin:12px 0 12px 0;text-align:center\">mid</p>"}
                                                << QStringList{"<ul>"};
        // The size is given relative to the document's default font, which the test sets to 10
        // points, so 20 points become 200%.
        QTest::newRow("fonts, sizes, underline, strike-out")
            << "<p><span style=\"font-family:Courier New\">mono</span> <span style=\"font-size:20pt\">big</span> "
               "<u>under</u> <s>gone</s></p>"
            << QStringList{"font-family:'Courier New'\">mono</span>", "font-size:200%\">big</span>",
                           "text-decoration:underline\">under</span>", "text-decoration:line-through\">gone</span>"}
            << QStringList();
        // A dropped link loses its address but keeps its text, now in a span. The mixed case of
        // "JavaScript" checks that the scheme is recognised however it is written.
        QTest::newRow("links: web and mail kept, others dropped")
            << "<p><a href=\"mailto:ann@example.org\">mail</a> <a href=\"file:///etc/passwd\">file</a> "
               "<a href=\"JavaScript:x()\">js</a></p>"
            << QStringList{"<a href=\"mailto:ann@example.org\">", ">file</span>", ">js</span>"}
            << QStringList{"file:", "javascript", "JavaScript"};
        // The first name used by the test is "<Bob & Co>", so a value filled in must be escaped
        // just as typed text is, or it would become markup.
        QTest::newRow("merge field escaped, picture left out")
            << "<p>Hi {First Name} <img src=\"https://tracker.example/pixel.png\"></p>"
            << QStringList{"Hi &lt;Bob &amp; Co&gt; "} << QStringList{"img", "tracker", "src="};
        QTest::newRow("line break inside a paragraph") << "<p>one<br>two</p>" << QStringList{"one<br>two"}
                                                       << QStringList();
    }

    // Calls the conversion directly, without window or server, so a failure here lies in
    // MessageHtml or in how Qt read the HTML, not in the sending.
    void htmlOfTheEditor()
    {
        QFETCH(QString, editor);
        QFETCH(QStringList, has);
        QFETCH(QStringList, lacks);
        QTextDocument document;
        QFont font = document.defaultFont();
        font.setPointSizeF(10); // a size chosen is written against it
        document.setDefaultFont(font);
        document.setHtml(editor);
        const QString html = MessageHtml::fromDocument(document, Recipient{"b@x.org", "<Bob & Co>", ""});
        QVERIFY(html.startsWith("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">"));
        // The whole HTML is put into the failure message, as the part looked for says little
        // alone.
        for (const QString& part : has)
            QVERIFY2(html.contains(part), qPrintable(part + "\n--- in ---\n" + html));
        for (const QString& part : lacks)
            QVERIFY2(!html.contains(part), qPrintable(part + "\n--- in ---\n" + html));
    }

    // At the designed size the line under the message fits beside Remove:
    // with long names, how many files and their size, never a cut line.
    void attachmentLineFitsItsRoom()
    {
        // Nothing is sent in this test, so no server is started and the port is only there to fill
        // the field.
        Program program(25);
        // The geometry compared below counts only once the page with the label is shown and laid
        // out, hence the page change and the wait for the window.
        program.window->findChild<QTabWidget*>("tabMail")->setCurrentIndex(0);
        QVERIFY(QTest::qWaitForWindowExposed(program.window.get()));
        QTemporaryDir dir;
        // 300,000 and 2,500,000 bytes make 2.8 MB, counted in millions. Both names are long, so
        // the line cannot show them and must fall back to the number of files.
        const QString a = writeFile(dir, "report-2027-quarter-one-final-version.pdf", QByteArray(300'000, 'a'));
        const QString b = writeFile(dir, "agenda-for-the-annual-general-meeting.pdf", QByteArray(2'500'000, 'b'));
        program.attach({a, b});
        auto* list = program.window->findChild<QLabel*>("lblAttachments");
        auto* remove = program.window->findChild<QToolButton*>("cmdRemoveAttachment");
        QVERIFY(remove->isVisible());
        QVERIFY(list->geometry().right() < remove->geometry().left());
        // Measures the text in the label's own font: a text wider than the contents would be cut
        // when drawn.
        QVERIFY2(list->fontMetrics().horizontalAdvance(list->text()) <= list->contentsRect().width(),
                 qPrintable(list->text()));
        QCOMPARE(list->text(), QStringLiteral("2 attachments · 2.8 MB in all"));
        // The tool tip has the names that the line has no room for.
        QVERIFY(list->toolTip().startsWith("report-2027-quarter-one-final-version.pdf (300 KB), agenda"));
    }

    void attachmentListShowsNamesSizesAndRemoves()
    {
        Program program(25);
        QTemporaryDir dir;
        const QString a = writeFile(dir, "a.txt", QByteArray(1500, 'a'));
        const QString b = writeFile(dir, "b.pdf", QByteArray(2'500'000, 'b'));
        program.attach({a, b});
        // Attaching a path again must change nothing: the list still has two files and the total
        // does not grow.
        program.attach({a}); // already there
        auto* list = program.window->findChild<QLabel*>("lblAttachments");
        // 1500 bytes are shown as 2 KB, and the total of 2,501,500 bytes as 2.5 MB.
        QCOMPARE(list->toolTip(), QStringLiteral("a.txt (2 KB), b.pdf (2.5 MB) · 2.5 MB in all"));
        QCOMPARE(program.window->attachments().files().size(), 2);
        auto* remove = program.window->findChild<QToolButton*>("cmdRemoveAttachment");
        // isHidden() asks whether the button itself was hidden, whereas isVisible() also depends
        // on the page and window around it.
        QVERIFY(!remove->isHidden());
        // The menu has an entry for each file, in order. Once a.txt is removed, b.pdf is the first
        // entry, so the same index is used again.
        remove->menu()->actions().at(0)->trigger();
        QCOMPARE(list->toolTip(), QStringLiteral("b.pdf (2.5 MB) · 2.5 MB in all"));
        remove->menu()->actions().at(0)->trigger();
        QCOMPARE(list->toolTip(), QStringLiteral("No attachments"));
        QVERIFY(remove->isHidden());
    }

    // Each recipient's own file, named by a field of the list (a name in
    // the chosen folder, or a whole path into it), arrives byte for byte beside the
    // shared attachment, at that recipient only; a row that names none gets
    // the shared one alone; the journal's results say which file went to whom.
    void ownFilesArriveAtTheirRecipientsOnly()
    {
        if (!AioSmtpd::available())
            QSKIP("aiosmtpd is not installed");
        AioSmtpd server;
        QVERIFY(server.start({}));
        QTemporaryDir dir;
        // writeFile() does not make folders, so these come first.
        QVERIFY(QDir(dir.path()).mkdir("invoices"));
        QVERIFY(QDir(dir.path()).mkdir("letters"));
        const QByteArray annBytes = "%PDF-1.4\n" + someBytes(90000, 7);
        const QByteArray bobBytes = "%PDF-1.4\n" + someBytes(3000, 8);
        writeFile(dir, "invoices/Zoë 0042.pdf", annBytes);
        // Bob's row gives this whole path, Zoë's a name relative to the folder, and Cy's nothing:
        // the three ways a row can be filled in.
        const QString bobPath = writeFile(dir, "letters/bob.pdf", bobBytes);
        const QString shared = writeFile(dir, "terms.txt", "Terms of membership\n");
        Program program(server.port());
        program.window->recipientList()->clear();
        RecipientRows rows;
        // The values in each row below follow the order of these names, so the second is the
        // invoice.
        rows.setFieldNames({"Company", "Invoice"});
        rows.append(u"zoe@example.org", u"Zoë", u"Lee", {"Lee & Sons", "invoices/Zoë 0042.pdf"});
        rows.append(u"bob@example.org", u"Bob", u"Ray", {"", bobPath});
        rows.append(u"cy@example.org", u"Cy", u"Fox", {"", ""});
        program.window->recipientList()->appendAll(std::move(rows));
        program.body()->setPlainText("Dear {First Name},\nyour invoice is attached.");
        program.attach({shared});
        // Chosen as a user does: Mailing, Attachment per Recipient...
        {
            // Set up before the dialog is opened, because the lambda has to work the dialog while
            // the trigger is still waiting for it to close.
            ModalDriver driver([&](QWidget* modal) {
                modal->findChild<QComboBox*>("cboField")->setCurrentText("Invoice");
                auto* folder = modal->findChild<QLineEdit*>("txtFolder");
                folder->setText(dir.path());
                // setText() does not emit editingFinished() as typing and leaving the field would,
                // so the dialog is told by hand to look for the files.
                emit folder->editingFinished();
                // Two of three, as Cy's row names no file. A failed check leaves only the lambda.
                QVERIFY2(modal->findChild<QLabel*>("lblFound")->text().startsWith("2 of 3 recipients' files are in place"),
                         qPrintable(modal->findChild<QLabel*>("lblFound")->text()));
                modal->findChild<QPushButton*>("cmdOK")->click();
            });
            program.window->findChild<QAction*>("actAttachmentPerRecipient")->trigger();
        }
        QCOMPARE(program.window->attachments().perRecipient(), (RecipientAttachment{"Invoice", dir.path()}));
        QVERIFY(program.window->findChild<QLabel*>("lblAttachments")->toolTip().contains("each recipient's own file from \"Invoice\""));
        // Preview lists each recipient's own file after the shared one.
        QList<QStringList> previewed;
        {
            ModalDriver preview([&](QWidget* modal) {
                auto* list = modal->findChild<QListWidget*>("lstAttachments");
                auto* next = modal->findChild<QPushButton*>("cmdNext");
                // The test message of the first recipient carries their file, to the user.
                modal->findChild<QPushButton*>("cmdSendTest")->click();
                // The dialog stays open until the server has the message, so that it is certain to
                // be counted before the batch.
                QVERIFY(QTest::qWaitFor([&] { return server.messages().size() == 1; }, 20000));
                for (int i = 0; i < 3; ++i) {
                    // The lines are read before Next is clicked, so the three passes see rows one,
                    // two and three.
                    QStringList lines;
                    for (int r = 0; r < list->count(); ++r)
                        lines << list->item(r)->text();
                    previewed << lines;
                    next->click();
                }
                modal->close();
            });
            program.window->findChild<QPushButton*>("cmdPreview")->click();
        }
        QCOMPARE(previewed.size(), 3);
        // The 9 bytes of the PDF heading make the files 90,009 and 3,009 bytes, shown as 90 KB and
        // 3 KB.
        QCOMPARE(previewed[0], (QStringList{"terms.txt (20 bytes)", QString::fromUtf8("Zoë 0042.pdf (90 KB, this recipient's own)")}));
        QCOMPARE(previewed[1], (QStringList{"terms.txt (20 bytes)", "bob.pdf (3 KB, this recipient's own)"}));
        QCOMPARE(previewed[2], (QStringList{"terms.txt (20 bytes)", "(no file of this recipient's own)"}));
        QTRY_COMPARE(program.boxes.size(), 1);
        QVERIFY2(program.boxes[0].text.startsWith("The test message for zoe@example.org"), qPrintable(program.boxes[0].text));
        // The test message's own box is expected; the batch that follows must show none.
        program.boxes.clear();
        QVERIFY(program.sendAndWait());
        QVERIFY2(program.boxes.isEmpty(), qPrintable(program.boxes.value(0).text));
        // The test message and one for each of the three recipients.
        QTRY_COMPARE(server.messages().size(), 4);

        const QByteArray sharedDigest = QCryptographicHash::hash("Terms of membership\n", QCryptographicHash::Sha256).toHex();
        QHash<QString, QJsonArray> byRecipient;
        for (const QJsonObject& m : structures(server)) {
            QCOMPARE(m["defects"].toArray().size(), 0);
            byRecipient.insert(m["to"].toString(), m["attachments"].toArray());
        }
        // Puts name and digest together, so one comparison covers which files came, in what order
        // and with what bytes.
        const auto names = [](const QJsonArray& attachments) {
            QStringList out;
            for (const QJsonValue& a : attachments)
                out << a["filename"].toString() + " " + a["sha256"].toString();
            return out;
        };
        const auto digest = [](const QByteArray& b) { return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex()); };
        const QString terms = "terms.txt " + QString::fromLatin1(sharedDigest);
        QCOMPARE(names(byRecipient.value("zoe@example.org")), (QStringList{terms, QString::fromUtf8("Zoë 0042.pdf ") + digest(annBytes)}));
        // The test message must carry the same files as the real one for the recipient it was made
        // for.
        QCOMPARE(names(byRecipient.value("ann@example.org")), names(byRecipient.value("zoe@example.org")));
        QCOMPARE(names(byRecipient.value("bob@example.org")), (QStringList{terms, "bob.pdf " + digest(bobBytes)}));
        // The shared file alone: nothing of the other recipients' may show up here.
        QCOMPARE(names(byRecipient.value("cy@example.org")), (QStringList{terms}));

        DeliveryJournal* journal = program.window->journal();
        QVERIFY(journal);
        // The latest batch has three results, so the test message is not among them.
        const QList<DeliveryJournal::Result> results = journal->results(journal->recentBatches(1).constFirst().id);
        QCOMPARE(results.size(), 3);
        // The journal has the full path, although the row only gave a name within the folder.
        QCOMPARE(results[0].attachment, dir.filePath(QString::fromUtf8("invoices/Zoë 0042.pdf")));
        QCOMPARE(results[1].attachment, bobPath);
        QCOMPARE(results[2].attachment, QString());
    }

    // Own files too large to be held for more than one message at a time
    // (each message is then the last one taken ahead) arrive whole, each at
    // its recipient, beside the shared file, in a batch that pipelines.
    void largeOwnFilesArriveWhole()
    {
        if (!AioSmtpd::available())
            QSKIP("aiosmtpd is not installed");
        AioSmtpd server;
        QVERIFY(server.start({}));
        QTemporaryDir dir;
        const QString shared = writeFile(dir, "terms.txt", "Terms of membership\n");
        Program program(server.port());
        program.window->recipientList()->clear();
        RecipientRows rows;
        rows.setFieldNames({"Invoice"});
        QHash<QString, QString> expected;
        const auto digest = [](const QByteArray& b) { return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex()); };
        for (int i = 0; i < 4; ++i) {
            const QString name = QStringLiteral("invoice%1.pdf").arg(i);
            // Sizes and seeds differ from file to file, so a file that is cut short, swapped or
            // mixed with its neighbour has another digest.
            const QByteArray bytes = "%PDF-1.4\n" + someBytes(400000 + 1000 * i, 20 + i);
            writeFile(dir, name, bytes);
            const QString to = QStringLiteral("m%1@example.org").arg(i);
            rows.append(to, u"M", u"", {name});
            // Written just as the loop over the received messages writes it below: the shared file
            // first, then the recipient's own.
            expected.insert(to, "terms.txt " + digest("Terms of membership\n") + " | " + name + " " + digest(bytes));
        }
        program.window->recipientList()->appendAll(std::move(rows));
        program.body()->setPlainText("Dear {First Name},\nyour invoice is attached.");
        program.attach({shared});
        {
            ModalDriver driver([&](QWidget* modal) {
                modal->findChild<QComboBox*>("cboField")->setCurrentText("Invoice");
                auto* folder = modal->findChild<QLineEdit*>("txtFolder");
                folder->setText(dir.path());
                emit folder->editingFinished();
                modal->findChild<QPushButton*>("cmdOK")->click();
            });
            program.window->findChild<QAction*>("actAttachmentPerRecipient")->trigger();
        }
        QVERIFY(program.sendAndWait());
        QVERIFY2(program.boxes.isEmpty(), qPrintable(program.boxes.value(0).text));
        QTRY_COMPARE(server.messages().size(), 4);
        QHash<QString, QString> arrived;
        for (const QJsonObject& m : structures(server)) {
            QCOMPARE(m["defects"].toArray().size(), 0);
            QStringList names;
            for (const QJsonValue& a : m["attachments"].toArray())
                names << a["filename"].toString() + " " + a["sha256"].toString();
            arrived.insert(m["to"].toString(), names.join(" | "));
        }
        // Comparing the whole tables also finds a recipient who got nothing, a file sent to the
        // wrong one, and a file too many.
        QCOMPARE(arrived, expected);
    }

    // A row whose file is missing stops the batch before its first message:
    // the box names the row, the Recipients page shows, nothing goes out.
    void missingOwnFileStopsTheBatchBeforeTheFirstMessage()
    {
        if (!AioSmtpd::available())
            QSKIP("aiosmtpd is not installed");
        AioSmtpd server;
        QVERIFY(server.start({}));
        QTemporaryDir dir;
        // Only the first row's file is made; b.pdf stays missing. The bad row comes second, to
        // show that even the good one before it is not sent.
        writeFile(dir, "a.pdf", "%PDF-1.4\n");
        Program program(server.port());
        program.window->recipientList()->clear();
        RecipientRows rows;
        rows.setFieldNames({"Invoice"});
        rows.append(u"a@example.org", u"A", u"One", {"a.pdf"});
        rows.append(u"b@example.org", u"B", u"Two", {"b.pdf"});
        program.window->recipientList()->appendAll(std::move(rows));
        program.body()->setPlainText("Hello");
        ModalDriver driver([&](QWidget* modal) {
            modal->findChild<QComboBox*>("cboField")->setCurrentText("Invoice");
            // The dialog can be accepted with a file missing, so it is the check at Send that has
            // to find it.
            modal->findChild<QLineEdit*>("txtFolder")->setText(dir.path());
            modal->findChild<QPushButton*>("cmdOK")->click();
        });
        program.window->findChild<QAction*>("actAttachmentPerRecipient")->trigger();
        // Clicked directly, without waiting: the refusal is complete, box included, when the click
        // returns.
        program.window->findChild<QPushButton*>("cmdSend")->click();
        QCOMPARE(program.boxes.size(), 1);
        QVERIFY2(program.boxes[0].text.startsWith("1 recipient's own attachment (field \"Invoice\") cannot be used, so nothing was sent:"),
                 qPrintable(program.boxes[0].text));
        QVERIFY(program.boxes[0].text.contains("Row 2, b@example.org: \"b.pdf\" not found"));
        QCOMPARE(program.window->findChild<QTabWidget*>("tabMail")->currentIndex(), int(frmMain::RecipientsPage));
        QVERIFY(program.window->findChild<QPushButton*>("cmdSend")->isEnabled());
        // Gives a message sent by mistake time to reach the server; without it, the count of 0
        // could simply be too early.
        QTest::qWait(200);
        QCOMPARE(server.messages().size(), 0);
    }

    // Each row has the way the file is spoilt and the start of the box that must appear.
    void unreadableOrLargeAttachmentsStopTheBatchFirst_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("box");
        QTest::newRow("vanished") << "vanished" << "The attachment \"";
        QTest::newRow("over 10 MB, review") << "large" << "The attachments come to 10.5 MB.";
    }

    void unreadableOrLargeAttachmentsStopTheBatchFirst()
    {
        QFETCH(QString, kind);
        QFETCH(QString, box);
        if (!AioSmtpd::available())
            QSKIP("aiosmtpd is not installed");
        AioSmtpd server;
        QVERIFY(server.start({}));
        QTemporaryDir dir;
        // 10,500,000 bytes are just over the limit and are shown as 10.5 MB; the other case needs
        // only a file that can be attached.
        const QString path = writeFile(dir, "gone.pdf", kind == "large" ? QByteArray(10'500'000, 'x') : QByteArray("x"));
        Program program(server.port());
        program.body()->setPlainText("Hello");
        program.attach({path});
        // Removed after it was attached, so the loss can only be noticed when Send is clicked.
        if (kind == "vanished")
            QFile::remove(path);
        // The destructor of Program clears this answer again, so it does not reach the next test.
        MessageBox::setAnswerer([](const MessageBox::Shown&) { return false; }); // Review
        program.window->findChild<QPushButton*>("cmdSend")->click();
        QCOMPARE(program.boxes.size(), 1);
        QVERIFY2(program.boxes[0].text.startsWith(box), qPrintable(program.boxes[0].text));
        if (kind == "vanished")
            QVERIFY(program.boxes[0].text.contains("gone.pdf\" cannot be read: it no longer exists. Nothing was sent"));
        QVERIFY(program.window->findChild<QPushButton*>("cmdSend")->isEnabled());
        QTest::qWait(200);
        QCOMPARE(server.messages().size(), 0);
        // The status log is empty too, so the batch was stopped before it had anything to report.
        QCOMPARE(program.window->statusLog()->count(), 0);
    }
};

QTEST_MAIN(tst_Attachments)
#include "tst_attachments.moc"
