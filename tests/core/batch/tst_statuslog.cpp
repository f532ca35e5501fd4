// The status log keeps its newest lines in memory and the older ones in a
// file of its own: every line reads back as it was appended, wherever it
// is, and the memory holds a bounded number of them.
#include "core/batch/StatusLogModel.h"

#include <QDir>
#include <QSignalSpy>
#include <QtTest>

namespace {

QString lineNumber(int i)
{
    // Line breaks, other scripts and empty lines among them.
    if (i % 97 == 0)
        return QString();
    if (i % 31 == 0)
        return QStringLiteral("Reason: 550-5.1.1 first line\n550 5.1.1 second line %1").arg(i);
    return QString::fromUtf8("Sent to zoë.%1@example.org (Zoë Ørsted)").arg(i);
}

} // namespace

class tst_StatusLog : public QObject
{
    Q_OBJECT

private slots:
    void everyLineReadsBack_data()
    {
        QTest::addColumn<int>("kept"); // lines in memory
        QTest::addColumn<int>("lines");
        QTest::newRow("all in memory") << 1000 << 1500;
        QTest::newRow("many blocks in the file") << 300 << 5000;
        QTest::newRow("blocks that do not fill the spill") << 100 << 777;
    }

    void everyLineReadsBack()
    {
        QFETCH(int, kept);
        QFETCH(int, lines);
        StatusLogModel log(nullptr, kept);
        QSignalSpy inserted(&log, &QAbstractItemModel::rowsInserted);
        for (int i = 0; i < lines; ++i)
            log.append(lineNumber(i));
        QCOMPARE(log.count(), lines);
        QCOMPARE(log.rowCount(), lines);
        QCOMPARE(inserted.size(), lines);
        QVERIFY(log.linesInMemory() < 2 * kept);
        // From the end to the start, then jumping about, as a view reads them.
        for (int i = lines - 1; i >= 0; --i)
            QCOMPARE(log.line(i), lineNumber(i));
        for (int i = 0; i < lines; i += 37)
            QCOMPARE(log.data(log.index(i), Qt::DisplayRole).toString(), lineNumber(i));
        // The file has no name in the temporary folder.
        QVERIFY(QDir::temp().entryList({"vardelo-log-*"}).isEmpty());
    }

    void clearStartsAgain()
    {
        StatusLogModel log(nullptr, 50);
        for (int i = 0; i < 400; ++i)
            log.append(QStringLiteral("first %1").arg(i));
        log.clear();
        QCOMPARE(log.count(), 0);
        for (int i = 0; i < 260; ++i)
            log.append(QStringLiteral("second %1").arg(i));
        QCOMPARE(log.count(), 260);
        for (int i = 0; i < 260; ++i)
            QCOMPARE(log.line(i), QStringLiteral("second %1").arg(i));
    }
};

QTEST_GUILESS_MAIN(tst_StatusLog)
#include "tst_statuslog.moc"
