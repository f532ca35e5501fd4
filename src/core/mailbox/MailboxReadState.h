#pragma once

#include "base/Result.h"

#include <QString>

class AppDatabase;

// How far a mailbox folder was read: its UIDVALIDITY and the last UID
// read, kept in the program's database so that a check reads nothing twice.
class MailboxReadState
{
public:
    struct Position
    {
        quint32 uidValidity = 0;
        quint32 lastUid = 0;
        bool operator==(const Position&) const = default;
    };

    explicit MailboxReadState(AppDatabase& database);

    // Nothing read yet: zeros.
    Position position(const QString& mailbox) const;
    Result<> save(const QString& mailbox, const Position& position);

private:
    AppDatabase& m_database;
};
