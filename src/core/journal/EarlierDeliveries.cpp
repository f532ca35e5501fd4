#include "core/journal/EarlierDeliveries.h"

#include <algorithm>

EarlierDeliveries::EarlierDeliveries(Kind kind, DeliveryJournal& journal, QString mailing, QByteArray digest,
                                     const RecipientRows& rows)
    : m_kind(kind)
    , m_journal(journal)
    , m_mailing(std::move(mailing))
    , m_digest(std::move(digest))
    , m_rows(rows)
{
}

EarlierDeliveries EarlierDeliveries::toContinue(DeliveryJournal& journal, QByteArray digest, const RecipientRows& rows,
                                                QSet<QString> notMailed)
{
    EarlierDeliveries lookup(Kind::Continue, journal, {}, std::move(digest), rows);
    lookup.m_notMailed = std::move(notMailed);
    return lookup;
}

EarlierDeliveries EarlierDeliveries::ofVersions(DeliveryJournal& journal, QString mailing, QByteArray digest,
                                                const RecipientRows& rows, QSet<QString> notMailed)
{
    EarlierDeliveries lookup(Kind::Versions, journal, std::move(mailing), std::move(digest), rows);
    lookup.m_notMailed = std::move(notMailed);
    return lookup;
}

bool EarlierDeliveries::step()
{
    if (m_ended)
        return false;
    if (!m_begun) {
        m_begun = true;
        if (!begin()) {
            m_ended = true;
            return false;
        }
        return true;
    }
    if (m_next < m_rows.size()) {
        const qsizetype to = std::min(m_rows.size(), m_next + SliceRows);
        if (!readSlice(to)) {
            m_ended = true; // no answer: the journal could not be read
            return false;
        }
        m_next = to;
        return true;
    }
    end();
    m_ended = true;
    return false;
}

int EarlierDeliveries::progress() const
{
    return m_rows.isEmpty() || m_ended ? 1000 : static_cast<int>(m_next * 1000 / m_rows.size());
}

bool EarlierDeliveries::begin()
{
    if (!m_journal.isOpen())
        return false;
    if (m_kind == Kind::Continue) {
        const std::int64_t id = m_journal.latestOpenBatch(m_digest);
        if (id == 0)
            return false;
        m_batches = {{id, false, false}};
        m_partBatch = m_journal.batchPart(id) != DeliveryJournal::Part::Whole;
        return true;
    }
    // Most often nobody had another version: then the list is not read.
    if (m_mailing.isEmpty() || !m_journal.anotherVersionReachedAnyone(m_mailing, m_digest))
        return false;
    m_batches = m_journal.mailingBatches(m_mailing, m_digest);
    return !m_batches.isEmpty();
}

bool EarlierDeliveries::readSlice(qsizetype to)
{
    using Outcome = DeliveryJournal::Outcome;
    const size_t count = size_t(to - m_next);
    if (m_kind == Kind::Continue) {
        if (!m_journal.outcomesOf(m_batches.constFirst().id, m_rows, m_next, to, m_slice))
            return false;
        for (size_t i = 0; i < count; ++i) {
            if (m_partBatch) {
                if (!m_slice[i]) {
                    ++m_outside;
                    continue;
                }
                m_inBatch.append(m_next + qsizetype(i));
            }
            // A row the batch skips for the do-not-mail list is no
            // part of what is left, nor of what was sent.
            if (!m_notMailed.isEmpty() && m_notMailed.contains(Recipient::addressKey(m_rows.email(m_next + qsizetype(i)))))
                continue;
            switch (m_slice[i].value_or(Outcome::Pending)) {
            case Outcome::Earlier: ++m_passedOverBefore; [[fallthrough]];
            case Outcome::Sent: ++m_found.alreadySent; break;
            case Outcome::Uncertain: m_found.uncertain << m_rows.at(m_next + qsizetype(i)).label(); break;
            case Outcome::Refused: m_found.refused << m_rows.at(m_next + qsizetype(i)).label(); break;
            default: ++m_found.remaining;
            }
        }
        return true;
    }
    // Has it: sent, perhaps sent, under way, or left out for an earlier
    // version; by another version when its batch had another text, or when
    // it was left out.
    // A batch of this very version for part of the list asks as well: the
    // rest of the list is sent to, those it went to are asked about.
    m_reached.assign(count, false);
    m_byAnother.assign(count, false);
    for (const DeliveryJournal::MailingBatch& batch : std::as_const(m_batches)) {
        if (!m_journal.outcomesOf(batch.id, m_rows, m_next, to, m_slice))
            return false;
        for (size_t i = 0; i < count; ++i) {
            if (!m_slice[i])
                continue;
            const Outcome outcome = *m_slice[i];
            if (outcome != Outcome::Sent && outcome != Outcome::Uncertain && outcome != Outcome::Sending
                && outcome != Outcome::Earlier)
                continue;
            m_reached[i] = true;
            const bool another = batch.otherVersion || outcome == Outcome::Earlier;
            m_byAnother[i] = m_byAnother[i] || another;
            m_another = m_another || another || batch.part;
        }
    }
    for (size_t i = 0; i < count; ++i) {
        // Nobody sends to a listed row: it is neither who has it nor who has not.
        if (!m_notMailed.isEmpty() && m_notMailed.contains(Recipient::addressKey(m_rows.email(m_next + qsizetype(i)))))
            continue;
        ++(m_reached[i] ? m_counted.received : m_counted.notReceived);
        if (m_reached[i] && !m_byAnother[i])
            ++m_counted.thisVersion;
    }
    return true;
}

void EarlierDeliveries::end()
{
    if (m_kind == Kind::Versions) {
        if (m_another)
            m_versions = m_counted;
        return;
    }
    // Nobody of this list has it (another list), or everybody has it.
    if (m_found.alreadySent + m_found.uncertain.size() == 0)
        return;
    if (m_found.remaining + m_found.uncertain.size() + m_found.refused.size() == 0) {
        // Some left out for an earlier version, or rows a batch for part
        // of the list did not have: the question about versions covers them.
        if (m_passedOverBefore == 0 && m_outside == 0)
            m_everyoneHasIt = m_found.alreadySent;
        return;
    }
    const std::optional<DeliveryJournal::Batch> batch = m_journal.batch(m_batches.constFirst().id);
    if (!batch)
        return;
    m_resumable = std::move(m_found);
    m_resumable->batch = *batch;
}
