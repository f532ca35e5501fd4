#pragma once

#include "core/mailbox/CopySpool.h"
#include "core/mailbox/MailboxCheck.h"
#include "core/mailbox/MailboxSettings.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <deque>
#include <memory>

#include "imap/ImapSession.h"

// Puts a copy of what went out in the mailbox's Sent folder (IMAP APPEND,
// marked read), so the user's own mail program shows it. Nothing waits for
// it: a copy the mailbox cannot take now stays queued and is tried again
// later, with longer waits, while the program runs.
class SentCopy : public QObject
{
    Q_OBJECT

public:
    // The first wait after a failed try, and the longest.
    static constexpr int kFirstRetryMs = 60'000;
    static constexpr int kLongestRetryMs = 30 * 60'000;
    // Tries of one copy before it is given up.
    static constexpr int kTries = 8;

    explicit SentCopy(QObject* parent = nullptr);
    ~SentCopy() override;

    // The batch's copy: its first message as it went out, with a header line
    // at the top saying how many received it.
    static QByteArray batchCopy(const QByteArray& message, int received);
    // The test message's copy, marked as the test.
    static QByteArray testCopy(const QByteArray& message);

    // Shorter waits and time limits, for tests.
    void setRetryMs(int firstMs) { m_firstRetryMs = firstMs; }
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }

    // Queues the copy, tried at once unless another is on its way. what
    // names it in the log ("the mailing", "the test message").
    void put(const MailboxSettings& settings, const MailboxCheck::Credentials& credentials, const QByteArray& message,
             const QString& what);
    // Each message the spool holds, one after another on one connection;
    // tried again from the first not put when the mailbox cannot be
    // reached. The log's line at the end says how many went in and how
    // many did not.
    void putEach(const MailboxSettings& settings, const MailboxCheck::Credentials& credentials,
                 std::shared_ptr<CopySpool> spool);
    // Copies not put in the folder yet (a spool's counted as one).
    int waiting() const { return static_cast<int>(m_queue.size()); }

signals:
    // A line for the status log: where the copy went, or why not and
    // whether it is tried again.
    void reported(const QString& line);
    // The queue is empty and nothing is under way.
    void idle();

private:
    struct Copy
    {
        MailboxSettings settings;
        MailboxCheck::Credentials credentials;
        QByteArray message;
        QString what;
        int tries = 0;
        std::shared_ptr<CopySpool> spool = {}; // when each message of a batch goes
        int next = 0;                     // the spool's first message not put yet
        QString folder = {};              // where its messages went
    };
    void spoolEnded(Copy& copy, const Result<>& result, const ImapSession::Report& report);
    void tryFirst();
    int waitAfter(int tries) const;

    ImapSession* m_session;
    QTimer m_again;
    std::deque<Copy> m_queue; // the first one is under way or waiting
    bool m_busy = false;
    int m_firstRetryMs = kFirstRetryMs;
    int m_timeoutMs = 60000;
};
