#pragma once

#include "core/checking/DnsResolver.h"
#include "core/checking/SendingFacts.h"
#include "core/checking/SpfCheck.h"

#include <QObject>

// The DNS half of Check My Sending: the addresses of the mail server, the
// SPF verdict of the sender's domain for them, and its DMARC record.
class DomainCheck : public QObject
{
    Q_OBJECT

public:
    explicit DomainCheck(DnsResolver& resolver, QObject* parent = nullptr);

    // finished() follows, never from inside this call.
    void start(const QString& senderAddress, const QString& server);
    const SendingFacts& facts() const { return m_facts; }

signals:
    void finished(const SendingFacts& facts);

private:
    // The record at _dmarc. and the domain; without one, the parent
    // domain's, as receivers look up the organisation's (RFC 7489 6.6.3),
    // up to a name of two labels.
    void lookUpDmarc(const QString& domain);

    DnsResolver& m_resolver;
    SpfCheck* m_spf; // child
    SendingFacts m_facts;
    int m_waiting = 0;
};
