#pragma once

class QWidget;

class WindowPlacement
{
public:
    // Centres a window on its screen by its outer (framed) size:
    // left = (screen width - width) / 2, top = (screen height - height) / 2.
    static void centreOnScreen(QWidget& window);
    // Centres a dialog on the window it belongs to (on the screen without one).
    static void centreOnWindow(QWidget& dialog, const QWidget* owner);
    // For a dialog's showEvent: sized to its contents, centred on its
    // parent's window.
    static void centreOnParentWindow(QWidget& dialog);
    // Moves (and if need be shrinks) a window so that the whole of it is on
    // its screen's usable area; the centring calls end with it.
    static void keepOnScreen(QWidget& window);
};
