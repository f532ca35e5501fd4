/*
 * Follows the choices made in the Security dialog from its own fields to the main window, and from
 * there to the settings file and to the fixture's transfer object. Some tests build the dialog
 * alone; the others press the window's buttons and let a ModalDriver work the dialog while it is
 * open. Answers for message boxes and password prompts, and the driver itself, have to be in place
 * before the click, because the dialog has come and gone when click() returns. The settings store
 * and the two answer hooks are shared by all tests, so init() and cleanup() put them back around
 * each one.
 */
#include "gui/common/PasswordPrompt.h"
#include "core/settings/SettingsStore.h"
#include "gui/settings/SecurityDialog.h"
#include "MainWindowFixture.h"
#include "ModalDriver.h"
#include "TestEnvironment.h"

#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

namespace {

// A window ready to send to one recipient.
void fillIn(MainWindowFixture& f, const QString& port = QStringLiteral("25"))
{
    // Server name and port matter to the callers: a trusted certificate is looked up by both, and
    // the password prompt has to name the server.
    f.control<QTextEdit>("rtxtBody")->setPlainText("Hi");
    f.window->AddToRecipientList("bob@example.org", "Bob", "Ray");
    f.control<QLineEdit>("txtEmail")->setText("ann@example.org");
    f.control<QLineEdit>("txtSMTPServer")->setText("mail.example.org");
    f.control<QLineEdit>("txtSMTPPort")->setText(port);
}

} // namespace

// Qt Test runs each private slot as a test, except init(), cleanup() and the _data() functions,
// which prepare them.
class tst_Security : public QObject
{
    Q_OBJECT

private slots:
    // Without this, STARTTLS and the user saved by one test through OnExit() would be what the
    // next window starts with, and the checks for "None" and port 25 would fail.
    void init() { TestEnvironment::clearSettings(); }
    void cleanup()
    {
        // Both hooks are static and outlive the test. Several of them capture local variables by
        // reference, so one left behind would reach into a finished function. cleanup() also runs
        // when a check has ended the test early.
        PasswordPrompt::setScript({});
        MessageBox::setAnswerer({});
    }

    void dialogDefaultsAndMasking()
    {
        // The dialog is never shown here; its fields and getters work without that.
        SecurityDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Server Security"));
        QVERIFY(dialog.optNone->isChecked());
        QCOMPARE(dialog.mode(), QStringLiteral("None"));
        QVERIFY(!dialog.chkSignIn->isChecked());
        QVERIFY(!dialog.txtSignInUser->isEnabled());
        QCOMPARE(dialog.txtSignInPassword->echoMode(), QLineEdit::Password);
        QCOMPARE(dialog.user(), QString());
        // Giving a user name and password also ticks the sign-in box, and the tick is what enables
        // the two fields.
        dialog.setSignIn("ann", "secret");
        QVERIFY(dialog.chkSignIn->isChecked());
        QVERIFY(dialog.txtSignInPassword->isEnabled());
        QCOMPARE(dialog.password(), QStringLiteral("secret"));
        dialog.chkSignIn->setChecked(false);
        QCOMPARE(dialog.user(), QString()); // no sign-in, whatever the fields hold
        // The order makes each step a real change from the one before: None to STARTTLS, to
        // SSL/TLS and back to None.
        for (const char* mode : {"STARTTLS", "SSL/TLS", "None"}) {
            dialog.setMode(mode);
            QCOMPARE(dialog.mode(), QString::fromLatin1(mode));
        }
    }

    void portOffer_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("portAfter");
        // How many message boxes the window shows. It tells "asked and declined" (1, port stays
        // 25) from "not asked at all" (0), which leave the same port.
        QTest::addColumn<int>("questions");
        QTest::newRow("STARTTLS on 25, yes") << "25" << "optStartTls" << true << "587" << 1;
        QTest::newRow("SSL/TLS on 25, yes") << "25" << "optSslTls" << true << "465" << 1;
        QTest::newRow("STARTTLS on 25, no") << "25" << "optStartTls" << false << "25" << 1;
        // The answer would be yes if a question came, so an unchanged 2525 together with a count
        // of 0 shows that a port the user picked is left alone.
        QTest::newRow("STARTTLS on 2525: no question") << "2525" << "optStartTls" << true << "2525" << 0;
        QTest::newRow("None on 25: no question") << "25" << "optNone" << true << "25" << 0;
    }

    void portOffer()
    {
        QFETCH(QString, port);
        QFETCH(QString, choice);
        QFETCH(bool, yes);
        QFETCH(QString, portAfter);
        QFETCH(int, questions);
        MainWindowFixture f;
        // The same answer serves whatever box appears; the count checked at the end shows whether
        // one did.
        MessageBox::setAnswerer([&](const MessageBox::Shown&) { return yes; });
        f.control<QLineEdit>("txtSMTPPort")->setText(port);
        // The driver must exist before the button is pressed. A QVERIFY inside the lambda leaves
        // only the lambda, not the test, but still marks the test as failed.
        ModalDriver driver([&](QWidget* modal) {
            auto* dialog = qobject_cast<SecurityDialog*>(modal);
            QVERIFY(dialog);
            dialog->findChild<QRadioButton*>(choice)->click();
            dialog->accept();
        });
        f.control<QPushButton>("cmdSecurity")->click();
        QCOMPARE(driver.shown(), 1);
        QCOMPARE(f.control<QLineEdit>("txtSMTPPort")->text(), portAfter);
        // For example, STARTTLS on 25 with yes gives one question and port 587, while None on 25
        // gives no question and keeps 25.
        QCOMPARE(f.boxes.size(), questions);
        if (questions)
            QCOMPARE(f.boxes[0].icon, QMessageBox::Question);
    }

    // The sign-in method: Automatic shows what it chose on the server (the
    // account only where an application id is there for it) and why, until
    // the user chooses; the password's fields only for a password, the
    // addresses of another service only for it; Test Connection says what
    // is missing.
    void signInMethod_data()
    {
        // A row holds what the dialog is given (server, stored method, application id) and what it
        // must then show (method and reason).
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("why"); // how the reason begins; empty: none shown
        QTest::newRow("Microsoft 365 without an id") << "smtp.office365.com" << "Automatic" << "" << "Password"
                                                     << "Automatic signs in with the password: smtp.office365.com is Microsoft's";
        QTest::newRow("Microsoft 365 with an id") << "smtp.office365.com" << "Automatic" << "abc" << "Microsoft account"
                                                  << "Automatic signs in with your Microsoft account: smtp.office365.com is its server";
        // Capital letters and the dot at the end of a full domain name must not keep the server
        // from being recognised as Microsoft's.
        QTest::newRow("Outlook.com by its name, with an id")
            << "SMTP-Mail.Outlook.com." << "Automatic" << "abc" << "Microsoft account" << "Automatic signs in with your Microsoft account";
        QTest::newRow("Gmail without an id") << "smtp.gmail.com" << "Automatic" << "" << "Password"
                                             << "Automatic signs in with the password: smtp.gmail.com is Google's";
        QTest::newRow("Gmail with an id") << "smtp.gmail.com" << "Automatic" << "abc" << "Google account"
                                          << "Automatic signs in with your Google account";
        QTest::newRow("any other server") << "mail.example.org" << "Automatic" << "" << "Password"
                                          << "Automatic signs in with the password: mail.example.org is not a Microsoft or Google server.";
        // A stored method other than Automatic is taken as it is, so there is no choice to explain
        // and the reason is empty.
        QTest::newRow("a password chosen for Gmail") << "smtp.gmail.com" << "Password" << "" << "Password" << "";
        // An explicit choice holds even without an id; the lack of one is reported by Test
        // Connection further down, not by falling back to the password.
        QTest::newRow("Google chosen without an id") << "smtp.gmail.com" << "Google" << "" << "Google account" << "";
        QTest::newRow("another service") << "mail.example.org" << "Other" << "" << "Other (endpoints)" << "";
    }
    void signInMethod()
    {
        QFETCH(QString, server);
        QFETCH(QString, stored);
        QFETCH(QString, client);
        QFETCH(QString, shown);
        QFETCH(QString, why);
        SecurityDialog dialog;
        dialog.setServer(server);
        dialog.setPort("587");
        dialog.setSignIn("ann@example.org", "");
        // The addresses are on the loopback host, so even a request that was really made would not
        // leave this machine.
        dialog.setAccount(AccountSettings{AccountSettings::methodFromText(stored), "http://127.0.0.1:1/a", "http://127.0.0.1:1/t", "",
                                          "mail offline_access", client});
        QCOMPARE(dialog.cboSignInMethod->currentText(), shown);
        // isVisibleTo() asks whether the label would show if the dialog did. isVisible() would be
        // false for every row, since the dialog is never shown.
        QCOMPARE(dialog.lblSignInChoice->isVisibleTo(&dialog), !why.isEmpty());
        if (!why.isEmpty())
            QVERIFY2(dialog.lblSignInChoice->text().startsWith(why), qPrintable(dialog.lblSignInChoice->text()));
        // One flag drives the next checks: password fields and the application id are enabled in
        // opposite cases, never both together.
        const bool password = shown == "Password";
        QCOMPARE(dialog.txtSignInPassword->isEnabled(), password);
        QCOMPARE(dialog.chkRemember->isEnabled(), password);
        QCOMPARE(dialog.txtClientId->isEnabled(), !password);
        QCOMPARE(dialog.txtTokenAddress->isVisibleTo(&dialog), shown == "Other (endpoints)");
        // What OK keeps is the method shown, never Automatic.
        QCOMPARE(AccountSettings::methodText(dialog.account().method), shown == "Password" ? "Password"
                                                                      : shown.startsWith("Microsoft") ? "Microsoft"
                                                                      : shown.startsWith("Google") ? "Google" : "Other");
        // With the id missing the answer is there as soon as click() returns, so the text can be
        // read without waiting for a network reply.
        if (!password && client.isEmpty()) {
            // No id is built in here: the test says so before connecting.
            dialog.cmdTestConnection->click();
            QVERIFY2(dialog.txtTestResult->toPlainText().contains("needs an application (client) id"),
                     qPrintable(dialog.txtTestResult->toPlainText()));
        }
        // Once the user chooses another, the reason is no longer shown; it
        // comes back with Automatic's choice.
        const int chosen = dialog.cboSignInMethod->currentIndex();
        // Picks an index that surely differs: 0 becomes 1, anything else becomes 0. Setting the
        // current index again would change nothing and send no signal.
        dialog.cboSignInMethod->setCurrentIndex(chosen == 0 ? 1 : 0);
        QVERIFY(!dialog.lblSignInChoice->isVisibleTo(&dialog));
        dialog.cboSignInMethod->setCurrentIndex(chosen);
        // Only the rows that started from Automatic get their reason back; for the others it stays
        // hidden.
        QCOMPARE(dialog.lblSignInChoice->isVisibleTo(&dialog), !why.isEmpty());
    }

    void dialogOpensCentredOnTheWindow()
    {
        MainWindowFixture f;
        // Off the screen's centre, where the whole dialog fits around the
        // window's centre (a dialog is kept whole on the screen).
        const QPoint centre = f.window->screen()->availableGeometry().center() - QPoint(100, 0);
        // move() places the top left corner of the frame, so half the frame's width and height are
        // taken off to bring its middle to the point.
        f.window->move(centre - QPoint(f.window->frameGeometry().width() / 2, f.window->frameGeometry().height() / 2));
        QPoint dialogCentre;
        // The position has to be read while the dialog is open; after close() only the copied
        // point is left to compare.
        ModalDriver driver([&](QWidget* modal) {
            dialogCentre = modal->frameGeometry().center();
            modal->close();
        });
        f.control<QPushButton>("cmdSecurity")->click();
        QCOMPARE(driver.shown(), 1);
        const QPoint windowCentre = f.window->frameGeometry().center();
        // Sums the distances across and down, which leaves room for rounding and small frame
        // differences: 3 and 3 pixels pass, 4 and 3 do not.
        QVERIFY2((dialogCentre - windowCentre).manhattanLength() <= 6,
                 qPrintable(QStringLiteral("%1,%2 vs %3,%4").arg(dialogCentre.x()).arg(dialogCentre.y()).arg(windowCentre.x()).arg(windowCentre.y())));
    }

    void cancelChangesNothing()
    {
        MainWindowFixture f;
        // Yes to everything makes the test strict: if a cancelled dialog still led to the port
        // question, the port would become 465 and the check below would fail.
        MessageBox::setAnswerer([](const MessageBox::Shown&) { return true; });
        ModalDriver driver([](QWidget* modal) {
            auto* dialog = qobject_cast<SecurityDialog*>(modal);
            dialog->optSslTls->click();
            dialog->setSignIn("ann", "pw");
            dialog->reject();
        });
        f.control<QPushButton>("cmdSecurity")->click();
        QCOMPARE(f.control<QLineEdit>("txtSMTPPort")->text(), QStringLiteral("25"));
        // OnExit() writes the options, so what is loaded afterwards shows what the window itself
        // held after the cancel.
        f.window->OnExit();
        QCOMPARE(SettingsStore::loadOptions().security, QStringLiteral("None"));
        QCOMPARE(SettingsStore::loadOptions().signInUser, QString());
    }

    void securityReachesTheEngineAndThePasswordNoFile()
    {
        MainWindowFixture f;
        // On 587 the change to STARTTLS raises no port question, so the test needs no answer for
        // one.
        fillIn(f, "587");
        ModalDriver driver([](QWidget* modal) {
            auto* dialog = qobject_cast<SecurityDialog*>(modal);
            dialog->optStartTls->click();
            dialog->setSignIn("ann", "Secret-Passw0rd");
            dialog->accept();
        });
        f.control<QPushButton>("cmdSecurity")->click();
        f.control<QPushButton>("cmdSend")->click();
        QCOMPARE(f.transfer->messages.size(), 1);
        const SmtpSecurity& security = f.transfer->Security();
        QCOMPARE(security.mode, SmtpSecurity::Mode::StartTls);
        QCOMPARE(security.userName, QStringLiteral("ann"));
        QCOMPARE(security.password, QStringLiteral("Secret-Passw0rd"));

        f.window->OnExit();
        const SettingsStore::Options saved = SettingsStore::loadOptions();
        QCOMPARE(saved.security, QStringLiteral("STARTTLS"));
        QCOMPARE(saved.signInUser, QStringLiteral("ann"));
        QFile file(SettingsStore::fileName());
        // Reads the raw bytes instead of asking SettingsStore, so the password would be found
        // under whatever key it was written.
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        // Finding the user name proves that this is the file just saved; without it, an empty file
        // would pass the checks for the password too.
        QVERIFY(content.contains("ann"));
        QVERIFY2(!content.contains("Secret-Passw0rd"), "the password must never reach the settings file");
        QVERIFY(!content.contains(QByteArray("Secret-Passw0rd").toBase64()));
    }

    void passwordAskedWhenABatchStarts()
    {
        // Saved before the window is built, since the window takes its security mode and user from
        // the stored options; the dialog is not opened in this test.
        SettingsStore::Options options;
        options.security = QStringLiteral("SSL/TLS");
        options.signInUser = QStringLiteral("ann");
        SettingsStore::saveOptions(options);
        MainWindowFixture f;
        fillIn(f, "465");
        QStringList prompts;
        // Empty means the prompt was cancelled. The script captures it by reference, so assigning
        // a value later changes the next answer without a new script.
        std::optional<QString> answer;
        PasswordPrompt::setScript([&](const QString& prompt) {
            prompts << prompt;
            return answer;
        });
        f.control<QPushButton>("cmdSend")->click(); // cancelled: nothing starts
        QCOMPARE(prompts.size(), 1);
        QVERIFY(prompts[0].contains("ann") && prompts[0].contains("mail.example.org"));
        QVERIFY(f.transfer->messages.isEmpty());
        QVERIFY(f.control("cmdSend")->isEnabled());

        answer = QStringLiteral("typed");
        f.control<QPushButton>("cmdSend")->click();
        QCOMPARE(f.transfer->messages.size(), 1);
        QCOMPARE(f.transfer->Security().mode, SmtpSecurity::Mode::ImplicitTls);
        QCOMPARE(f.transfer->Security().password, QStringLiteral("typed"));
        // Lets the first message finish, so that the next click starts a new batch.
        f.transfer->succeed();
        // Kept for the rest of the run: not asked again.
        f.control<QPushButton>("cmdSend")->click();
        // One prompt was cancelled and one answered; the third click added none.
        QCOMPARE(prompts.size(), 2);
    }

    void trustedCertificateGoesToTheEngine()
    {
        // Stored for this server and port together, the same pair fillIn() enters, and as hex
        // text: the engine gets the three bytes 00, ff and 10, the leading zero byte included.
        SettingsStore::setTrustedCertificate("mail.example.org", 465, "00ff10");
        MainWindowFixture f;
        fillIn(f, "465");
        f.control<QPushButton>("cmdSend")->click();
        QCOMPARE(f.transfer->Security().trustedFingerprints, QList<QByteArray>{QByteArray::fromHex("00ff10")});
    }
};

// Creates the QApplication that the widgets need. The moc file is included because the Q_OBJECT
// class is defined in a source file.
QTEST_MAIN(tst_Security)
#include "tst_security.moc"
