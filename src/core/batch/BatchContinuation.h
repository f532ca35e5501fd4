#pragma once

#include "core/recipients/RecipientRows.h"
#include "core/batch/BatchSender.h"

#include <cstdint>

class DeliveryJournal;

// An earlier batch taken up again for a long list, a slice at a time: the
// list's new addresses join it as pending, then each row's outcome in it
// is read for the run, and the last step runs the batch again. Until then
// the batch stays as it was, its new rows pending as they would be anyway,
// and a cancel leaves it so.
class BatchContinuation
{
public:
    // Rows a step records, and rows a step reads: a few milliseconds each.
    static constexpr qsizetype SliceRows = 2000;
    static constexpr qsizetype ReadRows = 5000;

    BatchContinuation(DeliveryJournal& journal, std::int64_t batch, const RecipientRows& rows, bool resendUncertain,
                      bool retryRefused);

    // The next slice; false once the batch runs again, or when the journal
    // could not be read or written (failed()).
    bool step();
    bool started() const { return m_started; }
    bool failed() const { return m_failed; }
    // How far, from 0 to 1000.
    int progress() const;
    qsizetype rows() const { return m_rows.size(); }
    // The run that goes on with the batch, once started.
    BatchSender::Run takeRun() { return std::move(m_run); }

private:
    DeliveryJournal& m_journal;
    const RecipientRows& m_rows;
    BatchSender::Run m_run;
    BatchSender::Run::Counts m_counts;
    qsizetype m_recorded = 0;
    qsizetype m_read = 0;
    bool m_started = false;
    bool m_failed = false;
};
