#pragma once

#include "core/recipients/Recipient.h"

#include <QList>
#include <QStringView>

#include <cstdint>
#include <vector>

// Recipients stored compactly: the texts of all rows in large blocks of
// UTF-16 and, per row, where its three texts (and the values of the list's
// further fields) are. A long list then takes
// little more than its texts (a few million short rows fit in a few times
// the size of the file they came from), and growing it never copies what
// is already there. Rows are read as views or as Recipient values.
class RecipientRows
{
public:
    RecipientRows() = default;
    static RecipientRows fromList(const QList<Recipient>& list);

    qsizetype size() const { return static_cast<qsizetype>(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    void reserve(qsizetype rows) { m_entries.reserve(static_cast<size_t>(rows)); }

    // column: 0 e-mail address, 1 first name, 2 last name, 3 on: the
    // further fields in the order of fieldNames() (empty where a row has none)
    QStringView field(qsizetype row, int column) const;
    // The further fields of the list ("Company", "Member No"); rows added
    // with fields the list does not have yet add them at the end.
    const QStringList& fieldNames() const { return m_fieldNames; }
    void setFieldNames(const QStringList& names) { m_fieldNames = names; }
    QStringView email(qsizetype row) const { return field(row, 0); }
    Recipient at(qsizetype row) const;
    // Rows from, up to but not including, to.
    QList<Recipient> toList(qsizetype from, qsizetype to) const;
    QList<Recipient> toList() const { return toList(0, size()); }
    // The rows from, up to but not including, to, with the list's field names.
    RecipientRows copy(qsizetype from, qsizetype to) const;

    void append(QStringView email, QStringView firstName, QStringView lastName);
    // The three fields of a file's record, decoded from UTF-8 or
    // Windows-1252 straight into the rows' room: a field of megabytes is
    // never held as text beside its copy here.
    void appendDecoded(QByteArrayView email, QByteArrayView firstName, QByteArrayView lastName, bool utf8);
    // With the values of the further fields, in the order of fieldNames().
    void append(QStringView email, QStringView firstName, QStringView lastName, const QStringList& values)
    {
        m_entries.push_back(store(email, firstName, lastName, values));
    }
    void append(const Recipient& r) { m_entries.push_back(store(r)); }
    void append(RecipientRows&& other);
    void insert(qsizetype row, const Recipient& r);
    void set(qsizetype row, const Recipient& r);
    void remove(qsizetype row);
    // Keeps the rows for which keep(row) is true, in order.
    template <class Keep>
    void keepIf(Keep keep)
    {
        std::vector<Entry> kept;
        kept.reserve(m_entries.size());
        for (size_t i = 0; i < m_entries.size(); ++i)
            if (keep(static_cast<qsizetype>(i)))
                kept.push_back(m_entries[i]);
        m_entries = std::move(kept);
    }
    void clear();

private:
    struct Entry
    {
        std::uint32_t block = 0;
        std::uint32_t offset = 0;
        std::uint32_t length[3] = {0, 0, 0};
        // Further fields: how many this row holds, and where their lengths
        // start in m_extraLengths; their texts follow the three.
        std::uint32_t extra = 0;
        std::uint32_t extraCount = 0;
    };
    Entry store(QStringView email, QStringView firstName, QStringView lastName, const QStringList& extra = {});
    Entry store(const Recipient& r);
    // A block with room for need more characters, where e's texts begin.
    std::vector<char16_t>& roomFor(size_t need, Entry& e);
    // The recipient's further values in the order of fieldNames(), names
    // the list lacks added to it.
    QStringList valuesInOrder(const Recipient& r);

    static constexpr size_t BlockSize = 1 << 19; // characters
    std::vector<std::vector<char16_t>> m_blocks;
    std::vector<Entry> m_entries;
    std::vector<std::uint32_t> m_extraLengths; // only ever grows, like the blocks
    QStringList m_fieldNames;
};
