/*
 * Opens the delivery journal on demand and keeps the do-not-mail list answerable when the database
 * is not. checkAhead() may start a read on a worker; open() waits for it, passes its result to the
 * journal and, once the file opens, settles the list's two copies. doNotMail() then draws on the
 * database, the list's own file or an imported list, and m_doNotMailLost decides whether what was
 * read can stand alone.
 */
#include "core/journal/JournalAccess.h"

#include <QFileInfo>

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
    // The check is used up here, whatever its result, so the worker has ended before this thread
    // opens the file.
    if (m_check) {
        m_check->waitFor(INT_MAX);
        m_journal->setRowsReadAhead(m_check->passed());
        m_check.reset();
    }
    if (m_journal->isOpen())
        return m_journal.get();
    if (!m_journal->open())
        return nullptr;
    // Once a run, as the file opens: the list's two copies brought in step.
    const DoNotMailList::Settled settled = DoNotMailList(m_journal->database()).settle();
    m_doNotMailNotice = settled.notice;
    m_doNotMailLost = !settled.entries;
    return m_journal.get();
}

void JournalAccess::checkAhead()
{
    // Nothing is begun when a check is pending or the journal is already open, since only open()
    // collects the result.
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
    QString notice;
    // m_told is set only when there was something to tell, so a journal that fails to open later
    // is still reported.
    if (!m_told && m_journal) {
        if (!m_journal->isOpen()) {
            m_told = true;
            notice = m_journal->unavailableNotice();
            if (!doNotMail())
                notice += QStringLiteral("\n\n") + DoNotMailList::unreadableAdvice();
        } else if (!m_journal->setAsidePath().isEmpty()) {
            m_told = true;
            notice = m_journal->setAsideNotice();
        }
    }
    // Kept apart from m_told: a notice from settling the copies still appears after an earlier
    // message that the journal was unavailable. Taking it empties it.
    if (!m_doNotMailNotice.isEmpty())
        notice += (notice.isEmpty() ? QString() : QStringLiteral("\n\n")) + std::exchange(m_doNotMailNotice, {});
    return notice;
}

std::optional<QHash<QString, DoNotMailList::Entry>> JournalAccess::doNotMail() const
{
    std::optional<QHash<QString, DoNotMailList::Entry>> found;
    DeliveryJournal* journal = opened();
    const Result<QList<DoNotMailList::Entry>> read =
        journal ? DoNotMailList(journal->database()).read() : Result<QList<DoNotMailList::Entry>>(Failure{Failure::Kind::Missing, {}});
    if (read) {
        found = DoNotMailList::byKey(read.value());
    } else if (const Result<QList<DoNotMailList::Entry>> copy = DoNotMailList::readFile(DoNotMailList::filePath(m_path))) {
        found = DoNotMailList::byKey(copy.value());
    } else if (copy.failure().kind == Failure::Kind::Missing && !journal && !QFileInfo::exists(m_path)) {
        // Missing counts as an empty list only when there is no database file either. With a
        // database that exists but is not open, the result stays empty-handed and the caller
        // learns that the list is unknown.
        found.emplace(); // never a list: neither a database nor a copy
    }
    // The list was lost at the start: what is there now is only what came
    // since, unless a list was imported.
    if (m_doNotMailLost || !found) {
        if (!m_imported)
            return std::nullopt;
        QHash<QString, DoNotMailList::Entry> both = found.value_or(QHash<QString, DoNotMailList::Entry>());
        // For an address in both, the imported entry replaces the one found.
        both.insert(*m_imported);
        return both;
    }
    return found;
}

Result<> JournalAccess::importDoNotMail(const QList<DoNotMailList::Entry>& entries)
{
    // Imports add up over the run, so the file written below holds the earlier ones too, and they
    // count in doNotMail() even if that write fails.
    QHash<QString, DoNotMailList::Entry> imported = m_imported.value_or(QHash<QString, DoNotMailList::Entry>());
    imported.insert(DoNotMailList::byKey(entries));
    m_imported = imported;
    if (DeliveryJournal* journal = opened()) {
        const Result<> added = DoNotMailList(journal->database()).addAll(entries);
        doNotMailImported();
        return added;
    }
    return DoNotMailList::writeFile(DoNotMailList::filePath(m_path), imported.values());
}

void JournalAccess::doNotMailImported()
{
    m_doNotMailLost = false;
    if (DeliveryJournal* journal = opened())
        DoNotMailList(journal->database()).setLost(false);
}
