#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

// Acts on the next modal window as soon as it is shown, from the event loop
// that the modal window runs, the way a user would. A modal window still open
// when the deadline passes is closed, so a failing test cannot hang.
class ModalDriver : public QObject
{
public:
    using Action = std::function<void(QWidget* modal)>;

    explicit ModalDriver(Action action, int deadlineMs = 10000)
        : m_action(std::move(action))
        , m_deadline(deadlineMs)
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, &ModalDriver::poll);
        m_timer.start();
    }

    int shown() const { return m_shown; }
    bool timedOut() const { return m_timedOut; }

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && modal != m_handled) {
            m_handled = modal;
            ++m_shown;
            if (m_action)
                m_action(modal);
            // A dialog that is only hidden may come back as the same object.
            if (!modal->isVisible())
                m_handled = nullptr;
            return;
        }
        if (modal && modal->isVisible() && m_deadline.hasExpired()) {
            m_timedOut = true;
            modal->hide();
        }
        if (!modal || !modal->isVisible())
            m_handled = nullptr;
    }

    Action m_action;
    QDeadlineTimer m_deadline;
    QTimer m_timer;
    QPointer<QWidget> m_handled;
    int m_shown = 0;
    bool m_timedOut = false;
};
