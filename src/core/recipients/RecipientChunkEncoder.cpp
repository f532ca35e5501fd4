/*
 * Encodes a range of recipient rows as one binary chunk and hands it out in pieces. The
 * constructor counts the texts and the size, and each next() goes on where m_text and m_inText
 * stopped. After the mark come the row count, the field count if there are further fields, the
 * field names and cells, each with its length before its UTF-16 units, and the checksum.
 */
#include "core/recipients/RecipientChunkEncoder.h"

#include "core/common/Checksum.h"

#include <QtEndian>

#include <algorithm>

namespace {

// The marks of a chunk without and with further fields, each checked by the
// CRC-32 at its end.
constexpr char CheckedMagic[4] = {'V', 'R', 'L', '3'};
constexpr char CheckedMagicWithFields[4] = {'V', 'R', 'L', '4'};

void put32(char* at, quint32 value)
{
    qToLittleEndian(value, at);
}

} // namespace

RecipientChunkEncoder::RecipientChunkEncoder(const RecipientRows& rows, qsizetype from, qsizetype to)
    : m_rows(rows)
    , m_from(from)
    , m_columns(3 + static_cast<int>(rows.fieldNames().size()))
{
    const QStringList& names = rows.fieldNames();
    m_texts = names.size() + (to - from) * m_columns;
    // Mark, row count, field count if any, and checksum. One row with texts of 3, 2 and 0 units
    // and no further fields takes 12 + 10 + 8 + 4 = 34 bytes.
    m_size = 4 + 4 + (names.isEmpty() ? 0 : 4) + 4;
    for (qsizetype i = 0; i < m_texts; ++i)
        m_size += 4 + 2 * text(i).size();
}

QStringView RecipientChunkEncoder::text(qsizetype index) const
{
    const QStringList& names = m_rows.fieldNames();
    if (index < names.size())
        return names[index];
    // With 2 names and so 5 columns, index 8 becomes 6: the second row, column 1.
    index -= names.size();
    return m_rows.field(m_from + index / m_columns, static_cast<int>(index % m_columns));
}

void RecipientChunkEncoder::append(QByteArray& out, const char* data, qsizetype length)
{
    out.append(data, length);
    m_crc = Checksum::crc32(QByteArrayView(data, length), m_crc);
}

QByteArray RecipientChunkEncoder::next(qsizetype maxBytes)
{
    QByteArray out;
    if (atEnd())
        return out;
    out.reserve(static_cast<qsizetype>(std::min<qint64>(std::max<qsizetype>(maxBytes, 16), m_size - m_given)));
    if (!m_headGiven) {
        const QStringList& names = m_rows.fieldNames();
        // Of all after the mark: a damaged mark still leaves the sum to be checked.
        out.append(names.isEmpty() ? CheckedMagic : CheckedMagicWithFields, 4);
        char head[8];
        put32(head, static_cast<quint32>((m_texts - names.size()) / m_columns));
        put32(head + 4, static_cast<quint32>(names.size()));
        append(out, head, names.isEmpty() ? 4 : 8);
        m_headGiven = true;
    }
    while (m_text < m_texts && out.size() < maxBytes) {
        const QStringView t = text(m_text);
        // Below zero, the length of this text is still to be written. An empty text gets its
        // length and no units.
        if (m_inText < 0) {
            char length[4];
            put32(length, static_cast<quint32>(t.size()));
            append(out, length, 4);
            m_inText = 0;
        }
        // At least one unit of a text that has any left is taken, so a piece can run slightly past
        // maxBytes.
        const qsizetype units = std::min<qsizetype>(t.size() - m_inText, std::max<qsizetype>((maxBytes - out.size()) / 2, 1));
        if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
            append(out, reinterpret_cast<const char*>(t.utf16() + m_inText), units * 2);
        } else {
            QByteArray swapped(units * 2, Qt::Uninitialized);
            for (qsizetype i = 0; i < units; ++i)
                qToLittleEndian(t[m_inText + i].unicode(), swapped.data() + 2 * i);
            append(out, swapped.constData(), swapped.size());
        }
        m_inText += units;
        if (m_inText == t.size()) {
            ++m_text;
            m_inText = -1;
        }
    }
    if (m_text == m_texts) {
        char sum[4];
        put32(sum, m_crc);
        // Appended directly, because the sum does not cover itself.
        out.append(sum, 4);
    }
    m_given += out.size();
    return out;
}
