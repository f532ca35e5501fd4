#pragma once

#include "core/checking/SendingFacts.h"

#include "smtp/SmtpFailureKind.h"
#include "smtp/SmtpSecurity.h"

#include <QList>
#include <QString>

// Check My Sending's answer: a short list in plain words, each line what
// was found and, where something is wrong, what to do about it.
class SendingAdvice
{
public:
    struct Line
    {
        enum class Level { Good, Advice, Problem };
        Level level = Level::Good;
        QString text;
        bool operator==(const Line&) const = default;
    };

    static QList<Line> lines(const SendingFacts& facts);

    // What the connection test says about TLS. With no security chosen the
    // test asks for STARTTLS, to tell whether the server offers it.
    static SendingFacts::Tls tlsFrom(SmtpSecurity::Mode chosen, bool ok, SmtpFailureKind kind);
    // The security the connection test is to use for the chosen one.
    static SmtpSecurity::Mode testedMode(SmtpSecurity::Mode chosen);
    // The domain of an address ("club@example.org": "example.org"),
    // lower case; empty when it has none.
    static QString domainOf(const QString& address);
};
