// Pictures in the message text: how they are read and scaled, how the
// formatted part names them and the plain text reads them.
#include "core/composing/MessageHtml.h"
#include "core/composing/MessagePictures.h"
#include "core/composing/MessagePlainText.h"
#include "TestEnvironment.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

namespace {

QImage drawing(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setBrush(QColor(0x20, 0x60, 0xc0));
    painter.drawEllipse(QRect(0, 0, width, height));
    return image;
}

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

class tst_MessagePictures : public QObject
{
    Q_OBJECT

private slots:
    void readAndScaled_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("keptAsIs");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QSize>("size");
        QTest::newRow("PNG within the width") << encoded(drawing(800, 90), "PNG") << true << QByteArray("image/png") << QSize(800, 90);
        QTest::newRow("JPEG within the width") << encoded(drawing(320, 200), "JPEG") << true << QByteArray("image/jpeg")
                                               << QSize(320, 200);
        // Qt writes no GIF: the smallest one there is, one pixel.
        const QByteArray gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01\x00\x00\x00\x00"
                             ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;", 43);
        QTest::newRow("GIF within the width") << gif << true << QByteArray("image/gif") << QSize(1, 1);
        QTest::newRow("wide PNG scaled down") << encoded(drawing(1601, 400), "PNG") << false << QByteArray("image/png")
                                              << QSize(800, 200);
        QTest::newRow("wide photograph stays JPEG") << encoded(drawing(2400, 1600), "JPEG") << false
                                                    << QByteArray("image/jpeg") << QSize(800, 533);
        QTest::newRow("BMP becomes PNG") << encoded(drawing(30, 20), "BMP") << false << QByteArray("image/png") << QSize(30, 20);
    }

    void readAndScaled()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, keptAsIs);
        QFETCH(QByteArray, type);
        QFETCH(QSize, size);
        const Result<MessagePictures::Picture> picture = MessagePictures::fromBytes(bytes);
        QVERIFY(picture.ok());
        QCOMPARE(picture->bytes == bytes, keptAsIs);
        QCOMPARE(picture->mimeType, type);
        QCOMPARE(picture->size, size);
        // What goes out is what was given for it.
        const QImage sent = QImage::fromData(picture->bytes);
        QCOMPARE(sent.size(), size);
        QVERIFY(MessagePictures::isPictureName(picture->name));
    }

    void notAPicture()
    {
        const Result<MessagePictures::Picture> text = MessagePictures::fromBytes("Dear Ann,\nhello\n");
        QVERIFY(!text.ok());
        QVERIFY2(text.failure().message.startsWith("It is not a picture Vardelo can read"), qPrintable(text.failure().message));
        QCOMPARE(MessagePictures::fromFile("/nonexistent/logo.png").failure().kind, Failure::Kind::Missing);
        QVERIFY(!MessagePictures::fromImage(QImage()).ok());
    }

    void pictureNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("digest") << "picture:0123456789abcdef" << true;
        QTest::newRow("no digest") << "picture:" << false;
        QTest::newRow("upper case") << "picture:ABCDEF" << false;
        QTest::newRow("a path") << "picture:../../etc/passwd" << false;
        QTest::newRow("a web address") << "https://tracker.example/p.png" << false;
        QTest::newRow("too long") << "picture:" + QString(65, 'a') << false;
    }

    void pictureNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QCOMPARE(MessagePictures::isPictureName(name), valid);
    }

    // The formatted part refers to each picture by the Content-ID of its
    // part, with its alternative text; the plain text reads it.
    void inTheTextAndTheParts()
    {
        const MessagePictures::Picture logo = MessagePictures::fromBytes(encoded(drawing(120, 60), "PNG")).value();
        const MessagePictures::Picture map = MessagePictures::fromBytes(encoded(drawing(200, 100), "JPEG")).value();
        QTextDocument document;
        QTextCursor cursor(&document);
        cursor.insertText("Dear {First Name}, our ");
        MessagePictures::insert(cursor, logo, "Club \"logo\" <new>");
        cursor.insertText(" and the way:\n");
        MessagePictures::insert(cursor, map, "  ");
        MessagePictures::insert(cursor, logo, "Club logo");
        // An image from elsewhere, as a pasted web page would hold: never sent.
        cursor.insertHtml("<img src=\"https://tracker.example/pixel.png\" alt=\"tracker\">");

        const QList<MessagePictures::Picture> pictures = MessagePictures::inDocument(document);
        QCOMPARE(pictures.size(), 2); // the logo once
        QCOMPARE(pictures[0].bytes, logo.bytes);
        QCOMPARE(pictures[1].bytes, map.bytes);
        QCOMPARE(pictures[1].mimeType, QByteArray("image/jpeg"));

        QCOMPARE(MessagePlainText::fromDocument(document),
                 QStringLiteral("Dear {First Name}, our [picture: Club \"logo\" <new>] and the way:\n[picture][picture: Club logo]"));

        const QString html = MessageHtml::fromDocument(document, Recipient{"b@x.org", "Bob", ""});
        const QString logoTag = "<img src=\"cid:" + QString::fromLatin1(MessagePictures::contentId(logo.name))
                                + "\" alt=\"Club &quot;logo&quot; &lt;new&gt;\" width=\"120\" height=\"60\" style=\"max-width:100%;height:auto\">";
        QVERIFY2(html.contains(logoTag), qPrintable(html));
        QVERIFY(html.contains("<img src=\"cid:" + QString::fromLatin1(MessagePictures::contentId(map.name)) + "\" alt=\"\""));
        QVERIFY(!html.contains("tracker"));
        QVERIFY(MessageHtml::hasFormatting(document));

        const QByteArray part = MessagePictures::part(logo, 1);
        QVERIFY2(part.startsWith("Content-Type: image/png;\r\n\tname=\"picture-1.png\"\r\nContent-Disposition: inline;"),
                 part.left(200).constData());
        QVERIFY(part.contains("\r\nContent-ID: <" + MessagePictures::contentId(logo.name) + ">\r\n"));
        QVERIFY(part.contains("\r\n\r\n" + logo.bytes.toBase64().left(76) + "\r\n"));
        QVERIFY(MessagePictures::part(map, 2).contains("name=\"picture-2.jpg\""));
    }

    void pastedPictureIsPng()
    {
        const Result<MessagePictures::Picture> pasted = MessagePictures::fromImage(drawing(1000, 500));
        QVERIFY(pasted.ok());
        QCOMPARE(pasted->mimeType, QByteArray("image/png"));
        QCOMPARE(pasted->size, QSize(800, 400));
        QCOMPARE(QImage::fromData(pasted->bytes, "PNG").size(), QSize(800, 400));
    }
};

QTEST_MAIN(tst_MessagePictures)
#include "tst_messagepictures.moc"
