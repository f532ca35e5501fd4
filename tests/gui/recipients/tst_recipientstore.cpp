// The recipient list kept between runs: its encoding, a restart, a killed
// process, and a damaged store.
#include "core/recipients/RecipientStore.h"
#include "MainWindowFixture.h"
#include "TestEnvironment.h"

#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <cstdio>

namespace {

QList<Recipient> sample()
{
    return {Recipient{"ann@example.org", "Ann", "Lee"}, Recipient{"zoe@example.org", "Zoë", "O\"Hara, Jr."},
            Recipient{"  blanks@example.org ", "", ""}, Recipient{"emoji@example.org", "😀", "\r\n"}};
}

void waitForSave(frmMain& window)
{
    RecipientStore* store = window.recipientStore();
    QVERIFY(store);
    QTRY_VERIFY_WITH_TIMEOUT(!store->savePending(), 5000);
}

// The child: a window whose list is changed, then left to be killed.
int runChild(int argc, char** argv)
{
    qputenv("XDG_DATA_HOME", qgetenv("VARDELO_STORE_DATA"));
    QApplication app(argc, argv);
    frmMain window;
    window.setProcessEnder([] {});
    MessageBox::setObserver([](const MessageBox::Shown&) {});
    window.show();
    for (const Recipient& r : sample())
        window.AddToRecipientList(r.email, r.firstName, r.lastName);
    window.recipientList()->setAt(1, Recipient{"ann.lee@example.org", "Ann", "Lee"});
    window.recipientList()->select(3);
    window.OnDeleteRecipient();
    QSignalSpy saved(window.recipientStore(), &RecipientStore::saved);
    if (!saved.wait(5000))
        return 2;
    std::printf("SAVED\n");
    std::fflush(stdout);
    return app.exec(); // until killed
}

} // namespace

class tst_RecipientStore : public QObject
{
    Q_OBJECT

private slots:
    void encodedListReadsBack_data()
    {
        QTest::addColumn<QList<Recipient>>("list");
        QTest::newRow("empty") << QList<Recipient>();
        QTest::newRow("texts of every kind") << sample();
        QList<Recipient> many;
        for (int i = 0; i < 5000; ++i)
            many.append(Recipient{QStringLiteral("m%1@example.org").arg(i), QString(i % 7, u'x'), QString()});
        QTest::newRow("many") << many;
    }

    void encodedListReadsBack()
    {
        QFETCH(QList<Recipient>, list);
        const std::optional<RecipientRows> back = RecipientStore::decode(RecipientStore::encode(RecipientRows::fromList(list)));
        QVERIFY(back);
        QCOMPARE(back->toList(), list);
    }

    void damagedBytesAreRefused_data()
    {
        const QByteArray good = RecipientStore::encode(RecipientRows::fromList(sample()));
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("other magic") << QByteArray("XRL1") + good.mid(4);
        QTest::newRow("cut short") << good.left(good.size() - 3);
        QTest::newRow("bytes after the end") << good + "x";
        QByteArray huge = good;
        huge[4] = '\xFF';
        huge[5] = '\xFF';
        huge[6] = '\xFF';
        QTest::newRow("a count beyond the bytes") << huge;
        QByteArray longText = good;
        longText[8] = '\xFF';
        longText[9] = '\xFF';
        QTest::newRow("a text longer than the bytes") << longText;
    }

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
            QVERIFY(first.window->recipientStore()->savePending());
            first.window->OnExit();
            QCOMPARE(first.processEnds, 1);
        }
        MainWindowFixture second(false);
        QCOMPARE(second.window->recipientList()->recipients(), sample().mid(0, 3));
        QCOMPARE(second.window->recipientList()->selectedPosition(), 0);
        QVERIFY(second.boxes.isEmpty());
    }

    void killedProcessKeepsTheList()
    {
        MainWindowFixture::forgetBatches();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VARDELO_STORE_DATA", qgetenv("XDG_DATA_HOME"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess child;
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {"--child", "list"});
        QVERIFY(child.waitForStarted());
        QVERIFY2(QTest::qWaitFor([&] { return child.readAllStandardOutput().contains("SAVED") || child.state() != QProcess::Running; }, 30000),
                 "the child never saved");
        QCOMPARE(child.state(), QProcess::Running);
        child.kill(); // SIGKILL: nothing more is written
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        MainWindowFixture after(false);
        QList<Recipient> expected = sample();
        expected[0].email = "ann.lee@example.org";
        expected.removeAt(2);
        QCOMPARE(after.window->recipientList()->recipients(), expected);
    }

    void damagedListIsKeptAside()
    {
        {
            MainWindowFixture first;
            first.window->AddToRecipientList("ann@example.org", "", "");
            waitForSave(*first.window);
        }
        const QByteArray damaged = "VRL1\x05\x00\x00\x00garbage";
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "damage");
            db.setDatabaseName(DeliveryJournal::defaultPath());
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.prepare("UPDATE recipient_list SET data = ?"));
            q.addBindValue(damaged);
            QVERIFY(q.exec());
        }
        QSqlDatabase::removeDatabase("damage");

        MainWindowFixture second(false);
        QCOMPARE(second.window->recipientList()->count(), 0);
        QCOMPARE(second.boxes.size(), 1);
        const QString text = second.boxes[0].text;
        QVERIFY2(text.startsWith("The saved recipient list is damaged and could not be read, so the list starts empty."),
                 qPrintable(text));
        const QString folder = QFileInfo(DeliveryJournal::defaultPath()).absolutePath();
        const QStringList aside = QDir(folder).entryList({"recipients.damaged-*.bin"}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QVERIFY(text.contains(aside[0]));
        QFile kept(folder + '/' + aside[0]);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), damaged);
        QVERIFY(QFile::remove(kept.fileName()));

        // The store goes on working with the new list.
        second.window->AddToRecipientList("new@example.org", "", "");
        waitForSave(*second.window);
        const std::optional<QList<Recipient>> now = [&] {
            RecipientStore reader(second.window->recipientList(), second.window->journal()->database());
            return std::optional<QList<Recipient>>(reader.load().recipients.toList());
        }();
        QCOMPARE(now->size(), 1);
    }
};

int main(int argc, char** argv)
{
    if (argc >= 3 && QByteArray(argv[1]) == "--child")
        return runChild(argc, argv);
    QApplication app(argc, argv);
    tst_RecipientStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recipientstore.moc"
