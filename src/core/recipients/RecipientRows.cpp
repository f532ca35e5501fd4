#include "core/recipients/RecipientRows.h"

#include <algorithm>
#include <cstring>

RecipientRows RecipientRows::fromList(const QList<Recipient>& list)
{
    RecipientRows rows;
    rows.reserve(list.size());
    for (const Recipient& r : list)
        rows.append(r);
    return rows;
}

QStringView RecipientRows::field(qsizetype row, int column) const
{
    const Entry& e = m_entries[static_cast<size_t>(row)];
    std::uint32_t start = e.offset;
    for (int c = 0; c < column; ++c)
        start += e.length[c];
    if (e.length[column] == 0)
        return QStringView();
    return QStringView(m_blocks[e.block].data() + start, static_cast<qsizetype>(e.length[column]));
}

Recipient RecipientRows::at(qsizetype row) const
{
    return Recipient{field(row, 0).toString(), field(row, 1).toString(), field(row, 2).toString()};
}

QList<Recipient> RecipientRows::toList(qsizetype from, qsizetype to) const
{
    QList<Recipient> out;
    out.reserve(std::max<qsizetype>(0, to - from));
    for (qsizetype i = from; i < to; ++i)
        out.append(at(i));
    return out;
}

RecipientRows::Entry RecipientRows::store(QStringView email, QStringView firstName, QStringView lastName)
{
    const size_t need = static_cast<size_t>(email.size() + firstName.size() + lastName.size());
    Entry e;
    e.length[0] = static_cast<std::uint32_t>(email.size());
    e.length[1] = static_cast<std::uint32_t>(firstName.size());
    e.length[2] = static_cast<std::uint32_t>(lastName.size());
    if (need == 0)
        return e;
    // A row's texts stay in one block; a block is never reallocated, so a
    // view of a row stays valid while the row does.
    if (m_blocks.empty() || m_blocks.back().capacity() - m_blocks.back().size() < need) {
        // Small lists take little; long ones grow in blocks of BlockSize.
        const size_t previous = m_blocks.empty() ? 128 : m_blocks.back().capacity();
        m_blocks.emplace_back();
        m_blocks.back().reserve(std::max(need, std::min(BlockSize, previous * 2)));
    }
    std::vector<char16_t>& block = m_blocks.back();
    e.block = static_cast<std::uint32_t>(m_blocks.size() - 1);
    e.offset = static_cast<std::uint32_t>(block.size());
    for (const QStringView text : {email, firstName, lastName})
        block.insert(block.end(), text.utf16(), text.utf16() + text.size());
    return e;
}

void RecipientRows::append(QStringView email, QStringView firstName, QStringView lastName)
{
    m_entries.push_back(store(email, firstName, lastName));
}

void RecipientRows::append(RecipientRows&& other)
{
    if (m_entries.empty()) {
        *this = std::move(other);
        return;
    }
    const auto shift = static_cast<std::uint32_t>(m_blocks.size());
    for (auto& block : other.m_blocks)
        m_blocks.push_back(std::move(block));
    m_entries.reserve(m_entries.size() + other.m_entries.size());
    for (Entry e : other.m_entries) {
        e.block += shift;
        m_entries.push_back(e);
    }
    other.clear();
}

void RecipientRows::insert(qsizetype row, const Recipient& r)
{
    m_entries.insert(m_entries.begin() + row, store(r.email, r.firstName, r.lastName));
}

void RecipientRows::set(qsizetype row, const Recipient& r)
{
    // The old texts stay where they were until the rows are rebuilt.
    m_entries[static_cast<size_t>(row)] = store(r.email, r.firstName, r.lastName);
}

void RecipientRows::remove(qsizetype row)
{
    m_entries.erase(m_entries.begin() + row);
}

void RecipientRows::clear()
{
    m_blocks.clear();
    m_blocks.shrink_to_fit();
    m_entries.clear();
    m_entries.shrink_to_fit();
}
