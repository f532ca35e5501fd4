#pragma once

#include "core/recipients/RecipientRows.h"
#include "core/journal/DeliveryJournal.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// How much of a list earlier batches sent to, read a slice of the list at a
// time so that a long list leaves the window answering: where the list
// stands in the batch of the same message that Continue could take up, or
// how many of it received an earlier version of the mailing. Memory stays
// that of one slice, whatever the length of the list or of the batches.
class EarlierDeliveries
{
public:
    // Rows a step reads: a few milliseconds for each batch looked in.
    static constexpr qsizetype SliceRows = 5000;

    // notMailed: address keys no mailing goes to (the do-not-mail list);
    // their rows count neither as sent to nor as left to send.
    static EarlierDeliveries toContinue(DeliveryJournal& journal, QByteArray digest, const RecipientRows& rows,
                                        QSet<QString> notMailed = {});
    static EarlierDeliveries ofVersions(DeliveryJournal& journal, QString mailing, QByteArray digest,
                                        const RecipientRows& rows, QSet<QString> notMailed = {});

    // Reads the next slice; false once the answer is known.
    bool step();
    // How far, from 0 to 1000.
    int progress() const;
    qsizetype rows() const { return m_rows.size(); }

    // The answers, once step() returned false; nothing also when the
    // journal could not be read.
    const std::optional<DeliveryJournal::Resumable>& resumable() const { return m_resumable; }
    const std::optional<DeliveryJournal::EarlierVersions>& versions() const { return m_versions; }
    // Continue's look-up: how many of the list have this very message,
    // when every row that would be mailed has it (sent, nothing else); 0
    // otherwise. There is nothing to continue then, and sending again
    // mails them all a second time.
    int everyoneHasIt() const { return m_everyoneHasIt; }
    // Continue's look-up of a batch for part of the list: the rows (places
    // in the rows looked up) the batch has, the only ones it goes on with.
    // Rows it does not have are neither left to send nor sent to. Empty
    // for a batch of the whole list.
    const QList<qsizetype>& inBatch() const { return m_inBatch; }

private:
    enum class Kind { Continue, Versions };
    EarlierDeliveries(Kind kind, DeliveryJournal& journal, QString mailing, QByteArray digest, const RecipientRows& rows);
    // Finds the batches to look in; false when there is nothing to look for.
    bool begin();
    bool readSlice(qsizetype to);
    void end();

    Kind m_kind;
    DeliveryJournal& m_journal;
    QString m_mailing;
    QByteArray m_digest;
    const RecipientRows& m_rows;
    QSet<QString> m_notMailed;
    bool m_begun = false;
    bool m_ended = false;
    qsizetype m_next = 0;
    // Looked in, each with whether it is of another version of the mailing.
    QList<DeliveryJournal::MailingBatch> m_batches;
    bool m_partBatch = false; // Continue: the batch is for part of the list
    QList<qsizetype> m_inBatch;
    qsizetype m_outside = 0; // Continue: rows the batch for part of the list does not have
    std::vector<bool> m_byAnother; // per row of the slice: sent another version, or left out
    std::vector<std::optional<DeliveryJournal::Outcome>> m_slice;
    std::vector<bool> m_reached; // per row of the slice, by a version of the mailing
    DeliveryJournal::Resumable m_found;
    DeliveryJournal::EarlierVersions m_counted;
    int m_passedOverBefore = 0; // of alreadySent: left out for an earlier version
    int m_everyoneHasIt = 0;
    bool m_another = false;
    std::optional<DeliveryJournal::Resumable> m_resumable;
    std::optional<DeliveryJournal::EarlierVersions> m_versions;
};
