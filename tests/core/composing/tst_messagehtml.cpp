// The formatted part with conditional text: markers and fields are read in
// the document's text as a whole, the runs are cut at the same places, and
// the HTML of every branch is well-formed.
#include "core/composing/MergeTemplate.h"
#include "core/composing/MessageHtml.h"
#include "core/composing/MessagePictures.h"

#include <QImage>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QtTest>

namespace {

// A document from a small markup: "\n" starts a paragraph, "- " at its
// start makes it an item of the one bullet list, "*" turns bold on and off.
void write(QTextDocument& document, const QString& markup)
{
    QTextCursor cursor(&document);
    QTextList* list = nullptr;
    bool bold = false;
    const QStringList lines = markup.split(QLatin1Char('\n'));
    for (qsizetype l = 0; l < lines.size(); ++l) {
        QString line = lines[l];
        if (l > 0)
            cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        if (line.startsWith(QLatin1String("- "))) {
            line = line.mid(2);
            if (!list)
                list = cursor.createList(QTextListFormat::ListDisc);
            else
                list->add(cursor.block());
        }
        for (const QChar c : line) {
            if (c == u'*') {
                bold = !bold;
                continue;
            }
            QTextCharFormat format;
            if (bold)
                format.setFontWeight(QFont::Bold);
            cursor.insertText(QString(c), format);
        }
    }
}

// The paragraphs and lists between <body> and </body>, a line each.
QString body(const QString& html)
{
    const qsizetype start = html.indexOf(QLatin1String(">\n"), html.indexOf(QLatin1String("<body"))) + 2;
    return html.mid(start, html.indexOf(QLatin1String("</body>")) - start).trimmed();
}

// Every tag opened is closed, in order (the void elements aside).
bool wellFormed(const QString& html)
{
    static const QRegularExpression tag(QStringLiteral("<(/?)([a-zA-Z!]+)[^>]*>"));
    static const QStringList voids{"br", "img", "meta", "!DOCTYPE"};
    QStringList open;
    for (const QRegularExpressionMatch& m : tag.globalMatch(html)) {
        const QString name = m.captured(2);
        if (voids.contains(name))
            continue;
        if (m.captured(1).isEmpty())
            open << name;
        else if (open.isEmpty() || open.takeLast() != name)
            return false;
    }
    return open.isEmpty();
}

Recipient withFields(const QString& first, const QString& company)
{
    Recipient r{"r@example.org", first, "Lee"};
    r.fieldNames = QStringList{"Company"};
    r.fieldValues = QStringList{company};
    return r;
}

const QString P = QStringLiteral("<p style=\"margin:0\">");
const QString B = QStringLiteral("<span style=\"font-weight:bold\">");

} // namespace

class tst_MessageHtml : public QObject
{
    Q_OBJECT

private slots:
    // Ann has the company "Acme", Bob none.
    void conditionsInTheFormattedText_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("forAnn");
        QTest::addColumn<QString>("forBob");
        QTest::newRow("a marker that crosses bold") << "Hi {If *Comp*any}there{End If}!" << P + "Hi there!</p>" << P + "Hi !</p>";
        QTest::newRow("a field that crosses bold: the format where it starts")
            << "Dear {First *Na*me}, *{Com*pany}" << P + "Dear Ann, " + B + "Acme</span></p>" << P + "Dear Bob, " + B + "</span></p>";
        QTest::newRow("a branch cut inside bold") << "*Hello{If Company} friends{End If}!*" << P + B + "Hello friends!</span></p>"
                                                  << P + B + "Hello!</span></p>";
        QTest::newRow("a branch across paragraphs joins them")
            << "A{If Company} one\ntwo{End If} three" << P + "A one</p>\n" + P + "two three</p>" << P + "A three</p>";
        QTest::newRow("lines of markers alone go whole")
            << "Hi\n{If Company}\n*{Company}*\n{Else}\nall\n{End If}\nBye" << P + "Hi</p>\n" + P + B + "Acme</span></p>\n" + P + "Bye</p>"
            << P + "Hi</p>\n" + P + "all</p>\n" + P + "Bye</p>";
        QTest::newRow("items of a list")
            << "Intro\n{If Company}\n- for {Company}\n{End If}\n- for all"
            << P + "Intro</p>\n<ul>\n<li style=\"margin:0\">for Acme</li>\n<li style=\"margin:0\">for all</li>\n</ul>"
            << P + "Intro</p>\n<ul>\n<li style=\"margin:0\">for all</li>\n</ul>";
        QTest::newRow("text that looks like HTML stays text")
            << "a < b {If Company}& <i>{Else}\"x\"{End If}" << P + "a &lt; b &amp; &lt;i&gt;</p>" << P + "a &lt; b &quot;x&quot;</p>";
        QTest::newRow("all of it in a branch not taken")
            << "{If Company}\n*Only* for {Company}\n{End If}" << P + B + "Only</span> for Acme</p>\n" + P + "<br></p>"
            << P + "<br></p>";
    }

    void conditionsInTheFormattedText()
    {
        QFETCH(QString, markup);
        QFETCH(QString, forAnn);
        QFETCH(QString, forBob);
        QTextDocument document;
        write(document, markup);
        QVERIFY(!MergeTemplate::check(MessageHtml::mergeText(document), {"Company"}));
        for (const auto& [recipient, expected] : {std::pair{withFields("Ann", "Acme"), forAnn}, std::pair{withFields("Bob", ""), forBob}}) {
            const QString html = MessageHtml::fromDocument(document, recipient);
            QVERIFY2(wellFormed(html), qPrintable(html));
            QCOMPARE(body(html), expected);
            // The formatted part reads as the document's text, filled in.
            QTextDocument shown;
            shown.setHtml(html);
            QCOMPARE(shown.toPlainText().trimmed(),
                     MergeTemplate::fill(MessageHtml::mergeText(document), recipient).trimmed());
        }
    }

    void aPictureGoesWithItsBranch()
    {
        QTextDocument document;
        QTextCursor cursor(&document);
        cursor.insertText(QStringLiteral("Logo:{If Company}"));
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        const Result<MessagePictures::Picture> picture = MessagePictures::fromImage(image);
        QVERIFY(picture);
        MessagePictures::insert(cursor, picture.value(), QStringLiteral("Acme"));
        cursor.insertText(QStringLiteral("{End If}."));
        QVERIFY(MessageHtml::fromDocument(document, withFields("Ann", "Acme")).contains(QLatin1String("<img src=\"cid:")));
        QCOMPARE(body(MessageHtml::fromDocument(document, withFields("Bob", ""))), P + "Logo:.</p>");
    }

    void mergeTextKeepsThePositions()
    {
        // Each character of the text at its place in the document, so that
        // the pieces cut the runs where they are.
        QTextDocument document;
        write(document, "a*b*\n\nc{If X}");
        QTextCursor cursor(&document);
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QString(QChar::LineSeparator) + QStringLiteral("{End If}"));
        const QString text = MessageHtml::mergeText(document);
        QCOMPARE(text, QStringLiteral("ab\n\nc{If X}\n{End If}"));
        QCOMPARE(text.size(), document.characterCount() - 1);
    }
};

QTEST_MAIN(tst_MessageHtml)
#include "tst_messagehtml.moc"
