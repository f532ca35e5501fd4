#pragma once

#include "core/common/AppDatabase.h"
#include "core/recipients/Recipient.h"
#include "core/recipients/RecipientRows.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class JournalSyncer;

// The record of every batch: what was sent, through which server, and what
// became of each recipient (told apart by address, letter case aside). Each
// change is committed before the step that depends on it, so that after a
// crash a message whose content had gone out is "uncertain", never "sent"
// nor "pending" (docs/ARCHITECTURE.md).
class DeliveryJournal
{
public:
    // Earlier: left out, since an earlier version of the same mailing
    // went to the address.
    enum class Outcome { Pending, Sending, Sent, Refused, Uncertain, Skipped, Earlier };
    static QString outcomeText(Outcome outcome);
    static Outcome outcomeFromText(const QString& text);

    // How a batch stands.
    enum class State { Running, Done, Stopped, Failed, Capped, Exited, Interrupted, Closed };
    static QString stateText(State state);

    // Which rows of the list a batch is for: the whole list, or the rows
    // the user selected or the view showed. A batch for part of the list
    // holds just those rows; Continue sends to them and to no other row.
    enum class Part { Whole, Selected, Shown };
    static QString partText(Part part);
    static Part partFromText(const QString& text);
    // The list's rows go into a new batch this many to a statement.
    static constexpr int kRowsAStep = 64;

    // "journal.sqlite" in the user's data folder.
    static QString defaultPath();
    // What tells one message from another: sender, subject and text.
    static QByteArray messageDigest(const QString& sender, const QString& subject, const QString& body);

    explicit DeliveryJournal(QString path);
    // Every delivery row of the file was read without a fault just before
    // the open (JournalCheck): the open need not read them again.
    void setRowsReadAhead(bool read) { m_rowsReadAhead = read; }
    ~DeliveryJournal();
    DeliveryJournal(const DeliveryJournal&) = delete;
    DeliveryJournal& operator=(const DeliveryJournal&) = delete;

    // Opens or creates the file. A batch left running by a process that
    // ended without closing it becomes "interrupted", and its messages
    // under way "uncertain". False with errorText() when the file cannot
    // be used; it is then left as it is.
    bool open();
    bool isOpen() const { return m_open; }
    // While a batch runs, its log goes to disk in the background.
    bool isSyncing() const;
    QString errorText() const { return m_error; }
    // When the file was damaged beyond reading, open() moved it here and
    // started a new one; empty otherwise.
    QString setAsidePath() const;
    // What the user is shown, once, when the file was set aside, or when no
    // journal can be kept (with errorText()).
    QString setAsideNotice() const;
    QString unavailableNotice() const;
    // The program's database, which also keeps the recipient list.
    AppDatabase& database() const { return *m_database; }
    QString connectionName() const;
    QString path() const;

    struct Batch
    {
        std::int64_t id = 0;
        QDateTime started;
        QDateTime ended;
        State state = State::Running;
        QString sender;
        QString subject;
        QString server;
        int total = 0;
        int sent = 0;
        int refused = 0;
        int uncertain = 0;
        int skipped = 0;
        int pending = 0;
        Part part = Part::Whole;
        // False for a batch under way in a list of recent batches: its
        // counts are not read then, and are 0.
        bool counted = true;
    };

    // Where the list stands in the latest batch of this message that was
    // not started over, when part of it already has the message (sent or
    // uncertain) and part has not been sent it yet.
    struct Resumable
    {
        Batch batch;
        int alreadySent = 0;
        int remaining = 0;     // neither sent, uncertain nor refused
        QStringList uncertain; // their labels
        QStringList refused;   // refused for good by the server (5xx), by their labels
    };
    // All at once; EarlierDeliveries reads a long list a slice at a time.
    std::optional<Resumable> resumable(const QByteArray& digest, const QList<Recipient>& list);
    std::optional<Resumable> resumable(const QByteArray& digest, const RecipientRows& list);
    // How many of the list already received a version of this mailing
    // (sent or perhaps sent), when at least one of them received a version
    // other than this digest's; nothing otherwise.
    struct EarlierVersions
    {
        int received = 0;
        int notReceived = 0;
        // Of received: those only this very version went to (by a batch
        // for part of the list).
        int thisVersion = 0;
    };
    std::optional<EarlierVersions> earlierVersions(const QString& mailing, const QByteArray& digest,
                                                   const QList<Recipient>& list);
    std::optional<EarlierVersions> earlierVersions(const QString& mailing, const QByteArray& digest, const RecipientRows& list);
    // What those look-ups are made of. The latest batch of the message not
    // closed and not cut short, which Continue could take up; 0 when none.
    std::int64_t latestOpenBatch(const QByteArray& digest);
    // Each of rows [from, to)'s outcome in the batch, nothing where the
    // batch has no row for its address: the batch's rows at the same
    // positions are read together and a row whose address is not there
    // (the list changed since) is looked up by its address. False when
    // the journal could not be read.
    bool outcomesOf(std::int64_t batch, const RecipientRows& rows, qsizetype from, qsizetype to,
                    std::vector<std::optional<Outcome>>& outcomes);
    // The mailing's batches, each with whether it is of another version
    // than the digest's and whether it was for part of the list.
    struct MailingBatch
    {
        std::int64_t id = 0;
        bool otherVersion = false;
        bool part = false;
    };
    QList<MailingBatch> mailingBatches(const QString& mailing, const QByteArray& digest);
    // Which rows the batch was for.
    Part batchPart(std::int64_t id);
    // Whether another version of the mailing than the digest's went to
    // anyone, or a batch of it left anyone out, or a batch for part of
    // the list went to anyone: a quick look without reading every row,
    // before the list is gone through.
    bool anotherVersionReachedAnyone(const QString& mailing, const QByteArray& digest);
    std::optional<Batch> batch(std::int64_t id);
    QList<Batch> recentBatches(int limit);
    // Forgets a little of the batches past the newest `keep` (0: however
    // many) and of those started before startedBeforeMs (0: however old),
    // oldest first: up to `rows` of their rows, then the batch. A batch that
    // Continue could still offer (the newest of its message, not closed) is
    // kept, and so is the do-not-mail list. True while there is more to forget.
    bool pruneSlice(int keep, std::int64_t startedBeforeMs, int rows);
    // Counts a little of the newest ended batch not counted yet, by
    // outcome: up to `rows` of its rows, then its totals are kept for the
    // batches' lists to read. True while there is more to count.
    bool countSlice(int rows);
    // The newest batch, without its counts; 0 when there is none.
    std::int64_t lastBatchId();

    // A new batch over this list, every recipient pending; earlier batches
    // of the same message can no longer be resumed. With passOverEarlier,
    // those who received an earlier version of the mailing are "earlier" from
    // the start. 0 on failure.
    std::int64_t beginBatch(const QByteArray& digest, const QString& sender, const QString& subject,
                            const QString& server, int port, const QList<Recipient>& list,
                            const QString& mailing = {}, bool passOverEarlier = false, Part part = Part::Whole);
    // The same, read from the list as it is kept: no copy of it first.
    std::int64_t beginBatch(const QByteArray& digest, const QString& sender, const QString& subject,
                            const QString& server, int port, const RecipientRows& list,
                            const QString& mailing = {}, bool passOverEarlier = false, Part part = Part::Whole);
    // The same for a long list, a slice at a time, so that the window keeps
    // answering: openBatch makes the batch (never offered for continuing,
    // and gone at the next open if the program ends before it starts),
    // recordSlice adds rows [from, to) of the list as pending, each slice
    // committed on its own, startBatch makes it the message's running batch
    // in one commit (earlier ones closed; with passOverEarlier, those who
    // received an earlier version left out), and dropBatch forgets one that
    // was not started.
    std::int64_t openBatch(const QByteArray& digest, const QString& sender, const QString& subject, const QString& server,
                           int port, const QString& mailing = {}, Part part = Part::Whole);
    // With passOverMailing, the slice's rows that an earlier batch of that
    // mailing went to are left out in the same commit.
    bool recordSlice(std::int64_t batch, const RecipientRows& rows, qsizetype from, qsizetype to,
                     const QString& passOverMailing = {});
    bool startBatch(std::int64_t batch, const QByteArray& digest, const QString& mailing, bool passOverEarlier);
    void dropBatch(std::int64_t batch);
    // Runs an earlier batch again: the list's new addresses join it as pending.
    bool continueBatch(std::int64_t batch, const QList<Recipient>& list);
    // The same for a long list whose rows joined it a slice at a time (recordSlice).
    bool resumeBatch(std::int64_t batch);
    // timeMs: when it ended, by the batch's clock; the present by default.
    bool endBatch(std::int64_t batch, State state, std::int64_t timeMs = 0);

    // What became of each address of the batch, by Recipient::addressKey().
    QHash<QString, Outcome> outcomes(std::int64_t batch);
    struct Change
    {
        std::int64_t batch = 0;
        int position = 0;
        Recipient recipient;
        Outcome outcome = Outcome::Pending;
        std::int64_t timeMs = 0;
        int replyCode = 0;
        QString enhancedCode;
        QString reply;
        // The message's Message-Id (without <>), once it was made; a change
        // without one keeps what the row holds.
        QString messageId = {};
        // The recipient's own file that went with the message (a whole
        // path); a change without one keeps what the row holds.
        QString attachment = {};
    };
    // One change for one recipient, committed before it returns, together
    // with those kept back.
    bool record(const Change& change);
    // A change committed with the next commit, or when the batch ends or
    // the journal is read. For "sent" only: until it is committed the
    // journal holds "sending", which a crash turns into "uncertain", never
    // into "pending".
    void recordWithNext(const Change& change);
    // The "sending" of a message handed over ahead of its turn. It is held
    // back until its content is about to go out, when the batch calls
    // commitAhead(position): a message whose content never began is not
    // "sending" on disk, so a crash leaves it pending, not uncertain. Other
    // commits leave it held; a later change to its row replaces it.
    void recordAhead(const Change& change);
    bool holdsAhead(int position) const { return m_heldAhead.contains(position); }
    // Commits what is kept back, except the "sending" held ahead: before the
    // batch waits, so that a kill during the wait loses no answer the server
    // gave. False when the commit failed.
    bool flush();
    // Commits what is kept, with the message at position (0: every message
    // held ahead). False when the commit failed.
    bool commitAhead(int position = 0);
    // A failed commit keeps its changes, in their order, for the next one:
    // once the disk has room again the record is whole. The changes a
    // commit could not write since the last call, oldest first:
    QList<Change> takeUnrecorded() { return std::exchange(m_unrecorded, {}); }
    // Forgets what could not be written: the batch goes on without a record.
    void dropKept();
    // A batch whose end could not be written, or whose record has gaps
    // (State::Closed: it must never be continued), is ended when the
    // journal can be written again: tried now, and whenever the journal
    // looks for a batch to continue. Until then it is not offered.
    void endLater(std::int64_t batch, State state);

    struct Result
    {
        int position = 0;
        QString email;
        QString firstName;
        QString lastName;
        Outcome outcome = Outcome::Pending;
        QDateTime time;
        int replyCode = 0;
        QString enhancedCode;
        QString reply;
        QString returned = {}; // what came back later, from the mailbox
        QString attachment = {}; // the recipient's own file, when one went
    };
    QList<Result> results(std::int64_t batch);
    // The same one row at a time, for a long batch written out a slice at
    // a time without holding its rows.
    class ResultCursor
    {
    public:
        explicit ResultCursor(QSqlQuery query)
            : m_query(std::move(query))
        {
        }
        // The next row into out; false after the last.
        bool next(Result& out);

    private:
        QSqlQuery m_query;
    };
    std::optional<ResultCursor> resultCursor(std::int64_t batch);
    // How many rows results() gives for the batch.
    qint64 resultCount(std::int64_t batch);

    // One recipient's row in one batch, as the mailbox reader matches it.
    struct Delivery
    {
        std::int64_t batch = 0;
        QString addressKey;
        QString email;
        Outcome outcome = Outcome::Pending;
        QString messageId;
    };
    // The message with this Message-Id (without <>), newest batch first.
    std::optional<Delivery> deliveryWithMessageId(const QString& messageId);
    // The latest message that went (or perhaps went) to this address.
    std::optional<Delivery> lastDeliveryTo(const QString& email);
    // Notes on the row what came back for its message later ("bounced:
    // 5.1.1 ..."), which the results show.
    bool markReturned(std::int64_t batch, const QString& addressKey, const QString& what);
    // When messages went out (sent or perhaps sent) through this server
    // since the given time, oldest first: what a daily cap counts.
    QList<std::int64_t> sendTimesSince(const QString& server, std::int64_t sinceMs);

private:
    bool exec(QSqlQuery& query);
    // The newest row that fits the condition (one bound value).
    std::optional<Delivery> latestDelivery(const QString& where, const QString& value);
    bool fail(const QString& what, const QString& detail);
    bool setState(std::int64_t batch, State state, std::int64_t endedMs);
    // The batch's end: its messages under way uncertain, then its state.
    bool finish(std::int64_t batch, State state, std::int64_t endedMs);
    bool endUnended();
    // A change for this row replaces the "sending" held for it.
    void dropHeld(int position);
    bool addRecipients(std::int64_t batch, const QList<Recipient>& list);
    // The batches with their counts; tail: the query's WHERE/GROUP/ORDER
    // part. A batch whose totals are not kept yet is counted now, unless
    // it is under way and countUnderWay is false.
    QList<Batch> readBatches(const QString& tail, const QVariantList& values, bool countUnderWay = true);
    // Its rows counted one by one.
    bool countRows(Batch& batch);
    // The totals kept of a batch are forgotten when its rows may change.
    bool forgetCounts(std::int64_t batch);
    // The batch running again, in one commit after first() within it.
    bool runAgain(std::int64_t batch, const std::function<bool()>& first);
    bool writeFailed(const QString& detail);
    // A batch's row in the given state; 0 on failure. Inside the caller's transaction.
    std::int64_t insertBatch(const QByteArray& digest, const QString& sender, const QString& subject,
                             const QString& server, int port, const QString& mailing, const char* state, Part part);
    // A new batch becomes the message's running one. Inside the caller's transaction.
    bool startingBatch(std::int64_t id, const QByteArray& digest, const QString& mailing, bool passOverEarlier);
    // The batch's rows at positions [first, last] that an earlier batch of
    // the mailing went to become "earlier". Inside the caller's transaction.
    bool passOver(std::int64_t batch, const QString& mailing, qint64 first, qint64 last);
    bool write(const Change& change);
    // count rows of the list, rowAt(0) at firstPosition, as "pending".
    // Inside the caller's transaction.
    std::int64_t beginBatch(const QByteArray& digest, const QString& sender, const QString& subject,
                            const QString& server, int port, qsizetype rows,
                            const std::function<Recipient(qsizetype)>& rowAt, const QString& mailing,
                            bool passOverEarlier, Part part);
    bool insertRows(std::int64_t batch, qsizetype count, int firstPosition,
                    const std::function<Recipient(qsizetype)>& rowAt);
    // Runs one of the statements below; false, with the reason, on failure.
    bool step(sqlite3_stmt* statement);
    void finalizeStatements();
    // Commits what is kept back, in the order made.
    bool commitKept();

    QSqlDatabase connection() const;
    // Recovers what a crash left and prepares the statements; on every open.
    bool ready();

    std::unique_ptr<AppDatabase> m_database;
    bool m_open = false;
    QString m_error;
    // The statements run for every message, prepared once on SQLite's own
    // handle of the connection: through QSqlQuery, binding eleven values
    // cost more than the database's work.
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_record = nullptr;
    sqlite3_stmt* m_recordInPlace = nullptr; // m_record for a row whose position is unchanged
    sqlite3_stmt* m_insert = nullptr;
    sqlite3_stmt* m_addRecipient = nullptr;
    sqlite3_stmt* m_addRecipients = nullptr; // kRowsAStep rows at once
    sqlite3_stmt* m_outcomes = nullptr;
    sqlite3_stmt* m_atPositions = nullptr;
    sqlite3_stmt* m_outcomeOf = nullptr;
    sqlite3_stmt* m_begin = nullptr;
    sqlite3_stmt* m_commit = nullptr;
    std::unique_ptr<JournalSyncer> m_syncer;
    bool m_rowsReadAhead = false;
    // Kept back for the next commit, in the order made: "sent", and the
    // "sending" of messages ahead, held until due (m_heldAhead, by position).
    QList<Change> m_kept;
    QSet<int> m_heldAhead;
    QList<Change> m_unrecorded;
    QList<std::pair<std::int64_t, State>> m_unended; // ends not on disk yet
    // The batch countSlice is counting, how far, and what so far.
    struct Counting
    {
        std::int64_t batch = 0;
        qint64 next = 0; // positions up to this are counted
        qint64 last = 0;
        QHash<QString, qint64> rows; // by outcome
    } m_counting;
};
