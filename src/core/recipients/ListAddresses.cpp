/*
 * Tells whether a list already holds an address. The constructor packs the texts end to end into
 * one block, index() sorts pairs of key hash and row, and contains() finds them by binary search,
 * so index() has to run first.
 */
#include "core/recipients/ListAddresses.h"

#include "core/recipients/Recipient.h"

#include <QHashFunctions>

#include <algorithm>

namespace {

size_t hashOf(const QString& key)
{
    return qHash(key, size_t(0));
}

} // namespace

ListAddresses::ListAddresses(const RecipientRows& rows)
{
    const qsizetype count = rows.size();
    m_ends.reserve(static_cast<size_t>(count));
    for (qsizetype row = 0; row < count; ++row) {
        const QStringView email = rows.email(row);
        m_texts.insert(m_texts.end(), email.utf16(), email.utf16() + email.size());
        m_ends.push_back(m_texts.size());
    }
}

QStringView ListAddresses::address(size_t row) const
{
    // m_ends holds where each text stops: with ends 5 and 9, row 1 has the units 5 to 8.
    const size_t begin = row == 0 ? 0 : m_ends[row - 1];
    return QStringView(m_texts.data() + begin, static_cast<qsizetype>(m_ends[row] - begin));
}

void ListAddresses::index()
{
    m_byHash.clear();
    m_byHash.reserve(m_ends.size());
    for (size_t row = 0; row < m_ends.size(); ++row)
        m_byHash.emplace_back(hashOf(Recipient::addressKey(address(row))), row);
    std::sort(m_byHash.begin(), m_byHash.end());
}

bool ListAddresses::contains(const QString& key) const
{
    const size_t hash = hashOf(key);
    // Row 0 is the lowest, so the search lands on the first pair with this hash.
    auto it = std::lower_bound(m_byHash.begin(), m_byHash.end(), std::pair<size_t, size_t>(hash, 0));
    // Addresses with another key may share the hash: each is compared.
    for (; it != m_byHash.end() && it->first == hash; ++it)
        if (Recipient::addressKey(address(it->second)) == key)
            return true;
    return false;
}
