/*
 * Checks that the files and folders the program writes are open to their owner alone, by reading
 * the permission bits back from disk. The new-file test relies on initTestCase() having set the
 * process up first; the other loosens its files itself and has them tightened.
 */
#include "core/app/PrivateFiles.h"
#include "core/recipients/RecipientCsv.h"
#include "core/recipients/RecipientListFile.h"
#include "core/journal/DeliveryJournal.h"
#include "core/journal/ResultsCsv.h"
#include "core/settings/SettingsStore.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

int mode(const QString& path)
{
    struct stat info {};
    // lstat() reports on a link itself, not on what it points to. The -1 for a missing path equals
    // no real mode, so a file never written fails the comparison.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

} // namespace

class tst_PrivateFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // As a user's shell commonly has it: files readable by everyone.
        ::umask(022);
        // With umask 022 alone a new file would commonly get 0644, and the checks for 0600 below
        // would fail.
        PrivateFiles::restrictNewFiles();
    }

    // Every file the program writes, and the folders it makes for them.
    void filesAreTheUsersAlone()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath("data/Vardelo");
        const QString journalPath = folder + "/journal.sqlite";
        {
            DeliveryJournal journal(journalPath);
            QVERIFY2(journal.open(), qPrintable(journal.errorText()));
            const QList<Recipient> list{{"ann@example.org", "Ann", "Lee"}};
            QVERIFY(journal.beginBatch("d", "me@example.org", "Hi", "smtp.example.org", 25, list) > 0);
            // Checked while the journal is open, since SQLite normally deletes the -wal file when
            // the last connection closes. The batch begun above gives it something to hold.
            QCOMPARE(mode(journalPath + "-wal"), 0600);
        }
        QCOMPARE(mode(folder), 0700);
        QCOMPARE(mode(dir.filePath("data")), 0700);
        QCOMPARE(mode(journalPath), 0600);

        SettingsStore::saveOptions(SettingsStore::Options{});
        QCOMPARE(mode(SettingsStore::fileName()), 0600);

        const RecipientRows rows = RecipientRows::fromList({{"ann@example.org", "Ann", "Lee"}});
        // The two list writers give a value that is false on success, while ResultsCsv::write()
        // gives true.
        QVERIFY(!RecipientCsv::write(dir.filePath("list.csv"), rows));
        QCOMPARE(mode(dir.filePath("list.csv")), 0600);
        QVERIFY(!RecipientListFile::write(dir.filePath("list.txt"), rows));
        QCOMPARE(mode(dir.filePath("list.txt")), 0600);
        QVERIFY(ResultsCsv::write(dir.filePath("results.csv"), {}));
        QCOMPARE(mode(dir.filePath("results.csv")), 0600);
    }

    // What an earlier version left readable to others.
    void earlierFilesAreTightened()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("journal.sqlite");
        const QString folder = dir.filePath("Vardelo");
        QVERIFY(QDir().mkdir(folder));
        QFile(file).open(QIODevice::WriteOnly);
        // chmod() ignores the umask, so the file is 0644 here even though new files are already
        // restricted.
        QVERIFY(::chmod(QFile::encodeName(file).constData(), 0644) == 0);
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
        const QString link = dir.filePath("link");
        QVERIFY(QFile::link("/etc/hostname", link));
        const int target = mode("/etc/hostname");
        PrivateFiles::tighten({file, folder, link, dir.filePath("missing")});
        QCOMPARE(mode(file), 0600);
        QCOMPARE(mode(folder), 0700);
        QCOMPARE(mode("/etc/hostname"), target); // a link's target is not the program's
    }
};

QTEST_GUILESS_MAIN(tst_PrivateFiles)
#include "tst_privatefiles.moc"
