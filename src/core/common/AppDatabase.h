#pragma once

#include <QSqlDatabase>
#include <QString>

#include <functional>

struct sqlite3;

// The program's database file: one SQLite connection (write-ahead log, held
// by one program at a time), its schema version (PRAGMA user_version) and the
// ordered migrations that bring an older file up to it. The delivery journal,
// the kept recipient list and the do-not-mail list live in it and use its
// connection.
class AppDatabase
{
public:
    // The schema this program writes. A file at a lower version is migrated
    // when it opens; one at a higher version (a newer program's) is refused
    // and left as it is.
    static constexpr int SchemaVersion = 9;

    AppDatabase(QString path, QString connectionName);
    ~AppDatabase();
    AppDatabase(const AppDatabase&) = delete;
    AppDatabase& operator=(const AppDatabase&) = delete;

    // Opens or creates the file, migrates it, then runs ready (what its
    // users do on every open). A file damaged beyond reading, there or in
    // ready, is moved aside (setAsidePath()) and a new one started. False
    // with errorText() when no file can be used; the file is then left as it is.
    using Ready = std::function<bool()>;
    bool open(const Ready& ready = {});
    void close();
    bool isOpen() const { return m_open; }
    QString errorText() const { return m_error; }
    QString setAsidePath() const { return m_setAside; }
    QString path() const { return m_path; }
    QString connectionName() const { return m_connection; }
    QSqlDatabase connection() const;
    // SQLite's own handle of the same connection, for statements prepared once.
    sqlite3* handle() const { return m_handle; }
    int schemaVersion() const;
    // Whether the file's first 100 bytes are a header SQLite reads and
    // writes as it should; true when there is no file yet.
    static bool headerSound(const QString& path);

    // Runs one statement on the handle; false with the reason in errorText().
    bool exec(const char* sql);
    // Undoes a transaction begun on the handle.
    void rollback();
    // What a user of the file found wrong while it opened (see Ready).
    void setError(const QString& reason);

private:
    bool openFile(const Ready& ready);
    bool damagedNow() const;
    bool migrate();
    bool fail(const QString& what, const QString& detail);

    QString m_path;
    QString m_connection;
    sqlite3* m_handle = nullptr;
    bool m_open = false;
    bool m_damaged = false;
    QString m_error;
    QString m_setAside;
};
