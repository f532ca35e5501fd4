/*
 * Keeps the recipient list in an SQLite table as numbered chunks of rows, each one encoded blob.
 * Loading runs beginLoad(), loadSlice() until it gives false, then takeLoaded(); the loaded rows
 * belong in the model before watch() compares its row count with the file's. From then on the
 * model's signals mark chunks in m_chunks dirty, or set m_whole when the layout no longer fits,
 * and restart a delay timer. The save that follows rewrites the dirty chunks in one transaction,
 * or writes the whole list into a second table step by step and swaps the two by name.
 */
#include "core/recipients/RecipientStore.h"

#include "core/common/AppDatabase.h"
#include "core/common/Checksum.h"

#include "core/recipients/RecipientChunkEncoder.h"
#include "core/recipients/RecipientListFile.h"
#include "core/recipients/RecipientListModel.h"
#include "core/recipients/RecipientSalvage.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

// "VRL1", the row count, then each text as its length in UTF-16 units and
// the units, little-endian. A list with further fields is "VRL2": the row
// count, the number of fields and their names, then each row's three texts
// and its values. "VRL3" and "VRL4" are the same two, followed by the CRC-32
// of all between the mark and it, so that a changed bit is found; chunks are written so
// now, and those written before are read as they are.
constexpr char Magic[4] = {'V', 'R', 'L', '1'};
constexpr char MagicWithFields[4] = {'V', 'R', 'L', '2'};
constexpr char CheckedMagic[4] = {'V', 'R', 'L', '3'};
constexpr char CheckedMagicWithFields[4] = {'V', 'R', 'L', '4'};

// Tables a whole save set aside, numbered, until they are emptied.
constexpr QLatin1StringView OldTablePrefix("recipient_list_old_");

// Put together byte by byte, so the address need not be aligned and the machine's byte order does
// not matter: 2C 01 00 00 gives 300.
quint32 get32(const char* at)
{
    const auto* b = reinterpret_cast<const unsigned char*>(at);
    return quint32(b[0]) | quint32(b[1]) << 8 | quint32(b[2]) << 16 | quint32(b[3]) << 24;
}

QString recipientCount(qint64 n)
{
    return n == 1 ? RecipientStore::tr("1 recipient") : RecipientStore::tr("%1 recipients").arg(QLocale().toString(n));
}

QString rowCount(qint64 n)
{
    return n == 1 ? RecipientStore::tr("1 row") : RecipientStore::tr("%1 rows").arg(QLocale().toString(n));
}

// Runs a query on another database file, only read. Immutable: no lock,
// log or index file is made next to it, and its write-ahead log is not read.
enum class Look { WithItsLog, Immutable };
void lookInto(const QString& path, Look look, const std::function<void(QSqlQuery&)>& use)
{
    const QString connection = QStringLiteral("recipient-list-look");
    {
        // The connection and query objects live in a block of their own: they must be gone before
        // removeDatabase(), which otherwise finds the connection still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        QUrl url = QUrl::fromLocalFile(path);
        if (look == Look::Immutable)
            url.setQuery(QStringLiteral("immutable=1"));
        db.setDatabaseName(url.toString(QUrl::FullyEncoded));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        if (db.open()) {
            QSqlQuery q(db);
            use(q);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

} // namespace

RecipientStore::RecipientStore(RecipientListModel* list, AppDatabase& database, QObject* parent)
    : QObject(parent)
    , m_list(list)
    , m_database(database)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(SaveDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &RecipientStore::saveLater);
    // An interval of 0 fires once per turn of the event loop, so each slice of work lets the
    // window answer before the next.
    m_sliceTimer.setInterval(0);
    connect(&m_sliceTimer, &QTimer::timeout, this, &RecipientStore::saveSlice);
}

void RecipientStore::setSlicingForTests(qsizetype atOnceRows, int sliceMs, int pauseMs)
{
    m_wholeAtOnceRows = atOnceRows;
    m_sliceMs = sliceMs;
    m_sliceTimer.setInterval(pauseMs);
}

QByteArray RecipientStore::encode(const RecipientRows& recipients, qsizetype from, qsizetype to)
{
    return RecipientChunkEncoder(recipients, from, to < 0 ? recipients.size() : to).rest();
}

// All or nothing: a length, count or sum that does not fit gives nullopt, and readChunk() then
// turns to the salvage.
std::optional<RecipientRows> RecipientStore::decode(const QByteArray& bytes)
{
    const auto is = [&bytes](const char* magic) { return bytes.size() >= 4 && std::memcmp(bytes.constData(), magic, 4) == 0; };
    const bool checked = is(CheckedMagic) || is(CheckedMagicWithFields);
    const bool withFields = is(MagicWithFields) || is(CheckedMagicWithFields);
    if (!checked && !withFields && !is(Magic))
        return std::nullopt;
    // Walked by offsets from the start; no pointer past what was checked.
    const char* const start = bytes.constData();
    qsizetype size = bytes.size();
    if (checked) {
        // 12 bytes are mark, row count and sum. The sum covers all but the first and last four
        // bytes: 92 of a chunk of 100.
        if (size < 12 || Checksum::crc32(QByteArrayView(start + 4, size - 8)) != get32(start + size - 4))
            return std::nullopt;
        size -= 4;
    }
    if (size < (withFields ? 12 : 8))
        return std::nullopt;
    qsizetype offset = 8;
    // Checked against the bytes before reserve(), so that a damaged count cannot ask for memory
    // without bound: 100 bytes leave (100 - 8) / 12, at most 7 rows.
    const quint32 count = get32(start + 4);
    // Each row takes at least 12 bytes: a count beyond that is damage.
    if (count > static_cast<quint64>(size - offset) / 12)
        return std::nullopt;
    RecipientRows out;
    out.reserve(count);
    QString texts[3];
    const auto text = [&offset, start, size](QString& into) {
        if (size - offset < 4)
            return false;
        const quint32 length = get32(start + offset);
        offset += 4;
        // Compared in 64 bits: a damaged length of 0x80000000 doubled in 32 bits would be 0 and
        // pass.
        if (static_cast<quint64>(size - offset) < quint64(length) * 2)
            return false;
        into.resize(length);
        const char* at = start + offset;
        if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
            std::memcpy(into.data(), at, length * 2);
        } else {
            for (quint32 i = 0; i < length; ++i)
                into[i] = QChar(char16_t(quint8(at[2 * i]) | quint8(at[2 * i + 1]) << 8));
        }
        offset += length * 2;
        return true;
    };
    QStringList values;
    if (withFields) {
        const quint32 fields = get32(start + 8);
        offset = 12;
        if (fields > static_cast<quint64>(size - offset) / 4)
            return std::nullopt;
        QStringList names;
        QString name;
        for (quint32 k = 0; k < fields; ++k) {
            if (!text(name))
                return std::nullopt;
            names << name;
        }
        out.setFieldNames(names);
        values.resize(names.size());
    }
    for (quint32 i = 0; i < count; ++i) {
        if (!text(texts[0]) || !text(texts[1]) || !text(texts[2]))
            return std::nullopt;
        for (QString& value : values) {
            if (!text(value))
                return std::nullopt;
        }
        if (values.isEmpty())
            out.append(texts[0], texts[1], texts[2]);
        else
            out.append(texts[0], texts[1], texts[2], values);
    }
    if (offset != size)
        return std::nullopt;
    return out;
}

// A damaged chunk still adds the rows that read, in its place in the list; damaged is set even
// when nothing ended up in unreadable.
void RecipientStore::readChunk(const QByteArray& bytes, Restored& restored, QList<Recipient>& unreadable)
{
    if (std::optional<RecipientRows> chunk = decode(bytes)) {
        restored.recipients.append(std::move(*chunk));
        return;
    }
    RecipientSalvage::Result salvaged = RecipientSalvage::read(bytes);
    restored.recipients.append(std::move(salvaged.rows));
    unreadable += salvaged.unreadable;
    restored.damaged = true;
}

// Returns whether the query ran at all: read stays false when the file does not open. If reading
// breaks off partway, the chunks read until then count and the result is still true.
bool RecipientStore::readSetAside(Restored& restored, QList<Recipient>& unreadable)
{
    bool read = false;
    lookInto(m_database.setAsidePath(), Look::WithItsLog, [&](QSqlQuery& q) {
        q.setForwardOnly(true);
        read = q.exec(QStringLiteral("SELECT data FROM recipient_list ORDER BY chunk"));
        while (read && q.next())
            readChunk(q.value(0).toByteArray(), restored, unreadable);
        // Rows read from a damaged file are saved in the new one.
        restored.damaged = restored.damaged || !restored.recipients.isEmpty();
    });
    return read;
}

RecipientStore::Restored RecipientStore::load()
{
    beginLoad();
    while (loadSlice())
        ;
    return takeLoaded();
}

// The sum comes from the rows column, without decoding a chunk. It is the total to hold
// loadedRows() against, and damaged chunks can leave that below it.
void RecipientStore::beginLoad()
{
    m_loading = std::make_unique<Loading>();
    QSqlQuery q(m_database.connection());
    if (q.exec(QStringLiteral("SELECT COALESCE(SUM(rows), 0) FROM recipient_list")) && q.next())
        m_loading->savedRows = q.value(0).toLongLong();
}

qint64 RecipientStore::savedRows() const
{
    return m_loading ? m_loading->savedRows : 0;
}

qint64 RecipientStore::loadedRows() const
{
    return m_loading ? m_loading->restored.recipients.size() : 0;
}

// True means a chunk was read and there may be more; false means done, by end or by failure, and
// takeLoaded() tells which.
bool RecipientStore::loadSlice()
{
    if (!m_loading || m_loading->done)
        return false;
    // A chunk at a time, after the last one read: nothing is held open between two.
    QSqlQuery q(m_database.connection());
    q.setForwardOnly(true);
    // Numbers may have gaps where chunks were dropped, so the next one is looked for by order, not
    // by adding 1.
    q.prepare(QStringLiteral("SELECT chunk, data FROM recipient_list WHERE chunk > ? ORDER BY chunk LIMIT 1"));
    q.addBindValue(m_loading->lastChunk);
    if (!q.exec()) {
        m_loading->problem = tr("The saved recipient list could not be read (%1).").arg(q.lastError().text());
        m_loading->done = true;
        return false;
    }
    if (!q.next()) {
        m_loading->done = true;
        return false;
    }
    m_loading->lastChunk = q.value(0).toLongLong();
    readChunk(q.value(1).toByteArray(), m_loading->restored, m_loading->unreadable);
    return true;
}

// Ends the load: m_loading is given up, so a second call returns an empty result.
RecipientStore::Restored RecipientStore::takeLoaded()
{
    if (!m_loading)
        return Restored();
    const std::unique_ptr<Loading> loading = std::move(m_loading);
    Restored restored = std::move(loading->restored);
    QList<Recipient>& unreadable = loading->unreadable;
    if (!loading->problem.isEmpty()) {
        restored.problem = loading->problem;
        return restored;
    }
    // The damaged file set aside is looked into only when the present one gave no rows and no
    // damage; rows saved since come first.
    const bool fromSetAside = !m_database.setAsidePath().isEmpty() && restored.recipients.isEmpty() && !restored.damaged;
    if (fromSetAside && !readSetAside(restored, unreadable)) {
        restored.problem = tr("The saved recipient list could not be read from the damaged file, so the list starts empty.");
        return restored;
    }
    if (unreadable.isEmpty()) {
        if (fromSetAside && !restored.recipients.isEmpty())
            restored.problem = tr("The recipient list was read back from the damaged file: %1.")
                                   .arg(recipientCount(restored.recipients.size()));
        return restored;
    }
    // What could not be read goes to a list file Import reads, for the user
    // to check; the rest of the list is there as it was.
    const QString path = QFileInfo(m_database.path()).absolutePath() + QStringLiteral("/recipients-unreadable-")
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".csv");
    const std::optional<ErrorRecord> failed = RecipientListFile::write(path, unreadable);
    const QString restoredText = tr("The saved recipient list was damaged. %1 came back as saved.")
                                     .arg(recipientCount(restored.recipients.size()));
    if (failed) {
        restored.problem = restoredText + QLatin1Char(' ')
                           + tr("What could not be read (%1) could not be saved either: %2.")
                                 .arg(rowCount(unreadable.size()), failed->description);
        return restored;
    }
    restored.keptAside = path;
    restored.problem = restoredText + QLatin1Char(' ')
                       + tr("What could not be read (%1) was made out as well as it could be and saved as %2: "
                            "check it, and use Import to add what belongs to the list.")
                             .arg(rowCount(unreadable.size()), QDir::toNativeSeparators(path));
    return restored;
}

// Gives an empty text when there is nothing to tell: no file, no readable table or no rows in it.
QString RecipientStore::unusableNotice(const QString& databasePath)
{
    if (!QFileInfo::exists(databasePath))
        return QString();
    qint64 rows = 0;
    lookInto(databasePath, Look::Immutable, [&rows](QSqlQuery& q) {
        if (q.exec(QStringLiteral("SELECT COALESCE(SUM(rows), 0) FROM recipient_list")) && q.next())
            rows = q.value(0).toLongLong();
    });
    if (rows <= 0)
        return QString();
    return tr("A saved recipient list of %1 is in that file; it cannot be used now and is left as "
              "it is, for the next start once the folder %2 can be written.")
        .arg(recipientCount(rows), QDir::toNativeSeparators(QFileInfo(databasePath).absolutePath()));
}

// Makes m_chunks mirror the table, every chunk unchanged; deletions still pending belonged to the
// former layout and are forgotten.
bool RecipientStore::readChunks()
{
    m_chunks.clear();
    m_dropped.clear();
    QSqlQuery q(m_database.connection());
    q.setForwardOnly(true);
    // length() of a value reads its size, not its bytes.
    if (!q.exec(QStringLiteral("SELECT chunk, rows, length(data) FROM recipient_list ORDER BY chunk")))
        return false;
    while (q.next())
        m_chunks.push_back(Chunk{q.value(0).toLongLong(), q.value(1).toLongLong(), false, q.value(2).toLongLong()});
    // next() gives false at the end and on an error alike; only the error tells a full reading
    // from a partial one.
    return !q.lastError().isValid();
}

void RecipientStore::watch()
{
    // The chunks the file holds, when they are the list as it is now.
    const bool read = readChunks();
    qsizetype rows = 0;
    for (const Chunk& chunk : m_chunks)
        rows += chunk.rows;
    // Only the number of rows is compared, so the list must not be edited between loading and this
    // call. When it differs, the next change saves the whole list.
    m_whole = rows != m_list->count() || !read;
    // What an earlier run set aside and left is emptied from the start.
    findOldTables();
    if (!m_oldTables.empty())
        m_sliceTimer.start();
    connect(m_list, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        inserted(first, last - first + 1);
        changed();
    });
    connect(m_list, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
        removed(first, last - first + 1);
        changed();
    });
    connect(m_list, &QAbstractItemModel::modelReset, this, [this] {
        m_whole = true;
        changed();
    });
    connect(m_list, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
                // A change of marks alone is not a change of the list.
                if (roles.isEmpty() || roles.contains(Qt::DisplayRole) || roles.contains(Qt::EditRole)) {
                    edited(topLeft.row(), bottomRight.row());
                    changed();
                }
            });
}

// Gives the chunk's index in m_chunks and the row's place in it. With chunks of 10 and 5 rows, row
// 10 is (1, 0), and row 15, just past the end, is (1, 5): the last chunk takes what lies beyond.
std::pair<size_t, qsizetype> RecipientStore::chunkOf(qsizetype row) const
{
    qsizetype start = 0;
    for (size_t c = 0; c < m_chunks.size(); ++c) {
        if (row < start + m_chunks[c].rows || c + 1 == m_chunks.size())
            return {c, row - start};
        start += m_chunks[c].rows;
    }
    return {0, row};
}

void RecipientStore::inserted(qsizetype first, qsizetype count)
{
    // Once the whole list is to be written, the layout is not kept up; leaving here also means the
    // assignments to m_whole below cannot undo an earlier true.
    if (m_whole)
        return;
    if (m_chunks.empty())
        m_chunks.push_back(Chunk{0, 0, true});
    const auto [c, offset] = chunkOf(first);
    // Rows added after a chunk of many megabytes start one of their own, so
    // that it is not written again for them.
    if (c + 1 == m_chunks.size() && offset == m_chunks[c].rows && m_chunks[c].bytes > LargeChunkBytes) {
        m_chunks.push_back(Chunk{m_chunks[c].id + 1, count, true});
        m_whole = count > 2 * ChunkRows;
        return;
    }
    Chunk& chunk = m_chunks[c];
    chunk.rows += count;
    chunk.dirty = true;
    // A chunk grown far past its size is laid out anew.
    m_whole = chunk.rows > 2 * ChunkRows;
}

// first stays put while the chunks shrink. With two chunks of 10 rows, removing 5 from row 8 takes
// 2 from the first, which then ends at 8, so row 8 falls in the second and gives the other 3.
void RecipientStore::removed(qsizetype first, qsizetype count)
{
    // The chunks still count the removed rows: they are taken off in turn.
    while (!m_whole && count > 0 && !m_chunks.empty()) {
        const auto [c, offset] = chunkOf(first);
        const qsizetype taken = std::min(count, m_chunks[c].rows - offset);
        // The chunks have fewer rows than the list had: they no longer describe it, and the whole
        // list is written instead.
        if (taken <= 0) {
            m_whole = true;
            return;
        }
        m_chunks[c].rows -= taken;
        m_chunks[c].dirty = true;
        count -= taken;
        if (m_chunks[c].rows == 0) {
            m_dropped.push_back(m_chunks[c].id);
            m_chunks.erase(m_chunks.begin() + static_cast<std::ptrdiff_t>(c));
        }
    }
}

void RecipientStore::edited(qsizetype first, qsizetype last)
{
    if (m_whole || m_chunks.empty())
        return;
    const size_t from = chunkOf(first).first;
    const size_t to = chunkOf(last).first;
    for (size_t c = from; c <= to && c < m_chunks.size(); ++c)
        m_chunks[c].dirty = true;
}

// Each change starts the delay again, so a run of quick edits is saved once, SaveDelayMs after the
// last.
void RecipientStore::changed()
{
    // A whole save under way was of the list before: it starts again.
    m_sliceTimer.stop();
    // -1 stands for no whole save under way, 0 and up for the rows written so far.
    m_wholeWritten = -1;
    m_filling.reset();
    m_timer.start();
}

bool RecipientStore::wholeIsLong() const
{
    const RecipientRows& rows = m_list->rows();
    // Rows are counted first, as that is cheap; a list of few rows can still be long by texts of
    // megabytes.
    return rows.size() > m_wholeAtOnceRows || RecipientChunkEncoder(rows, 0, rows.size()).size() > LargeChunkBytes;
}

void RecipientStore::saveLater()
{
    if (!m_whole || !wholeIsLong()) {
        saveNow();
        return;
    }
    beginWhole();
    m_sliceTimer.start();
}

void RecipientStore::beginWhole()
{
    if (m_wholeWritten >= 0)
        return;
    m_wholeWritten = 0;
    m_wholeSince = QDateTime::currentMSecsSinceEpoch();
}

// The timer serves two jobs: the steps of a whole save come first, and only with none under way
// are old tables emptied.
void RecipientStore::saveSlice()
{
    if (m_wholeWritten < 0) {
        if (m_oldTables.empty())
            m_sliceTimer.stop();
        else
            clearOld(m_sliceMs);
        return;
    }
    const bool ok = writeWhole(m_sliceMs);
    if (!ok || m_wholeWritten < 0) {
        // Stopped before finishSave(), which starts the timer again when tables are left to empty.
        m_sliceTimer.stop();
        finishSave(ok);
    }
}

bool RecipientStore::saveNow()
{
    m_timer.stop();
    m_sliceTimer.stop();
    bool ok = true;
    if (!m_whole) {
        ok = saveChanged();
    } else {
        // The rest of a whole save under way, or all of one.
        beginWhole();
        // -1 sets no time limit, yet one call is not enough: a large chunk and the final swap each
        // take further calls.
        while (ok && m_wholeWritten >= 0)
            ok = writeWhole(-1);
    }
    return finishSave(ok);
}

bool RecipientStore::finishSave(bool ok)
{
    if (!ok) {
        // m_whole, the dirty marks and m_dropped stay as they are, so the next save covers the
        // same changes again.
        m_wholeWritten = -1;
        m_filling.reset();
        // Said once a run; later changes are tried again.
        if (!m_failedOnce) {
            m_failedOnce = true;
            emit saveFailed(m_error);
        }
        return false;
    }
    if (!m_oldTables.empty())
        m_sliceTimer.start();
    emit saved();
    return true;
}

// Deletions and changed chunks go in one transaction, so the table holds the list either before or
// after them.
bool RecipientStore::saveChanged()
{
    QSqlDatabase db = m_database.connection();
    QSqlQuery q(db);
    bool ok = db.transaction();
    // Deletions go first, because a number may be in use again: after chunk 0 is dropped from an
    // emptied list, the next insertion starts a new chunk 0, which a later delete would take away.
    for (const qint64 id : m_dropped) {
        q.prepare(QStringLiteral("DELETE FROM recipient_list WHERE chunk=?"));
        q.addBindValue(id);
        ok = ok && q.exec();
    }
    QSqlQuery room(db);
    ok = ok && q.prepare(QStringLiteral("INSERT OR REPLACE INTO recipient_list(chunk, saved, rows, data) VALUES(?, ?, ?, ?)"))
         && room.prepare(QStringLiteral("INSERT OR REPLACE INTO recipient_list(chunk, saved, rows, data) VALUES(?, ?, ?, zeroblob(?))"));
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const RecipientRows& rows = m_list->rows();
    qsizetype start = 0;
    std::vector<qint64> bytes;
    for (const Chunk& chunk : m_chunks) {
        if (ok && chunk.dirty) {
            RecipientChunkEncoder encoder(rows, start, start + chunk.rows);
            bytes.push_back(encoder.size());
            // A large chunk gets only its room here, as zeros, and fill() writes the bytes piece
            // by piece, so that its encoded form is not held in memory in one go beside the list.
            const bool large = encoder.size() > LargeChunkBytes;
            QSqlQuery& insert = large ? room : q;
            insert.bindValue(0, chunk.id);
            insert.bindValue(1, now);
            insert.bindValue(2, chunk.rows);
            insert.bindValue(3, large ? QVariant(encoder.size()) : QVariant(encoder.rest()));
            ok = insert.exec();
            if (ok && large) {
                room.finish();
                ok = fill("recipient_list", chunk.id, encoder, -1);
            }
        }
        // Counted for unchanged chunks too: start is the row in the list where the next chunk
        // begins.
        start += chunk.rows;
    }
    room.finish();
    if (!ok || !db.commit()) {
        m_error = q.lastError().isValid() ? q.lastError().text() : db.lastError().text();
        db.rollback();
        return false;
    }
    m_dropped.clear();
    // bytes holds one size per dirty chunk in the order of m_chunks, so walking both in step pairs
    // them up.
    auto size = bytes.begin();
    for (Chunk& chunk : m_chunks) {
        if (chunk.dirty)
            chunk.bytes = *size++;
        chunk.dirty = false;
    }
    return true;
}

// Writes on from where the encoder stands into a blob that already has its full size, as a blob
// opened this way cannot grow. chunk serves as the row id, being the table's INTEGER PRIMARY KEY.
// Returns true also when the budget ran out; atEnd() tells whether all is written.
bool RecipientStore::fill(const char* table, qint64 chunk, RecipientChunkEncoder& encoder, int budgetMs)
{
    sqlite3* handle = m_database.handle();
    sqlite3_blob* blob = nullptr;
    bool ok = handle && sqlite3_blob_open(handle, "main", table, "data", chunk, 1, &blob) == SQLITE_OK;
    QElapsedTimer clock;
    clock.start();
    while (ok && !encoder.atEnd()) {
        const qint64 at = encoder.given();
        const QByteArray piece = encoder.next(PieceBytes);
        ok = sqlite3_blob_write(blob, piece.constData(), static_cast<int>(piece.size()), static_cast<int>(at)) == SQLITE_OK;
        // Looked at after the write, so each call moves on by at least one piece; a negative
        // budget has no limit.
        if (budgetMs >= 0 && clock.elapsed() >= budgetMs)
            break;
    }
    if (!ok)
        m_error = handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : tr("no SQLite handle");
    sqlite3_blob_close(blob);
    return ok;
}

// One step of a whole save, in a transaction of its own: fill a large chunk, write more chunks, or
// swap the tables. recipient_list keeps the former list until the swap, so the steps before can be
// committed half done. m_wholeWritten at -1 afterwards means the save is complete.
bool RecipientStore::writeWhole(int budgetMs)
{
    QSqlDatabase db = m_database.connection();
    QSqlQuery q(db);
    const RecipientRows& rows = m_list->rows();
    bool ok = db.transaction();
    QString asideName; // the table this step sets aside
    // The first step only. m_wholeWritten is still 0 while a large first chunk is being filled, so
    // m_filling is asked too.
    if (ok && m_wholeWritten == 0 && !m_filling) {
        // What a save cut short left is set aside; the list is written anew.
        // The columns are the list's own.
        ok = q.exec(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name='recipient_list_next'"));
        if (ok && q.next()) {
            asideName = oldTableName();
            ok = q.exec(QStringLiteral("ALTER TABLE recipient_list_next RENAME TO ") + asideName);
        }
        ok = ok
             && q.exec(QStringLiteral("CREATE TABLE recipient_list_next(chunk INTEGER PRIMARY KEY, saved INTEGER NOT "
                                      "NULL, rows INTEGER NOT NULL, data BLOB NOT NULL)"));
    }
    // Settled before this step writes any chunk, so the swap waits for the step after the last
    // one; for an empty list the table is made and swapped in a single step.
    const bool last = m_wholeWritten >= rows.size() && !m_filling;
    if (m_filling) {
        ok = ok && fill("recipient_list_next", m_fillingChunk, *m_filling, budgetMs);
        if (ok && m_filling->atEnd()) {
            // Moved on only when the last byte is in, so the swap cannot come before that.
            m_wholeWritten = m_fillingTo;
            m_filling.reset();
        }
    } else if (!last) {
        QSqlQuery room(db);
        ok = ok && q.prepare(QStringLiteral("INSERT INTO recipient_list_next(chunk, saved, rows, data) VALUES(?, ?, ?, ?)"))
             && room.prepare(QStringLiteral("INSERT INTO recipient_list_next(chunk, saved, rows, data) VALUES(?, ?, ?, zeroblob(?))"));
        QElapsedTimer clock;
        clock.start();
        // m_wholeWritten stands at a chunk's start here, so from / ChunkRows numbers the chunks
        // without gaps: were ChunkRows 1000, row 2000 would begin chunk 2.
        for (qsizetype from = m_wholeWritten; ok && from < rows.size(); from += ChunkRows) {
            const qsizetype to = std::min(rows.size(), from + ChunkRows);
            auto encoder = std::make_unique<RecipientChunkEncoder>(rows, from, to);
            if (encoder->size() > LargeChunkBytes) {
                // Its room now, its bytes in the next steps.
                room.bindValue(0, from / ChunkRows);
                room.bindValue(1, m_wholeSince);
                room.bindValue(2, to - from);
                room.bindValue(3, encoder->size());
                ok = room.exec();
                room.finish();
                m_filling = std::move(encoder);
                m_fillingChunk = from / ChunkRows;
                m_fillingTo = to;
                break;
            }
            q.bindValue(0, from / ChunkRows);
            q.bindValue(1, m_wholeSince);
            q.bindValue(2, to - from);
            q.bindValue(3, encoder->rest());
            ok = q.exec();
            m_wholeWritten = to;
            if (budgetMs >= 0 && clock.elapsed() >= budgetMs)
                break;
        }
    } else {
        // Both renames go in one transaction: after it, recipient_list is either the former list
        // or the new one, never missing.
        asideName = oldTableName();
        ok = ok && q.exec(QStringLiteral("ALTER TABLE recipient_list RENAME TO ") + asideName)
             && q.exec(QStringLiteral("ALTER TABLE recipient_list_next RENAME TO recipient_list"));
    }
    q.finish();
    if (!ok || !db.commit()) {
        m_error = q.lastError().isValid() ? q.lastError().text() : db.lastError().text();
        db.rollback();
        return false;
    }
    if (!asideName.isEmpty())
        m_oldTables.push_back(asideName);
    if (!last)
        return true;
    // The chunks as written: the next changes write only theirs.
    if (!readChunks()) {
        // Without a reading, the layout is worked out the way the loop above wrote it; only the
        // sizes in bytes are not filled in.
        m_chunks.clear();
        for (qsizetype from = 0; from < rows.size(); from += ChunkRows)
            m_chunks.push_back(Chunk{from / ChunkRows, std::min(rows.size() - from, ChunkRows), false});
    }
    m_whole = false;
    m_wholeWritten = -1;
    return true;
}

// The pattern asks for a digit and then anything, so toInt() sorts out names such as
// recipient_list_old_3x. The highest number found is kept, so that oldTableName() gives a new one.
void RecipientStore::findOldTables()
{
    m_oldTables.clear();
    QSqlQuery q(m_database.connection());
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name GLOB '%1[0-9]*'").arg(OldTablePrefix)))
        return;
    while (q.next()) {
        const QString name = q.value(0).toString();
        bool numbered = false;
        const int number = QStringView(name).mid(OldTablePrefix.size()).toInt(&numbered);
        if (!numbered)
            continue;
        m_oldTables.push_back(name);
        m_lastOldTable = std::max(m_lastOldTable, number);
    }
}

QString RecipientStore::oldTableName()
{
    return OldTablePrefix + QString::number(++m_lastOldTable);
}

// Called with at least one old table. Deletes one chunk at a time, lowest first, until the budget
// is spent, and drops the table once a delete finds nothing; each call commits, so what is done
// stays done.
void RecipientStore::clearOld(int budgetMs)
{
    QSqlDatabase db = m_database.connection();
    QSqlQuery q(db);
    const QString& table = m_oldTables.front();
    const QString deleteChunk = QStringLiteral("DELETE FROM %1 WHERE chunk=(SELECT MIN(chunk) FROM %1)").arg(table);
    QElapsedTimer clock;
    clock.start();
    bool ok = db.transaction();
    bool empty = false;
    while (ok && !empty) {
        ok = q.exec(deleteChunk);
        empty = ok && q.numRowsAffected() == 0;
        if (budgetMs >= 0 && clock.elapsed() >= budgetMs)
            break;
    }
    ok = ok && (!empty || q.exec(QStringLiteral("DROP TABLE ") + table));
    q.finish();
    if (!ok || !db.commit()) {
        // Only space is at stake: tried again at the next start.
        db.rollback();
        m_oldTables.clear();
        return;
    }
    if (empty)
        m_oldTables.erase(m_oldTables.begin());
}
