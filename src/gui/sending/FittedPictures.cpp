/*
 * Stands in for the layout's own handling of image objects: the layout asks intrinsicSize() how
 * much room a picture takes, then passes a rectangle to drawObject() for painting. Both get the
 * picture through pixmapOf(), which caches what imageOf() decodes from the document's resources.
 * Neither changes a format in the document.
 */
#include "gui/sending/FittedPictures.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

namespace {

QImage imageOf(QTextDocument* document, const QString& name)
{
    const QVariant resource = document->resource(QTextDocument::ImageResource, QUrl(name));
    if (resource.typeId() == QMetaType::QImage)
        return resource.value<QImage>();
    if (resource.typeId() == QMetaType::QPixmap)
        return resource.value<QPixmap>().toImage();
    if (resource.typeId() == QMetaType::QByteArray)
        return QImage::fromData(resource.toByteArray());
    return {};
}

// Decoded once per picture and document, not at every paint.
QPixmap pixmapOf(QTextDocument* document, const QString& name)
{
    // The cache serves the whole application, so the document's address keeps equal names in two
    // documents apart.
    const QString key = QStringLiteral("vardelo-fitted:%1:%2").arg(quintptr(document)).arg(name);
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = QPixmap::fromImage(imageOf(document, name));
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}

} // namespace

FittedPictures::FittedPictures(QObject* parent)
    : QObject(parent)
{
}

void FittedPictures::install(QTextDocument* document)
{
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    // Handlers belong to one layout; a document given another layout needs install() again.
    layout->registerHandler(QTextFormat::ImageObject, new FittedPictures(layout));
}

QSizeF FittedPictures::intrinsicSize(QTextDocument* document, int, const QTextFormat& format)
{
    const QTextImageFormat image = format.toImageFormat();
    QSizeF size(image.width(), image.height());
    // A missing side follows from the picture's own proportions: 800 by 600 with only a width of
    // 400 set becomes 400 by 300.
    if (size.width() <= 0 || size.height() <= 0) {
        const QSizeF natural = pixmapOf(document, image.name()).size();
        if (size.width() > 0 && natural.width() > 0)
            size = QSizeF(size.width(), natural.height() * size.width() / natural.width());
        else if (size.height() > 0 && natural.height() > 0)
            size = QSizeF(natural.width() * size.height() / natural.height(), size.height());
        else
            size = natural;
    }
    if (size.isEmpty())
        return QSizeF(16, 16); // a picture that cannot be read still takes a place
    // With a text width of 320 and a margin of 4 the room is 320 - 8 - 4 = 308, so 800 by 600
    // shrinks to 308 by 231. Without a text width the room is 0 and nothing shrinks.
    const qreal room = document->textWidth() > 0 ? document->textWidth() - 2 * document->documentMargin() - 4 : 0;
    if (room > 16 && size.width() > room)
        size = QSizeF(room, size.height() * room / size.width());
    return size;
}

void FittedPictures::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int,
                                const QTextFormat& format)
{
    const QPixmap pixmap = pixmapOf(document, format.toImageFormat().name());
    if (pixmap.isNull()) {
        // One pixel less each way, as the outline's right and bottom lines would otherwise fall
        // just outside the rectangle.
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(rect, pixmap, pixmap.rect());
    painter->restore();
}
