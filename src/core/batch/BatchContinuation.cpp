/*
 * Takes a batch up again in three phases, one slice per step(): record the rows, read their
 * outcomes, resume the batch in the journal. m_recorded and m_read keep the place between calls,
 * while m_run gathers what the new run needs. Journal and rows are held by reference, so both must
 * outlive this object.
 */
#include "core/batch/BatchContinuation.h"

#include "core/recipients/Recipient.h"
#include "core/journal/DeliveryJournal.h"

#include <algorithm>
#include <optional>
#include <vector>

BatchContinuation::BatchContinuation(DeliveryJournal& journal, std::int64_t batch, const RecipientRows& rows,
                                     bool resendUncertain, bool retryRefused)
    : m_journal(journal)
    , m_rows(rows)
{
    m_run.batch = batch;
    m_run.continuing = true;
    m_run.resendUncertain = resendUncertain;
    m_run.retryRefused = retryRefused;
}

// 5,000 rows take five steps: three record (2,000, 2,000, 1,000), one reads, one resumes. False
// means the end either way; started() and failed() tell which.
bool BatchContinuation::step()
{
    if (m_started || m_failed)
        return false;
    if (m_recorded < m_rows.size()) {
        const qsizetype to = std::min(m_rows.size(), m_recorded + SliceRows);
        m_failed = !m_journal.recordSlice(m_run.batch, m_rows, m_recorded, to);
        m_recorded = to;
        return !m_failed;
    }
    if (m_read < m_rows.size()) {
        const qsizetype to = std::min(m_rows.size(), m_read + ReadRows);
        std::vector<std::optional<DeliveryJournal::Outcome>> outcomes;
        if (!m_journal.outcomesOf(m_run.batch, m_rows, m_read, to, outcomes)) {
            m_failed = true;
            return false;
        }
        // startAt counts from 1, row from 0: if startAt is 3 and row 2 is passed over, it becomes
        // 4. The first row not passed over stops it, as later rows no longer match.
        for (qsizetype row = m_read; row < to; ++row) {
            const DeliveryJournal::Outcome outcome =
                outcomes[static_cast<size_t>(row - m_read)].value_or(DeliveryJournal::Outcome::Pending);
            if (outcomes[static_cast<size_t>(row - m_read)])
                m_run.known.insert(Recipient::addressKey(m_rows.email(row)), outcome);
            m_counts.add(m_run, outcome);
            // The run starts at the first row it does not leave out.
            if (m_run.startAt == row + 1 && m_run.passesOver(outcome))
                m_run.startAt = static_cast<int>(row + 2);
        }
        m_read = to;
        return true;
    }
    // Every row of the list is in the batch by now: none read means a failed read.
    if (m_run.known.isEmpty() && !m_rows.isEmpty()) {
        m_failed = true;
        return false;
    }
    m_run.counts = m_counts;
    m_started = m_journal.resumeBatch(m_run.batch);
    m_failed = !m_started;
    return false;
}

int BatchContinuation::progress() const
{
    // Recording and reading are worth 500 each: with 10,000 rows recorded and 5,000 read, 15,000 *
    // 500 / 10,000 = 750.
    return m_rows.isEmpty() ? 1000 : static_cast<int>((m_recorded + m_read) * 500 / m_rows.size());
}
