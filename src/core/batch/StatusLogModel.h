#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QStringList>

#include <memory>

class QTemporaryFile;

// The status log: plain text lines, appended one at a time. Appending costs
// the same whether the log holds ten lines or three million, and so does
// the memory: the newest lines are kept in memory, older ones go to a
// file of the log's own (removed from the folder as soon as it is made,
// so nothing of it stays behind, even after a crash) and are read back
// when they are shown. Without such a file every line stays in memory.
class StatusLogModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int KeptInMemory = 20000;

    explicit StatusLogModel(QObject* parent = nullptr, int keptInMemory = KeptInMemory);
    ~StatusLogModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void append(const QString& line);
    void clear();
    int count() const { return m_spilled + static_cast<int>(m_recent.size()); }
    QString line(int row) const;
    // Lines held in memory now, for the memory's measure.
    int linesInMemory() const { return static_cast<int>(m_recent.size()); }

private:
    // The oldest lines in memory go to the file.
    void spill();

    int m_keptInMemory;
    QStringList m_recent; // the lines from m_spilled on
    int m_spilled = 0;    // lines in the file, the oldest
    std::unique_ptr<QTemporaryFile> m_file;
    bool m_noFile = false;
    QList<qint64> m_blocks; // where each block of lines starts in the file
    // The block of old lines read last, for scrolling through them.
    mutable int m_cachedBlock = -1;
    mutable QStringList m_cached;
};
