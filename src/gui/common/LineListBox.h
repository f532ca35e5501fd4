#pragma once

#include <QAbstractScrollArea>
#include <QPointer>
#include <QTimer>

#include <array>

class QAbstractItemModel;

// A plain list box for long, growing lists of one-line texts (the status
// log): it paints only the lines in view, all of one height, so appending a
// line, selecting it and bringing it into view cost the same however many
// lines there are. Changes made by the program are shown at most every
// RefreshMs, so a fast stream of lines costs no more than the screen shows;
// what the user does is shown at once. The texts come from column 0 of a
// flat model.
class LineListBox : public QAbstractScrollArea
{
    Q_OBJECT

public:
    static constexpr int RefreshMs = 30;

    explicit LineListBox(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model);
    QAbstractItemModel* model() const { return m_model; }

    // The selected line (0-based), or -1.
    int currentRow() const { return m_current; }
    void setCurrentRow(int row);
    void scrollToRow(int row);
    // Rows from the top of the view to its bottom, in view now.
    int firstVisibleRow() const;
    int visibleRowCount() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int rowCount() const;
    int lineHeight() const;
    // The lines' font: without kerning, so that a line of Latin-1 text is
    // as wide as its characters' advances added up.
    void takeFont();
    int lineWidth(const QString& line) const;
    QString text(int row) const;
    void updateScrollBars();
    void rowsInserted(int first, int last);
    void reset();
    // Scroll bars and scrolling wait for the next refresh.
    void scheduleRefresh();
    void announceCurrentLine();
    void applyPending() const;

    QTimer m_refresh;
    mutable bool m_scrollBarsStale = false;
    mutable int m_scrollTarget = -1;

    QPointer<QAbstractItemModel> m_model;
    int m_current = -1;
    int m_widest = 0;
    QFont m_lineFont;
    std::array<qreal, 256> m_advance{};
};
