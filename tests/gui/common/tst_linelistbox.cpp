#include "gui/common/LineListBox.h"
#include "core/batch/StatusLogModel.h"

#include <QImage>
#include <QScrollBar>
#include <QtTest>

// The horizontal scroll bar of the status log reaches the end of its widest
// line, and no further than that line needs.
class tst_LineListBox : public QObject
{
    Q_OBJECT

private slots:
    void scrollsToTheEndOfTheWidestLine_data()
    {
        QTest::addColumn<QString>("widest");
        QTest::addColumn<bool>("bold");

        const QString sent = QStringLiteral("Sent to member.4999@example.org (First4999 Last4999)");
        QTest::newRow("plain ASCII") << sent << false;
        QTest::newRow("pairs a font kerns") << QStringLiteral("AVAWAY To Ta Yo Wa LT P. F, fi fl ffi \"AV\" 'A'") << false;
        QTest::newRow("Latin-1 letters") << QStringLiteral("Envoyé à Zoë Brontë (Ångström Ærø Øre) ¿Señor? «ÿ»") << false;
        QTest::newRow("beyond Latin-1") << QStringLiteral("Sent to 陈大文 <chen@example.org> Łódź Ελένη") << false;
        QTest::newRow("bold font") << sent << true;
    }

    void scrollsToTheEndOfTheWidestLine()
    {
        QFETCH(QString, widest);
        QFETCH(bool, bold);

        StatusLogModel model;
        LineListBox box;
        if (bold) {
            QFont font = box.font();
            font.setBold(true);
            font.setPointSize(font.pointSize() + 3);
            box.setFont(font);
        }
        box.setModel(&model);
        box.resize(160, 120);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // Shorter lines around it, added one at a time as the log adds them.
        for (const QString& line : {QStringLiteral("Connecting to 127.0.0.1..."), widest, QStringLiteral("Done!")})
            model.append(line);
        QScrollBar* bar = box.horizontalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        box.scrollToRow(1);

        // Scrolled to the right end, the widest line's last letter shows in
        // full, close to the right edge.
        QWidget* view = box.viewport();
        QTRY_COMPARE(box.firstVisibleRow(), 0);
        const QImage image = view->grab().toImage();
        const QRgb base = box.palette().color(QPalette::Base).rgb();
        const int lineHeight = box.fontMetrics().height() + 2;
        const int top = 3 + lineHeight;
        int rightmost = -1;
        for (int y = top; y < top + lineHeight && y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) != base)
                    rightmost = std::max(rightmost, x);
            }
        }
        QVERIFY2(rightmost >= 0, "the widest line is not painted");
        const int inView = image.width();
        QVERIFY2(rightmost < inView - 1, qPrintable(QStringLiteral("ink at %1 of %2").arg(rightmost).arg(inView)));
        QVERIFY2(rightmost >= inView - 12, qPrintable(QStringLiteral("ink ends at %1 of %2").arg(rightmost).arg(inView)));
    }
};

QTEST_MAIN(tst_LineListBox)
#include "tst_linelistbox.moc"
