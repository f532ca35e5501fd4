// What a batch's messages are made from: the mailing as it was at Send,
// made into each recipient's message exactly as the preview and the test
// message make theirs, with that recipient's own file read for it alone.
#include "core/batch/BatchMessages.h"
#include "core/composing/MessagePictures.h"
#include "core/composing/MessagePlainText.h"
#include "core/composing/OutgoingMessage.h"
#include "smtp/DateClock.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QtTest>

namespace {

// A formatted text of one kind, as the editor makes it.
void write(QTextDocument& document, const QString& kind)
{
    QTextCursor cursor(&document);
    if (kind == "first paragraph centred") {
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        cursor.setBlockFormat(centred);
        cursor.insertText(QStringLiteral("Dear {First Name},"));
        cursor.insertBlock(QTextBlockFormat());
        cursor.insertText(QStringLiteral("the choir meets on Friday."));
    } else if (kind == "a list first") {
        cursor.createList(QTextListFormat::ListDecimal);
        cursor.insertText(QStringLiteral("sopranos"));
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("altos"));
        cursor.insertBlock(QTextBlockFormat());
        cursor.insertText(QStringLiteral("{If Company}From {Company}{Else}Bye{End If}"));
    } else if (kind == "sizes, a font and a link") {
        document.setDefaultFont(QFont(QStringLiteral("Serif"), 15));
        QTextCharFormat big;
        big.setFontPointSize(30);
        big.setFontFamilies({QStringLiteral("Monospace")});
        cursor.insertText(QStringLiteral("Big"), big);
        QTextCharFormat link;
        link.setAnchor(true);
        link.setAnchorHref(QStringLiteral("https://example.org/choir"));
        link.setFontUnderline(true);
        cursor.insertText(QStringLiteral(" the choir's page"), link);
        QTextCharFormat red;
        red.setForeground(Qt::red);
        red.setFontItalic(true);
        cursor.insertText(QStringLiteral(" {Last Name}"), red);
    } else if (kind == "a picture") {
        QImage image(24, 12, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const Result<MessagePictures::Picture> picture = MessagePictures::fromImage(image);
        QVERIFY(picture.ok());
        cursor.insertText(QStringLiteral("Our logo: "));
        MessagePictures::insert(cursor, picture.value(), QStringLiteral("Acme"));
        cursor.insertText(QStringLiteral(" for {First Name}"));
    }
}

MailingContent contentOf(const QTextDocument& document)
{
    return MailingContent{QStringLiteral("News for {First Name}"), MessagePlainText::fromDocument(document), &document,
                          QStringLiteral("ann@example.org"), QStringLiteral("Ann"), QStringLiteral("The Choir"),
                          Unsubscribe{}, QByteArray(), QStringLiteral("choir@example.org")};
}

// A message as the preview makes it from the content as it is.
struct Made
{
    HeaderList headers;
    QString body;
    QString html;
};

Made expected(const MailingContent& content, const Recipient& recipient)
{
    Made made;
    made.body = OutgoingMessage::build(made.headers, made.html, content, recipient, QStringLiteral("ann@example.org"),
                                       recipient.email, QStringLiteral("Bob Stone"), DateClock::now());
    return made;
}

// The header fields but those that carry the moment the message was made.
QStringList timeless(const HeaderList& headers)
{
    QStringList out;
    for (const HeaderList::Header& header : headers.entries()) {
        if (!HeaderList::sameName(header.name, QStringLiteral("Date"))
            && !HeaderList::sameName(header.name, QStringLiteral("Message-Id")))
            out << header.name + QStringLiteral(": ") + header.value;
    }
    return out;
}

const Recipient bob{QStringLiteral("bob@example.org"), QStringLiteral("Bob"), QStringLiteral("Stone"),
                    {QStringLiteral("Company"), QStringLiteral("Invoice")}, {QStringLiteral("Acme"), QString()}};

} // namespace

class tst_BatchMessages : public QObject
{
    Q_OBJECT

private slots:
    // The batch's copy of the formatted text gives every recipient what
    // the editor's own document gives, and stays what it was at Send when
    // the document changes afterwards.
    void madeFromTheMailingAtSend_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("plain text only") << "";
        QTest::newRow("first paragraph centred") << "first paragraph centred";
        QTest::newRow("a list first") << "a list first";
        QTest::newRow("sizes, a font and a link") << "sizes, a font and a link";
        QTest::newRow("a picture") << "a picture";
    }

    void madeFromTheMailingAtSend()
    {
        QFETCH(QString, kind);
        QTextDocument document;
        if (kind.isEmpty())
            document.setPlainText(QStringLiteral("Dear {First Name},\nthe choir meets on Friday."));
        else
            write(document, kind);
        MailingContent content = contentOf(document);
        if (kind.isEmpty())
            content.formatted = nullptr;
        const Made before = expected(content, bob);
        const BatchMessages messages(content, {}, {});

        // The editor's document changes after Send.
        QTextCursor cursor(&document);
        cursor.movePosition(QTextCursor::End);
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("Written later."));
        QTextBlockFormat right;
        right.setAlignment(Qt::AlignRight);
        QTextCursor(&document).setBlockFormat(right);
        QVERIFY(kind.isEmpty() || expected(contentOf(document), bob).html != before.html);

        HeaderList headers;
        const Result<BatchMessages::Message> made = messages.make(headers, bob, QStringLiteral("ann@example.org"));
        QVERIFY(made.ok());
        QCOMPARE(made->body, before.body);
        QCOMPARE(made->html, before.html);
        QCOMPARE(timeless(headers), timeless(before.headers));
        QVERIFY(headers.value(QStringLiteral("Message-Id")).endsWith(QStringLiteral("ann@example.org>")));
        QCOMPARE(kind.isEmpty(), made->html.isEmpty());
    }

    // The parts every message carries, then the recipient's own file, read
    // for that message; a file that cannot be read fails that message with
    // the reason, and the next recipient's is made as before.
    void ownFileReadForEachMessage()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("0042.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Invoice 42\n");
        file.close();
        const RecipientAttachment own{QStringLiteral("Invoice"), dir.path()};
        const QList<QByteArray> shared{QByteArrayLiteral("shared part")};
        const QList<QByteArray> pictures{QByteArrayLiteral("picture part")};
        QTextDocument document;
        document.setPlainText(QStringLiteral("Hello"));
        const BatchMessages messages(contentOf(document), shared, pictures, own);
        QCOMPARE(messages.ownFile(), own);

        Recipient withFile = bob;
        withFile.fieldValues = {QStringLiteral("Acme"), QStringLiteral("0042.txt")};
        Recipient missing = bob;
        missing.fieldValues = {QStringLiteral("Acme"), QStringLiteral("0043.txt")};
        HeaderList headers;
        const Result<BatchMessages::Message> first = messages.make(headers, withFile, QStringLiteral("ann@example.org"));
        QVERIFY(first.ok());
        const Result<QByteArray> part = own.partFor(withFile);
        QVERIFY(part.ok());
        // The shared file for every message, the own file with this one alone.
        QCOMPARE(first->attachmentParts, (QList<QByteArray>{shared[0]}));
        QCOMPARE(first->ownParts, (QList<QByteArray>{part.value()}));
        QCOMPARE(first->relatedParts, pictures);

        const Result<BatchMessages::Message> second = messages.make(headers, missing, QStringLiteral("ann@example.org"));
        QVERIFY(!second.ok());
        QVERIFY2(second.failure().message.contains(QStringLiteral("\"0043.txt\"")), qPrintable(second.failure().message));

        // A copy shares the mailing; none has no message to make.
        const BatchMessages copy = messages;
        QVERIFY(copy.make(headers, withFile, QStringLiteral("ann@example.org")).ok());
        QVERIFY(!BatchMessages().make(headers, withFile, QStringLiteral("ann@example.org")).ok());
    }
};

QTEST_MAIN(tst_BatchMessages)
#include "tst_batchmessages.moc"
