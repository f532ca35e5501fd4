/*
 * Splits a template at its fields into literal pieces, then tests a text by fixing the first piece
 * at its start and the last at its end and looking for the others in order between them.
 */
#include "core/mailbox/TemplateMatcher.h"

TemplateMatcher::TemplateMatcher(const QString& text)
{
    // A field is "{" and "}" with neither between them.
    QString piece;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('{'), at);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(QLatin1Char('}'), open + 1);
        if (close < 0)
            break;
        // Starts the field at the last "{" before the "}", so "a{b{Name}c" gives the pieces "a{b"
        // and "c".
        const qsizetype inner = text.lastIndexOf(QLatin1Char('{'), close);
        piece += text.sliced(at, inner - at);
        m_pieces << std::exchange(piece, {});
        at = close + 1;
    }
    // Added even when empty, so there is at least one piece and matches() can take the first
    // without a check.
    m_pieces << piece + text.sliced(at);
}

bool TemplateMatcher::matches(QStringView text) const
{
    const QString& first = m_pieces.constFirst();
    if (m_pieces.size() == 1)
        return text.compare(first, Qt::CaseInsensitive) == 0;
    const QString& last = m_pieces.constLast();
    // The length test keeps the two ends from sharing characters: "ab{X}ba" must not match "aba".
    if (text.size() < first.size() + last.size() || !text.startsWith(first, Qt::CaseInsensitive)
        || !text.endsWith(last, Qt::CaseInsensitive))
        return false;
    // The pieces between, in order, each as early as it can be: if any
    // placing fits, this one does.
    qsizetype at = first.size();
    const qsizetype end = text.size() - last.size();
    for (qsizetype i = 1; i + 1 < m_pieces.size(); ++i) {
        const QString& piece = m_pieces.at(i);
        // Searching just the text before the last piece keeps a middle piece from running into it.
        const qsizetype found = text.first(end).indexOf(piece, at, Qt::CaseInsensitive);
        if (found < 0)
            return false;
        at = found + piece.size();
    }
    return true;
}
