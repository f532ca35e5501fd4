#include "gui/common/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <climits>

class tst_MessageBox : public QObject
{
    Q_OBJECT

private slots:
    // Every button of a box answers to Alt and a letter, no two to the same.
    void buttonsGetAccessKeysOfTheirOwn_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("earlier version") << QStringList{"Send to the 3 Who Have Not", "Send to Everyone", "Cancel"}
                                         << QStringList{"&Send to the 3 Who Have Not", "S&end to Everyone", "&Cancel"};
        QTest::newRow("a key given is kept and avoided") << QStringList{"Let It Go", "&Let Me Think", "Cancel"}
                                                        << QStringList{"L&et It Go", "&Let Me Think", "&Cancel"};
        QTest::newRow("key later in the text") << QStringList{"Send &Again", "Cancel"}
                                               << QStringList{"Send &Again", "&Cancel"};
        QTest::newRow("same first letters") << QStringList{"Go On Without a Record", "Go Back", "Go"}
                                            << QStringList{"&Go On Without a Record", "G&o Back", "Go"};
        QTest::newRow("an ampersand shown is no key") << QStringList{"R&&D List", "Cancel"}
                                                     << QStringList{"&R&&D List", "&Cancel"};
        QTest::newRow("empty stays empty") << QStringList{"Add", ""} << QStringList{"&Add", ""};
    }

    void buttonsGetAccessKeysOfTheirOwn()
    {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, shown);
        QCOMPARE(MessageBox::withAccessKeys(texts), shown);
    }

    // The tests' hooks capture local variables by reference, so a hook left in place would point
    // at variables that are gone. QtTest calls this after a failed test too.
    void cleanup()
    {
        MessageBox::setObserver({});
        MessageBox::setHelpOpener({});
    }

    void errorPrompt_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("prompt");

        // A number that is not negative gets a blank where the minus sign would stand: 53 gives
        // "Error", two blanks and "53", while -2147221504 gives one blank and the minus.
        QTest::newRow("positive: two blanks") << 53 << "Vardelo" << "File not found"
                                              << "Error  53 occurred in Vardelo:\rFile not found!";
        QTest::newRow("zero: two blanks") << 0 << "Vardelo" << "Nothing" << "Error  0 occurred in Vardelo:\rNothing!";
        QTest::newRow("negative: one blank and minus") << -2147221504 << "Component" << "Failed"
                                                       << "Error -2147221504 occurred in Component:\rFailed!";
        QTest::newRow("largest") << INT_MAX << "S" << "D" << "Error  2147483647 occurred in S:\rD!";
        // The smallest int has no positive counterpart in 32 bits, so forming the text by negating
        // the number would overflow here.
        QTest::newRow("smallest") << INT_MIN << "S" << "D" << "Error -2147483648 occurred in S:\rD!";
        // An empty source or description is left empty: the colon, the line break and the
        // exclamation mark stay where they are.
        QTest::newRow("empty source") << 75 << "" << "Path/File access error"
                                      << "Error  75 occurred in :\rPath/File access error!";
        QTest::newRow("empty description") << 57 << "Vardelo" << "" << "Error  57 occurred in Vardelo:\r!";
        // Blanks and line feeds inside the description are neither trimmed nor changed, and the
        // exclamation mark follows the last blank directly.
        QTest::newRow("description kept as it is") << 5 << "a:b" << "  two  blanks, and a line\nbreak  "
                                                   << "Error  5 occurred in a:b:\r  two  blanks, and a line\nbreak  !";
    }

    void errorPrompt()
    {
        QFETCH(int, number);
        QFETCH(QString, source);
        QFETCH(QString, description);
        QFETCH(QString, prompt);

        ErrorRecord error;
        error.number = number;
        error.source = source;
        error.description = description;
        QCOMPARE(MessageBox::errorPrompt(error), prompt);
        // A lone carriage return separates the lines: no line feed after it.
        QVERIFY(!MessageBox::errorPrompt(error).contains(QStringLiteral("\r\n")));
    }

    void reportErrorAndShowWarningBoxes()
    {
        QList<MessageBox::Shown> shown;
        // With an observer set, both calls below return without anyone pressing OK.
        MessageBox::setObserver([&](const MessageBox::Shown& box) { shown.append(box); });

        // The last two values are the help file and the help context, which must arrive unchanged
        // in the box data.
        ErrorRecord error{53, QStringLiteral("Vardelo"), QStringLiteral("File not found"),
                          QStringLiteral("/x/Vardelo.HLP"), 42};
        MessageBox::ReportError(nullptr, error);
        MessageBox::ShowWarning(nullptr, QStringLiteral("There is no message text to send."));

        QCOMPARE(shown.size(), 2);
        // Errors and warnings differ in title as well as icon: "VardeloError" with Critical here,
        // plain "Vardelo" with Warning below.
        QCOMPARE(shown[0].title, QStringLiteral("VardeloError"));
        QCOMPARE(shown[0].icon, QMessageBox::Critical);
        QCOMPARE(shown[0].text, QStringLiteral("Error  53 occurred in Vardelo:\rFile not found!"));
        QCOMPARE(shown[0].helpFile, QStringLiteral("/x/Vardelo.HLP"));
        QCOMPARE(shown[0].helpContext, 42);
        QCOMPARE(shown[1].title, QStringLiteral("Vardelo"));
        QCOMPARE(shown[1].icon, QMessageBox::Warning);
        QCOMPARE(shown[1].text, QStringLiteral("There is no message text to send."));
        QVERIFY(shown[1].helpFile.isEmpty());
    }

    void builtBoxHasOneOkButton()
    {
        // The fourth and fifth values are the help file, empty here, and the context; with no file
        // the box has OK as its only button.
        const auto box = MessageBox::build(nullptr, MessageBox::Shown{QMessageBox::Critical, "VardeloError",
                                                                      "Error  53 occurred in X:\rGone!", {}, 0, {}});
        QCOMPARE(box->windowTitle(), QStringLiteral("VardeloError"));
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QCOMPARE(box->buttons().size(), 1);
        QCOMPARE(box->standardButtons(), QMessageBox::Ok);
        // The carriage return shows as a line break.
        QCOMPARE(box->text(), QStringLiteral("Error  53 occurred in X:\nGone!"));
    }

    void helpButtonOnlyWithHelpFileAndViewer()
    {
        const MessageBox::Shown withHelp{QMessageBox::Critical, "VardeloError", "E", "/x/Vardelo.HLP", 7, {}};
        // A help file alone is not enough: without an opener there would be nothing for the button
        // to call.
        QCOMPARE(MessageBox::build(nullptr, withHelp)->buttons().size(), 1); // no viewer yet

        QString openedFile;
        // Starts at -1 so that the 7 compared below can only have come through the opener.
        int openedContext = -1;
        MessageBox::setHelpOpener([&](const QString& file, std::int32_t context) {
            openedFile = file;
            openedContext = context;
        });
        // The box is built anew, as the buttons are chosen in build() from the opener set at that
        // moment.
        const auto box = MessageBox::build(nullptr, withHelp);
        QCOMPARE(box->buttons().size(), 2);
        QAbstractButton* help = box->button(QMessageBox::Help);
        QVERIFY(help);
        // show() returns at once, unlike exec(), so the test can click Help itself.
        box->show();
        help->click();
        QCOMPARE(openedFile, QStringLiteral("/x/Vardelo.HLP"));
        QCOMPARE(openedContext, 7);
        // By default a click on a standard button closes a QMessageBox, so Help needs its own
        // handling to leave the error readable.
        QVERIFY2(box->isVisible(), "Help keeps the box open");

        // The other half of the rule: the opener is set and the context is 7, but without a file
        // there is still no Help button.
        const MessageBox::Shown withoutFile{QMessageBox::Critical, "VardeloError", "E", {}, 7, {}};
        QCOMPARE(MessageBox::build(nullptr, withoutFile)->buttons().size(), 1);
    }

    void realBoxIsModalAndReturnsOnOk()
    {
        QString title;
        QString text;
        bool modal = false;
        QTimer closer;
        QDeadlineTimer deadline(10000);
        // ShowWarning() blocks in its own event loop, so the box can only be read and closed from
        // a timer that runs inside that loop.
        connect(&closer, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                if (deadline.hasExpired())
                    qFatal("no modal box appeared");
                return;
            }
            // The values are copied out before the click, since the box may be gone once
            // ShowWarning() returns.
            title = box->windowTitle();
            text = box->text();
            modal = box->isModal();
            box->button(QMessageBox::Ok)->click();
        });
        // Must start before the blocking call below. It fires every 20 ms until a modal box is
        // found or 10 seconds have passed.
        closer.start(20);
        MessageBox::ShowWarning(nullptr, QStringLiteral("Please specify your E-Mail address."));
        closer.stop();
        QCOMPARE(title, QStringLiteral("Vardelo"));
        QCOMPARE(text, QStringLiteral("Please specify your E-Mail address."));
        QVERIFY(modal);
    }
};

QTEST_MAIN(tst_MessageBox)
#include "tst_messagebox.moc"
