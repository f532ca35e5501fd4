#pragma once

#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <memory>

class QProgressDialog;
class QWidget;

// Waits for something the program cannot hurry (the system keyring, which
// may first ask the user to unlock it) without letting the user act on the
// program meanwhile: from the start of the wait no click or key reaches any
// of its windows, and after a moment a small box says what is awaited and
// offers Cancel. Outside programs (the keyring's own prompt) stay usable.
class BlockingWait : public QObject
{
    Q_OBJECT

public:
    enum class Outcome { Finished, Cancelled, TimedOut };

    BlockingWait(QWidget* parent, const QString& text);
    ~BlockingWait() override;

    // Ends the wait; harmless before run() and more than once.
    void finish();
    // Runs until finish(), Cancel or the time-out.
    Outcome run(int timeoutMs);

    // How long the wait stays silent before its box shows.
    static constexpr int BoxDelayMs = 400;

private:
    void showBox();
    // The first of finish, Cancel and the time-out decides the outcome.
    void end(Outcome outcome);

    QPointer<QWidget> m_parent;
    QString m_text;
    QEventLoop m_loop;
    QTimer m_boxTimer;
    std::unique_ptr<QProgressDialog> m_box;
    bool m_ended = false;
    Outcome m_outcome = Outcome::TimedOut;
};
