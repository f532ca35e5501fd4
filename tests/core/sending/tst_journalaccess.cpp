// The journal of a run: opened when first needed, and what keeps it from
// use told once.
#include "core/sending/JournalAccess.h"
#include "core/sending/JournalCheck.h"

#include <QFile>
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

} // namespace

class tst_JournalAccess : public QObject
{
    Q_OBJECT

private slots:
    void openedWhenNeeded()
    {
        // Each test works in its own temporary folder, so no journal from another test or an
        // earlier run can affect the result.
        QTemporaryDir dir;
        JournalAccess access(dir.filePath("journal.sqlite"));
        QVERIFY(!access.opened());
        QCOMPARE(access.takeNotice(), QString()); // nothing tried yet
        DeliveryJournal* journal = access.open();
        QVERIFY(journal);
        QCOMPARE(access.opened(), journal);
        // Opening again must hand back the same object, so callers may ask before each use without
        // keeping the pointer.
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
        // Closing flushes QFile's buffer, so the bad bytes are on disk before the journal is
        // opened.
        damaged.close();
        JournalAccess access(path);
        // Damage is not a failure here: a usable journal comes back, and the notice alone tells
        // that the old one was replaced.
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
        // The blocker still stands, so this attempt fails too, but its notice was already taken
        // and must not come a second time.
        QVERIFY(!access.open());
        QCOMPARE(access.takeNotice(), QString());
    }
};

QTEST_GUILESS_MAIN(tst_JournalAccess)
#include "tst_journalaccess.moc"
