// While a batch runs, the list and the mailing stay as the batch started
// with them: nobody is skipped or mailed twice because a row moved, and the
// journal's version is the one everybody received. Stop, a change and
// Send (Continue) go on as before.
#include "smtp/SmtpMessageBuilder.h"
#include "MainWindowFixture.h"
#include "ModalDriver.h"
#include "ScriptedTransfer.h"
#include "gui/app/frmMain.h"
#include "gui/common/MessageBox.h"
#include "gui/recipients/RecipientListView.h"
#include "gui/recipients/frmRecipient.h"
#include "gui/sending/ResumeDialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest>

namespace {

const QString listHeld = QStringLiteral("The list can be changed when the batch has ended or been stopped.");
const QString mailingHeld = QStringLiteral("The mailing can be changed when the batch has ended or been stopped.");

struct Fixture : MainWindowFixture
{
    // Four members; the last was added, deleted and the delete undone, so
    // that there is something to undo and something to redo.
    void fillIn()
    {
        control<QTextEdit>("rtxtBody")->setPlainText("Practice is on Thursday.");
        control<QLineEdit>("txtSubject")->setText("Choir");
        for (int i = 1; i <= 3; ++i)
            window->AddToRecipientList(QStringLiteral("m%1@example.org").arg(i), QStringLiteral("M%1").arg(i), "Lee");
        window->AddToRecipientList("m4@example.org", "M4", "Lee");
        window->recipientList()->select(4);
        window->OnDeleteRecipient();
        window->listHistory()->undo();
        window->recipientList()->select(2);
        control<QLineEdit>("txtEmail")->setText("ann@example.org");
        control<QLineEdit>("txtSMTPServer")->setText("mail.example.org");
        control<QLineEdit>("txtSMTPPort")->setText("2525");
    }
    void send() { control<QPushButton>("cmdSend")->click(); }
    void stop() { control<QPushButton>("cmdStop")->click(); }
    QStringList emails() const
    {
        QStringList out;
        for (const Recipient& r : window->recipientList()->recipients())
            out << r.email;
        return out;
    }
    QStringList sentTo() const
    {
        QStringList out;
        for (const auto& m : transfer->messages)
            out << SmtpMessageBuilder::singleAddress(m.headers.value("To")).value_or(QString());
        return out;
    }
    void showPage(int page, const char* focus)
    {
        control<QTabWidget>("tabMail")->setCurrentIndex(page);
        window->activateWindow();
        control(focus)->setFocus();
    }
};

bool isReadOnly(const QWidget* control)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(control))
        return line->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(control))
        return text->isReadOnly();
    return false;
}

} // namespace

class tst_BatchHold : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestEnvironment::clearSettings(); }

    // Each command that changes the list or the mailing is disabled, each
    // field that goes into the messages is read only, saying why, from the
    // start to the Stop, and again from Continue to the end.
    void heldFromStartToEnd_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("field");
        QTest::addColumn<QString>("why");
        for (const char* command : {"cmdInsert", "cmdChange", "cmdDelete", "cmdImport", "cmdRemoveDuplicates"})
            QTest::newRow(command) << QString::fromLatin1(command) << false << listHeld;
        for (const char* command : {"cmdBrowse", "cmdInsertField", "cmdAttach", "cmdMailing", "cmdSending"})
            QTest::newRow(command) << QString::fromLatin1(command) << false << mailingHeld;
        for (const char* field : {"txtSubject", "rtxtBody", "txtUserName", "txtOrganization", "txtEmail"})
            QTest::newRow(field) << QString::fromLatin1(field) << true << mailingHeld;
    }
    void heldFromStartToEnd()
    {
        QFETCH(QString, control);
        QFETCH(bool, field);
        QFETCH(QString, why);
        Fixture f;
        f.fillIn();
        QWidget* c = f.control(qPrintable(control));
        const QString tipBefore = c->toolTip();
        const auto held = [&] { return field ? isReadOnly(c) : !c->isEnabled(); };
        QVERIFY(!held());

        f.send();
        QVERIFY(f.window->batch()->isRunning());
        QVERIFY(held());
        QCOMPARE(c->toolTip(), why);
        f.transfer->succeed();
        QVERIFY(held());
        f.stop();
        QVERIFY(!held());
        QCOMPARE(c->toolTip(), tipBefore);

        ModalDriver resume([](QWidget* modal) { qobject_cast<ResumeDialog*>(modal)->cmdContinue->click(); });
        f.send();
        QCOMPARE(resume.shown(), 1);
        QVERIFY(f.window->batch()->isRunning());
        QVERIFY(held());
        while (f.window->batch()->isRunning())
            f.transfer->succeed();
        QVERIFY(!held());
        QCOMPARE(c->toolTip(), tipBefore);
        QCOMPARE(f.sentTo(), (QStringList{"m1@example.org", "m2@example.org", "m2@example.org", "m3@example.org",
                                          "m4@example.org"}));
    }

    // What the user does to the list while a batch runs leaves it alone
    // (with the reason where the list is seen); once the batch is stopped
    // the same act changes it, but a key on another page never does.
    void listStaysAsTheBatchReadsIt_data()
    {
        QTest::addColumn<QString>("act");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("told");
        QTest::addColumn<bool>("actsOnceStopped");
        QTest::newRow("Delete key on the Recipients page") << "delete" << 1 << "lstvwRecipients" << true << true;
        QTest::newRow("Insert key on the Recipients page") << "insert" << 1 << "lstvwRecipients" << true << true;
        QTest::newRow("Ctrl+Z in the list") << "undo" << 1 << "lstvwRecipients" << true << true;
        QTest::newRow("Ctrl+Shift+Z in the list") << "redo" << 1 << "lstvwRecipients" << true << true;
        QTest::newRow("Enter on a row: the dialog reads it only") << "change" << 1 << "lstvwRecipients" << false << true;
        QTest::newRow("Delete key on the Status page") << "delete" << 3 << "lstStatus" << false << false;
        QTest::newRow("Insert key on the Mail page") << "insert" << 0 << "cmdPreview" << false << false;
    }
    void listStaysAsTheBatchReadsIt()
    {
        QFETCH(QString, act);
        QFETCH(int, page);
        QFETCH(QString, focus);
        QFETCH(bool, told);
        QFETCH(bool, actsOnceStopped);
        Fixture f;
        f.fillIn();
        const QStringList before = f.emails();
        QString dialogWas;
        // The recipient dialog, where Insert or Change opens it: typed into
        // and confirmed as far as it lets the user.
        ModalDriver dialog([&](QWidget* modal) {
            auto* d = qobject_cast<frmRecipient*>(modal);
            QVERIFY(d);
            auto* ok = d->findChild<QPushButton*>("cmdOK");
            dialogWas = d->txtEMailAddress->isReadOnly() || !ok->isEnabled() ? "read only" : "open";
            d->txtEMailAddress->setFocus();
            d->txtEMailAddress->selectAll();
            QTest::keyClicks(d->txtEMailAddress, "new@example.org");
            QTest::mouseClick(ok, Qt::LeftButton);
            if (d->isVisible())
                d->findChild<QPushButton*>("cmdCancel")->click();
        });
        const auto doIt = [&] {
            f.showPage(page, qPrintable(focus));
            QWidget* target = f.control(qPrintable(focus));
            // A press in the millisecond of the key's last release is taken
            // for the key held: a person's second press comes later.
            QTest::qWait(5);
            if (act == "delete")
                QTest::keyClick(f.window->windowHandle(), Qt::Key_Delete);
            else if (act == "insert")
                QTest::keyClick(f.window->windowHandle(), Qt::Key_Insert);
            else if (act == "undo")
                QTest::keySequence(target, QKeySequence(Qt::CTRL | Qt::Key_Z));
            else if (act == "redo")
                QTest::keySequence(target, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
            else
                QTest::keyClick(target, Qt::Key_Return);
        };

        f.send();
        QVERIFY(f.window->batch()->isRunning());
        f.boxes.clear();
        doIt();
        QCOMPARE(f.emails(), before);
        QCOMPARE(f.boxes.size(), told ? 1 : 0);
        if (told)
            QCOMPARE(f.boxes.constFirst().text, listHeld);
        if (act == "change")
            QCOMPARE(dialogWas, QStringLiteral("read only"));
        // The batch goes on with the list it started with.
        f.transfer->succeed();
        QCOMPARE(f.sentTo(), (QStringList{"m1@example.org", "m2@example.org"}));

        f.stop();
        QTRY_VERIFY(!f.boxes.isEmpty() && f.boxes.constLast().text.startsWith("Sending stopped"));
        f.boxes.clear();
        dialogWas.clear();
        doIt();
        QCOMPARE(f.emails() != before, actsOnceStopped);
        if (act == "change" || (act == "insert" && actsOnceStopped))
            QCOMPARE(dialogWas, QStringLiteral("open"));
        QVERIFY(f.boxes.isEmpty());
    }

    // The recipient dialog opened during a batch to read a row becomes
    // editable when the batch ends while it is open.
    void dialogOpenAtTheEndComesBack()
    {
        Fixture f;
        f.fillIn();
        f.send();
        bool readOnlyFirst = false;
        ModalDriver dialog([&](QWidget* modal) {
            auto* d = qobject_cast<frmRecipient*>(modal);
            readOnlyFirst = d->txtFirstName->isReadOnly();
            f.stop();
            QVERIFY(!d->txtFirstName->isReadOnly());
            d->txtFirstName->setText("Changed");
            d->findChild<QPushButton*>("cmdOK")->click();
        });
        f.showPage(frmMain::RecipientsPage, "lstvwRecipients");
        QTest::keyClick(f.control("lstvwRecipients"), Qt::Key_Return);
        QCOMPARE(dialog.shown(), 1);
        QVERIFY(readOnlyFirst);
        QCOMPARE(f.window->recipientList()->at(2).firstName, QStringLiteral("Changed"));
    }
};

QTEST_MAIN(tst_BatchHold)
#include "tst_batchhold.moc"
