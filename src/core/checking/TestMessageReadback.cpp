/*
 * Repeats an IMAP search for one message until it is found, the session fails or the time is up,
 * then emits finished(). start() stores what to look for and calls look(); the session's answer
 * either ends the wait or arms m_again, which calls look() again. m_since runs across all looks,
 * so the limit covers the whole wait.
 */
#include "core/checking/TestMessageReadback.h"

#include "imap/ImapSession.h"

TestMessageReadback::TestMessageReadback(QObject* parent)
    : QObject(parent)
    , m_session(new ImapSession(this))
{
    // Single shot: the next look is timed from the end of the last one, so searches do not
    // overlap.
    m_again.setSingleShot(true);
    connect(&m_again, &QTimer::timeout, this, &TestMessageReadback::look);
    connect(m_session, &ImapSession::messageRead, this,
            [this](const ImapSession::Message& message) { m_content = message.content; });
    connect(m_session, &ImapSession::finished, this, [this](const Result<>& result, const ImapSession::Report& report) {
        const int waited = static_cast<int>(m_since.elapsed() / 1000);
        // A failed session ends the wait at once; only a missing message is looked for again.
        if (!result) {
            emit finished(SendingFacts::Readback::Failed, {}, result.message(), waited);
            return;
        }
        ArrivedMessage arrival = ArrivedMessage::read(m_content, m_domain);
        // The server's search matches part of the header: only the very
        // Message-ID counts.
        if (report.foundFolder.isEmpty() || arrival.messageId != m_messageId) {
            // Looks again only if the pause still fits: with 60000 and 5000, yes at 55000 ms
            // elapsed, no at 55001.
            if (m_since.elapsed() + m_intervalMs <= m_totalMs) {
                m_again.start(m_intervalMs);
                return;
            }
            emit finished(SendingFacts::Readback::NotFound, {}, QString(), waited);
            return;
        }
        arrival.folder = report.foundFolder;
        arrival.junk = report.foundJunk;
        emit finished(SendingFacts::Readback::Read, arrival, QString(), waited);
    });
}

TestMessageReadback::~TestMessageReadback() = default;

void TestMessageReadback::setWait(int totalMs, int intervalMs)
{
    m_totalMs = totalMs;
    m_intervalMs = intervalMs;
}

void TestMessageReadback::start(const MailboxSettings& settings, const MailboxCheck::Credentials& credentials,
                                const QByteArray& messageId, const QString& senderDomain)
{
    cancel();
    m_messageId = messageId;
    m_domain = senderDomain;
    m_session->setServer(settings.server, settings.portNumber());
    m_session->setSecurity(MailboxCheck::securityFor(settings, credentials));
    // Only the headers matter; the test message is small anyway.
    m_session->setReadLimits(64 * 1024, 1);
    m_since.start();
    if (messageId.isEmpty()) {
        // Searching for nothing would find any message.
        QTimer::singleShot(0, this, [this] {
            emit finished(SendingFacts::Readback::Failed, {}, tr("the test message had no Message-ID"), 0);
        });
        return;
    }
    look();
}

void TestMessageReadback::cancel()
{
    // Between looks only the timer is pending, during one the session is busy, so both are
    // stopped.
    m_again.stop();
    m_session->cancel();
}

void TestMessageReadback::look()
{
    // Otherwise a look that finds nothing would be judged by the content of the one before.
    m_content.clear();
    m_session->findMessage(m_messageId);
}
