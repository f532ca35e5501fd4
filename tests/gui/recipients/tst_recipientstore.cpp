// The recipient list kept between runs: its encoding, a restart, a killed
// process, and a damaged store.
#include "core/recipients/RecipientListFile.h"
#include "core/recipients/RecipientStore.h"
#include "MainWindowFixture.h"
#include "TestEnvironment.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

namespace {

// The rows are picked for what could spoil an encoding: non-ASCII letters, a quote and a comma,
// blanks around an address, empty names, a character outside the 16-bit range and a bare line
// break. Tests compare whole lists with this one and rely on there being four rows in this order.
QList<Recipient> sample()
{
    return {Recipient{"ann@example.org", "Ann", "Lee"}, Recipient{"zoe@example.org", "Zoë", "O\"Hara, Jr."},
            Recipient{"  blanks@example.org ", "", ""}, Recipient{"emoji@example.org", "😀", "\r\n"}};
}

// A failed check in here returns only from this helper, so the calling test records the failure
// but runs on.
void waitForSave(frmMain& window)
{
    RecipientStore* store = window.recipientStore();
    QVERIFY(store);
    // The wait runs the event loop, which lets the delayed save happen; a plain sleep would not.
    QTRY_VERIFY_WITH_TIMEOUT(!store->savePending(), 5000);
}

// A run of the program that keeps this list and exits.
void keepAndExit(const QList<Recipient>& list)
{
    // Built without the false that tests pass where they expect to find the earlier list. Clearing
    // it as well makes the list given here the whole of what is kept.
    MainWindowFixture first;
    first.window->recipientList()->clear();
    for (const Recipient& r : list)
        first.window->AddToRecipientList(r.email, r.firstName, r.lastName);
    // Saved before the exit, so tests built on this start from an ordinary finished save and not
    // from the one made while ending.
    waitForSave(*first.window);
    first.window->OnExit();
}

// The child: a window whose list is changed, then left to be killed; or
// ("look") one that prints what it was shown and how many rows it has, and ends.
int runChild(int argc, char** argv)
{
    // Set before the application and the window exist, so that everything looking for the data
    // folder finds the parent's. The parent passes it under a name of its own.
    qputenv("XDG_DATA_HOME", qgetenv("VARDELO_STORE_DATA"));
    QApplication app(argc, argv);
    // main() has already checked that there is an argv[2].
    const bool look = QByteArray(argv[2]) == "look";
    // Line breaks become blanks so that each box is one line of output and the parent can search
    // it for a whole sentence.
    MessageBox::setObserver([look](const MessageBox::Shown& box) {
        if (look)
            std::printf("BOX %s\n", qPrintable(QString(box.text).replace('\n', ' ')));
    });
    frmMain window;
    // With an ender that does nothing, OnExit() comes back here and the child can return its own
    // exit code, which the parent checks.
    window.setProcessEnder([] {});
    if (look) {
        window.show();
        std::printf("ROWS %d\n", int(window.recipientList()->count()));
        window.OnExit();
        return 0;
    }
    window.show();
    for (const Recipient& r : sample())
        window.AddToRecipientList(r.email, r.firstName, r.lastName);
    // Positions in the list model count from 1, so this changes sample()[0], and the deletion at
    // position 3 takes out sample()[2]. killedProcessKeepsTheList() makes the same two changes to
    // the list it expects.
    window.recipientList()->setAt(1, Recipient{"ann.lee@example.org", "Ann", "Lee"});
    window.recipientList()->select(3);
    window.OnDeleteRecipient();
    // The spy is set up after the changes and counts on the save coming later, from the event loop
    // that wait() runs. Without a save in 5 seconds the child ends with code 2.
    QSignalSpy saved(window.recipientStore(), &RecipientStore::saved);
    if (!saved.wait(5000))
        return 2;
    std::printf("SAVED\n");
    // Output to a pipe is held in a buffer. Without the flush the parent would not see the word it
    // waits for before it kills this process.
    std::fflush(stdout);
    return app.exec(); // until killed
}

} // namespace

// Most tests need two windows on the same data folder: one that keeps a list and exits, and a
// later one, built with false, that must show it. The first is usually in a block of its own, so
// that it is gone before the next one opens the store.
class tst_RecipientStore : public QObject
{
    Q_OBJECT

private slots:
    // Undo and Redo on the list (Ctrl+Z, Ctrl+Shift+Z where it has the
    // focus), and what is kept follows them into the next run.
    void undoneChangeIsKept()
    {
        keepAndExit(sample());
        {
            MainWindowFixture f(false);
            auto* view = f.control<QWidget>("lstvwRecipients");
            // The shortcuts go to the widget with the focus, and a view on a page that is not
            // shown cannot take it.
            f.control<QTabWidget>("tabMail")->setCurrentIndex(frmMain::RecipientsPage);
            view->setFocus();
            f.window->recipientList()->select(2);
            // Two clicks make two separate steps, so it takes two undos to have all four rows
            // again. The one redo then repeats only the first deletion, that of position 2, which
            // leaves three rows with sample()[2] now at position 2.
            f.control<QPushButton>("cmdDelete")->click();
            f.control<QPushButton>("cmdDelete")->click();
            QCOMPARE(f.window->recipientList()->count(), 2);
            QTest::keySequence(view, QKeySequence(Qt::CTRL | Qt::Key_Z));
            QTest::keySequence(view, QKeySequence(Qt::CTRL | Qt::Key_Z));
            QCOMPARE(f.window->recipientList()->recipients(), sample());
            QTest::keySequence(view, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
            QCOMPARE(f.window->recipientList()->count(), 3);
            QCOMPARE(f.window->recipientList()->at(2).email, sample()[2].email);
            waitForSave(*f.window);
            f.window->OnExit();
        }
        MainWindowFixture again(false);
        QCOMPARE(again.window->recipientList()->count(), 3);
        // The list is kept but its history is not, and filling the list at the start must not
        // count as a step to undo.
        QVERIFY(!again.window->listHistory()->canUndo());
    }

    void encodedListReadsBack_data()
    {
        QTest::addColumn<QList<Recipient>>("list");
        QTest::newRow("empty") << QList<Recipient>();
        QTest::newRow("texts of every kind") << sample();
        QList<Recipient> many;
        // First names run from no letters to six, so the rows differ in length and an error in
        // stepping from one to the next would show.
        for (int i = 0; i < 5000; ++i)
            many.append(Recipient{QStringLiteral("m%1@example.org").arg(i), QString(i % 7, u'x'), QString()});
        QTest::newRow("many") << many;
    }

    void encodedListReadsBack()
    {
        QFETCH(QList<Recipient>, list);
        // decode() gives no value for bytes it refuses, so having one is checked before the rows
        // are compared.
        const std::optional<RecipientRows> back = RecipientStore::decode(RecipientStore::encode(RecipientRows::fromList(list)));
        QVERIFY(back);
        QCOMPARE(back->toList(), list);
    }

    void damagedBytesAreRefused_data()
    {
        // Each case spoils a valid encoding in one place, so that the refusal can be put down to
        // that place. The empty input is the exception.
        const QByteArray good = RecipientStore::encode(RecipientRows::fromList(sample()));
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("other magic") << QByteArray("XRL1") + good.mid(4);
        QTest::newRow("cut short") << good.left(good.size() - 3);
        // The rows themselves are intact here: decode() has to account for every byte, not just
        // find enough of them.
        QTest::newRow("bytes after the end") << good + "x";
        QByteArray huge = good;
        // These bytes follow the four-byte magic and belong to the row count. A count must be
        // checked against the bytes that are there before it is relied on.
        huge[4] = '\xFF';
        huge[5] = '\xFF';
        huge[6] = '\xFF';
        QTest::newRow("a count beyond the bytes") << huge;
        QByteArray longText = good;
        longText[8] = '\xFF';
        longText[9] = '\xFF';
        QTest::newRow("a text longer than the bytes") << longText;
    }

    // decode() takes all or nothing. Getting single rows back out of damaged data is a separate
    // path, tested in damagedListKeepsWhatCanBeRead().
    void damagedBytesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!RecipientStore::decode(bytes));
    }

    void listSurvivesARestart()
    {
        {
            MainWindowFixture first;
            for (const Recipient& r : sample())
                first.window->AddToRecipientList(r.email, r.firstName, r.lastName);
            waitForSave(*first.window);
            // A change still waiting when the program ends is written then.
            first.window->recipientList()->removeAt(4);
            // Makes sure the removal is still unsaved; otherwise the test would say nothing about
            // the write at exit.
            QVERIFY(first.window->recipientStore()->savePending());
            first.window->OnExit();
            QCOMPARE(first.processEnds, 1);
        }
        MainWindowFixture second(false);
        // Three rows, since the removal at position 4 took the last of four.
        QCOMPARE(second.window->recipientList()->recipients(), sample().mid(0, 3));
        // Positions count from 1, so 0 means that no row is selected.
        QCOMPARE(second.window->recipientList()->selectedPosition(), 0);
        QVERIFY(second.boxes.isEmpty());
    }

    // A long list is written a slice at a time after an import; the
    // program ending half-way writes the rest, and the next start reads it
    // back a chunk at a time, whole and in order.
    void longListIsKeptInSlices()
    {
        // 1000 rows more than one slice holds, so a single slice cannot finish the list.
        const qsizetype count = RecipientStore::WholeAtOnceRows + 1000;
        RecipientRows rows;
        for (qsizetype i = 0; i < count; ++i)
            rows.append(QStringLiteral("m%1@example.org").arg(i), QStringLiteral("F%1").arg(i), u"L");
        // Copied out now, because the rows are moved into the window's list below.
        const QString last = rows.email(count - 1).toString();
        {
            MainWindowFixture first;
            RecipientStore* store = first.window->recipientStore();
            // Slices as usual, an hour apart: the program ends after the first.
            store->setSlicingForTests(RecipientStore::WholeAtOnceRows, RecipientStore::SliceMs, 3600000);
            first.window->recipientList()->appendAll(std::move(rows));
            QTRY_VERIFY_WITH_TIMEOUT(store->isWritingWhole(), 5000);
            // With the timer an hour away, this call writes the one slice there is before the
            // exit. The check after it shows that rows are still left to write.
            store->saveSlice();
            QVERIFY(store->isWritingWhole());
            first.window->OnExit();
        }
        MainWindowFixture second(false);
        RecipientListModel* list = second.window->recipientList();
        QCOMPARE(list->count(), count);
        // The model counts from 1 and the made-up addresses from 0, so position 1 holds m0. The
        // middle and last rows are looked at too, to catch a lost or misplaced chunk.
        QCOMPARE(list->at(1).email, QStringLiteral("m0@example.org"));
        QCOMPARE(list->at(int(count)).email, last);
        QCOMPARE(list->at(int(count / 2) + 1).firstName, QStringLiteral("F%1").arg(count / 2));
        QVERIFY(second.boxes.isEmpty());
    }

    void killedProcessKeepsTheList()
    {
        // The child adds to whatever list it finds, so nothing may be left from an earlier test.
        MainWindowFixture::forgetBatches();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VARDELO_STORE_DATA", qgetenv("XDG_DATA_HOME"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess child;
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {"--child", "list"});
        QVERIFY(child.waitForStarted());
        // The wait also ends when the child does, so a child that gave up early is not waited for
        // until the time is out. The state check below tells the two apart.
        QVERIFY2(QTest::qWaitFor([&] { return child.readAllStandardOutput().contains("SAVED") || child.state() != QProcess::Running; }, 30000),
                 "the child never saved");
        QCOMPARE(child.state(), QProcess::Running);
        child.kill(); // SIGKILL: nothing more is written
        QVERIFY(child.waitForFinished(10000));
        // On Unix, QProcess reports a process ended by a signal as a crash, which shows that it
        // did not get to exit by itself.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        MainWindowFixture after(false);
        QList<Recipient> expected = sample();
        expected[0].email = "ann.lee@example.org";
        expected.removeAt(2);
        QCOMPARE(after.window->recipientList()->recipients(), expected);
    }

    // One changed byte in the saved list costs one row: the others come back
    // in their order, the damaged one is made out into a list file Import
    // reads, the user is shown where, and the list is saved again whole.
    void damagedListKeepsWhatCanBeRead()
    {
        QList<Recipient> members;
        for (int i = 1; i <= 200; ++i)
            members.append(Recipient{QStringLiteral("m%1@example.org").arg(i), QStringLiteral("First%1").arg(i),
                                     QStringLiteral("Last%1").arg(i)});
        keepAndExit(members);
        {
            // Row 57's address length gets one byte wrong.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "damage");
            // The recipient list is kept in the delivery journal's SQLite file, in a table of its
            // own.
            db.setDatabaseName(DeliveryJournal::defaultPath());
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec("SELECT data FROM recipient_list") && q.next());
            QByteArray data = q.value(0).toByteArray();
            // Encoding only the first 56 rows gives the place where row 57 starts: that encoding
            // ends in a 4-byte checksum, and without it is as long as the full one up to row 57.
            data[RecipientStore::encode(RecipientRows::fromList(members), 0, 56).size() - 4] = '\x7F'; // before its checksum
            q.finish();
            QVERIFY(q.prepare("UPDATE recipient_list SET data = ?"));
            q.addBindValue(data);
            QVERIFY(q.exec());
        }
        // Done outside the block, because Qt warns about a connection removed while a database or
        // query object still uses it.
        QSqlDatabase::removeDatabase("damage");

        QList<Recipient> expected = members;
        // Index 56 is m57, as the addresses count from 1; 199 of the 200 rows are left.
        expected.removeAt(56);
        {
            MainWindowFixture second(false);
            QCOMPARE(second.window->recipientList()->recipients(), expected);
            QCOMPARE(second.boxes.size(), 1);
            const QString text = second.boxes[0].text;
            QVERIFY2(text.contains("199 recipients came back as saved"), qPrintable(text));
            const QString folder = QFileInfo(DeliveryJournal::defaultPath()).absolutePath();
            const QStringList files = QDir(folder).entryList({"recipients-unreadable-*.csv"}, QDir::Files);
            QCOMPARE(files.size(), 1);
            QVERIFY(text.contains(files[0]));
            const RecipientListFile::ReadResult made = RecipientListFile::read(folder + '/' + files[0]);
            QCOMPARE(made.recipients.toList(), QList<Recipient>{members[56]});
            // Taken away so that a later count of such files does not include this one.
            QVERIFY(QFile::remove(folder + '/' + files[0]));
            second.window->OnExit();
        }
        // Saved again at once: the next start finds the list whole.
        MainWindowFixture third(false);
        QCOMPARE(third.window->recipientList()->recipients(), expected);
        QVERIFY(third.boxes.isEmpty());
    }

    // A data folder that cannot be written (mounted read-only for the child):
    // the user hears that a saved list is there, and nothing on disk changes.
    void readOnlyFolderChangesNothing()
    {
        keepAndExit(sample());
        const QString folder = QFileInfo(DeliveryJournal::defaultPath()).absolutePath();
        // A line for each file with its name, time and digest. The time shows a file rewritten
        // with the same bytes, and the listing shows new files, such as those SQLite puts beside a
        // database.
        const auto contents = [&folder] {
            QStringList out;
            for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
                QFile file(f.filePath());
                file.open(QIODevice::ReadOnly);
                out << f.fileName() + ' ' + f.lastModified().toString(Qt::ISODateWithMs) + ' '
                           + QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
            }
            return out;
        };
        const QStringList before = contents();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VARDELO_STORE_DATA", qgetenv("XDG_DATA_HOME"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("VARDELO_RO", folder);
        QProcess child;
        child.setProcessEnvironment(env);
        // A mount namespace of its own, where only the child sees the folder read-only.
        const QStringList unshare = geteuid() == 0 ? QStringList{"-m"} : QStringList{"-r", "-m"};
        // The folder is bound onto itself so that it becomes a mount that can be made read-only by
        // itself. The program's path follows the script and so is its $0; exec puts the program in
        // the shell's place, and its exit code comes through.
        child.start("unshare", unshare + QStringList{"sh", "-c",
                                                     "mount --bind \"$VARDELO_RO\" \"$VARDELO_RO\" "
                                                     "&& mount -o remount,bind,ro \"$VARDELO_RO\" || exit 77; "
                                                     "exec \"$0\" --child look",
                                                     QCoreApplication::applicationFilePath()});
        QVERIFY(child.waitForFinished(60000));
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        // Code 77 is a failed mount, and a failure without output is taken as unshare not being
        // allowed. A child that printed something and then failed is not skipped: it fails the
        // next check.
        if (child.exitCode() == 77 || (child.exitCode() != 0 && out.isEmpty()))
            QSKIP(qPrintable("no mount namespace here: " + QString::fromUtf8(child.readAllStandardError())));
        QCOMPARE(child.exitCode(), 0);
        QVERIFY2(out.contains("ROWS 0"), qPrintable(out));
        QVERIFY2(out.contains("A saved recipient list of 4 recipients is in that file; it cannot be used now"),
                 qPrintable(out));
        QCOMPARE(contents(), before);
        // Writable again, the list is there.
        MainWindowFixture after(false);
        QCOMPARE(after.window->recipientList()->recipients(), sample());
    }

    // A journal file damaged where SQLite keeps the deliveries is set aside;
    // the list it kept is read from it into the new file.
    void listComesBackFromAFileSetAside()
    {
        keepAndExit(sample());
        int page = 0;
        int pageSize = 0;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "damage");
            db.setDatabaseName(DeliveryJournal::defaultPath());
            QVERIFY(db.open());
            QSqlQuery q(db);
            // Moves all that is still in the write-ahead log into the main file. Otherwise SQLite
            // could read a good copy of the page from the log and not notice the damage.
            QVERIFY(q.exec("PRAGMA wal_checkpoint(TRUNCATE)"));
            QVERIFY(q.exec("SELECT rootpage FROM sqlite_master WHERE name='deliveries'") && q.next());
            page = q.value(0).toInt();
            QVERIFY(q.exec("PRAGMA page_size") && q.next());
            pageSize = q.value(0).toInt();
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase("damage");
        {
            QFile file(DeliveryJournal::defaultPath());
            QVERIFY(file.open(QIODevice::ReadWrite));
            // SQLite numbers pages from 1: page 3 of 4096 bytes, for example, starts at byte 8192.
            // A table's root page begins with its b-tree header, so the 16 bytes written there
            // make the table unreadable and leave other pages alone.
            QVERIFY(file.seek(qint64(page - 1) * pageSize));
            file.write(QByteArray(16, '\xEE'));
        }
        {
            MainWindowFixture second(false);
            QCOMPARE(second.window->recipientList()->recipients(), sample());
            QCOMPARE(second.boxes.size(), 1);
            QVERIFY2(second.boxes[0].text.contains("was damaged")
                         && second.boxes[0].text.contains("read back from the damaged file: 4 recipients"),
                     qPrintable(second.boxes[0].text));
            QVERIFY(!second.window->journal()->database().setAsidePath().isEmpty());
            second.window->OnExit();
        }
        // The list now comes from the new file, so this start has nothing to report.
        MainWindowFixture third(false);
        QCOMPARE(third.window->recipientList()->recipients(), sample());
        QVERIFY(third.boxes.isEmpty());
    }
};

// The program has its own main() because tests start it again as the child. That case is dealt
// with before any QApplication is made, as runChild() makes its own after setting the environment.
int main(int argc, char** argv)
{
    if (argc >= 3 && QByteArray(argv[1]) == "--child")
        return runChild(argc, argv);
    QApplication app(argc, argv);
    tst_RecipientStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recipientstore.moc"
