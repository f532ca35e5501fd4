// Windows and dialogs open whole on the screen's usable area, wherever
// their owner stands.
#include "gui/app/HelpWindow.h"
#include "gui/common/WindowPlacement.h"
#include "gui/recipients/ImportDialog.h"
#include "gui/sending/PreviewDialog.h"
#include "gui/sending/ResumeDialog.h"
#include "TestEnvironment.h"
#include "core/settings/WindowState.h"

#include <functional>
#include <memory>

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

namespace {
using Make = std::function<std::unique_ptr<QWidget>()>;
}
// Lets the factory type be stored in a QVariant, which test data columns need.
Q_DECLARE_METATYPE(Make)

class tst_WindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestEnvironment::clearSettings(); }

    // Dialogs that hold lists or text can be made larger, and open at the
    // size they were left at (never smaller than their contents need).
    void dialogsRememberTheirSize_data()
    {
        QTest::addColumn<Make>("make");
        QTest::newRow("Import") << Make([] {
            const QByteArray bytes = "ann@example.org,Ann\n";
            return std::make_unique<ImportDialog>(QStringLiteral("a.csv"), bytes, QString::fromUtf8(bytes),
                                                  RecipientImport::detect(bytes), nullptr);
        });
        QTest::newRow("Preview") << Make([] {
            PreviewDialog::Source source{[] { return 1; }, [](int) { return QStringLiteral("a@example.org"); },
                                         [](int) { return MessagePreview::Shown{}; }, [](int) {}};
            return std::make_unique<PreviewDialog>(source, 1);
        });
        QTest::newRow("Continue") << Make([] {
            DeliveryJournal::Resumable earlier;
            earlier.batch.total = 3;
            earlier.refused = {QStringLiteral("b@example.org")};
            return std::make_unique<ResumeDialog>(earlier);
        });
        QTest::newRow("Help") << Make([] { return std::make_unique<HelpWindow>(); });
    }
    void dialogsRememberTheirSize()
    {
        QFETCH(Make, make);
        QSize larger;
        {
            const std::unique_ptr<QWidget> first = make();
            first->show();
            QVERIFY(QTest::qWaitForWindowExposed(first.get()));
            QVERIFY(first->maximumSize().width() > first->width() + 100);
            // Another size that still fits the screen.
            const QRect area = first->screen()->availableGeometry();
            larger = (first->size() + QSize(100, 60)).boundedTo(area.size() - QSize(40, 60)).expandedTo(first->size());
            QVERIFY(larger != first->size());
            first->resize(larger);
            first->hide();
        }
        const std::unique_ptr<QWidget> again = make();
        again->show();
        QVERIFY(QTest::qWaitForWindowExposed(again.get()));
        QCOMPARE(again->size(), larger);
        again->hide();

        // A size kept smaller than the contents need is not taken.
        WindowState::saveSize(again->objectName() == QLatin1String("HelpWindow") ? QStringLiteral("Help") : QString::fromLatin1(QTest::currentDataTag()), QSize(20, 10));
        const std::unique_ptr<QWidget> small = make();
        small->show();
        QVERIFY(QTest::qWaitForWindowExposed(small.get()));
        QVERIFY(small->width() >= small->minimumSizeHint().width());
        QVERIFY(small->height() >= small->minimumSizeHint().height());
    }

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
        // No position can make a box 5000 high fit, so it has to be shrunk as well as moved.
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
        // Only this exact value is measured from the bottom right. On an area of 800 x 800 at the
        // origin it becomes 649, 699, so the owner hangs over the edge. The row with -5000, -5000
        // is used as it stands and puts the owner far off the screen.
        if (ownerCorner == QPoint(-150, -100))
            at = area.bottomRight() - QPoint(150, 100);
        owner.move(at);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        QDialog box(&owner);
        // The size is set before centring, because the position depends on it.
        box.resize(dialog);
        WindowPlacement::centreOnWindow(box, &owner);
        QVERIFY2(area.contains(box.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                   .arg(box.frameGeometry().x())
                                                                   .arg(box.frameGeometry().y())
                                                                   .arg(box.frameGeometry().width())
                                                                   .arg(box.frameGeometry().height())));
        // Only a box that fits where it is keeps its owner's centre. Without window frames, an
        // owner of 400 x 300 at 100, 100 has its centre at 299, 249, and the 200 x 100 box lands
        // at 200, 200 with the same centre.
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
        // The screens end at x = 2600, so 120 pixels of the title bar are left to grab, which is
        // enough. The next row starts at 2540 and leaves 60, which is not.
        QTest::newRow("mostly past the right edge") << QRect(2480, 100, 600, 400) << true;
        QTest::newRow("only a sliver past the right edge") << QRect(2540, 100, 600, 400) << false;
        // The lowest 10 rows of this frame are on the screen, but the title bar at its top is not,
        // so overlap alone does not count.
        QTest::newRow("title bar above the screens") << QRect(100, -390, 600, 400) << false;
        QTest::newRow("below the screens") << QRect(100, 1200, 600, 400) << false;
        QTest::newRow("where a screen was unplugged") << QRect(-1800, 100, 600, 400) << false;
        // The first screen ends at y = 800 and the taller one starts at x = 1280, so this frame
        // touches neither. A test against the rectangle around both screens would wrongly accept
        // it.
        QTest::newRow("in the gap beside the shorter screen") << QRect(100, 850, 600, 400) << false;
    }
    void reachableWhereTheTitleBarIsOnAScreen()
    {
        QFETCH(QRect, frame);
        QFETCH(bool, reachable);
        // A 1280 x 800 screen beside a 1320 x 1024 one.
        const QList<QRect> screens{QRect(0, 0, 1280, 800), QRect(1280, 0, 1320, 1024)};
        // The screens are passed in as plain rectangles, so the result does not depend on the
        // monitors of the machine running the test.
        QCOMPARE(WindowPlacement::reachable(frame, screens), reachable);
    }
};

QTEST_MAIN(tst_WindowPlacement)
#include "tst_windowplacement.moc"
