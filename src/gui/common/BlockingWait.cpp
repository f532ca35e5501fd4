#include "gui/common/BlockingWait.h"

#include "gui/common/InputHold.h"
#include "gui/common/ProgressBox.h"

#include <QApplication>
#include <QProgressDialog>
#include <QWindow>
#include <QWidget>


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
    if (m_ended)
        return m_outcome;
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, this, [this] { end(Outcome::TimedOut); });
    deadline.start(timeoutMs);
    {
        // Only the box itself takes input while the wait runs.
        const InputHold hold([this]() -> QWidget* { return m_box.get(); });
        m_boxTimer.start(BoxDelayMs);
        m_loop.exec();
    }
    m_boxTimer.stop();
    if (m_box)
        m_box->hide();
    return m_outcome;
}

void BlockingWait::showBox()
{
    m_box = ProgressBox::make(m_parent, m_text, "dlgWaiting", 0, Qt::ApplicationModal);
    connect(m_box.get(), &QProgressDialog::canceled, this, [this] { end(Outcome::Cancelled); });
    m_box->show();
}
