#pragma once

#include "core/sending/DeliveryJournal.h"

#include <QString>

#include <memory>

// The delivery journal of this run, opened when a feature first needs it
// (and tried again by the next one while it cannot be opened). What keeps
// it from use, or a damaged file set aside, is told once a run.
class JournalAccess
{
public:
    explicit JournalAccess(QString path);
    ~JournalAccess();

    // Null when the journal cannot be used.
    DeliveryJournal* open();
    // The journal when it is open already; never tries to open it.
    DeliveryJournal* opened() const;
    // What the user is to be told about the journal's file, once; empty
    // when there is nothing (more) to tell.
    QString takeNotice();

private:
    QString m_path;
    std::unique_ptr<DeliveryJournal> m_journal;
    bool m_told = false;
};
