/*
 * Takes text, pictures and files into a rich-text message and keeps two optional strips placed
 * around the text. What is pasted or dropped is sorted three ways in insertFromMimeData: local
 * files, a lone picture, or text that Qt inserts and adoptImages then goes over. setMessageHtml
 * replaces the whole text and ends with the same adoptImages pass. On both ways a picture goes in
 * through MessagePictures::insert, after a question for its alternative text or, when adopted,
 * with the text it already has. The function that asks is shared by the editors of the process.
 */
#include "gui/sending/MessageEditor.h"

#include "gui/common/MessageBox.h"
#include "gui/sending/FittedPictures.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QInputDialog>
#include <QPixmap>
#include <QMimeData>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextImageFormat>
#include <QUrl>

namespace {

// Made at the first call, so an asker can be set before an editor exists.
MessageEditor::AltTextAsker& altTextAsker()
{
    static MessageEditor::AltTextAsker asker;
    return asker;
}

// Cancel gives nullopt, while OK on an empty box gives an empty string: the picture then still
// goes in, without alternative text.
std::optional<QString> askForAltText(QWidget* parent, const QString& suggested)
{
    if (altTextAsker())
        return altTextAsker()(parent, suggested);
    bool ok = false;
    const QString typed = QInputDialog::getText(
        parent, QCoreApplication::translate("MessageEditor", "Picture"),
        QCoreApplication::translate("MessageEditor", "Alternative text (read where pictures are not shown):"), QLineEdit::Normal,
        suggested, &ok);
    if (!ok)
        return std::nullopt;
    return typed;
}

} // namespace

// An empty function brings the input dialog back, since askForAltText tests the asker before
// calling it.
void MessageEditor::setAltTextAsker(AltTextAsker asker)
{
    altTextAsker() = std::move(asker);
}

// Goes by the last suffix alone and does not open the file: "Photo.JPG" is a picture, "a.png.zip"
// is not.
bool MessageEditor::isPictureFile(const QString& path)
{
    static const QStringList suffixes{QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                      QStringLiteral("gif"), QStringLiteral("bmp"), QStringLiteral("webp")};
    return suffixes.contains(QFileInfo(path).suffix().toLower());
}

bool MessageEditor::insertPicture(const Result<MessagePictures::Picture>& picture, const QString& suggestedAlt)
{
    // Tested before the question, so that nobody describes a picture that cannot go in.
    if (!picture) {
        MessageBox::ShowWarning(window(), QCoreApplication::translate("MessageEditor", "The picture cannot be put in the message: %1")
                                              .arg(picture.failure().message));
        return false;
    }
    const std::optional<QString> alt = askForAltText(window(), suggestedAlt);
    if (!alt)
        return false;
    // textCursor() hands out a copy; setTextCursor gives the editor the position at which the
    // insertion left it.
    QTextCursor cursor = textCursor();
    MessagePictures::insert(cursor, picture.value(), *alt);
    setTextCursor(cursor);
    emit pictureInserted();
    return true;
}

bool MessageEditor::insertPictureFile(const QString& path)
{
    // The file name up to its last dot is the suggestion: "team.photo.png" suggests "team.photo".
    return insertPicture(MessagePictures::fromFile(path), QFileInfo(path).completeBaseName());
}

QStringList MessageEditor::localFiles(const QMimeData* source)
{
    QStringList files;
    if (!source || !source->hasUrls())
        return files;
    for (const QUrl& url : source->urls()) {
        // One address that is not a local file empties the whole answer, and the caller then
        // treats the data as a picture or text.
        if (!url.isLocalFile())
            return {};
        files << url.toLocalFile();
    }
    return files;
}

MessageEditor::MessageEditor(QWidget* parent)
    : QTextEdit(parent)
{
    FittedPictures::install(document());
}

void MessageEditor::setFooter(QWidget* footer)
{
    m_footer = footer;
    footer->setParent(this);
    // The height is read from the size hint once, here. The top margin is passed on as it is, so
    // setHeader and setFooter can be called in either order; the margins must be set before
    // placeFooter, which reads them.
    setViewportMargins(0, viewportMargins().top(), 0, footer->sizeHint().height());
    footer->show();
    placeFooter();
}

void MessageEditor::setHeader(QWidget* header)
{
    m_header = header;
    header->setParent(this);
    setViewportMargins(0, header->sizeHint().height(), 0, viewportMargins().bottom());
    header->show();
    // Places both strips, in spite of its name.
    placeFooter();
}

void MessageEditor::resizeEvent(QResizeEvent* event)
{
    // The base class goes first: laying the text out again can bring or remove a scroll bar, which
    // changes the viewport measured in placeFooter.
    QTextEdit::resizeEvent(event);
    placeFooter();
}

void MessageEditor::placeFooter()
{
    // The strips lie in the margins, outside the viewport. With the viewport at y 31, 200 high,
    // and a top margin of 30, the header starts at 1. QRect::bottom() is the last row inside, 230,
    // so the footer starts at 231.
    const QRect text = viewport()->geometry();
    if (m_header)
        m_header->setGeometry(text.left(), text.top() - viewportMargins().top(), text.width(), viewportMargins().top());
    if (!m_footer)
        return;
    // Between the text and the horizontal scroll bar, when there is one.
    m_footer->setGeometry(text.left(), text.bottom() + 1, text.width(), viewportMargins().bottom());
}

bool MessageEditor::canInsertFromMimeData(const QMimeData* source) const
{
    // Has to say yes to whatever insertFromMimeData handles itself, or Qt would not pass it on.
    return !localFiles(source).isEmpty() || source->hasImage() || QTextEdit::canInsertFromMimeData(source);
}

void MessageEditor::insertFromMimeData(const QMimeData* source)
{
    // Picture files go in the text, other files are attached.
    QStringList files = localFiles(source);
    // Files come before other forms of the data, and the return keeps their paths from also going
    // in as text.
    if (!files.isEmpty()) {
        QStringList others;
        for (const QString& file : files) {
            // A picture that is cancelled or cannot be read ends the loop, so no question follows
            // for the pictures after it.
            if (!isPictureFile(file))
                others << file;
            else if (!insertPictureFile(file))
                break;
        }
        if (!others.isEmpty())
            emit filesDropped(others);
        return;
    }
    if (carriesPictureOnly(source)) {
        insertPicture(MessagePictures::fromImage(qvariant_cast<QImage>(source->imageData())), QString());
        return;
    }
    // A paste replaces the selection, whose start stays where it is. With 10 to 15 selected and 40
    // characters pasted, the range to look through is 10 to 50.
    const int from = textCursor().selectionStart();
    QTextEdit::insertFromMimeData(source);
    adoptImages(from, textCursor().position());
}

bool MessageEditor::carriesPictureOnly(const QMimeData* source)
{
    if (!source->hasImage())
        return false;
    // A browser's Copy Image adds the picture's address as text and HTML
    // holding nothing but the image: the picture is what was copied. Text
    // copied with a picture beside it is text.
    if (source->hasHtml()) {
        // An image stands in the plain text as one object replacement character; when nothing but
        // those and white space is left, the HTML held only images.
        QString text = QTextDocumentFragment::fromHtml(source->html()).toPlainText();
        return text.remove(QChar::ObjectReplacementCharacter).trimmed().isEmpty();
    }
    const QString text = source->text().trimmed();
    return text.isEmpty() || (!text.contains(QLatin1Char('\n')) && QUrl(text, QUrl::StrictMode).isValid()
                              && !QUrl(text).scheme().isEmpty());
}

void MessageEditor::setMessageHtml(const QString& html, const QString& folder)
{
    // The slash marks the folder as a directory: "pics/a.png" under "/mail/" becomes
    // "/mail/pics/a.png", while without it "mail" itself would be replaced. adoptImages resolves
    // names against this address.
    document()->setBaseUrl(QUrl::fromLocalFile(folder + QLatin1Char('/')));
    setHtml(html);
    // The character count includes the final paragraph mark, which is not part of the range.
    adoptImages(0, document()->characterCount() - 1);
}

// Works in two passes, first collecting and then replacing, because an edit during the walk would
// upset the block and fragment iterators.
void MessageEditor::adoptImages(int from, int to)
{
    struct Found
    {
        int position;
        QTextImageFormat format;
    };
    QList<Found> found;
    for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() < to; block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            const QTextImageFormat format = fragment.charFormat().toImageFormat();
            if (MessagePictures::holds(*document(), format.name()))
                continue;
            // Equal images side by side share one fragment, one character each, so each position
            // is noted. The fragment is cut to the range: one at 8 of length 4, with from at 10
            // and to at 14, gives 10 and 11.
            for (int p = std::max(from, fragment.position()); p < std::min(to, fragment.position() + fragment.length()); ++p)
                found.append({p, format});
        }
    }
    // Last first: a replacement changes the positions after it.
    QTextCursor cursor(document());
    // Makes the replacements a single undo step.
    cursor.beginEditBlock();
    for (auto it = found.crbegin(); it != found.crend(); ++it) {
        cursor.setPosition(it->position);
        cursor.setPosition(it->position + 1, QTextCursor::KeepAnchor);
        // A file here keeps its bytes; what the document holds otherwise
        // (a picture the clipboard carried) is encoded again.
        const QUrl url = document()->baseUrl().resolved(QUrl(it->format.name()));
        const QVariant resource = document()->resource(QTextDocument::ImageResource, QUrl(it->format.name()));
        Result<MessagePictures::Picture> picture =
            url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile() ? MessagePictures::fromFile(url.toLocalFile())
            : resource.typeId() == QMetaType::QImage  ? MessagePictures::fromImage(resource.value<QImage>())
            : resource.typeId() == QMetaType::QPixmap ? MessagePictures::fromImage(resource.value<QPixmap>().toImage())
                                                      : Result<MessagePictures::Picture>(Failure{});
        const QString alt = it->format.property(QTextFormat::ImageAltText).toString();
        if (!picture) {
            // Inserting over the selection removes the image even when its alternative text is
            // empty; simplified() turns line breaks into spaces, so the text stays in one
            // paragraph.
            cursor.insertText(alt.simplified());
            continue;
        }
        cursor.removeSelectedText();
        MessagePictures::insert(cursor, picture.value(), alt);
    }
    cursor.endEditBlock();
}
