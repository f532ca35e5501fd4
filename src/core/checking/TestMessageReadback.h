#pragma once

#include "core/checking/SendingFacts.h"
#include "core/mailbox/MailboxCheck.h"
#include "core/mailbox/MailboxSettings.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class ImapSession;

// Finds the test message in the sender's mailbox by its Message-ID, in the
// inbox or a spam folder, looking again every few seconds until it came or
// the time is up, and reads what the receiving server wrote on it.
class TestMessageReadback : public QObject
{
    Q_OBJECT

public:
    explicit TestMessageReadback(QObject* parent = nullptr);
    ~TestMessageReadback() override;

    // The time allowed for the message to arrive, and between looks.
    void setWait(int totalMs, int intervalMs);
    // finished() follows, never from inside this call.
    void start(const MailboxSettings& settings, const MailboxCheck::Credentials& credentials,
               const QByteArray& messageId, const QString& senderDomain);
    void cancel();

signals:
    void finished(SendingFacts::Readback readback, const ArrivedMessage& arrival, const QString& error, int waitedSeconds);

private:
    void look();

    ImapSession* m_session; // child
    QTimer m_again;
    QElapsedTimer m_since;
    int m_totalMs = 60000;
    int m_intervalMs = 5000;
    QByteArray m_messageId;
    QString m_domain;
    QByteArray m_content;
};
