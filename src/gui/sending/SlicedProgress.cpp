/*
 * Drives a long job from a zero-interval timer inside a nested event loop, so run() returns only
 * once the job has ended or been cancelled. Each timer turn calls slice() repeatedly, then lets
 * waiting events through and, after the show delay, creates or updates the box.
 */
#include "gui/sending/SlicedProgress.h"

#include "gui/common/InputHold.h"
#include "gui/common/ProgressBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include <memory>

namespace {

// A function-local static, so setShowDelay() and run() share one value.
int& showDelay()
{
    static int delay = 500;
    return delay;
}

// One turn of the event loop does this much work at most.
constexpr qint64 TurnMs = 15;

} // namespace

void SlicedProgress::setShowDelay(int milliseconds)
{
    showDelay() = milliseconds;
}

bool SlicedProgress::run(QWidget* parent, const QString& label, const std::function<bool()>& slice,
                         const std::function<int()>& progress, bool cancellable)
{
    QEventLoop loop;
    bool cancelled = false;
    bool finished = false;
    std::unique_ptr<QProgressDialog> box;
    QElapsedTimer started;
    started.start();
    // Clicks and keys reach only the box; before it shows, nothing.
    const InputHold hold([&box]() -> QWidget* { return box.get(); });
    QTimer turn;
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout, &loop, [&] {
        QElapsedTimer spent;
        spent.start();
        // Time is checked between slices only: a slice of 40 ms makes a turn of 40 ms, so slices
        // should stay short.
        while (!cancelled && spent.elapsed() < TurnMs) {
            if (!slice()) {
                finished = true;
                turn.stop();
                loop.quit();
                return;
            }
        }
        if (!box && started.elapsed() >= showDelay()) {
            box = ProgressBox::make(parent, label, "slicedProgress", 1000);
            if (cancellable) {
                QObject::connect(box.get(), &QProgressDialog::canceled, &loop, [&] {
                    cancelled = true;
                    turn.stop();
                    loop.quit();
                });
            } else {
                box->setCancelButton(nullptr);
            }
            box->show();
        }
        // Kept under 1000, since a QProgressDialog by default resets itself on reaching its
        // maximum.
        if (box)
            box->setValue(std::clamp(progress(), 0, 999));
    });
    turn.start();
    loop.exec();
    return finished && !cancelled;
}
