#pragma once

#include "core/recipients/Recipient.h"
#include "core/composing/Unsubscribe.h"
#include "smtp/HeaderList.h"

#include <QDateTime>
#include <QString>

class QTextDocument;

// What every message of a mailing is made from, as the Mail and Options
// pages hold it when a message is built.
struct MailingContent
{
    QString subject;
    QString text;                             // the plain text, with merge fields and "[picture: ...]"
    const QTextDocument* formatted = nullptr; // the formatted text when it is kept; null: plain text only
    QString emailField;                       // the sender address field as it is now
    QString senderName;
    QString organization;
    Unsubscribe unsubscribe;
    QByteArray tokenSecret; // for {Unsubscribe Token}; empty when no text holds it
    QString replyTo = {};   // empty: no Reply-To header
};

// Builds the message one recipient receives. The batch, the preview and the
// test message all build theirs here.
class OutgoingMessage
{
public:
    // Fills headers and returns the body; html gets the formatted part, or
    // is cleared when only the plain text goes. to: the To address (the
    // recipient's own, or the user's for a test message); toName: the name
    // To carries with it, none when empty.
    static QString build(HeaderList& headers, QString& html, const MailingContent& content, const Recipient& recipient,
                         const QString& sender, const QString& to, const QString& toName, const QDateTime& now);
};
