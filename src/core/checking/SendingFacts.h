#pragma once

#include "core/checking/ArrivedMessage.h"
#include "core/checking/DmarcRecord.h"
#include "core/checking/SpfCheck.h"

#include <QHostAddress>
#include <QList>
#include <QString>

// What Check My Sending found, step by step; SendingAdvice says it in words.
struct SendingFacts
{
    enum class Step { NotDone, Done, Failed };

    QString domain; // of the sender's address
    QString server; // the mail server the user sends through

    Step serverLookup = Step::NotDone;
    QList<QHostAddress> serverAddresses;
    QString serverError;

    Step spfLookup = Step::NotDone;
    SpfCheck::Verdict spf;

    Step dmarcLookup = Step::NotDone;
    std::optional<DmarcRecord> dmarc; // Done without one: none published
    QString dmarcText;                // a record that cannot be read, as published
    QString dmarcError;

    enum class Tls { NotTried, AtOnce, StartTls, Offered, NotOffered, Failed };
    Tls tls = Tls::NotTried;
    QString tlsError;

    enum class Readback { NotTried, NotSent, NoMailbox, NotFound, Failed, Read };
    Readback readback = Readback::NotTried;
    QString readbackError;
    int waitedSeconds = 0;
    ArrivedMessage arrival;
};
