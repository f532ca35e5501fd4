#pragma once

#include "base/Result.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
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

    // Adds the address, or replaces what the list held for it. Each change
    // is written to the database, then to the list's own file beside it.
    Result<> add(const Entry& entry);
    // Many at once: one transaction, one write of the file.
    Result<> addAll(const QList<Entry>& entries);
    Result<> remove(const QString& email);
    std::optional<Entry> find(const QString& email) const;
    // Every entry, newest first.
    QList<Entry> entries() const;
    // Every entry by address key: what a batch looks its rows up in.
    QHash<QString, Entry> byKey() const;
    static QHash<QString, Entry> byKey(const QList<Entry>& entries);

    // The database's copy, every entry checked against its checksum: a
    // failure (Unreadable) when a row cannot be read or was changed.
    Result<QList<Entry>> read() const;

    // The list's own file beside the database, kept in step with it so
    // that the list outlives a damaged database: "do-not-mail.csv", a line
    // with the format and the checksum of the rest, then the list as a
    // spreadsheet reads it. Written whole (QSaveFile), readable by the user only.
    static QString filePath(const QString& databasePath);
    QString filePath() const;
    static Result<> writeFile(const QString& path, const QList<Entry>& entries);
    // Missing when there is none; Unreadable when it is damaged.
    static Result<QList<Entry>> readFile(const QString& path);

    // How the two copies stood when the database was opened: the list to
    // use (nothing when neither copy can be read), and what the user is to
    // be shown. The database's copy missing or damaged is restored from the
    // file; the file missing or behind is written from the database.
    struct Settled
    {
        std::optional<QList<Entry>> entries;
        QString notice;
    };
    Settled settle();
    // The list was lost with a damaged file and none was imported since: what
    // the database holds is not the list. Kept in the database, for every start.
    bool lost() const;
    void setLost(bool lost);
    // What to do when neither copy can be read.
    static QString unreadableAdvice();

private:
    Result<> keepFile();
    static Result<QList<Entry>> readFrom(const QSqlDatabase& database);
    // From a damaged database file set aside, only read.
    static Result<QList<Entry>> readSetAside(const QString& path);

    AppDatabase& m_database;
};
