#pragma once

#include "core/recipients/RecipientRows.h"

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

// The addresses a list holds, for checking an import against: copied into
// one block on the window's thread (a plain copy of their texts, quick even
// for a million rows), then indexed by a worker, so that the window goes on
// answering. Once indexed it is only read, from any thread; the list itself
// is only ever read on the window's thread.
class ListAddresses
{
public:
    ListAddresses() = default;
    explicit ListAddresses(const RecipientRows& rows);

    bool isEmpty() const { return m_ends.empty(); }
    // The look-up of the keys by their hash; once, before contains().
    void index();
    // Whether one of the addresses has this Recipient::addressKey().
    bool contains(const QString& key) const;

private:
    QStringView address(size_t row) const;

    std::vector<char16_t> m_texts;
    std::vector<size_t> m_ends;
    std::vector<std::pair<size_t, size_t>> m_byHash; // hash of the key, row
};
