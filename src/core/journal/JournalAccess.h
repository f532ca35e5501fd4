#pragma once

#include "base/Result.h"
#include "core/recipients/DoNotMailList.h"
#include "core/journal/DeliveryJournal.h"
#include "core/journal/JournalCheck.h"

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

// The delivery journal of this run, opened when a feature first needs it
// (and tried again by the next one while it cannot be opened). What keeps
// it from use, or a damaged file set aside, is shown once a run.
class JournalAccess
{
public:
    explicit JournalAccess(QString path);
    ~JournalAccess();

    // Null when the journal cannot be used. Waits for a check begun ahead.
    DeliveryJournal* open();
    // Begins reading the file's delivery rows on a worker thread, for an
    // open() to come (when the journal is not open yet).
    void checkAhead();
    // Waits up to ms for that check; true while it is still under way.
    bool checking(int ms);
    // The journal when it is open already; never tries to open it.
    DeliveryJournal* opened() const;
    // What the user is to be shown about the journal's file, once; empty
    // when there is nothing (more) to show.
    QString takeNotice();

    // The do-not-mail list a batch skips: the database's copy when it reads
    // whole, else the copy in its own file beside it; nothing when neither
    // can be read (nor was there ever a list: no database and no copy).
    std::optional<QHash<QString, DoNotMailList::Entry>> doNotMail() const;
    // A list imported when none could be read: into the database when it is
    // open and its own file; for this run at least.
    Result<> importDoNotMail(const QList<DoNotMailList::Entry>& entries);
    // A list was imported into the database's copy (the do-not-mail
    // dialog's Import): it is the list again, though it was lost at the start.
    void doNotMailImported();

private:
    QString m_path;
    std::unique_ptr<DeliveryJournal> m_journal;
    std::unique_ptr<JournalCheck> m_check;
    bool m_told = false;
    QString m_doNotMailNotice;
    bool m_doNotMailLost = false; // neither copy could be read when the database opened
    std::optional<QHash<QString, DoNotMailList::Entry>> m_imported;
};
