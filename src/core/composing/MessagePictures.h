#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>

class QImage;
class QTextCursor;
class QTextDocument;
class QTextImageFormat;

// Pictures in the message text. The editor's document holds each picture
// as an image resource of its encoded bytes, named "picture:" and a digest
// of them; an image in the text refers to it by that name and carries its
// alternative text. In the formatted part a picture is an inline part the
// HTML refers to by Content-ID; in the plain text it is "[picture: ...]".
class MessagePictures
{
public:
    struct Picture
    {
        QString name;        // "picture:<digest>"
        QByteArray bytes;    // PNG, JPEG or GIF
        QByteArray mimeType; // "image/png", "image/jpeg", "image/gif"
        QSize size;          // in pixels
    };
    // Wider pictures are scaled down to this width when they are put in.
    static constexpr int WidestPicture = 800;

    static Result<Picture> fromFile(const QString& path);
    // PNG, JPEG and GIF keep their bytes unless they are too wide; any
    // other format Qt reads becomes PNG.
    static Result<Picture> fromBytes(const QByteArray& bytes);
    // A picture from the clipboard: PNG.
    static Result<Picture> fromImage(const QImage& image);

    // Puts the picture in the text at the cursor.
    static void insert(QTextCursor& cursor, const Picture& picture, const QString& alt);
    // Every picture the text shows, once each, in the order they appear.
    static QList<Picture> inDocument(const QTextDocument& document);
    // Gives the document the pictures its text names (a kept mailing).
    static void addTo(QTextDocument& document, const QList<Picture>& pictures);
    // The document's picture of that name; empty bytes when there is none.
    static Picture find(const QTextDocument& document, const QString& name);
    static bool isPictureName(const QString& name);
    // Whether the document holds a picture of that name (its bytes are not read).
    static bool holds(const QTextDocument& document, const QString& name);

    // "<digest>.picture@vardelo": the same for the same picture, so that
    // the HTML of every message and the parts made once for a batch agree.
    static QByteArray contentId(const QString& name);
    // The inline MIME part, numbered for its file name ("picture-1.png").
    static QByteArray part(const Picture& picture, int number);
    // The parts of them all, numbered in their order.
    static QList<QByteArray> parts(const QList<Picture>& pictures);
    static qint64 totalSize(const QList<Picture>& pictures);
    // How the picture stands in the plain text: "[picture: alternative
    // text]", in the mailing's language (empty: the program's); nothing for
    // an image that is not a picture of the message.
    static QString pictureText(const QTextDocument& document, const QTextImageFormat& format,
                               const QString& language = {});
};
