/*
 * Streams results from a journal cursor through a memory buffer into a QSaveFile. The caller
 * repeats step() until it returns false, then calls finish(), which commits the file. A cursor
 * still held means the rows were not read to the end.
 */
#include "core/journal/ResultsExport.h"

#include "core/journal/ResultsCsv.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// Written to the file in pieces of about this size.
constexpr qsizetype PieceBytes = 1 << 20;

} // namespace

ResultsExport::ResultsExport(DeliveryJournal& journal, std::int64_t batch, const QString& path, QChar delimiter)
    : m_file(std::make_unique<QSaveFile>(path))
    , m_cursor(journal.resultCursor(batch))
    , m_total(journal.resultCount(batch))
    , m_delimiter(delimiter)
{
    m_failed = !m_file->open(QIODevice::WriteOnly) || !m_cursor;
    m_buffer = ResultsCsv::header(m_delimiter);
}

bool ResultsExport::step(int rows)
{
    if (m_failed || !m_cursor)
        return false;
    DeliveryJournal::Result r;
    bool more = true;
    for (int i = 0; i < rows; ++i) {
        // The end shows only when next() finds no row: 1000 rows in steps of 500 take a third
        // step, which writes no row but flushes the buffer.
        if (!m_cursor->next(r)) {
            more = false;
            break;
        }
        ResultsCsv::appendLine(m_buffer, r, m_delimiter);
        ++m_written;
    }
    // Below the piece size, lines stay in the buffer for later steps; the last step writes
    // whatever remains.
    if (m_buffer.size() >= PieceBytes || !more) {
        if (m_file->write(m_buffer) != m_buffer.size())
            m_failed = true;
        m_buffer.clear();
    }
    if (!more)
        m_cursor.reset();
    return more && !m_failed;
}

Result<> ResultsExport::failure() const
{
    return Failure{Failure::Kind::Unwritable, QCoreApplication::translate("ResultsCsv", "The results could not be written to %1: %2.")
                                                  .arg(QDir::toNativeSeparators(m_file->fileName()), m_file->errorString())};
}

Result<> ResultsExport::finish()
{
    if (m_cursor) // not read to the end: the file is not replaced
        return Failure{Failure::Kind::Other, QString()};
    if (m_failed || !m_file->commit())
        return failure();
    return {};
}
