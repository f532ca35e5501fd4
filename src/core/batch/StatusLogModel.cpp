/*
 * Numbers the log's rows across two stores: rows below m_spilled are in the file, the rest in
 * m_recent. append() adds to memory and lets spill() move the oldest lines out in bulk, while
 * line() picks the store by row number and reads file rows a block at a time. Since spilling moves
 * lines without renumbering them, views are told only about appended rows and resets.
 */
#include "core/batch/StatusLogModel.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>

namespace {

// Lines a block of the file holds: one is read back at a time.
constexpr int BlockLines = 256;

} // namespace

StatusLogModel::StatusLogModel(QObject* parent, int keptInMemory)
    : QAbstractListModel(parent)
    , m_keptInMemory(std::max(1, keptInMemory))
{
}

StatusLogModel::~StatusLogModel() = default;

int StatusLogModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant StatusLogModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole || role == Qt::ToolTipRole)
        return line(index.row());
    return QVariant();
}

void StatusLogModel::append(const QString& line)
{
    // The new row's number is the count before the append, so both arguments are taken before
    // m_recent grows.
    beginInsertRows(QModelIndex(), count(), count());
    m_recent.append(line);
    endInsertRows();
    // Waiting for twice the limit makes writes rare: with 20'000, the 40'000th line sends the
    // oldest 20'000 out at once and leaves 20'000.
    if (m_recent.size() >= 2 * m_keptInMemory && !m_noFile)
        spill();
}

void StatusLogModel::spill()
{
    if (!m_file) {
        m_file = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("vardelo-log-XXXXXX")));
        if (!m_file->open()) {
            m_file.reset();
            // Remembered, so that append() does not try to make a file again for every further
            // line.
            m_noFile = true;
            return;
        }
        // Open, the file needs no name: it goes with the program.
        m_file->setAutoRemove(false);
        QFile::remove(m_file->fileName());
    }
    QByteArray out;
    QDataStream stream(&out, QIODevice::WriteOnly);
    const qint64 start = m_file->pos();
    QList<qint64> blocks;
    for (int i = 0; i < m_keptInMemory; ++i) {
        // Blocks are counted over the whole log, not per spill. After 20'000 spilled lines, 20'000
        // % 256 is 32, so the first 224 lines now finish the block already begun and the next
        // start is noted at i = 224.
        if ((m_spilled + i) % BlockLines == 0)
            blocks << start + out.size();
        stream << m_recent.at(i);
    }
    if (m_file->write(out) != out.size() || !m_file->flush()) {
        // Kept in memory from here on; what went to the file stays readable.
        m_file->seek(start);
        m_noFile = true;
        return;
    }
    m_blocks += blocks;
    m_spilled += m_keptInMemory;
    m_recent.remove(0, m_keptInMemory);
}

QString StatusLogModel::line(int row) const
{
    if (row >= m_spilled)
        return m_recent.at(row - m_spilled);
    const int block = row / BlockLines;
    if (block != m_cachedBlock) {
        m_cached.clear();
        m_cachedBlock = block;
        // spill() writes wherever the file stands, so the position is put back after reading;
        // otherwise the next spill would overwrite old lines.
        const qint64 end = m_file->pos();
        if (m_file->seek(m_blocks.at(block))) {
            QDataStream stream(m_file.get());
            const int lines = std::min(BlockLines, m_spilled - block * BlockLines);
            for (int i = 0; i < lines; ++i) {
                QString text;
                stream >> text;
                m_cached << text;
            }
        }
        m_file->seek(end);
    }
    return m_cached.value(row % BlockLines);
}

void StatusLogModel::clear()
{
    beginResetModel();
    m_recent.clear();
    m_spilled = 0;
    m_blocks.clear();
    m_cachedBlock = -1;
    m_cached.clear();
    if (m_file) {
        m_file->resize(0);
        m_file->seek(0);
    }
    // A log that had given up on its file may try one again once it is emptied.
    m_noFile = false;
    endResetModel();
}
