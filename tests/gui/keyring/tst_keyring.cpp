// Run twice by CTest: inside a private D-Bus session with an unlocked
// Secret Service (VARDELO_KEYRING=1), and with no keyring at all.
#include "gui/common/PasswordPrompt.h"
#include "gui/keyring/PasswordStore.h"
#include "core/settings/SettingsStore.h"
#include "gui/settings/SecurityDialog.h"
#include "gui/keyring/TokenSecretStore.h"
#include "MainWindowFixture.h"
#include "ModalDriver.h"
#include "TestEnvironment.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QtTest>

#include <qt6keychain/keychain.h>

// Checks the password store and the token secret store with a live keyring and without one, the
// environment variable deciding which expectations hold. The tests that call the stores directly
// pass no parent widget; the last one goes through the main window, its security dialog and a
// send. A test that does not concern the present run returns early and so counts as passed, not
// skipped. Passwords written to the keyring are removed again by the test that wrote them, while
// the token secret stays there.
class tst_Keyring : public QObject
{
    Q_OBJECT

    bool withKeyring() const { return qEnvironmentVariableIsSet("VARDELO_KEYRING"); }

private slots:
    void roundTrip()
    {
        if (!withKeyring())
            return;
        // Non-ASCII letters, an apostrophe, a comma and double quotes must all come back
        // unchanged.
        const QString password = QStringLiteral("Zoë's s3cret, with \"quotes\"");
        QVERIFY(PasswordStore::write(nullptr, "mail.example.org", "ann", password).ok());
        // Written under "mail.example.org" and read as "MAIL.example.org": the case of the server
        // name must not matter.
        const Result<QString> read = PasswordStore::read(nullptr, "MAIL.example.org", "ann");
        QVERIFY2(read.ok(), qPrintable(read.message()));
        QCOMPARE(read.value(), password);
        // Server and user both belong to the key, so changing either one alone must find nothing.
        QVERIFY(!PasswordStore::read(nullptr, "mail.example.org", "bob").ok());
        QVERIFY(!PasswordStore::read(nullptr, "other.example.org", "ann").ok());
        QVERIFY(PasswordStore::remove(nullptr, "mail.example.org", "ann").ok());
        const Result<QString> gone = PasswordStore::read(nullptr, "mail.example.org", "ann");
        QVERIFY(!gone.ok());
        QVERIFY(!gone.message().isEmpty());
    }

    // The token secret: made once, then the same from the keyring; without
    // a keyring, the reason and no secret.
    void tokenSecretIsMadeOnceAndKept()
    {
        // Nothing clears an older secret first, so this call may make one or find one; the test
        // asks only that the next call gives the same.
        const Result<QByteArray> first = TokenSecretStore::secret(nullptr);
        if (!withKeyring()) {
            QVERIFY(!first);
            QVERIFY(!first.failure().message.isEmpty());
            return;
        }
        // The macro may evaluate its text even when the check passes, so failure() is asked only
        // of a result that failed.
        QVERIFY2(first, qPrintable(first ? QString() : first.failure().message));
        QCOMPARE(first.value().size(), 64);
        const Result<QByteArray> second = TokenSecretStore::secret(nullptr);
        QVERIFY(second);
        QCOMPARE(second.value(), first.value());
        // Asked for as a password, the token's name must read as Missing, not as some other
        // failure, although the secret itself was just handed out.
        QVERIFY(PasswordStore::read(nullptr, "unsubscribe-token", "ann").kind() == Failure::Kind::Missing);
    }

    void keyringFailuresReadAsWords_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("keyringText");
        QTest::addColumn<QString>("expected");
        // This row and the last share the code OtherError and differ only in the text, so
        // describe() has to look at the text to tell them apart.
        QTest::newRow("no collection (a D-Bus path in the keyring's text)")
            << int(QKeychain::OtherError) << "No such secret collection at path: /org/freedesktop/secrets/collection/login"
            << "no unlocked default keyring";
        QTest::newRow("locked or declined") << int(QKeychain::AccessDenied) << "Unlock request denied /org/x"
                                            << "did not allow it";
        QTest::newRow("no keyring service") << int(QKeychain::NoBackendAvailable) << "" << "no keyring service is running";
        QTest::newRow("anything else") << int(QKeychain::OtherError) << "/org/freedesktop/secrets/session/s1 failed"
                                       << "the keyring could not do it";
    }

    void keyringFailuresReadAsWords()
    {
        QFETCH(int, error);
        QFETCH(QString, keyringText);
        QFETCH(QString, expected);
        const QString words = PasswordStore::describe(error, keyringText);
        QVERIFY2(words.contains(expected), qPrintable(words));
        // The keyring's D-Bus paths must not reach the user; three of the four rows put one in.
        QVERIFY2(!words.contains("/org/"), qPrintable(words));
    }

    void withoutKeyringEveryCallSaysWhy()
    {
        if (withKeyring())
            return;
        QElapsedTimer timer;
        timer.start();
        const Result<> written = PasswordStore::write(nullptr, "mail.example.org", "ann", "pw");
        QVERIFY(!written.ok());
        QVERIFY(!written.message().isEmpty());
        QVERIFY(!PasswordStore::read(nullptr, "mail.example.org", "ann").ok());
        // The limit covers the write and the read together, as the timer was started before both.
        QVERIFY2(timer.elapsed() < 5000, "without a keyring the answer comes at once");
    }

    void rememberedPasswordServesTheNextRun()
    {
        TestEnvironment::clearSettings();
        int prompts = 0;
        // Stands in for the prompt in both windows and counts how often a password is asked for.
        PasswordPrompt::setScript([&](const QString&) {
            ++prompts;
            return std::optional<QString>(QStringLiteral("typed-at-send"));
        });
        QString note;
        bool closedAtFirstOk = false;
        {
            // The inner scope destroys the first window before the second is made, so a password
            // found later cannot come from its memory.
            MainWindowFixture f;
            f.control<QLineEdit>("txtSMTPServer")->setText("mail.example.org");
            f.control<QLineEdit>("txtSMTPPort")->setText("587");
            // Set up before the click, because the dialog is modal and has to be driven while it
            // is open.
            ModalDriver driver([&](QWidget* modal) {
                auto* dialog = qobject_cast<SecurityDialog*>(modal);
                dialog->optStartTls->click();
                dialog->setSignIn("ann", "Remembered-Pw1");
                dialog->setRemember(true);
                dialog->accept();
                // With a keyring the first OK closes the dialog. Without one it stays open,
                // unticks the box and shows a note, and a second OK is needed to go on without
                // remembering.
                closedAtFirstOk = !dialog->isVisible();
                if (dialog->isVisible()) {
                    note = dialog->lblRememberNote->text();
                    QVERIFY(!dialog->chkRemember->isChecked());
                    dialog->accept();
                }
            });
            f.control<QPushButton>("cmdSecurity")->click();
            f.window->OnExit();
        }
        QFile settings(SettingsStore::fileName());
        QVERIFY(settings.open(QIODevice::ReadOnly));
        QVERIFY2(!settings.readAll().contains("Remembered-Pw1"), "the password must never reach the settings file");

        // The next run: a fresh window with nothing in memory.
        MainWindowFixture f;
        f.control<QTextEdit>("rtxtBody")->setPlainText("Hi");
        f.window->AddToRecipientList("bob@example.org", "", "");
        f.control<QLineEdit>("txtEmail")->setText("ann@example.org");
        // Sending is where the password is needed: the keyring supplies it with 0 prompts, or the
        // scripted prompt supplies "typed-at-send" once.
        f.control<QPushButton>("cmdSend")->click();
        QCOMPARE(f.transfer->messages.size(), 1);
        QCOMPARE(f.transfer->Security().userName, QStringLiteral("ann"));
        if (withKeyring()) {
            QVERIFY(closedAtFirstOk);
            QCOMPARE(prompts, 0);
            QCOMPARE(f.transfer->Security().password, QStringLiteral("Remembered-Pw1"));
            PasswordStore::remove(nullptr, "mail.example.org", "ann");
        } else {
            QVERIFY(!closedAtFirstOk);
            QVERIFY2(note.contains("cannot be remembered") && note.contains("ask"), qPrintable(note));
            QCOMPARE(prompts, 1);
            QCOMPARE(f.transfer->Security().password, QStringLiteral("typed-at-send"));
        }
        // The script refers to the local counter, so it is taken away before the function ends.
        PasswordPrompt::setScript({});
    }
};

QTEST_MAIN(tst_Keyring)
#include "tst_keyring.moc"
