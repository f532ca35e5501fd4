#include "gui/sending/LaterSending.h"

#include "gui/common/MessageBox.h"
#include "gui/sending/SendLaterDialog.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QWidget>

LaterSending::LaterSending(QWidget* window, QLabel* line, QPushButton* cancel, Starter starter)
    : QObject(window)
    , m_window(window)
    , m_line(line)
    , m_cancel(cancel)
    , m_starter(std::move(starter))
    , m_scheduler(new BatchScheduler(BatchSchedule::keptPath(), this))
    , m_notifier(new DesktopNotifier(this))
{
    connect(m_scheduler, &BatchScheduler::changed, this, &LaterSending::showLine);
    connect(m_scheduler, &BatchScheduler::due, this, [this](const BatchSchedule& schedule) { m_starter(schedule); });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (const Result<> removed = m_scheduler->cancel(); !removed)
            MessageBox::ShowWarning(m_window, removed.failure().message);
    });
    showLine();
}

bool LaterSending::holdsBatch() const
{
    return hasSchedule() && m_scheduler->current()->kind == BatchSchedule::Kind::Continue;
}

void LaterSending::showLine()
{
    const std::optional<BatchSchedule>& schedule = m_scheduler->current();
    if (m_line) {
        m_line->setVisible(schedule.has_value());
        m_line->setText(schedule ? schedule->statusText(m_scheduler->nowMs()) : QString());
    }
    if (m_cancel)
        m_cancel->setVisible(schedule.has_value());
}

void LaterSending::sendLater(const QString& mailingId)
{
    SendLaterDialog dialog(QDateTime::fromMSecsSinceEpoch(m_scheduler->nowMs()), m_window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    BatchSchedule schedule;
    schedule.kind = BatchSchedule::Kind::Start;
    schedule.atMs = dialog.chosen().toMSecsSinceEpoch();
    schedule.mailingId = mailingId;
    if (const Result<> kept = m_scheduler->keep(schedule); !kept)
        MessageBox::ShowWarning(m_window, kept.failure().message);
}

void LaterSending::takeUp()
{
    if (const Result<> loaded = m_scheduler->load(); !loaded) {
        MessageBox::ShowWarning(m_window, loaded.failure().message);
        (void)m_scheduler->cancel(); // set aside: a damaged file schedules nothing
        return;
    }
    const std::optional<BatchSchedule> schedule = m_scheduler->current();
    if (!schedule)
        return;
    if (schedule->isDue(m_scheduler->nowMs())) {
        // The time passed while the program was not running: nothing goes
        // out unasked; No, the default, drops the schedule.
        const bool now = MessageBox::Confirm(m_window, schedule->passedQuestion(m_scheduler->nowMs()),
                                             tr("&Start Now"), tr("&Cancel the Schedule"));
        if (!now) {
            (void)m_scheduler->cancel();
            return;
        }
        m_starter(*schedule);
        return;
    }
    m_scheduler->wait();
}

void LaterSending::held(std::int64_t batch, std::int64_t atMs, const QString& mailingId, const QString& line)
{
    BatchSchedule schedule;
    schedule.kind = BatchSchedule::Kind::Continue;
    schedule.atMs = atMs;
    schedule.batch = batch;
    schedule.mailingId = mailingId;
    if (const Result<> kept = m_scheduler->keep(schedule); !kept)
        MessageBox::ShowWarning(m_window, kept.failure().message);
    ended(line);
}

void LaterSending::batchStarting()
{
    if (hasSchedule())
        (void)m_scheduler->cancel();
}

void LaterSending::stopped()
{
    if (holdsBatch())
        (void)m_scheduler->cancel();
}

void LaterSending::ended(const QString& text)
{
    if (m_window && m_window->isActiveWindow() && !m_window->isMinimized())
        return;
    m_notifier->notify(tr("Vardelo"), text);
}

LaterSending::AtExit LaterSending::askAtExit()
{
    const std::optional<BatchSchedule>& schedule = m_scheduler->current();
    if (!schedule)
        return AtExit::Exit;
    const QString text = schedule->statusText(m_scheduler->nowMs()) + QLatin1Char(' ')
                         + tr("It will not start unless the program is running then. Keep the program running in "
                              "the background?");
    const int chosen = MessageBox::Choose(
        m_window, text, {tr("Keep Running in the &Background"), tr("E&xit Anyway"), tr("Cancel")}, 0);
    if (chosen == 0) {
        runInBackground();
        return AtExit::Background;
    }
    return chosen == 1 ? AtExit::Exit : AtExit::Stay;
}

void LaterSending::runInBackground()
{
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        m_window->showMinimized();
        return;
    }
    if (!m_tray) {
        m_tray = new QSystemTrayIcon(m_window->windowIcon(), this);
        m_tray->setToolTip(tr("Vardelo: a batch is scheduled"));
        connect(m_tray, &QSystemTrayIcon::activated, this, [this] {
            m_window->showNormal();
            m_window->raise();
            m_window->activateWindow();
            m_tray->hide();
        });
        m_notifier->setTrayIcon(m_tray);
    }
    m_tray->show();
    m_window->hide();
}
