#pragma once

#include "base/Result.h"
#include "core/journal/DeliveryJournal.h"

#include <QSaveFile>

#include <memory>
#include <optional>

// Writes a batch's results to a CSV file (ResultsCsv's form) a slice at a
// time, straight from the journal: a batch of a million rows neither holds
// the window for long nor its rows in memory. The file appears whole when
// the last slice is written, or not at all.
class ResultsExport
{
public:
    // Fields separated by `delimiter` (see ResultsCsv).
    ResultsExport(DeliveryJournal& journal, std::int64_t batch, const QString& path, QChar delimiter = u',');

    // Writes up to `rows` more rows; false once all are written or a write
    // failed (then finish() says why).
    bool step(int rows);
    qint64 written() const { return m_written; }
    qint64 total() const { return m_total; }
    // After the last step: the file in its place, or why not.
    Result<> finish();

private:
    Result<> failure() const;

    std::unique_ptr<QSaveFile> m_file;
    std::optional<DeliveryJournal::ResultCursor> m_cursor;
    QByteArray m_buffer;
    qint64 m_written = 0;
    qint64 m_total = 0;
    bool m_failed = false;
    QChar m_delimiter;
};
