#include "gui/common/WindowPlacement.h"

#include <QGuiApplication>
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
}

void WindowPlacement::centreOnParentWindow(QWidget& dialog)
{
    dialog.adjustSize();
    centreOnWindow(dialog, dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr);
}
