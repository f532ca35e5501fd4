#pragma once

#include <QObject>

#include <initializer_list>

class QSocketNotifier;

// Turns the process's termination signals (SIGTERM from a shutdown, SIGHUP
// from a closed session, SIGINT) into a Qt signal on the event loop, through
// a self-pipe: the handler itself only writes one byte. One relay at a time;
// the default handlers come back when it goes.
class SignalRelay : public QObject
{
    Q_OBJECT

public:
    SignalRelay(std::initializer_list<int> signalNumbers, QObject* parent = nullptr);
    ~SignalRelay() override;

signals:
    void received(int signalNumber);

private:
    static void handler(int signalNumber);

    QList<int> m_signals;
    QSocketNotifier* m_notifier = nullptr; // child
};
