/*
 * Places windows by their outer frame, because move() sets the frame's corner while resize() sets
 * the size inside it. The centring calls work out a position and leave the rest to keepOnScreen,
 * which shrinks and shifts the window into the usable area. remember and restore belong together
 * under one name: the first saves the frame's corner with the inner size, the second applies them
 * again.
 */
#include "gui/common/WindowPlacement.h"

#include "core/settings/WindowState.h"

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
    // The whole screen, panels included; keepOnScreen then corrects the place against the usable
    // area.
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

void WindowPlacement::centreOnParentWindow(QWidget& dialog, const QString& keptSizeName)
{
    // This size stands when no valid one was kept. A kept size is raised to the minimums in each
    // direction: 300 by 200 against a hint of 350 by 180 gives 350 by 200.
    dialog.adjustSize();
    const QSize kept = keptSizeName.isEmpty() ? QSize() : WindowState::loadSize(keptSizeName);
    if (kept.isValid())
        dialog.resize(kept.expandedTo(dialog.minimumSizeHint()).expandedTo(dialog.minimumSize()));
    centreOnWindow(dialog, dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr);
}

void WindowPlacement::keepOnScreen(QWidget& window)
{
    // The screen under the window's middle: a hidden window may not know its own yet.
    const QScreen* screen = QGuiApplication::screenAt(window.frameGeometry().center());
    if (!screen)
        screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Panels and docks take part of the screen: the usable area counts.
    const QRect area = screen->availableGeometry();
    QRect outer = window.frameGeometry();
    // Taken off again in resize(), which sets the inner size: a frame 30 higher than its contents,
    // on an area 800 high, leaves 770.
    const QSize frame = outer.size() - window.size();
    if (outer.width() > area.width() || outer.height() > area.height()) {
        window.resize(std::min(outer.width(), area.width()) - frame.width(), std::min(outer.height(), area.height()) - frame.height());
        outer = window.frameGeometry();
    }
    // QRect's right() is left + width - 1, hence the + 1: on an area 1920 wide from 0, a window
    // 800 wide may stand from 0 to 1120.
    const int left = std::clamp(outer.left(), area.left(), area.right() + 1 - outer.width());
    const int top = std::clamp(outer.top(), area.top(), area.bottom() + 1 - outer.height());
    if (left != outer.left() || top != outer.top())
        window.move(left, top);
}

bool WindowPlacement::reachable(const QRect& frame, const QList<QRect>& screenAreas)
{
    // The title bar: the top strip of the frame, as wide as a hand can grab.
    const QRect titleBar(frame.left(), frame.top(), frame.width(), 24);
    // A frame narrower than 64 must show its full width. The grip has to lie on a single area: 40
    // pixels on each of two screens do not add up.
    const int grip = std::min(64, frame.width());
    for (const QRect& area : screenAreas) {
        const QRect shown = titleBar.intersected(area);
        if (shown.width() >= grip && shown.height() >= 8)
            return true;
    }
    return false;
}

void WindowPlacement::restore(QWidget& window, const QString& name)
{
    const WindowState kept = WindowState::load(name);
    if (kept.normal.isEmpty()) {
        centreOnScreen(window);
    } else {
        // Resized before the frame is measured, so that reachable judges the frame at its new
        // size.
        window.resize(kept.normal.size().expandedTo(window.minimumSize()));
        QList<QRect> areas;
        for (const QScreen* screen : QGuiApplication::screens())
            areas.append(screen->availableGeometry());
        const QSize frame = window.frameGeometry().size();
        if (reachable(QRect(kept.normal.topLeft(), frame), areas)) {
            window.move(kept.normal.topLeft());
            keepOnScreen(window);
        } else {
            centreOnScreen(window);
        }
    }
    // Comes last, so that the size and place set above are what the window returns to from
    // maximised.
    if (kept.maximized)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

void WindowPlacement::remember(const QWidget& window, const QString& name)
{
    WindowState state;
    state.maximized = window.isMaximized();
    // Kept as the frame's corner (where move() puts it) and the inner size.
    const QPoint frameOffset = window.geometry().topLeft() - window.frameGeometry().topLeft();
    state.normal = (window.isMaximized() || window.isFullScreen()) ? window.normalGeometry() : window.geometry();
    // An inner corner at (108, 130) in a frame at (100, 100) makes the offset (8, 30), and (100,
    // 100) is kept.
    state.normal.moveTopLeft(state.normal.topLeft() - frameOffset);
    state.save(name);
}

void WindowPlacement::rememberSize(const QWidget& dialog, const QString& name)
{
    WindowState::saveSize(name, dialog.size());
}
