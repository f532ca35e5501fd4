// Windows and dialogs open whole on the screen's usable area, wherever
// their owner stands.
#include "gui/common/WindowPlacement.h"
#include "TestEnvironment.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

class tst_WindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    // A dialog centred over an owner near an edge of the screen, or larger
    // than the screen, is moved (and shrunk) onto it; one that fits where
    // it is stays centred.
    void dialogsStayOnScreen_data()
    {
        QTest::addColumn<QPoint>("ownerCorner"); // from the screen's top left; negative: from its bottom right
        QTest::addColumn<QSize>("dialog");
        QTest::addColumn<bool>("centred");
        QTest::newRow("owner in the middle") << QPoint(100, 100) << QSize(200, 100) << true;
        QTest::newRow("owner at the bottom right") << QPoint(-150, -100) << QSize(400, 300) << false;
        QTest::newRow("owner at the top left, off the screen") << QPoint(-5000, -5000) << QSize(400, 300) << false;
        QTest::newRow("dialog taller than the screen") << QPoint(0, 0) << QSize(300, 5000) << false;
    }
    void dialogsStayOnScreen()
    {
        QFETCH(QPoint, ownerCorner);
        QFETCH(QSize, dialog);
        QFETCH(bool, centred);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget owner;
        owner.resize(400, 300);
        QPoint at = ownerCorner;
        if (ownerCorner == QPoint(-150, -100))
            at = area.bottomRight() - QPoint(150, 100);
        owner.move(at);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        QDialog box(&owner);
        box.resize(dialog);
        WindowPlacement::centreOnWindow(box, &owner);
        QVERIFY2(area.contains(box.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                   .arg(box.frameGeometry().x())
                                                                   .arg(box.frameGeometry().y())
                                                                   .arg(box.frameGeometry().width())
                                                                   .arg(box.frameGeometry().height())));
        if (centred)
            QCOMPARE(box.frameGeometry().center(), owner.frameGeometry().center());
    }

    // A kept position is used only where the title bar can be reached.
    void reachableWhereTheTitleBarIsOnAScreen_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<bool>("reachable");
        QTest::newRow("on the first screen") << QRect(100, 100, 600, 400) << true;
        QTest::newRow("on the second screen") << QRect(1400, 200, 600, 400) << true;
        QTest::newRow("mostly past the right edge") << QRect(2480, 100, 600, 400) << true;
        QTest::newRow("only a sliver past the right edge") << QRect(2540, 100, 600, 400) << false;
        QTest::newRow("title bar above the screens") << QRect(100, -390, 600, 400) << false;
        QTest::newRow("below the screens") << QRect(100, 1200, 600, 400) << false;
        QTest::newRow("where a screen was unplugged") << QRect(-1800, 100, 600, 400) << false;
        QTest::newRow("in the gap beside the shorter screen") << QRect(100, 850, 600, 400) << false;
    }
    void reachableWhereTheTitleBarIsOnAScreen()
    {
        QFETCH(QRect, frame);
        QFETCH(bool, reachable);
        // A 1280 x 800 screen beside a 1320 x 1024 one.
        const QList<QRect> screens{QRect(0, 0, 1280, 800), QRect(1280, 0, 1320, 1024)};
        QCOMPARE(WindowPlacement::reachable(frame, screens), reachable);
    }
};

QTEST_MAIN(tst_WindowPlacement)
#include "tst_windowplacement.moc"
