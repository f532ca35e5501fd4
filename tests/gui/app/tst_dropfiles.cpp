// Files dropped on the main window: a list on the Recipients page is
// imported, files on the Mail page (or on the message) are attached.
#include "core/composing/MessageAttachments.h"
#include "core/composing/MessagePictures.h"
#include "core/composing/MessagePlainText.h"
#include "gui/sending/MessageEditor.h"
#include "gui/recipients/ImportDialog.h"
#include "MainWindowFixture.h"
#include "ModalDriver.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QScopeGuard>
#include <QTextCursor>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

namespace {

// Writes the bytes into the test's temporary folder and returns the full path. The file is closed
// as the function ends, so the bytes are on disk before the path is used. A failed or short write
// stops the whole run through qFatal, because QVERIFY cannot leave a function that returns a
// value.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(name));
    return file.fileName();
}

// Drags the files over the widget and drops them; whether the drag was taken.
bool drop(QWidget* target, const QList<QUrl>& urls)
{
    QMimeData mime;
    mime.setUrls(urls);
    const QPoint at = target->rect().center();
    // sendEvent delivers at once, so the mime data can live on the stack for the whole drag. The
    // point is in the target's own coordinates.
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // As in a real drag, a target that refuses the enter event gets neither a move nor a drop.
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent dropped(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    return dropped.isAccepted();
}

} // namespace

class tst_DropFiles : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestEnvironment::clearSettings(); }

    void listDroppedOnTheRecipientsPageIsImported()
    {
        MainWindowFixture f;
        QTemporaryDir dir;
        const QString csv = writeFile(dir, "members.csv", "email,first,last\nann@example.org,Ann,Lee\nbo@example.org,Bo,Ng\n");
        f.control<QTabWidget>("tabMail")->setCurrentIndex(1);
        bool importAsked = false;
        // Set up before the drop so that the import dialog is accepted when it opens; other modal
        // widgets are left alone.
        ModalDriver driver([&](QWidget* modal) {
            if (auto* dialog = qobject_cast<ImportDialog*>(modal)) {
                importAsked = true;
                dialog->accept();
            }
        });
        QVERIFY(drop(f.window.get(), {QUrl::fromLocalFile(csv)}));
        // The dialog may open after the drop has returned, so the test waits for it and then for
        // the list.
        QTRY_VERIFY(importAsked);
        // Three lines in the file make two recipients: the heading line is not one of them.
        QTRY_COMPARE(f.window->recipientList()->count(), 2);
        QCOMPARE(f.window->recipientList()->at(1).email, QStringLiteral("ann@example.org"));
        QVERIFY(f.window->attachments().isEmpty());
    }

    void filesDroppedOnTheMailPageAreAttached()
    {
        MainWindowFixture f;
        QTemporaryDir dir;
        const QString a = writeFile(dir, "agenda.pdf", "%PDF-1.4\n");
        const QString b = writeFile(dir, "minutes.txt", "minutes");
        f.control<QTabWidget>("tabMail")->setCurrentIndex(0);
        QVERIFY(drop(f.window.get(), {QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)}));
        QCOMPARE(f.window->attachments().files().size(), 2);
        // On the message itself: a document is attached too, a picture goes
        // in the text; nothing else is put in the text.
        auto* editor = f.control<QTextEdit>("rtxtBody");
        editor->setPlainText("Dear all");
        // The cursor is put at the end so that the picture's place in the text is known: right
        // after "Dear all".
        editor->moveCursor(QTextCursor::End);
        const QString c = writeFile(dir, "notes.txt", "notes");
        const QString map = dir.filePath("map.png");
        QImage drawn(30, 30, QImage::Format_RGB32);
        drawn.fill(Qt::yellow);
        QVERIFY(drawn.save(map));
        MessageEditor::setAltTextAsker([](QWidget*, const QString& suggested) { return std::optional<QString>(suggested); });
        // The asker is static and would outlast this test. The guard clears it even when a failed
        // check returns early.
        const auto reset = qScopeGuard([] { MessageEditor::setAltTextAsker({}); });
        // The drop goes to the viewport, the part of a QTextEdit that receives the mouse and drag
        // events over the text.
        QVERIFY(drop(editor->viewport(), {QUrl::fromLocalFile(c), QUrl::fromLocalFile(map)}));
        // Two files from the first drop and notes.txt make three; map.png is not counted, as it
        // went into the text.
        QCOMPARE(f.window->attachments().files().size(), 3);
        QCOMPARE(f.window->attachments().files().last().path, c);
        QCOMPARE(MessagePlainText::fromDocument(*editor->document()), QStringLiteral("Dear all[picture: map]"));
        QCOMPARE(f.window->recipientList()->count(), 0);
    }

    void otherDropsAreRefused_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("remote");
        QTest::addColumn<int>("files");
        QTest::newRow("on the Options page") << 2 << false << 1;
        QTest::newRow("on the Status page") << 3 << false << 1;
        // Pages 0 and 1 do take local files, so the last two rows are refused for what is dropped,
        // not for where.
        QTest::newRow("a web address") << 0 << true << 1;
        QTest::newRow("two lists at once") << 1 << false << 2;
    }
    void otherDropsAreRefused()
    {
        QFETCH(int, page);
        QFETCH(bool, remote);
        QFETCH(int, files);
        MainWindowFixture f;
        QTemporaryDir dir;
        QList<QUrl> urls;
        // The local files really exist, so a refusal cannot come from a missing file.
        for (int i = 0; i < files; ++i)
            urls << (remote ? QUrl("https://example.org/list.csv") : QUrl::fromLocalFile(writeFile(dir, QString("l%1.csv").arg(i), "a@example.org\n")));
        f.control<QTabWidget>("tabMail")->setCurrentIndex(page);
        QVERIFY(!drop(f.window.get(), urls));
        // Lets queued work run first, so that an import started late would still be seen by the
        // checks below.
        QCoreApplication::processEvents();
        QCOMPARE(f.window->recipientList()->count(), 0);
        QVERIFY(f.window->attachments().isEmpty());
    }
};

QTEST_MAIN(tst_DropFiles)
#include "tst_dropfiles.moc"
