/*
 * Appends messages to one temporary file and keeps an index of offsets and sizes in memory. Calls
 * go in order: add() while sending, keepOnly() once, then read() by place in the index.
 */
#include "core/mailbox/CopySpool.h"

#include <QCoreApplication>
#include <QDir>

CopySpool::CopySpool()
    : m_file(QDir::tempPath() + QStringLiteral("/vardelo-copies-XXXXXX"))
{
}

bool CopySpool::add(const QString& addressKey, const QByteArray& message)
{
    if (!m_opened) {
        // QTemporaryFile makes it 0600: the messages are the user's alone.
        if (!m_file.open()) {
            m_failure = m_file.errorString();
            return false;
        }
        m_opened = true;
    }
    // The end is tracked here and moves only after a full write, so a partly written message is
    // overwritten by the next one.
    if (!m_file.seek(m_end) || m_file.write(message) != message.size()) {
        m_failure = m_file.errorString();
        return false;
    }
    const Entry entry{addressKey, m_end, message.size()};
    m_end += message.size();
    const auto known = m_byKey.constFind(addressKey);
    if (known != m_byKey.constEnd()) {
        // The entry keeps its place but points to the new bytes; the old ones stay in the file
        // unused. After 300 bytes and then 200 for one address, it has offset 300 and m_end is
        // 500.
        m_entries[*known] = entry;
    } else {
        m_byKey.insert(addressKey, m_entries.size());
        m_entries.push_back(entry);
    }
    return true;
}

void CopySpool::keepOnly(const std::function<bool(const QString& addressKey)>& received)
{
    std::erase_if(m_entries, [&received](const Entry& entry) { return !received(entry.key); });
    // Erasing shifts the places this map holds, so it cannot be used any more.
    m_byKey.clear();
    m_byKey.squeeze();
    if (m_opened)
        m_file.flush();
}

std::optional<QByteArray> CopySpool::read(int index)
{
    if (index < 0 || index >= count() || !m_opened) {
        m_failure = QCoreApplication::translate("CopySpool", "the kept copy is missing");
        return std::nullopt;
    }
    const Entry& entry = m_entries[static_cast<std::size_t>(index)];
    if (!m_file.seek(entry.offset)) {
        m_failure = m_file.errorString();
        return std::nullopt;
    }
    QByteArray message = m_file.read(entry.size);
    if (message.size() != entry.size) {
        m_failure = m_file.errorString();
        return std::nullopt;
    }
    return message;
}
