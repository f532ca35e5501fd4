#include "gui/recipients/ImportProgress.h"

#include "gui/common/ProgressBox.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <memory>

namespace {

int& showDelay()
{
    static int delay = 1000;
    return delay;
}

} // namespace

void ImportProgress::setShowDelay(int milliseconds)
{
    showDelay() = milliseconds;
}

bool ImportProgress::run(QWidget* parent, const QString& label, const Job& job)
{
    ImportControl control;
    std::unique_ptr<QThread> worker(QThread::create([&job, &control] { job(control); }));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);

    // The box is made only once the import has taken a while.
    std::unique_ptr<QProgressDialog> box;
    QTimer tick;
    tick.setInterval(100);
    const auto update = [&] {
        if (!box) {
            box = ProgressBox::make(parent, label, "importProgress", 1000);
            QObject::connect(box.get(), &QProgressDialog::canceled, &loop, [&control, &tick] {
                control.cancelled = true;
                tick.stop(); // a new value would show the box again
            });
            box->show(); // the delay is over: no estimate of its own
        }
        const qint64 total = control.total;
        if (total > 0)
            box->setValue(static_cast<int>(std::min<qint64>(999, control.done * 1000 / total)));
        else
            box->setValue(box->value() < 999 ? box->value() + 1 : 999);
    };
    QObject::connect(&tick, &QTimer::timeout, &loop, update);
    // Shown as soon as the delay is over, then kept up to date.
    QTimer::singleShot(showDelay(), &loop, [&tick, &control, &update] {
        if (control.cancelled)
            return;
        update();
        tick.start();
    });
    worker->start();
    loop.exec();
    worker->wait();
    tick.stop();
    return !control.cancelled;
}
