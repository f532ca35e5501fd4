/*
 * Keeps one journal for the run and, when asked ahead of time, a check of its file that goes on
 * before the journal is needed. open() waits for such a check and hands its verdict to the journal
 * first; opened() only looks, and takeNotice() reports on the state that open() left.
 */
#include "core/sending/JournalAccess.h"

#include <climits>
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
    // The verdict has to reach the journal before it is opened below.
    if (m_check) {
        m_check->waitFor(INT_MAX);
        m_journal->setRowsReadAhead(m_check->passed());
        m_check.reset();
    }
    return m_journal->isOpen() || m_journal->open() ? m_journal.get() : nullptr;
}

void JournalAccess::checkAhead()
{
    if (!m_check && !opened())
        m_check = std::make_unique<JournalCheck>(m_path);
}

bool JournalAccess::checking(int ms)
{
    return m_check && !m_check->waitFor(ms);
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
    if (m_journal->setAsidePath().isEmpty())
        return {};
    m_told = true;
    return m_journal->setAsideNotice();
}
