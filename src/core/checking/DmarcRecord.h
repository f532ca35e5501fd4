#pragma once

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
    // Nothing, with the reason in error, when the record cannot be read.
    static std::optional<DmarcRecord> parse(const QString& text, QString* error = nullptr);
    static QString policyName(Policy policy);
};
