#pragma once

#include "core/composing/MessagePictures.h"

#include <QPointer>
#include <QTextEdit>

#include <functional>
#include <optional>

class QMimeData;

// The message editor of the Mail page, with room over and under the text,
// inside its frame, for a line each (the formatting commands above; the
// attachments and the formatting option below): the editor keeps its place
// and size on the page.
class MessageEditor : public QTextEdit
{
    Q_OBJECT

public:
    // The size the text is shown at; the sizes of the formatting commands
    // are relative to it.
    static constexpr qreal TextPointSize = 11;

    explicit MessageEditor(QWidget* parent = nullptr);
    // The line under the text; the editor takes it as its child.
    void setFooter(QWidget* footer);
    // The line over the text; the editor takes it as its child.
    void setHeader(QWidget* header);
    // The local files a drag or a paste carries; nothing when it carries
    // anything else too.
    static QStringList localFiles(const QMimeData* source);
    static bool isPictureFile(const QString& path);
    // Whether a paste or drop is a picture alone (put in as one), not text.
    static bool carriesPictureOnly(const QMimeData* source);

    // Asks for a picture's alternative text, given a suggestion; nothing for Cancel.
    using AltTextAsker = std::function<std::optional<QString>(QWidget* parent, const QString& suggested)>;
    static void setAltTextAsker(AltTextAsker asker);
    // Puts the picture in at the cursor once its alternative text is given;
    // says why when it cannot be read. False when nothing was put in.
    bool insertPicture(const Result<MessagePictures::Picture>& picture, const QString& suggestedAlt);
    bool insertPictureFile(const QString& path);
    // An HTML message file's text; the pictures it shows from its folder
    // become pictures of the message.
    void setMessageHtml(const QString& html, const QString& folder);

signals:
    // Local files dropped or pasted on the text, other than pictures.
    void filesDropped(const QStringList& files);
    void pictureInserted();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void placeFooter();
    // Images between from and to that are not pictures of the message (a
    // pasted web page's, an HTML file's): those that can be read here
    // become pictures; the others, which could only be fetched from
    // elsewhere, give way to their alternative text.
    void adoptImages(int from, int to);

    QPointer<QWidget> m_footer;
    QPointer<QWidget> m_header;
};
