// The journal of a run: opened when first needed, and what keeps it from
// use told once.
#include "core/sending/JournalAccess.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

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
