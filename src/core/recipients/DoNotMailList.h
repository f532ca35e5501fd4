#pragma once

#include "base/Result.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

class AppDatabase;

// The addresses no mailing goes to: those who unsubscribed or complained,
// those whose mail bounced for good, and those added by hand. Kept in the
// program's database; an address is known by the same key as in the
// journal (trimmed, letter case aside).
class DoNotMailList
{
public:
    enum class Reason { Unsubscribed, Bounced, Complained, ByHand };
    // "unsubscribed", "bounced", "complained", "added by hand": the stored
    // words, and those the log and the list show.
    static QString reasonText(Reason reason);
    static std::optional<Reason> reasonFromText(const QString& text);

    struct Entry
    {
        QString email;
        Reason reason = Reason::ByHand;
        QDateTime added;
        std::int64_t batch = 0; // the batch whose message it answers; 0 when none
        QString messageId;      // that message's Message-Id
        QString source;         // where it was found, e.g. the mailbox message
    };
    // "unsubscribed on 10 Dec 2026"
    static QString describe(const Entry& entry);

    explicit DoNotMailList(AppDatabase& database);

    // Adds the address, or replaces what the list said of it.
    Result<> add(const Entry& entry);
    Result<> remove(const QString& email);
    std::optional<Entry> find(const QString& email) const;
    // Every entry, newest first.
    QList<Entry> entries() const;
    // Every entry by address key: what a batch looks its rows up in.
    QHash<QString, Entry> byKey() const;

private:
    AppDatabase& m_database;
};
