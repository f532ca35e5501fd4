#pragma once

#include <QString>

// What a server's refusal means and what to do about it, in plain words,
// for the refusals that bulk senders meet at the large mailbox providers:
// a daily limit reached (5.4.5), a message that is not authenticated
// (5.7.26), a From domain without SPF, DKIM or DMARC (4.7.32, 5.7.515) and
// messages taken for spam (5.7.1). Empty for any other reply.
class RefusalAdvice
{
public:
    // code: the reply's three digits; enhanced: its enhanced status code
    // ("5.7.26"), empty when it has none; text: the reply's whole text.
    static QString forReply(int code, const QString& enhanced, const QString& text);
};
