#pragma once

#include "smtp/MailTransfer.h"

#include <QStringList>
#include <QtTest>

// Writes down a transfer component's notifications in order ("progress 1",
// "progress 2", "progress 3", "progress 4", "state 6") and the reason of a failure.
struct TransferRecorder
{
    void watch(MailTransfer& transfer)
    {
        m_transfer = &transfer;
        QObject::connect(&transfer, &MailTransfer::InputProgress, &transfer, [this](TransferInput* input) {
            events << QStringLiteral("progress %1").arg(input->InputState());
            if (input->InputState() == TransferInput::Failed)
                error = input->ErrorText();
        });
        QObject::connect(&transfer, &MailTransfer::TransferState, &transfer,
                         [this](std::int16_t state) { events << QStringLiteral("state %1").arg(state); });
    }

    // Hands one message over and waits for its end.
    bool send(const HeaderList& headers, const QString& body, int timeoutMs = 20000)
    {
        events.clear();
        error.clear();
        return m_transfer->TransmitMessage(headers, body)
            && QTest::qWaitFor([&] { return events.contains(QStringLiteral("state 6")); }, timeoutMs);
    }
    // Connecting is reported only when a connection is opened.
    bool sent() const
    {
        return events == QStringList{"progress 1", "progress 2", "progress 3", "state 6"}
            || events == QStringList{"progress 2", "progress 3", "state 6"};
    }

    QStringList events;
    QString error;

private:
    MailTransfer* m_transfer = nullptr;
};
