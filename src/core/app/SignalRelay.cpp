/*
 * Carries a Unix signal out of its handler into the Qt event loop. The handler writes the signal's
 * number as one byte into a socket pair; the notifier on the other end wakes the loop, reads the
 * byte and emits received(), where ordinary code may run.
 */
#include "core/app/SignalRelay.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Global because a signal handler gets no object: end 0 is read by the notifier, end 1 written by
// the handler.
int pipeEnds[2] = {-1, -1};

} // namespace

void SignalRelay::handler(int signalNumber)
{
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // write() is async-signal-safe; a full pipe already holds a wake-up.
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
}

SignalRelay::SignalRelay(std::initializer_list<int> signalNumbers, QObject* parent)
    : QObject(parent)
    , m_signals(signalNumbers)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pipeEnds) != 0) {
        qWarning("Vardelo: termination signals cannot be handled");
        return;
    }
    ::fcntl(pipeEnds[1], F_SETFL, ::fcntl(pipeEnds[1], F_GETFL) | O_NONBLOCK);
    m_notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        unsigned char byte = 0;
        if (::read(pipeEnds[0], &byte, 1) == 1)
            emit received(byte);
    });
    // Handlers go in last, when the socket pair and notifier are ready for the first signal.
    // SA_RESTART lets interrupted system calls resume where the system supports it.
    struct sigaction action = {};
    action.sa_handler = &SignalRelay::handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : m_signals)
        ::sigaction(signalNumber, &action, nullptr);
}

SignalRelay::~SignalRelay()
{
    // Default actions come back before the descriptors close; otherwise a late signal would write
    // to a closed or reused descriptor.
    for (const int signalNumber : m_signals)
        std::signal(signalNumber, SIG_DFL);
    delete m_notifier;
    m_notifier = nullptr;
    for (int& end : pipeEnds) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
}
