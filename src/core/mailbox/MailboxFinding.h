#pragma once

#include <QDateTime>
#include <QString>

// What a message in the sender's mailbox says about a mailing: a bounce,
// a delay, a complaint or an unsubscribe request, and whom and which
// message it is about.
struct MailboxFinding
{
    enum class Kind { Bounce, Delay, Complaint, Unsubscribe };

    Kind kind = Kind::Bounce;
    QString recipient;  // the address it is about, as the report gives it; may be empty
    QString messageId;  // the Message-Id of the message it answers, without <>; may be empty
    QString status;     // the enhanced status code, e.g. "5.1.1"
    QString words;      // the server's words, the feedback type, or the request's subject
    QDateTime date;     // when the report was written
    // The mailbox message it was found in.
    quint32 uid = 0;
    QString from;
    QString subject;
};
