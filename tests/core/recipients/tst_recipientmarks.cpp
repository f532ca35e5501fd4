// The list's marks kept up row by row as single rows are inserted, changed
// and removed must be the marks a look at the whole list gives: after every
// step of a long random walk over a list with repeated, invalid and
// do-not-mail addresses, each row's mark and sentence and the counts are
// compared with a model that read the same rows at once.
#include "core/recipients/RecipientListModel.h"

#include <QRandomGenerator>
#include <QSet>
#include <QtTest>

namespace {

QString describe(const RecipientListModel& m)
{
    QStringList out{QStringLiteral("invalid %1, duplicates %2, listed %3").arg(m.invalidCount()).arg(m.duplicateCount()).arg(m.listedCount())};
    for (int p = 1; p <= m.count(); ++p)
        out << QStringLiteral("%1 %2 %3 [%4]").arg(p).arg(m.at(p).email).arg(int(m.markAt(p))).arg(m.markText(p));
    return out.join(QLatin1Char('\n'));
}

// The marks of the same rows read at once by a model of their own.
QString describeReadWhole(const RecipientListModel& m, const QHash<QString, QString>& doNotMail)
{
    RecipientListModel whole;
    whole.setDoNotMail(doNotMail);
    whole.appendAll(m.rows());
    return describe(whole);
}

QString anyAddress(QRandomGenerator& random)
{
    // Few addresses, so that rows repeat each other; letter case and blanks
    // that make two rows one address; some invalid.
    static const char* const addresses[] = {"a@x.org", "A@X.org", " a@x.org ", "b@x.org", "c@x.org", "C@x.org",
                                            "not an address", "d@x.org", "", "e@x.org", "listed@x.org", "LISTED@x.org"};
    return QString::fromLatin1(addresses[random.bounded(int(std::size(addresses)))]);
}

} // namespace

class tst_RecipientMarks : public QObject
{
    Q_OBJECT

private slots:
    void marksFollowSingleRowChanges_data()
    {
        QTest::addColumn<bool>("doNotMail");
        QTest::newRow("without a do-not-mail list") << false;
        QTest::newRow("with one") << true;
    }

    void marksFollowSingleRowChanges()
    {
        QFETCH(bool, doNotMail);
        QRandomGenerator random(20270104);
        RecipientListModel model;
        const QHash<QString, QString> listed{{QStringLiteral("listed@x.org"), QStringLiteral("unsubscribed on 10 Dec 2026")}};
        if (doNotMail)
            model.setDoNotMail(listed);
        for (int i = 0; i < 20; ++i)
            model.append(Recipient{anyAddress(random), "", ""});
        for (int step = 0; step < 600; ++step) {
            const int op = random.bounded(3);
            if (op == 0 || model.count() == 0)
                model.insertAt(1 + random.bounded(model.count() + 1), Recipient{anyAddress(random), "", ""});
            else if (op == 1)
                model.removeAt(1 + random.bounded(model.count()));
            else
                model.setAt(1 + random.bounded(model.count()), Recipient{anyAddress(random), "", ""});
            const QString kept = describe(model);
            const QString read = describeReadWhole(model, doNotMail ? listed : QHash<QString, QString>());
            if (kept != read)
                QFAIL(qPrintable(QStringLiteral("step %1:\n%2\n--- read whole ---\n%3").arg(step).arg(kept, read)));
        }
    }

    // A long list is looked at a slice of rows at a time: no row is marked
    // until that is done, rows changed meanwhile start it again, and the
    // marks it ends with, and the rows it reports to the views, are those
    // of a look at once; finishMarks() makes them at once.
    void longListIsMarkedInSlices_data()
    {
        QTest::addColumn<bool>("doNotMail");
        QTest::addColumn<bool>("finishAtOnce");
        QTest::newRow("between turns") << false << false;
        QTest::newRow("between turns, with a do-not-mail list") << true << false;
        QTest::newRow("finished at once") << true << true;
    }

    void longListIsMarkedInSlices()
    {
        QFETCH(bool, doNotMail);
        QFETCH(bool, finishAtOnce);
        QRandomGenerator random(20270105);
        const QHash<QString, QString> listed{{QStringLiteral("listed@x.org"), QStringLiteral("unsubscribed on 10 Dec 2026")}};
        RecipientListModel model;
        model.setMarkingForTests(10, 7);
        if (doNotMail)
            model.setDoNotMail(listed);
        RecipientRows rows;
        for (int i = 0; i < 300; ++i)
            rows.append(Recipient{anyAddress(random), "", ""});
        QSet<int> told;
        connect(&model, &QAbstractItemModel::dataChanged, this,
                [&told](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
                    if (roles.contains(RecipientListModel::MarkRole))
                        for (int row = from.row(); row <= to.row(); ++row)
                            told << row;
                });
        model.appendAll(std::move(rows));
        QVERIFY(model.isMarking());
        QCOMPARE(model.invalidCount() + model.duplicateCount() + model.listedCount(), 0);
        QCOMPARE(model.markAt(1), RecipientListModel::Mark::None);
        for (int step = 0; step < 40; ++step) {
            const int op = random.bounded(3);
            if (op == 0)
                model.insertAt(1 + random.bounded(model.count() + 1), Recipient{anyAddress(random), "", ""});
            else if (op == 1)
                model.removeAt(1 + random.bounded(model.count()));
            else
                model.setAt(1 + random.bounded(model.count()), Recipient{anyAddress(random), "", ""});
            for (int turn = random.bounded(4); turn > 0; --turn)
                QCoreApplication::processEvents();
        }
        told.clear(); // the rows' places moved: what is reported from here on counts
        if (finishAtOnce)
            model.finishMarks();
        else
            QTRY_VERIFY_WITH_TIMEOUT(!model.isMarking(), 5000);
        QVERIFY(!model.isMarking());
        const QHash<QString, QString> none;
        QCOMPARE(describe(model), describeReadWhole(model, doNotMail ? listed : none));
        QVERIFY(model.duplicateCount() > 0 && model.invalidCount() > 0 && (!doNotMail || model.listedCount() > 0));
        for (int p = 1; p <= model.count(); ++p)
            if (model.markAt(p) != RecipientListModel::Mark::None && !told.contains(p - 1))
                QFAIL(qPrintable(QStringLiteral("row %1 was marked without a word to the views").arg(p)));
        // From here single rows are followed again, without a new look.
        model.setAt(1, Recipient{QStringLiteral("a@x.org"), "", ""});
        QVERIFY(!model.isMarking());
        QCOMPARE(describe(model), describeReadWhole(model, doNotMail ? listed : none));
    }
};

QTEST_GUILESS_MAIN(tst_RecipientMarks)
#include "tst_recipientmarks.moc"
