#pragma once

#include "smtp/HeaderList.h"
#include "core/composing/Unsubscribe.h"
#include "core/recipients/Recipient.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

// The headers of one message, in their order: To, CC (empty), From,
// Subject, Message-Id, Content-Type, Content-Length, then Organization when
// one is given, Reply-To when one is set, and List-Unsubscribe (with List-Unsubscribe-Post for a
// one-click web address) when an unsubscribe address is set. Merge fields in
// the subject and body are filled in for the recipient; From carries the
// sender's name when one is given, and To the recipient's.
class MessageComposer
{
public:
    struct Input
    {
        QString recipient;  // the "To" address
        QString sender;     // the "From" address, taken when the batch started
        QString subject;
        QString body;       // the body's plain text
        QString emailField; // the Options e-mail field as it is now
        QDateTime now;
        QLocale locale;
        QString unique; // what makes the identifier unique; made when empty
        Recipient merge;      // fills the merge fields of subject and body
        QString senderName;   // the Options name: From's display name when not empty
        QString organization; // the Options organization: an Organization header when not empty
        Unsubscribe unsubscribe;
        QString replyTo = {}; // a Reply-To header when not empty
        QString recipientName = {}; // To's display name when not empty
    };

    // Fills the headers and returns the body that goes with them, both with
    // the merge fields filled in for input.merge.
    static QString compose(HeaderList& headers, const Input& input);
    // "Name <address>", the name quoted where RFC 5322 needs it; the
    // address alone when the name is empty.
    static QString mailbox(const QString& name, const QString& address);
    // The name a recipient is addressed by: the first and last name.
    static QString nameOf(const Recipient& recipient);

    // "<Vardelo.<short date>.<seconds since midnight>.<unique>.<e-mail
    // field>>", with every character a message identifier cannot hold
    // turned into "-", and always of the msg-id form (RFC 5322): one "@",
    // no empty parts, "localhost" after the "@" when the field has no domain.
    static QString messageId(const Input& input);
    // A sequence number of this process and a random part: "17.k3j9x2abqm4t".
    static QString uniquePart();
    // The seconds since midnight as a single-precision number, at most seven
    // significant digits, in the locale's number format without grouping.
    static QString secondsText(const QTime& time, const QLocale& locale);
};
