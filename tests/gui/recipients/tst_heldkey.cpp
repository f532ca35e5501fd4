// A key held down in a real X session: the server repeats it, and one
// press of Delete or Insert must still act once.
#include "MainWindowFixture.h"
#include "ModalDriver.h"
#include "gui/recipients/RecipientListView.h"
#include "gui/recipients/frmRecipient.h"

#include <QGuiApplication>
#include <QProcess>
#include <QtTest>

namespace {

// Holds a key with the XTEST extension, as a keyboard does: the X server
// repeats it as it repeats a real key.
bool holdKey(const QString& key, WId window, int ms)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"),
                  {"windowfocus", "--sync", QString::number(window), "keydown", key, "sleep", QString::number(ms / 1000.0),
                   "keyup", key});
    if (!xdotool.waitForStarted(5000))
        return false;
    // The window goes on handling its events while the key is held.
    if (!QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 20000))
        return false;
    QTest::qWait(200);
    return xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

} // namespace

class tst_HeldKey : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server (run through tests/servers/with_xvfb.sh)");
    }

    void heldDeleteRemovesOneRow()
    {
        MainWindowFixture f;
        for (int i = 1; i <= 10; ++i)
            f.window->AddToRecipientList(QStringLiteral("m%1@example.org").arg(i), "M", "Lee");
        f.control<QTabWidget>("tabMail")->setCurrentIndex(frmMain::RecipientsPage);
        f.window->recipientList()->select(5);
        f.window->activateWindow();
        f.control<RecipientListView>("lstvwRecipients")->setFocus();
        QVERIFY(holdKey("Delete", f.window->winId(), 1500));
        QCOMPARE(f.window->recipientList()->count(), 9);
        QVERIFY(f.window->recipientList()->at(5).email != "m5@example.org");
        // And a second press acts again.
        QVERIFY(holdKey("Delete", f.window->winId(), 100));
        QCOMPARE(f.window->recipientList()->count(), 8);
    }

    void heldInsertOpensOneDialog()
    {
        MainWindowFixture f;
        f.window->AddToRecipientList("m1@example.org", "M", "Lee");
        f.control<QTabWidget>("tabMail")->setCurrentIndex(frmMain::RecipientsPage);
        f.window->activateWindow();
        f.control<RecipientListView>("lstvwRecipients")->setFocus();
        ModalDriver cancel([](QWidget* modal) { modal->close(); });
        QVERIFY(holdKey("Insert", f.window->winId(), 1500));
        QCOMPARE(cancel.shown(), 1);
        QCOMPARE(f.window->recipientList()->count(), 1);
    }
};

QTEST_MAIN(tst_HeldKey)
#include "tst_heldkey.moc"
