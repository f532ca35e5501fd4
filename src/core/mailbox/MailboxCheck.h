#pragma once

#include "base/Result.h"
#include "core/mailbox/MailboxFinding.h"
#include "core/mailbox/MailboxReadState.h"
#include "core/mailbox/MailboxSettings.h"
#include "core/mailbox/ReturnedMailReader.h"
#include "core/recipients/DoNotMailList.h"
#include "imap/ImapSession.h"

#include <QList>
#include <QObject>
#include <QThreadPool>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class DeliveryJournal;

// Check Mailbox: reads what is new in the sender's mailbox, finds the
// bounces, complaints and unsubscribe requests, and ties each to the
// message this program sent and to the address on the list. Nothing is
// applied until apply(); the mailbox is only read, unless handled messages
// are moved afterwards. The read position is kept once the findings are
// applied (or when there is nothing to apply), so that a check reads
// nothing twice, and a check whose findings were not applied is read again.
// The messages are read and classified on a worker thread, one after
// another, so that a message built to be slow to read never holds up the
// window; the session waits for the reading when it falls behind.
class MailboxCheck : public QObject
{
    Q_OBJECT

public:
    // A row of the review.
    struct Item
    {
        MailboxFinding finding;
        QString address;          // the list's address it applies to
        std::int64_t batch = 0;   // the batch of the message it answers
        QString messageId;        // that message's Message-Id
        bool applicable = false;  // applied by apply() when chosen
        QString note;             // why it is not applied, or what it is about
    };

    MailboxCheck(DeliveryJournal& journal, DoNotMailList& list, QObject* parent = nullptr);
    ~MailboxCheck() override;

    // How one mailbox message is read, on the worker thread: the
    // returned-mail reader unless a test gives its own.
    using Reading = std::function<QList<MailboxFinding>(const ReturnedMailReader& reader, const QByteArray& message)>;
    void setReading(Reading reading) { m_reading = std::move(reading); }

    // The mailbox's password (empty for none), or an access token for an
    // account sign-in, and the certificates trusted beside the system's.
    struct Credentials
    {
        QString password;
        QString accessToken;
        QList<QSslCertificate> authorities;
        QList<QByteArray> trusted;
    };
    void start(const MailboxSettings& settings, const Credentials& credentials, const Unsubscribe& unsubscribe);
    // The connection's security for these settings and credentials.
    static SmtpSecurity securityFor(const MailboxSettings& settings, const Credentials& credentials);
    // Stops a check at once: the session, and the reading of what it read
    // (a message being read is let go, its findings dropped). finished()
    // does not follow.
    void cancel();
    bool isRunning() const { return m_work != nullptr; }
    ImapSession& session() { return *m_session; }

    // What a finding comes to, by the journal and the list; no mailbox needed.
    Item match(const MailboxFinding& finding);
    // Adds the findings of one mailbox message to the review.
    void addFindings(const QList<MailboxFinding>& findings);

    const QList<Item>& items() const { return m_items; }
    // How the last check ended, and what it found.
    const Result<>& result() const { return m_result; }
    const ImapSession::Report& report() const { return m_report; }
    // Messages read that said nothing about a mailing.
    int ignored() const { return m_ignored; }

    // Adds the chosen applicable items (indexes into items()) to the
    // do-not-mail list and notes them in the journal, then keeps the read
    // position. Returns how many were added.
    Result<int> apply(const QList<int>& chosen);
    // Moves the mailbox messages of the applied items to the settings'
    // handled folder; moved() follows.
    bool moveApplied();

signals:
    void finished();
    void moved(const Result<void>& result, const ImapSession::Report& report);

private:
    struct Work; // what the worker shares with this check
    void onMessage(const ImapSession::Message& message);
    void onRead(const std::shared_ptr<Work>& work, quint32 uid, qint64 size, QList<MailboxFinding> findings);
    void onFinished(const Result<>& result, const ImapSession::Report& report);
    void finish();
    void stopReading();
    Result<> keepPosition();

    DeliveryJournal& m_journal;
    DoNotMailList& m_list;
    ImapSession* m_session; // child
    MailboxSettings m_settings;
    Reading m_reading;
    std::shared_ptr<Work> m_work; // the check's reading under way; none when idle
    QThreadPool m_pool;           // one thread: messages are read in order
    int m_pending = 0;            // messages handed to the worker, not yet back
    qint64 m_pendingBytes = 0;
    bool m_sessionDone = false;
    QList<Item> m_items;
    QList<quint32> m_applied; // mailbox UIDs of what was applied
    Result<> m_result = Failure{Failure::Kind::Other, {}};
    ImapSession::Report m_report;
    int m_ignored = 0;
    bool m_moving = false;
};
