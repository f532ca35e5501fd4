/*
 * Checks what opening an SQLite file does to it, depending on the schema version and state it is
 * found in: older files are migrated in place, new ones get the current version, damaged ones are
 * set aside and replaced, and newer ones are refused. Each test works on a file in its own
 * temporary directory, so the tests share no state. Most follow one path: prepare the file in an
 * inner scope, let that object go, open it through DeliveryJournal or AppDatabase, then read the
 * version from the file again with plain SQLite.
 */
#include "core/common/AppDatabase.h"
#include "core/recipients/RecipientListModel.h"
#include "core/recipients/RecipientStore.h"
#include "core/journal/DeliveryJournal.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

namespace {

// Goes round AppDatabase, whose open() would migrate the file and so change the answer. It returns
// -1 if the file can't be opened or read, which keeps a failure apart from 0, the version of a
// file that never had one set.
int userVersion(const QString& path)
{
    sqlite3* db = nullptr;
    int version = -1;
    // Read-only and without the create flag, so a missing file is an error here and is not made by
    // the check itself.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            version = sqlite3_column_int(statement, 0);
        // Also reached when the prepare failed: the statement is then null, which sqlite3_finalize
        // accepts.
        sqlite3_finalize(statement);
    }
    // Needed after a failed open too, since SQLite usually hands out a handle even then.
    sqlite3_close(db);
    return version;
}

} // namespace

class tst_AppDatabase : public QObject
{
    Q_OBJECT

private slots:
    // A journal written before the schema had a version: its batch, its
    // outcomes and the kept list read back after the migration.
    void aFileFromBeforeVersionsOpensAndMigrates()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("journal.sqlite");
        // Works on a copy, as the migration rewrites the file and the fixture must stay at its old
        // version for the next run.
        QVERIFY(QFile::copy(QStringLiteral(VARDELO_FIXTURES "/journal-before-versions.sqlite"), path));
        // QFile::copy takes the permissions along, so a fixture from a read-only source tree would
        // give a copy that can't be migrated.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(userVersion(path), 0);
        {
            DeliveryJournal journal(path);
            QVERIFY2(journal.open(), qPrintable(journal.errorText()));
            // An empty path shows that the old file itself was migrated, not moved away and
            // replaced by a fresh one.
            QVERIFY(journal.setAsidePath().isEmpty());
            QCOMPARE(journal.database().schemaVersion(), AppDatabase::SchemaVersion);

            const QList<DeliveryJournal::Batch> batches = journal.recentBatches(5);
            QCOMPARE(batches.size(), 1);
            QCOMPARE(batches[0].subject, QStringLiteral("Hello"));
            QCOMPARE(batches[0].state, DeliveryJournal::State::Failed);
            // One sent, one refused and one pending add up to the three results read below.
            QCOMPARE(batches[0].sent, 1);
            QCOMPARE(batches[0].refused, 1);
            QCOMPARE(batches[0].pending, 1);
            const QList<DeliveryJournal::Result> results = journal.results(batches[0].id);
            QCOMPARE(results.size(), 3);
            QCOMPARE(results[1].reply, QStringLiteral("550 5.1.1 No such user"));
            QCOMPARE(results[2].lastName, QStringLiteral("Öz"));

            RecipientListModel list;
            // The store works on the journal's own database, so the journal has to outlive it; the
            // order of declaration sees to that.
            RecipientStore store(&list, journal.database());
            const RecipientStore::Restored restored = store.load();
            QVERIFY2(restored.problem.isEmpty(), qPrintable(restored.problem));
            // The kept list is separate from the batch: four recipients here against three results
            // there. Checking the first and the last address also pins the order.
            QCOMPARE(restored.recipients.size(), 4);
            QCOMPARE(restored.recipients.email(0), QStringLiteral("dee@example.org"));
            QCOMPARE(restored.recipients.email(3), QStringLiteral("cy@example.org"));

            // The migrated file goes on taking batches.
            const QList<Recipient> more{{"eve@example.org", "Eve", "Ko"}};
            QVERIFY(journal.beginBatch("d", "me@example.org", "Next", "smtp.example.org", 25, more) > 0);
        }
        // Read after the journal is gone, so this is the version in the file and not just what the
        // object reported.
        QCOMPARE(userVersion(path), AppDatabase::SchemaVersion);
    }

    // A journal of version 8, from before batches for part of the list:
    // its batches read as for the whole list, and Continue of one still
    // lets the list's new rows join it; new batches keep their part.
    void aVersion8JournalOpensWithBatchesForTheWholeList()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("journal.sqlite");
        // Kept outside the scopes, as the same batch is looked up again after the file has been
        // taken back and migrated.
        std::int64_t batch = 0;
        const QList<Recipient> two{{"ann@example.org", "Ann", "Lee"}, {"bob@example.org", "Bob", "Ray"}};
        {
            DeliveryJournal journal(path);
            QVERIFY(journal.open());
            batch = journal.beginBatch("d", "me@example.org", "Hello", "smtp.example.org", 25, two);
            QVERIFY(batch > 0);
            // Only Ann gets an outcome. Bob stays open, which the count of remaining recipients
            // further down depends on.
            QVERIFY(journal.record({batch, 1, two[0], DeliveryJournal::Outcome::Sent, 1, 250, {}, {}}));
            QVERIFY(journal.endBatch(batch, DeliveryJournal::State::Stopped));
        }
        // Back to what version 8 wrote.
        {
            sqlite3* db = nullptr;
            QCOMPARE(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
            // The column and the version go back together. With the version alone lowered, the
            // migration would meet a table that already has the column, which no version 8 file
            // had.
            QCOMPARE(sqlite3_exec(db, "ALTER TABLE batches DROP COLUMN part; PRAGMA user_version=8", nullptr, nullptr, nullptr),
                     SQLITE_OK);
            sqlite3_close(db);
        }
        QCOMPARE(userVersion(path), 8);
        {
            DeliveryJournal journal(path);
            QVERIFY2(journal.open(), qPrintable(journal.errorText()));
            QCOMPARE(journal.database().schemaVersion(), AppDatabase::SchemaVersion);
            // The batch was written before the column was dropped, so its part is lost and this
            // value comes from the migration.
            QCOMPARE(journal.batch(batch)->part, DeliveryJournal::Part::Whole);
            QCOMPARE(journal.batch(batch)->sent, 1);
            // Three on the list less Ann, who was sent to, leaves two: Bob, who was still open,
            // and Cy, who is new. A batch for part of the list would not take Cy in.
            const QList<Recipient> three = two + QList<Recipient>{{"cy@example.org", "Cy", "Oz"}};
            const std::optional<DeliveryJournal::Resumable> resumable = journal.resumable("d", three);
            QVERIFY(resumable);
            QCOMPARE(resumable->remaining, 2);
            QVERIFY(journal.continueBatch(batch, three));
            // Ann, Bob and now Cy: continuing adds a row for the newcomer to the same batch and
            // keeps the two that were there.
            QCOMPARE(journal.resultCount(batch), 3);
            // Shown differs from the Whole that migrated batches get, so reading it back proves
            // that the value was stored.
            const std::int64_t part = journal.beginBatch("e", "me@example.org", "Hi", "smtp.example.org", 25, two, {}, false,
                                                         DeliveryJournal::Part::Shown);
            QVERIFY(part > 0);
            QCOMPARE(journal.batch(part)->part, DeliveryJournal::Part::Shown);
        }
        QCOMPARE(userVersion(path), AppDatabase::SchemaVersion);
    }

    // The version is checked twice, through the open object and then in the file, so a version
    // held just in memory would not pass.
    void aNewFileHasTheCurrentVersion()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("new.sqlite");
        {
            AppDatabase database(path, QStringLiteral("new"));
            QVERIFY2(database.open(), qPrintable(database.errorText()));
            QCOMPARE(database.schemaVersion(), AppDatabase::SchemaVersion);
        }
        QCOMPARE(userVersion(path), AppDatabase::SchemaVersion);
    }

    // Damaged twice in the same second: each damaged file is kept, and a new
    // one started each time.
    void damagedFilesSetAsideTheSameSecondAreBothKept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("journal.sqlite");
        QStringList aside;
        for (int i = 0; i < 2; ++i) {
            {
                // Makes a sound file in the first round; in the second it opens the one that
                // replaced the damaged file. The scope ends before the bytes are overwritten, so
                // this object no longer holds the file.
                AppDatabase made(path, QStringLiteral("made"));
                QVERIFY(made.open());
            }
            QFile file(path);
            // ReadWrite does not truncate, so the zeros replace the 100-byte SQLite header and the
            // rest stays. An emptied file would not do, as SQLite takes that for a new database.
            QVERIFY(file.open(QIODevice::ReadWrite) && file.write(QByteArray(100, '\0')) == 100);
            file.close();
            AppDatabase database(path, QStringLiteral("damaged"));
            // Opening succeeds despite the damage, because a new file takes the place of the old
            // one.
            QVERIFY2(database.open(), qPrintable(database.errorText()));
            aside << database.setAsidePath();
        }
        // Both rounds usually fall within one second, so a name made from the time alone would
        // clash and one damaged file would be lost.
        QVERIFY(aside[0] != aside[1]);
        QVERIFY(QFile::exists(aside[0]) && QFile::exists(aside[1]));
    }

    // A newer program's file is neither read nor changed nor set aside.
    void aFileOfANewerVersionIsLeftAlone()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("newer.sqlite");
        {
            AppDatabase database(path, QStringLiteral("newer-make"));
            QVERIFY(database.open());
            // Just the number is raised; the tables are those of the current schema. The refusal
            // must therefore come from the version, not from a table that can't be read.
            QVERIFY(database.exec("PRAGMA user_version=99"));
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Taken once the database object is gone, so that its closing can't account for a
        // difference later.
        const QByteArray before = file.readAll();
        file.close();

        DeliveryJournal journal(path);
        QVERIFY(!journal.open());
        QVERIFY2(journal.errorText().contains("newer version"), qPrintable(journal.errorText()));
        // A newer file must not be treated like a damaged one: setting it aside would take the
        // data away from the program that wrote it.
        QVERIFY(journal.setAsidePath().isEmpty());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Comparing all the bytes also catches a write that leaves the version at 99.
        QCOMPARE(file.readAll(), before);
        QCOMPARE(userVersion(path), 99);
    }
};

QTEST_GUILESS_MAIN(tst_AppDatabase)
#include "tst_appdatabase.moc"
