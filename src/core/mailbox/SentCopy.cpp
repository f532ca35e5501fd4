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
        Copy& copy = m_queue.front();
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
        if (lasting || copy.tries >= kTries) {
            emit reported(tr("No copy of %1 is in the Sent folder: %2 It is not tried again.").arg(copy.what, result.message()));
            m_queue.pop_front();
            tryFirst();
            return;
        }
        const int wait = waitAfter(copy.tries);
        emit reported(tr("No copy of %1 is in the Sent folder yet: %2 It is tried again in %3 min.")
                          .arg(copy.what, result.message(), QLocale().toString(std::max(1, (wait + 59'999) / 60'000))));
        m_again.start(wait);
    });
}

SentCopy::~SentCopy() = default;

QByteArray SentCopy::batchCopy(const QByteArray& message, int received)
{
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
    if (!m_busy && !m_again.isActive())
        tryFirst();
}

int SentCopy::waitAfter(int tries) const
{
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
    m_busy = true;
    m_session->setServer(copy.settings.server, copy.settings.portNumber());
    m_session->setSecurity(MailboxCheck::securityFor(copy.settings, copy.credentials));
    m_session->setTimeoutMs(m_timeoutMs);
    m_session->append(copy.message, copy.settings.sentFolder);
}
