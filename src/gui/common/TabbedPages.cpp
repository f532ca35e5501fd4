/*
 * Gives the tabs equal widths through a tab bar of its own, which derives each tab's size from the
 * width of the whole control. A change of width makes the bar measure again. Showing and resizing
 * both end with pagesPlaced, sent after the base class has handled the event, so that a listener
 * reads a pageOffset that is up to date.
 */
#include "gui/common/TabbedPages.h"

#include <QResizeEvent>
#include <QTabBar>

namespace {

class EvenTabBar : public QTabBar
{
public:
    EvenTabBar(TabbedPages* pages, int tabsPerRow, int tabHeight)
        : QTabBar(pages)
        , m_pages(pages)
        , m_tabsPerRow(tabsPerRow)
        , m_tabHeight(tabHeight)
    {
        setExpanding(false);
        setUsesScrollButtons(false);
        setElideMode(Qt::ElideNone);
    }

protected:
    QSize tabSizeHint(int index) const override
    {
        // Whole pixels only: a control 500 wide with 3 tabs per row gives 166 each, and 2 are left
        // over. A control narrower than tabsPerRow gives 0 and falls back to Qt's own width.
        const int width = m_pages->width() / m_tabsPerRow;
        return QSize(width > 0 ? width : QTabBar::tabSizeHint(index).width(), m_tabHeight);
    }
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

private:
    TabbedPages* m_pages;
    int m_tabsPerRow;
    int m_tabHeight;
};

} // namespace

TabbedPages::TabbedPages(int tabsPerRow, int tabHeightPixels, QWidget* parent)
    : QTabWidget(parent)
{
    setTabBar(new EvenTabBar(this, tabsPerRow, tabHeightPixels));
}

QPoint TabbedPages::pageOffset() const
{
    const QWidget* page = currentWidget();
    return page ? page->mapTo(this, QPoint(0, 0)) : QPoint(0, 0);
}

void TabbedPages::showEvent(QShowEvent* event)
{
    QTabWidget::showEvent(event);
    emit pagesPlaced();
}

void TabbedPages::resizeEvent(QResizeEvent* event)
{
    // The tabs share the new width: the bar measures its tabs again when a
    // tab's text is set, and only then.
    if (event->oldSize().width() != event->size().width()) {
        for (int i = 0; i < count(); ++i)
            tabBar()->setTabText(i, tabBar()->tabText(i));
    }
    QTabWidget::resizeEvent(event);
    emit pagesPlaced();
}
