#include "core/recipients/RecipientListHistory.h"
#include "TestEnvironment.h"

#include <QtTest>

namespace {

QStringList addresses(const RecipientListModel& list)
{
    QStringList out;
    // Positions in the list count from 1, so the last one is count() itself.
    for (int p = 1; p <= list.count(); ++p)
        out << list.at(p).email;
    return out;
}

RecipientRows rowsOf(const QStringList& emails)
{
    // Names are filled in so that a restored row can be told from an inserted one, whose names are
    // empty.
    RecipientRows rows;
    for (const QString& e : emails)
        rows.append(Recipient{e, "F", "L"});
    return rows;
}

// One of the changes a user makes; Remove Duplicates gives the rows it removed.
int makeChange(RecipientListHistory& history, const QString& change)
{
    if (change == "insert")
        history.insert(2, Recipient{"new", "", ""});
    else if (change == "change")
        history.change(2, Recipient{"b2", "F", "L"});
    else if (change == "delete")
        history.remove(2);
    else if (change == "add")
        history.appendAll(rowsOf({"x", "y"}));
    else if (change == "replace")
        history.replaceAll(rowsOf({"x", "y"}));
    else if (change == "undo")
        history.undo();
    else if (change == "redo")
        history.redo();
    else
        return history.removeDuplicates();
    return 0;
}

} // namespace

class tst_RecipientListHistory : public QObject
{
    Q_OBJECT

private slots:
    // Each change undone gives the list before it, done again the list after it.
    void undoAndRedo_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("undoText");
        QTest::newRow("insert") << "insert" << QStringList{"a", "new", "b", "a", "c"} << "Undo Insert";
        QTest::newRow("change") << "change" << QStringList{"a", "b2", "a", "c"} << "Undo Change";
        QTest::newRow("delete") << "delete" << QStringList{"a", "a", "c"} << "Undo Delete";
        QTest::newRow("import that adds") << "add" << QStringList{"a", "b", "a", "c", "x", "y"} << "Undo Import";
        QTest::newRow("import that replaces") << "replace" << QStringList{"x", "y"} << "Undo Import";
        // The first of two equal addresses stays: dropping the earlier "a" would give b, a, c
        // instead.
        QTest::newRow("remove duplicates") << "dedupe" << QStringList{"a", "b", "c"} << "Undo Remove Duplicates";
    }

    void undoAndRedo()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, after);
        QFETCH(QString, undoText);
        const QStringList before{"a", "b", "a", "c"};
        RecipientListModel list;
        list.appendAll(rowsOf(before));
        RecipientListHistory history(&list);
        QVERIFY(!history.canUndo()); // the list as it was found is not a change
        QCOMPARE(makeChange(history, change), change == "dedupe" ? 1 : 0);
        QCOMPARE(addresses(list), after);
        QCOMPARE(history.undoText(), undoText);
        // Twice round: a step gives back the rows it took, and takes them again.
        for (int round = 0; round < 2; ++round) {
            history.undo();
            QCOMPARE(addresses(list), before);
            QCOMPARE(list.at(2).firstName, QStringLiteral("F"));
            QVERIFY(!history.canUndo());
            QVERIFY(history.canRedo());
            history.redo();
            QCOMPARE(addresses(list), after);
            QVERIFY(!history.canRedo());
            // The marks follow the rows.
            QCOMPARE(list.duplicateCount(), std::max<qsizetype>(0, after.count("a") - 1));
        }
    }

    // While a batch runs the list is held: no change reaches it, neither
    // Undo nor Redo, and once let go the history goes on where it was.
    void heldListTakesNoChange_data()
    {
        QTest::addColumn<QString>("change");
        for (const char* change : {"insert", "change", "delete", "add", "replace", "dedupe", "undo", "redo"})
            QTest::newRow(change) << QString::fromLatin1(change);
    }
    void heldListTakesNoChange()
    {
        QFETCH(QString, change);
        RecipientListModel list;
        list.appendAll(rowsOf({"a", "b", "a", "c"}));
        RecipientListHistory history(&list);
        // Something to undo and something to redo.
        history.remove(4);
        history.insert(4, Recipient{"d", "", ""});
        history.undo();
        const QStringList before = addresses(list);
        history.setHeld(true);
        QCOMPARE(makeChange(history, change), 0);
        QCOMPARE(addresses(list), before);
        history.setHeld(false);
        QVERIFY(history.canUndo());
        QVERIFY(history.canRedo());
        history.redo();
        QCOMPARE(addresses(list), (QStringList{"a", "b", "a", "d"}));
    }

    // Several changes undone in turn, in reverse order; a new change after
    // an undo leaves nothing to redo.
    void stepsInOrder()
    {
        RecipientListModel list;
        list.appendAll(rowsOf({"a", "b", "c", "d"}));
        RecipientListHistory history(&list);
        history.remove(1);
        history.remove(1);
        history.insert(3, Recipient{"e", "", ""});
        // Removing position 1 twice takes a, then b, and leaves c, d; position 3 is then just past
        // the end, so e is appended.
        QCOMPARE(addresses(list), (QStringList{"c", "d", "e"}));
        history.undo();
        history.undo();
        QCOMPARE(addresses(list), (QStringList{"b", "c", "d"}));
        // The row brought back by the undo, b, is the selected one.
        QCOMPARE(list.selectedPosition(), 1);
        // Two undone steps are waiting here, and this change discards them. What remains to undo
        // is this change and the first removal, which brings back a.
        history.change(1, Recipient{"b2", "", ""});
        QVERIFY(!history.canRedo());
        history.undo();
        history.undo();
        QCOMPARE(addresses(list), (QStringList{"a", "b", "c", "d"}));
        QVERIFY(!history.canUndo());
    }

    // The oldest steps go when there are too many, or too many rows held.
    void bounded()
    {
        RecipientListModel list;
        RecipientListHistory history(&list);
        // Each insert is one step, 20 more than are kept. The oldest 20 can no longer be undone,
        // so their rows stay in the list at the end.
        for (int i = 0; i < RecipientListHistory::MostSteps + 20; ++i)
            history.insert(list.count() + 1, Recipient{QString::number(i), "", ""});
        int undone = 0;
        while (history.canUndo()) {
            history.undo();
            ++undone;
        }
        QCOMPARE(undone, RecipientListHistory::MostSteps);
        QCOMPARE(list.count(), 20);
    }
};

QTEST_GUILESS_MAIN(tst_RecipientListHistory)
#include "tst_recipientlisthistory.moc"
