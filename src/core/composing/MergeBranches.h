#pragma once

#include "core/recipients/RecipientRows.h"
#include "core/composing/MergeTemplate.h"

#include <QList>
#include <QString>

#include <optional>

// Which way a message's conditional text goes for each recipient, as the
// preview shows it: the subject and the text, each read once.
class MergeBranches
{
public:
    MergeBranches(const QString& subject, const QString& text);

    bool hasConditions() const { return m_subject.hasConditions() || m_text.hasConditions(); }
    // Each {If} the recipient's message passes through, once (the same
    // marker goes the same way), in the order of the subject, then the text.
    QList<MergeTemplate::Decision> of(const Recipient& recipient) const;
    // "Conditions: {If Company}: yes, {If Language = "de"}: no"; empty when
    // there are none.
    static QString line(const QList<MergeTemplate::Decision>& decisions);
    // The next row after row (from 0) whose message goes another way, from
    // the top again after the last; none when every row's goes the same.
    std::optional<qsizetype> nextDifferent(const RecipientRows& rows, qsizetype row) const;

private:
    MergeTemplate m_subject;
    MergeTemplate m_text;
};
