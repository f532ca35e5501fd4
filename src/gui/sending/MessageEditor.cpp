#include "gui/sending/MessageEditor.h"

#include <QResizeEvent>

MessageEditor::MessageEditor(QWidget* parent)
    : QTextEdit(parent)
{
}

void MessageEditor::setFooter(QWidget* footer)
{
    m_footer = footer;
    footer->setParent(this);
    setViewportMargins(0, 0, 0, footer->sizeHint().height());
    footer->show();
    placeFooter();
}

void MessageEditor::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    placeFooter();
}

void MessageEditor::placeFooter()
{
    if (!m_footer)
        return;
    // Between the text and the horizontal scroll bar, when there is one.
    const QRect text = viewport()->geometry();
    m_footer->setGeometry(text.left(), text.bottom() + 1, text.width(), viewportMargins().bottom());
}
