// What the list shows of a field: a long value is cut in the cells (and
// in what a screen reader is given), whole where it is edited.
#include "core/recipients/RecipientListModel.h"

#include <QtTest>

class TestRecipientCells : public QObject
{
    Q_OBJECT

private slots:
    void longFieldsAreCutWhereShown_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        const qsizetype most = RecipientListModel::ShownChars;
        const QString ellipsis(QChar(0x2026));
        QTest::newRow("short") << QStringLiteral("Lee") << QStringLiteral("Lee");
        QTest::newRow("as long as shown") << QString(most, u'a') << QString(most, u'a');
        QTest::newRow("one longer") << QString(most + 1, u'a') << QString(most, u'a') + ellipsis;
        QTest::newRow("megabytes") << QString(4'000'000, u'x') << QString(most, u'x') + ellipsis;
        // A character of two UTF-16 units at the cut is left out whole.
        const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E");
        QTest::newRow("pair at the cut") << QString(most - 1, u'a') + clef + QStringLiteral("bbb")
                                         << QString(most - 1, u'a') + ellipsis;
    }
    void longFieldsAreCutWhereShown()
    {
        QFETCH(QString, value);
        QFETCH(QString, shown);
        RecipientListModel list;
        list.append(Recipient{QStringLiteral("ann@example.org"), QStringLiteral("Ann"), value});
        const QModelIndex cell = list.index(0, RecipientListModel::LastNameColumn);
        QCOMPARE(cell.data(Qt::DisplayRole).toString(), shown);
        QCOMPARE(cell.data(Qt::AccessibleTextRole).toString(), shown);
        QCOMPARE(cell.data(Qt::EditRole).toString(), value);
        QCOMPARE(list.at(1).lastName, value);
    }
};

QTEST_GUILESS_MAIN(TestRecipientCells)
#include "tst_recipientcells.moc"
