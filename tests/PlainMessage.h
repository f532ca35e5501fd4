#pragma once

#include "core/recipients/Recipient.h"
#include "core/batch/BatchMessages.h"
#include "smtp/HeaderList.h"

// The fields of a plain ASCII message to one recipient, in the order the
// window's composer gives them.
inline HeaderList plainHeaders(const QString& to, const QString& from, const QString& subject)
{
    HeaderList list;
    list.AddHeader("To", to);
    list.AddHeader("CC", "");
    list.AddHeader("From", from);
    list.AddHeader("Subject", subject);
    list.AddHeader("Content-Type", "TEXT/PLAIN; charset=US-ASCII");
    return list;
}

// A batch's messages for tests and benchmarks: that message to each
// recipient.
inline BatchMessages plainMessages(const QString& from, const QString& subject, const QString& body)
{
    return BatchMessages([from, subject, body](HeaderList& headers, const Recipient& recipient,
                                               const QString&) -> Result<BatchMessages::Message> {
        headers = plainHeaders(recipient.email, from, subject);
        return BatchMessages::Message{body, {}, {}, {}, {}};
    });
}
