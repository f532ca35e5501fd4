// The do-not-mail list: kept in the program's database under the journal's
// address key, replaced rather than doubled, and there after the file is
// opened again (a file from before the list migrates).
#include "core/common/AppDatabase.h"
#include "core/recipients/DoNotMailCsv.h"
#include "core/recipients/DoNotMailList.h"
#include "core/recipients/RecipientListModel.h"
#include "core/journal/DeliveryJournal.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The cases that need the database open it through DeliveryJournal and build the list on
// journal.database(). The journal is therefore opened first and declared before the list, so that
// it is destroyed after it. The reason, model and CSV cases use no file.
class tst_DoNotMailList : public QObject
{
    Q_OBJECT

private slots:
    void keptByAddressKey()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("journal.sqlite");
        // A fixed time. Later entries are dated one and two days after it, so the newest-first
        // order rests on these dates and not on when the test runs.
        const QDateTime tenth(QDate(2026, 12, 10), QTime(9, 0), Qt::UTC);
        {
            // The inner block destroys this journal and its list before the file is opened again,
            // so what is checked below was read from disk.
            DeliveryJournal journal(path);
            QVERIFY(journal.open());
            DoNotMailList list(journal.database());
            QVERIFY(list.add({" Ann@Example.org ", DoNotMailList::Reason::Unsubscribed, tenth, 7, "<m1@x>", "mailbox 12"}).ok());
            QVERIFY(list.add({"bo@example.org", DoNotMailList::Reason::ByHand, tenth.addDays(1), 0, {}, {}}).ok());
            // The same address again, written otherwise: replaced, not doubled.
            QVERIFY(list.add({"ANN@example.org", DoNotMailList::Reason::Bounced, tenth.addDays(2), 8, "<m2@x>", "mailbox 13"}).ok());
            // Only spaces leave no address to make a key from, so the entry is refused and does
            // not count below.
            QVERIFY(!list.add({"  ", DoNotMailList::Reason::ByHand, tenth, 0, {}, {}}).ok());
        }
        DeliveryJournal journal(path);
        QVERIFY(journal.open());
        DoNotMailList list(journal.database());
        const QList<DoNotMailList::Entry> entries = list.entries();
        // Three entries were accepted but two remain, since the third took the place of the first.
        // The check also guards the indexing that follows.
        QCOMPARE(entries.size(), 2);
        // The address keeps the spelling last written, while the key does not depend on it. Dated
        // the 12th, it comes before bo's entry of the 11th.
        QCOMPARE(entries[0].email, QStringLiteral("ANN@example.org")); // newest first
        QCOMPARE(entries[0].reason, DoNotMailList::Reason::Bounced);
        QCOMPARE(entries[0].batch, 8);
        QCOMPARE(entries[0].messageId, QStringLiteral("<m2@x>"));
        QCOMPARE(entries[0].added, tenth.addDays(2));
        QVERIFY(list.find("ann@EXAMPLE.org ").has_value());
        QVERIFY(!list.find("cy@example.org").has_value());
        QCOMPARE(DoNotMailList::describe(*list.find("bo@example.org")), QStringLiteral("added by hand on 11 Dec 2026"));
        QVERIFY(list.byKey().contains("ann@example.org"));
        QVERIFY(list.remove(" Ann@example.org").ok());
        QCOMPARE(list.entries().size(), 1);
    }

    void reasonsReadBack_data()
    {
        // The reason travels as an int, which QTest can hold in a column without the enum being
        // registered as a metatype.
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("text");
        QTest::newRow("unsubscribed") << int(DoNotMailList::Reason::Unsubscribed) << "unsubscribed";
        QTest::newRow("bounced") << int(DoNotMailList::Reason::Bounced) << "bounced";
        QTest::newRow("complained") << int(DoNotMailList::Reason::Complained) << "complained";
        QTest::newRow("by hand") << int(DoNotMailList::Reason::ByHand) << "added by hand";
    }

    void reasonsReadBack()
    {
        QFETCH(int, reason);
        QFETCH(QString, text);
        QCOMPARE(DoNotMailList::reasonText(DoNotMailList::Reason(reason)), text);
        // Read back in capitals to show that case does not matter. An unknown word gives no value,
        // so a caller has to choose its own default.
        QCOMPARE(DoNotMailList::reasonFromText(text.toUpper()), std::optional(DoNotMailList::Reason(reason)));
        QVERIFY(!DoNotMailList::reasonFromText("deleted").has_value());
    }

    // The list's rows on it are marked, with the reason; the marks follow
    // edits and the list itself.
    void rowsMarked()
    {
        RecipientListModel model;
        model.append({"ann@example.org", "Ann", ""});
        model.append({" BO@example.org", "Bo", ""});
        model.append({"not an address", "", ""});
        // Created after the rows are appended, so the count covers setDoNotMail alone: one signal
        // for the whole new list.
        QSignalSpy marks(&model, &RecipientListModel::marksChanged);
        model.setDoNotMail({{"bo@example.org", "unsubscribed on 10 Dec 2026"}});
        QCOMPARE(marks.count(), 1);
        QCOMPARE(model.listedCount(), 1);
        // Rows are numbered from 1 here, so this is the first one appended.
        QCOMPARE(model.markAt(1), RecipientListModel::Mark::None);
        QCOMPARE(model.markAt(2), RecipientListModel::Mark::Listed);
        QCOMPARE(model.markAt(3), RecipientListModel::Mark::Invalid);
        QCOMPARE(model.markText(2), QStringLiteral("On the do-not-mail list (unsubscribed on 10 Dec 2026): sending passes it by."));
        // Rows 1 and 2 now hold the same address, so both are listed. Listed goes before
        // Duplicate: only once the list is emptied below does row 2 show as a duplicate.
        model.setAt(1, {"bo@EXAMPLE.org", "Bo", ""});
        QCOMPARE(model.listedCount(), 2);
        QCOMPARE(model.markAt(1), RecipientListModel::Mark::Listed);
        model.setDoNotMail({});
        QCOMPARE(model.listedCount(), 0);
        QCOMPARE(model.markAt(2), RecipientListModel::Mark::Duplicate);
    }

    // Exported as the results are, and read back as it was; a plain list
    // of addresses reads too, rows that hold none are counted.
    void csvReadsBackWhatItWrote()
    {
        const QDateTime tenth(QDate(2026, 12, 10), QTime(9, 0), Qt::UTC);
        // The values are chosen to strain the CSV: quotes and a leading equals sign in one source,
        // a comma in the other, and an entry with no batch and no Message-Id.
        const QList<DoNotMailList::Entry> entries{
            {"ann@example.org", DoNotMailList::Reason::Bounced, tenth, 12, "<a.b@x>", "=HYPERLINK(\"x\")"},
            {"bo@example.org", DoNotMailList::Reason::Unsubscribed, tenth.addDays(1), 0, {}, "mailbox, message 4"},
        };
        const QByteArray text = DoNotMailCsv::text(entries);
        // The literal is split after the byte order mark because the E of "E-Mail" is a hex digit
        // and would be read as part of the last escape.
        QVERIFY(text.startsWith("\xEF\xBB\xBF" "E-Mail Address,Reason,Date,Batch,Message-Id,Source\r\n"));
        QVERIFY(text.contains("\"'=HYPERLINK(")); // a formula stays text in a spreadsheet
        // The second argument is the date for rows without one. It is null here, so the dates
        // compared below can only have come from the text.
        const DoNotMailCsv::Read read = DoNotMailCsv::parse(text, QDateTime());
        QCOMPARE(read.notAddresses, 0);
        QCOMPARE(read.entries.size(), 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(read.entries[i].email, entries[i].email);
            QCOMPARE(read.entries[i].reason, entries[i].reason);
            QCOMPARE(read.entries[i].added, entries[i].added);
            QCOMPARE(read.entries[i].batch, entries[i].batch);
            QCOMPARE(read.entries[i].messageId, entries[i].messageId);
            // For the first entry this also shows that the apostrophe put before the formula is
            // taken off again on reading.
            QCOMPARE(read.entries[i].source, entries[i].source);
        }

        // No header is needed. The second line is counted as no address, the blank one is passed
        // over, and the last loses its spaces. "gone" is not a known reason, so that entry becomes
        // ByHand, dated with the second argument.
        const DoNotMailCsv::Read plain = DoNotMailCsv::parse("cy@example.org\nnot an address\n\n dee@example.org ,gone\n", tenth);
        QCOMPARE(plain.notAddresses, 1);
        QCOMPARE(plain.entries.size(), 2);
        QCOMPARE(plain.entries[1].email, QStringLiteral("dee@example.org"));
        QCOMPARE(plain.entries[1].reason, DoNotMailList::Reason::ByHand);
        QCOMPARE(plain.entries[1].added, tenth);
    }

    // A journal written before versions were kept opens with the list.
    void olderFileGainsTheList()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("journal.sqlite");
        // Works on a copy, because opening brings the file up to the current schema and the
        // fixture must stay old.
        QVERIFY(QFile::copy(QStringLiteral(VARDELO_FIXTURES "/journal-before-versions.sqlite"), path));
        // QFile::copy takes the permissions along, so a read-only fixture would give a database
        // that cannot be migrated.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        DeliveryJournal journal(path);
        QVERIFY(journal.open());
        QCOMPARE(journal.database().schemaVersion(), AppDatabase::SchemaVersion);
        DoNotMailList list(journal.database());
        QVERIFY(list.entries().isEmpty());
        // Adding and finding an entry shows that the migrated file can be written to, beyond
        // having the right version number.
        QVERIFY(list.add({"ann@example.org", DoNotMailList::Reason::Complained, QDateTime::currentDateTimeUtc(), 0, {}, {}}).ok());
        QCOMPARE(list.find("ann@example.org")->reason, DoNotMailList::Reason::Complained);
    }
};

QTEST_MAIN(tst_DoNotMailList)
#include "tst_donotmaillist.moc"
