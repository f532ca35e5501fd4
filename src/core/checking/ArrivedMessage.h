#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

// What the receiving server wrote on the test message, read back from the
// mailbox: the verdicts of its Authentication-Results (RFC 8601) for spf,
// dkim and dmarc, and what the sender's DKIM signature covers.
struct ArrivedMessage
{
    struct Verdict
    {
        QString method;  // "spf", "dkim", "dmarc"
        QString result;  // "pass", "fail", "none", ... (lower case)
        QMap<QString, QString> properties; // "header.d", "smtp.mailfrom", ...
    };

    bool found = false;
    QByteArray messageId;
    QString folder;
    bool junk = false;
    QString receivedBy;       // the authserv-id of the results read
    QList<Verdict> verdicts;  // of the topmost Authentication-Results
    bool signedByDomain = false; // a DKIM signature whose d= is the sender's domain or a parent of it
    QString signingDomain;
    bool coversUnsubscribe = false;
    bool coversUnsubscribePost = false;
    bool hasUnsubscribe = false; // the message carries List-Unsubscribe at all

    // The first verdict of the method, or an empty one.
    Verdict verdict(const QString& method) const;

    // The headers of a message, unfolded, in order.
    static QList<QPair<QString, QString>> headers(const QByteArray& message);
    // One Authentication-Results value: its authserv-id and verdicts.
    static QPair<QString, QList<Verdict>> parseResults(const QString& value);
    // A DKIM-Signature's tags (tag=value; ...), names lower case, spaces out.
    static QMap<QString, QString> parseTags(const QString& value);
    static ArrivedMessage read(const QByteArray& message, const QString& senderDomain);
};
