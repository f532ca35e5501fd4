#pragma once

#include "base/Result.h"

#include <QHostAddress>
#include <QList>
#include <QString>

#include <optional>

// The terms of an SPF record ("v=spf1 ...", RFC 7208 section 4.6): each
// mechanism with its qualifier, and the redirect= modifier. Other modifiers
// (exp=) are read and left aside.
struct SpfRecord
{
    enum class Qualifier { Pass, Fail, SoftFail, Neutral };
    enum class Kind { All, Include, A, Mx, Ptr, Ip4, Ip6, Exists };

    struct Mechanism
    {
        Qualifier qualifier = Qualifier::Pass;
        Kind kind = Kind::All;
        QString domain;         // include:, a:, mx:, ptr:, exists: (empty: the record's own domain)
        QHostAddress address;   // ip4:, ip6:
        int prefix4 = 32;       // the CIDR length for IPv4 addresses (ip4:, a, mx)
        int prefix6 = 128;      // and for IPv6 ones
        bool operator==(const Mechanism&) const = default;
    };

    QList<Mechanism> mechanisms;
    QString redirect;

    // True when the text is an SPF record at all ("v=spf1" then a space or
    // its end); other TXT records of the domain are not.
    static bool isSpf(const QString& text);
    // The record's terms, or the reason it cannot be read (a broken record
    // is a permanent error: receivers treat it as no record at all).
    // Fails Invalid, with the reason, when the record cannot be read.
    static Result<SpfRecord> parse(const QString& text);
    // Whether the mechanism counts toward the limit of ten DNS look-ups.
    static bool looksUp(Kind kind);
};
