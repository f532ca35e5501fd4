/*
 * Works through a queue of copies, one IMAP session run at a time. put() and putEach() add an
 * entry at the back, and tryFirst() hands the front one to the session. The session's finished
 * signal then decides whether the entry is removed, given up or kept for the timer to try again. A
 * spool's outcome is worked out in spoolEnded(), since part of it may have gone in. The front
 * entry stays in the queue until its outcome is known, and m_busy together with the timer keeps a
 * second run from starting meanwhile.
 */
#include "core/mailbox/SentCopy.h"

#include "imap/ImapSession.h"

#include <QLocale>

#include <algorithm>

namespace {

// Read by people looking at the copy: plain ASCII, as a header must be.
constexpr char CopyHeader[] = "X-Vardelo-Copy: ";

} // namespace

SentCopy::SentCopy(QObject* parent)
    : QObject(parent)
    , m_session(new ImapSession(this))
{
    m_again.setSingleShot(true);
    connect(&m_again, &QTimer::timeout, this, &SentCopy::tryFirst);
    connect(m_session, &ImapSession::finished, this, [this](const Result<>& result, const ImapSession::Report& report) {
        m_busy = false;
        if (m_queue.empty())
            return;
        // A reference into the queue, valid until pop_front(); the lines below finish with it
        // before they remove it.
        Copy& copy = m_queue.front();
        if (copy.spool) {
            spoolEnded(copy, result, report);
            return;
        }
        if (result) {
            emit reported(tr("A copy of %1 was put in the mailbox folder \"%2\".").arg(copy.what, report.foundFolder));
            m_queue.pop_front();
            tryFirst();
            return;
        }
        ++copy.tries;
        // A refusal or a sign-in that failed is the same on the next try.
        const bool lasting = result.kind() == Failure::Kind::Refused || result.kind() == Failure::Kind::SignIn
                             || report.certificateRefused;
        // A lasting failure gives the copy up at its first try, any other at the eighth; the next
        // copy in the queue then gets its turn.
        if (lasting || copy.tries >= kTries) {
            emit reported(tr("No copy of %1 is in the Sent folder: %2 It is not tried again.").arg(copy.what, result.message()));
            m_queue.pop_front();
            tryFirst();
            return;
        }
        const int wait = waitAfter(copy.tries);
        // The wait is rounded up to whole minutes, and to 1 at least: 90,000 ms gives 149,999 /
        // 60,000 = 2.
        emit reported(tr("No copy of %1 is in the Sent folder yet: %2 It is tried again in %3 min.")
                          .arg(copy.what, result.message(), QLocale().toString(std::max(1, (wait + 59'999) / 60'000))));
        m_again.start(wait);
    });
}

SentCopy::~SentCopy() = default;

QByteArray SentCopy::batchCopy(const QByteArray& message, int received)
{
    // The line goes before the message's own headers, so it must end in CRLF and the message must
    // begin with its header block.
    return CopyHeader + QByteArray("the mailing as sent to ") + QByteArray::number(received)
           + (received == 1 ? " recipient\r\n" : " recipients\r\n") + message;
}

QByteArray SentCopy::testCopy(const QByteArray& message)
{
    return CopyHeader + QByteArray("the test message\r\n") + message;
}

void SentCopy::put(const MailboxSettings& settings, const MailboxCheck::Credentials& credentials,
                   const QByteArray& message, const QString& what)
{
    m_queue.push_back(Copy{settings, credentials, message, what});
    // While a session runs or the front copy waits for its retry, the new one just stays in line;
    // the end of that run leads to it.
    if (!m_busy && !m_again.isActive())
        tryFirst();
}

void SentCopy::putEach(const MailboxSettings& settings, const MailboxCheck::Credentials& credentials,
                       std::shared_ptr<CopySpool> spool)
{
    if (!spool || spool->count() == 0)
        return;
    // A set spool is what the other methods go by; message and what stay empty for such an entry.
    Copy copy{settings, credentials, {}, {}};
    copy.spool = std::move(spool);
    m_queue.push_back(std::move(copy));
    if (!m_busy && !m_again.isActive())
        tryFirst();
}

void SentCopy::spoolEnded(Copy& copy, const Result<>& result, const ImapSession::Report& report)
{
    const QLocale locale;
    const int total = copy.spool->count();
    // Counts what this run put in, so the next run starts there: with 10 messages and a connection
    // lost after 4, next is 4 and 6 are still to go.
    copy.next += report.appended;
    if (report.appended > 0) {
        copy.folder = report.foundFolder;
        copy.tries = 0; // the mailbox takes them: a later failure starts the waits anew
    }
    // Removes the entry that copy refers to, so nothing may touch copy afterwards and the callers
    // return at once.
    const auto done = [this] {
        m_queue.pop_front();
        tryFirst();
    };
    if (result.ok() && copy.next >= total) {
        emit reported(tr("A copy of each of the %1 messages was put in the mailbox folder \"%2\".")
                          .arg(locale.toString(total), copy.folder));
        done();
        return;
    }
    // What is in the folder so far, and what is not.
    const QString stored = copy.next == 0
                               ? tr("No copy of the %1 messages is in the Sent folder").arg(locale.toString(total))
                               : tr("%1 of the %2 copies are in the mailbox folder \"%3\", %4 are not")
                                     .arg(locale.toString(copy.next), locale.toString(total), copy.folder,
                                          locale.toString(total - copy.next));
    if (result.ok()) {
        // The session ended without a fault: the kept copies could not be read.
        emit reported(tr("%1: %2. They are not tried again.").arg(stored, copy.spool->failure()));
        done();
        return;
    }
    ++copy.tries;
    const bool lasting = result.kind() == Failure::Kind::Refused || result.kind() == Failure::Kind::SignIn
                         || report.certificateRefused;
    if (lasting || copy.tries >= kTries) {
        emit reported(tr("%1: %2 They are not tried again.").arg(stored, result.message()));
        done();
        return;
    }
    const int wait = waitAfter(copy.tries);
    emit reported(tr("%1 yet: %2 They are tried again in %3 min.")
                      .arg(stored, result.message(), locale.toString(std::max(1, (wait + 59'999) / 60'000))));
    m_again.start(wait);
}

int SentCopy::waitAfter(int tries) const
{
    // Doubles with each try: 1, 2, 4, 8 and 16 minutes, then 30, as 32 is over the limit. The
    // shift is capped at 10 and done in 64 bits against overflow. A first wait set above the limit
    // is kept as it is.
    const qint64 wait = static_cast<qint64>(m_firstRetryMs) << std::min(tries - 1, 10);
    return static_cast<int>(std::min<qint64>(wait, std::max(m_firstRetryMs, kLongestRetryMs)));
}

void SentCopy::tryFirst()
{
    if (m_queue.empty()) {
        emit idle();
        return;
    }
    const Copy& copy = m_queue.front();
    // Set before the session starts, because its finished signal is what clears it.
    m_busy = true;
    m_session->setServer(copy.settings.server, copy.settings.portNumber());
    m_session->setSecurity(MailboxCheck::securityFor(copy.settings, copy.credentials));
    m_session->setTimeoutMs(m_timeoutMs);
    if (!copy.spool) {
        m_session->append(copy.message, copy.settings.sentFolder);
        return;
    }
    // One message read from the file at a time, as the session asks for it.
    m_session->appendEach([spool = copy.spool, at = copy.next]() mutable -> std::optional<QByteArray> {
        // The lambda counts in its own at, while copy.next moves on by what the session reports as
        // appended. A message read but not put in is therefore read again on the next run.
        if (at >= spool->count())
            return std::nullopt;
        return spool->read(at++);
    }, copy.settings.sentFolder);
}
