#pragma once

#include <QList>
#include <QString>

class QRect;
class QWidget;

class WindowPlacement
{
public:
    // Centres a window on its screen by its outer (framed) size:
    // left = (screen width - width) / 2, top = (screen height - height) / 2.
    static void centreOnScreen(QWidget& window);
    // Centres a dialog on the window it belongs to (on the screen without one).
    static void centreOnWindow(QWidget& dialog, const QWidget* owner);
    // For a dialog's showEvent: sized to its contents (or, given the name it
    // keeps its size under, to the size it had when last closed, never below
    // what its contents need), centred on its parent's window.
    static void centreOnParentWindow(QWidget& dialog, const QString& keptSizeName = {});
    // Moves (and if need be shrinks) a window so that the whole of it is on
    // its screen's usable area; the centring calls end with it.
    static void keepOnScreen(QWidget& window);

    // Whether a window whose frame stands at frame can be reached: enough
    // of its top edge, where the title bar is, lies on one of the areas.
    static bool reachable(const QRect& frame, const QList<QRect>& screenAreas);
    // A main window back where and as large as it was when last closed
    // (never below its minimum size), maximised if it was; a position off
    // every screen is ignored and the window centred instead.
    static void restore(QWidget& window, const QString& name);
    static void remember(const QWidget& window, const QString& name);
    static void rememberSize(const QWidget& dialog, const QString& name);
};
