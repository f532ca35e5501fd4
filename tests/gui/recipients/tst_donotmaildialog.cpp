// The do-not-mail list's dialog: searching and adding from one field,
// removing after a question, and a list exported and imported again; the
// Recipients page's menu adds a row and the marks follow.
#include "core/recipients/DoNotMailList.h"
#include "core/journal/DeliveryJournal.h"
#include "gui/common/CommonDialog.h"
#include "gui/common/MessageBox.h"
#include "gui/recipients/DoNotMailDialog.h"
#include "gui/recipients/RecipientListView.h"
#include "MainWindowFixture.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

// Drives the do-not-mail dialog and the main window's Recipients page against real lists and
// checks what both show and store. The first test keeps one dialog open through typing, adding,
// exporting, removing and importing, so its steps depend on their order: the import can bring back
// two addresses because the export wrote them before the removal. Message boxes and file dialogs
// are answered through static hooks on MessageBox and CommonDialog, which outlive a test unless
// they are cleared. The second test goes through the recipient list's context menu and waits for
// the count line to follow.
class tst_DoNotMailDialog : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestEnvironment::clearSettings(); }

    void addSearchRemoveExportImport()
    {
        QTemporaryDir dir;
        // Locals are destroyed in reverse order, so the dialog, the list and the journal go before
        // the directory that holds the database file.
        DeliveryJournal journal(dir.filePath("journal.sqlite"));
        QVERIFY(journal.open());
        DoNotMailList list(journal.database());
        // Adding by hand gives the reason ByHand, so Bounced and the source "mailbox" can come
        // back at the end only through the exported file.
        QVERIFY(list.add({"ann@example.org", DoNotMailList::Reason::Bounced, QDateTime::currentDateTimeUtc(), 0, {}, "mailbox"}).ok());
        QList<MessageBox::Shown> boxes;
        MessageBox::setObserver([&boxes](const MessageBox::Shown& box) { boxes << box; });
        MessageBox::setAnswerer([](const MessageBox::Shown&) { return true; });
        // Runs on an early return from a failed check too. Being declared after boxes, it also
        // clears the observer before the list that the observer refers to is gone.
        const auto reset = qScopeGuard([] {
            MessageBox::setObserver({});
            MessageBox::setAnswerer({});
            CommonDialog::setScript({});
        });
        CommonDialog files(nullptr);
        DoNotMailDialog dialog(list, &files);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        // Typed: an address not listed can be added; a listed one or a
        // fragment cannot, and narrows the list.
        dialog.txtAddress->setText("ANN@example.org");
        QVERIFY(!dialog.cmdAdd->isEnabled());
        dialog.txtAddress->setText("bo@");
        QVERIFY(!dialog.cmdAdd->isEnabled());
        dialog.txtAddress->setText(" bo@example.org ");
        QVERIFY(dialog.cmdAdd->isEnabled());
        QTest::keyClick(dialog.txtAddress, Qt::Key_Return);
        QVERIFY(dialog.isVisible()); // Enter added, it did not close
        QVERIFY(list.find("bo@example.org").has_value());
        QCOMPARE(list.find("bo@example.org")->reason, DoNotMailList::Reason::ByHand);
        QCOMPARE(dialog.lblCount->text(), QStringLiteral("2 addresses"));
        dialog.txtAddress->setText("ann");
        QCOMPARE(dialog.lblCount->text(), QStringLiteral("1 shown of 2 addresses"));
        // With "ann" still in the field, the list would show one row of two, and selectAll() below
        // is meant to take both.
        dialog.txtAddress->clear();

        const QString path = dir.filePath("list.csv");
        // The script stays in place, so the same path answers the export here and the import
        // further down.
        CommonDialog::setScript([&path](CommonDialog::Mode, const QString&) { return std::optional<QString>(path); });
        dialog.cmdExport->click();
        QVERIFY(QFile::exists(path));

        dialog.lstDoNotMail->selectAll();
        dialog.cmdRemove->click();
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].text.startsWith("Take these 2 addresses off the do-not-mail list?"), qPrintable(boxes[0].text));
        QVERIFY(list.entries().isEmpty());
        QVERIFY(dialog.changed());

        dialog.cmdImport->click();
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes[1].text, QStringLiteral("2 addresses were added."));
        QCOMPARE(list.find("ann@example.org")->reason, DoNotMailList::Reason::Bounced);
        QCOMPARE(list.find("ann@example.org")->source, QStringLiteral("mailbox"));
        QCOMPARE(dialog.lstDoNotMail->topLevelItemCount(), 2);
    }

    // The list's menu puts the chosen row on the list; the row is marked.
    void addedFromTheRecipientsPage()
    {
        MainWindowFixture f;
        f.window->AddToRecipientList("ann@x.org", "Ann", "");
        f.window->AddToRecipientList("bo@x.org", "Bo", "");
        f.window->recipientList()->select(2);
        auto* view = f.control<RecipientListView>("lstvwRecipients");
        // The menu is a popup: chosen from as soon as it shows.
        QTimer poll;
        poll.setInterval(5);
        // Started before the menu is asked for, the timer can reach it even if the signal's
        // handler waits in the menu's own event loop.
        connect(&poll, &QTimer::timeout, &poll, [] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                QAction* add = menu->findChild<QAction*>("actAddToDoNotMail");
                QVERIFY(add && add->isEnabled());
                // Closed before the action is triggered, so that a later tick finds no active
                // popup and does not add the row twice.
                menu->close();
                add->trigger();
            }
        });
        poll.start();
        emit view->customContextMenuRequested(QPoint(5, 5));
        QTRY_COMPARE(view->countLine(), QStringLiteral("2 recipients · 1 on the do-not-mail list"));
        // Positions count from 1, so 2 is Bo, the row selected above.
        QCOMPARE(f.window->recipientList()->markAt(2), RecipientListModel::Mark::Listed);
    }
};

QTEST_MAIN(tst_DoNotMailDialog)
#include "tst_donotmaildialog.moc"
