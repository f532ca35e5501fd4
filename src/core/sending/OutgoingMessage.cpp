/*
 * Turns one recipient's share of a mailing into a message: compose() fills the headers and gives
 * the plain body, which is returned, while the HTML version goes out through the html parameter.
 * That one is empty when the content has no formatted document.
 */
#include "core/sending/OutgoingMessage.h"

#include "core/sending/MessageComposer.h"
#include "core/sending/MessageHtml.h"

#include <QLocale>

QString OutgoingMessage::build(HeaderList& headers, QString& html, const MailingContent& content,
                               const Recipient& recipient, const QString& sender, const QString& to,
                               const QDateTime& now)
{
    // An object the plain text was not told about stands in it as U+FFFC,
    // which no reader shows: the plain part goes without it.
    QString text = content.text;
    text.remove(QChar::ObjectReplacementCharacter);
    // The values are matched to the members of Input by position, so their order must follow its
    // declaration.
    const MessageComposer::Input input{to,
                                       sender,
                                       content.subject,
                                       text,
                                       content.emailField,
                                       now,
                                       QLocale(),
                                       QString(),
                                       recipient,
                                       content.senderName,
                                       content.organization,
                                       content.unsubscribe};
    const QString body = MessageComposer::compose(headers, input);
    // The HTML is made from the document itself, not from the composed body, so the unsubscribe
    // footer has to be handed over separately.
    html = content.formatted
               ? MessageHtml::fromDocument(*content.formatted, recipient, content.unsubscribe.footerLine(recipient))
               : QString();
    return body;
}
