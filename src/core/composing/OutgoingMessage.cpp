/*
 * Puts together the message one recipient gets: headers and plain body through MessageComposer,
 * the HTML part through MessageHtml. Both are filled from the same copy of the recipient, token
 * included, so that the two parts agree. Nothing is kept between calls; headers and html belong to
 * the caller.
 */
#include "core/composing/OutgoingMessage.h"

#include "core/composing/MessageComposer.h"
#include "core/composing/MessageHtml.h"
#include "core/composing/UnsubscribeToken.h"

#include <QLocale>

QString OutgoingMessage::build(HeaderList& headers, QString& html, const MailingContent& content,
                               const Recipient& recipient, const QString& sender, const QString& to,
                               const QString& toName, const QDateTime& now)
{
    // An object the plain text knows nothing of stands in it as U+FFFC,
    // which no reader shows: the plain part goes without it.
    QString text = content.text;
    text.remove(QChar::ObjectReplacementCharacter);
    Recipient merge = recipient;
    // Set before compose and fromDocument read the copy; without a secret the recipient's own
    // token value stays as it came.
    if (!content.tokenSecret.isEmpty())
        merge.unsubscribeToken = UnsubscribeToken::forAddress(content.tokenSecret, recipient.email);
    const MessageComposer::Input input{to,
                                       sender,
                                       content.subject,
                                       text,
                                       content.emailField,
                                       now,
                                       QLocale(),
                                       QString(),
                                       merge,
                                       content.senderName,
                                       content.organization,
                                       content.unsubscribe,
                                       content.replyTo,
                                       toName};
    const QString body = MessageComposer::compose(headers, input);
    // Assigned in both cases, so a string reused for the next recipient does not keep the last
    // one's part.
    html = content.formatted
               ? MessageHtml::fromDocument(*content.formatted, merge, content.unsubscribe.footerHtml(merge))
               : QString();
    return body;
}
