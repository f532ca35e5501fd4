/*
 * Drives the journal's upkeep from a zero-interval timer, one slice a timeout. Each step asks the
 * source afresh for the journal, the busy state and the settings, so a change between slices takes
 * effect at the next one.
 */
#include "core/journal/JournalTidying.h"

#include "core/journal/DeliveryJournal.h"

JournalTidying::JournalTidying(Source source, QObject* parent, Clock clock)
    : QObject(parent)
    , m_source(std::move(source))
    , m_clock(std::move(clock))
{
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &JournalTidying::step);
}

void JournalTidying::start()
{
    m_timer.start();
}

bool JournalTidying::step()
{
    DeliveryJournal* opened = m_source.journal();
    bool more = false;
    if (opened && !m_source.busy()) {
        // Pruning waits until countSlice() reports nothing left to count.
        if (opened->countSlice(CountRows)) {
            more = true;
        } else {
            const SendingOptions options = m_source.options();
            more = options.prunes()
                && opened->pruneSlice(options.keepBatches, options.keptSinceMs(m_clock()), PruneRows);
        }
    }
    if (!more)
        m_timer.stop();
    return more;
}
