#pragma once

#include <QTabWidget>

// A page control whose tabs share one row in equal widths (a fixed number of
// tabs per row) at a fixed tab height, as the window designs draw them.
class TabbedPages : public QTabWidget
{
    Q_OBJECT

public:
    TabbedPages(int tabsPerRow, int tabHeightPixels, QWidget* parent = nullptr);

    // Offset of a page's top-left corner from the control's own; designs
    // place page contents relative to the control, not the page.
    QPoint pageOffset() const;

signals:
    // The pages have their final place inside the control.
    void pagesPlaced();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};
