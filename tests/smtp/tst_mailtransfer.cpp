/*
 * Checks the rules of MailTransfer that hold for any engine: the order of notifications,
 * cancelling, and one message at a time. FailingTransfer stands in for an engine and fails each
 * accepted message from a zero timer, and NotificationLog notes what is signalled meanwhile. The
 * tests therefore need a running event loop, which the QTRY macros and qWait() provide.
 */
#include "smtp/MailTransfer.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// An engine whose every message fails, a moment after it is handed over.
class FailingTransfer : public MailTransfer
{
public:
    bool TransmitMessage(const HeaderList&, const QString&) override
    {
        if (!beginTransfer())
            return false;
        // The timer's callback fails only the transfer it was posted for. After a cancel it finds
        // the component idle, or another generation if a new message has begun.
        const quint64 transfer = generation();
        QTimer::singleShot(0, this, [this, transfer] {
            if (transfer == generation() && isBusy())
                failTransfer(QStringLiteral("no server here"));
        });
        return true;
    }
};

// Records every notification in the order it arrives.
struct NotificationLog
{
    // The connected lambdas hold this, so a log must stay where it was constructed.
    explicit NotificationLog(MailTransfer& transfer)
    {
        QObject::connect(&transfer, &MailTransfer::InputProgress, &transfer,
                         [this](TransferInput* input) { events << QStringLiteral("progress %1").arg(input->InputState()); });
        QObject::connect(&transfer, &MailTransfer::TransferState, &transfer,
                         [this](std::int16_t state) { events << QStringLiteral("state %1").arg(state); });
    }
    QStringList events;
};

HeaderList sampleHeaders()
{
    HeaderList headers;
    headers.AddHeader(QStringLiteral("To"), QStringLiteral("a@example.org"));
    headers.AddHeader(QStringLiteral("From"), QStringLiteral("b@example.org"));
    return headers;
}

} // namespace

class tst_MailTransfer : public QObject
{
    Q_OBJECT

private slots:
    void headerCollectionKeepsOrderAndClears()
    {
        HeaderList headers;
        headers.AddHeader("To", "x@example.org");
        headers.AddHeader("CC", "");
        headers.AddHeader("to", "second");
        QCOMPARE(headers.count(), 3);
        QCOMPARE(headers.entries().at(1), (HeaderList::Header{"CC", ""}));
        // Lookup ignores case and gives the first match: "to" was added as an entry of its own and
        // does not replace "To".
        QCOMPARE(headers.value("TO"), QStringLiteral("x@example.org"));
        QVERIFY(headers.contains("cc"));
        QVERIFY(!headers.contains("Date"));
        headers.ClearHeaders();
        QCOMPARE(headers.count(), 0);
    }

    void cancelWhenIdleDoesNothing()
    {
        FailingTransfer transfer;
        NotificationLog log(transfer);
        transfer.CancelTransfer();
        transfer.CancelTransfer();
        QTest::qWait(20);
        QVERIFY(log.events.isEmpty());
        QVERIFY(!transfer.isBusy());
    }

    void failureComesBeforeTheEnd()
    {
        FailingTransfer transfer;
        transfer.SetServerHost("mail.example.org");
        transfer.SetServerPort(2525);
        NotificationLog log(transfer);
        QVERIFY(transfer.TransmitMessage(sampleHeaders(), "Hello"));
        QVERIFY(log.events.isEmpty()); // nothing happens inside the call
        QTRY_COMPARE(log.events, (QStringList{"progress 4", "state 6"}));
        QVERIFY(!transfer.MessageInput()->ErrorText().isEmpty());
        QVERIFY(!transfer.isBusy());
        QCOMPARE(transfer.ServerHost(), QStringLiteral("mail.example.org"));
        QCOMPARE(transfer.ServerPort(), 2525);
    }

    void cancelledTransferSendsNothingMore()
    {
        FailingTransfer transfer;
        NotificationLog log(transfer);
        QVERIFY(transfer.TransmitMessage(sampleHeaders(), "Hello"));
        transfer.CancelTransfer();
        // Long enough for the zero timer to fire, so an empty log shows that the callback held
        // back.
        QTest::qWait(50);
        QVERIFY(log.events.isEmpty());
        QVERIFY(!transfer.isBusy());
        // The component is usable again afterwards.
        QVERIFY(transfer.TransmitMessage(sampleHeaders(), "Hello"));
        QTRY_COMPARE(log.events, (QStringList{"progress 4", "state 6"}));
    }

    void secondMessageWhileBusyIsRefusedAtOnce()
    {
        FailingTransfer transfer;
        NotificationLog log(transfer);
        QVERIFY(transfer.TransmitMessage(sampleHeaders(), "one"));
        // beginTransfer() returns false while a message is under way. The refusal leaves an error
        // text but no notification, so the log below holds only the end of message "one".
        QVERIFY(!transfer.TransmitMessage(sampleHeaders(), "two"));
        QVERIFY(!transfer.MessageInput()->ErrorText().isEmpty());
        QTRY_COMPARE(log.events, (QStringList{"progress 4", "state 6"}));
        QTest::qWait(20);
        QCOMPARE(log.events.size(), 2);
    }

    void cancelInsideFailureHandlerSuppressesTheEnd()
    {
        FailingTransfer transfer;
        NotificationLog log(transfer);
        // Connected after the log, so the log has noted "progress 4" before this slot cancels. The
        // cancel must then hold back "state 6", which would otherwise follow.
        connect(&transfer, &MailTransfer::InputProgress, this, [&](TransferInput* input) {
            if (input->InputState() == TransferInput::Failed)
                transfer.CancelTransfer();
        });
        QVERIFY(transfer.TransmitMessage(sampleHeaders(), "Hello"));
        QTRY_COMPARE(log.events, QStringList{"progress 4"});
        QTest::qWait(20);
        QCOMPARE(log.events, QStringList{"progress 4"});
    }
};

// The tests need an event loop but no display, hence the main without a GUI.
QTEST_GUILESS_MAIN(tst_MailTransfer)
#include "tst_mailtransfer.moc"
