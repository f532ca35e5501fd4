#pragma once

#include "core/recipients/RecipientRows.h"

#include <QByteArray>

// One chunk of the kept list in its saved form (the mark, the row count,
// the field names, each text, the CRC-32 last), given a piece at a time:
// a chunk holding a field of many megabytes is written without ever being
// held whole beside the rows it comes from. The rows must not change while
// the chunk is being given.
class RecipientChunkEncoder
{
public:
    // Rows from, up to but not including, to.
    RecipientChunkEncoder(const RecipientRows& rows, qsizetype from, qsizetype to);

    // The chunk's length in bytes, known before any of it is given.
    qint64 size() const { return m_size; }
    qint64 given() const { return m_given; }
    bool atEnd() const { return m_given == m_size; }
    // The next bytes of the chunk, at most about maxBytes (a length or a
    // mark is never cut); empty once all were given.
    QByteArray next(qsizetype maxBytes);
    // All that is left, at once.
    QByteArray rest() { return next(m_size - m_given); }

private:
    // The text at m_text (past the names: the rows' fields).
    QStringView text(qsizetype index) const;
    void append(QByteArray& out, const char* data, qsizetype length);

    const RecipientRows& m_rows;
    qsizetype m_from;
    int m_columns;
    qsizetype m_texts;   // names and fields, in order
    qint64 m_size = 0;
    qint64 m_given = 0;
    bool m_headGiven = false;
    qsizetype m_text = 0;     // the text being given
    qsizetype m_inText = -1;  // UTF-16 units of it given; -1: its length not yet
    quint32 m_crc = 0;
};
