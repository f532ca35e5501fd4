#pragma once

#include "core/checking/DnsResolver.h"

#include <QHostAddress>

// Look-ups through QDnsLookup: the system's resolver, or one name server
// when set (Qt asks it on port 53), each bounded by a time limit.
class QtDnsResolver : public DnsResolver
{
public:
    void setNameserver(const QHostAddress& address) { m_nameserver = address; }
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    void lookUp(Type type, const QString& name, QObject* context, Done done) override;

private:
    QHostAddress m_nameserver;
    int m_timeoutMs = 10000;
};
