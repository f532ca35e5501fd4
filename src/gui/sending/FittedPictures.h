#pragma once

#include <QObject>
#include <QTextObjectInterface>

class QTextDocument;

// Draws the pictures of a document no wider than its text: a picture of
// 800 pixels shows whole in a narrow editor or preview, as a reader's mail
// program shows it in a narrow window. Only the drawing changes; the
// picture and its size in the document stay as they are.
class FittedPictures : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    // Takes over the drawing of the document's images; a child of its layout.
    static void install(QTextDocument* document);

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;

private:
    explicit FittedPictures(QObject* parent);
};
