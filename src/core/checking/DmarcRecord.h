#pragma once

#include "base/Result.h"

#include <QString>
#include <QStringList>

#include <optional>

// A DMARC record (RFC 7489 section 6.3): "v=DMARC1; p=...", the TXT record
// at "_dmarc." and the domain. Only what the sending check reports on.
struct DmarcRecord
{
    enum class Policy { None, Quarantine, Reject };

    Policy policy = Policy::None;
    std::optional<Policy> subdomainPolicy; // sp=
    int percent = 100;                     // pct=
    QStringList reportTo;                  // rua=

    static bool isDmarc(const QString& text);
    // Fails Invalid, with the reason, when the record cannot be read.
    static Result<DmarcRecord> parse(const QString& text);
    static QString policyName(Policy policy);
};
