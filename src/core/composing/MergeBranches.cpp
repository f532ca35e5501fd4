/*
 * Compares how a message's conditions turn out from one recipient to another. The decisions of the
 * subject's and the text's templates are merged into one list per recipient. That list can be put
 * into words for display, and the search for a differing row compares such lists.
 */
#include "core/composing/MergeBranches.h"

#include <QCoreApplication>

#include <algorithm>

MergeBranches::MergeBranches(const QString& subject, const QString& text)
    : m_subject(subject)
    , m_text(text)
{
}

QList<MergeTemplate::Decision> MergeBranches::of(const Recipient& recipient) const
{
    QList<MergeTemplate::Decision> all = m_subject.decisions(recipient) + m_text.decisions(recipient);
    QList<MergeTemplate::Decision> once;
    for (const MergeTemplate::Decision& decision : all) {
        // The spelling counts: {If Company} and {if company} are listed separately.
        const bool met = std::any_of(once.cbegin(), once.cend(), [&](const MergeTemplate::Decision& d) { return d.marker == decision.marker; });
        if (!met)
            once << decision;
    }
    return once;
}

QString MergeBranches::line(const QList<MergeTemplate::Decision>& decisions)
{
    if (decisions.isEmpty())
        return QString();
    QStringList parts;
    for (const MergeTemplate::Decision& decision : decisions)
        parts << QCoreApplication::translate("MergeBranches", "%1: %2")
                     .arg(decision.marker, decision.taken ? QCoreApplication::translate("MergeBranches", "yes")
                                                          : QCoreApplication::translate("MergeBranches", "no"));
    return QCoreApplication::translate("MergeBranches", "Conditions: %1").arg(parts.join(QStringLiteral(", ")));
}

std::optional<qsizetype> MergeBranches::nextDifferent(const RecipientRows& rows, qsizetype row) const
{
    const qsizetype count = rows.size();
    if (!hasConditions() || row < 0 || row >= count)
        return std::nullopt;
    const QList<MergeTemplate::Decision> here = of(rows.at(row));
    // With 5 rows and row 3 this visits 4, 0, 1 and 2, and stops short of the row itself.
    for (qsizetype step = 1; step < count; ++step) {
        const qsizetype other = (row + step) % count;
        // Lists of different length differ too, so a nested condition that just one of the two
        // messages reaches is enough.
        if (of(rows.at(other)) != here)
            return other;
    }
    return std::nullopt;
}
