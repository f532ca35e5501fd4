// The journal of a run: opened when first needed, and what keeps it from
// use shown once.
#include "core/recipients/DoNotMailList.h"
#include "core/journal/JournalAccess.h"
#include "core/journal/JournalCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Fills the cell area of the file's last table leaf page, a leaf of the
// delivery rows, with 0xFF: the file opens, but reading every row fails.
bool damageLastLeaf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    constexpr qint64 pageSize = 4096;
    qint64 leaf = -1;
    for (qint64 page = 1; page * pageSize < file.size(); ++page) {
        file.seek(page * pageSize);
        if (file.read(1) == QByteArray(1, '\x0D'))
            leaf = page;
    }
    if (leaf < 0 || !file.seek(leaf * pageSize + 1))
        return false;
    return file.write(QByteArray(pageSize - 1, '\xFF')) == pageSize - 1;
}

constexpr int kListed = 500;

// The club's do-not-mail list: g220.89443@example.org among them.
QString listed(int i)
{
    return QStringLiteral("g%1.%2@example.org").arg(i).arg(89223 + i);
}

// A database as a season of use leaves it: a batch to 175 members, and
// the do-not-mail list, with its copy beside it.
void makeDatabase(const QString& path)
{
    DeliveryJournal journal(path);
    QVERIFY(journal.open());
    QList<Recipient> members;
    for (int i = 1; i <= 175; ++i)
        members.append(Recipient{QStringLiteral("member%1@example.org").arg(i), QStringLiteral("M%1").arg(i), "Club"});
    QVERIFY(journal.beginBatch(DeliveryJournal::messageDigest("club@example.org", "News", "Hello"), "club@example.org",
                               "News", "127.0.0.1", 25, members) > 0);
    QList<DoNotMailList::Entry> entries;
    for (int i = 0; i < kListed; ++i)
        entries.append({listed(i), DoNotMailList::Reason(i % 3), QDateTime::fromMSecsSinceEpoch(1'790'000'000'000 + i, Qt::UTC),
                        0, {}, {}});
    DoNotMailList list(journal.database());
    QVERIFY(list.addAll(entries).ok());
}

// Flips one bit of the file where its bytes hold `text` (after `before`).
bool flipBit(const QString& path, const QByteArray& before, const QByteArray& text, int at, char bit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    const qsizetype found = bytes.indexOf(before + text);
    if (found < 0)
        return false;
    bytes[found + before.size() + at] = char(bytes[found + before.size() + at] ^ bit);
    return file.seek(0) && file.write(bytes) == bytes.size();
}

bool damage(const QString& path, const QString& how)
{
    QFile file(path);
    if (how == "truncated to 90 %")
        return file.resize(file.size() * 9 / 10);
    if (how == "deleted")
        return file.remove();
    if (how == "one bit flipped in an entry") {
        // "g220.89443@example.org" becomes "g220/89443@example.org" in the row (its key, then its address).
        const QByteArray text = listed(220).toUtf8();
        return flipBit(path, text, text, 4, 0x01);
    }
    if (!file.open(QIODevice::ReadWrite))
        return false;
    if (how == "header zeroed")
        return file.write(QByteArray(100, '\0')) == 100;
    // A write version SQLite does not know: it reads the file but refuses
    // every write ("attempt to write a readonly database").
    if (how == "header's write version")
        return file.seek(18) && file.write("\x03", 1) == 1;
    return false;
}

} // namespace

class tst_JournalAccess : public QObject
{
    Q_OBJECT

private slots:
    void openedWhenNeeded()
    {
        QTemporaryDir dir;
        JournalAccess access(dir.filePath("journal.sqlite"));
        QVERIFY(!access.opened());
        QCOMPARE(access.takeNotice(), QString()); // nothing tried yet
        DeliveryJournal* journal = access.open();
        QVERIFY(journal);
        QCOMPARE(access.opened(), journal);
        QCOMPARE(access.open(), journal);
        QCOMPARE(access.takeNotice(), QString());
    }

    void damagedFileIsToldOnce()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("journal.sqlite");
        QFile damaged(path);
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(8192, 'x'));
        damaged.close();
        JournalAccess access(path);
        QVERIFY(access.open());
        const QString notice = access.takeNotice();
        QVERIFY2(notice.contains("damaged") && notice.contains("a new one was started"), qPrintable(notice));
        QCOMPARE(access.takeNotice(), QString());
    }

    // The delivery rows read ahead on a worker thread: a sound file opens
    // without reading them again and its messages under way become
    // uncertain; a file whose rows are damaged is still set aside at once.
    void rowsAreReadAhead()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("journal.sqlite");
        std::int64_t batch = 0;
        QList<Recipient> list;
        for (int i = 0; i < 3000; ++i)
            list << Recipient{QStringLiteral("member.%1@example.org").arg(i), QStringLiteral("First %1").arg(i), "Last"};
        {
            DeliveryJournal journal(path);
            QVERIFY(journal.open());
            batch = journal.beginBatch("digest", "s@x.org", "Subject", "smtp.x.org", 587, list);
            QVERIFY(journal.record({batch, 1, list[0], DeliveryJournal::Outcome::Sending, 1, 0, {}, {}}));
        }
        {
            JournalAccess access(path);
            access.checkAhead();
            while (access.checking(10)) {
            }
            DeliveryJournal* journal = access.open();
            QVERIFY(journal);
            QCOMPARE(access.takeNotice(), QString());
            QCOMPARE(journal->outcomes(batch).value(list[0].email), DeliveryJournal::Outcome::Uncertain);
            QCOMPARE(journal->outcomes(batch).size(), list.size());
        }
        {
            JournalCheck check(path);
            QVERIFY(check.waitFor(10000));
            QVERIFY(check.passed());
        }
        QVERIFY(damageLastLeaf(path));
        {
            JournalCheck check(path);
            QVERIFY(check.waitFor(10000));
            QVERIFY(!check.passed());
        }
        JournalAccess access(path);
        access.checkAhead();
        QVERIFY(access.open());
        const QString notice = access.takeNotice();
        QVERIFY2(notice.contains("damaged") && notice.contains("a new one was started"), qPrintable(notice));
    }

    void unusableFileIsToldOnceAndTriedAgain()
    {
        QTemporaryDir dir;
        // A folder cannot be made where a file stands.
        QFile blocker(dir.filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        JournalAccess access(dir.filePath("blocker/journal.sqlite"));
        QVERIFY(!access.open());
        QVERIFY(!access.opened());
        const QString notice = access.takeNotice();
        QVERIFY2(notice.contains("Messages can still be sent"), qPrintable(notice));
        QVERIFY(!access.open());
        QCOMPARE(access.takeNotice(), QString());
    }
    // The database that holds the journal, the kept list and the do-not-mail
    // list damaged as files get damaged: the list comes back whole from its
    // own file, and the database holds it again for the next start. With
    // its file damaged or missing too, there is no list, and Send refuses.
    void doNotMailListOutlivesADamagedDatabase_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("copy"); // "kept", "damaged", "missing"
        QTest::addColumn<QString>("from"); // where the list came back from: "", "copy", "damaged file", "nowhere"
        QTest::newRow("sound") << "" << "kept" << "";
        QTest::newRow("sound, its copy damaged: written anew") << "" << "damaged" << "";
        QTest::newRow("sound, its copy missing: written anew") << "" << "missing" << "";
        QTest::newRow("truncated") << "truncated to 90 %" << "kept" << "copy";
        QTest::newRow("header zeroed") << "header zeroed" << "kept" << "copy";
        QTest::newRow("header's write version") << "header's write version" << "kept" << "copy";
        QTest::newRow("one bit flipped") << "one bit flipped in an entry" << "kept" << "copy";
        QTest::newRow("deleted") << "deleted" << "kept" << "copy";
        QTest::newRow("truncated, copy damaged") << "truncated to 90 %" << "damaged" << "nowhere";
        QTest::newRow("header zeroed, no copy") << "header zeroed" << "missing" << "nowhere";
        QTest::newRow("header's write version, no copy") << "header's write version" << "missing" << "damaged file";
        QTest::newRow("one bit flipped, no copy") << "one bit flipped in an entry" << "missing" << "nowhere";
    }

    void doNotMailListOutlivesADamagedDatabase()
    {
        QFETCH(QString, how);
        QFETCH(QString, copy);
        QFETCH(QString, from);
        QTemporaryDir dir;
        const QString path = dir.filePath("journal.sqlite");
        const QString file = DoNotMailList::filePath(path);
        makeDatabase(path);
        QVERIFY(!QFile::exists(path + "-wal"));
        QCOMPARE(QFileInfo(file).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                 QFileDevice::Permissions());
        if (!how.isEmpty())
            QVERIFY(damage(path, how));
        if (copy == "missing")
            QVERIFY(QFile::remove(file));
        else if (copy == "damaged")
            QVERIFY(flipBit(file, {}, listed(220).toUtf8(), 4, 0x01));
        const bool lost = from == "nowhere";

        auto access = std::make_unique<JournalAccess>(path);
        QVERIFY(access->open());
        const auto found = access->doNotMail();
        const QString notice = access->takeNotice();
        access.reset(); // the next start
        if (lost) {
            QVERIFY(!found);
            QVERIFY2(notice.contains("The do-not-mail list ") && notice.contains("No batch is sent until"), qPrintable(notice));
            // Lost at the next start too; an address added by hand is not
            // the list, one imported is, from then on.
            {
                JournalAccess again(path);
                DeliveryJournal* journal = again.open();
                QVERIFY(journal);
                QVERIFY(!again.doNotMail());
                QVERIFY(again.takeNotice().contains("No batch is sent until"));
                QVERIFY(DoNotMailList(journal->database()).add({listed(3), DoNotMailList::Reason::ByHand, {}, 0, {}, {}}).ok());
                QVERIFY(!again.doNotMail());
                again.doNotMailImported();
                QVERIFY(again.doNotMail());
                QVERIFY(again.doNotMail()->contains(listed(3)));
            }
            JournalAccess later(path);
            QVERIFY(later.open());
            QVERIFY(later.doNotMail());
            QVERIFY(later.doNotMail()->contains(listed(3)));
            return;
        }
        QVERIFY(found);
        QCOMPARE(found->size(), kListed);
        for (int i = 0; i < kListed; ++i)
            QVERIFY2(found->contains(listed(i)), qPrintable(listed(i)));
        QCOMPARE(found->value(listed(220)).email, listed(220));
        QVERIFY2(notice.contains("it was restored from its copy") == (from == "copy"), qPrintable(notice));
        QVERIFY2(notice.contains("it was read back from the damaged file") == (from == "damaged file"), qPrintable(notice));
        // Both copies whole again: the next start reads the database's.
        QVERIFY(DoNotMailList::readFile(file).ok());
        QCOMPARE(DoNotMailList::readFile(file)->size(), kListed);
        JournalAccess next(path);
        QVERIFY(next.open());
        const QString nextNotice = next.takeNotice();
        QVERIFY2(!nextNotice.contains("do-not-mail"), qPrintable(nextNotice));
        const auto read = DoNotMailList(next.open()->database()).read();
        QVERIFY(read.ok());
        QCOMPARE(read->size(), kListed);
    }

    // A database that cannot be opened at all (a newer program's): the
    // list's own file still keeps the batch off those on it; without that
    // file there is no list. A first run with nothing kept has an empty
    // list, not none.
    void doNotMailListWithoutTheDatabase()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("journal.sqlite");
        makeDatabase(path);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "newer");
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec("PRAGMA user_version=99"));
            db.close();
        }
        QSqlDatabase::removeDatabase("newer");
        {
            JournalAccess access(path);
            QVERIFY(!access.open());
            const auto found = access.doNotMail();
            QVERIFY(found);
            QCOMPARE(found->size(), kListed);
        }
        QVERIFY(QFile::remove(DoNotMailList::filePath(path)));
        JournalAccess access(path);
        QVERIFY(!access.open());
        QVERIFY(!access.doNotMail());
        QVERIFY2(access.takeNotice().contains("No batch is sent until"), "said at the start");
        // Imported, it is the list for the run and is kept in its file.
        QVERIFY(access.importDoNotMail({{listed(7), DoNotMailList::Reason::Bounced, {}, 0, {}, {}}}).ok());
        QVERIFY(access.doNotMail());
        QVERIFY(access.doNotMail()->contains(listed(7)));
        QCOMPARE(DoNotMailList::readFile(DoNotMailList::filePath(path))->size(), 1);
        QTemporaryDir fresh;
        QVERIFY(JournalAccess(fresh.filePath("journal.sqlite")).doNotMail().has_value());
    }

    // Entries from before checksums were kept are read as they are and get theirs.
    void entriesFromBeforeChecksums()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("journal.sqlite");
        makeDatabase(path);
        QVERIFY(QFile::remove(DoNotMailList::filePath(path)));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "older");
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec("UPDATE do_not_mail SET checksum=NULL"));
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase("older");
        JournalAccess access(path);
        QVERIFY(access.open());
        QVERIFY(access.takeNotice().isEmpty());
        QCOMPARE(access.doNotMail()->size(), kListed);
        QCOMPARE(DoNotMailList::readFile(DoNotMailList::filePath(path))->size(), kListed);
        QSqlQuery q(access.open()->database().connection());
        QVERIFY(q.exec("SELECT COUNT(*) FROM do_not_mail WHERE checksum IS NULL") && q.next());
        QCOMPARE(q.value(0).toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_JournalAccess)
#include "tst_journalaccess.moc"
