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
    void lookUpDmarc();

    DnsResolver& m_resolver;
    SpfCheck* m_spf; // child
    SendingFacts m_facts;
    int m_waiting = 0;
};
