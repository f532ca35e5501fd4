#include "gui/common/WindowPlacement.h"

#include <algorithm>

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

void WindowPlacement::centreOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize outer = window.frameGeometry().size();
    window.move(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
    keepOnScreen(window);
}

void WindowPlacement::centreOnWindow(QWidget& dialog, const QWidget* owner)
{
    if (!owner || !owner->isVisible()) {
        centreOnScreen(dialog);
        return;
    }
    const QRect over = owner->frameGeometry();
    const QSize outer = dialog.frameGeometry().size();
    dialog.move(over.x() + (over.width() - outer.width()) / 2, over.y() + (over.height() - outer.height()) / 2);
    keepOnScreen(dialog);
}

void WindowPlacement::centreOnParentWindow(QWidget& dialog)
{
    dialog.adjustSize();
    centreOnWindow(dialog, dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr);
}

void WindowPlacement::keepOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Panels and docks take part of the screen: the usable area counts.
    const QRect area = screen->availableGeometry();
    QRect outer = window.frameGeometry();
    const QSize frame = outer.size() - window.size();
    if (outer.width() > area.width() || outer.height() > area.height()) {
        window.resize(std::min(outer.width(), area.width()) - frame.width(), std::min(outer.height(), area.height()) - frame.height());
        outer = window.frameGeometry();
    }
    const int left = std::clamp(outer.left(), area.left(), area.right() + 1 - outer.width());
    const int top = std::clamp(outer.top(), area.top(), area.bottom() + 1 - outer.height());
    if (left != outer.left() || top != outer.top())
        window.move(left, top);
}
