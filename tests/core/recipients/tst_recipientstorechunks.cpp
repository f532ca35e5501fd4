// The kept list written a changed chunk at a time: after any mix of single
// rows inserted, changed and removed, ranges removed and rows appended, the
// list read back is the list, and a change of one row rewrites only the
// chunk that holds it.
#include "core/recipients/RecipientChunkEncoder.h"
#include "core/recipients/RecipientListModel.h"
#include "core/recipients/RecipientStore.h"
#include "core/journal/DeliveryJournal.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString listText(const RecipientRows& rows)
{
    QStringList out;
    for (qsizetype i = 0; i < rows.size(); ++i)
        out << rows.email(i).toString() + u'|' + rows.field(i, 1).toString();
    return out.join(u'\n');
}

// Each chunk's id and when it was written.
QList<std::pair<qint64, qint64>> chunks(AppDatabase& database)
{
    QList<std::pair<qint64, qint64>> out;
    QSqlQuery q(database.connection());
    q.exec(QStringLiteral("SELECT chunk, saved FROM recipient_list ORDER BY chunk"));
    while (q.next())
        out << std::pair{q.value(0).toLongLong(), q.value(1).toLongLong()};
    return out;
}

QByteArray chunkData(AppDatabase& database, qint64 chunk)
{
    QSqlQuery q(database.connection());
    q.prepare(QStringLiteral("SELECT data FROM recipient_list WHERE chunk = ?"));
    q.addBindValue(chunk);
    return q.exec() && q.next() ? q.value(0).toByteArray() : QByteArray();
}

// A text of the given length, not all one letter, some of it beyond Latin-1.
QString longText(qsizetype length)
{
    QString out;
    out.reserve(length);
    while (out.size() < length)
        out += QStringLiteral("abcdé\u20ACxyz").left(length - out.size());
    return out;
}

RecipientRows numbered(const QString& prefix, qsizetype count)
{
    RecipientRows rows;
    for (qsizetype i = 0; i < count; ++i)
        rows.append(QStringLiteral("%1%2@x.org").arg(prefix).arg(i), prefix, u"L");
    return rows;
}

QString readBack(AppDatabase& database)
{
    RecipientStore reader(nullptr, database);
    const RecipientStore::Restored read = reader.load();
    return read.problem.isEmpty() ? listText(read.recipients) : read.problem;
}

qint64 rowsIn(AppDatabase& database, const QString& table)
{
    QSqlQuery q(database.connection());
    if (!q.exec(QStringLiteral("SELECT COALESCE(SUM(rows), 0) FROM ") + table) || !q.next())
        return -1; // no such table
    return q.value(0).toLongLong();
}

// Rows in each table a whole save set aside, by name.
QMap<QString, qint64> asideRows(AppDatabase& database)
{
    QMap<QString, qint64> out;
    QSqlQuery q(database.connection());
    q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name LIKE 'recipient\\_list\\_old%' ESCAPE '\\'"));
    while (q.next())
        out.insert(q.value(0).toString(), 0);
    for (auto it = out.begin(); it != out.end(); ++it)
        it.value() = rowsIn(database, it.key());
    return out;
}

// Slices until nothing set aside is left; how many it took.
int clearAside(RecipientStore& store)
{
    int slices = 0;
    while (store.isClearingOld() && slices++ < 100)
        store.saveSlice();
    return slices;
}

} // namespace

class tst_RecipientStoreChunks : public QObject
{
    Q_OBJECT

private slots:
    // Given in pieces of any size, the chunk is the one the reader takes:
    // every piece in the sum at its end, none of a text lost at a cut.
    void chunkGivenInPieces_data()
    {
        QTest::addColumn<qsizetype>("piece");
        QTest::addColumn<bool>("withFields");
        for (const qsizetype piece : {qsizetype(1), qsizetype(5), qsizetype(4096), qsizetype(1) << 22})
            for (const bool withFields : {false, true})
                QTest::addRow("%lld bytes%s", static_cast<long long>(piece), withFields ? ", with fields" : "") << piece << withFields;
    }
    void chunkGivenInPieces()
    {
        QFETCH(qsizetype, piece);
        QFETCH(bool, withFields);
        RecipientRows rows;
        if (withFields)
            rows.setFieldNames({QStringLiteral("Company"), QStringLiteral("Note")});
        const QStringList values{QStringLiteral("Acme"), longText(7000)};
        for (int i = 0; i < 3; ++i) {
            if (withFields)
                rows.append(QStringLiteral("m%1@x.org").arg(i), u"", longText(20000 + i), values);
            else
                rows.append(QStringLiteral("m%1@x.org").arg(i), u"", longText(20000 + i));
        }
        rows.append(u"e@x.org", u"", u"");
        RecipientChunkEncoder encoder(rows, 1, rows.size());
        QByteArray all;
        int pieces = 0;
        while (!encoder.atEnd() && pieces++ < 2000000) {
            const QByteArray next = encoder.next(piece);
            QVERIFY(!next.isEmpty());
            QVERIFY(next.size() <= std::max<qsizetype>(piece, 12) + 16);
            all += next;
        }
        QCOMPARE(all.size(), encoder.size());
        const std::optional<RecipientRows> read = RecipientStore::decode(all);
        QVERIFY(read);
        QCOMPARE(read->size(), 3);
        QCOMPARE(read->fieldNames(), rows.fieldNames());
        for (qsizetype i = 0; i < 3; ++i)
            for (int c = 0; c < 3 + int(rows.fieldNames().size()); ++c)
                QCOMPARE(read->field(i, c), rows.field(i + 1, c));
    }

    // A row with a field of megabytes: its chunk is given its room, filled a
    // piece a turn, each piece committed while the list before is still the
    // one read; the bytes are those a chunk written at once has. Rows added
    // after it go to a chunk of their own, leaving it as it was.
    void largeChunkFilledInPieces()
    {
        QTemporaryDir dir;
        DeliveryJournal journal(dir.filePath("journal.sqlite"));
        QVERIFY(journal.open());
        AppDatabase& database = journal.database();
        RecipientListModel list;
        RecipientStore store(&list, database);
        store.setSlicingForTests(100, 0, 3600000); // one piece a slice; slices only when the test asks
        store.watch();
        list.appendAll(numbered(QStringLiteral("a"), 3));
        QVERIFY(store.saveNow());
        const QString listA = listText(list.rows());

        RecipientRows rows = numbered(QStringLiteral("b"), 5);
        const QString huge = longText(RecipientStore::LargeChunkBytes / 2 + 77);
        rows.append(u"huge@x.org", u"H", huge);
        list.clear();
        list.appendAll(std::move(rows));
        QTRY_VERIFY_WITH_TIMEOUT(store.isWritingWhole(), 5000);
        int slices = 0;
        while (store.isWritingWhole() && slices++ < 100) {
            if (store.isWritingWhole())
                QCOMPARE(readBack(database), listA);
            store.saveSlice();
        }
        // The room; five pieces; the new table in the list's place.
        QCOMPARE(slices, 1 + 5 + 1);
        QCOMPARE(readBack(database), listText(list.rows()));
        QCOMPARE(chunkData(database, 0), RecipientStore::encode(list.rows()));
        const auto before = chunks(database);
        QCOMPARE(before.size(), 1);

        QTest::qWait(5); // a later save has a later time
        list.append(Recipient{QStringLiteral("c@x.org"), "C", ""});
        list.append(Recipient{QStringLiteral("d@x.org"), "D", ""});
        QVERIFY(store.saveNow());
        const auto after = chunks(database);
        QCOMPARE(after.size(), 2);
        QCOMPARE(after[0], before[0]);
        QCOMPARE(readBack(database), listText(list.rows()));

        // The large chunk changed: written anew, in the same commit as the rest.
        list.setAt(1, Recipient{QStringLiteral("first@x.org"), "F", ""});
        list.append(Recipient{QStringLiteral("e@x.org"), "E", ""});
        QVERIFY(store.saveNow());
        QCOMPARE(readBack(database), listText(list.rows()));
        QCOMPARE(chunkData(database, 0), RecipientStore::encode(list.rows(), 0, 6));
    }

    void changedChunksAloneAreWritten()
    {
        QTemporaryDir dir;
        DeliveryJournal journal(dir.filePath("journal.sqlite"));
        QVERIFY(journal.open());
        RecipientListModel list;
        RecipientStore store(&list, journal.database());
        store.watch();
        RecipientRows rows;
        const qsizetype count = 3 * RecipientStore::ChunkRows + 100;
        for (qsizetype i = 0; i < count; ++i)
            rows.append(QStringLiteral("m%1@x.org").arg(i), QStringLiteral("F%1").arg(i), u"L");
        list.appendAll(std::move(rows));
        QVERIFY(store.saveNow());
        const auto before = chunks(journal.database());
        QCOMPARE(before.size(), 4);
        QTest::qWait(5); // a later save has a later time
        list.removeAt(int(RecipientStore::ChunkRows) + 10);
        QVERIFY(store.saveNow());
        const auto after = chunks(journal.database());
        QCOMPARE(after.size(), 4);
        for (int c = 0; c < 4; ++c)
            QCOMPARE(after[c].second != before[c].second, c == 1);

        // A random walk of changes; read back after each save.
        QRandomGenerator random(42);
        for (int step = 0; step < 60; ++step) {
            const int n = list.count();
            switch (random.bounded(6)) {
            case 0: list.insertAt(1 + random.bounded(n + 1), Recipient{QStringLiteral("new%1@x.org").arg(step), "N", ""}); break;
            case 1: if (n > 0) list.removeAt(1 + random.bounded(n)); break;
            case 2: if (n > 0) list.setAt(1 + random.bounded(n), Recipient{QStringLiteral("set%1@x.org").arg(step), "S", ""}); break;
            case 3: if (n > 1) list.removeFrom(n - random.bounded(std::min(n, 40000))); break;
            case 4: {
                RecipientRows more;
                for (int i = 0; i < random.bounded(1, 3000); ++i)
                    more.append(QStringLiteral("more%1.%2@x.org").arg(step).arg(i), u"M", u"");
                list.appendAll(std::move(more));
                break;
            }
            default: list.append(Recipient{QStringLiteral("end%1@x.org").arg(step), "E", ""});
            }
            QVERIFY(store.saveNow());
            RecipientStore reader(nullptr, journal.database());
            const RecipientStore::Restored read = reader.load();
            QVERIFY(read.problem.isEmpty());
            if (listText(read.recipients) != listText(list.rows()))
                QFAIL(qPrintable(QStringLiteral("step %1: %2 rows read, %3 in the list").arg(step).arg(read.recipients.size()).arg(list.count())));
        }
    }

    // One changed bit in a kept chunk ("m40100.x" read as "m40100/x"), though
    // every row still reads: the other chunk comes back, this one's rows go
    // to the file of rows to check, the user is shown why, and it is saved anew.
    void changedBitInAChunkIsFound()
    {
        QTemporaryDir dir;
        DeliveryJournal journal(dir.filePath("journal.sqlite"));
        QVERIFY(journal.open());
        RecipientListModel list;
        RecipientStore store(&list, journal.database());
        store.watch();
        RecipientRows rows;
        const qsizetype count = 2 * RecipientStore::ChunkRows + 200;
        for (qsizetype i = 0; i < count; ++i)
            rows.append(QStringLiteral("m%1.x@example.org").arg(i), QStringLiteral("F%1").arg(i), u"L");
        list.appendAll(std::move(rows));
        QVERIFY(store.saveNow());
        QCOMPARE(chunks(journal.database()).size(), 3);
        {
            QSqlQuery q(journal.database().connection());
            QVERIFY(q.exec("SELECT chunk, data FROM recipient_list ORDER BY chunk DESC LIMIT 1") && q.next());
            const qint64 chunk = q.value(0).toLongLong();
            QByteArray data = q.value(1).toByteArray();
            const QString text = QStringLiteral("m%1.x").arg(2 * RecipientStore::ChunkRows + 100);
            const qsizetype at = data.indexOf(QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
            QVERIFY(at > 0);
            data[at + 2 * (text.size() - 2)] = char(data[at + 2 * (text.size() - 2)] ^ 0x01); // '.' to '/'
            q.finish();
            QVERIFY(q.prepare("UPDATE recipient_list SET data = ? WHERE chunk = ?"));
            q.addBindValue(data);
            q.addBindValue(chunk);
            QVERIFY(q.exec());
        }
        RecipientStore reader(nullptr, journal.database());
        const RecipientStore::Restored read = reader.load();
        QVERIFY(read.damaged);
        QVERIFY2(read.recipients.size() == 2 * RecipientStore::ChunkRows, qPrintable(read.problem));
        QVERIFY2(read.problem.contains("The saved recipient list was damaged") && !read.keptAside.isEmpty(), qPrintable(read.problem));
        QVERIFY(read.problem.contains("200 rows"));
        QFile kept(read.keptAside);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        const QByteArray toCheck = kept.readAll();
        QVERIFY(toCheck.contains(QStringLiteral("m%1/x@example.org").arg(2 * RecipientStore::ChunkRows + 100).toUtf8()));
        QVERIFY(toCheck.contains(QStringLiteral("m%1.x@example.org").arg(2 * RecipientStore::ChunkRows).toUtf8()));
    }

    // A long list written whole a slice at a time: until the last commit
    // the file holds the list before; a change meanwhile starts the save
    // again; saveNow() writes the rest at once; what a save cut short left
    // is never read as the list.
    void wholeListWrittenInSlices()
    {
        QTemporaryDir dir;
        DeliveryJournal journal(dir.filePath("journal.sqlite"));
        QVERIFY(journal.open());
        AppDatabase& database = journal.database();
        RecipientListModel list;
        RecipientStore store(&list, database);
        store.setSlicingForTests(100, 0, 3600000); // one chunk a slice; slices only when the test asks
        store.watch();
        const qsizetype count = 3 * RecipientStore::ChunkRows + 5;
        list.appendAll(numbered(QStringLiteral("a"), count));
        QVERIFY(store.saveNow());
        const QString listA = listText(list.rows());
        QCOMPARE(readBack(database), listA);

        list.clear();
        list.appendAll(numbered(QStringLiteral("b"), count));
        QTRY_VERIFY_WITH_TIMEOUT(store.isWritingWhole(), 5000);
        QVERIFY(store.savePending());
        store.saveSlice();
        store.saveSlice();
        QCOMPARE(rowsIn(database, "recipient_list_next"), 2 * RecipientStore::ChunkRows);
        QCOMPARE(readBack(database), listA);

        // Changed half-way: begun again from the first chunk.
        list.removeAt(1);
        QVERIFY(!store.isWritingWhole());
        QTRY_VERIFY_WITH_TIMEOUT(store.isWritingWhole(), 5000);
        store.saveSlice();
        QCOMPARE(rowsIn(database, "recipient_list_next"), RecipientStore::ChunkRows);
        QCOMPARE(readBack(database), listA);
        int slices = 0;
        QSignalSpy saved(&store, &RecipientStore::saved);
        while (store.isWritingWhole() && slices++ < 10)
            store.saveSlice();
        QCOMPARE(slices, 4); // three more chunks, then the new table takes the list's place
        QCOMPARE(saved.count(), 1);
        QVERIFY(!store.savePending());
        QCOMPARE(readBack(database), listText(list.rows()));
        QCOMPARE(rowsIn(database, "recipient_list_next"), -1);

        // Written at once from half-way, as at exit, with the change since.
        list.clear();
        list.appendAll(numbered(QStringLiteral("c"), count));
        QTRY_VERIFY_WITH_TIMEOUT(store.isWritingWhole(), 5000);
        store.saveSlice();
        const QString listB = readBack(database);
        QVERIFY(listB.startsWith(QStringLiteral("b1@x.org")));
        list.append(Recipient{QStringLiteral("d@x.org"), "D", ""});
        QVERIFY(store.saveNow());
        QVERIFY(!store.savePending());
        QCOMPARE(readBack(database), listText(list.rows()));
        QCOMPARE(rowsIn(database, "recipient_list_next"), -1);
        // Chunk by chunk again afterwards.
        list.removeAt(2);
        QVERIFY(store.saveNow());
        QCOMPARE(readBack(database), listText(list.rows()));
    }

    // The list a whole save replaced is set aside in the same commit and
    // emptied a chunk a turn afterwards, never dropped long at once; what
    // a run left set aside, or a save cut short left, is emptied in a
    // later run the same way.
    void replacedListEmptiedInSlices()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("journal.sqlite");
        const qsizetype count = 3 * RecipientStore::ChunkRows + 5;
        QString listB;
        {
            DeliveryJournal journal(path);
            QVERIFY(journal.open());
            AppDatabase& database = journal.database();
            RecipientListModel list;
            RecipientStore store(&list, database);
            store.setSlicingForTests(100, 0, 3600000); // one chunk a slice; slices only when the test asks
            store.watch();
            list.appendAll(numbered(QStringLiteral("a"), count));
            QVERIFY(store.saveNow());
            clearAside(store);
            QVERIFY(asideRows(database).isEmpty());

            list.clear();
            list.appendAll(numbered(QStringLiteral("b"), count));
            QVERIFY(store.saveNow());
            listB = listText(list.rows());
            QCOMPARE(readBack(database), listB);
            QVERIFY(store.isClearingOld());
            QCOMPARE(asideRows(database).values(), QList<qint64>{count});
            qint64 left = count;
            while (left > 0) {
                store.saveSlice();
                const qint64 now = asideRows(database).value(asideRows(database).firstKey(), -1);
                QCOMPARE(now, std::max<qint64>(0, left - RecipientStore::ChunkRows));
                left = now;
                QCOMPARE(readBack(database), listB);
            }
            store.saveSlice();
            QVERIFY(asideRows(database).isEmpty());
            QVERIFY(!store.isClearingOld());

            // Replaced again, and the run ends before anything set aside is emptied.
            list.clear();
            list.appendAll(numbered(QStringLiteral("c"), count));
            QVERIFY(store.saveNow());
            QCOMPARE(asideRows(database).values(), QList<qint64>{count});
            listB = listText(list.rows());
        }
        DeliveryJournal journal(path);
        QVERIFY(journal.open());
        AppDatabase& database = journal.database();
        RecipientListModel list;
        RecipientStore store(&list, database);
        store.setSlicingForTests(100, 0, 3600000);
        list.appendAll(store.load().recipients);
        QCOMPARE(listText(list.rows()), listB);
        store.watch();
        QVERIFY(store.isClearingOld());
        QCOMPARE(clearAside(store), 5); // four chunks, then the empty table
        QVERIFY(asideRows(database).isEmpty());

        // A whole save cut short (by a change here, or by the run's end): the
        // next one sets the half-written table aside in its first step.
        list.clear();
        list.appendAll(numbered(QStringLiteral("d"), count));
        QTRY_VERIFY_WITH_TIMEOUT(store.isWritingWhole(), 5000);
        store.saveSlice();
        store.saveSlice();
        list.removeAt(1);
        QTRY_VERIFY_WITH_TIMEOUT(store.isWritingWhole(), 5000);
        store.saveSlice();
        QCOMPARE(asideRows(database).values(), QList<qint64>{2 * RecipientStore::ChunkRows});
        QCOMPARE(rowsIn(database, "recipient_list_next"), RecipientStore::ChunkRows);
        QCOMPARE(readBack(database), listB);
        while (store.isWritingWhole())
            store.saveSlice();
        QCOMPARE(readBack(database), listText(list.rows()));
        QCOMPARE(clearAside(store), 3 + 5); // the half-written table, then the list before
        QVERIFY(asideRows(database).isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_RecipientStoreChunks)
#include "tst_recipientstorechunks.moc"
