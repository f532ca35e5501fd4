// The window with its delivery journal: the question to continue an
// unfinished batch, a journal that cannot be used, the results as CSV,
// and the Sending options.
#include "MainWindowFixture.h"
#include "ModalDriver.h"
#include "ScriptedTransfer.h"
#include "WritesFail.h"
#include "gui/app/frmMain.h"
#include "gui/common/CommonDialog.h"
#include "gui/common/MessageBox.h"
#include "gui/sending/StatusProgress.h"
#include "gui/sending/ResumeDialog.h"
#include "gui/sending/SlicedProgress.h"
#include "smtp/SmtpMessageBuilder.h"
#include "core/batch/SendController.h"
#include "core/recipients/DoNotMailList.h"
#include <QScopeGuard>
#include "core/settings/Settings.h"
#include "core/settings/SettingsStore.h"
#include "gui/settings/SendingDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QTextEdit>
#include <QtTest>

namespace {

struct Fixture : MainWindowFixture
{
    explicit Fixture(bool fresh = true)
        : MainWindowFixture(fresh)
    {
    }
    void fillIn(int rows = 4)
    {
        control<QTextEdit>("rtxtBody")->setPlainText("Practice is on Thursday.");
        control<QLineEdit>("txtSubject")->setText("Choir");
        // The list as the test gives it, not as the last window left it.
        window->recipientList()->clear();
        for (int i = 1; i <= rows; ++i)
            window->AddToRecipientList(QStringLiteral("m%1@example.org").arg(i), QStringLiteral("M%1").arg(i), "Lee");
        control<QLineEdit>("txtEmail")->setText("ann@example.org");
        control<QLineEdit>("txtSMTPServer")->setText("mail.example.org");
        control<QLineEdit>("txtSMTPPort")->setText("2525");
    }
    void send() { control<QPushButton>("cmdSend")->click(); }
    // Two members have it, the third's content is out when Stop comes.
    void stopWithOneUncertain()
    {
        send();
        transfer->succeed();
        transfer->succeed();
        transfer->progress(TransferInput::Connecting);
        transfer->progress(TransferInput::Sending);
        transfer->progress(TransferInput::WritingContent);
        control<QPushButton>("cmdStop")->click();
    }
    QStringList log() const
    {
        QStringList lines;
        for (int i = 0; i < window->statusLog()->count(); ++i)
            lines << window->statusLog()->line(i);
        return lines;
    }
    QStringList sentTo() const
    {
        QStringList out;
        for (const auto& m : transfer->messages)
            out << SmtpMessageBuilder::singleAddress(m.headers.value("To")).value_or(QString());
        return out;
    }
};

} // namespace

class tst_Resume : public QObject
{
    Q_OBJECT

private slots:
    void question_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("sentAfter");
        // The rows follow from stopWithOneUncertain(): m1 and m2 have the message, m3 is uncertain
        // and m4 is untried. Continuing therefore reaches m4 alone, or m3 and m4 when the
        // uncertain one is included.
        QTest::newRow("continue") << "continue" << QStringList{"m4@example.org"};
        QTest::newRow("continue, uncertain too") << "continue+uncertain" << QStringList{"m3@example.org", "m4@example.org"};
        QTest::newRow("start over") << "over"
                                    << QStringList{"m1@example.org", "m2@example.org", "m3@example.org", "m4@example.org"};
        QTest::newRow("cancel") << "cancel" << QStringList{};
    }

    void question()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, sentAfter);
        Fixture f;
        f.fillIn();
        f.stopWithOneUncertain();
        f.transfer->messages.clear();

        QString summary;
        QStringList uncertain;
        ModalDriver driver([&](QWidget* modal) {
            auto* question = qobject_cast<ResumeDialog*>(modal);
            QVERIFY(question);
            summary = question->lblSummary->text();
            for (int i = 0; i < question->lstUncertain->count(); ++i)
                uncertain << question->lstUncertain->item(i)->text();
            question->chkResendUncertain->setChecked(answer.endsWith("+uncertain"));
            (answer.startsWith("continue") ? question->cmdContinue
             : answer == "over"             ? question->cmdStartOver
                                            : question->cmdCancel)
                ->click();
        });
        f.send();
        QCOMPARE(driver.shown(), 1);
        QVERIFY2(summary.contains("went to 2 recipients") && summary.contains("it was stopped")
                     && summary.contains("to the 1 recipient who does not have it yet"),
                 qPrintable(summary));
        QCOMPARE(uncertain, QStringList{"m3@example.org (M3 Lee)"});
        for (int i = 0; i < sentAfter.size(); ++i)
            f.transfer->succeed();
        QCOMPARE(f.sentTo(), sentAfter);
        QCOMPARE(f.control<QPushButton>("cmdSend")->isEnabled(), true);
        if (answer != "cancel") {
            QVERIFY(f.log().contains("Done!"));
            QCOMPARE(f.window->findChild<StatusProgress*>()->text(),
                     QString::fromUtf8(answer == "continue"             ? "Done \u2014 1 sent, 3 passed over"
                                       : answer == "continue+uncertain" ? "Done \u2014 2 sent, 2 passed over"
                                                                        : "Done \u2014 4 sent"));
        }
    }

    // The journal stops recording after the first message (a full disk): the
    // window asks, after the message under way has ended, whether to go on
    // without a record; the answer stops the batch or lets it finish.
    // Halted by a refusal: the question lists the refused recipient, and
    // Continue leaves it alone unless the box is ticked.
    void refusedListedInTheQuestion_data()
    {
        QTest::addColumn<bool>("retry");
        QTest::addColumn<QStringList>("sentAfter");
        // m1 has the message, m2 was refused, and m3 and m4 were not tried because the refusal
        // halted the batch.
        QTest::newRow("left alone") << false << QStringList{"m3@example.org", "m4@example.org"};
        QTest::newRow("tried again") << true << QStringList{"m2@example.org", "m3@example.org", "m4@example.org"};
    }

    void refusedListedInTheQuestion()
    {
        QFETCH(bool, retry);
        QFETCH(QStringList, sentAfter);
        Fixture f;
        f.fillIn();
        f.send();
        f.transfer->succeed();
        f.transfer->progress(TransferInput::Connecting);
        f.transfer->fail(TransferInput::Failure::Refused, 550, "5.1.1", "no such user");
        QVERIFY(f.control<QPushButton>("cmdSend")->isEnabled());
        // The batch says it stopped: on the progress line and in a box.
        QVERIFY2(f.window->findChild<StatusProgress*>()->text().endsWith("stopped: the server refused a recipient"),
                 qPrintable(f.window->findChild<StatusProgress*>()->text()));
        // Then the address the server does not know is offered for the
        // do-not-mail list (not taken up here).
        QTRY_COMPARE(f.boxes.size(), 2);
        QCOMPARE(f.boxes[0].icon, QMessageBox::Warning);
        QVERIFY2(f.boxes[0].text.contains("3 of the 4 recipients have not received") && f.boxes[0].text.contains("Press Send"),
                 qPrintable(f.boxes[0].text));
        QVERIFY2(f.boxes[1].text.startsWith("1 address does not exist."), qPrintable(f.boxes[1].text));
        f.transfer->messages.clear();
        QStringList refused;
        bool offByDefault = false;
        ModalDriver driver([&](QWidget* modal) {
            auto* question = qobject_cast<ResumeDialog*>(modal);
            QVERIFY(question);
            for (int i = 0; i < question->lstRefused->count(); ++i)
                refused << question->lstRefused->item(i)->text();
            offByDefault = !question->chkRetryRefused->isChecked() && question->chkRetryRefused->isVisibleTo(question);
            question->chkRetryRefused->setChecked(retry);
            question->cmdContinue->click();
        });
        f.send();
        QCOMPARE(driver.shown(), 1);
        QCOMPARE(refused, QStringList{"m2@example.org (M2 Lee)"});
        QVERIFY(offByDefault);
        for (int i = 0; i < sentAfter.size(); ++i)
            f.transfer->succeed();
        QCOMPARE(f.sentTo(), sentAfter);
    }

    // Stopped after one of four, a word corrected, Send: the question, and
    // the answer decides who receives the corrected text.
    void earlierVersionQuestion_data()
    {
        // The index of the button chosen in the message box: 0 for the first, 1 for the second,
        // and -1 for Cancel.
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QStringList>("sentAfter");
        QTest::newRow("the 3 who have not") << 0 << QStringList{"m2@example.org", "m3@example.org", "m4@example.org"};
        QTest::newRow("everyone") << 1 << QStringList{"m1@example.org", "m2@example.org", "m3@example.org", "m4@example.org"};
        QTest::newRow("cancel") << -1 << QStringList{};
    }

    void earlierVersionQuestion()
    {
        QFETCH(int, chosen);
        QFETCH(QStringList, sentAfter);
        Fixture f;
        f.fillIn();
        f.send();
        f.transfer->succeed();
        // m2's message was handed over but made no progress before Stop, so it counts as not
        // received. This is why the question speaks of 3 who have not.
        f.control<QPushButton>("cmdStop")->click();
        f.transfer->messages.clear();
        // The changed text is what brings this question. With the text unchanged, Send would open
        // the ResumeDialog instead.
        f.control<QTextEdit>("rtxtBody")->setPlainText("Practice is on Friday.");
        MessageBox::setChooser([chosen](const MessageBox::Shown&) { return chosen; });
        f.send();
        // The chooser is static and outlasts the call, so it is taken away before another box
        // could be answered by it.
        MessageBox::setChooser({});
        QCOMPARE(f.boxes.size(), 1);
        QVERIFY2(f.boxes[0].text.startsWith("1 recipient already received an earlier version of this mailing."),
                 qPrintable(f.boxes[0].text));
        QCOMPARE(f.boxes[0].buttons, (QStringList{"Send to the 3 Who Have Not", "Send to Everyone", "Cancel"}));
        for (int i = 0; i < sentAfter.size(); ++i)
            f.transfer->succeed();
        // "Everyone" includes m1, who then receives the corrected text as a second message.
        QCOMPARE(f.sentTo(), sentAfter);
        QVERIFY(f.control<QPushButton>("cmdSend")->isEnabled());
    }

    // Send again after "Done!" with nothing changed asks before anyone gets
    // a second copy; so does a corrected text once everyone has the first.
    // Enter (the default button) and Cancel send nothing.
    void sendAfterDone_data()
    {
        QTest::addColumn<bool>("corrected");
        QTest::addColumn<QString>("press"); // "enter", "cancel" or the button's index
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<int>("sentAfter");
        const QString again = "All 4 recipients already received this mailing. Send it to them again?";
        const QStringList sendAgain{"Send &Again", "Cancel"};
        QTest::newRow("enter") << false << "enter" << again << sendAgain << 0;
        QTest::newRow("cancel") << false << "cancel" << again << sendAgain << 0;
        QTest::newRow("send again") << false << "0" << again << sendAgain << 4;
        const QString versions = "4 recipients already received an earlier version of this mailing.\n\n"
                                 "Send this version to all of them as well?";
        const QStringList everyone{"Send to Everyone", "Cancel"};
        QTest::newRow("corrected, enter") << true << "enter" << versions << everyone << 0;
        QTest::newRow("corrected, to everyone") << true << "0" << versions << everyone << 4;
    }

    void sendAfterDone()
    {
        QFETCH(bool, corrected);
        QFETCH(QString, press);
        QFETCH(QString, text);
        QFETCH(QStringList, buttons);
        QFETCH(int, sentAfter);
        Fixture f;
        f.fillIn();
        f.send();
        for (int i = 0; i < 4; ++i)
            f.transfer->succeed();
        QVERIFY(f.log().contains("Done!"));
        f.transfer->messages.clear();
        if (corrected)
            f.control<QTextEdit>("rtxtBody")->setPlainText("Practice is on Friday.");
        const auto pressed = [press](const MessageBox::Shown& box) {
            return press == "enter" ? box.defaultButton : press == "cancel" ? int(box.buttons.size()) - 1 : press.toInt();
        };
        MessageBox::setAnswerer([&](const MessageBox::Shown& box) { return pressed(box) == 0; });
        MessageBox::setChooser([&](const MessageBox::Shown& box) {
            const int chosen = pressed(box);
            return chosen + 1 == box.buttons.size() ? -1 : chosen; // the last is Cancel
        });
        f.send();
        MessageBox::setAnswerer({});
        MessageBox::setChooser({});
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(f.boxes[0].text, text);
        QCOMPARE(f.boxes[0].buttons, buttons);
        for (int i = 0; i < sentAfter; ++i)
            f.transfer->succeed();
        QCOMPARE(f.sentTo().size(), sentAfter);
        QVERIFY(f.control<QPushButton>("cmdSend")->isEnabled());
    }

    // A finished batch and a row added since: Continue is offered for the
    // new row alone, and the question does not call what is left refused.
    void rowAddedAfterDone()
    {
        Fixture f;
        f.fillIn();
        f.send();
        for (int i = 0; i < 4; ++i)
            f.transfer->succeed();
        f.transfer->messages.clear();
        f.window->AddToRecipientList("m5@example.org", "M5", "Lee");
        QString summary;
        ModalDriver driver([&](QWidget* modal) {
            auto* question = qobject_cast<ResumeDialog*>(modal);
            QVERIFY(question);
            summary = question->lblSummary->text();
            question->cmdContinue->click();
        });
        f.send();
        QCOMPARE(driver.shown(), 1);
        QVERIFY2(summary.contains("did not finish: the list has recipients it did not reach.")
                     && summary.contains("to the 1 recipient who does not have it yet"),
                 qPrintable(summary));
        f.transfer->succeed();
        QCOMPARE(f.sentTo(), QStringList{"m5@example.org"});
        QCOMPARE(f.window->findChild<StatusProgress*>()->text(), QString::fromUtf8("Done \u2014 1 sent, 4 passed over"));
    }

    // A refusal that says the address does not exist is offered for the
    // do-not-mail list once the batch is done, not while it runs; a policy
    // refusal never is. Taken up, the address is listed with the server's
    // reply and marked on the Recipients page.
    void unknownAddressOffered_data()
    {
        QTest::addColumn<bool>("add");
        QTest::newRow("added") << true;
        QTest::newRow("not now") << false;
    }

    void unknownAddressOffered()
    {
        QFETCH(bool, add);
        Fixture f;
        f.fillIn();
        ModalDriver sending([&](QWidget* modal) {
            auto* dialog = qobject_cast<SendingDialog*>(modal);
            dialog->chkGoOn->setChecked(true);
            dialog->accept();
        });
        f.control<QPushButton>("cmdSending")->click();
        f.send();
        f.transfer->succeed();
        f.transfer->progress(TransferInput::Connecting);
        f.transfer->fail(TransferInput::Failure::Refused, 550, "5.1.1", "<m2@example.org>: Recipient address rejected: User unknown");
        f.transfer->progress(TransferInput::Connecting);
        f.transfer->fail(TransferInput::Failure::Refused, 554, "5.7.1", "<m3@example.org>: Relay access denied");
        QCoreApplication::processEvents();
        QCOMPARE(f.boxes.size(), 0); // nothing asked during the batch
        MessageBox::setAnswerer([add](const MessageBox::Shown&) { return add; });
        f.transfer->succeed();
        QVERIFY(f.log().contains("Done!"));
        QTRY_COMPARE(f.boxes.size(), 1);
        MessageBox::setAnswerer({});
        QVERIFY2(f.boxes[0].text.startsWith("1 address does not exist. Add it to the do-not-mail list?\n\n"
                                            "m2@example.org: 550 5.1.1 <m2@example.org>: Recipient address rejected: User unknown"),
                 qPrintable(f.boxes[0].text));
        QVERIFY(!f.boxes[0].text.contains("m3@example.org"));
        const QList<DoNotMailList::Entry> listed = DoNotMailList(f.window->journal()->database()).entries();
        QCOMPARE(listed.size(), add ? 1 : 0);
        if (add) {
            QCOMPARE(listed[0].email, QStringLiteral("m2@example.org"));
            QCOMPARE(listed[0].reason, DoNotMailList::Reason::Bounced);
            QCOMPARE(listed[0].source, QStringLiteral("550 5.1.1 <m2@example.org>: Recipient address rejected: User unknown"));
        }
        QCOMPARE(f.window->recipientList()->markAt(2) == RecipientListModel::Mark::Listed, add);
    }

    // The progress line is cut to its room, with the whole of it in the
    // tooltip and the accessible description; a wider window shows it whole.
    void progressLineFitsItsRoom()
    {
        Fixture f;
        f.fillIn(20);
        MessageBox::setAnswerer([](const MessageBox::Shown&) { return true; }); // more than ten
        f.send();
        MessageBox::setAnswerer({});
        f.transfer->succeed();
        // The next one's content out when Stop comes: perhaps sent.
        f.transfer->progress(TransferInput::Connecting);
        f.transfer->progress(TransferInput::Sending);
        f.transfer->progress(TransferInput::WritingContent);
        f.control<QPushButton>("cmdStop")->click();
        auto* progress = f.window->findChild<StatusProgress*>();
        auto* label = progress->findChild<QLabel*>("lblProgress");
        const QString whole = progress->text();
        QVERIFY2(whole.endsWith("stopped: you stopped it"), qPrintable(whole));
        QTRY_VERIFY(label->isVisible());
        const auto fits = [label] { return label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(); };
        QVERIFY2(label->text() != whole && label->text().endsWith(QChar(0x2026)) && fits(),
                 qPrintable(label->text() + QStringLiteral(" in %1 px").arg(label->contentsRect().width())));
        QCOMPARE(label->toolTip(), whole);
        QCOMPARE(progress->bar()->accessibleDescription(), whole);
        QCOMPARE(label->accessibleDescription(), whole);
        f.window->resize(1600, f.window->height());
        QTRY_COMPARE(label->text(), whole);
    }

    // Exit, or closing the window, while a batch runs asks first; keeping
    // on sending leaves the batch running.
    void exitAsksWhileSending_data()
    {
        // The four rows pair both ways out, the Exit button and closing the window, with both
        // answers.
        QTest::addColumn<bool>("byClose");
        QTest::addColumn<bool>("stop");
        QTest::newRow("Exit, keep sending") << false << false;
        QTest::newRow("Exit, stop and exit") << false << true;
        QTest::newRow("close, keep sending") << true << false;
        QTest::newRow("close, stop and exit") << true << true;
    }

    void exitAsksWhileSending()
    {
        QFETCH(bool, byClose);
        QFETCH(bool, stop);
        Fixture f;
        f.fillIn();
        f.send();
        f.transfer->succeed();
        MessageBox::setAnswerer([stop](const MessageBox::Shown&) { return stop; });
        if (byClose)
            f.window->close();
        else
            f.control<QPushButton>("cmdExit")->click();
        MessageBox::setAnswerer({});
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(f.boxes[0].text, QStringLiteral("1 of 4 sent so far. Stop sending and exit?"));
        QCOMPARE(f.processEnds, stop ? 1 : 0);
        QCOMPARE(f.window->batch()->isRunning(), !stop);
        QCOMPARE(f.window->isVisible(), !stop || !byClose);
    }

    // Send to more than ten asks once with the count; "Do not ask again"
    // is kept with the options.
    void largeBatchAsksOnce()
    {
        Fixture f;
        // Twelve recipients are over the limit of ten, while the four that fillIn() adds by
        // default stay under it and bring no such question.
        f.fillIn(12);
        MessageBox::setAnswerer([](const MessageBox::Shown&) { return true; });
        // The answerer presses the button and the ticker sets the check box, so both are needed to
        // agree and to turn the question off in one go.
        MessageBox::setTicker([](const MessageBox::Shown&) { return true; });
        f.send();
        MessageBox::setAnswerer({});
        MessageBox::setTicker({});
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(f.boxes[0].text, QStringLiteral("Send to 12 recipients, as fast as the server takes them?"));
        QCOMPARE(f.boxes[0].checkBox, QStringLiteral("&Do not ask again"));
        QVERIFY(f.window->batch()->isRunning());
        f.control<QPushButton>("cmdStop")->click();
        f.window->OnExit();
        // Read back from storage, not from the window, to show that the choice outlives it. The
        // tick on "Do not ask again" is stored the other way round, as askBeforeLargeBatch being
        // false.
        Settings saved = Settings::load();
        QVERIFY(!saved.sending.askBeforeLargeBatch);
        saved.sending.askBeforeLargeBatch = true; // as the next test expects
        QVERIFY(saved.save());
    }

    void journalThatStopsRecording_data()
    {
        QTest::addColumn<bool>("goOn");
        QTest::newRow("stop sending") << false;
        QTest::newRow("go on without a record") << true;
    }

    void journalThatStopsRecording()
    {
        QFETCH(bool, goOn);
        Fixture f;
        f.fillIn();
        // Says yes only to the box whose first button goes on without a record; any other box gets
        // a no. value(0) gives an empty string when a box has no buttons, so the lookup cannot run
        // out of range.
        MessageBox::setAnswerer([goOn](const MessageBox::Shown& box) {
            return goOn && box.buttons.value(0) == QStringLiteral("Go On Without a Record");
        });
        f.send();
        f.transfer->succeed();
        {
            // Writes fail for as long as this object lives. m1 was recorded before it, and m2's
            // success falls inside the block, so m2's outcome is the one the journal cannot take
            // down. The block ends before the later Send, which has room again.
            WritesFail full;
            f.transfer->succeed();
        }
        QTRY_COMPARE(f.boxes.size(), 1);
        QCOMPARE(f.boxes[0].buttons, (QStringList{"Go On Without a Record", "Stop Sending"}));
        // The box itself lists what has been sent, since the journal may no longer tell.
        QVERIFY2(f.boxes[0].text.contains("m1@example.org (M1 Lee): sent"), qPrintable(f.boxes[0].text));
        if (goOn) {
            f.transfer->succeed();
            f.transfer->succeed();
            QVERIFY(f.log().contains("Done!"));
        } else {
            QVERIFY(f.log().contains("Sending is stopped."));
        }
        // When stopped, the count stays at 2: m3's message was not handed over while the question
        // was open.
        QCOMPARE(f.transfer->messages.size(), goOn ? 4 : 2);
        QCOMPARE(f.control<QPushButton>("cmdSend")->isEnabled(), true);
        MessageBox::setAnswerer({});
        // Stopped, with room again: the record is whole and Send offers to
        // continue with the two who have not had it. Gone on without a
        // record, the batch has gaps: Send starts afresh.
        f.transfer->messages.clear();
        // Presses Continue if the question comes. After going on without a record no dialog is
        // expected, and shown() must then be 0.
        ModalDriver driver([](QWidget* modal) { qobject_cast<ResumeDialog*>(modal)->cmdContinue->click(); });
        f.send();
        QCOMPARE(driver.shown(), goOn ? 0 : 1);
        if (!goOn) {
            f.transfer->succeed();
            f.transfer->succeed();
            // m2 is not sent to again, although its success could not be written at first.
            QCOMPARE(f.sentTo(), (QStringList{"m3@example.org", "m4@example.org"}));
        } else {
            // Nothing has been answered since this Send, so only the first message of the new
            // batch has been handed over.
            QCOMPARE(f.transfer->messages.size(), 1);
        }
    }

    // The journal is on disk: a window of the next run asks the same.
    void questionAfterTheProgramWasClosed()
    {
        {
            // The inner block destroys the first window before the second is built, so what the
            // second one knows has come from disk.
            Fixture first;
            first.fillIn();
            first.stopWithOneUncertain();
            first.window->OnExit();
        }
        Fixture next(false);
        next.fillIn();
        ModalDriver driver([&](QWidget* modal) { qobject_cast<ResumeDialog*>(modal)->cmdContinue->click(); });
        next.send();
        QCOMPARE(driver.shown(), 1);
        next.transfer->succeed();
        // The box for uncertain recipients was left alone, so m3 is passed over and m4 is the only
        // one sent to.
        QCOMPARE(next.sentTo(), QStringList{"m4@example.org"});
    }

    // Exit in the middle of a message: the next run counts it uncertain.
    void exitDuringABatchLeavesItUnfinished()
    {
        {
            Fixture first;
            first.fillIn();
            first.send();
            first.transfer->succeed();
            // m2 is left in the middle of its content and Stop is not pressed. The next run
            // therefore says that the program was closed while it ran, where question() expects
            // "it was stopped".
            first.transfer->progress(TransferInput::WritingContent);
            first.window->OnExit();
        }
        Fixture next(false);
        next.fillIn();
        QStringList uncertain;
        QString summary;
        ModalDriver driver([&](QWidget* modal) {
            auto* question = qobject_cast<ResumeDialog*>(modal);
            summary = question->lblSummary->text();
            uncertain << question->lstUncertain->item(0)->text();
            question->cmdCancel->click();
        });
        next.send();
        QVERIFY2(summary.contains("the program was closed while it ran"), qPrintable(summary));
        QCOMPARE(uncertain, QStringList{"m2@example.org (M2 Lee)"});
        // Cancel must not start a message, not even the first.
        QVERIFY(next.transfer->messages.isEmpty());
    }

    void unusableJournal_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("not a database") << "garbage";
        QTest::newRow("its folder cannot be made") << "blocked";
    }

    // A clear word once and the batch still goes. A damaged file is kept
    // aside byte for byte and a new one started; a journal that cannot be
    // made at all is done without. The damaged file may have held a
    // do-not-mail list, and none is beside it: the batch goes once one is
    // imported.
    void unusableJournal()
    {
        QFETCH(QString, kind);
        MainWindowFixture::forgetBatches();
        const QString path = DeliveryJournal::defaultPath();
        const QString folder = QFileInfo(path).absolutePath();
        const QByteArray garbage(4096, 'x');
        QDir(folder).removeRecursively();
        if (kind == "garbage") {
            QDir().mkpath(folder);
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(garbage);
        } else {
            // A plain file where the folder should be.
            QDir().mkpath(QFileInfo(folder).absolutePath());
            QFile file(folder);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        Fixture f(false);
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(f.boxes[0].icon, QMessageBox::Warning);
        QTemporaryDir csvDir;
        const QString csv = csvDir.filePath("do-not-mail.csv");
        if (kind == "garbage") {
            QVERIFY2(f.boxes[0].text.contains("was damaged") && f.boxes[0].text.contains("the list starts empty")
                         && f.boxes[0].text.contains("No batch is sent until a do-not-mail list can be read"),
                     qPrintable(f.boxes[0].text));
            QFile list(csv);
            QVERIFY(list.open(QIODevice::WriteOnly) && list.write("left@example.org\n") > 0);
            MessageBox::setChooser([](const MessageBox::Shown& box) { return box.text.startsWith("The do-not-mail list cannot be read") ? 0 : -1; });
            CommonDialog::setScript([csv](CommonDialog::Mode, const QString&) { return std::optional<QString>(csv); });
            const QStringList aside = QDir(folder).entryList({QFileInfo(path).fileName() + ".damaged-*"}, QDir::Files);
            QCOMPARE(aside.size(), 1);
            QVERIFY(f.boxes[0].text.contains(aside[0]));
            QFile file(folder + '/' + aside[0]);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), garbage);
        } else {
            QVERIFY2(f.boxes[0].text.contains("delivery journal") && f.boxes[0].text.contains("cannot be continued")
                         && f.boxes[0].text.contains("not kept for the next run"),
                     qPrintable(f.boxes[0].text));
        }
        f.fillIn(2);
        f.send();
        MessageBox::setChooser({});
        f.transfer->succeed();
        f.transfer->succeed();
        QCOMPARE(f.sentTo().size(), 2);
        QVERIFY(f.log().contains("Done!"));
        // Told once a run; where the folder cannot be made, the mailing
        // cannot be kept either, and that is shown once as well.
        f.send();
        const auto about = [&f](const char* what) {
            return std::count_if(f.boxes.cbegin(), f.boxes.cend(),
                                 [what](const MessageBox::Shown& box) { return box.text.contains(what); });
        };
        QCOMPARE(about("The mailing on the Mail page could not be kept"), kind == "garbage" ? 0 : 1);
        // With a journal the second Send asks before mailing both again;
        // without one nothing shows that they have it.
        QCOMPARE(about("already received this mailing"), kind == "garbage" ? 1 : 0);
        QCOMPARE(about("The do-not-mail list cannot be read, so nothing is sent"), kind == "garbage" ? 1 : 0);
        QCOMPARE(f.boxes.size() - about("The mailing on the Mail page could not be kept") - about("already received this mailing")
                     - about("The do-not-mail list cannot be read, so nothing is sent"),
                 1);
        // With a new file, the batch was recorded.
        QCOMPARE(f.window->journal() != nullptr, kind == "garbage");
        QFile::remove(folder);
        QDir(folder).removeRecursively();
    }

    // The CSV a spreadsheet reads, checked with Python's csv module.
    void exportResults()
    {
        Fixture f;
        f.fillIn(0);
        f.window->AddToRecipientList("m1@example.org", "Zoë", "O\"Hara, Jr.");
        f.window->AddToRecipientList("m2@example.org", "Bo", "Lee");
        f.window->AddToRecipientList("m3@example.org", "Al", "Ng");
        f.window->batch()->setOptions(SendingOptions{true, 0, SendingOptions::Per::Minute, 0});
        // The options of the Sending dialog are the ones a batch uses.
        ModalDriver sending([&](QWidget* modal) {
            auto* dialog = qobject_cast<SendingDialog*>(modal);
            dialog->chkGoOn->setChecked(true);
            dialog->accept();
        });
        f.control<QPushButton>("cmdSending")->click();
        f.send();
        f.transfer->succeed();
        f.transfer->progress(TransferInput::Connecting);
        f.transfer->fail(TransferInput::Failure::Refused, 550, "5.1.1", "refused: 550 5.1.1 <m2@example.org>: no such user");
        f.transfer->succeed();
        QVERIFY(f.log().contains("Done!"));
        // The band above the log says how it ended, beside the button that exports it.
        QCOMPARE(f.window->findChild<StatusProgress*>()->text(), QString::fromUtf8("Done \u2014 2 sent, 1 refused"));
        auto* exportButton = f.control<QPushButton>("cmdExportResults");
        QVERIFY(exportButton->isVisible());

        QTemporaryDir dir;
        const QString out = dir.filePath("results.csv");
        CommonDialog::setScript([&](CommonDialog::Mode, const QString&) { return std::optional<QString>(out); });
        exportButton->click();
        QProcess python;
        python.start("/usr/bin/python3", {"-c", "import csv,sys,json\n"
                                                "rows=list(csv.reader(open(sys.argv[1],encoding='utf-8-sig',newline='')))\n"
                                                "print(json.dumps(rows))",
                                          out});
        QVERIFY(python.waitForFinished(20000));
        const QJsonArray rows = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0].toArray().toVariantList(),
                 (QVariantList{"Position", "E-Mail Address", "First Name", "Last Name", "Outcome", "Time", "Server Reply", "Returned", "Attachment"}));
        const QJsonArray first = rows[1].toArray();
        QCOMPARE(first[1].toString(), QStringLiteral("m1@example.org"));
        QCOMPARE(first[2].toString(), QString::fromUtf8("Zoë"));
        QCOMPARE(first[3].toString(), QStringLiteral("O\"Hara, Jr."));
        QCOMPARE(first[4].toString(), QStringLiteral("sent"));
        QVERIFY(QDateTime::fromString(first[5].toString(), Qt::ISODate).isValid());
        QVERIFY(first[6].toString().startsWith("250 2.0.0 Ok: queued as"));
        QCOMPARE(rows[2].toArray()[4].toString(), QStringLiteral("refused"));
        QVERIFY(rows[2].toArray()[6].toString().startsWith("550 5.1.1"));
        QCOMPARE(rows[3].toArray()[4].toString(), QStringLiteral("sent"));

        // The window counts the ended batch while nothing is sent, and the
        // log's menu lists it with its totals.
        QSqlQuery counted(QSqlDatabase::database(f.window->journal()->connectionName()));
        QTRY_VERIFY((counted.exec("SELECT counted FROM batches"), counted.next() && counted.value(0).toInt() == 1));
        QStringList listed;
        QTimer::singleShot(0, f.window.get(), [&listed] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* action : menu->actions())
                    if (action->menu())
                        for (QAction* batch : action->menu()->actions())
                            listed << batch->text().section(": ", 1);
                menu->close();
            }
        });
        emit f.control<QWidget>("lstStatus")->customContextMenuRequested(QPoint(5, 5));
        QCOMPARE(listed, QStringList{"2 of 3 sent"});
    }

    // A long list goes into the journal a slice at a time behind a progress
    // box: Cancel there sends nothing and leaves no batch; run to its end,
    // every recipient is pending and the batch starts.
    void longListIsRecordedBehindAProgressBox()
    {
        Fixture f;
        f.fillIn(0);
        RecipientRows rows;
        // Enough rows that recording them takes many turns of the loop: the
        // box shows after the first, and Cancel comes before the last.
        const int count = int(SendController::RecordedAtOnce) + 100000;
        for (int i = 0; i < count; ++i)
            rows.append(QStringLiteral("m%1@example.org").arg(i), u"M", u"Lee");
        f.window->recipientList()->appendAll(std::move(rows));
        MessageBox::setAnswerer([](const MessageBox::Shown&) { return true; }); // the large batch: Send
        SlicedProgress::setShowDelay(0);
        const auto restore = qScopeGuard([] {
            MessageBox::setAnswerer({});
            SlicedProgress::setShowDelay(500);
        });
        {
            ModalDriver cancel([](QWidget* modal) {
                QCOMPARE(modal->objectName(), QStringLiteral("slicedProgress"));
                modal->findChild<QPushButton*>()->click();
            });
            f.send();
            QCOMPARE(cancel.shown(), 1);
        }
        QVERIFY(!f.window->batch()->isRunning());
        QVERIFY(f.transfer->messages.isEmpty());
        QCOMPARE(f.window->journal()->lastBatchId(), 0);

        f.send();
        QVERIFY(f.window->batch()->isRunning());
        QCOMPARE(f.transfer->messages.size(), 1);
        const std::int64_t batch = f.window->journal()->lastBatchId();
        QCOMPARE(f.window->journal()->outcomes(batch).size(), count);
        f.control<QPushButton>("cmdStop")->click();
    }

    void sendingOptionsPersist()
    {
        {
            Fixture f;
            ModalDriver driver([&](QWidget* modal) {
                auto* dialog = qobject_cast<SendingDialog*>(modal);
                QCOMPARE(dialog->cboPreset->currentText(), QStringLiteral("None"));
                QVERIFY(!dialog->chkGoOn->isChecked());
                const int webHost = dialog->cboPreset->findText("Typical web host: 90 an hour");
                dialog->cboPreset->setCurrentIndex(webHost);
                emit dialog->cboPreset->activated(webHost);
                QCOMPARE(dialog->spnPace->value(), 90);
                QCOMPARE(dialog->cboPer->currentIndex(), 1);
                dialog->spnDailyLimit->setValue(500);
                QCOMPARE(dialog->cboPreset->currentText(), QStringLiteral("Custom"));
                dialog->chkGoOn->setChecked(true);
                QCOMPARE(dialog->spnKeepBatches->text(), QStringLiteral("all"));
                dialog->spnKeepBatches->setValue(30);
                QCOMPARE(dialog->spnKeepMonths->text(), QStringLiteral("never"));
                dialog->spnKeepMonths->setValue(18);
                QVERIFY(dialog->txtReplyTo->text().isEmpty());
                dialog->txtReplyTo->setText(" office@example.org ");
                dialog->accept();
            });
            f.control<QPushButton>("cmdSending")->click();
            f.window->OnExit();
        }
        const SettingsStore::Options saved = SettingsStore::loadOptions();
        QCOMPARE(saved.goOnPastRefusals, QStringLiteral("Yes"));
        QCOMPARE(saved.pace, QStringLiteral("90"));
        QCOMPARE(saved.pacePer, QStringLiteral("Hour"));
        QCOMPARE(saved.dailyLimit, QStringLiteral("500"));
        QCOMPARE(saved.keepBatches, QStringLiteral("30"));
        QCOMPARE(saved.keepMonths, QStringLiteral("18"));
        QCOMPARE(saved.replyTo, QStringLiteral("office@example.org"));
        Fixture again(false);
        ModalDriver driver([&](QWidget* modal) {
            auto* dialog = qobject_cast<SendingDialog*>(modal);
            QCOMPARE(dialog->options(), (SendingOptions{true, 90, SendingOptions::Per::Hour, 500, true, 30, 18}));
            QCOMPARE(dialog->replyTo(), QStringLiteral("office@example.org"));
            dialog->reject();
        });
        again.control<QPushButton>("cmdSending")->click();
        QCOMPARE(driver.shown(), 1);
    }
};

QTEST_MAIN(tst_Resume)
#include "tst_resume.moc"
