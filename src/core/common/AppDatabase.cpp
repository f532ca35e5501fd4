#include "core/common/AppDatabase.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <cstring>
#include <initializer_list>

namespace {

// The schema's history, oldest first: migration N brings a file from
// version N-1 to N. Files from before versions were kept are version 0 and
// already hold what version 1 creates, hence IF NOT EXISTS.
const std::initializer_list<std::initializer_list<const char*>> migrations = {
    // 1: the delivery journal and the kept recipient list.
    {
        "CREATE TABLE IF NOT EXISTS batches(id INTEGER PRIMARY KEY, digest BLOB NOT NULL, started INTEGER NOT NULL, "
        "ended INTEGER, state TEXT NOT NULL, sender TEXT, subject TEXT, server TEXT, port INTEGER)",
        "CREATE TABLE IF NOT EXISTS deliveries(batch INTEGER NOT NULL REFERENCES batches(id), address_key TEXT NOT "
        "NULL, position INTEGER, email TEXT, first_name TEXT, last_name TEXT, outcome TEXT NOT NULL, time INTEGER, "
        "reply_code INTEGER, enhanced_code TEXT, reply TEXT, PRIMARY KEY(batch, address_key))",
        "CREATE INDEX IF NOT EXISTS batches_by_digest ON batches(digest)",
        // The list in chunks of rows: saving never builds the whole list twice.
        "CREATE TABLE IF NOT EXISTS recipient_list(chunk INTEGER PRIMARY KEY, saved INTEGER NOT NULL, rows INTEGER "
        "NOT NULL, data BLOB NOT NULL)",
    },
    // 2: a batch belongs to a mailing, whose identity stays while its text
    // is corrected; earlier batches belong to none.
    {
        "ALTER TABLE batches ADD COLUMN mailing TEXT",
        "CREATE INDEX IF NOT EXISTS batches_by_mailing ON batches(mailing)",
    },
    // 3: the do-not-mail list: who asked not to be mailed or cannot be, why,
    // when, and where that came from.
    {
        "CREATE TABLE IF NOT EXISTS do_not_mail(address_key TEXT PRIMARY KEY, email TEXT NOT NULL, reason TEXT NOT "
        "NULL, added INTEGER NOT NULL, batch INTEGER, message_id TEXT, source TEXT)",
    },
    // 4: the mailbox reader: each delivery's Message-Id, which a bounce
    // quotes; what came back for it later; and how far each mailbox
    // folder was read.
    {
        "ALTER TABLE deliveries ADD COLUMN message_id TEXT",
        "CREATE INDEX IF NOT EXISTS deliveries_by_message_id ON deliveries(message_id) WHERE message_id IS NOT NULL",
        "ALTER TABLE deliveries ADD COLUMN returned TEXT",
        "CREATE TABLE IF NOT EXISTS mailbox_reads(mailbox TEXT PRIMARY KEY, uid_validity INTEGER NOT NULL, "
        "last_uid INTEGER NOT NULL, read_at INTEGER NOT NULL)",
    },
    // 5: the file a recipient was sent of their own.
    {
        "ALTER TABLE deliveries ADD COLUMN attachment TEXT",
    },
    // 6: a batch's rows in the list's order, so that its results are read
    // out without sorting them all first; and the messages under way, which
    // the end of a batch looks for without reading all of its rows.
    {
        "CREATE INDEX IF NOT EXISTS deliveries_by_position ON deliveries(batch, position)",
        "CREATE INDEX IF NOT EXISTS deliveries_under_way ON deliveries(batch) WHERE outcome='sending'",
    },
    // 7: those a batch left out because an earlier version of the
    // mailing went to them, which Send asks about without reading every row;
    // and each ended batch's rows counted by outcome, once, a slice at a
    // time while nothing is sent (counted: 1 once they are), so that the
    // batches' totals are read without reading their rows.
    {
        "CREATE INDEX IF NOT EXISTS deliveries_passed_over ON deliveries(batch) WHERE outcome='earlier'",
        "CREATE TABLE IF NOT EXISTS batch_counts(batch INTEGER NOT NULL, outcome TEXT NOT NULL, rows INTEGER NOT NULL, "
        "PRIMARY KEY(batch, outcome)) WITHOUT ROWID",
        "ALTER TABLE batches ADD COLUMN counted INTEGER",
    },
    // 8: each do-not-mail entry's checksum, so that a changed bit in it is
    // found (rows from before get theirs when the list is next read); and a
    // row while the list is known lost with a damaged file, until one is
    // imported.
    {
        "ALTER TABLE do_not_mail ADD COLUMN checksum INTEGER",
        "CREATE TABLE IF NOT EXISTS do_not_mail_lost(since INTEGER NOT NULL)",
    },
    // 9: a batch for part of the list ('selected' or 'shown'; NULL: the
    // whole list), which Continue keeps to its own rows.
    {
        "ALTER TABLE batches ADD COLUMN part TEXT",
    },
};
static_assert(AppDatabase::SchemaVersion == 9, "a migration for every version");

bool isDamaged(const QSqlError& error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok) & 0xFF;
    return ok && (code == SQLITE_CORRUPT || code == SQLITE_NOTADB);
}

quint32 bigEndian(const unsigned char* at, int bytes)
{
    quint32 value = 0;
    for (int i = 0; i < bytes; ++i)
        value = value << 8 | at[i];
    return value;
}

} // namespace

bool AppDatabase::headerSound(const QString& path)
{
    QFile file(path);
    if (!file.exists() || file.size() == 0)
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return true; // not for this check to report: the open reports why
    const QByteArray bytes = file.read(100);
    if (bytes.size() < 100)
        return false;
    const auto* h = reinterpret_cast<const unsigned char*>(bytes.constData());
    // SQLite's file header: a write or read version other than 1 or 2
    // makes SQLite take the file as read-only or refuse it, so that its
    // writes fail with "attempt to write a readonly database".
    const quint32 pageSize = bigEndian(h + 16, 2);
    const bool pageSizeSound = pageSize == 1 || (pageSize >= 512 && pageSize <= 32768 && (pageSize & (pageSize - 1)) == 0);
    const quint32 schemaFormat = bigEndian(h + 44, 4);
    const quint32 encoding = bigEndian(h + 56, 4);
    return std::memcmp(h, "SQLite format 3", 16) == 0 && pageSizeSound && (h[18] == 1 || h[18] == 2)
           && (h[19] == 1 || h[19] == 2) && h[21] == 64 && h[22] == 32 && h[23] == 32 && schemaFormat <= 4
           && encoding <= 3;
}

AppDatabase::AppDatabase(QString path, QString connectionName)
    : m_path(std::move(path))
    , m_connection(std::move(connectionName))
{
}

AppDatabase::~AppDatabase()
{
    close();
    if (QSqlDatabase::contains(m_connection))
        QSqlDatabase::removeDatabase(m_connection);
}

QSqlDatabase AppDatabase::connection() const
{
    return QSqlDatabase::database(m_connection, false);
}

void AppDatabase::close()
{
    m_open = false;
    m_handle = nullptr;
    if (QSqlDatabase::contains(m_connection))
        connection().close();
}

bool AppDatabase::fail(const QString& what, const QString& detail)
{
    m_error = detail.isEmpty() ? what : what + QStringLiteral(" (") + detail + QLatin1Char(')');
    return false;
}

bool AppDatabase::open(const Ready& ready)
{
    if (m_open)
        return true;
    if (openFile(ready))
        return true;
    if (!m_damaged)
        return false;
    // Kept aside as it is, for whoever wants to look into it; a new file
    // takes its place so that the program can go on keeping records.
    close();
    QString aside = m_path + QStringLiteral(".damaged-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // One damaged file does not take the place of another set aside the same second.
    for (int n = 2; QFile::exists(aside); ++n)
        aside = aside.section(QLatin1Char('~'), 0, 0) + QLatin1Char('~') + QString::number(n);
    if (!QFile::rename(m_path, aside))
        return false;
    for (const char* suffix : {"-wal", "-shm"}) {
        if (QFile::exists(m_path + QLatin1String(suffix)))
            QFile::rename(m_path + QLatin1String(suffix), aside + QLatin1String(suffix));
    }
    m_setAside = aside;
    return openFile(ready);
}

bool AppDatabase::openFile(const Ready& ready)
{
    m_damaged = false;
    const QString where = QDir::toNativeSeparators(m_path);
    const QString cannotOpen = QCoreApplication::translate("AppDatabase", "The delivery journal %1 could not be opened").arg(where);
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
        return fail(QCoreApplication::translate("AppDatabase", "The folder of the delivery journal %1 could not be made").arg(where), QString());
    QSqlDatabase db = QSqlDatabase::contains(m_connection) ? connection()
                                                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    if (!db.isValid())
        return fail(QCoreApplication::translate("AppDatabase", "The delivery journal cannot be kept: SQLite is not available to Qt"), QString());
    if (!headerSound(m_path)) {
        m_damaged = true;
        return fail(cannotOpen, QCoreApplication::translate("AppDatabase", "its header is damaged"));
    }
    db.setDatabaseName(m_path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
    if (!db.open())
        return fail(cannotOpen, db.lastError().text());

    QSqlQuery q(db);
    // One program at a time keeps the file: holding the lock saves two lock
    // calls and the shared index file on every commit.
    q.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
    // WAL: a commit is one append to the log.
    if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !q.next()
        || q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
        m_damaged = isDamaged(q.lastError());
        const QString detail = q.lastError().isValid() ? q.lastError().text() : QCoreApplication::translate("AppDatabase", "no write-ahead log");
        db.close();
        return fail(cannotOpen, detail);
    }
    // Each commit is in the operating system's hands before the next step,
    // which is what survives the program's crash or kill. A sync to disk per
    // commit would cost more than sending the message.
    // The log is copied into the file every thousand pages or so; after
    // that it is cut back to a few megabytes, so that a long batch does
    // not leave it at its largest.
    q.exec(QStringLiteral("PRAGMA journal_size_limit=4194304"));
    if (!q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"))) {
        m_damaged = isDamaged(q.lastError());
        const QString detail = q.lastError().text();
        db.close();
        return fail(cannotOpen, detail);
    }
    const QVariant handle = db.driver()->handle();
    m_handle = qstrcmp(handle.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3* const*>(handle.constData()) : nullptr;
    if (!m_handle) {
        db.close();
        return fail(cannotOpen, QCoreApplication::translate("AppDatabase", "no SQLite handle"));
    }
    m_open = true;
    if (!migrate() || (ready && !ready())) {
        const QString detail = m_error;
        m_damaged = m_damaged || damagedNow();
        close();
        return fail(cannotOpen, detail);
    }
    m_error.clear();
    return true;
}

int AppDatabase::schemaVersion() const
{
    if (!m_handle)
        return -1;
    sqlite3_stmt* statement = nullptr;
    int version = -1;
    if (sqlite3_prepare_v2(m_handle, "PRAGMA user_version", -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        version = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return version;
}

bool AppDatabase::migrate()
{
    const int found = schemaVersion();
    if (found < 0) {
        return fail(QString::fromUtf8(sqlite3_errmsg(m_handle)), QString());
    }
    if (found > SchemaVersion)
        return fail(QCoreApplication::translate("AppDatabase", "it was written by a newer version of the program"), QString());
    int version = 0;
    for (const auto& steps : migrations) {
        if (++version <= found)
            continue;
        // A migration and its new version are one transaction: a crash
        // leaves the file at the one version or the other.
        bool ok = exec("BEGIN");
        for (const char* sql : steps)
            ok = ok && exec(sql);
        ok = ok && exec(QByteArray("PRAGMA user_version=" + QByteArray::number(version)).constData());
        if (!ok || !exec("COMMIT")) {
            m_damaged = damagedNow();
            const QString detail = m_error;
            rollback();
            m_error = detail;
            return false;
        }
    }
    return true;
}

bool AppDatabase::damagedNow() const
{
    const int code = m_handle ? sqlite3_errcode(m_handle) & 0xFF : SQLITE_OK;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

void AppDatabase::setError(const QString& reason)
{
    m_error = reason;
}

bool AppDatabase::exec(const char* sql)
{
    if (!m_handle)
        return fail(QCoreApplication::translate("AppDatabase", "the database is not open"), QString());
    char* message = nullptr;
    if (sqlite3_exec(m_handle, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    m_error = message ? QString::fromUtf8(message) : QString::fromUtf8(sqlite3_errmsg(m_handle));
    sqlite3_free(message);
    return false;
}

void AppDatabase::rollback()
{
    if (m_handle && !sqlite3_get_autocommit(m_handle))
        sqlite3_exec(m_handle, "ROLLBACK", nullptr, nullptr, nullptr);
}
