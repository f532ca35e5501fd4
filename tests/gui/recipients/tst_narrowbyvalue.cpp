// The list view narrowed to one field's value, and the rows Send to the
// Selected and Send to the Shown read from it.
#include "core/recipients/RecipientListModel.h"
#include "gui/recipients/RecipientFilterModel.h"
#include "gui/recipients/RecipientListView.h"
#include "gui/recipients/RecipientOrderModel.h"
#include "gui/sending/PartSendCommands.h"
#include "TestEnvironment.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

// Rows a1 to a6 with these Group values.
void fill(RecipientListModel& list, const QStringList& groups)
{
    RecipientRows rows;
    rows.setFieldNames({"Group"});
    for (int i = 0; i < groups.size(); ++i)
        rows.append(QStringLiteral("a%1@example.org").arg(i + 1), QStringLiteral("A%1").arg(i + 1), u"Lee", QStringList{groups[i]});
    list.appendAll(std::move(rows));
}

QString rowsText(const QList<qsizetype>& rows)
{
    QStringList out;
    for (const qsizetype row : rows)
        out << QString::number(row + 1);
    return out.join(',');
}

} // namespace

class tst_NarrowByValue : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestEnvironment::clearSettings(); }

    // The value matches with capital letters and blanks around it aside,
    // never as part of a longer value; the find text narrows within it.
    void rowsWithTheValue_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("shown");
        QTest::newRow("as written") << "Board" << "" << "1,3,4";
        QTest::newRow("other case, blanks") << " bOARD " << "" << "1,3,4";
        QTest::newRow("with the find text") << "Board" << "A3" << "3";
        QTest::newRow("a value nobody has") << "Staff" << "" << "";
    }

    void rowsWithTheValue()
    {
        QFETCH(QString, value);
        QFETCH(QString, find);
        QFETCH(QString, shown);
        RecipientListModel list;
        fill(list, {"Board", "Boardroom", " board", "BOARD", "", "Choir"});
        QLineEdit findField;
        RecipientListView view(&list);
        view.setFindField(&findField);
        findField.setText(find);
        view.showValueOnly(RecipientListModel::ColumnCount, value);
        QVERIFY(view.isNarrowed());
        QCOMPARE(rowsText(view.shownRows()), shown);
        QVERIFY(view.countLine().contains(QStringLiteral("only Group \"%1\"").arg(value.trimmed())));

        // Show all on the count line: every row again, nothing narrowed.
        findField.clear();
        emit view.countLabel()->linkActivated(QStringLiteral("#all"));
        QVERIFY(!view.isNarrowed());
        QCOMPARE(view.model()->rowCount(), 6);
        QVERIFY(view.shownRows().isEmpty()); // the whole list is plain Send's
    }

    // Rows picked with Ctrl in a sorted view come in the list's order; a
    // selected row the value hides is not left selected; the commands' captions count.
    void selectedAndShownRows()
    {
        RecipientListModel list;
        fill(list, {"Board", "Choir", "Board", "Choir", "Board", "Choir"});
        RecipientListView view(&list);
        PartSendCommands commands(&view, nullptr);
        commands.update();
        QCOMPARE(commands.selectedAction()->text(), QStringLiteral("Send to the Selec&ted"));
        QVERIFY(!commands.selectedAction()->isEnabled());
        QVERIFY(!commands.shownAction()->isEnabled());

        view.order()->setOrder(RecipientListModel::EmailColumn, Qt::DescendingOrder); // a6 first
        QItemSelectionModel* selection = view.selectionModel();
        for (const int row : {0, 3, 5}) // a6, a3, a1
            selection->select(view.model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(rowsText(view.selectedRows()), QStringLiteral("1,3,6"));
        commands.update();
        QCOMPARE(commands.selectedAction()->text(), QStringLiteral("Send to the 3 Selec&ted"));
        QVERIFY(commands.selectedAction()->isEnabled());

        QList<qsizetype> asked;
        DeliveryJournal::Part part = DeliveryJournal::Part::Whole;
        connect(&commands, &PartSendCommands::sendRequested, this, [&](DeliveryJournal::Part p, const QList<qsizetype>& rows) {
            part = p;
            asked = rows;
        });
        view.showValueOnly(RecipientListModel::ColumnCount, "Choir");
        QCOMPARE(rowsText(view.shownRows()), QStringLiteral("2,4,6"));
        QVERIFY(list.selectedPosition() != 1 && list.selectedPosition() != 3);
        commands.update();
        QCOMPARE(commands.shownAction()->text(), QStringLiteral("Send to the 3 Sho&wn"));
        commands.shownAction()->trigger();
        QCOMPARE(part, DeliveryJournal::Part::Shown);
        QCOMPARE(rowsText(asked), QStringLiteral("2,4,6"));

        // Held while a batch runs.
        commands.setHeld(true);
        QVERIFY(!commands.shownAction()->isEnabled());
    }
};

QTEST_MAIN(tst_NarrowByValue)
#include "tst_narrowbyvalue.moc"
