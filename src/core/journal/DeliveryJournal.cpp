/*
 * Keeps in SQLite what became of each recipient of a batch, so that an interrupted batch can go on
 * where it stopped. Changes wait in m_kept and reach the file together in commitKept; flush() goes
 * before a read of deliveries, so that the read sees them. Work done row by row uses statements
 * prepared once in ready(), the rest QSqlQuery on the same connection. The totals of an ended
 * batch are counted later, slice by slice, and dropped when it runs again. open() must succeed
 * first; until then reads give empty results.
 */
#include "core/journal/DeliveryJournal.h"

#include "core/journal/EarlierDeliveries.h"
#include "core/journal/JournalSyncer.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QStandardPaths>
#include <QVariant>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <utility>

namespace {

// The words stored in deliveries.outcome. The SQL below spells them out as well, and files already
// written hold them, so a word changed here no longer matches either.
constexpr std::pair<DeliveryJournal::Outcome, const char*> kOutcomes[] = {
    {DeliveryJournal::Outcome::Pending, "pending"},     {DeliveryJournal::Outcome::Sending, "sending"},
    {DeliveryJournal::Outcome::Sent, "sent"},           {DeliveryJournal::Outcome::Refused, "refused"},
    {DeliveryJournal::Outcome::Uncertain, "uncertain"}, {DeliveryJournal::Outcome::Skipped, "skipped"},
    {DeliveryJournal::Outcome::Earlier, "earlier"},
};

// The words stored in batches.state. "recording" is not among them: openBatch passes it as plain
// text, and stateFromText would read it as Interrupted.
constexpr std::pair<DeliveryJournal::State, const char*> kStates[] = {
    {DeliveryJournal::State::Running, "running"},   {DeliveryJournal::State::Done, "done"},
    {DeliveryJournal::State::Stopped, "stopped"},   {DeliveryJournal::State::Failed, "failed"},
    {DeliveryJournal::State::Capped, "capped"},     {DeliveryJournal::State::Exited, "exited"},
    {DeliveryJournal::State::Interrupted, "interrupted"}, {DeliveryJournal::State::Closed, "closed"},
};

DeliveryJournal::State stateFromText(const QString& text)
{
    for (const auto& [state, name] : kStates)
        if (text == QLatin1String(name))
            return state;
    return DeliveryJournal::State::Interrupted;
}

// The result points to a string literal, so write() may bind it without a copy.
const char* outcomeName(DeliveryJournal::Outcome outcome)
{
    for (const auto& [value, name] : kOutcomes)
        if (value == outcome)
            return name;
    return "pending";
}

// Text as the Qt driver binds it: a null string as NULL.
void bindText(sqlite3_stmt* statement, int index, const QByteArray& utf8, bool null)
{
    if (null)
        sqlite3_bind_null(statement, index);
    else
        sqlite3_bind_text(statement, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_STATIC);
}

// A recipient's row as both statements that write one begin: batch, key,
// position, address and names (?1 to ?6), in UTF-8 kept until the
// statement has run, since SQLite reads it in place.
struct RowText
{
    explicit RowText(const Recipient& r)
        : key(Recipient::addressKey(r.email))
        , utf8{key.toUtf8(), r.email.toUtf8(), r.firstName.toUtf8(), r.lastName.toUtf8()}
        , null{key.isNull(), r.email.isNull(), r.firstName.isNull(), r.lastName.isNull()}
    {
    }
    // The values of a row, bound from ?(offset + 1) on.
    static constexpr int Values = 6;
    // With offset 6, the second row of a statement for many rows gets the batch at ?7, the key at
    // ?8, the position at ?9, and the address and names at ?10 to ?12.
    void bind(sqlite3_stmt* statement, std::int64_t batch, int position, int offset = 0) const
    {
        sqlite3_bind_int64(statement, offset + 1, batch);
        bindText(statement, offset + 2, utf8[0], null[0]);
        sqlite3_bind_int(statement, offset + 3, position);
        for (int i = 1; i < 4; ++i)
            bindText(statement, offset + 3 + i, utf8[i], null[i]);
    }

    // Declared before utf8 and null, whose initializers read it: members are initialized in the
    // order they are declared in.
    QString key;
    QByteArray utf8[4];
    bool null[4];
};

// A template, so that both a QString from Qt and a QLatin1String over SQLite's own bytes are
// compared as they are. An unknown word counts as pending.
template<typename Text>
DeliveryJournal::Outcome outcomeNamed(const Text& text)
{
    for (const auto& [value, name] : kOutcomes)
        if (text == QLatin1String(name))
            return value;
    return DeliveryJournal::Outcome::Pending;
}

// NULL becomes an invalid time and not the first moment of 1970, so a batch that has not ended
// shows no end.
QDateTime fromMs(const QVariant& value)
{
    return value.isNull() ? QDateTime() : QDateTime::fromMSecsSinceEpoch(value.toLongLong());
}

// kRowsAStep rows of "pending" in one statement; a row already there
// (an address the list repeats) is left as it is, as one at a time.
QByteArray addRowsSql()
{
    QByteArray sql = "INSERT OR IGNORE INTO deliveries(batch, address_key, position, email, first_name, last_name, "
                     "outcome) VALUES";
    // Builds "(?1,...,?6,'pending'),(?7,...,?12,'pending')" and so on, numbered to fit
    // RowText::bind with the offset k * 6. The statement is prepared once for a fixed number of
    // rows, so insertRows adds what is left over one by one. Six times kRowsAStep has to stay
    // within SQLite's limit for parameters.
    for (int k = 0; k < DeliveryJournal::kRowsAStep; ++k) {
        const int o = k * RowText::Values;
        sql += (k ? ",(?" : "(?") + QByteArray::number(o + 1);
        for (int v = 2; v <= RowText::Values; ++v)
            sql += ",?" + QByteArray::number(o + v);
        sql += ",'pending')";
    }
    return sql;
}

} // namespace

QString DeliveryJournal::outcomeText(Outcome outcome)
{
    return QString::fromLatin1(outcomeName(outcome));
}

DeliveryJournal::Outcome DeliveryJournal::outcomeFromText(const QString& text)
{
    return outcomeNamed(text);
}

QString DeliveryJournal::stateText(State state)
{
    for (const auto& [value, name] : kStates)
        if (value == state)
            return QString::fromLatin1(name);
    return QStringLiteral("interrupted");
}

// Whole has no word of its own: insertBatch stores NULL for it, and queries know a batch for part
// of a list by "part IS NOT NULL".
QString DeliveryJournal::partText(Part part)
{
    switch (part) {
    case Part::Selected: return QStringLiteral("selected");
    case Part::Shown: return QStringLiteral("shown");
    case Part::Whole: break;
    }
    return {};
}

DeliveryJournal::Part DeliveryJournal::partFromText(const QString& text)
{
    if (text == QLatin1String("selected"))
        return Part::Selected;
    if (text == QLatin1String("shown"))
        return Part::Shown;
    return Part::Whole;
}

QString DeliveryJournal::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/journal.sqlite");
}

QByteArray DeliveryJournal::messageDigest(const QString& sender, const QString& subject, const QString& body)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& part : {sender, subject, body}) {
        const QByteArray bytes = part.toUtf8();
        // Hashed as the eight bytes a qint64 has in memory. The type, the order of the three texts
        // and the hash are therefore part of the file's format: with a change to one of them,
        // batches already stored are no longer found for their message.
        const qint64 size = bytes.size();
        // The length first, so that no two splits of the same text agree.
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(&size), sizeof size));
        hash.addData(bytes);
    }
    return hash.result();
}

DeliveryJournal::DeliveryJournal(QString path)
    : m_syncer(std::make_unique<JournalSyncer>(path + QStringLiteral("-wal")))
{
    // Qt knows a connection by its name, and a second one added under the same name would replace
    // the first, so each journal gets a number of its own.
    static std::atomic<int> counter{0};
    m_database = std::make_unique<AppDatabase>(std::move(path), QStringLiteral("vardelo-journal-%1").arg(++counter));
}

bool DeliveryJournal::isSyncing() const
{
    return m_syncer->isRunning();
}

DeliveryJournal::~DeliveryJournal()
{
    // The order matters: what is kept can only be written while the statements are there, and the
    // statements must go before the connection is closed. Changes still held ahead are not
    // written.
    m_syncer.reset();
    flush();
    finalizeStatements();
}

QString DeliveryJournal::setAsidePath() const
{
    return m_database->setAsidePath();
}

QString DeliveryJournal::setAsideNotice() const
{
    return QCoreApplication::translate("DeliveryJournal",
                                       "The file in which the program keeps its delivery journal and the recipient "
                                       "list was damaged and could not be read. It was kept as %1, and a new one was "
                                       "started: batches sent before cannot be continued.")
        .arg(QDir::toNativeSeparators(setAsidePath()));
}

QString DeliveryJournal::unavailableNotice() const
{
    return errorText()
           + QCoreApplication::translate("DeliveryJournal",
                                         ".\n\nMessages can still be sent, but a batch that is interrupted cannot be "
                                         "continued without sending some recipients a second copy, and results "
                                         "cannot be exported. The recipient list is not kept for the next run "
                                         "either: use Export to keep it. The file was left as it is.");
}

QString DeliveryJournal::connectionName() const
{
    return m_database->connectionName();
}

QString DeliveryJournal::path() const
{
    return m_database->path();
}

QSqlDatabase DeliveryJournal::connection() const
{
    return m_database->connection();
}

// Returns false in each case, so that a caller can set the error and give up in one statement.
bool DeliveryJournal::fail(const QString& what, const QString& detail)
{
    m_error = detail.isEmpty() ? what : what + QStringLiteral(" (") + detail + QLatin1Char(')');
    return false;
}

bool DeliveryJournal::exec(QSqlQuery& query)
{
    if (query.exec())
        return true;
    return writeFailed(query.lastError().text());
}

bool DeliveryJournal::open()
{
    // A second call on an open journal does nothing. After a failure m_open stays false, so the
    // next call tries again in full.
    if (m_open)
        return true;
    if (!m_database->open([this] { return ready(); })) {
        finalizeStatements();
        return fail(m_database->errorText(), QString());
    }
    m_open = true;
    m_error.clear();
    return true;
}

// Settles what an ended process left behind, then prepares the statements. A row still "sending"
// becomes "uncertain", since that message may or may not have arrived, and a "running" batch
// becomes "interrupted". Any running batch in the file is taken for one left behind, so this must
// come before the journal starts a batch of its own.
bool DeliveryJournal::ready()
{
    // Statements of an earlier try belong to the connection they were prepared on and must go
    // before m_db is set anew.
    finalizeStatements();
    // What a process that ended without a word left behind.
    // A batch whose recipients were still being recorded sent nothing.
    if (!m_database->exec("DELETE FROM deliveries WHERE batch IN (SELECT id FROM batches WHERE state='recording')")
        || !m_database->exec("DELETE FROM batches WHERE state='recording'")
        // Every row read, not the index of those under way: a damaged file
        // is noticed here, at the start, rather than in the middle of a batch
        // (unless they were all read just before, on a worker thread).
        || !m_database->exec(m_rowsReadAhead ? "UPDATE deliveries SET outcome='uncertain' WHERE outcome='sending'"
                                             : "UPDATE deliveries NOT INDEXED SET outcome='uncertain' WHERE outcome='sending'")
        || !m_database->exec("UPDATE batches SET state='interrupted' WHERE state='running'"))
        return false;
    m_db = m_database->handle();
    const auto prepare = [this](const char* sql, sqlite3_stmt** statement) {
        // -1 reads the SQL up to its final zero, and the flag tells SQLite that the statement will
        // be kept for long. A statement that cannot be prepared is left null, which
        // finalizeStatements() copes with.
        return sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK;
    };
    if (!prepare("BEGIN", &m_begin) || !prepare("COMMIT", &m_commit)
        // The row is there from the start of the batch: one look-up by its
        // key. A recipient added to the list since then gets a new row.
        // A change without a Message-Id keeps the one the row has: a
        // bounce may still come for that message.
        || !prepare("UPDATE deliveries SET position=?3, email=?4, first_name=?5, last_name=?6, outcome=?7, "
                    "time=?8, reply_code=?9, enhanced_code=?10, reply=?11, message_id=COALESCE(?12, message_id), "
                    "attachment=COALESCE(?13, attachment) WHERE batch=?1 AND address_key=?2",
                    &m_record)
        // The same for a row still at its place, as nearly every one is: a
        // statement that sets the position rewrites the index of positions
        // too, a page more in every commit.
        || !prepare("UPDATE deliveries SET email=?4, first_name=?5, last_name=?6, outcome=?7, "
                    "time=?8, reply_code=?9, enhanced_code=?10, reply=?11, message_id=COALESCE(?12, message_id), "
                    "attachment=COALESCE(?13, attachment) WHERE batch=?1 AND address_key=?2 AND position IS ?3",
                    &m_recordInPlace)
        || !prepare("INSERT INTO deliveries(batch, address_key, position, email, first_name, last_name, outcome, "
                    "time, reply_code, enhanced_code, reply, message_id, attachment) "
                    "VALUES(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13)",
                    &m_insert)
        || !prepare("INSERT OR IGNORE INTO deliveries(batch, address_key, position, email, first_name, last_name, "
                    "outcome) VALUES(?1,?2,?3,?4,?5,?6,'pending')",
                    &m_addRecipient)
        || !prepare(addRowsSql().constData(), &m_addRecipients)
        || !prepare("SELECT address_key, outcome FROM deliveries WHERE batch=?1", &m_outcomes)
        || !prepare("SELECT position, address_key, outcome FROM deliveries WHERE batch=?1 AND position BETWEEN ?2 AND ?3",
                    &m_atPositions)
        || !prepare("SELECT outcome FROM deliveries WHERE batch=?1 AND address_key=?2", &m_outcomeOf)) {
        // Read while m_db is still set: finalizeStatements() makes it null.
        m_database->setError(QString::fromUtf8(sqlite3_errmsg(m_db)));
        finalizeStatements();
        return false;
    }
    return true;
}

namespace {

// The six totals, from the query's column `first` on.
void readCounts(const QSqlQuery& q, int first, DeliveryJournal::Batch& b)
{
    // Both queries list the totals in this order, with "earlier" counted as skipped and "sending"
    // as pending. TOTAL gives 0 and not NULL where there is nothing to add up.
    b.total = q.value(first).toInt();
    b.sent = q.value(first + 1).toInt();
    b.refused = q.value(first + 2).toInt();
    b.uncertain = q.value(first + 3).toInt();
    b.skipped = q.value(first + 4).toInt();
    b.pending = q.value(first + 5).toInt();
}

} // namespace

// tail brings the WHERE, GROUP BY and ORDER BY, and values fill its question marks in order. The
// LEFT JOIN keeps a batch that has no stored totals: it reads as 0 at first and is counted row by
// row at the end. With countUnderWay false a running batch is spared that count, and its totals
// stay 0.
QList<DeliveryJournal::Batch> DeliveryJournal::readBatches(const QString& tail, const QVariantList& values,
                                                          bool countUnderWay)
{
    QList<Batch> out;
    if (!m_open)
        return out;
    flush();
    QSqlQuery q(connection());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
        "SELECT b.id, b.started, b.ended, b.state, b.sender, b.subject, b.server, b.counted, TOTAL(c.rows), "
        "TOTAL(IIF(c.outcome='sent', c.rows, 0)), TOTAL(IIF(c.outcome='refused', c.rows, 0)), "
        "TOTAL(IIF(c.outcome='uncertain', c.rows, 0)), TOTAL(IIF(c.outcome IN ('skipped','earlier'), c.rows, 0)), "
        "TOTAL(IIF(c.outcome IN ('pending','sending'), c.rows, 0)), b.part FROM batches b LEFT JOIN batch_counts c ON c.batch=b.id ")
              + tail);
    for (const QVariant& value : values)
        q.addBindValue(value);
    if (!exec(q))
        return out;
    while (q.next()) {
        Batch b;
        b.id = q.value(0).toLongLong();
        b.started = fromMs(q.value(1));
        b.ended = fromMs(q.value(2));
        b.state = stateFromText(q.value(3).toString());
        b.sender = q.value(4).toString();
        b.subject = q.value(5).toString();
        b.server = q.value(6).toString();
        // The column is NULL until the batch is counted, 1 once its totals are stored and 0 while
        // pruneSlice removes its rows. Only with 1 can batch_counts be relied on.
        b.counted = q.value(7).toInt() == 1;
        readCounts(q, 8, b);
        b.part = partFromText(q.value(14).toString());
        out << b;
    }
    q.finish();
    // Not counted yet: a batch under way, or one whose counting has not
    // come round yet.
    for (Batch& b : out) {
        if (!b.counted && (countUnderWay || b.state != State::Running))
            b.counted = countRows(b);
    }
    return out;
}

// Goes through all rows of the batch, which takes its time for a long one, and does not store the
// result. b is changed only when the query succeeds.
bool DeliveryJournal::countRows(Batch& b)
{
    QSqlQuery q(connection());
    q.prepare(QStringLiteral("SELECT COUNT(*), TOTAL(outcome='sent'), TOTAL(outcome='refused'), TOTAL(outcome='uncertain'), "
                             "TOTAL(outcome IN ('skipped','earlier')), TOTAL(outcome IN ('pending','sending')) FROM "
                             "deliveries WHERE batch=?"));
    q.addBindValue(QVariant::fromValue<qint64>(b.id));
    if (!exec(q) || !q.next())
        return false;
    readCounts(q, 0, b);
    return true;
}

// Counts one slice of one ended batch, so that a caller can fit the work in between other things.
// The batch, the place reached and the sums so far stay in m_counting from call to call. True
// means call again: the batch has more rows, or it is done and another may be waiting. False means
// that nothing is left to count or that something failed.
bool DeliveryJournal::countSlice(int rows)
{
    if (!m_open || rows <= 0 || !flush())
        return false;
    QSqlQuery q(connection());
    if (m_counting.batch == 0) {
        // The newest first: the menus show the newest.
        QString notEnded;
        // These batches have ended, but their end could not be written yet. finish() will still
        // change their rows, so they are not counted before that.
        for (const auto& unended : std::as_const(m_unended))
            notEnded += QStringLiteral(" AND id<>") + QString::number(unended.first);
        q.prepare(QStringLiteral("SELECT id FROM batches WHERE counted IS NULL AND state NOT IN ('running','recording')")
                  + notEnded + QStringLiteral(" ORDER BY id DESC LIMIT 1"));
        if (!exec(q) || !q.next())
            return false;
        Counting counting;
        counting.batch = q.value(0).toLongLong();
        q.prepare(QStringLiteral("SELECT MAX(position) FROM deliveries WHERE batch=?"));
        q.addBindValue(QVariant::fromValue<qint64>(counting.batch));
        if (!exec(q) || !q.next())
            return false;
        // A batch without rows gives NULL, read as 0, and is done with its first slice.
        counting.last = q.value(0).toLongLong();
        // Rows without a position, if any, with the first slice.
        q.prepare(QStringLiteral("SELECT outcome, COUNT(*) FROM deliveries WHERE batch=? AND position IS NULL GROUP BY outcome"));
        q.addBindValue(QVariant::fromValue<qint64>(counting.batch));
        if (!exec(q))
            return false;
        while (q.next())
            counting.rows[q.value(0).toString()] += q.value(1).toLongLong();
        m_counting = std::move(counting);
    }
    // The lower end is left out and the upper one included. From next at 2000, with 2000 rows a
    // slice and the last position 4500, this call counts positions 2001 to 4000 and the one after
    // it 4001 to 4500.
    const qint64 to = std::min(m_counting.last, m_counting.next + rows);
    q.prepare(QStringLiteral("SELECT outcome, COUNT(*) FROM deliveries WHERE batch=? AND position>? AND position<=? GROUP BY outcome"));
    q.addBindValue(QVariant::fromValue<qint64>(m_counting.batch));
    q.addBindValue(m_counting.next);
    q.addBindValue(to);
    if (!exec(q)) {
        // Started over by the next call, which chooses a batch anew and counts it from its first
        // position.
        m_counting = {};
        return false;
    }
    while (q.next())
        m_counting.rows[q.value(0).toString()] += q.value(1).toLongLong();
    m_counting.next = to;
    if (to < m_counting.last)
        return true;
    // Kept in one commit, unless the batch began to run again meanwhile.
    const Counting counted = std::exchange(m_counting, {});
    QSqlDatabase db = connection();
    if (!db.transaction())
        return writeFailed(db.lastError().text());
    q.prepare(QStringLiteral("UPDATE batches SET counted=1 WHERE id=? AND counted IS NULL AND state NOT IN ('running','recording')"));
    q.addBindValue(QVariant::fromValue<qint64>(counted.batch));
    bool ok = exec(q);
    // No row changed means that the batch runs again, is being pruned or is gone. The sums are
    // then dropped, and the commit below has nothing to write.
    if (ok && q.numRowsAffected() == 1) {
        q.prepare(QStringLiteral("DELETE FROM batch_counts WHERE batch=?"));
        q.addBindValue(QVariant::fromValue<qint64>(counted.batch));
        ok = exec(q);
        // After each exec, addBindValue begins at the first question mark again, so one prepared
        // INSERT serves all outcomes. The loop ends at the first that fails.
        q.prepare(QStringLiteral("INSERT INTO batch_counts(batch, outcome, rows) VALUES(?,?,?)"));
        for (auto it = counted.rows.cbegin(); ok && it != counted.rows.cend(); ++it) {
            q.addBindValue(QVariant::fromValue<qint64>(counted.batch));
            q.addBindValue(it.key());
            q.addBindValue(it.value());
            ok = exec(q);
        }
    }
    if (!ok || !db.commit()) {
        db.rollback();
        return false;
    }
    return true;
}

// Puts the column back to NULL, so that readers count the rows themselves and countSlice takes the
// batch up again after its end. A count in progress is dropped too, since its sums no longer fit.
// setState calls this for Running, within the transaction of runAgain, so the totals go only if
// the batch really runs.
bool DeliveryJournal::forgetCounts(std::int64_t batch)
{
    if (m_counting.batch == batch)
        m_counting = {};
    QSqlQuery q(connection());
    q.prepare(QStringLiteral("UPDATE batches SET counted=NULL WHERE id=?"));
    q.addBindValue(QVariant::fromValue<qint64>(batch));
    if (!exec(q))
        return false;
    q.prepare(QStringLiteral("DELETE FROM batch_counts WHERE batch=?"));
    q.addBindValue(QVariant::fromValue<qint64>(batch));
    return exec(q);
}

std::optional<DeliveryJournal::Batch> DeliveryJournal::batch(std::int64_t id)
{
    // The GROUP BY is needed even for a single batch: without it, a query with totals gives one
    // row of empty values for an unknown id, and that row would be taken for a batch.
    const QList<Batch> found =
        readBatches(QStringLiteral("WHERE b.id=? GROUP BY b.id"), {QVariant::fromValue<qint64>(id)});
    if (found.isEmpty())
        return std::nullopt;
    return found.constFirst();
}

QList<DeliveryJournal::Batch> DeliveryJournal::recentBatches(int limit)
{
    // The newest batches first, with the totals kept of them: a batch
    // under way is not counted.
    return readBatches(QStringLiteral("WHERE b.id IN (SELECT id FROM batches ORDER BY id DESC LIMIT ?) "
                                      "GROUP BY b.id ORDER BY b.id DESC"),
                       {limit}, false);
}

// Removes old batches bit by bit. Each call takes the oldest one that may go, deletes up to `rows`
// of its deliveries and, once none is left, the batch itself. True means there may be more to do.
// keep and startedBeforeMs are each switched off by 0 or less; with both set, a batch goes when
// either rule picks it.
bool DeliveryJournal::pruneSlice(int keep, std::int64_t startedBeforeMs, int rows)
{
    if (!m_open || (keep <= 0 && startedBeforeMs <= 0) || !flush())
        return false;
    QStringList past;
    if (keep > 0)
        past << QStringLiteral("b.id NOT IN (SELECT id FROM batches ORDER BY id DESC LIMIT :keep)");
    if (startedBeforeMs > 0)
        past << QStringLiteral("b.started<:before");
    QSqlQuery q(connection());
    // Age alone is not enough: the batch must be closed, or a newer one must exist for the same
    // message. The newest batch of a message stays while it is not closed, however old it is,
    // because it can still be continued.
    q.prepare(QStringLiteral("SELECT b.id FROM batches b WHERE (") + past.join(QStringLiteral(" OR "))
              + QStringLiteral(") AND b.state NOT IN ('running','recording') AND (b.state='closed' OR EXISTS "
                               "(SELECT 1 FROM batches n WHERE n.digest=b.digest AND n.id>b.id)) ORDER BY b.id LIMIT 1"));
    if (keep > 0)
        q.bindValue(QStringLiteral(":keep"), keep);
    if (startedBeforeMs > 0)
        q.bindValue(QStringLiteral(":before"), QVariant::fromValue<qint64>(startedBeforeMs));
    if (!exec(q) || !q.next())
        return false;
    const QVariant batch = q.value(0);
    q.finish();
    // Its totals go first, and it is not counted again (counted 0) while
    // its rows go: until it is gone, it is counted when read.
    if (m_counting.batch == batch.toLongLong())
        m_counting = {};
    q.prepare(QStringLiteral("UPDATE batches SET counted=0 WHERE id=?"));
    q.addBindValue(batch);
    if (!exec(q))
        return false;
    q.prepare(QStringLiteral("DELETE FROM batch_counts WHERE batch=?"));
    q.addBindValue(batch);
    if (!exec(q))
        return false;
    // The rows are picked by an inner SELECT because a DELETE takes a LIMIT of its own only in a
    // specially built SQLite.
    q.prepare(QStringLiteral("DELETE FROM deliveries WHERE rowid IN (SELECT rowid FROM deliveries WHERE batch=? LIMIT ?)"));
    q.addBindValue(batch);
    q.addBindValue(rows);
    if (!exec(q))
        return false;
    // 5000 rows at 2000 a call go in three calls; the fourth finds none and deletes the batch. The
    // batch's entry is the last to go, so a removal broken off is found and continued by a later
    // call.
    if (q.numRowsAffected() == 0) {
        q.prepare(QStringLiteral("DELETE FROM batches WHERE id=?"));
        q.addBindValue(batch);
        if (!exec(q))
            return false;
    }
    return true;
}

// 0 stands for none: the journal is not open, the query failed, or the table is empty, where MAX
// gives NULL.
std::int64_t DeliveryJournal::lastBatchId()
{
    if (!m_open)
        return 0;
    QSqlQuery q(connection());
    return q.exec(QStringLiteral("SELECT MAX(id) FROM batches")) && q.next() ? q.value(0).toLongLong() : 0;
}

std::optional<DeliveryJournal::Resumable> DeliveryJournal::resumable(const QByteArray& digest,
                                                                     const QList<Recipient>& list)
{
    return resumable(digest, RecipientRows::fromList(list));
}

std::optional<DeliveryJournal::Resumable> DeliveryJournal::resumable(const QByteArray& digest, const RecipientRows& list)
{
    // The lookup works in steps; here they are run to the end at once, so the call returns only
    // when the lookup is done.
    EarlierDeliveries lookup = EarlierDeliveries::toContinue(*this, digest, list);
    while (lookup.step()) {
    }
    return lookup.resumable();
}

// The newest batch of this message that can be continued, or 0. Ends that could not be written are
// tried again first. A batch for which that still fails is left out, since its state and rows in
// the file are not yet what they should be.
std::int64_t DeliveryJournal::latestOpenBatch(const QByteArray& digest)
{
    if (!m_open)
        return 0;
    endUnended();
    QString notIncomplete;
    for (const auto& unended : std::as_const(m_unended))
        notIncomplete += QStringLiteral(" AND id<>") + QString::number(unended.first);
    QSqlQuery q(connection());
    q.prepare(QStringLiteral("SELECT id FROM batches WHERE digest=? AND state NOT IN ('closed','recording')") + notIncomplete
              + QStringLiteral(" ORDER BY id DESC LIMIT 1"));
    q.addBindValue(digest);
    if (!exec(q) || !q.next())
        return 0;
    return q.value(0).toLongLong();
}

// Gives one entry for each of rows [from, to), empty where the batch has no row for the address.
// One read over the range of positions answers for the recipients still at their old place, and
// only the others cost a look-up by key each. A list that has not changed is thus read with a
// single query.
bool DeliveryJournal::outcomesOf(std::int64_t batch, const RecipientRows& rows, qsizetype from, qsizetype to,
                                 std::vector<std::optional<Outcome>>& outcomes)
{
    outcomes.assign(static_cast<size_t>(std::max<qsizetype>(0, to - from)), std::nullopt);
    if (!m_open || !flush())
        return false;
    if (from >= to)
        return true;
    struct AtPosition
    {
        QString key;
        Outcome outcome = Outcome::Pending;
    };
    std::vector<AtPosition> at(outcomes.size());
    // Rows count from 0 and positions from 1: rows [2000, 4000) are positions 2001 to 4000, so
    // only the lower end has 1 added. Position 2001 then lands in slot 2001 - 2000 - 1 = 0.
    sqlite3_bind_int64(m_atPositions, 1, batch);
    sqlite3_bind_int64(m_atPositions, 2, from + 1);
    sqlite3_bind_int64(m_atPositions, 3, to);
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(m_atPositions)) == SQLITE_ROW) {
        const qint64 slot = sqlite3_column_int64(m_atPositions, 0) - from - 1;
        if (slot < 0 || slot >= qint64(at.size()))
            continue;
        // The text belongs to SQLite and is gone with the next step or reset, so QString copies it
        // and outcomeNamed reads it at once. The size is asked for after the UTF-16 text and comes
        // in bytes, two for each QChar.
        const auto* key = static_cast<const char16_t*>(sqlite3_column_text16(m_atPositions, 1));
        const qsizetype keySize = sqlite3_column_bytes16(m_atPositions, 1) / 2;
        const auto* outcome = reinterpret_cast<const char*>(sqlite3_column_text(m_atPositions, 2));
        at[size_t(slot)] = {QString(reinterpret_cast<const QChar*>(key), keySize), outcomeNamed(QLatin1String(outcome))};
    }
    // Reset after a failure too, so that the statement can be bound again and holds no read open.
    sqlite3_reset(m_atPositions);
    if (result != SQLITE_DONE)
        return writeFailed(QString::fromUtf8(sqlite3_errmsg(m_db)));
    for (qsizetype row = from; row < to; ++row) {
        const size_t slot = size_t(row - from);
        const QString key = Recipient::addressKey(rows.email(row));
        // The position alone proves nothing: after the list was sorted or edited, another
        // recipient may stand at this place.
        if (!at[slot].key.isEmpty() && at[slot].key == key) {
            outcomes[slot] = at[slot].outcome;
            continue;
        }
        sqlite3_bind_int64(m_outcomeOf, 1, batch);
        sqlite3_bind_text16(m_outcomeOf, 2, key.utf16(), int(key.size() * 2), SQLITE_STATIC);
        // SQLITE_DONE means that the batch does not know the address, and the entry stays empty.
        // key has to live until the reset below, because SQLite reads it in place.
        result = sqlite3_step(m_outcomeOf);
        if (result == SQLITE_ROW)
            outcomes[slot] = outcomeNamed(QLatin1String(reinterpret_cast<const char*>(sqlite3_column_text(m_outcomeOf, 0))));
        sqlite3_reset(m_outcomeOf);
        if (result != SQLITE_ROW && result != SQLITE_DONE)
            return writeFailed(QString::fromUtf8(sqlite3_errmsg(m_db)));
    }
    return true;
}

QList<DeliveryJournal::MailingBatch> DeliveryJournal::mailingBatches(const QString& mailing, const QByteArray& digest)
{
    QList<MailingBatch> found;
    if (!m_open || mailing.isEmpty())
        return found;
    QSqlQuery q(connection());
    // Oldest first, each with two marks: whether its message differs from the one given, and
    // whether it was for only a part of the list.
    q.prepare(QStringLiteral("SELECT id, digest<>?, part IS NOT NULL FROM batches WHERE mailing=? ORDER BY id"));
    q.addBindValue(digest);
    q.addBindValue(mailing);
    if (!exec(q))
        return found;
    while (q.next())
        found.append({q.value(0).toLongLong(), q.value(1).toBool(), q.value(2).toBool()});
    return found;
}

// A closed journal, an unknown batch and a failed query all read as Whole, as NULL does.
DeliveryJournal::Part DeliveryJournal::batchPart(std::int64_t id)
{
    if (!m_open)
        return Part::Whole;
    QSqlQuery q(connection());
    q.prepare(QStringLiteral("SELECT part FROM batches WHERE id=?"));
    q.addBindValue(QVariant::fromValue<qint64>(id));
    return exec(q) && q.next() ? partFromText(q.value(0).toString()) : Part::Whole;
}

// True when a batch with another digest, or one for part of the list, holds a recipient who had or
// may have had a message; "sending" and "uncertain" count as that. An "earlier" row in whichever
// batch of the mailing is enough as well, since it records that its recipient was reached before.
// False also stands for a query that failed.
bool DeliveryJournal::anotherVersionReachedAnyone(const QString& mailing, const QByteArray& digest)
{
    if (!m_open || mailing.isEmpty() || !flush())
        return false;
    QSqlQuery q(connection());
    q.prepare(QStringLiteral("SELECT 1 FROM batches b WHERE b.mailing=:mailing AND (((b.digest<>:digest OR b.part IS NOT NULL) AND EXISTS("
                             "SELECT 1 FROM deliveries d WHERE d.batch=b.id AND d.outcome IN "
                             "('sent','uncertain','sending','earlier'))) OR EXISTS(SELECT 1 FROM deliveries d "
                             "WHERE d.batch=b.id AND d.outcome='earlier')) LIMIT 1"));
    q.bindValue(QStringLiteral(":mailing"), mailing);
    q.bindValue(QStringLiteral(":digest"), digest);
    return exec(q) && q.next();
}

std::optional<DeliveryJournal::EarlierVersions> DeliveryJournal::earlierVersions(const QString& mailing,
                                                                                 const QByteArray& digest,
                                                                                 const QList<Recipient>& list)
{
    return earlierVersions(mailing, digest, RecipientRows::fromList(list));
}

std::optional<DeliveryJournal::EarlierVersions> DeliveryJournal::earlierVersions(const QString& mailing,
                                                                                 const QByteArray& digest,
                                                                                 const RecipientRows& list)
{
    EarlierDeliveries lookup = EarlierDeliveries::ofVersions(*this, mailing, digest, list);
    while (lookup.step()) {
    }
    return lookup.versions();
}

bool DeliveryJournal::writeFailed(const QString& detail)
{
    return fail(QCoreApplication::translate("DeliveryJournal", "The delivery journal %1 could not be written").arg(QDir::toNativeSeparators(path())),
                detail);
}

std::int64_t DeliveryJournal::beginBatch(const QByteArray& digest, const QString& sender, const QString& subject,
                                         const QString& server, int port, const QList<Recipient>& list,
                                         const QString& mailing, bool passOverEarlier, Part part)
{
    return beginBatch(digest, sender, subject, server, port, list.size(), [&list](qsizetype i) { return list.at(i); },
                      mailing, passOverEarlier, part);
}

std::int64_t DeliveryJournal::beginBatch(const QByteArray& digest, const QString& sender, const QString& subject,
                                         const QString& server, int port, const RecipientRows& list,
                                         const QString& mailing, bool passOverEarlier, Part part)
{
    return beginBatch(digest, sender, subject, server, port, list.size(), [&list](qsizetype i) { return list.at(i); },
                      mailing, passOverEarlier, part);
}

// Writes the batch, all its rows and its running state in one transaction, so the file holds
// either the whole batch or nothing of it. Returns the new id, or 0. rowAt hands over one
// recipient at a time, which spares a RecipientRows list being copied whole. flush() has to come
// before the transaction because commitKept begins one of its own, and SQLite does not nest them.
std::int64_t DeliveryJournal::beginBatch(const QByteArray& digest, const QString& sender, const QString& subject,
                                         const QString& server, int port, qsizetype rows,
                                         const std::function<Recipient(qsizetype)>& rowAt, const QString& mailing,
                                         bool passOverEarlier, Part part)
{
    if (!m_open)
        return 0;
    QSqlDatabase db = connection();
    if (!flush() || !db.transaction()) {
        writeFailed(db.lastError().text());
        return 0;
    }
    const std::int64_t id = insertBatch(digest, sender, subject, server, port, mailing, "running", part);
    const bool ok = id && insertRows(id, rows, 1, rowAt) && startingBatch(id, digest, mailing, passOverEarlier);
    if (!ok || !db.commit()) {
        // Only a failed commit needs its error set here; the steps before it have set their own.
        if (ok)
            writeFailed(db.lastError().text());
        db.rollback();
        return 0;
    }
    // Runs while the batch is under way, until endBatch stops it.
    m_syncer->start();
    return id;
}

std::int64_t DeliveryJournal::insertBatch(const QByteArray& digest, const QString& sender, const QString& subject,
                                          const QString& server, int port, const QString& mailing, const char* state,
                                          Part part)
{
    QSqlQuery q(connection());
    q.prepare(QStringLiteral("INSERT INTO batches(digest, started, state, sender, subject, server, port, mailing, part) "
                             "VALUES(?,?,?,?,?,?,?,?,?)"));
    q.addBindValue(digest);
    q.addBindValue(QVariant::fromValue<qint64>(QDateTime::currentMSecsSinceEpoch()));
    q.addBindValue(QString::fromLatin1(state));
    q.addBindValue(sender);
    q.addBindValue(subject);
    q.addBindValue(server);
    q.addBindValue(port);
    // Stored as NULL, which no "mailing=?" matches, so batches without a mailing are not taken for
    // versions of one another.
    q.addBindValue(mailing.isEmpty() ? QVariant() : QVariant(mailing));
    q.addBindValue(part == Part::Whole ? QVariant() : QVariant(partText(part)));
    return exec(q) ? q.lastInsertId().toLongLong() : 0;
}

// Runs inside the caller's transaction, so that the message's other batches are closed only if
// this one really starts.
bool DeliveryJournal::startingBatch(std::int64_t id, const QByteArray& digest, const QString& mailing, bool passOverEarlier)
{
    // The new batch is this message's batch now: earlier ones are closed.
    QSqlQuery q(connection());
    q.prepare(QStringLiteral("UPDATE batches SET state='closed' WHERE digest=? AND state<>'running' AND id<>?"));
    q.addBindValue(digest);
    q.addBindValue(QVariant::fromValue<qint64>(id));
    bool ok = exec(q);
    if (ok && passOverEarlier && !mailing.isEmpty())
        ok = passOver(id, mailing, 1, std::numeric_limits<qint64>::max());
    q.prepare(QStringLiteral("UPDATE batches SET state='running' WHERE id=?"));
    q.addBindValue(QVariant::fromValue<qint64>(id));
    return ok && exec(q);
}

// Marks as "earlier" the rows at positions first to last whose address another batch of the
// mailing has reached or may have reached. "earlier" counts among these outcomes, so the mark is
// handed on: if batch 3 passed someone over because of batch 1, batch 4 does so too, even when
// batch 1 has been pruned.
bool DeliveryJournal::passOver(std::int64_t batch, const QString& mailing, qint64 first, qint64 last)
{
    // Row by row through the mailing's batches, each looked up by address:
    // never all they sent to at once.
    QSqlQuery q(connection());
    q.prepare(QStringLiteral("UPDATE deliveries SET outcome='earlier' WHERE batch=:batch AND position BETWEEN :first "
                             "AND :last AND EXISTS(SELECT 1 FROM batches b JOIN deliveries d ON d.batch=b.id AND "
                             "d.address_key=deliveries.address_key WHERE b.mailing=:mailing AND b.id<>:batch AND "
                             "d.outcome IN ('sent','uncertain','sending','earlier'))"));
    q.bindValue(QStringLiteral(":batch"), QVariant::fromValue<qint64>(batch));
    q.bindValue(QStringLiteral(":first"), first);
    q.bindValue(QStringLiteral(":last"), last);
    q.bindValue(QStringLiteral(":mailing"), mailing);
    return exec(q);
}

// The state "recording" keeps the batch out of the way until startBatch: latestOpenBatch,
// countSlice and pruneSlice pass it by, and ready() deletes it if the process ends first.
std::int64_t DeliveryJournal::openBatch(const QByteArray& digest, const QString& sender, const QString& subject,
                                        const QString& server, int port, const QString& mailing, Part part)
{
    if (!m_open || !flush())
        return 0;
    return insertBatch(digest, sender, subject, server, port, mailing, "recording", part);
}

// One slice and its "earlier" marks go in with one commit. Rows [2000, 4000) get positions 2001 to
// 4000, the same numbers beginBatch would give them. A slice that fails leaves the ones before it
// in the file, for dropBatch to remove.
bool DeliveryJournal::recordSlice(std::int64_t batch, const RecipientRows& rows, qsizetype from, qsizetype to,
                                  const QString& passOverMailing)
{
    if (!m_open)
        return false;
    QSqlDatabase db = connection();
    if (!db.transaction())
        return writeFailed(db.lastError().text());
    if (!insertRows(batch, to - from, static_cast<int>(from + 1), [&rows, from](qsizetype i) { return rows.at(from + i); })) {
        db.rollback();
        return false;
    }
    if (!passOverMailing.isEmpty() && !passOver(batch, passOverMailing, from + 1, to)) {
        db.rollback();
        return false;
    }
    if (!db.commit()) {
        db.rollback();
        return writeFailed(db.lastError().text());
    }
    return true;
}

bool DeliveryJournal::startBatch(std::int64_t batch, const QByteArray& digest, const QString& mailing, bool passOverEarlier)
{
    if (!m_open)
        return false;
    QSqlDatabase db = connection();
    if (!db.transaction())
        return writeFailed(db.lastError().text());
    if (!startingBatch(batch, digest, mailing, passOverEarlier) || !db.commit()) {
        // Read before rollback() can change it. When it is empty, a query failed and not the
        // commit, and that query has set the error already.
        const QString error = db.lastError().text();
        db.rollback();
        return error.isEmpty() ? false : writeFailed(error);
    }
    m_syncer->start();
    return true;
}

// Meant for a batch still being recorded: the first statement deletes the rows of whatever batch
// it is given, without asking for its state.
void DeliveryJournal::dropBatch(std::int64_t batch)
{
    if (!m_open)
        return;
    // What it held was never sent to: nobody is forgotten who had a message.
    m_database->exec(QStringLiteral("DELETE FROM deliveries WHERE batch=%1").arg(batch).toLatin1().constData());
    m_database->exec(QStringLiteral("DELETE FROM batches WHERE id=%1 AND state='recording'").arg(batch).toLatin1().constData());
}

bool DeliveryJournal::continueBatch(std::int64_t batch, const QList<Recipient>& list)
{
    // An address the batch already has keeps its row, outcome and position, because the insert
    // ignores it; only new addresses come in as pending.
    return runAgain(batch, [&] { return addRecipients(batch, list); });
}

bool DeliveryJournal::resumeBatch(std::int64_t batch)
{
    return runAgain(batch, [] { return true; });
}

// first runs inside the transaction, so added recipients and the new state are stored together or
// not at all. setState also clears the end time and the stored totals, which the coming messages
// will change.
bool DeliveryJournal::runAgain(std::int64_t batch, const std::function<bool()>& first)
{
    if (!m_open)
        return false;
    QSqlDatabase db = connection();
    if (!flush() || !db.transaction())
        return writeFailed(db.lastError().text());
    if (!first() || !setState(batch, State::Running, 0)) {
        db.rollback();
        return false;
    }
    if (!db.commit())
        return writeFailed(db.lastError().text());
    m_syncer->start();
    return true;
}

bool DeliveryJournal::addRecipients(std::int64_t batch, const QList<Recipient>& list)
{
    return insertRows(batch, list.size(), 1, [&list](qsizetype i) { return list.at(i); });
}

bool DeliveryJournal::insertRows(std::int64_t batch, qsizetype count, int firstPosition,
                                 const std::function<Recipient(qsizetype)>& rowAt)
{
    // Inside the caller's transaction, kRowsAStep rows a statement: a list
    // of many thousands goes in at once, and Send waits for it. One row a
    // statement cost twice the time in the statement's own upkeep.
    std::vector<RowText> texts;
    // Room for a whole statement is reserved at the start, so the texts stay in place while SQLite
    // reads their bytes. They must live until step() has run and are cleared only at the next
    // round.
    texts.reserve(static_cast<std::size_t>(std::min<qsizetype>(count, kRowsAStep)));
    qsizetype i = 0;
    // If kRowsAStep were 100, 250 rows would go in as two full statements and 50 single ones.
    for (; i + kRowsAStep <= count; i += kRowsAStep) {
        texts.clear();
        for (int k = 0; k < kRowsAStep; ++k) {
            texts.emplace_back(rowAt(i + k));
            // A repeated address is ignored by the insert but still uses up its number, so the
            // positions of a batch can have gaps. Position and list row stay in step that way,
            // which outcomesOf builds on.
            texts.back().bind(m_addRecipients, batch, firstPosition + static_cast<int>(i) + k, k * RowText::Values);
        }
        if (!step(m_addRecipients))
            return false;
    }
    for (; i < count; ++i) {
        const RowText row(rowAt(i));
        row.bind(m_addRecipient, batch, firstPosition + static_cast<int>(i));
        if (!step(m_addRecipient))
            return false;
    }
    return true;
}

bool DeliveryJournal::setState(std::int64_t batch, State state, std::int64_t endedMs)
{
    // Running again, its rows change: counted again after its end.
    if (state == State::Running && !forgetCounts(batch))
        return false;
    QSqlQuery q(connection());
    // An end time of 0 is written as NULL, as for a batch that runs again.
    q.prepare(endedMs ? QStringLiteral("UPDATE batches SET state=?, ended=? WHERE id=?")
                      : QStringLiteral("UPDATE batches SET state=?, ended=NULL WHERE id=?"));
    q.addBindValue(stateText(state));
    if (endedMs)
        q.addBindValue(QVariant::fromValue<qint64>(endedMs));
    q.addBindValue(QVariant::fromValue<qint64>(batch));
    return exec(q);
}

bool DeliveryJournal::endBatch(std::int64_t batch, State state, std::int64_t timeMs)
{
    if (!m_open)
        return false;
    m_syncer->stop();
    // Held ahead and never due: their content never began, they stay pending.
    const QSet<int> held = std::exchange(m_heldAhead, {});
    // Dropped before flush(): with m_heldAhead now empty it would write them as "sending", and
    // finish() would turn them into "uncertain" although nothing was sent.
    m_kept.removeIf([&held](const Change& c) { return c.outcome == Outcome::Sending && held.contains(c.position); });
    if (flush() && finish(batch, state, timeMs ? timeMs : QDateTime::currentMSecsSinceEpoch()))
        return true;
    // Tried again by endUnended(); until that succeeds, latestOpenBatch and countSlice leave the
    // batch out.
    m_unended.append({batch, state});
    return false;
}

bool DeliveryJournal::finish(std::int64_t batch, State state, std::int64_t endedMs)
{
    // A message under way when the batch ends may or may not have arrived.
    QSqlQuery q(connection());
    q.prepare(QStringLiteral("UPDATE deliveries SET outcome='uncertain' WHERE batch=? AND outcome='sending'"));
    q.addBindValue(QVariant::fromValue<qint64>(batch));
    return exec(q) && setState(batch, state, endedMs);
}

QHash<QString, DeliveryJournal::Outcome> DeliveryJournal::outcomes(std::int64_t batch)
{
    QHash<QString, Outcome> out;
    if (!m_open)
        return out;
    flush();
    // Read on the prepared statement: a batch of many thousands is read
    // each time Send is pressed.
    sqlite3_bind_int64(m_outcomes, 1, batch);
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(m_outcomes)) == SQLITE_ROW) {
        const auto* key = static_cast<const char16_t*>(sqlite3_column_text16(m_outcomes, 0));
        const qsizetype keySize = sqlite3_column_bytes16(m_outcomes, 0) / 2;
        const auto* outcome = reinterpret_cast<const char*>(sqlite3_column_text(m_outcomes, 1));
        out.insert(QString(reinterpret_cast<const QChar*>(key), keySize), outcomeNamed(QLatin1String(outcome)));
    }
    sqlite3_reset(m_outcomes);
    // Anything but SQLITE_DONE is a read that broke off: the error is set, and the result holds
    // only the rows read before it.
    if (result != SQLITE_DONE)
        writeFailed(QString::fromUtf8(sqlite3_errmsg(m_db)));
    return out;
}

bool DeliveryJournal::step(sqlite3_stmt* statement)
{
    const int result = sqlite3_step(statement);
    // Reset at once, whatever the result, so that the statement can be bound for the next row.
    // Bound values outlast a reset, and each caller binds all of them anew.
    sqlite3_reset(statement);
    if (result == SQLITE_DONE || result == SQLITE_ROW)
        return true;
    return writeFailed(QString::fromUtf8(sqlite3_errmsg(m_db)));
}

// Each pointer is set to null, and finalizing a null statement does nothing, so a second call does
// no harm.
void DeliveryJournal::finalizeStatements()
{
    // Before the connection closes, which SQLite refuses while any is left.
    for (sqlite3_stmt** statement : {&m_record, &m_recordInPlace, &m_insert, &m_addRecipient, &m_addRecipients, &m_outcomes, &m_atPositions, &m_outcomeOf, &m_begin, &m_commit})
        sqlite3_finalize(std::exchange(*statement, nullptr));
    m_db = nullptr;
}

// Tries up to three statements, the cheapest first: the row at its old position, the row at
// another position, then a new row. An UPDATE that finds no row succeeds all the same, so the
// number of changed rows decides whether to go on. Runs inside the transaction commitKept has
// begun.
bool DeliveryJournal::write(const Change& change)
{
    const RowText row(change.recipient);
    const QByteArray enhancedCode = change.enhancedCode.toUtf8();
    const QByteArray reply = change.reply.toUtf8();
    const QByteArray messageId = change.messageId.toUtf8();
    const QByteArray attachment = change.attachment.toUtf8();
    // One binder serves all three statements because they number their values alike. The byte
    // arrays above are bound without a copy and must live until the last step.
    const auto bind = [&](sqlite3_stmt* q) {
        row.bind(q, change.batch, change.position);
        sqlite3_bind_text(q, 7, outcomeName(change.outcome), -1, SQLITE_STATIC);
        sqlite3_bind_int64(q, 8, change.timeMs);
        // No reply code and empty texts are stored as NULL. For the Message-Id and the attachment
        // this lets COALESCE keep what the row has; an earlier reply and its codes are
        // overwritten.
        if (change.replyCode)
            sqlite3_bind_int(q, 9, change.replyCode);
        else
            sqlite3_bind_null(q, 9);
        bindText(q, 10, enhancedCode, change.enhancedCode.isEmpty());
        bindText(q, 11, reply, change.reply.isEmpty());
        bindText(q, 12, messageId, change.messageId.isEmpty());
        bindText(q, 13, attachment, change.attachment.isEmpty());
        return q;
    };
    if (!step(bind(m_recordInPlace)))
        return false;
    if (sqlite3_changes(m_db) > 0)
        return true;
    // Moved since the batch began (a continued batch of a changed list), or new.
    if (!step(bind(m_record)))
        return false;
    return sqlite3_changes(m_db) > 0 || step(bind(m_insert));
}

// Writes at once, in one commit with whatever recordWithNext has kept, and tells whether that
// worked. On failure the change may still be waiting in m_kept for the next try.
bool DeliveryJournal::record(const Change& change)
{
    if (!m_open)
        return false;
    // A newer change takes the place of a "sending" still held for this position, which then need
    // not be written.
    dropHeld(change.position);
    m_kept.append(change);
    return commitKept();
}

// Saves a commit: the change stays in memory and goes with the next one. If the process ends
// before that, the file still shows the older outcome.
void DeliveryJournal::recordWithNext(const Change& change)
{
    dropHeld(change.position);
    m_kept.append(change);
}

// For a message made ready before its turn. Its "sending" is held back from commits until
// commitAhead names the position, so that the file does not call a message under way whose content
// has not begun.
void DeliveryJournal::recordAhead(const Change& change)
{
    dropHeld(change.position);
    m_kept.append(change);
    m_heldAhead.insert(change.position);
}

// Drops only what is still held. A "sending" that commitAhead has released is due, stays in m_kept
// and gets written.
void DeliveryJournal::dropHeld(int position)
{
    if (!m_heldAhead.remove(position))
        return;
    m_kept.removeIf([position](const Change& c) { return c.position == position && c.outcome == Outcome::Sending; });
}

// Releases one position, or all of them with 0, which is no position since these count from 1, and
// then commits. For a position that is not held it returns true without a commit.
bool DeliveryJournal::commitAhead(int position)
{
    if (position == 0)
        m_heldAhead.clear();
    else if (!m_heldAhead.remove(position))
        return true;
    return !m_open || commitKept();
}

// True does not mean that m_kept is empty: changes held ahead stay there. A journal that is not
// open gives true as well, so callers that need the file test m_open themselves.
bool DeliveryJournal::flush()
{
    return !m_open || m_kept.isEmpty() || commitKept();
}

bool DeliveryJournal::commitKept()
{
    // In the order they were made: a later change to the same row wins.
    // What is held ahead and not yet due stays kept.
    QList<Change> kept;
    QList<Change> held;
    if (m_heldAhead.isEmpty()) {
        kept = std::exchange(m_kept, {});
    } else {
        // With a Sent for position 7 and a held Sending for position 8, the first is written now
        // and the second stays. Both lists keep the order the changes came in.
        for (Change& c : m_kept)
            (c.outcome == Outcome::Sending && m_heldAhead.contains(c.position) ? held : kept).append(std::move(c));
        m_kept.clear();
    }
    // Only held changes were there, so no empty transaction is begun.
    if (kept.isEmpty()) {
        m_kept = std::move(held);
        return true;
    }
    bool ok = step(m_begin);
    for (const Change& c : kept)
        ok = ok && write(c);
    if (ok && step(m_commit)) {
        m_kept = std::move(held);
        return true;
    }
    // A full disk or a file that cannot be written now may have room or be
    // writable later: what failed is kept for the next try, before anything
    // made since. A change the file refuses for itself is dropped.
    const int code = sqlite3_extended_errcode(m_db) & 0xFF;
    // Comes after the code is read, since the rollback is a statement of its own and may replace
    // it. The mask leaves the primary code in the low byte: SQLITE_IOERR_WRITE is 778, and 778 &
    // 0xFF is 10, SQLITE_IOERR.
    m_database->rollback();
    const bool worthRetrying = code == SQLITE_FULL || code == SQLITE_IOERR || code == SQLITE_CANTOPEN
                               || code == SQLITE_BUSY || code == SQLITE_LOCKED || code == SQLITE_READONLY;
    // Takes in all changes of the failed commit, whether or not they will be tried again.
    m_unrecorded += kept;
    m_kept = worthRetrying ? kept + held : held;
    return false;
}

// Forgets what waits in memory without writing it. The file keeps what was committed, and batches
// still to be ended stay in m_unended.
void DeliveryJournal::dropKept()
{
    m_kept.clear();
    m_heldAhead.clear();
    m_unrecorded.clear();
}

// Each batch is noted once, and a later call replaces its state. The end is then tried at once,
// together with those left from before.
void DeliveryJournal::endLater(std::int64_t batch, State state)
{
    const auto same = std::find_if(m_unended.begin(), m_unended.end(), [batch](const auto& u) { return u.first == batch; });
    if (same != m_unended.end())
        same->second = state;
    else
        m_unended.append({batch, state});
    endUnended();
}

bool DeliveryJournal::endUnended()
{
    if (!m_open || m_unended.isEmpty())
        return true;
    // Before finish(): a "sending" still in memory would otherwise reach the file after the batch
    // had ended and be left standing there.
    if (!flush())
        return false;
    const std::int64_t now = QDateTime::currentMSecsSinceEpoch();
    // finish() returns true for a batch whose end is now in the file, which takes it off the list;
    // the others stay for the next call. The end time is the time of this try.
    m_unended.removeIf([this, now](const auto& u) { return finish(u.first, u.second, now); });
    return m_unended.isEmpty();
}

QList<DeliveryJournal::Result> DeliveryJournal::results(std::int64_t batch)
{
    QList<Result> out;
    // Collects the whole batch in memory; the cursor alone gives one row at a time.
    std::optional<ResultCursor> cursor = resultCursor(batch);
    Result r;
    while (cursor && cursor->next(r))
        out << r;
    return out;
}

std::optional<DeliveryJournal::ResultCursor> DeliveryJournal::resultCursor(std::int64_t batch)
{
    if (!m_open)
        return std::nullopt;
    flush();
    QSqlQuery q(connection());
    q.setForwardOnly(true);
    // In the order of the list; the index by position spares a sort of the whole batch.
    q.prepare(QStringLiteral("SELECT position, email, first_name, last_name, outcome, time, reply_code, enhanced_code, "
                             "reply, returned, attachment FROM deliveries WHERE batch=? ORDER BY position, address_key"));
    q.addBindValue(QVariant::fromValue<qint64>(batch));
    if (!exec(q))
        return std::nullopt;
    // The running query moves into the cursor, and each next() fetches one row from it. It reads
    // over this journal's connection, so the cursor must be gone before the journal is.
    return ResultCursor(std::move(q));
}

// The numbers follow the SELECT in resultCursor, and the two must change together. r is touched
// only when there is a row. A missing reply code reads as 0 and a missing time as an invalid one.
bool DeliveryJournal::ResultCursor::next(Result& r)
{
    if (!m_query.next())
        return false;
    r.position = m_query.value(0).toInt();
    r.email = m_query.value(1).toString();
    r.firstName = m_query.value(2).toString();
    r.lastName = m_query.value(3).toString();
    r.outcome = outcomeFromText(m_query.value(4).toString());
    r.time = fromMs(m_query.value(5));
    r.replyCode = m_query.value(6).toInt();
    r.enhancedCode = m_query.value(7).toString();
    r.reply = m_query.value(8).toString();
    r.returned = m_query.value(9).toString();
    r.attachment = m_query.value(10).toString();
    return true;
}

// Counts rows of the journal and not of the list: an address the list repeats has only one.
qint64 DeliveryJournal::resultCount(std::int64_t batch)
{
    if (!m_open)
        return 0;
    flush();
    QSqlQuery q(connection());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM deliveries WHERE batch=?"));
    q.addBindValue(QVariant::fromValue<qint64>(batch));
    return exec(q) && q.next() ? q.value(0).toLongLong() : 0;
}

// The times of messages sent through one server, oldest first and across batches. "uncertain"
// counts too, as the server may have taken such a message. A batch without an end time is looked
// at as well, since it may still be running.
QList<std::int64_t> DeliveryJournal::sendTimesSince(const QString& server, std::int64_t sinceMs)
{
    QList<std::int64_t> out;
    if (!m_open)
        return out;
    flush();
    QSqlQuery q(connection());
    q.setForwardOnly(true);
    // Only batches that ran since then can hold such messages.
    q.prepare(QStringLiteral("SELECT d.time FROM batches b JOIN deliveries d ON d.batch=b.id WHERE "
                             "(b.ended IS NULL OR b.ended>=?) AND lower(b.server)=lower(?) AND d.time>=? AND "
                             "d.outcome IN ('sent','uncertain') ORDER BY d.time"));
    // In the order of the question marks: sinceMs is bound twice, for the end of the batch and for
    // the time of the message.
    q.addBindValue(QVariant::fromValue<qint64>(sinceMs));
    q.addBindValue(server);
    q.addBindValue(QVariant::fromValue<qint64>(sinceMs));
    if (!exec(q))
        return out;
    while (q.next())
        out << q.value(0).toLongLong();
    return out;
}

// where becomes part of the SQL and must be fixed text of the program's with a single question
// mark; what comes from outside goes into value, which is bound. The highest batch number is the
// newest delivery. An empty value finds nothing.
std::optional<DeliveryJournal::Delivery> DeliveryJournal::latestDelivery(const QString& where, const QString& value)
{
    if (!m_open || value.isEmpty())
        return std::nullopt;
    flush();
    QSqlQuery q(connection());
    q.prepare(QStringLiteral("SELECT batch, address_key, email, outcome, message_id FROM deliveries WHERE ") + where
              + QStringLiteral(" ORDER BY batch DESC LIMIT 1"));
    q.addBindValue(value);
    if (!exec(q) || !q.next())
        return std::nullopt;
    return Delivery{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                    outcomeNamed(q.value(3).toString()), q.value(4).toString()};
}

std::optional<DeliveryJournal::Delivery> DeliveryJournal::deliveryWithMessageId(const QString& messageId)
{
    return latestDelivery(QStringLiteral("message_id=?"), messageId);
}

// The address is searched in the key form its rows are stored under. Refused, skipped and pending
// rows are passed by, so an older batch can give the answer.
std::optional<DeliveryJournal::Delivery> DeliveryJournal::lastDeliveryTo(const QString& email)
{
    return latestDelivery(QStringLiteral("address_key=? AND outcome IN ('sent','uncertain')"), Recipient::addressKey(email));
}

// The note goes into a column of its own and the outcome stays as it is, so the stored totals
// remain right. flush() comes first because the row may still be waiting in memory. True means
// that the query ran, even if no row matched.
bool DeliveryJournal::markReturned(std::int64_t batch, const QString& addressKey, const QString& what)
{
    if (!m_open)
        return false;
    flush();
    QSqlQuery q(connection());
    q.prepare(QStringLiteral("UPDATE deliveries SET returned=? WHERE batch=? AND address_key=?"));
    q.addBindValue(what);
    q.addBindValue(QVariant::fromValue<qint64>(batch));
    q.addBindValue(addressKey);
    return exec(q);
}
