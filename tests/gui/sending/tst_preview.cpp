// Preview shows what the recipient gets: sender, recipient and subject, the
// formatted part rendered, the plain part, the attachments, and the header
// lines (naming the structure that goes out) only when asked for.
#include "core/composing/MessagePictures.h"
#include "gui/sending/PreviewDialog.h"
#include "MainWindowFixture.h"
#include "ModalDriver.h"

#include <QCheckBox>
#include <QImage>
#include <QTextCursor>
#include <QUrl>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

namespace {

// Two recipients in a fixed order that the tests count on: positions start at 1, so Bob Ray is 1
// and Cy Stone is 2. Their names differ in both parts, which lets a check on one label tell whose
// message is shown.
struct Window : MainWindowFixture
{
    Window()
    {
        control<QLineEdit>("txtEmail")->setText("ann@example.org");
        control<QLineEdit>("txtUserName")->setText("Ann Lee");
        window->AddToRecipientList("bob@example.org", "Bob", "Ray");
        window->AddToRecipientList("cy@example.org", "Cy", "Stone");
        // The field is filled in for the recipient shown, so the subject is itself a check of the
        // merge: at position 1 it must read "News for Bob".
        control<QLineEdit>("txtSubject")->setText("News for {First Name}");
        // The preview opens on the selected recipient.
        window->recipientList()->select(1);
    }
    // Opens the preview, lets the check look at it, and closes it.
    void preview(const std::function<void(PreviewDialog*)>& check)
    {
        // The driver has to exist before the click below, because the dialog is modal and the
        // check can run only while it is open. A failed QVERIFY or QCOMPARE inside check returns
        // from check alone, so reject still runs and closes the dialog.
        ModalDriver driver([&](QWidget* modal) {
            if (auto* dialog = qobject_cast<PreviewDialog*>(modal)) {
                check(dialog);
                dialog->reject();
            }
        });
        control<QPushButton>("cmdPreview")->click();
        // If the preview never opened, check would not run and its silence would look like a pass;
        // the count rules that out.
        QCOMPARE(driver.shown(), 1);
    }
};

} // namespace

// Tests that need the main window build a Window of their own, so recipients added in one, such as
// Dan, are not there in the next. Their checks run inside the lambda given to preview, while the
// dialog is open.
class tst_Preview : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init ahead of each test function, so the settings are cleared before that test
    // builds its window.
    void init() { TestEnvironment::clearSettings(); }

    void formattedMessageWithAnAttachment()
    {
        Window w;
        w.control<QTextEdit>("rtxtBody")->setHtml("<p>Dear {First Name}, practice is on <b>Thursday</b>.</p>");
        w.control<QCheckBox>("chkFormatted")->setChecked(true);
        QTemporaryDir dir;
        QFile pdf(dir.filePath("agenda.pdf"));
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        pdf.write(QByteArray(2048, 'x'));
        // QFile buffers what is written; closing it puts all 2048 bytes on disk before the file is
        // attached.
        pdf.close();
        // The script answers in place of the file dialog, so it must be set before cmdAttach is
        // clicked.
        CommonDialog::setScript([&](CommonDialog::Mode, const QString&) { return std::optional<QString>(pdf.fileName()); });
        w.control<QPushButton>("cmdAttach")->click();

        w.preview([&](PreviewDialog* p) {
            QCOMPARE(p->lblFrom->text(), QStringLiteral("Ann Lee <ann@example.org>"));
            QCOMPARE(p->lblTo->text(), QStringLiteral("Bob Ray <bob@example.org>"));
            QCOMPARE(p->lblSubject->text(), QStringLiteral("News for Bob"));
            // The formatted part, rendered: the bold word is bold.
            QVERIFY(p->tabParts->isTabEnabled(0));
            QCOMPARE(p->tabParts->currentIndex(), 0);
            QCOMPARE(p->txtFormatted->toPlainText().trimmed(), QStringLiteral("Dear Bob, practice is on Thursday."));
            bool bold = false;
            // Walks the fragments of the first block only, which is enough for a one-paragraph
            // message. A fragment ends where the character format changes, so the bold word stands
            // alone as "Thursday", without the full stop after it.
            for (auto it = p->txtFormatted->document()->begin().begin(); !it.atEnd(); ++it)
                bold |= it.fragment().text() == QLatin1String("Thursday") && it.fragment().charFormat().fontWeight() >= QFont::Bold;
            QVERIFY(bold);
            // The message has no font of its own: shown at a reader's size,
            // as large as the editor shows it (10 points or more), not in the
            // window's small font.
            QVERIFY(QFontInfo(w.control<QTextEdit>("rtxtBody")->document()->defaultFont()).pointSizeF() >= 10);
            // QFontInfo gives the size of the font really used. QFont's own pointSizeF would be -1
            // for a font set in pixels, and the comparison would then say nothing.
            QCOMPARE(QFontInfo(p->txtFormatted->document()->defaultFont()).pointSizeF(),
                     QFontInfo(w.control<QTextEdit>("rtxtBody")->document()->defaultFont()).pointSizeF());
            QCOMPARE(p->txtPlain->toPlainText().trimmed(), QStringLiteral("Dear Bob, practice is on Thursday."));
            QCOMPARE(p->lstAttachments->count(), 1);
            // Only the name and the opening bracket are compared, so the test does not depend on
            // how the rest of the entry is worded.
            QVERIFY2(p->lstAttachments->item(0)->text().startsWith("agenda.pdf ("), qPrintable(p->lstAttachments->item(0)->text()));
            // The header lines only when asked for, naming what really goes out.
            QVERIFY(!p->txtMessage->isVisible());
            p->chkShowHeaders->setChecked(true);
            QVERIFY(p->txtMessage->isVisible());
            const QString raw = p->txtMessage->toPlainText();
            QVERIFY2(raw.contains("Content-Type: multipart/mixed (multipart/alternative: the plain text and HTML; the attachments)"), qPrintable(raw));
            // The header lines describe the multipart structure, so the type of a message with a
            // single plain part must not turn up in any letter case. A plain message is expected
            // to show exactly that type.
            QVERIFY(!raw.contains("text/plain", Qt::CaseInsensitive));
            // The line break at the end makes sure the subject stops after the name.
            QVERIFY(raw.contains("Subject: News for Bob\n"));
        });
    }

    // The formatted part shows the message's own pictures, for every
    // recipient stepped to; the plain part reads them; the header lines
    // name the related part.
    void picturesShownFromTheMessageItself()
    {
        Window w;
        auto* editor = w.control<QTextEdit>("rtxtBody");
        editor->setPlainText("Hello {First Name} ");
        QImage image(90, 40, QImage::Format_RGB32);
        image.fill(QColor(0x10, 0x90, 0x30));
        // fromImage returns an optional; value() throws if no picture could be made, so the test
        // cannot go on with an empty one.
        const MessagePictures::Picture logo = MessagePictures::fromImage(image).value();
        QTextCursor cursor = editor->textCursor();
        // After setPlainText the cursor stands at the start of the text. Without this move the
        // picture would come before the greeting, and the check that the plain part ends with
        // "[picture: Logo]" would fail.
        cursor.movePosition(QTextCursor::End);
        MessagePictures::insert(cursor, logo, "Logo");
        w.control<QCheckBox>("chkFormatted")->setChecked(true);

        w.preview([&](PreviewDialog* p) {
            // Stepping to the second recipient renders the message again, so the picture has to be
            // found in the new document too, not just in the first one.
            for (int position : {1, 2}) {
                p->showPosition(position);
                QStringList shown;
                for (auto it = p->txtFormatted->document()->begin().begin(); !it.atEnd(); ++it) {
                    if (!it.fragment().charFormat().isImageFormat())
                        continue;
                    const QString name = it.fragment().charFormat().toImageFormat().name();
                    shown << name;
                    // The picture is looked up in the document under the name its image format
                    // carries, and must be the very bytes that were inserted, not a picture
                    // encoded anew.
                    QCOMPARE(p->txtFormatted->document()->resource(QTextDocument::ImageResource, QUrl(name)).toByteArray(), logo.bytes);
                }
                // Comparing the whole list also catches a message with no picture, where the loop
                // would have checked nothing, and one that shows it twice.
                QCOMPARE(shown, QStringList{"cid:" + QString::fromLatin1(MessagePictures::contentId(logo.name))});
                QVERIFY(p->txtPlain->toPlainText().endsWith("[picture: Logo]"));
            }
            p->chkShowHeaders->setChecked(true);
            // With no attachment there is no multipart/mixed around it: the alternative is the
            // outermost part, and the pictures sit beside the HTML inside it.
            QVERIFY2(p->txtMessage->toPlainText().contains(
                         "Content-Type: multipart/alternative (the plain text and multipart/related: HTML and its pictures)"),
                     qPrintable(p->txtMessage->toPlainText()));
        });
    }

    // The counterpart of the formatted message: with chkFormatted left alone, tab 0 is disabled
    // and the preview has to open on tab 1, the plain part.
    void plainMessageShowsItsPlainPart()
    {
        Window w;
        w.control<QTextEdit>("rtxtBody")->setPlainText("Hello {First Name}");
        w.preview([&](PreviewDialog* p) {
            QVERIFY(!p->tabParts->isTabEnabled(0));
            QCOMPARE(p->tabParts->currentIndex(), 1);
            QCOMPARE(p->txtPlain->toPlainText().trimmed(), QStringLiteral("Hello Bob"));
            QVERIFY(!p->lstAttachments->isVisible());
            p->chkShowHeaders->setChecked(true);
            QVERIFY2(p->txtMessage->toPlainText().contains("Content-Type: text/plain", Qt::CaseInsensitive), qPrintable(p->txtMessage->toPlainText()));
        });
    }

    // The preview starts where the batch does; the row selected in the
    // list is one click away.
    void previewStartsAtTheFirstRecipient()
    {
        Window w;
        w.control<QTextEdit>("rtxtBody")->setPlainText("Hello {First Name}");
        w.window->recipientList()->select(2);
        w.preview([&](PreviewDialog* p) {
            QCOMPARE(p->position(), 1);
            QCOMPARE(p->lblTo->text(), QStringLiteral("Bob Ray <bob@example.org>"));
            QVERIFY(p->cmdSelectedRow->isVisible());
            p->cmdSelectedRow->click();
            QCOMPARE(p->position(), 2);
            QCOMPARE(p->lblTo->text(), QStringLiteral("Cy Stone <cy@example.org>"));
        });
        // The first row, or none selected: nothing to jump to.
        for (int selected : {1, 0}) {
            w.window->recipientList()->select(selected);
            w.preview([&](PreviewDialog* p) {
                QCOMPARE(p->position(), 1);
                QVERIFY(!p->cmdSelectedRow->isVisible());
            });
        }
    }

    // With no row selected the preview asks for no recipient outside the list.
    void noSelectedRowAsksForNoRecipientOutsideTheList()
    {
        // Declared ahead of the dialog, so it outlives the label function that writes to it.
        QList<int> asked;
        PreviewDialog::Source source;
        source.count = [] { return 2; };
        source.label = [&asked](int position) {
            asked << position;
            return QStringLiteral("r%1@example.org").arg(position);
        };
        source.render = [](int) { return MessagePreview::Shown{}; };
        PreviewDialog dialog(source, 1);
        // With a count of 2 the valid rows are 1 and 2. These values lie at and below the lower
        // edge and just past the upper one.
        for (int selected : {0, -1, 3}) {
            dialog.setSelectedRow(selected);
            // The dialog is never shown here, so isVisible would be false in any case; isHidden
            // tells whether the button itself is hidden.
            QVERIFY(dialog.cmdSelectedRow->isHidden());
        }
        // Labels for rows 1 and 2 may be asked for at any time, or not at all; only a position
        // outside that range fails.
        for (int position : asked)
            QVERIFY2(position >= 1 && position <= 2, qPrintable(QString::number(position)));
    }

    void findJumpsToARecipient()
    {
        Window w;
        w.control<QTextEdit>("rtxtBody")->setPlainText("Hello {First Name}");
        w.preview([&](PreviewDialog* p) {
            QCOMPARE(p->position(), 1);
            // Typed in capitals although the list has "Stone", so the search must ignore case.
            p->txtFind->setText("STONE");
            QTest::keyClick(p->txtFind, Qt::Key_Return);
            QVERIFY(p->isVisible()); // Enter finds here; it does not close
            QCOMPARE(p->position(), 2);
            QCOMPARE(p->lblTo->text(), QStringLiteral("Cy Stone <cy@example.org>"));
            // From the top again after the last.
            p->txtFind->setText("example.org");
            // Both addresses contain this text. The search begins after the current row, 2, and
            // wraps round, so it lands on 1 instead of staying where it is.
            QTest::keyClick(p->txtFind, Qt::Key_Return);
            QCOMPARE(p->position(), 1);
            // A search without a match returns false and must leave the position alone.
            QVERIFY(!p->findNext("nobody"));
            QCOMPARE(p->position(), 1);
        });
    }

    void conditionsAndNextDifferent()
    {
        Window w;
        w.window->AddToRecipientList("dan@example.org", "Dan", "Ray");
        // With Dan added the last names are Ray, Stone, Ray, so the condition comes out yes, no,
        // yes; "ray" matches "Ray" whatever the case.
        w.control<QTextEdit>("rtxtBody")->setPlainText("{If Last Name = \"ray\"}\nHi Ray\n{Else}\nHi {First Name}\n{End If}\n");
        w.preview([&](PreviewDialog* p) {
            QVERIFY(p->lblConditions->isVisible());
            QCOMPARE(p->lblConditions->text(), QStringLiteral("Conditions: {If Last Name = \"ray\"}: yes"));
            // Compared without trimming: the lines holding only {If}, {Else} and {End If} must
            // vanish with their line breaks, leaving "Hi Ray" and one line break.
            QCOMPARE(p->txtPlain->toPlainText(), QStringLiteral("Hi Ray\n"));
            // The step goes to the next recipient whose conditions come out differently from the
            // current one's: from yes at 1 to no at 2, then to yes at 3.
            p->cmdNextDifferent->click();
            QCOMPARE(p->position(), 2);
            QCOMPARE(p->lblConditions->text(), QStringLiteral("Conditions: {If Last Name = \"ray\"}: no"));
            QCOMPARE(p->txtPlain->toPlainText(), QStringLiteral("Hi Cy\n"));
            p->cmdNextDifferent->click();
            QCOMPARE(p->position(), 3);
            // From the top again: Bob goes as Dan does, Cy the other way.
            p->cmdNextDifferent->click();
            QCOMPARE(p->position(), 2);
        });
        // Without conditional text there is nothing to show.
        w.control<QTextEdit>("rtxtBody")->setPlainText("Hello {First Name}");
        w.preview([&](PreviewDialog* p) {
            QVERIFY(!p->lblConditions->isVisible());
            QVERIFY(!p->cmdNextDifferent->isEnabled());
        });
    }

    void nextDifferentSaysWhenAllGoTheSameWay()
    {
        Window w;
        // Bob and Cy both have a first name, so the condition comes out the same for both and
        // there is no different recipient to find.
        w.control<QTextEdit>("rtxtBody")->setPlainText("{If First Name}Hi {First Name}{End If}");
        w.preview([&](PreviewDialog* p) {
            // Conditional text alone enables the button; that nobody differs shows only when the
            // search is made. It then returns false, stays at position 1 and adds its sentence to
            // the end of the conditions line.
            QVERIFY(p->cmdNextDifferent->isEnabled());
            QVERIFY(!p->nextDifferent());
            QCOMPARE(p->position(), 1);
            QVERIFY(p->lblConditions->text().endsWith("Every recipient on the list gets the same conditional text."));
        });
    }
};

// Supplies main with a QApplication, which the widgets need. The moc file is included after it
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_Preview)
#include "tst_preview.moc"
