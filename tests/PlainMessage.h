#pragma once

#include "core/recipients/Recipient.h"
#include "smtp/HeaderList.h"
#include "smtp/MailTransfer.h"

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

// A batch's composer for tests and benchmarks: that message to each
// recipient, handed to the transfer.
inline auto plainComposer(MailTransfer& transfer, const QString& from, const QString& subject, const QString& body)
{
    return [&transfer, from, subject, body](const Recipient& recipient, const QString&) -> Result<> {
        if (transfer.TransmitMessage(plainHeaders(recipient.email, from, subject), body))
            return {};
        return Failure{Failure::Kind::Refused, transfer.MessageInput()->ErrorText()};
    };
}
