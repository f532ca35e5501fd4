#pragma once

#include "core/batch/BatchScheduler.h"
#include "gui/common/DesktopNotifier.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QLabel;
class QPushButton;
#include <QSystemTrayIcon>
class QWidget;

// The window's side of batches that start or go on later: Send Later...,
// the Status page's line with Cancel, the question at Exit and at the
// start of a run, running in the background, and the notifications. The
// rules are the core's (BatchScheduler, BatchResume, AutomaticAnswers).
class LaterSending : public QObject
{
    Q_OBJECT

public:
    // Runs Send for a schedule whose time came, answering as AutomaticAnswers says.
    using Starter = std::function<void(const BatchSchedule& schedule)>;
    LaterSending(QWidget* window, QLabel* line, QPushButton* cancel, Starter starter);

    BatchScheduler* scheduler() const { return m_scheduler; }
    DesktopNotifier* notifier() const { return m_notifier; }
    bool hasSchedule() const { return m_scheduler->current().has_value(); }
    // A held batch that goes on by itself (not a start the user chose).
    bool holdsBatch() const;

    // Send Later...: the time asked, then kept for mailingId.
    void sendLater(const QString& mailingId);
    // At the start of a run: the kept schedule read; one whose time passed
    // meanwhile is asked about, a later one waited for.
    void takeUp();
    // The daily limit or the hours held the batch until atMs.
    void held(std::int64_t batch, std::int64_t atMs, const QString& mailingId, const QString& line);
    // A batch starts: a start that was scheduled is taken.
    void batchStarting();
    // Stop: a held batch does not go on by itself.
    void stopped();
    // A batch ended or stopped: said on the desktop when the window is not in front.
    void ended(const QString& text);

    enum class AtExit { Exit, Background, Stay };
    // Exit with a schedule: it starts only while the program runs.
    AtExit askAtExit();

private:
    void showLine();
    void runInBackground();

    QPointer<QWidget> m_window;
    QPointer<QLabel> m_line;
    QPointer<QPushButton> m_cancel;
    Starter m_starter;
    BatchScheduler* m_scheduler;
    DesktopNotifier* m_notifier;
    QPointer<QSystemTrayIcon> m_tray;
};
