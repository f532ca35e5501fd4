/*
 * Gathers the facts about a sender's domain in a chain of asynchronous steps: the server's
 * addresses, then SPF for those addresses, then DMARC, then finished(). Each step starts the next
 * from its callback and writes what it learned into m_facts, which goes out whole at the end. A
 * failed step is recorded there instead of stopping the chain, so a server without addresses skips
 * SPF but still has its domain's DMARC record looked up.
 */
#include "core/checking/DomainCheck.h"

#include "core/checking/DmarcRecord.h"
#include "core/checking/SendingAdvice.h"

#include <QTimer>

DomainCheck::DomainCheck(DnsResolver& resolver, QObject* parent)
    : QObject(parent)
    , m_resolver(resolver)
    , m_spf(new SpfCheck(resolver, this))
{
    // DMARC follows whatever the SPF verdict was; the verdict is only stored.
    connect(m_spf, &SpfCheck::finished, this, [this](const SpfCheck::Verdict& verdict) {
        m_facts.spf = verdict;
        m_facts.spfLookup = SendingFacts::Step::Done;
        lookUpDmarc(m_facts.domain);
    });
}

void DomainCheck::start(const QString& senderAddress, const QString& server)
{
    m_facts = SendingFacts();
    m_facts.domain = SendingAdvice::domainOf(senderAddress);
    m_facts.server = server.trimmed();
    const QHostAddress literal(m_facts.server);
    if (!literal.isNull()) {
        m_facts.serverLookup = SendingFacts::Step::Done;
        m_facts.serverAddresses = {literal};
        // Put off to the event loop, so that here too the check goes on only after start() has
        // returned, as it does with the resolver's answers.
        QTimer::singleShot(0, this, [this] { m_spf->start(m_facts.domain, m_facts.serverAddresses); });
        return;
    }
    // The server's IPv4 and IPv6 addresses; either may be missing.
    m_waiting = 2;
    // Runs once for each of the two answers, in whichever order they come, and only the second
    // goes on. One address is enough: if A is found and AAAA fails, the step is still Done, with
    // the error text kept beside it.
    auto gathered = [this](const DnsResolver::Answer& answer) {
        if (answer.status == DnsResolver::Answer::Status::Found)
            m_facts.serverAddresses << answer.addresses;
        else if (answer.status == DnsResolver::Answer::Status::Failed && m_facts.serverError.isEmpty())
            m_facts.serverError = answer.error;
        if (--m_waiting > 0)
            return;
        // Nothing to test SPF against. If neither look-up failed but both came back without a
        // record, there is no error text yet, so one is supplied.
        if (m_facts.serverAddresses.isEmpty()) {
            m_facts.serverLookup = SendingFacts::Step::Failed;
            if (m_facts.serverError.isEmpty())
                m_facts.serverError = tr("the name has no address");
            lookUpDmarc(m_facts.domain);
            return;
        }
        m_facts.serverLookup = SendingFacts::Step::Done;
        m_spf->start(m_facts.domain, m_facts.serverAddresses);
    };
    m_resolver.lookUp(DnsResolver::Type::A, m_facts.server, this, gathered);
    m_resolver.lookUp(DnsResolver::Type::Aaaa, m_facts.server, this, gathered);
}

void DomainCheck::lookUpDmarc(const QString& domain)
{
    m_resolver.lookUp(DnsResolver::Type::Txt, QStringLiteral("_dmarc.") + domain, this,
                      [this, domain](const DnsResolver::Answer& answer) {
                          // Only a failed look-up ends the check here. A name without a record
                          // comes through with no texts and goes on to the parent domain below.
                          if (answer.status == DnsResolver::Answer::Status::Failed) {
                              m_facts.dmarcLookup = SendingFacts::Step::Failed;
                              m_facts.dmarcError = answer.error;
                              emit finished(m_facts);
                              return;
                          }
                          m_facts.dmarcLookup = SendingFacts::Step::Done;
                          // Other TXT records are passed over and the first DMARC one decides. If
                          // it cannot be read, its text and the reason are kept, and the text
                          // being set also stops the climb to the parent.
                          for (const QString& text : answer.texts) {
                              if (!DmarcRecord::isDmarc(text))
                                  continue;
                              const Result<DmarcRecord> parsed = DmarcRecord::parse(text);
                              if (parsed) {
                                  m_facts.dmarc = parsed.value();
                              } else {
                                  m_facts.dmarc.reset();
                                  m_facts.dmarcError = parsed.message();
                                  m_facts.dmarcText = text;
                              }
                              break;
                          }
                          // Climbs one label at a time while nothing was found:
                          // "news.mail.example.com" leads to "mail.example.com" and then
                          // "example.com". That has a single dot, so the climb ends there and a
                          // bare top-level name is not asked for.
                          const qsizetype dot = domain.indexOf(QLatin1Char('.'));
                          if (!m_facts.dmarc && m_facts.dmarcText.isEmpty() && domain.count(QLatin1Char('.')) >= 2) {
                              lookUpDmarc(domain.mid(dot + 1));
                              return;
                          }
                          emit finished(m_facts);
                      });
}
