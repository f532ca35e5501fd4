/*
 * Creates the journal object on first need and keeps it even when opening fails, so that a later
 * open() tries again on the same object and takeNotice() can still ask it for the reason.
 */
#include "core/sending/JournalAccess.h"

#include <utility>

JournalAccess::JournalAccess(QString path)
    : m_path(std::move(path))
{
}

JournalAccess::~JournalAccess() = default;

DeliveryJournal* JournalAccess::open()
{
    if (!m_journal)
        m_journal = std::make_unique<DeliveryJournal>(m_path);
    return m_journal->isOpen() || m_journal->open() ? m_journal.get() : nullptr;
}

DeliveryJournal* JournalAccess::opened() const
{
    return m_journal && m_journal->isOpen() ? m_journal.get() : nullptr;
}

QString JournalAccess::takeNotice()
{
    if (m_told || !m_journal)
        return {};
    if (!m_journal->isOpen()) {
        m_told = true;
        return m_journal->unavailableNotice();
    }
    // m_told stays unset here, so a later call can still give a notice.
    if (m_journal->setAsidePath().isEmpty())
        return {};
    m_told = true;
    return m_journal->setAsideNotice();
}
