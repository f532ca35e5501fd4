/*
 * Keeps the texts of many recipients end to end in a few big character blocks and, per row, an
 * entry that says where they lie. Reading adds up an entry's lengths to find a text and hands out
 * a view into its block; writing puts the texts at the end of the last block and adds or replaces
 * one entry. New texts get their room from roomFor(). Removing or replacing a row touches entries
 * alone, so its old texts stay in the blocks until the rows are cleared or copied elsewhere.
 */
#include "core/recipients/RecipientRows.h"

#include "core/common/TextDecoding.h"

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

// The start is found by adding up the lengths before the column: with offset 100 and lengths 5, 3
// and 4, the last name starts at 108 and the first further field at 112. The row is not
// range-checked here.
QStringView RecipientRows::field(qsizetype row, int column) const
{
    const Entry& e = m_entries[static_cast<size_t>(row)];
    std::uint32_t start = e.offset;
    const int three = std::min(column, 3);
    for (int c = 0; c < three; ++c)
        start += e.length[c];
    std::uint32_t length = 0;
    if (column < 3) {
        length = e.length[column];
    } else {
        const auto k = static_cast<std::uint32_t>(column - 3);
        // store() cuts trailing empty values off, so a row may hold fewer values than the list has
        // fields; those past its count read as empty.
        if (k >= e.extraCount)
            return QStringView();
        for (std::uint32_t i = 0; i < k; ++i)
            start += m_extraLengths[e.extra + i];
        length = m_extraLengths[e.extra + k];
    }
    // A row without any text was never given a block, and the list may have none yet: the block
    // must not be looked up for it.
    if (length == 0)
        return QStringView();
    return QStringView(m_blocks[e.block].data() + start, static_cast<qsizetype>(length));
}

Recipient RecipientRows::at(qsizetype row) const
{
    Recipient r{field(row, 0).toString(), field(row, 1).toString(), field(row, 2).toString()};
    if (!m_fieldNames.isEmpty()) {
        r.fieldNames = m_fieldNames;
        r.fieldValues.reserve(m_fieldNames.size());
        for (qsizetype k = 0; k < m_fieldNames.size(); ++k)
            r.fieldValues << field(row, 3 + static_cast<int>(k)).toString();
    }
    return r;
}

// Names are matched without regard to case. If the list has Company and Member No and the
// recipient brings "member no" 7 and City Rome, the result is an empty text, 7 and Rome, and City
// becomes the list's third field.
QStringList RecipientRows::valuesInOrder(const Recipient& r)
{
    if (r.fieldNames.isEmpty())
        return {};
    if (r.fieldNames == m_fieldNames)
        return r.fieldValues;
    QStringList values(m_fieldNames.size());
    for (qsizetype i = 0; i < r.fieldNames.size(); ++i) {
        qsizetype at = -1;
        for (qsizetype k = 0; k < m_fieldNames.size() && at < 0; ++k) {
            if (m_fieldNames.at(k).compare(r.fieldNames.at(i), Qt::CaseInsensitive) == 0)
                at = k;
        }
        if (at < 0) {
            m_fieldNames << r.fieldNames.at(i);
            values << QString();
            at = values.size() - 1;
        }
        values[at] = r.fieldValues.value(i);
    }
    return values;
}

RecipientRows::Entry RecipientRows::store(const Recipient& r)
{
    return store(r.email, r.firstName, r.lastName, valuesInOrder(r));
}

QList<Recipient> RecipientRows::toList(qsizetype from, qsizetype to) const
{
    QList<Recipient> out;
    out.reserve(std::max<qsizetype>(0, to - from));
    for (qsizetype i = from; i < to; ++i)
        out.append(at(i));
    return out;
}

RecipientRows::Entry RecipientRows::store(QStringView email, QStringView firstName, QStringView lastName,
                                          const QStringList& extra)
{
    size_t need = static_cast<size_t>(email.size() + firstName.size() + lastName.size());
    Entry e;
    e.length[0] = static_cast<std::uint32_t>(email.size());
    e.length[1] = static_cast<std::uint32_t>(firstName.size());
    e.length[2] = static_cast<std::uint32_t>(lastName.size());
    // Trailing empty values take no room.
    qsizetype count = extra.size();
    while (count > 0 && extra.at(count - 1).isEmpty())
        --count;
    if (count > 0) {
        e.extra = static_cast<std::uint32_t>(m_extraLengths.size());
        e.extraCount = static_cast<std::uint32_t>(count);
        for (qsizetype k = 0; k < count; ++k) {
            m_extraLengths.push_back(static_cast<std::uint32_t>(extra.at(k).size()));
            need += static_cast<size_t>(extra.at(k).size());
        }
    }
    if (need == 0)
        return e;
    std::vector<char16_t>& block = roomFor(need, e);
    for (const QStringView text : {email, firstName, lastName})
        block.insert(block.end(), text.utf16(), text.utf16() + text.size());
    for (qsizetype k = 0; k < count; ++k)
        block.insert(block.end(), extra.at(k).utf16(), extra.at(k).utf16() + extra.at(k).size());
    return e;
}

std::vector<char16_t>& RecipientRows::roomFor(size_t need, Entry& e)
{
    // A row's texts stay in one block; a block is never reallocated, so a
    // view of a row stays valid while the row does.
    if (m_blocks.empty() || m_blocks.back().capacity() - m_blocks.back().size() < need) {
        // Small lists take little; long ones grow in blocks of BlockSize.
        const size_t previous = m_blocks.empty() ? 128 : m_blocks.back().capacity();
        m_blocks.emplace_back();
        // A first block holds 256 characters, the next 512 and so on up to BlockSize; a row that
        // needs more than that gets a block of its own size. What is left in the block before
        // stays unused.
        m_blocks.back().reserve(std::max(need, std::min(BlockSize, previous * 2)));
    }
    std::vector<char16_t>& block = m_blocks.back();
    e.block = static_cast<std::uint32_t>(m_blocks.size() - 1);
    e.offset = static_cast<std::uint32_t>(block.size());
    return block;
}

void RecipientRows::append(QStringView email, QStringView firstName, QStringView lastName)
{
    m_entries.push_back(store(email, firstName, lastName));
}

void RecipientRows::appendDecoded(QByteArrayView email, QByteArrayView firstName, QByteArrayView lastName, bool utf8)
{
    Entry e;
    // One character per byte is room enough: é is two bytes in UTF-8 and one UTF-16 unit, and
    // Windows-1252 gives one unit per byte.
    const size_t need = static_cast<size_t>(email.size() + firstName.size() + lastName.size());
    if (need > 0) {
        std::vector<char16_t>& block = roomFor(need, e);
        // Within the block's room: resizing never moves it.
        size_t end = block.size();
        block.resize(end + need);
        int column = 0;
        for (const QByteArrayView bytes : {email, firstName, lastName}) {
            const qsizetype written = TextDecoding::decodeInto(bytes, utf8, block.data() + end);
            e.length[column++] = static_cast<std::uint32_t>(written);
            end += static_cast<size_t>(written);
        }
        block.resize(end);
    }
    m_entries.push_back(e);
}

void RecipientRows::append(RecipientRows&& other)
{
    if (m_entries.empty() && m_fieldNames.isEmpty()) {
        *this = std::move(other);
        return;
    }
    // Other fields, or the same in another order: row by row, by name.
    if (!other.m_fieldNames.isEmpty() && other.m_fieldNames != m_fieldNames) {
        // at() carries the field names along, so store() puts each value under its own name and
        // adds names the list lacks.
        m_entries.reserve(m_entries.size() + other.m_entries.size());
        for (qsizetype i = 0; i < other.size(); ++i)
            append(other.at(i));
        other.clear();
        return;
    }
    // The other rows' blocks go behind this list's own, so their entries are renumbered: with 2
    // blocks here, its block 0 becomes 2. The texts themselves are not copied.
    const auto shift = static_cast<std::uint32_t>(m_blocks.size());
    const auto extraShift = static_cast<std::uint32_t>(m_extraLengths.size());
    for (auto& block : other.m_blocks)
        m_blocks.push_back(std::move(block));
    m_extraLengths.insert(m_extraLengths.end(), other.m_extraLengths.begin(), other.m_extraLengths.end());
    m_entries.reserve(m_entries.size() + other.m_entries.size());
    for (Entry e : other.m_entries) {
        e.block += shift;
        e.extra += extraShift;
        m_entries.push_back(e);
    }
    other.clear();
}

// Only entries shift; the texts go to the end of the last block. store() leaves m_entries alone,
// so the iterator stays good whichever argument is evaluated first.
void RecipientRows::insert(qsizetype row, const Recipient& r)
{
    m_entries.insert(m_entries.begin() + row, store(r));
}

void RecipientRows::set(qsizetype row, const Recipient& r)
{
    // The old texts stay where they were until the rows are rebuilt.
    m_entries[static_cast<size_t>(row)] = store(r);
}

void RecipientRows::remove(qsizetype row)
{
    m_entries.erase(m_entries.begin() + row);
}

// Texts are copied row by row into new blocks, so the copy leaves out what removed or replaced
// rows left behind.
RecipientRows RecipientRows::copy(qsizetype from, qsizetype to) const
{
    RecipientRows out;
    out.setFieldNames(m_fieldNames);
    out.reserve(to - from);
    for (qsizetype i = from; i < to; ++i)
        out.append(at(i));
    return out;
}

void RecipientRows::clear()
{
    m_blocks.clear();
    m_blocks.shrink_to_fit();
    m_entries.clear();
    m_entries.shrink_to_fit();
    m_extraLengths.clear();
    m_extraLengths.shrink_to_fit();
    m_fieldNames.clear();
}
