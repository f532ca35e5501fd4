// The sign-in window shows what the service sent as it was sent: a code
// or address with markup in it is text, not formatting.
#include "gui/settings/SignInWindow.h"
#include "servers/OAuthMock.h"
#include "TestEnvironment.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

class tst_SignInWindow : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { SignInWindow::setBrowser({}); }

    void codeShownAsSent_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("bold") << "<b>WDJB</b>-MJHT";
        QTest::newRow("a link") << "<a href=\"http://127.0.0.1/\">WDJB</a>";
    }

    void codeShownAsSent()
    {
        QFETCH(QString, code);
        OAuthMock server;
        QVERIFY(server.port());
        QJsonObject merge{{"user_code", code}};
        QVERIFY(server.hostile("/devicecode", "merge", QJsonDocument(merge).toJson(QJsonDocument::Compact)));
        SignInWindow::setBrowser([](const QUrl&) {}); // no browser opens
        SignInWindow window(server.provider(), "vardelo-test");
        QString shown;
        QTimer::singleShot(0, &window, [&] {
            window.cmdUseCode->click();
            if (QTest::qWaitFor([&] { return window.lblInstruction->text().contains("enter the code"); }, 10000)) {
                // What the label puts on the screen, as a screen reader reads it.
                QAccessibleInterface* label = QAccessible::queryAccessibleInterface(window.lblInstruction);
                shown = label ? label->text(QAccessible::Name) : QString();
            }
            window.cmdCancel->click();
        });
        window.run();
        QVERIFY2(shown.contains("enter the code " + code + "."), qPrintable(shown));
    }
};

QTEST_MAIN(tst_SignInWindow)
#include "tst_signinwindow.moc"
