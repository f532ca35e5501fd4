#include "core/composing/MessageHtml.h"
#include "core/composing/MessagePictures.h"
#include "core/composing/MessagePlainText.h"

#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

namespace {

// The editor's look: its own font, at its own size.
QFont editorFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(11);
    return font;
}

} // namespace

// What the two parts of a formatted message say: the plain text as mail
// programs write it, the HTML without the editor's own font.
class tst_MessageText : public QObject
{
    Q_OBJECT

private slots:
    void plainText_data()
    {
        QTest::addColumn<QString>("editor"); // the editor's content, as HTML
        QTest::addColumn<QString>("plain");
        QTest::newRow("bullets") << "<p>Bring:</p><ul><li>bread</li><li>wine</li></ul><p>Thanks</p>"
                                 << "Bring:\n\n- bread\n- wine\n\nThanks";
        QTest::newRow("numbers") << "<ol><li>one</li><li>two</li></ol>" << "1. one\n2. two";
        QTest::newRow("letters") << "<ol type=\"a\"><li>one</li><li>two</li></ol>" << "a. one\nb. two";
        QTest::newRow("nested list, indented")
            << "<ul><li>fruit<ul><li>apples</li></ul></li><li>bread</li></ul>" << "- fruit\n   - apples\n- bread";
        QTest::newRow("a line break in an item lines up")
            << "<ol><li>first<br>more</li></ol>" << "1. first\n   more";
        QTest::newRow("web link") << "<p>See <a href=\"https://example.org/x?a=1&amp;b=2\">our page</a>.</p>"
                                  << "See our page <https://example.org/x?a=1&b=2>.";
        QTest::newRow("link in parts of several formats")
            << "<p><a href=\"https://example.org/\"><b>our</b> page</a></p>" << "our page <https://example.org/>";
        QTest::newRow("mail link") << "<p><a href=\"mailto:ann@example.org\">write</a></p>"
                                   << "write <mailto:ann@example.org>";
        QTest::newRow("link that shows its address")
            << "<p><a href=\"https://example.org/\">example.org</a> <a href=\"mailto:ann@example.org\">ann@example.org</a></p>"
            << "example.org ann@example.org";
        QTest::newRow("two links side by side")
            << "<p><a href=\"https://a.example/\">A</a><a href=\"https://b.example/\">B</a></p>"
            << "A <https://a.example/>B <https://b.example/>";
        QTest::newRow("script link: its text alone") << "<p><a href=\"javascript:alert(1)\">click</a></p>" << "click";
        QTest::newRow("plain paragraphs as they are") << "<p>Dear {First Name},</p><p>a&nbsp;b<br>c</p>"
                                                      << "Dear {First Name},\n\na b\nc";
    }

    void plainText()
    {
        QFETCH(QString, editor);
        QFETCH(QString, plain);
        QTextDocument document;
        document.setHtml(editor);
        QCOMPARE(MessagePlainText::fromDocument(document), plain);
    }

    void pictureInAListItem()
    {
        QTextDocument document;
        document.setHtml("<ul><li>logo: </li></ul>");
        const Result<MessagePictures::Picture> picture = MessagePictures::fromImage(QImage(4, 4, QImage::Format_RGB32));
        QVERIFY(picture);
        QTextCursor cursor(&document);
        cursor.movePosition(QTextCursor::End);
        MessagePictures::insert(cursor, picture.value(), "Our logo");
        QCOMPARE(MessagePlainText::fromDocument(document), QStringLiteral("- logo: [picture: Our logo]"));
    }

    // The editor's font is for the screen: the body goes without one, and
    // a size the user chose is one against the text's own.
    void htmlCarriesOnlyChosenFonts_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QStringList>("has");
        QTest::addColumn<QStringList>("lacks");
        QTest::newRow("plain text") << "<p>Hello</p>" << QStringList{"<body>\n<p style=\"margin:12px 0 12px 0\">Hello</p>"}
                                    << QStringList{"font-family", "font-size", "pt"};
        QTest::newRow("a size chosen") << "<p>a <span style=\"font-size:22pt\">big</span> word</p>"
                                       << QStringList{"<span style=\"font-size:200%\">big</span>"} << QStringList{"pt"};
        QTest::newRow("a font chosen") << "<p><span style=\"font-family:'Courier New'\">mono</span></p>"
                                       << QStringList{"font-family:'Courier New'"} << QStringList{"DejaVu"};
        // A mailing kept when the editor wrote its font on the body: read
        // back, the font would stand on every word.
        QTest::newRow("kept with the editor's font on the body")
            << "<html><head></head><body style=\" font-family:'MS Sans Serif'; font-size:8.5pt; font-weight:400; "
               "font-style:normal;\"><p>Hello <b>you</b></p></body></html>"
            << QStringList{"<p style=\"margin:12px 0 12px 0\">Hello <span style=\"font-weight:bold\">you</span></p>"}
            << QStringList{"MS Sans Serif", "font-size", "font-family"};
    }

    void htmlCarriesOnlyChosenFonts()
    {
        QFETCH(QString, editor);
        QFETCH(QStringList, has);
        QFETCH(QStringList, lacks);
        QTextDocument document;
        document.setDefaultFont(editorFont());
        document.setHtml(MessageHtml::withoutDocumentFont(editor));
        const QString html = MessageHtml::fromDocument(document, Recipient{"b@x.org", "Bob", ""});
        for (const QString& part : has)
            QVERIFY2(html.contains(part), qPrintable(part + "\n--- in ---\n" + html));
        for (const QString& part : lacks)
            QVERIFY2(!html.contains(part), qPrintable(part + "\n--- in ---\n" + html));
    }

    // The room around a paragraph as the editor shows it: none between
    // typed lines, the loaded paragraphs' own, none inside a list.
    void paragraphSpacing()
    {
        QTextDocument document;
        document.setHtml("<p>Loaded</p><ul><li>one</li><li>two</li><li>three</li></ul>");
        QTextCursor cursor(&document);
        cursor.movePosition(QTextCursor::End);
        cursor.insertBlock(QTextBlockFormat());
        cursor.insertText("Typed\nlines");
        const QString html = MessageHtml::fromDocument(document, Recipient{"b@x.org", "Bob", ""});
        for (const char* part : {"<p style=\"margin:12px 0 12px 0\">Loaded</p>", "<li style=\"margin:12px 0 0 0\">one</li>",
                                 "<li style=\"margin:0\">two</li>", "<li style=\"margin:0 0 12px 0\">three</li>",
                                 "<p style=\"margin:0\">Typed</p>\n<p style=\"margin:0\">lines</p>"})
            QVERIFY2(html.contains(QLatin1String(part)), qPrintable(QLatin1String(part) + "\n--- in ---\n" + html));
        // The plain part likewise: an empty line where the editor shows room.
        QCOMPARE(MessagePlainText::fromDocument(document), QStringLiteral("Loaded\n\n- one\n- two\n- three\n\nTyped\nlines"));
    }

    // What the editor saves is read back with the same look, fonts the
    // user chose included.
    void savedTextKeepsChosenFonts()
    {
        QTextDocument document;
        document.setDefaultFont(editorFont());
        document.setHtml("<p>a <span style=\"font-family:'Courier New'; font-size:22pt\">mono</span></p>");
        QTextDocument again;
        again.setDefaultFont(editorFont());
        again.setHtml(MessageHtml::withoutDocumentFont(document.toHtml()));
        const QString html = MessageHtml::fromDocument(again, Recipient{"b@x.org", "Bob", ""});
        QVERIFY2(html.contains("<span style=\"font-family:'Courier New';font-size:200%\">mono</span>"), qPrintable(html));
        QVERIFY2(html.contains("<p style=\"margin:12px 0 12px 0\">a <span"), qPrintable(html));
    }
};

QTEST_MAIN(tst_MessageText)
#include "tst_messagetext.moc"
