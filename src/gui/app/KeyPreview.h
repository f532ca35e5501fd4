#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <functional>

// Hands every key release in one window to a dispatcher before the focused
// control sees it: once per physical release, whatever control has the focus.
//
// It watches the window's native window, through which each key event of the
// window system passes once on its way to the focused control. A held key
// counts once: its repeats do not count, whether Qt flags them or not (an X
// server repeats a key as release and press with one timestamp, and Qt
// flags the pair only when it sees both at once). Keys released in other
// windows (modal dialogs included) are not this window's.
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
    // Per key: when it was last released, and whether this press has counted.
    QHash<int, quint64> m_lastRelease;
    QSet<int> m_counted;
};
