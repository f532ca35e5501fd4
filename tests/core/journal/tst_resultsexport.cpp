// Export Results written a slice at a time from the journal: the same file
// as the whole list of results gives, in the list's order; written whole or
// not at all.
#include "core/journal/DeliveryJournal.h"
#include "core/journal/ResultsCsv.h"
#include "core/journal/ResultsExport.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

} // namespace

class tst_ResultsExport : public QObject
{
    Q_OBJECT

private slots:
    void slicesMakeTheSameFile_data()
    {
        QTest::addColumn<int>("rows");  // recipients in the batch
        QTest::addColumn<int>("slice"); // rows a step
        QTest::newRow("empty batch") << 0 << 10;
        QTest::newRow("one slice") << 7 << 100;
        QTest::newRow("many slices, the last short") << 2503 << 500;
        QTest::newRow("a row a slice") << 5 << 1;
    }

    void slicesMakeTheSameFile()
    {
        QFETCH(int, rows);
        QFETCH(int, slice);
        QTemporaryDir dir;
        DeliveryJournal journal(dir.filePath("journal.sqlite"));
        QVERIFY(journal.open());
        QList<Recipient> list;
        for (int i = 0; i < rows; ++i)
            list << Recipient{QStringLiteral("m%1@x.org").arg(i), QString::fromUtf8("Zoë, \"%1\"").arg(i), "=SUM(A1)"};
        const std::int64_t batch = journal.beginBatch("digest", "ann@x.org", "News", "mail.x.org", 25, list);
        QVERIFY(batch > 0);
        using O = DeliveryJournal::Outcome;
        // Outcomes recorded out of the list's order: the file keeps the list's.
        for (int i = rows - 1; i >= 0; i -= 2)
            QVERIFY(journal.record({batch, i + 1, list[i], O::Refused, 1000 + i, 550, "5.1.1", "550 5.1.1 No, such user"}));
        const QString whole = dir.filePath("whole.csv");
        QVERIFY(ResultsCsv::write(whole, journal.results(batch)));

        const QString sliced = dir.filePath("sliced.csv");
        ResultsExport writer(journal, batch, sliced);
        QCOMPARE(writer.total(), rows);
        int steps = 0;
        while (writer.step(slice))
            ++steps;
        QCOMPARE(writer.written(), rows);
        QVERIFY(steps >= rows / slice - 1);
        QVERIFY(writer.finish());
        QCOMPARE(contents(sliced), contents(whole));
        QVERIFY(contents(sliced).startsWith("\xEF\xBB\xBFPosition,E-Mail Address"));
    }

    // Stopped before its end (Cancel), an export leaves the file that was
    // there as it was.
    void stoppedExportLeavesTheFileAlone()
    {
        QTemporaryDir dir;
        DeliveryJournal journal(dir.filePath("journal.sqlite"));
        QVERIFY(journal.open());
        QList<Recipient> list;
        for (int i = 0; i < 50; ++i)
            list << Recipient{QStringLiteral("m%1@x.org").arg(i), "", ""};
        const std::int64_t batch = journal.beginBatch("digest", "ann@x.org", "News", "mail.x.org", 25, list);
        const QString path = dir.filePath("results.csv");
        {
            QFile earlier(path);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("earlier results");
        }
        {
            ResultsExport writer(journal, batch, path);
            QVERIFY(writer.step(10));
            QVERIFY(!writer.finish());
        }
        QCOMPARE(contents(path), QByteArray("earlier results"));
    }
};

QTEST_GUILESS_MAIN(tst_ResultsExport)
#include "tst_resultsexport.moc"
