/*
 * Filters the events of two objects: the widget, to notice when its native window appears or is
 * replaced, and that native window, to count key releases. A fresh press clears the key's mark;
 * the first release after it sets the mark and calls the dispatcher. The filter returns false
 * throughout, so the events travel on.
 */
#include "gui/app/KeyPreview.h"

#include "gui/common/VirtualKey.h"

#include <QKeyEvent>

KeyPreview::KeyPreview(QWidget* window, Dispatcher dispatcher)
    : QObject(window)
    , m_window(window)
    , m_dispatcher(std::move(dispatcher))
{
    // The native window exists only once the window is first shown.
    window->installEventFilter(this);
    watchNativeWindow();
}

void KeyPreview::watchNativeWindow()
{
    QWindow* native = m_window ? m_window->windowHandle() : nullptr;
    if (native == m_native)
        return;
    if (m_native)
        m_native->removeEventFilter(this);
    m_native = native;
    if (m_native)
        m_native->installEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange)
            watchNativeWindow();
        return false;
    }
    if (watched != m_native || (event->type() != QEvent::KeyRelease && event->type() != QEvent::KeyPress))
        return false;
    const auto* keyEvent = static_cast<const QKeyEvent*>(event);
    const int qtKey = keyEvent->key();
    const quint64 time = keyEvent->timestamp();
    // Example: a held key sends a release at 500 and a press at 500. The times match, so the mark
    // stays and the next release is not counted; a press at 620 clears it.
    if (event->type() == QEvent::KeyPress) {
        // A press in the same millisecond as the key's last release is a repeat.
        const bool repeat = keyEvent->isAutoRepeat() || (time != 0 && m_lastRelease.value(qtKey) == time);
        if (!repeat)
            m_counted.remove(qtKey);
        return false;
    }
    m_lastRelease.insert(qtKey, time);
    if (keyEvent->isAutoRepeat() || m_counted.contains(qtKey))
        return false;
    m_counted.insert(qtKey);
    const std::int16_t key = VirtualKey::fromEvent(*keyEvent);
    if (key != VirtualKey::None && m_dispatcher)
        m_dispatcher(key);
    return false;
}
