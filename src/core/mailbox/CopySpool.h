#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTemporaryFile>

#include <functional>
#include <optional>
#include <vector>

// Each recipient's message of a batch as it went out, kept in a private
// file (readable by the user alone, removed with the spool) rather than in
// memory, until the copies are put in the Sent folder: a batch of 100,000
// holds only where each message lies in the file.
class CopySpool
{
public:
    CopySpool();

    // Keeps the message that went to this address (its key); a later one
    // for the same address, sent again after a wait, takes its place. False
    // when the file cannot be written: failure() says why.
    bool add(const QString& addressKey, const QByteArray& message);
    // Keeps only the messages of those who received them, in the order
    // they went.
    void keepOnly(const std::function<bool(const QString& addressKey)>& received);
    int count() const { return static_cast<int>(m_entries.size()); }
    // The message at this place read back; nothing when the file cannot be read.
    std::optional<QByteArray> read(int index);
    QString failure() const { return m_failure; }

private:
    struct Entry
    {
        QString key;
        qint64 offset = 0;
        qint64 size = 0;
    };
    QTemporaryFile m_file;
    bool m_opened = false;
    qint64 m_end = 0;
    std::vector<Entry> m_entries;
    QHash<QString, std::size_t> m_byKey; // while messages are added
    QString m_failure;
};
