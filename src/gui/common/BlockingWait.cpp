/*
 * Holds the caller in a nested event loop until the wait ends, while a filter on the whole
 * application swallows user input meant for anything but the wait's own box. run() starts two
 * timers, the deadline and the delay before the box; finish(), the box's Cancel and the deadline
 * all meet in end(), which stores the outcome and quits the loop. An object serves one wait, since
 * m_ended is not cleared again.
 */
#include "gui/common/BlockingWait.h"

#include <QApplication>
#include <QProgressDialog>
#include <QWindow>
#include <QWidget>

namespace {

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

} // namespace

BlockingWait::BlockingWait(QWidget* parent, const QString& text)
    : m_parent(parent)
    , m_text(text)
{
    m_boxTimer.setSingleShot(true);
    connect(&m_boxTimer, &QTimer::timeout, this, &BlockingWait::showBox);
}

BlockingWait::~BlockingWait() = default;

void BlockingWait::finish()
{
    end(Outcome::Finished);
}

void BlockingWait::end(Outcome outcome)
{
    if (m_ended)
        return;
    m_ended = true;
    m_outcome = outcome;
    m_loop.quit();
}

BlockingWait::Outcome BlockingWait::run(int timeoutMs)
{
    // Quitting a loop that is not yet running does nothing, and end() ignores calls once m_ended
    // is set. Without this check, a finish() before run() would leave the loop with nothing to
    // quit it, not even the deadline.
    if (m_ended)
        return m_outcome;
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, this, [this] { end(Outcome::TimedOut); });
    deadline.start(timeoutMs);
    qApp->installEventFilter(this);
    m_boxTimer.start(BoxDelayMs);
    m_loop.exec();
    qApp->removeEventFilter(this);
    // A wait shorter than BoxDelayMs must not bring up its box after run() has returned.
    m_boxTimer.stop();
    if (m_box)
        m_box->hide();
    return m_outcome;
}

void BlockingWait::showBox()
{
    m_box = std::make_unique<QProgressDialog>(m_text, QStringLiteral("Cancel"), 0, 0, m_parent);
    m_box->setObjectName(QStringLiteral("dlgWaiting"));
    m_box->setWindowTitle(QStringLiteral("Vardelo"));
    m_box->setWindowModality(Qt::ApplicationModal);
    m_box->setMinimumDuration(0);
    m_box->setAutoClose(false);
    m_box->setAutoReset(false);
    connect(m_box.get(), &QProgressDialog::canceled, this, [this] { end(Outcome::Cancelled); });
    m_box->show();
}

bool BlockingWait::eventFilter(QObject* watched, QEvent* event)
{
    if (!isUserInput(event->type()))
        return false;
    // Only the box itself takes input while the wait runs.
    if (m_box && m_box->isVisible()) {
        // Input reaches the box's native window before its widgets, so the window handle must pass
        // too, or Cancel would get no clicks.
        if (watched == m_box.get() || watched == m_box->windowHandle())
            return false;
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && m_box->isAncestorOf(widget))
            return false;
    }
    return true;
}
