/*
 * Paints a list of one-line texts straight from a model, drawing just the rows in view. Program
 * changes (setCurrentRow, scrollToRow, inserted rows) record what is pending and start the refresh
 * timer; applyPending() later updates the scroll bars and then the position. Painting and
 * firstVisibleRow() call it first, so they do not work from a stale position, and the key and
 * mouse handlers repaint without waiting for the timer. The vertical scroll bar counts rows, the
 * horizontal one pixels.
 */
#include "gui/common/LineListBox.h"

#include <QAbstractItemModel>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace {
constexpr int Margin = 3;
}

LineListBox::LineListBox(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::StyledPanel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    takeFont();
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
    m_refresh.setSingleShot(true);
    m_refresh.setInterval(RefreshMs);
    connect(&m_refresh, &QTimer::timeout, this, [this] {
        applyPending();
        viewport()->update();
        announceCurrentLine();
    });
}

void LineListBox::announceCurrentLine()
{
    // A screen reader speaks the list's name and then its selected line.
    const QString line = m_current >= 0 ? text(m_current) : QString();
    if (line != accessibleDescription())
        setAccessibleDescription(line);
}

void LineListBox::scheduleRefresh()
{
    // A running timer is left alone: restarting it on each change would let a steady stream of
    // lines put off the refresh for as long as it lasts.
    if (!m_refresh.isActive())
        m_refresh.start();
}

void LineListBox::applyPending() const
{
    auto* self = const_cast<LineListBox*>(this);
    // The range must grow before the scrolling, because a scroll bar limits its value to its
    // range. With 10 rows in view and row 100 just added to 100 others, the value needed is 91,
    // but the old maximum is 90.
    if (m_scrollBarsStale) {
        m_scrollBarsStale = false;
        self->updateScrollBars();
    }
    if (m_scrollTarget >= 0) {
        const int row = m_scrollTarget;
        m_scrollTarget = -1;
        QScrollBar* bar = verticalScrollBar();
        const QSignalBlocker quiet(bar); // the refresh paints anyway
        if (row < bar->value())
            bar->setValue(row);
        else if (row >= bar->value() + visibleRowCount())
            bar->setValue(row - visibleRowCount() + 1);
    }
}

void LineListBox::setModel(QAbstractItemModel* model)
{
    if (m_model)
        m_model->disconnect(this);
    m_model = model;
    if (m_model) {
        connect(m_model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex& parent, int first, int last) {
                    if (!parent.isValid())
                        rowsInserted(first, last);
                });
        connect(m_model, &QAbstractItemModel::modelReset, this, &LineListBox::reset);
        // The removed rows may have held the widest line, so all widths are measured again; the
        // selection is cleared as well.
        connect(m_model, &QAbstractItemModel::rowsRemoved, this, &LineListBox::reset);
        connect(m_model, &QAbstractItemModel::dataChanged, viewport(), qOverload<>(&QWidget::update));
    }
    reset();
}

int LineListBox::rowCount() const
{
    return m_model ? m_model->rowCount() : 0;
}

void LineListBox::takeFont()
{
    m_lineFont = font();
    m_lineFont.setKerning(false);
    const QFontMetricsF metrics(m_lineFont);
    // One entry for each Latin-1 code, which lineWidth() adds up; the table is valid for the
    // current font only.
    for (std::size_t c = 0; c < m_advance.size(); ++c)
        m_advance[c] = metrics.horizontalAdvance(QChar(static_cast<char16_t>(c)));
}

int LineListBox::lineWidth(const QString& line) const
{
    // Shaping a line costs far more than the line itself; the log's lines
    // are mostly Latin-1, whose unkerned width is the sum of its advances.
    qreal width = 0;
    for (const QChar c : line) {
        const char16_t u = c.unicode();
        // One control character or code above Latin-1 sends the whole line to the slower
        // measurement by the font.
        if (u < 0x20 || (u >= 0x7f && u < 0xa0) || u > 0xff)
            return QFontMetrics(m_lineFont).horizontalAdvance(line);
        width += m_advance[u];
    }
    return static_cast<int>(std::ceil(width));
}

int LineListBox::lineHeight() const
{
    return fontMetrics().height() + 2;
}

QString LineListBox::text(int row) const
{
    return m_model->index(row, 0).data(Qt::DisplayRole).toString();
}

int LineListBox::firstVisibleRow() const
{
    applyPending();
    return verticalScrollBar()->value();
}

int LineListBox::visibleRowCount() const
{
    // Counts whole lines only, and at least one so that paging still moves in a tiny view. With a
    // height of 200 and lines of 17, (200 - 6) / 17 gives 11.
    return std::max(1, (viewport()->height() - 2 * Margin) / lineHeight());
}

void LineListBox::setCurrentRow(int row)
{
    // On an empty list both limits are -1, so the result is "no selection".
    row = std::clamp(row, -1, rowCount() - 1);
    if (row == m_current)
        return;
    m_current = row;
    scheduleRefresh();
}

void LineListBox::scrollToRow(int row)
{
    // Only the last target before a refresh counts, and a negative row means that no scrolling is
    // pending.
    m_scrollTarget = row;
    scheduleRefresh();
}

void LineListBox::rowsInserted(int first, int last)
{
    // Measures just the new rows; the widest line so far is kept, so the cost does not depend on
    // the length of the list.
    for (int row = first; row <= last; ++row)
        m_widest = std::max(m_widest, lineWidth(text(row)));
    // The selection stays on its line as rows arrive above it: with row 5 selected, inserting rows
    // 3 to 4 makes it row 7. A selection of -1 is below any first row and stays.
    if (m_current >= first)
        m_current += last - first + 1;
    m_scrollBarsStale = true;
    scheduleRefresh();
}

void LineListBox::reset()
{
    m_current = -1;
    m_widest = 0;
    for (int row = 0; row < rowCount(); ++row)
        m_widest = std::max(m_widest, lineWidth(text(row)));
    updateScrollBars();
    viewport()->update();
}

void LineListBox::updateScrollBars()
{
    QScrollBar* vertical = verticalScrollBar();
    // The largest value puts the last row at the bottom of the view: 100 rows with 11 in view give
    // 0 to 89.
    vertical->setRange(0, std::max(0, rowCount() - visibleRowCount()));
    vertical->setPageStep(visibleRowCount());
    vertical->setSingleStep(1);
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setRange(0, std::max(0, m_widest + 2 * Margin - viewport()->width()));
    horizontal->setPageStep(viewport()->width());
}

void LineListBox::paintEvent(QPaintEvent*)
{
    applyPending();
    QPainter painter(viewport());
    if (!m_model)
        return;
    painter.setFont(m_lineFont);
    const int height = lineHeight();
    const int first = firstVisibleRow();
    // Takes one row more than fit whole, for the line cut off at the bottom edge.
    const int last = std::min(rowCount() - 1, first + visibleRowCount());
    const int x = Margin - horizontalScrollBar()->value();
    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
    for (int row = first; row <= last; ++row) {
        const QRect line(0, Margin + (row - first) * height, viewport()->width(), height);
        if (row == m_current) {
            painter.fillRect(line, palette().brush(group, QPalette::Highlight));
            painter.setPen(palette().color(group, QPalette::HighlightedText));
        } else {
            painter.setPen(palette().color(group, QPalette::Text));
        }
        // Only the text moves with horizontal scrolling; the highlight above fills the full width
        // of the view.
        painter.drawText(line.adjusted(x, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text(row));
    }
}

void LineListBox::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void LineListBox::keyPressEvent(QKeyEvent* event)
{
    // With nothing selected, row starts at -1, so both Up and Down select row 0. Moves past the
    // end are cut to the last row below, which is -1 for an empty list.
    int row = m_current;
    switch (event->key()) {
    case Qt::Key_Up: row = std::max(0, row - 1); break;
    case Qt::Key_Down: row = row + 1; break;
    case Qt::Key_PageUp: row = std::max(0, row - visibleRowCount()); break;
    case Qt::Key_PageDown: row = row + visibleRowCount(); break;
    case Qt::Key_Home: row = 0; break;
    case Qt::Key_End: row = rowCount() - 1; break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    setCurrentRow(std::min(row, rowCount() - 1));
    scrollToRow(m_current);
    // Scrolls now instead of at the next refresh, so that the key's effect shows at once.
    applyPending();
    viewport()->update();
    announceCurrentLine();
}

void LineListBox::mousePressEvent(QMouseEvent* event)
{
    // Integer division rounds toward zero, so a click in the top margin counts as the first line
    // in view: with lines of 17, y = 1 gives -2 / 17 = 0. Clicks below the last row fail the check
    // and leave the selection alone.
    const int row = firstVisibleRow() + (event->position().toPoint().y() - Margin) / lineHeight();
    if (row >= 0 && row < rowCount()) {
        setCurrentRow(row);
        viewport()->update();
        announceCurrentLine();
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void LineListBox::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The advances must be taken anew before reset(), which measures each row with them.
        takeFont();
        reset();
    }
}
