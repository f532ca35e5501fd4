// The recipient list's order on screen: the same order whether it is made
// at once or on a worker thread, and a consistent model while the list
// changes under it, before and after the worker is done.
#include "core/recipients/RecipientListModel.h"
#include "gui/recipients/RecipientFilterModel.h"
#include "gui/recipients/RecipientOrderModel.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <numeric>

namespace {

// The order as sorting the texts one pair at a time gives it.
QList<int> expectedOrder(const RecipientListModel& list, int column, Qt::SortOrder order)
{
    // Rows here count from 0 as the view model's do, while the list's own positions count from 1,
    // hence the a + 1 and b + 1 below.
    QList<int> rows(list.count());
    std::iota(rows.begin(), rows.end(), 0);
    std::sort(rows.begin(), rows.end(), [&](int a, int b) {
        const int c = list.field(a + 1, column).compare(list.field(b + 1, column), Qt::CaseInsensitive);
        // Equal texts fall back to the list row. std::sort does not keep ties in place by itself,
        // so without this the many equal names would have no single right order to compare with.
        return c != 0 ? c < 0 : a < b;
    });
    // Descending is the ascending order read backwards, ties included: if list rows 2 and 5 hold
    // the same name, they show as 5, 2 and not as 2, 5.
    if (order == Qt::DescendingOrder)
        std::reverse(rows.begin(), rows.end());
    return rows;
}

// Entry n is the 0-based list row that model row n shows, so an unsorted model gives 0, 1, 2 and
// so on.
QList<int> shownOrder(const RecipientOrderModel& model)
{
    QList<int> rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows << model.mapToSource(model.index(row, 0)).row();
    return rows;
}

// Every row of the list shown once, each model row showing its list row.
void checkMapping(const RecipientOrderModel& model, const RecipientListModel& list)
{
    // A failing QCOMPARE returns from this helper and not from the test, so a caller that goes on
    // must ask QTest::currentTestFailed() itself.
    QCOMPARE(model.rowCount(), list.count());
    QList<int> rows = shownOrder(model);
    for (int row = 0; row < model.rowCount(); ++row) {
        // Column 1 rather than 0, so that the way to the list and back is seen to keep the column
        // as well as the row.
        const QModelIndex shown = model.index(row, 1);
        QCOMPARE(model.mapFromSource(model.mapToSource(shown)), shown);
        QCOMPARE(shown.data().toString(), list.field(rows[row] + 1, 1).toString());
    }
    // Sorted, the shown rows must be exactly 0 to count - 1. A row shown twice or left out breaks
    // the comparison even when the number of rows is right.
    std::sort(rows.begin(), rows.end());
    QList<int> all(list.count());
    std::iota(all.begin(), all.end(), 0);
    QCOMPARE(rows, all);
}

Recipient someone(QRandomGenerator& random)
{
    // Few different names: many ties, and letter case apart.
    static const char* names[] = {"anna", "Anna", "bert", "Carl", "carl", "dora", "Émile", "émile", "zoë", ""};
    const QString name = QString::fromUtf8(names[random.bounded(10)]);
    return Recipient{QStringLiteral("%1.%2@x.org").arg(name).arg(random.bounded(1000)), name, QString()};
}

} // namespace

// The number of rows up to which the model sorts at once is a static setting shared by the tests;
// cleanup puts it back after each run so that one test's choice does not reach the next.
class tst_RecipientOrder : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { RecipientOrderModel::setAtOnceRowsForTests(RecipientOrderModel::AtOnceRows); }

    void sameOrderAtOnceAndOnAWorker_data()
    {
        QTest::addColumn<bool>("worker");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("descending");
        for (const bool worker : {false, true}) {
            const char* where = worker ? "worker" : "at once";
            QTest::addRow("%s, address", where) << worker << 0 << false;
            QTest::addRow("%s, first name", where) << worker << 1 << false;
            QTest::addRow("%s, first name descending", where) << worker << 1 << true;
        }
    }
    void sameOrderAtOnceAndOnAWorker()
    {
        QFETCH(bool, worker);
        QFETCH(int, column);
        QFETCH(bool, descending);
        // With 0 the 3000 rows go to the worker, with 1000000 they are sorted inside setOrder.
        // Both ways must end in the same order.
        RecipientOrderModel::setAtOnceRowsForTests(worker ? 0 : 1000000);
        RecipientListModel list;
        // A fixed seed gives the same rows on each run, so a failure can be repeated.
        QRandomGenerator random(7);
        for (int i = 0; i < 3000; ++i)
            list.append(someone(random));
        RecipientOrderModel model(&list);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The spy must be there before setOrder: sorted at once, the signal has already come by
        // the time that call returns, and nothing waits for it below.
        QSignalSpy ordered(&model, &RecipientOrderModel::ordered);
        const Qt::SortOrder order = descending ? Qt::DescendingOrder : Qt::AscendingOrder;
        // A row held on to (the selection) follows its recipient.
        const QPersistentModelIndex held = model.index(1234, 0);
        model.setOrder(column, order);
        if (worker) {
            QVERIFY(model.isOrdering());
            QCOMPARE(shownOrder(model).first(), 0); // until the worker is done
            QVERIFY(ordered.wait(10000));
        }
        QCOMPARE(ordered.size(), 1);
        QVERIFY(!model.isOrdering());
        QCOMPARE(shownOrder(model), expectedOrder(list, column, order));
        QCOMPARE(model.mapToSource(held).row(), 1234);
        // Column -1 stands for the list's own order.
        model.setOrder(-1, Qt::AscendingOrder);
        QCOMPARE(shownOrder(model).mid(0, 3), (QList<int>{0, 1, 2}));
        QCOMPARE(model.mapToSource(held).row(), 1234);
    }

    // Rows inserted, removed, changed, appended, the list reset or cut,
    // while a worker sorts and after: the models stay consistent (Qt's own
    // model tester watches every signal), every row shown once, and once
    // the worker is done, in order.
    void consistentWhileTheListChanges()
    {
        // The 400 rows to begin with are over this limit, so the first order is made by a worker.
        RecipientOrderModel::setAtOnceRowsForTests(100);
        RecipientListModel list;
        QRandomGenerator random(11);
        for (int i = 0; i < 400; ++i)
            list.append(someone(random));
        RecipientOrderModel model(&list);
        // The filter model sits on the order model, so a wrong signal from below also upsets the
        // upper model and its own tester.
        RecipientFilterModel shown;
        shown.setSourceModel(&model);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester shownTester(&shown, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy ordered(&model, &RecipientOrderModel::ordered);
        model.setOrder(1, Qt::AscendingOrder);
        for (int step = 0; step < 300; ++step) {
            const int count = list.count();
            switch (random.bounded(9)) {
            case 0:
            // Positions run from 1 to count + 1, the last of which appends.
            case 1: list.insertAt(1 + random.bounded(count + 1), someone(random)); break;
            case 2:
            case 3:
                if (count > 0)
                    list.removeAt(1 + random.bounded(count));
                break;
            case 4:
                if (count > 0)
                    list.setAt(1 + random.bounded(count), someone(random));
                break;
            case 5: {
                RecipientRows more;
                for (int i = random.bounded(1, 60); i > 0; --i)
                    more.append(someone(random));
                list.appendAll(std::move(more));
                break;
            }
            case 6:
                // The cut starts 1 to 9 rows before the end; with at least 11 rows the position is
                // 2 or more, so this step does not empty the list.
                if (count > 10)
                    list.removeFrom(count - random.bounded(1, 10));
                break;
            case 7: shown.setFindText(random.bounded(2) ? QStringLiteral("carl") : QString()); break;
            case 8: model.setOrder(random.bounded(-1, 3), random.bounded(2) ? Qt::AscendingOrder : Qt::DescendingOrder); break;
            }
            checkMapping(model, list);
            // Stops at the first broken step, since the steps after it would build on a state
            // already known to be wrong.
            if (QTest::currentTestFailed())
                return;
            // About one step in four waits for the worker; the others go on, so that several
            // changes can pile up while it sorts.
            if (random.bounded(4) == 0 && model.isOrdering())
                QVERIFY(ordered.wait(10000));
            if (!model.isOrdering() && model.orderColumn() >= 0) {
                const QList<int> expected = expectedOrder(list, model.orderColumn(), Qt::AscendingOrder);
                const QList<int> got = shownOrder(model);
                // The direction drawn in case 8 is not kept, so either one is accepted. The
                // reversed list is the full descending order because ties are reversed too.
                QVERIFY2(got == expected || got == QList<int>(expected.crbegin(), expected.crend()),
                         qPrintable(QStringLiteral("step %1").arg(step)));
            }
        }
        if (model.isOrdering())
            QVERIFY(ordered.wait(10000));
        QVERIFY(!model.isOrdering());
    }

    // Gone while its worker sorts: it waits for the worker.
    void goneWhileSorting()
    {
        RecipientOrderModel::setAtOnceRowsForTests(0);
        RecipientListModel list;
        QRandomGenerator random(3);
        for (int i = 0; i < 20000; ++i)
            list.append(someone(random));
        auto model = std::make_unique<RecipientOrderModel>(&list);
        model->setOrder(0, Qt::AscendingOrder);
        // Destroys the model straight after the order was asked for, with 20000 rows to sort.
        model.reset();
        // Runs the event loop for a while, so that a call still queued for the destroyed model
        // would show itself here.
        QTest::qWait(50);
        QCOMPARE(list.count(), 20000);
    }
};

QTEST_MAIN(tst_RecipientOrder)
#include "tst_recipientorder.moc"
