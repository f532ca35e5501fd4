// Work done a slice at a time on the window's thread: the event loop runs
// between slices, a long run shows a progress box, and its Cancel stops the
// work before the next slice.
#include "gui/sending/SlicedProgress.h"
#include "ModalDriver.h"

#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

class tst_SlicedProgress : public QObject
{
    Q_OBJECT

private slots:
    void runsToItsEndWithoutABox()
    {
        SlicedProgress::setShowDelay(10000);
        int slices = 0;
        int ticks = 0;
        QTimer other;
        connect(&other, &QTimer::timeout, this, [&ticks] { ++ticks; });
        other.start(0);
        // Each slice takes a millisecond: other events run in between.
        const bool finished = SlicedProgress::run(
            nullptr, "Working...",
            [&slices] {
                QTest::qSleep(1);
                return ++slices < 200;
            },
            [&slices] { return slices * 5; });
        QVERIFY(finished);
        QCOMPARE(slices, 200);
        QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
        QVERIFY(!QApplication::activeModalWidget());
    }

    // A click on the window while the work runs does nothing; afterwards it does.
    void clicksElsewhereWaitForTheWork()
    {
        SlicedProgress::setShowDelay(10000);
        QPushButton button("Send");
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        int clicks = 0;
        connect(&button, &QPushButton::clicked, this, [&clicks] { ++clicks; });
        int slices = 0;
        QVERIFY(SlicedProgress::run(
            &button, "Working...",
            [&] {
                if (++slices == 5)
                    QTest::mouseClick(&button, Qt::LeftButton);
                return slices < 10;
            },
            [] { return 0; }));
        QCOMPARE(clicks, 0);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks, 1);
    }

    void cancelStopsTheWork()
    {
        SlicedProgress::setShowDelay(0);
        int slices = 0;
        int shown = 0;
        ModalDriver driver([&shown](QWidget* modal) {
            auto* box = qobject_cast<QProgressDialog*>(modal);
            QVERIFY(box);
            ++shown;
            QCOMPARE(box->labelText(), QStringLiteral("Exporting..."));
            box->findChild<QPushButton*>()->click();
        });
        const bool finished = SlicedProgress::run(
            nullptr, "Exporting...",
            [&slices] {
                QTest::qSleep(1);
                ++slices;
                return true; // never done by itself
            },
            [] { return 500; });
        QVERIFY(!finished);
        QCOMPARE(shown, 1);
        const int atCancel = slices;
        QTest::qWait(50);
        QCOMPARE(slices, atCancel);
    }
};

QTEST_MAIN(tst_SlicedProgress)
#include "tst_slicedprogress.moc"
