#include "gui/sending/MessageEditor.h"

#include <QMimeData>
#include <QResizeEvent>
#include <QUrl>

QStringList MessageEditor::localFiles(const QMimeData* source)
{
    QStringList files;
    if (!source || !source->hasUrls())
        return files;
    for (const QUrl& url : source->urls()) {
        if (!url.isLocalFile())
            return {};
        files << url.toLocalFile();
    }
    return files;
}

MessageEditor::MessageEditor(QWidget* parent)
    : QTextEdit(parent)
{
}

void MessageEditor::setFooter(QWidget* footer)
{
    m_footer = footer;
    footer->setParent(this);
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
    placeFooter();
}

void MessageEditor::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    placeFooter();
}

void MessageEditor::placeFooter()
{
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
    return !localFiles(source).isEmpty() || QTextEdit::canInsertFromMimeData(source);
}

void MessageEditor::insertFromMimeData(const QMimeData* source)
{
    const QStringList files = localFiles(source);
    if (!files.isEmpty()) {
        emit filesDropped(files);
        return;
    }
    QTextEdit::insertFromMimeData(source);
}
