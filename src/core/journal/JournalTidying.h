#pragma once

#include "core/batch/SendingOptions.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <functional>

class DeliveryJournal;

// When and how the delivery journal is tidied: once started (the window
// starts it when it has loaded, when the sending settings change and when a
// batch ends) it counts the ended batches, then forgets those past what the
// settings keep, a slice each turn of the event loop so that the window
// keeps answering. It stops when there is nothing left, when the journal is
// not open, and as soon as a batch runs.
class JournalTidying : public QObject
{
    Q_OBJECT

public:
    struct Source
    {
        // The journal when it is open (never opens it); null otherwise.
        std::function<DeliveryJournal*()> journal;
        // True while a batch runs.
        std::function<bool()> busy;
        // What the settings keep, read at every slice.
        std::function<SendingOptions()> options;
    };
    using Clock = std::function<QDateTime()>;

    static constexpr int CountRows = 20000; // rows counted a slice
    static constexpr int PruneRows = 5000;  // rows forgotten a slice

    // The clock says when "now" is, for the batches kept by their age.
    explicit JournalTidying(Source source, QObject* parent = nullptr, Clock clock = &QDateTime::currentDateTime);

    // Starts tidying, or starts again from the first slice's checks.
    void start();
    bool isRunning() const { return m_timer.isActive(); }
    // One slice, as a turn of the event loop does it; false (and stopped)
    // when there is nothing more to do now.
    bool step();

private:
    Source m_source;
    Clock m_clock;
    QTimer m_timer;
};
