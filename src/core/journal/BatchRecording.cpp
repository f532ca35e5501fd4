/*
 * Writes a long list to the journal, one slice for each step(), and starts the batch once all rows
 * are in. The caller repeats step() until it returns false and then asks started() or failed().
 * The journal and the rows are held by reference: both must outlive the object, and the rows must
 * not change meanwhile, since positions are counted from them.
 */
#include "core/journal/BatchRecording.h"

#include "core/journal/DeliveryJournal.h"

#include <optional>
#include <vector>

#include <algorithm>

BatchRecording::BatchRecording(DeliveryJournal& journal, std::int64_t batch, const RecipientRows& rows, QByteArray digest,
                               QString mailing, bool passOverEarlier)
    : m_journal(journal)
    , m_batch(batch)
    , m_rows(rows)
    , m_digest(std::move(digest))
    , m_mailing(std::move(mailing))
    , m_passOverEarlier(passOverEarlier)
{
}

bool BatchRecording::step()
{
    if (m_started || m_failed)
        return false;
    // 4500 rows take three steps, up to 2000, 4000 and 4500, and a fourth that starts the batch.
    if (m_next < m_rows.size()) {
        const qsizetype to = std::min(m_rows.size(), m_next + SliceRows);
        // Those who received an earlier version are left out slice by slice,
        // not all at the start.
        if (!m_journal.recordSlice(m_batch, m_rows, m_next, to, m_passOverEarlier ? m_mailing : QString())
            || (m_passOverEarlier && !readPassedOver(to))) {
            m_failed = true;
            return false;
        }
        m_next = to;
        return true;
    }
    // The last argument is false because each slice was passed over when it was recorded.
    m_started = m_journal.startBatch(m_batch, m_digest, m_mailing, false);
    m_failed = !m_started;
    return false;
}

bool BatchRecording::readPassedOver(qsizetype to)
{
    std::vector<std::optional<DeliveryJournal::Outcome>> outcomes;
    if (!m_journal.outcomesOf(m_batch, m_rows, m_next, to, outcomes))
        return false;
    BatchSender::Run passing;
    for (qsizetype row = m_next; row < to; ++row) {
        if (outcomes[static_cast<size_t>(row - m_next)] == DeliveryJournal::Outcome::Earlier) {
            m_passedOver.insert(Recipient::addressKey(m_rows.email(row)), DeliveryJournal::Outcome::Earlier);
            m_counts.add(passing, DeliveryJournal::Outcome::Earlier);
        }
    }
    return true;
}

BatchSender::Run BatchRecording::takeRun()
{
    BatchSender::Run run;
    run.batch = m_started ? m_batch : 0;
    // Moved out, so takeRun gives the passed-over recipients once.
    run.known = std::move(m_passedOver);
    if (m_passOverEarlier)
        run.counts = m_counts;
    return run;
}

int BatchRecording::progress() const
{
    return m_rows.isEmpty() ? 1000 : static_cast<int>(m_next * 1000 / m_rows.size());
}

void BatchRecording::cancel()
{
    if (!m_started)
        m_journal.dropBatch(m_batch);
}
