// Send to part of the list in the real window, through the real engine,
// against aiosmtpd.
#include "gui/app/frmMain.h"
#include "gui/common/MessageBox.h"
#include "gui/recipients/RecipientListView.h"
#include "gui/sending/PartSendCommands.h"
#include "servers/AioSmtpd.h"
#include "TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Six members, every other one on the board.
const char* const kGroups[] = {"Board", "Choir", "Board", "Choir", "board ", "Choir"};

struct Program
{
    explicit Program(quint16 port)
        : window((TestEnvironment::skipSenderCheck(), std::make_unique<frmMain>()))
    {
        window->setProcessEnder([] {});
        // No box blocks: each is recorded, and answered by the test or not at all.
        MessageBox::setObserver([this](const MessageBox::Shown& box) { boxes << box.text; });
        window->show();
        window->findChild<QLineEdit*>("txtEmail")->setText("ann@example.org");
        window->findChild<QLineEdit*>("txtSMTPServer")->setText("127.0.0.1");
        window->findChild<QLineEdit*>("txtSMTPPort")->setText(QString::number(port));
        window->findChild<QLineEdit*>("txtSubject")->setText("Board meeting");
        window->findChild<QTextEdit*>("rtxtBody")->setPlainText("Dear {First Name},\nthe board meets on Monday.");
        RecipientRows rows;
        rows.setFieldNames({"Group"});
        for (int i = 0; i < 6; ++i)
            rows.append(QStringLiteral("member%1@example.org").arg(i + 1), QStringLiteral("M%1").arg(i + 1), u"Club",
                        QStringList{QString::fromLatin1(kGroups[i])});
        window->recipientList()->appendAll(std::move(rows));
        view = window->findChild<RecipientListView*>("lstvwRecipients");
    }

    bool waitForTheEnd()
    {
        auto* send = window->findChild<QPushButton*>("cmdSend");
        return QTest::qWaitFor([send] { return send->isEnabled(); }, 30000);
    }

    // The list's menu on the first row's cell in this column, and the
    // entry with this name chosen in it.
    bool chooseInListMenu(int column, const char* action)
    {
        const QModelIndex cell = view->model()->index(0, column);
        bool chosen = false;
        QTimer::singleShot(0, window.get(), [&chosen, action] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            if (auto* entry = menu->findChild<QAction*>(QString::fromLatin1(action)); entry && entry->isEnabled()) {
                chosen = true;
                menu->close();
                entry->trigger();
                return;
            }
            menu->close();
        });
        emit view->customContextMenuRequested(view->visualRect(cell).center());
        return chosen;
    }

    ~Program() { MessageBox::setObserver({}); }

    std::unique_ptr<frmMain> window;
    RecipientListView* view = nullptr;
    QStringList boxes;
};

// Each message's To address, as Python's email reads it, with a mark where
// the text does not greet that member or the parser found a fault.
QStringList recipientsOf(const AioSmtpd& server)
{
    QStringList out;
    for (const QJsonObject& message : server.parsedMessages()) {
        const QString to = message.value("to").toArray().at(0).toArray().at(1).toString();
        const QString member = to.section('@', 0, 0).mid(6); // member3 -> 3
        const bool greeted = message.value("body").toString().startsWith(QStringLiteral("Dear M%1,").arg(member));
        out << (greeted && message.value("defects").toArray().isEmpty() ? to : to + QStringLiteral(" (faulty)"));
    }
    out.sort();
    return out;
}

} // namespace

class tst_PartSendWindow : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        TestEnvironment::clearSettings();
        TestEnvironment::forgetBatches();
    }
    void cleanup()
    {
        MessageBox::setChooser({});
        MessageBox::setAnswerer({});
    }

    // The list narrowed to the board from a Group cell's menu, then "Send
    // to the 3 Shown": the three of the board have one message each and
    // nobody else has any. The whole list's Send afterwards asks about
    // those three and mails the other three, once each.
    void sendToTheShownThenTheRest()
    {
        if (!AioSmtpd::available())
            QSKIP("aiosmtpd is not installed");
        AioSmtpd server;
        QVERIFY(server.start({}));
        Program program(server.port());
        const int group = RecipientListModel::ColumnCount; // the first further field
        QVERIFY(program.chooseInListMenu(group, "actShowValueOnly"));
        QCOMPARE(program.view->model()->rowCount(), 3);
        QCOMPARE(program.view->countLine(), QStringLiteral("3 shown of 6 recipients · only Group \"Board\" · Show all"));

        PartSendCommands* commands = program.window->partSendCommands();
        commands->update();
        QCOMPARE(commands->shownAction()->text(), QStringLiteral("Send to the 3 Sho&wn"));
        QVERIFY(commands->shownAction()->isEnabled());
        // The Mailing menu holds the same command.
        QVERIFY(program.window->findChild<QPushButton*>("cmdMailing")->menu()->actions().contains(commands->shownAction()));
        commands->shownAction()->trigger();
        QVERIFY(program.waitForTheEnd());
        QVERIFY2(program.boxes.isEmpty(), qPrintable(program.boxes.join('\n')));
        QVERIFY(QTest::qWaitFor([&] { return server.messages().size() >= 3; }, 10000));
        QTest::qWait(200); // nothing more comes
        QCOMPARE(recipientsOf(server),
                 (QStringList{"member1@example.org", "member3@example.org", "member5@example.org"}));
        const QList<DeliveryJournal::Batch> batches = program.window->journal()->recentBatches(1);
        QCOMPARE(batches.size(), 1);
        QCOMPARE(batches[0].part, DeliveryJournal::Part::Shown);
        QCOMPARE(batches[0].total, 3);

        // Every row shown again, and the plain Send.
        QVERIFY(program.chooseInListMenu(group, "actShowAllValues"));
        QCOMPARE(program.view->model()->rowCount(), 6);
        QString asked;
        MessageBox::setChooser([&asked](const MessageBox::Shown& box) {
            asked = box.text;
            return 0; // Send to the 3 Who Have Not
        });
        program.window->findChild<QPushButton*>("cmdSend")->click();
        QVERIFY(program.waitForTheEnd());
        QCOMPARE(asked.section('\n', 0, 0), QStringLiteral("3 recipients already received this mailing."));
        QVERIFY(QTest::qWaitFor([&] { return server.messages().size() >= 6; }, 10000));
        QTest::qWait(200);
        QStringList everyone;
        for (int i = 1; i <= 6; ++i)
            everyone << QStringLiteral("member%1@example.org").arg(i);
        QCOMPARE(recipientsOf(server), everyone);
    }
};

QTEST_MAIN(tst_PartSendWindow)
#include "tst_partsend_window.moc"
