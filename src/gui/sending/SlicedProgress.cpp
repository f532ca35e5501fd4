#include "gui/sending/SlicedProgress.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include <memory>

namespace {

int& showDelay()
{
    static int delay = 500;
    return delay;
}

// One turn of the event loop does this much work at most.
constexpr qint64 TurnMs = 15;

// While the work runs, the user's clicks and keys reach only its progress
// box: the window paints and answers, but nothing in it changes under the
// work (before the box shows, nothing takes input at all).
class InputHold : public QObject
{
public:
    explicit InputHold(const std::unique_ptr<QProgressDialog>& box)
        : m_box(box)
    {
        qApp->installEventFilter(this);
    }
    ~InputHold() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::Drop: {
            auto* widget = qobject_cast<QWidget*>(watched);
            return !(widget && m_box && (widget == m_box.get() || m_box->isAncestorOf(widget)));
        }
        default:
            return false;
        }
    }

private:
    const std::unique_ptr<QProgressDialog>& m_box;
};

} // namespace

void SlicedProgress::setShowDelay(int milliseconds)
{
    showDelay() = milliseconds;
}

bool SlicedProgress::run(QWidget* parent, const QString& label, const std::function<bool()>& slice,
                         const std::function<int()>& progress)
{
    QEventLoop loop;
    bool cancelled = false;
    bool finished = false;
    std::unique_ptr<QProgressDialog> box;
    QElapsedTimer started;
    started.start();
    const InputHold hold(box);
    QTimer turn;
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout, &loop, [&] {
        QElapsedTimer spent;
        spent.start();
        while (!cancelled && spent.elapsed() < TurnMs) {
            if (!slice()) {
                finished = true;
                turn.stop();
                loop.quit();
                return;
            }
        }
        if (!box && started.elapsed() >= showDelay()) {
            box = std::make_unique<QProgressDialog>(label, QCoreApplication::translate("SlicedProgress", "Cancel"), 0, 1000,
                                                    parent);
            box->setObjectName(QStringLiteral("slicedProgress"));
            box->setWindowTitle(QStringLiteral("Vardelo"));
            box->setWindowModality(Qt::WindowModal);
            box->setAutoClose(false);
            box->setAutoReset(false);
            box->setMinimumDuration(0);
            QObject::connect(box.get(), &QProgressDialog::canceled, &loop, [&] {
                cancelled = true;
                turn.stop();
                loop.quit();
            });
            box->show();
        }
        if (box)
            box->setValue(std::clamp(progress(), 0, 999));
    });
    turn.start();
    loop.exec();
    return finished && !cancelled;
}
