// Signing in with an account, in the real window against a mock
// authorization server and aiosmtpd, which checks each token with it; the
// browser is a handler that follows the link and gives the consent.
#include "gui/app/frmMain.h"
#include "gui/common/MessageBox.h"
#include "gui/sending/ResumeDialog.h"
#include "gui/settings/AccountAccess.h"
#include "gui/settings/SecurityDialog.h"
#include "gui/settings/SignInWindow.h"
#include "core/settings/Settings.h"
#include "servers/AioSmtpd.h"
#include "servers/OAuthMock.h"
#include "ModalDriver.h"
#include "TestEnvironment.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace {

const QString account = QStringLiteral("ann@example.org");

// A mock service, a server that checks tokens with it and closes each
// connection after one message (so that every message signs in anew), and
// the program's settings for both.
struct Setup
{
    // passwordsOnly: the server offers PLAIN and LOGIN, no token sign-in.
    explicit Setup(int tokenLifetime, bool passwordsOnly = false)
        : oauth(tokenLifetime)
    {
        started = oauth.port() != 0
            && smtp.start(passwordsOnly ? QStringList{"--user", account, "--password", "secret", "--passwords-only"}
                                        : QStringList{"--user", account, "--token-check", oauth.url("/check"),
                                                      "--close-after-message", "--auth-log", logDir.filePath("auth.log")});
        Settings settings;
        settings.email = account;
        settings.server = QStringLiteral("127.0.0.1");
        settings.port = QString::number(smtp.port());
        settings.signInUser = account;
        settings.account = AccountSettings{AccountSettings::Method::Other, oauth.url("/authorize"), oauth.url("/token"),
                                           oauth.url("/devicecode"), "https://outlook.office.com/SMTP.Send offline_access",
                                           "vardelo-test"};
        // A message every 1.5 seconds: tokens of a few seconds run out
        // mid-batch (renewed with half their life left, room enough for a
        // loaded machine to sign in with them).
        settings.sending = SendingOptions{false, 40, SendingOptions::Per::Minute, 0, false};
        settings.save();
    }

    // Who received how many messages, as Python's parser reads them.
    QHash<QString, int> received() const
    {
        QHash<QString, int> counts;
        for (const QJsonObject& message : smtp.parsedMessages())
            ++counts[message["to"].toArray()[0].toArray()[1].toString()];
        return counts;
    }
    // Each sign-in the server saw: "MECHANISM user token".
    QStringList signIns() const
    {
        QFile log(logDir.filePath("auth.log"));
        return log.open(QIODevice::ReadOnly) ? QString::fromLatin1(log.readAll()).split('\n', Qt::SkipEmptyParts) : QStringList();
    }

    OAuthMock oauth;
    AioSmtpd smtp;
    QTemporaryDir logDir;
    bool started = false;
};

struct Program
{
    explicit Program(int recipients)
        : window((TestEnvironment::skipSenderCheck(), std::make_unique<frmMain>()))
    {
        window->setProcessEnder([] {});
        MessageBox::setObserver([this](const MessageBox::Shown& box) { boxes << box.text; });
        window->show();
        window->findChild<QLineEdit*>("txtSubject")->setText("Rehearsal");
        window->findChild<QTextEdit*>("rtxtBody")->setPlainText("Dear {First Name},\nsee you on Friday.");
        window->recipientList()->clear();
        for (int i = 1; i <= recipients; ++i)
            window->AddToRecipientList(QStringLiteral("m%1@example.org").arg(i), QStringLiteral("M%1").arg(i), "Choir");
    }
    ~Program()
    {
        MessageBox::setObserver({});
        window->OnExit();
    }
    QPushButton* button(const char* name) { return window->findChild<QPushButton*>(QString::fromLatin1(name)); }
    bool idle() { return button("cmdSend")->isEnabled() && !window->batch()->isRunning(); }

    std::unique_ptr<frmMain> window;
    QStringList boxes;
};

// The browser the program opens: it follows the link and consents, and
// counts how often it was opened.
struct UsersBrowser
{
    UsersBrowser()
    {
        SignInWindow::setBrowser([this](const QUrl& address) {
            ++opened;
            browser.open(address);
        });
    }
    ~UsersBrowser() { SignInWindow::setBrowser({}); }

    TestBrowser browser;
    int opened = 0;
};

// Every file under the program's home and settings that holds one of the tokens.
QStringList filesHolding(const QStringList& tokens)
{
    QStringList found;
    for (const QString& root : {QDir::homePath(), QFileInfo(SettingsStore::fileName()).absolutePath()}) {
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray content = file.readAll();
            for (const QString& token : tokens)
                if (!token.isEmpty() && content.contains(token.toLatin1()))
                    found << file.fileName();
        }
    }
    return found;
}

} // namespace

class tst_AccountSending : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        TestEnvironment::clearSettings();
        TestEnvironment::forgetBatches();
    }
    void cleanup() { SignInWindow::setBrowser({}); }

    // Signed in through the browser, a batch whose tokens expire while it
    // runs: each new connection signs in with a renewed, live token, every
    // recipient has one message, and no token reaches a file.
    void signInAndBatch()
    {
        Setup setup(8);
        QVERIFY(setup.started);
        UsersBrowser browser;
        const int& opened = browser.opened;
        QStringList tokens;
        {
            Program program(5);
            program.button("cmdSend")->click();
            QVERIFY(QTest::qWaitFor([&] { return program.idle(); }, 60000));
            QCOMPARE(opened, 1);
            QVERIFY2(program.boxes.isEmpty(), qPrintable(program.boxes.join('\n')));
            const QHash<QString, int> received = setup.received();
            QCOMPARE(received.size(), 5);
            for (int count : received)
                QCOMPARE(count, 1);
            const QStringList signIns = setup.signIns();
            QCOMPARE(signIns.size(), 5);
            for (const QString& line : signIns) {
                QVERIFY2(line.startsWith("OAUTHBEARER " + account + " "), qPrintable(line));
                tokens << line.section(' ', 2);
            }
            tokens.removeDuplicates();
            QVERIFY2(tokens.size() >= 2, qPrintable(tokens.join(' '))); // renewed on the way
            QVERIFY(program.window->statusLog()->count() > 0);
            tokens << program.window->accountAccess().tokens()->refreshToken();
        }
        // Started again: with a keyring the refresh token kept there signs
        // in without the browser; without one, the browser opens again.
        {
            Program again(1);
            again.window->recipientList()->clear();
            again.window->AddToRecipientList("late@example.org", "Late", "Choir");
            again.button("cmdSend")->click();
            QVERIFY(QTest::qWaitFor([&] { return setup.received().value("late@example.org") == 1 && again.idle(); }, 30000));
            QCOMPARE(opened, qEnvironmentVariableIsSet("VARDELO_KEYRING") ? 1 : 2);
            tokens << again.window->accountAccess().tokens()->accessToken();
        }
        QCOMPARE(filesHolding(tokens), QStringList());
    }

    // An account sign-in chosen for a server that takes passwords only: the
    // box says what is wrong, and does not invite a Send that would fail
    // the same way. Nothing goes out.
    void serverWithoutTokenSignIn()
    {
        Setup setup(600, true);
        QVERIFY(setup.started);
        UsersBrowser browser;
        Program program(3);
        program.button("cmdSend")->click();
        QVERIFY(QTest::qWaitFor([&] { return program.idle(); }, 60000));
        QTRY_COMPARE(program.boxes.size(), 1);
        const QString box = program.boxes[0];
        QVERIFY2(box.startsWith("Sending stopped: the sign-in could not be made.")
                     && box.contains("does not offer a sign-in with an account's token (OAUTHBEARER or XOAUTH2); it offers only")
                     && box.contains("Choose the password sign-in under Security...") && !box.contains("Press Send"),
                 qPrintable(box + "\n" + [&] {
                     QStringList log;
                     for (int i = 0; i < program.window->statusLog()->count(); ++i)
                         log << program.window->statusLog()->line(i);
                     return log.join('\n');
                 }()));
        QVERIFY(setup.received().isEmpty());
    }

    // The refresh token revoked mid-batch: the batch stops saying to sign in
    // again; Send signs in anew in the browser and Continue sends the rest,
    // each recipient once.
    void revokedThenSignInAgainAndContinue()
    {
        Setup setup(8);
        QVERIFY(setup.started);
        UsersBrowser browser;
        const int& opened = browser.opened;
        Program program(6);
        program.button("cmdSend")->click();
        QVERIFY(QTest::qWaitFor([&] { return setup.received().size() >= 2; }, 30000));
        setup.oauth.revoke(program.window->accountAccess().tokens()->refreshToken());
        QVERIFY(QTest::qWaitFor([&] { return program.idle(); }, 30000));
        const int before = static_cast<int>(setup.received().size());
        QVERIFY2(before < 6, qPrintable(QString::number(before)));
        const QString expired = QStringLiteral("Your account sign-in has expired or was revoked. Press Send to sign in again.");
        QTRY_VERIFY2(program.boxes.join('\n').contains(expired), qPrintable(program.boxes.join('\n')));
        // One way on, shown once: sign in again with Send.
        QVERIFY2(!program.boxes.join('\n').contains("Press Send to go on"), qPrintable(program.boxes.join('\n')));
        bool logged = false;
        for (int i = 0; i < program.window->statusLog()->count(); ++i)
            logged = logged || program.window->statusLog()->line(i).contains(expired);
        QVERIFY(logged);

        ModalDriver driver([](QWidget* modal) {
            if (auto* resume = qobject_cast<ResumeDialog*>(modal))
                resume->cmdContinue->click();
        });
        program.button("cmdSend")->click();
        const bool done = QTest::qWaitFor([&] { return setup.received().size() == 6 && program.idle(); }, 60000);
        QStringList log;
        for (int i = 0; i < program.window->statusLog()->count(); ++i)
            log << program.window->statusLog()->line(i);
        QVERIFY2(done, qPrintable(log.join('\n') + "\n" + program.boxes.join('\n') + "\nmodal windows: " + QString::number(driver.shown())));
        QCOMPARE(opened, 2);
        for (int count : setup.received())
            QCOMPARE(count, 1);
    }

    // An access token taken back at the service while it had time left:
    // the server refuses it, the batch renews it once and sends to the same
    // recipient again; nobody is missed or mailed twice.
    void refusedTokenRenewedOnce()
    {
        Setup setup(3600);
        QVERIFY(setup.started);
        UsersBrowser browser;
        Program program(4);
        program.button("cmdSend")->click();
        QVERIFY(QTest::qWaitFor([&] { return setup.received().size() >= 2; }, 30000));
        const QString takenBack = program.window->accountAccess().tokens()->accessToken();
        QCOMPARE(setup.oauth.post("/revoke-access", "token=" + QUrl::toPercentEncoding(takenBack)), 200);
        QVERIFY(QTest::qWaitFor([&] { return setup.received().size() == 4 && program.idle(); }, 30000));
        for (int count : setup.received())
            QCOMPARE(count, 1);
        QCOMPARE(browser.opened, 1);
        const QStringList signIns = setup.signIns();
        // Each message signs in on a connection of its own: twice accepted,
        // once refused, then the renewed token for the last two.
        QCOMPARE(signIns.size(), 5);
        QCOMPARE(signIns.filter(" " + takenBack).size(), 3);
        QVERIFY(!setup.oauth.live(takenBack));
        QVERIFY(setup.oauth.live(signIns.constLast().section(' ', 2)));
        QTest::qWait(300); // a box would come queued
        QVERIFY2(program.boxes.isEmpty(), qPrintable(program.boxes.join('\n')));
    }

    // Test Connection signs in as a batch would, in the browser, and the
    // server takes the token.
    void testConnectionSignsIn()
    {
        Setup setup(3600);
        QVERIFY(setup.started);
        TestBrowser browser;
        SignInWindow::setBrowser([&](const QUrl& address) { browser.open(address); });
        AccountAccess access;
        SecurityDialog dialog;
        dialog.setServer("127.0.0.1");
        dialog.setPort(QString::number(setup.smtp.port()));
        dialog.setSignIn(account, "");
        dialog.setAccount(Settings::load().account);
        dialog.setAccountTokenSource([&](const OAuthProvider& provider, const QString& clientId) {
            return access.accessToken(&dialog, provider, clientId, {}, account);
        });
        dialog.cmdTestConnection->click();
        QTRY_VERIFY_WITH_TIMEOUT(dialog.txtTestResult->toPlainText().contains("Sign-in: accepted"), 20000);
        QVERIFY(dialog.txtTestResult->toPlainText().startsWith("The connection works."));
        QCOMPARE(setup.signIns().size(), 1);
        QVERIFY(setup.oauth.live(setup.signIns()[0].section(' ', 2)));

        // A token the service never issued is refused by the server.
        dialog.setAccountTokenSource([](const OAuthProvider&, const QString&) { return std::optional<QString>("forged-token"); });
        dialog.cmdTestConnection->click();
        QTRY_VERIFY_WITH_TIMEOUT(dialog.txtTestResult->toPlainText().startsWith("The connection failed"), 20000);
        QVERIFY2(dialog.txtTestResult->toPlainText().contains("invalid_token"), qPrintable(dialog.txtTestResult->toPlainText()));
        QCOMPARE(setup.signIns().size(), 2);
        QVERIFY(setup.signIns()[1].endsWith(" forged-token"));
    }

    // Cancel in the browser window sends nothing and says nothing more; a
    // sign-in with a code instead, entered on "another device", sends.
    void cancelAndCode()
    {
        Setup setup(3600);
        QVERIFY(setup.started);
        SignInWindow::setBrowser([](const QUrl&) {}); // no browser opens
        Program program(2);
        {
            ModalDriver driver([](QWidget* modal) {
                if (auto* window = qobject_cast<SignInWindow*>(modal)) {
                    QVERIFY(window->lblInstruction->text().contains("Finish signing in in your browser"));
                    QVERIFY(window->txtLink->text().startsWith(QStringLiteral("http://127.0.0.1:")));
                    window->cmdCancel->click();
                }
            });
            program.button("cmdSend")->click();
            QVERIFY(QTest::qWaitFor([&] { return driver.shown() > 0 && program.idle(); }, 20000));
        }
        QVERIFY(program.boxes.isEmpty());
        QCOMPARE(setup.received().size(), 0);

        QString code;
        ModalDriver driver([&](QWidget* modal) {
            if (auto* window = qobject_cast<SignInWindow*>(modal)) {
                window->cmdUseCode->click();
                QTimer::singleShot(0, window, [window, &code, &setup] {
                    if (!QTest::qWaitFor([&] { return window->lblInstruction->text().contains("enter the code"); }, 10000))
                        return;
                    code = QRegularExpression("enter the code (\\w+)").match(window->lblInstruction->text()).captured(1);
                    setup.oauth.post("/device", "user_code=" + code.toLatin1());
                });
            }
        });
        program.button("cmdSend")->click();
        QVERIFY(QTest::qWaitFor([&] { return setup.received().size() == 2 && program.idle(); }, 30000));
        QVERIFY(!code.isEmpty());
    }
};

QTEST_MAIN(tst_AccountSending)
#include "tst_accountsending.moc"
