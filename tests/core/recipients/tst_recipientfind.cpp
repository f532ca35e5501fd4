// Which rows hold a find text: looked through at once, or a slice at a
// time with the list changing between slices, the rows found are those
// that hold the text when the look ends; what was found follows later
// changes of rows; a list read anew, or many rows added, is looked through
// again with every row holding the text until then; a look given up
// leaves the text found before.
#include "core/recipients/RecipientFind.h"
#include "core/recipients/RecipientListModel.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The rows that hold the text as finished() reports them.
struct Found
{
    QList<int> rows;
    QString text;
};

void collect(RecipientFind& find, const RecipientListModel& list, Found& found)
{
    QObject::connect(&find, &RecipientFind::finished, &find, [&] {
        found.text = find.text();
        found.rows.clear();
        for (int p = 1; p <= list.count(); ++p)
            if (find.holds(p))
                found.rows << p;
    });
}

QList<int> holding(const RecipientListModel& list, const QString& text)
{
    QList<int> rows;
    for (int p = 1; p <= list.count(); ++p)
        if (RecipientFind::rowHolds(list, p, text))
            rows << p;
    return rows;
}

// Thirty rows, every fourth address "keep@x.org", the others "m@x.org",
// and a look for "keep" through them, finished, eight rows a slice.
struct Looked
{
    RecipientListModel model;
    RecipientFind find{&model};
    Found found;
    Looked()
    {
        RecipientRows rows;
        for (int i = 0; i < 30; ++i)
            rows.append(QStringLiteral("%1@x.org").arg(i % 4 ? u"m" : u"keep"), u"F", u"L");
        model.appendAll(std::move(rows));
        find.setSlicingForTests(10, 8);
        collect(find, model, found);
        find.find(u"keep"_qs);
        while (find.isFinding())
            find.findSlice();
    }
};

} // namespace

class tst_RecipientFind : public QObject
{
    Q_OBJECT

private slots:
    void rowsHoldingTheText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<qsizetype>("sliceRows"); // 0: at once
        for (const qsizetype slice : {qsizetype(0), qsizetype(1), qsizetype(3)}) {
            const QByteArray how = slice == 0 ? "at once" : "slices of " + QByteArray::number(slice);
            QTest::newRow("address, any case, " + how) << u"ANN@"_qs << QList<int>{1, 4} << slice;
            QTest::newRow("first or last name, " + how) << u"berg"_qs << QList<int>{2, 3} << slice;
            QTest::newRow("a further field, " + how) << u"choir"_qs << QList<int>{5} << slice;
            QTest::newRow("nowhere, " + how) << u"zzz"_qs << QList<int>{} << slice;
        }
    }
    void rowsHoldingTheText()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, rows);
        QFETCH(qsizetype, sliceRows);
        RecipientRows list;
        list.setFieldNames({u"Group"_qs});
        list.append(u"ann@x.org", u"Ann", u"Lee", {u"Band"_qs});
        list.append(u"bo@x.org", u"Bo", u"Berg", {u""_qs});
        list.append(u"cy@x.org", u"Bergit", u"Cy", {u""_qs});
        list.append(u"joANN@x.org", u"Jo", u"Ann", {u""_qs});
        list.append(u"di@x.org", u"Di", u"Ng", {u"Choir"_qs});
        RecipientListModel model;
        model.appendAll(std::move(list));
        RecipientFind find(&model);
        find.setSlicingForTests(sliceRows == 0 ? 100 : 0, sliceRows);
        Found found;
        collect(find, model, found);
        QSignalSpy finished(&find, &RecipientFind::finished);
        find.find(text);
        QCOMPARE(finished.count(), sliceRows == 0 ? 1 : 0);
        int slices = 0;
        while (find.isFinding() && slices++ < 10)
            find.findSlice();
        QCOMPARE(slices, sliceRows == 0 ? 0 : int((5 + sliceRows - 1) / sliceRows));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(found.text, text);
        QCOMPARE(found.rows, rows);
        // After finished(), a row is looked at as it is asked for.
        model.setAt(5, Recipient{u"ann@y.org"_qs, u"D"_qs, u"N"_qs});
        QCOMPARE(find.holds(5), text == u"ANN@"_qs);
    }

    // Rows inserted, changed and removed between slices, before and after
    // the look's place: what finished() reports is the list as it is then.
    void listChangedBetweenSlices()
    {
        RecipientListModel model;
        RecipientRows rows;
        for (int i = 0; i < 40; ++i)
            rows.append(QStringLiteral("%1@x.org").arg(i % 3 ? u"m" : u"keep", 0), u"F", u"L");
        model.appendAll(std::move(rows));
        RecipientFind find(&model);
        find.setSlicingForTests(10, 4); // a long list; single rows are not many
        Found found;
        collect(find, model, found);
        QRandomGenerator random(7);
        find.find(u"KEEP"_qs);
        int slices = 0;
        while (find.isFinding() && slices++ < 1000) {
            find.findSlice();
            if (slices > 30 || !find.isFinding())
                continue; // changes while the look is under way
            const int n = model.count();
            const int at = 1 + random.bounded(n);
            switch (random.bounded(3)) {
            case 0: model.insertAt(at, Recipient{u"keep.new@x.org"_qs, u"N"_qs, u""_qs}); break;
            case 1: model.setAt(at, Recipient{random.bounded(2) ? u"other@x.org"_qs : u"a@x.org"_qs, u"Keeper"_qs, u""_qs}); break;
            default: model.removeAt(at);
            }
        }
        QVERIFY(!find.isFinding());
        QCOMPARE(found.text, u"KEEP"_qs);
        QCOMPARE(found.rows, holding(model, u"keep"_qs));
    }

    // After the look, rows inserted, changed and removed one at a time and
    // in ranges: every row's answer is the row's own.
    void foundFollowsTheChanges()
    {
        RecipientListModel model;
        RecipientRows rows;
        for (int i = 0; i < 40; ++i)
            rows.append(QStringLiteral("%1%2@x.org").arg(i % 3 ? u"m" : u"keep").arg(i), u"F", u"L");
        model.appendAll(std::move(rows));
        RecipientFind find(&model);
        find.setSlicingForTests(10, 7);
        find.find(u"KEEP"_qs);
        while (find.isFinding())
            find.findSlice();
        QRandomGenerator random(11);
        for (int step = 0; step < 200; ++step) {
            const int n = model.count();
            const int at = 1 + random.bounded(n);
            switch (random.bounded(5)) {
            case 0: model.insertAt(at, Recipient{random.bounded(2) ? u"keep.new@x.org"_qs : u"new@x.org"_qs, u"N"_qs, u""_qs}); break;
            case 1: model.setAt(at, Recipient{random.bounded(2) ? u"other@x.org"_qs : u"a@x.org"_qs, random.bounded(2) ? u"Keeper"_qs : u"F"_qs, u""_qs}); break;
            case 2: if (n > 20) model.removeAt(at); break;
            case 3: {
                RecipientRows more;
                for (int i = 0; i < random.bounded(1, 8); ++i)
                    more.append(random.bounded(2) ? u"x@keep.org" : u"y@x.org", u"", u"");
                model.appendAll(std::move(more));
                break;
            }
            default: if (n > 30) model.removeFrom(n - random.bounded(5));
            }
            for (int p = 1; p <= model.count(); ++p)
                if (find.holds(p) != RecipientFind::rowHolds(model, p, u"keep"_qs))
                    QFAIL(qPrintable(QStringLiteral("step %1, row %2 of %3").arg(step).arg(p).arg(model.count())));
        }
        QVERIFY(!find.isFinding());
    }

    // Many rows added, or the list read anew: every row holds the text
    // until the list is looked through again, and finished() says when the
    // rows are known; a list now short is looked at row by row at once.
    void bigChangesLookAgain_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("many rows added") << 0;
        QTest::newRow("read anew") << 1;
        QTest::newRow("read anew, short") << 2;
    }
    void bigChangesLookAgain()
    {
        QFETCH(int, change);
        Looked looked;
        auto& [model, find, found] = looked;
        QSignalSpy finished(&find, &RecipientFind::finished);
        if (change == 0) {
            RecipientRows more;
            for (int i = 0; i < 20; ++i)
                more.append(i % 2 ? u"keep.more@x.org" : u"more@x.org", u"", u"");
            model.appendAll(std::move(more));
        } else if (change == 1) {
            // A row with a field the list lacks: the list is read anew.
            model.setAt(2, Recipient{u"keep.now@x.org"_qs, u""_qs, u""_qs, {u"Group"_qs}, {u"keepers"_qs}});
        } else {
            model.clear();
            QCOMPARE(finished.count(), 1);
            QVERIFY(!find.isFinding());
            QCOMPARE(found.rows, QList<int>{});
            model.append(Recipient{u"keep.later@x.org"_qs, u""_qs, u""_qs});
            QVERIFY(find.holds(1));
            return;
        }
        QVERIFY(find.isFinding());
        for (int p = 1; p <= model.count(); ++p)
            QVERIFY(find.holds(p));
        // Given up, the look for the text shown goes on.
        find.cancel();
        QVERIFY(find.isFinding());
        while (find.isFinding())
            find.findSlice();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(found.text, u"keep"_qs);
        QCOMPARE(found.rows, holding(model, u"keep"_qs));
    }

    // A new text typed while the list is looked through again, then given
    // up: the look goes back to the text shown.
    void newTextWhileLookingAgain()
    {
        Looked looked;
        auto& [model, find, found] = looked;
        model.takeAll();
        RecipientRows again;
        for (int i = 0; i < 30; ++i)
            again.append(QStringLiteral("%1@x.org").arg(i % 2 ? u"keep" : u"other"), u"F", u"L");
        model.appendAll(std::move(again));
        find.find(u"other"_qs);
        find.findSlice();
        find.cancel();
        while (find.isFinding())
            find.findSlice();
        QCOMPARE(found.text, u"keep"_qs);
        QCOMPARE(found.rows, holding(model, u"keep"_qs));
    }

    // A new text while a look is under way takes its place; the same text
    // again goes on with it; a look given up leaves the text found before.
    void newTextAndCancel()
    {
        RecipientListModel model;
        RecipientRows rows;
        for (int i = 0; i < 12; ++i)
            rows.append(QStringLiteral("r%1@x.org").arg(i), u"F", u"L");
        model.appendAll(std::move(rows));
        RecipientFind find(&model);
        find.setSlicingForTests(0, 5);
        Found found;
        collect(find, model, found);
        find.find(u"r1"_qs);
        while (find.isFinding())
            find.findSlice();
        QCOMPARE(found.rows, (QList<int>{2, 11, 12}));

        find.find(u"r2"_qs);
        find.findSlice();
        find.find(u"r2"_qs); // goes on: two more slices, not three
        find.findSlice();
        find.findSlice();
        QVERIFY(!find.isFinding());
        QCOMPARE(found.rows, QList<int>{3});

        find.find(u"r3"_qs);
        find.findSlice();
        find.cancel();
        QVERIFY(!find.isFinding());
        QCOMPARE(find.text(), u"r2"_qs);
        QCOMPARE(find.holds(3), true);
        QCOMPARE(find.holds(4), false);
    }
};

QTEST_GUILESS_MAIN(tst_RecipientFind)
#include "tst_recipientfind.moc"
