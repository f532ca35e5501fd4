// The mailing on the Mail page: kept between runs and shortly after each
// change, started afresh, saved to and opened from files of its own.
#include "MainWindowFixture.h"
#include "core/mailing/MailingFile.h"
#include "core/composing/MessagePictures.h"
#include "core/composing/MessagePlainText.h"
#include "gui/app/frmMain.h"
#include "gui/common/CommonDialog.h"
#include "gui/common/MessageBox.h"
#include "gui/settings/SendingDialog.h"
#include "gui/settings/UnsubscribeDialog.h"
#include "ModalDriver.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QImage>
#include <QtTest>

namespace {

struct Fixture : MainWindowFixture
{
    explicit Fixture(bool fresh = true)
        : MainWindowFixture(fresh)
    {
    }
    QLineEdit* subject() const { return control<QLineEdit>("txtSubject"); }
    QTextEdit* body() const { return control<QTextEdit>("rtxtBody"); }
    QCheckBox* formatting() const { return control<QCheckBox>("chkFormatted"); }
    QString attachmentsText() const { return control<QLabel>("lblAttachments")->toolTip(); }
    // Opens Options › Sending... › Unsubscribe..., lets act fill it in and
    // presses OK on both.
    void unsubscribe(const std::function<void(UnsubscribeDialog*)>& act)
    {
        bool opened = false;
        ModalDriver driver([&](QWidget* modal) {
            if (auto* sending = qobject_cast<SendingDialog*>(modal)) {
                if (!std::exchange(opened, true))
                    QTimer::singleShot(0, sending->cmdUnsubscribe, &QPushButton::click);
                else
                    sending->accept();
                return;
            }
            auto* dialog = qobject_cast<UnsubscribeDialog*>(modal);
            QVERIFY(dialog);
            act(dialog);
            dialog->accept();
        });
        control<QPushButton>("cmdSending")->click();
    }
    void answerFileDialog(const QString& path)
    {
        CommonDialog::setScript([path](CommonDialog::Mode, const QString&) { return std::optional<QString>(path); });
    }
};

QString writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(data);
    return path;
}

} // namespace

class tst_Mailing : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestEnvironment::forgetBatches(); }

    // Closed and started again: the Mail page is as it was, formatting,
    // Keep formatting and attachments too; a file that changed or went
    // since is marked.
    void keptBetweenRuns_data()
    {
        QTest::addColumn<QString>("afterwards");
        QTest::addColumn<QString>("mark");
        QTest::newRow("file as it was") << "same" << "notes.txt (5 bytes) ·";
        QTest::newRow("file changed") << "changed" << "notes.txt (11 bytes, CHANGED since it was attached)";
        QTest::newRow("file moved") << "moved" << "notes.txt (MOVED OR DELETED)";
    }

    void keptBetweenRuns()
    {
        QFETCH(QString, afterwards);
        QFETCH(QString, mark);
        QTemporaryDir dir;
        const QString notes = writeFile(dir.filePath("notes.txt"), "notes");
        QString id;
        QImage drawn(40, 50, QImage::Format_RGB32);
        drawn.fill(Qt::darkBlue);
        const MessagePictures::Picture picture = MessagePictures::fromImage(drawn).value();
        {
            Fixture f;
            f.subject()->setText("Choir on {First Name}'s day");
            f.body()->setHtml("<p>Practice is <b>on Thursday</b>.</p>");
            // Typed blanks and tabs are the user's: they come back as typed.
            f.body()->moveCursor(QTextCursor::End);
            f.body()->insertPlainText("\n  Bring  music.\t!");
            QTextCursor end = f.body()->textCursor();
            MessagePictures::insert(end, picture, "Score");
            f.formatting()->setChecked(true);
            f.answerFileDialog(notes);
            f.control<QPushButton>("cmdAttach")->click();
            f.window->OnExit();
            QCOMPARE(f.processEnds, 1);
            id = f.window->mailingId();
        }
        if (afterwards == "changed")
            writeFile(notes, "notes again");
        else if (afterwards == "moved")
            QVERIFY(QFile::rename(notes, dir.filePath("elsewhere.txt")));
        Fixture f(false);
        QVERIFY(f.boxes.isEmpty());
        QCOMPARE(f.subject()->text(), QStringLiteral("Choir on {First Name}'s day"));
        QCOMPARE(f.body()->toPlainText(), QStringLiteral("Practice is on Thursday.\n  Bring  music.\t!\uFFFC"));
        QVERIFY(f.body()->toHtml().contains("font-weight"));
        const QList<MessagePictures::Picture> pictures = MessagePictures::inDocument(*f.body()->document());
        QCOMPARE(pictures.size(), 1);
        QCOMPARE(pictures[0].bytes, picture.bytes);
        QVERIFY(MessagePlainText::fromDocument(*f.body()->document()).endsWith("!" "[picture: Score]"));
        QVERIFY(f.formatting()->isChecked());
        QCOMPARE(f.window->mailingId(), id);
        QVERIFY2(f.attachmentsText().contains(mark), qPrintable(f.attachmentsText()));
    }

    // A process that ends without Exit loses at most the last second.
    void keptShortlyAfterAChange()
    {
        Fixture f;
        f.subject()->setText("Choir");
        f.body()->setPlainText("Practice is on Thursday.");
        QTRY_COMPARE_WITH_TIMEOUT(MailingFile::read(MailingFile::keptPath()).ok(), true, 5000);
        QCOMPARE(MailingFile::read(MailingFile::keptPath())->text, QStringLiteral("Practice is on Thursday."));
    }

    // Save Mailing As, New Mailing, Open Mailing: the mailing comes back
    // with its identity; a new one has another. New asks first when the
    // mailing is in no file.
    void newSaveAndOpen()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("december");
        Fixture f;
        f.subject()->setText("December news");
        f.body()->setPlainText("Hello {First Name}");
        f.answerFileDialog(path);
        f.window->saveMailingAs();
        QVERIFY(f.boxes.isEmpty());
        const QString saved = path + ".vardelo-mailing";
        QVERIFY(QFile::exists(saved));
        const QString id = f.window->mailingId();
        QVERIFY(!id.isEmpty());
        QCOMPARE(MailingFile::read(saved)->id, id);

        // In a file: New asks nothing.
        f.window->newMailing();
        QVERIFY(f.boxes.isEmpty());
        QCOMPARE(f.subject()->text(), QString());
        QCOMPARE(f.body()->toPlainText(), QString());
        QVERIFY(!f.window->mailingId().isEmpty());
        QVERIFY(f.window->mailingId() != id);

        // Typed into and in no file: New asks, and No keeps it.
        f.subject()->setText("Draft");
        f.window->newMailing();
        QCOMPARE(f.boxes.size(), 1);
        QVERIFY(f.boxes[0].text.contains("not saved in a file"));
        QCOMPARE(f.subject()->text(), QStringLiteral("Draft"));

        MessageBox::setAnswerer([](const MessageBox::Shown&) { return true; });
        f.answerFileDialog(saved);
        f.window->openMailing();
        MessageBox::setAnswerer({});
        QCOMPARE(f.subject()->text(), QStringLiteral("December news"));
        QCOMPARE(f.body()->toPlainText(), QStringLiteral("Hello {First Name}"));
        QCOMPARE(f.window->mailingId(), id);
    }

    // A file of a later version or a broken one is refused whole, with the
    // reason, and the Mail page stays as it was.
    void openRefused_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("reason");
        QTest::newRow("newer version") << QByteArray("{\"format\":\"vardelo-mailing\",\"version\":7,\"subject\":\"x\"}")
                                       << "newer version of Vardelo";
        QTest::newRow("broken") << QByteArray("{\"format\":\"vardelo-mailing\",\"version\":1,\"subj") << "damaged";
    }

    void openRefused()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        Fixture f;
        f.subject()->setText("Mine");
        f.body()->setPlainText("My text");
        f.window->keepMailing();
        f.answerFileDialog(writeFile(dir.filePath("other.vardelo-mailing"), data));
        MessageBox::setAnswerer([](const MessageBox::Shown&) { return true; });
        f.window->openMailing();
        MessageBox::setAnswerer({});
        QCOMPARE(f.boxes.size(), 2); // let the unsaved mailing go?, then the refusal
        QCOMPARE(f.boxes[1].icon, QMessageBox::Warning);
        QVERIFY2(f.boxes[1].text.contains(reason) && f.boxes[1].text.contains("as it was"), qPrintable(f.boxes[1].text));
        QCOMPARE(f.subject()->text(), QStringLiteral("Mine"));
        QCOMPARE(f.body()->toPlainText(), QStringLiteral("My text"));
    }

    // A kept mailing that cannot be read is moved aside, not overwritten by
    // the next change, and the user is shown where it went.
    // The footer's words are the mailing's: kept with it between runs, and
    // a new mailing starts with the program's sentence.
    void footerWordsKeptWithTheMailing()
    {
        {
            Fixture f;
            f.subject()->setText("Choir");
            f.body()->setPlainText("Practice is on Thursday.");
            f.unsubscribe([](UnsubscribeDialog* dialog) {
                QVERIFY(!dialog->txtFooterText->isEnabled());
                dialog->txtUnsubscribeWeb->setText("https://example.org/leave");
                dialog->chkFooter->setChecked(true);
                QVERIFY(dialog->txtFooterText->isEnabled());
                dialog->txtFooterText->setText("Leave the choir, {First Name}:");
            });
            f.window->OnExit();
        }
        QCOMPARE(MailingFile::read(MailingFile::keptPath())->footerText, QStringLiteral("Leave the choir, {First Name}:"));
        Fixture f(false);
        QString shown;
        f.unsubscribe([&shown](UnsubscribeDialog* dialog) { shown = dialog->txtFooterText->text(); });
        QCOMPARE(shown, QStringLiteral("Leave the choir, {First Name}:"));
        MessageBox::setAnswerer([](const MessageBox::Shown&) { return true; }); // let the unsaved mailing go
        f.window->newMailing();
        MessageBox::setAnswerer({});
        f.unsubscribe([&shown](UnsubscribeDialog* dialog) {
            shown = dialog->txtFooterText->text();
            QVERIFY(dialog->chkFooter->isChecked()); // the Options' setting stays
        });
        QCOMPARE(shown, QString());
    }

    // A mailing kept when the editor wrote its own small font into the
    // text: the message goes without that font.
    void keptMailingSendsWithoutTheOldFont()
    {
        TestEnvironment::forgetBatches();
        Mailing old;
        old.id = Mailing::newId();
        old.subject = "News";
        old.text = "Hello you";
        old.html = "<html><head></head><body style=\" font-family:'MS Sans Serif'; font-size:8.5pt; font-weight:400; "
                   "font-style:normal;\"><p>Hello <b>you</b></p></body></html>";
        old.keepFormatting = true;
        QVERIFY(MailingFile::write(MailingFile::keptPath(), old).ok());
        Fixture f(false);
        QCOMPARE(f.body()->toPlainText(), QStringLiteral("Hello you"));
        f.window->AddToRecipientList("bob@example.org", "Bob", "Ray");
        f.control<QLineEdit>("txtEmail")->setText("ann@example.org");
        f.control<QLineEdit>("txtSMTPServer")->setText("127.0.0.1");
        f.control<QPushButton>("cmdSend")->click();
        QCOMPARE(f.transfer->messages.size(), 1);
        const QString html = f.transfer->MessageInput()->AlternativeHtml();
        QVERIFY2(html.contains("<span style=\"font-weight:bold\">you</span>"), qPrintable(html));
        QVERIFY2(!html.contains("font-family") && !html.contains("font-size"), qPrintable(html));
    }

    void unreadableKeptMailingSetAside()
    {
        TestEnvironment::forgetBatches();
        QDir().mkpath(QFileInfo(MailingFile::keptPath()).absolutePath());
        writeFile(MailingFile::keptPath(), "{\"format\":\"vardelo-mailing\",\"version\":9}");
        Fixture f(false);
        QCOMPARE(f.boxes.size(), 1);
        QVERIFY2(f.boxes[0].text.contains("newer version") && f.boxes[0].text.contains("mailing-unreadable-"),
                 qPrintable(f.boxes[0].text));
        QVERIFY(!QFile::exists(MailingFile::keptPath()));
        QCOMPARE(f.subject()->text(), QString());
    }
};

QTEST_MAIN(tst_Mailing)
#include "tst_mailing.moc"
