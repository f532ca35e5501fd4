/*
 * Runs an SmtpSession in its connect-only mode and turns the negotiation's findings into a Report,
 * sent with the result by finished().
 */
#include "smtp/SmtpConnectionTest.h"

SmtpConnectionTest::SmtpConnectionTest(QObject* parent)
    : QObject(parent)
    , m_session(new SmtpSession(this))
{
    connect(m_session, &SmtpSession::connectOnlyEnded, this,
            [this](const Result<>& result) {
                const SmtpSession::Negotiation& found = m_session->negotiation();
                Report report{found.findings, found.certificate, found.certificateRefused, found.plainTextPort};
                if (result)
                    report.findings << (m_user.isEmpty() ? tr("Sign-in: none asked for.")
                                                         : tr("Sign-in: accepted for %1.").arg(m_user));
                emit finished(result, report);
            });
}

void SmtpConnectionTest::setSecurity(const SmtpSecurity& security)
{
    // Kept for the report's sign-in line, which is added on success only: an empty name means no
    // sign-in was asked for.
    m_user = security.userName;
    m_session->setSecurity(security);
}

void SmtpConnectionTest::start()
{
    m_session->connectOnly();
}
