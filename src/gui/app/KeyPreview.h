#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <functional>

// Hands every key release in one window to a dispatcher before the focused
// control sees it: once per physical release, whatever control has the focus.
//
// It watches the window's native window, through which each key event of the
// window system passes once on its way to the focused control. Auto-repeat
// releases of a held key do not count, and keys released in other windows
// (modal dialogs included) are not this window's.
class KeyPreview : public QObject
{
    Q_OBJECT

public:
    using Dispatcher = std::function<void(std::int16_t virtualKey)>;

    KeyPreview(QWidget* window, Dispatcher dispatcher);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchNativeWindow();

    QPointer<QWidget> m_window;
    QPointer<QWindow> m_native;
    Dispatcher m_dispatcher;
};
