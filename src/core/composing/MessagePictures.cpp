#include "core/composing/MessagePictures.h"
#include "core/composing/MailingLanguage.h"

#include "smtp/MimeAttachment.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

namespace {

const QLatin1StringView NamePrefix("picture:");

QString nameOf(const QByteArray& bytes)
{
    return NamePrefix + QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(32));
}

// What the bytes are and how large, without decoding them: an empty type
// when they are not PNG, JPEG or GIF.
std::pair<QByteArray, QSize> typeOf(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format().toLower();
    if (format != "png" && format != "jpeg" && format != "gif")
        return {};
    return {"image/" + format, reader.size()};
}

Result<MessagePictures::Picture> encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (qstrcmp(format, "jpeg") == 0)
        writer.setQuality(90);
    if (!writer.write(image))
        return Failure{Failure::Kind::Other, writer.errorString()};
    return MessagePictures::Picture{nameOf(bytes), bytes, QByteArray("image/") + format, image.size()};
}

QString pictureWords(const QString& alt, const QString& language)
{
    const QString text = alt.simplified();
    return text.isEmpty() ? MailingLanguage::translate(language, "MessagePictures", QT_TRANSLATE_NOOP("MessagePictures", "[picture]"))
                          : MailingLanguage::translate(language, "MessagePictures",
                                                       QT_TRANSLATE_NOOP("MessagePictures", "[picture: %1]"))
                                .arg(text);
}

} // namespace

Result<MessagePictures::Picture> MessagePictures::fromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure{file.exists() ? Failure::Kind::Unreadable : Failure::Kind::Missing, file.errorString()};
    return fromBytes(file.readAll());
}

Result<MessagePictures::Picture> MessagePictures::fromBytes(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QByteArray format = reader.format().toLower();
    QImage image = reader.read();
    if (image.isNull()) {
        return Failure{Failure::Kind::Unreadable,
                       QCoreApplication::translate("MessagePictures", "It is not a picture Vardelo can read (%1).")
                           .arg(reader.errorString())};
    }
    const bool keptFormat = format == "png" || format == "jpeg" || format == "gif";
    if (image.width() <= WidestPicture && keptFormat)
        return Picture{nameOf(bytes), bytes, "image/" + format, image.size()};
    if (image.width() > WidestPicture)
        image = image.scaledToWidth(WidestPicture, Qt::SmoothTransformation);
    // A photograph stays a JPEG; anything else becomes PNG, which loses nothing.
    return encoded(image, format == "jpeg" && !image.hasAlphaChannel() ? "jpeg" : "png");
}

Result<MessagePictures::Picture> MessagePictures::fromImage(const QImage& image)
{
    if (image.isNull())
        return Failure{Failure::Kind::Unreadable, QCoreApplication::translate("MessagePictures", "The picture is empty.")};
    return encoded(image.width() > WidestPicture ? image.scaledToWidth(WidestPicture, Qt::SmoothTransformation) : image,
                   "png");
}

bool MessagePictures::isPictureName(const QString& name)
{
    if (!name.startsWith(NamePrefix) || name.size() == NamePrefix.size() || name.size() > NamePrefix.size() + 64)
        return false;
    for (const QChar c : QStringView(name).mid(NamePrefix.size()))
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    return true;
}

void MessagePictures::insert(QTextCursor& cursor, const Picture& picture, const QString& alt)
{
    cursor.document()->addResource(QTextDocument::ImageResource, QUrl(picture.name), picture.bytes);
    QTextImageFormat format;
    format.setName(picture.name);
    format.setWidth(picture.size.width());
    format.setHeight(picture.size.height());
    format.setProperty(QTextFormat::ImageAltText, alt.simplified());
    cursor.insertImage(format);
}

bool MessagePictures::holds(const QTextDocument& document, const QString& name)
{
    return isPictureName(name)
           && document.resource(QTextDocument::ImageResource, QUrl(name)).typeId() == QMetaType::QByteArray;
}

MessagePictures::Picture MessagePictures::find(const QTextDocument& document, const QString& name)
{
    if (!holds(document, name))
        return {};
    const QByteArray bytes = document.resource(QTextDocument::ImageResource, QUrl(name)).toByteArray();
    const auto [type, size] = typeOf(bytes);
    if (type.isEmpty())
        return {};
    return Picture{name, bytes, type, size};
}

QList<MessagePictures::Picture> MessagePictures::inDocument(const QTextDocument& document)
{
    QList<Picture> pictures;
    QSet<QString> seen;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QString name = format.toImageFormat().name();
            if (seen.contains(name))
                continue;
            seen.insert(name);
            Picture picture = find(document, name);
            if (!picture.bytes.isEmpty())
                pictures.append(std::move(picture));
        }
    }
    return pictures;
}

void MessagePictures::addTo(QTextDocument& document, const QList<Picture>& pictures)
{
    for (const Picture& picture : pictures)
        if (isPictureName(picture.name))
            document.addResource(QTextDocument::ImageResource, QUrl(picture.name), picture.bytes);
}

QByteArray MessagePictures::contentId(const QString& name)
{
    return QStringView(name).mid(NamePrefix.size()).toLatin1() + ".picture@vardelo";
}

QByteArray MessagePictures::part(const Picture& picture, int number)
{
    const QString fileName = QStringLiteral("picture-%1.%2")
                                 .arg(number)
                                 .arg(QString::fromLatin1(picture.mimeType.mid(6) == "jpeg" ? "jpg" : picture.mimeType.mid(6)));
    QByteArray part = "Content-Type: " + picture.mimeType + MimeAttachment::parameter("name", fileName) + "\r\n";
    part += "Content-Disposition: inline" + MimeAttachment::parameter("filename", fileName) + "\r\n";
    part += "Content-ID: <" + contentId(picture.name) + ">\r\n";
    part += "Content-Transfer-Encoding: base64\r\n\r\n";
    MimeAttachment::appendBase64Lines(part, picture.bytes);
    return part;
}

QList<QByteArray> MessagePictures::parts(const QList<Picture>& pictures)
{
    QList<QByteArray> out;
    for (qsizetype i = 0; i < pictures.size(); ++i)
        out.append(part(pictures[i], int(i) + 1));
    return out;
}

qint64 MessagePictures::totalSize(const QList<Picture>& pictures)
{
    qint64 total = 0;
    for (const Picture& picture : pictures)
        total += picture.bytes.size();
    return total;
}

QString MessagePictures::pictureText(const QTextDocument& document, const QTextImageFormat& format,
                                     const QString& language)
{
    // An image that is not a picture of the message cannot be sent: nothing.
    return holds(document, format.name()) ? pictureWords(format.property(QTextFormat::ImageAltText).toString(), language) : QString();
}
