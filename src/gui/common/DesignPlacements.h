#pragma once

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

// Where each control of a window stands: its twips design, relative to its
// reference widget (the window, the page control or a frame), and how it
// follows a window larger than its designed size. The window's pages make
// their controls through it; the window places them all at once.
class DesignPlacements
{
public:
    // How a control follows a window larger than its designed size: its
    // left or top edge moves with the extra width or height, or it takes it.
    enum Follow
    {
        Stays = 0,
        MovesRight = 1,
        MovesDown = 2,
        Widens = 4,
        Deepens = 8,
    };

    void place(QWidget* widget, QWidget* reference, QRect twips, int follow = Stays);
    // Every control at its place for a window this much beyond its design.
    void apply(int extraWidth, int extraHeight) const;

    // A command button, not a default one, named for screen readers by its caption.
    QPushButton* button(QWidget* parent, const char* name, const QString& caption, QWidget* reference, QRect twips,
                        int follow = Stays);
    // A label for the buddy control, which takes its caption as its spoken name.
    QLabel* label(QWidget* parent, const QString& caption, QWidget* buddy, QWidget* reference, QRect twips);
    QLineEdit* field(QWidget* parent, const char* name, QWidget* reference, QRect twips, int follow = Stays);

private:
    struct Placement
    {
        QPointer<QWidget> widget;
        QPointer<QWidget> reference;
        QRect twips;
        int follow = Stays;
    };
    std::vector<Placement> m_placements;
};
