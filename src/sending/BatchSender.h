#pragma once

#include "MailTransfer.h"
#include "../recipients/RecipientListModel.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>

// Sends the message to every recipient of the list in turn, one transfer at
// a time, driven by the transfer component's notifications. The list is
// read by position at every step, so rows inserted or removed during a
// batch change which rows it reaches. A failed transfer ends the batch; Stop
// aborts it. Every step is logged.
class BatchSender : public QObject
{
    Q_OBJECT

public:
    // What the batch needs of the window, asked for when needed.
    struct Window
    {
        std::function<QString()> serverField;             // the server name field as it is now
        std::function<void(const QString& line)> showStatus;
        std::function<void(bool sending)> setSending;      // Send disabled and Stop enabled while sending
        // Builds the message for one recipient and hands it over; false with
        // a reason when the component refuses it at once.
        std::function<bool(const Recipient& recipient, const QString& sender, QString& reason)> composeAndSend;
    };

    BatchSender(MailTransfer* transfer, RecipientListModel* list, Window window, QObject* parent = nullptr);

    // Starts a batch at the first recipient: the flag cleared, the server
    // and port given to the component, the first message handed over.
    void Start(const QString& host, std::int32_t port, const QString& senderEMail);
    // The Stop command.
    void Stop();
    // From Start until "Done!", a failure or Stop.
    bool isRunning() const { return m_running; }

    // Set when the user stopped the batch or a transfer failed; while set,
    // progress and end notifications are ignored.
    bool blnStop = false;
    int intCurrent = 0;
    QString strCurrentRecipient;
    QString strSenderEMail;

private:
    void SendToNextRecipient();
    void sendCurrent();
    void OnInputProgress(TransferInput* input);
    void OnTransferState(std::int16_t state);
    void failBatch(const QString& reason);
    void finishBatch();

    QPointer<MailTransfer> m_transfer;
    RecipientListModel* m_list;
    Window m_window;
    bool m_running = false;
};
