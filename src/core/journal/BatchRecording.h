#pragma once

#include "core/recipients/RecipientRows.h"
#include "core/batch/BatchSender.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class DeliveryJournal;

// A new batch's recipients written to the journal a slice at a time, for a
// long list: each step records a few thousand rows as pending, the last
// one starts the batch. Until then the batch is not the message's batch
// and a cancel forgets it; every recipient is pending before the first
// message goes, as for a short list.
class BatchRecording
{
public:
    // Rows a step records: a few milliseconds of work.
    static constexpr qsizetype SliceRows = 2000;

    BatchRecording(DeliveryJournal& journal, std::int64_t batch, const RecipientRows& rows, QByteArray digest,
                   QString mailing, bool passOverEarlier);

    // Records the next slice; false once the batch is started, or when the
    // journal could not be written (failed()).
    bool step();
    bool started() const { return m_started; }
    bool failed() const { return m_failed; }
    // How far, from 0 to 1000.
    int progress() const;
    // The batch is forgotten unless it was started.
    void cancel();

    std::int64_t batch() const { return m_batch; }
    qsizetype rows() const { return m_rows.size(); }
    // The run of the started batch: with those left out, read slice by
    // slice as they were marked.
    BatchSender::Run takeRun();

private:
    // Those of rows [m_next, to) the slice left out.
    bool readPassedOver(qsizetype to);

    DeliveryJournal& m_journal;
    std::int64_t m_batch;
    const RecipientRows& m_rows;
    QByteArray m_digest;
    QString m_mailing;
    bool m_passOverEarlier;
    QHash<QString, DeliveryJournal::Outcome> m_passedOver;
    BatchSender::Run::Counts m_counts;
    qsizetype m_next = 0;
    bool m_started = false;
    bool m_failed = false;
};
