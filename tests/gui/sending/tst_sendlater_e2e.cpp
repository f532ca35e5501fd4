// Send Later and a batch that goes on by itself, in the real window against
// aiosmtpd, over days of an injected clock: sending hours of three minutes
// and a daily limit of two. Every recipient gets the message once, each
// inside the hours; the desktop notifications reach a service of the
// test's own on a private session bus (dbus-run-session).
#include "gui/app/frmMain.h"
#include "gui/common/MessageBox.h"
#include "gui/sending/LaterSending.h"
#include "gui/sending/SendLaterDialog.h"
#include "core/batch/BatchSchedule.h"
#include "core/journal/DeliveryJournal.h"
#include "core/settings/SettingsStore.h"
#include "servers/AioSmtpd.h"
#include "ModalDriver.h"
#include "TestEnvironment.h"

#include <QDialogButtonBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace {

// Clocks that share one time the test moves; each keeps its own wait.
class SharedClock : public BatchClock
{
public:
    static inline std::int64_t now = 0;
    std::int64_t nowMs() const override { return now; }
    void wait(std::int64_t ms, std::function<void()> what) override
    {
        due = now + ms;
        pending = std::move(what);
    }
    void cancelWait() override { pending = nullptr; }
    bool isWaiting() const override { return static_cast<bool>(pending); }
    // The time moves to when (not before the wait's end, as a computer that
    // slept past it), and the wait runs.
    void runWaitAt(std::int64_t when)
    {
        now = std::max(when, due);
        auto what = std::move(pending);
        pending = nullptr;
        if (what)
            what();
    }
    std::int64_t due = 0;
    std::function<void()> pending;
};

std::int64_t local(int day, int hour, int minute)
{
    return QDateTime(QDate(2027, 3, 10).addDays(day), QTime(hour, minute)).toMSecsSinceEpoch();
}

struct Window
{
    explicit Window(SharedClock& batchClock, SharedClock& scheduleClock)
        : window((TestEnvironment::skipSenderCheck(), std::make_unique<frmMain>()))
    {
        window->setProcessEnder([] {});
        window->batch()->setClock(&batchClock);
        window->laterSending()->scheduler()->setClock(&scheduleClock);
        window->show();
    }
    QLabel* line() const { return window->findChild<QLabel*>("lblSchedule"); }
    QPushButton* button(const char* name) const { return window->findChild<QPushButton*>(QString::fromLatin1(name)); }
    std::unique_ptr<frmMain> window;
};

// The club's sender and the test's server, a daily limit, no large-batch question.
SettingsStore::Options clubOptions(quint16 port, int dailyLimit)
{
    SettingsStore::Options options;
    options.email = QStringLiteral("ann@example.org");
    options.server = QStringLiteral("127.0.0.1");
    options.port = QString::number(port);
    options.dailyLimit = QString::number(dailyLimit);
    options.askBeforeLargeBatch = QStringLiteral("No");
    return options;
}

} // namespace

class tst_SendLaterEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        TestEnvironment::clearSettings();
        TestEnvironment::forgetBatches();
        QFile::remove(BatchSchedule::keptPath());
    }

    // Cancel drops a scheduled start; Stop ends a held batch for good: it
    // does not go on by itself, and the window lets go of the list.
    void cancelAndStopEndTheSchedule()
    {
        AioSmtpd server;
        QVERIFY(server.start({}));
        QVERIFY(SettingsStore::saveOptions(clubOptions(server.port(), 1)));
        SharedClock batchClock;
        SharedClock scheduleClock;
        SharedClock::now = local(0, 15, 10);
        Window w(batchClock, scheduleClock);
        w.window->findChild<QLineEdit*>("txtSubject")->setText("Choir practice");
        w.window->findChild<QTextEdit*>("rtxtBody")->setPlainText("Practice is on Thursday.");
        for (int i = 1; i <= 3; ++i)
            w.window->AddToRecipientList(QStringLiteral("member%1@example.org").arg(i), QStringLiteral("M%1").arg(i), "Club");
        {
            ModalDriver accept([](QWidget* modal) { modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click(); });
            w.button("cmdSendLater")->click();
        }
        QVERIFY(scheduleClock.isWaiting());
        // Exit offers the background: without a tray (offscreen) the window
        // is minimised and the program goes on.
        QStringList boxes;
        MessageBox::setObserver([&boxes](const MessageBox::Shown& box) { boxes << box.text; });
        MessageBox::setChooser([](const MessageBox::Shown&) { return 0; }); // Keep Running in the Background
        QVERIFY(!w.window->exitRequested());
        MessageBox::setChooser({});
        MessageBox::setObserver({});
        QCOMPARE(boxes.size(), 1);
        QVERIFY(w.window->isMinimized() && scheduleClock.isWaiting());
        w.window->showNormal();
        w.button("cmdCancelSchedule")->click();
        QVERIFY(!scheduleClock.isWaiting() && !w.window->laterSending()->hasSchedule());
        QVERIFY(w.line()->isHidden() && !QFile::exists(BatchSchedule::keptPath()));

        // Send now: one message, then held by the limit.
        w.button("cmdSend")->click();
        QVERIFY(QTest::qWaitFor([&] { return w.window->laterSending()->holdsBatch(); }, 30000));
        QCOMPARE(server.messages().size(), 1);
        QVERIFY(!w.button("cmdSend")->isEnabled());
        w.button("cmdStop")->click();
        QVERIFY(!w.window->laterSending()->hasSchedule() && !scheduleClock.isWaiting());
        QVERIFY(w.button("cmdSend")->isEnabled() && !w.button("cmdStop")->isEnabled());
        QVERIFY(!QFile::exists(BatchSchedule::keptPath()));
        QTest::qWait(200);
        QCOMPARE(server.messages().size(), 1);
        w.window->OnExit();
    }

    // A held batch whose mailing was replaced while the program was not
    // running does not go on as a new batch to everyone: nothing is sent,
    // the recorded batch is closed unsent, and the log says to press Send.
    void heldBatchNeverBecomesANewOne()
    {
        AioSmtpd server;
        QVERIFY(server.start({}));
        QVERIFY(SettingsStore::saveOptions(clubOptions(server.port(), 1)));
        SharedClock batchClock;
        SharedClock scheduleClock;
        SharedClock::now = local(0, 15, 10);
        QStringList boxes;
        MessageBox::setObserver([&boxes](const MessageBox::Shown& box) { boxes << box.text; });
        std::int64_t heldBatch = 0;
        {
            Window w(batchClock, scheduleClock);
            w.window->findChild<QLineEdit*>("txtSubject")->setText("Choir practice");
            w.window->findChild<QTextEdit*>("rtxtBody")->setPlainText("Practice is on Thursday.");
            for (int i = 1; i <= 3; ++i)
                w.window->AddToRecipientList(QStringLiteral("member%1@example.org").arg(i), QStringLiteral("M%1").arg(i), "Club");
            w.button("cmdSend")->click();
            QVERIFY(QTest::qWaitFor([&] { return w.window->laterSending()->holdsBatch(); }, 30000));
            heldBatch = w.window->batch()->batchId();
            MessageBox::setChooser([](const MessageBox::Shown&) { return 1; }); // Exit Anyway
            QVERIFY(w.window->exitRequested());
            MessageBox::setChooser({});
        }
        SharedClock::now = local(1, 16, 0);
        batchClock.pending = nullptr;
        scheduleClock.pending = nullptr;
        Window w(batchClock, scheduleClock);
        MessageBox::setAnswerer([](const MessageBox::Shown&) { return true; });
        w.window->newMailing();
        w.window->findChild<QLineEdit*>("txtSubject")->setText("Concert");
        w.window->findChild<QTextEdit*>("rtxtBody")->setPlainText("The concert is on Friday.");
        w.window->takeUpSchedule(); // Continue it now? Yes.
        MessageBox::setAnswerer({});
        QTest::qWait(300);
        QCOMPARE(server.messages().size(), 1);
        QVERIFY(!w.window->laterSending()->hasSchedule() && w.button("cmdSend")->isEnabled());
        QVERIFY(w.window->statusLog()->count() > 0);
        QCOMPARE(w.window->statusLog()->line(w.window->statusLog()->count() - 1),
                 QStringLiteral("The held batch could not go on by itself. Press Send to continue it."));
        // The batch recorded for the new message is closed, never offered.
        const std::int64_t last = w.window->journal()->lastBatchId();
        QVERIFY(last > heldBatch);
        QCOMPARE(w.window->journal()->batch(last)->state, DeliveryJournal::State::Closed);
        QCOMPARE(w.window->journal()->batch(heldBatch)->state, DeliveryJournal::State::Capped);
        MessageBox::setObserver({});
        w.window->OnExit();
    }

    void scheduledHeldRestartedAndDone()
    {
        QVERIFY2(qEnvironmentVariableIsSet("NOTIFICATION_SERVICE"), "run under dbus-run-session with the service");
        QProcess service;
        service.start(qEnvironmentVariable("NOTIFICATION_SERVICE"), {});
        QVERIFY(service.waitForReadyRead(10000));
        QCOMPARE(service.readLine().trimmed(), QByteArray("READY"));
        QStringList notified;
        const auto readNotices = [&] {
            while (service.canReadLine())
                notified << QString::fromUtf8(service.readLine().trimmed());
        };
        connect(&service, &QProcess::readyReadStandardOutput, this, readNotices);

        AioSmtpd server;
        QVERIFY(server.start({}));
        SettingsStore::Options options = clubOptions(server.port(), 2);
        options.sendingHours = QStringLiteral("20:00-20:03");
        QVERIFY(SettingsStore::saveOptions(options));
        QStringList boxes;
        MessageBox::setObserver([&boxes](const MessageBox::Shown& box) { boxes << box.text; });

        SharedClock batchClock;
        SharedClock scheduleClock;
        SharedClock::now = local(0, 15, 10);
        {
            Window first(batchClock, scheduleClock);
            first.window->findChild<QLineEdit*>("txtSubject")->setText("Choir practice");
            first.window->findChild<QTextEdit*>("rtxtBody")->setPlainText("Dear {First Name},\npractice is on Thursday.");
            for (int i = 1; i <= 5; ++i)
                first.window->AddToRecipientList(QStringLiteral("member%1@example.org").arg(i), QStringLiteral("M%1").arg(i), "Club");
            QVERIFY(first.line()->isHidden() && first.button("cmdCancelSchedule")->isHidden());

            // Send Later..., Tonight from 20:00: kept, and shown with Cancel.
            ModalDriver accept([](QWidget* modal) {
                QVERIFY(qobject_cast<SendLaterDialog*>(modal));
                modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            });
            first.button("cmdSendLater")->click();
            QCOMPARE(accept.shown(), 1);
            QVERIFY(QFile::exists(BatchSchedule::keptPath()));
            QCOMPARE(scheduleClock.due, local(0, 20, 0));
            // Shown on the Status page (not the page in front now).
            QVERIFY(!first.line()->isHidden() && !first.button("cmdCancelSchedule")->isHidden());
            QVERIFY2(first.line()->text().startsWith("The batch is scheduled to start at "), qPrintable(first.line()->text()));
            QVERIFY(server.messages().isEmpty());

            // Not in front: the ends are said on the desktop.
            first.window->showMinimized();
            scheduleClock.runWaitAt(local(0, 20, 0));
            QVERIFY(QTest::qWaitFor([&] { return first.window->laterSending()->holdsBatch(); }, 30000));
            QCOMPARE(server.messages().size(), 2);
            const QString held = first.window->batch()->progress().line(SharedClock::now);
            QVERIFY2(held.contains(QString::fromUtf8(" · held by the daily limit: goes on at ")), qPrintable(held));
            QVERIFY(!first.button("cmdSend")->isEnabled() && first.button("cmdStop")->isEnabled());
            QVERIFY2(first.line()->text().startsWith("The batch goes on by itself at "), qPrintable(first.line()->text()));
            QVERIFY(QTest::qWaitFor([&] { readNotices(); return notified.size() >= 1; }, 10000));
            QVERIFY2(notified.constLast().startsWith("NOTIFY\tVardelo\tSending is held: 2 of 5 sent"), qPrintable(notified.join('\n')));

            // Exit says the batch goes on only while the program runs; Exit Anyway keeps it for the next start.
            QString asked;
            MessageBox::setChooser([&asked](const MessageBox::Shown& box) {
                asked = box.text;
                return 1;
            });
            QVERIFY(first.window->exitRequested());
            MessageBox::setChooser({});
            QVERIFY2(asked.contains("It will not start unless the program is running then."), qPrintable(asked));
        }

        // The next start comes after the limit reopened: asked, and continued.
        SharedClock::now = local(1, 20, 1);
        batchClock.pending = nullptr;
        scheduleClock.pending = nullptr;
        Window second(batchClock, scheduleClock);
        second.window->showMinimized();
        QString question;
        MessageBox::setAnswerer([&question](const MessageBox::Shown& box) {
            question = box.text;
            return true; // Start Now
        });
        second.window->takeUpSchedule();
        MessageBox::setAnswerer({});
        QVERIFY2(question.contains("did not go on, because the program was not running then. Continue it now?"),
                 qPrintable(question));
        QVERIFY(QTest::qWaitFor([&] { return server.messages().size() == 4 && second.window->laterSending()->holdsBatch(); }, 30000));
        // Held again until 20:01 the day after; the computer wakes at 20:04,
        // outside the hours: held until the next evening's opening.
        QCOMPARE(scheduleClock.due, local(2, 20, 1));
        scheduleClock.runWaitAt(local(2, 20, 4));
        QVERIFY(QTest::qWaitFor([&] { return scheduleClock.due == local(3, 20, 0); }, 30000));
        QCOMPARE(server.messages().size(), 4);
        const QString outside = second.window->batch()->progress().line(SharedClock::now);
        QVERIFY2(outside.contains(QString::fromUtf8(" · outside the sending hours: goes on at ")), qPrintable(outside));
        scheduleClock.runWaitAt(local(3, 20, 0));
        QVERIFY(QTest::qWaitFor([&] { return second.button("cmdSend")->isEnabled(); }, 30000));
        QVERIFY(!second.window->laterSending()->hasSchedule());
        QVERIFY(!QFile::exists(BatchSchedule::keptPath()));

        // Every member once, and every message inside the hours.
        QStringList to;
        for (const QJsonObject& message : server.parsedMessages())
            to << message["to"].toArray()[0].toArray()[1].toString();
        to.sort();
        QCOMPARE(to, (QStringList{"member1@example.org", "member2@example.org", "member3@example.org",
                                  "member4@example.org", "member5@example.org"}));
        const QList<std::int64_t> times = second.window->journal()->sendTimesSince("127.0.0.1", 0);
        QCOMPARE(times.size(), 5);
        for (const std::int64_t time : times) {
            const QTime clock = QDateTime::fromMSecsSinceEpoch(time).time();
            QVERIFY2(clock >= QTime(20, 0) && clock < QTime(20, 3), qPrintable(clock.toString()));
        }
        QVERIFY(QTest::qWaitFor([&] { readNotices(); return notified.constLast().contains("The batch is done"); }, 10000));
        QVERIFY2(notified.constLast().startsWith("NOTIFY\tVardelo\tThe batch is done: Done"), qPrintable(notified.join('\n')));
        MessageBox::setObserver({});
        second.window->OnExit();
        service.closeWriteChannel();
        service.waitForFinished(5000);
    }
};

QTEST_MAIN(tst_SendLaterEndToEnd)
#include "tst_sendlater_e2e.moc"
