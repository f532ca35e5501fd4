/*
 * Runs one mailbox check at a time and turns what it reads into rows that can be applied. start()
 * reads on from the saved position; each message goes through onMessage() to a single worker
 * thread, returns by a queued call to onRead(), and match() ties its findings to the journal and
 * the list. The check ends in finish() once the session is done and no message is pending,
 * whichever comes last. apply() then works on the rows and moveApplied() on the UIDs apply()
 * noted, so they are called in that order.
 */
#include "core/mailbox/MailboxCheck.h"

#include "core/recipients/Recipient.h"
#include "core/journal/DeliveryJournal.h"

#include <QCoreApplication>

#include <atomic>

// One is made for each start(), and its address tells the checks apart: onRead() drops findings
// whose Work is not the current one. The reader and the reading are set before a job is queued and
// only read after that; the flag is atomic because it is written here and read on the worker.
struct MailboxCheck::Work
{
    ReturnedMailReader reader;
    Reading reading;
    std::atomic<bool> cancelled = false;
};

namespace {

// Bytes of read messages waiting for the worker before the session waits
// too, and below which it goes on: the memory a slow reading may hold.
constexpr qint64 HoldAbove = 16 * 1024 * 1024;
// The gap keeps the session from being stopped and started at each message. With messages of 4
// MiB, the fourth makes 16 and fetching goes on, the fifth makes 20 and holds it; four readings
// later 4 MiB are left, which is not below the mark, so it goes on after the fifth.
constexpr qint64 GoOnBelow = 4 * 1024 * 1024;

// Empty for a delay, which is no ground for listing an address. apply() dereferences the result
// unchecked, and may do so because match() never marks a delay applicable.
std::optional<DoNotMailList::Reason> reasonFor(MailboxFinding::Kind kind)
{
    switch (kind) {
    case MailboxFinding::Kind::Bounce: return DoNotMailList::Reason::Bounced;
    case MailboxFinding::Kind::Complaint: return DoNotMailList::Reason::Complained;
    case MailboxFinding::Kind::Unsubscribe: return DoNotMailList::Reason::Unsubscribed;
    case MailboxFinding::Kind::Delay: break;
    }
    return std::nullopt;
}

} // namespace

MailboxCheck::MailboxCheck(DeliveryJournal& journal, DoNotMailList& list, QObject* parent)
    : QObject(parent)
    , m_journal(journal)
    , m_list(list)
    , m_session(new ImapSession(this))
{
    connect(m_session, &ImapSession::messageRead, this, &MailboxCheck::onMessage);
    connect(m_session, &ImapSession::finished, this, &MailboxCheck::onFinished);
    m_pool.setMaxThreadCount(1);
    // Reading nests as deep as a message does: the usual main-thread stack.
    m_pool.setStackSize(8 * 1024 * 1024);
}

MailboxCheck::~MailboxCheck()
{
    // Flags the running read and drops the queued ones, so the wait below lasts for one message at
    // most.
    stopReading();
    // A message being read holds no reference to this check beyond the
    // call it posts back; wait for it so that nothing is posted to a
    // check that is gone.
    m_pool.waitForDone();
}

void MailboxCheck::start(const MailboxSettings& settings, const Credentials& credentials, const Unsubscribe& unsubscribe)
{
    stopReading();
    m_settings = settings;
    m_work = std::make_shared<Work>();
    m_work->reader = ReturnedMailReader(unsubscribe);
    // Copied so that the worker never touches this object's members; a setReading() during a check
    // takes effect with the next one.
    m_work->reading = m_reading;
    m_sessionDone = false;
    m_items.clear();
    m_applied.clear();
    m_ignored = 0;
    m_moving = false;
    m_result = Failure{Failure::Kind::Other, {}}; // until the session says
    m_report = ImapSession::Report();
    m_session->setServer(settings.server, settings.portNumber());
    m_session->setSecurity(securityFor(settings, credentials));
    m_session->setFolder(settings.folder);
    const MailboxReadState::Position known = MailboxReadState(m_journal.database()).position(settings.key());
    m_session->readSince(known.uidValidity, known.lastUid);
}

SmtpSecurity MailboxCheck::securityFor(const MailboxSettings& settings, const Credentials& credentials)
{
    SmtpSecurity security;
    security.mode = settings.security;
    security.userName = settings.user.trimmed();
    security.password = credentials.password;
    security.accessToken = credentials.accessToken;
    security.caCertificates = credentials.authorities;
    security.trustedFingerprints = credentials.trusted;
    return security;
}

void MailboxCheck::cancel()
{
    m_session->cancel();
    m_moving = false;
    stopReading();
}

void MailboxCheck::stopReading()
{
    // The running job holds its own share of the Work, so letting go of it here is harmless to the
    // worker, which finds the flag when it next looks. Clearing the pool removes only jobs that
    // have not begun.
    if (m_work)
        m_work->cancelled = true;
    m_work.reset();
    m_pool.clear();
    m_pending = 0;
    m_pendingBytes = 0;
}

void MailboxCheck::onMessage(const ImapSession::Message& message)
{
    if (!m_work)
        return;
    const qint64 size = message.content.size();
    ++m_pending;
    m_pendingBytes += size;
    if (m_pendingBytes > HoldAbove)
        m_session->holdFetching(true);
    // Everything the job needs is captured by value, since the message reference may not outlive
    // this call. The object itself is used only as the target of the queued call, which brings the
    // findings back to its own thread, where the counts and rows are changed without a lock.
    m_pool.start([this, work = m_work, uid = message.uid, content = message.content, size] {
        if (work->cancelled)
            return;
        QList<MailboxFinding> findings = work->reading ? work->reading(work->reader, content) : work->reader.read(content);
        if (work->cancelled)
            return;
        QMetaObject::invokeMethod(
            this, [this, work, uid, size, findings = std::move(findings)] { onRead(work, uid, size, findings); },
            Qt::QueuedConnection);
    });
}

void MailboxCheck::onRead(const std::shared_ptr<Work>& work, quint32 uid, qint64 size, QList<MailboxFinding> findings)
{
    // A result may already be queued when the check is stopped, too late for the flag. It has to
    // leave before the counts are lowered: stopReading() has set them to zero, and they may by now
    // belong to a newer check.
    if (work != m_work)
        return; // read for a check that was stopped
    --m_pending;
    m_pendingBytes -= size;
    if (m_pendingBytes < GoOnBelow)
        m_session->holdFetching(false);
    if (findings.isEmpty())
        ++m_ignored;
    // The reading sees only the message's bytes, so the UID is added here; apply() and
    // moveApplied() depend on it.
    for (MailboxFinding& finding : findings)
        finding.uid = uid;
    addFindings(findings);
    if (m_sessionDone && m_pending == 0)
        finish();
}

void MailboxCheck::addFindings(const QList<MailboxFinding>& findings)
{
    for (const MailboxFinding& finding : findings)
        m_items << match(finding);
}

MailboxCheck::Item MailboxCheck::match(const MailboxFinding& finding)
{
    Item item;
    item.finding = finding;
    item.messageId = finding.messageId;
    std::optional<DeliveryJournal::Delivery> delivery;
    switch (finding.kind) {
    case MailboxFinding::Kind::Delay:
        item.note = tr("a delay: the server goes on trying");
        item.address = finding.recipient;
        return item;
    case MailboxFinding::Kind::Unsubscribe:
        // Whoever asks must be someone this program mailed.
        delivery = m_journal.lastDeliveryTo(finding.recipient);
        if (!delivery) {
            item.address = finding.recipient;
            item.note = tr("no message was sent to this address");
            return item;
        }
        item.messageId = delivery->messageId;
        break;
    case MailboxFinding::Kind::Bounce:
    case MailboxFinding::Kind::Complaint:
        if (finding.messageId.isEmpty()) {
            item.address = finding.recipient;
            item.note = tr("the report does not say which message it answers");
            return item;
        }
        delivery = m_journal.deliveryWithMessageId(finding.messageId);
        if (!delivery) {
            item.address = finding.recipient;
            item.note = tr("not a message this program sent");
            return item;
        }
        // One message went to one address: the list's address is the
        // journal's, whatever a forwarding server reports.
        if (!finding.recipient.isEmpty() && Recipient::addressKey(finding.recipient) != delivery->addressKey)
            item.note = tr("reported for %1").arg(finding.recipient);
        break;
    }
    item.address = delivery->email;
    item.batch = delivery->batch;
    // Only the same reason counts as already listed: an address listed as bounced stays applicable
    // when a complaint about it arrives.
    if (const auto listed = m_list.find(item.address); listed && listed->reason == reasonFor(finding.kind)) {
        item.note = tr("already on the do-not-mail list");
        return item;
    }
    item.applicable = true;
    return item;
}

void MailboxCheck::onFinished(const Result<>& result, const ImapSession::Report& report)
{
    // The session reports the end of a read and of a move by the same signal; this flag tells them
    // apart, so a move leaves the check's result and report as they were.
    if (m_moving) {
        m_moving = false;
        emit moved(result, report);
        return;
    }
    m_result = result;
    m_report = report;
    m_sessionDone = true;
    // A failed check shows its failure, not what it read.
    if (!result)
        stopReading();
    if (m_pending == 0)
        finish();
}

void MailboxCheck::finish()
{
    // Done before the signal, so that isRunning() is already false for whoever receives
    // finished().
    stopReading();
    // Nothing to apply: what was read is done with.
    if (m_result && std::none_of(m_items.cbegin(), m_items.cend(), [](const Item& i) { return i.applicable; }))
        keepPosition();
    emit finished();
}

Result<> MailboxCheck::keepPosition()
{
    // The UIDs come from the session's report, so this has a meaning only once the session has
    // ended.
    return MailboxReadState(m_journal.database()).save(m_settings.key(), {m_report.uidValidity, m_report.lastUid});
}

Result<int> MailboxCheck::apply(const QList<int>& chosen)
{
    int added = 0;
    m_applied.clear();
    QList<int> applying;
    QList<DoNotMailList::Entry> entries;
    for (int index : chosen) {
        // Indexes out of range and rows that are not applicable are passed over, so rows applied
        // earlier are not added again.
        if (index < 0 || index >= m_items.size() || !m_items.at(index).applicable)
            continue;
        const Item& item = m_items.at(index);
        DoNotMailList::Entry entry;
        entry.email = item.address;
        entry.reason = *reasonFor(item.finding.kind);
        entry.added = item.finding.date.isValid() ? item.finding.date.toUTC() : QDateTime::currentDateTimeUtc();
        entry.batch = item.batch;
        entry.messageId = item.messageId;
        // All four values go in by one arg() call: chained calls would also replace a "%2" that a
        // sender wrote in the subject.
        entry.source = tr("mailbox %1, UID %2, from %3: %4")
                           .arg(m_settings.key(), QString::number(item.finding.uid), item.finding.from, item.finding.subject);
        applying << index;
        entries << entry;
    }
    // One change of the list: its own file is written once.
    if (const Result<> listed = m_list.addAll(entries); !listed)
        return listed.failure();
    for (qsizetype i = 0; i < applying.size(); ++i) {
        const int index = applying.at(i);
        const Item& item = m_items.at(index);
        // "bounced: 5.1.1 no mailbox here by that name"
        QString what = DoNotMailList::reasonText(entries.at(i).reason);
        if (item.finding.kind != MailboxFinding::Kind::Unsubscribe) {
            QString words = item.finding.words;
            // The status is put in front only where the server's words lack it: "550 5.1.1 unknown
            // user" stays as it is, while "unknown user" becomes "5.1.1 unknown user".
            if (!item.finding.status.isEmpty() && !words.contains(item.finding.status))
                words = item.finding.status + QLatin1Char(' ') + words;
            if (!words.trimmed().isEmpty())
                what += QStringLiteral(": ") + words.trimmed();
        }
        if (item.batch)
            m_journal.markReturned(item.batch, Recipient::addressKey(item.address), what);
        m_items[index].applicable = false;
        m_items[index].note = tr("applied");
        m_applied << item.finding.uid;
        ++added;
    }
    // The position covers the whole check, so rows that were not chosen are not read again by the
    // next one either.
    if (const Result<> kept = keepPosition(); !kept)
        return kept.failure();
    return added;
}

bool MailboxCheck::moveApplied()
{
    if (m_applied.isEmpty() || m_settings.handledFolder.trimmed().isEmpty())
        return false;
    // One report can name several recipients and so give several rows with one UID: 9, 7, 9
    // becomes 7, 9.
    QList<quint32> uids = m_applied;
    std::sort(uids.begin(), uids.end());
    uids.erase(std::unique(uids.begin(), uids.end()), uids.end());
    m_moving = true;
    // UIDs hold only under the UIDVALIDITY they were read with, so that value goes along with
    // them.
    m_session->move(m_report.uidValidity, uids, m_settings.handledFolder.trimmed());
    return true;
}
