/*
 * Runs a batch as a chain of notifications and not as a loop. sendCurrent hands over one row, the
 * end notification logs it and advances the position, and sendCurrent runs again until the
 * position leaves the list. The end of the list, a failure and Stop each clear the running flag
 * and tell the window.
 */
#include "BatchSender.h"

BatchSender::BatchSender(MailTransfer* transfer, RecipientListModel* list, Window window, QObject* parent)
    : QObject(parent)
    , m_transfer(transfer)
    , m_list(list)
    , m_window(std::move(window))
{
    connect(transfer, &MailTransfer::InputProgress, this, &BatchSender::OnInputProgress);
    connect(transfer, &MailTransfer::TransferState, this, &BatchSender::OnTransferState);
}

void BatchSender::Start(const QString& host, std::int32_t port, const QString& senderEMail)
{
    // Must be cleared before the first message goes out, or its end notification would be ignored
    // and the batch would stall.
    blnStop = false;
    m_transfer->SetServerHost(host);
    m_transfer->SetServerPort(port);
    intCurrent = 1;
    strSenderEMail = senderEMail;
    sendCurrent();
}

void BatchSender::sendCurrent()
{
    // Rows are read only within the list as it is now; a list that shrank
    // below the position ends the batch.
    if (intCurrent < 1 || intCurrent > m_list->count()) {
        // An empty list comes here directly from Start, since position 1 is above a count of 0.
        finishBatch();
        return;
    }
    m_running = true;
    const Recipient row = m_list->at(intCurrent);
    // Kept because the later status lines need the name when the list may already have changed.
    strCurrentRecipient = row.label();
    QString reason;
    if (!m_window.composeAndSend(row, strSenderEMail, reason))
        failBatch(reason);
}

void BatchSender::SendToNextRecipient()
{
    ++intCurrent;
    sendCurrent();
}

void BatchSender::finishBatch()
{
    m_running = false;
    m_window.setSending(false);
    m_window.showStatus(QStringLiteral("Done!"));
}

void BatchSender::OnInputProgress(TransferInput* input)
{
    switch (input->InputState()) {
    case TransferInput::Connecting:
        if (!blnStop)
            m_window.showStatus(QStringLiteral("Connecting to ") + m_window.serverField() + QStringLiteral("..."));
        break;
    case TransferInput::Sending:
        if (!blnStop)
            m_window.showStatus(QStringLiteral("Sending to ") + strCurrentRecipient + QStringLiteral("..."));
        break;
    case TransferInput::Failed:
        failBatch(input->ErrorText());
        break;
    default:
        break;
    }
}

void BatchSender::OnTransferState(std::int16_t state)
{
    // A failed transfer is also followed by an end notification. failBatch has set the flag by
    // then, so the failed recipient is not logged as sent and the next one is not started.
    if (state != MailTransfer::TransferEnded || blnStop)
        return;
    m_window.showStatus(QStringLiteral("Sent to ") + strCurrentRecipient);
    SendToNextRecipient();
}

void BatchSender::failBatch(const QString& reason)
{
    m_window.showStatus(QStringLiteral("Error occurred while sending to ") + strCurrentRecipient);
    // Why, in the words of the engine: the server's reply or the connection failure.
    m_window.showStatus(QStringLiteral("Reason: ") + (reason.isEmpty() ? QStringLiteral("unknown") : reason));
    blnStop = true;
    m_running = false;
    m_window.setSending(false);
}

void BatchSender::Stop()
{
    // Set before the cancel, so an end notification raised during it could not move the batch on.
    blnStop = true;
    m_running = false;
    m_transfer->CancelTransfer();
    m_window.showStatus(QStringLiteral("Sending is stopped."));
    m_window.setSending(false);
}
