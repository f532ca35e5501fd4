/*
 * Turns an SMTP refusal into advice the user can act on. The reply is first narrowed to the 4xx
 * and 5xx range, then its enhanced status code is taken from the field given or, failing that,
 * from the text, and compared exactly with a short list of codes. An empty string means there is
 * no advice.
 */
#include "core/batch/RefusalAdvice.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

// The enhanced code, also when the reply carries it only in its text
// (a server that sends it after the first line of several).
QString codeOf(const QString& enhanced, const QString& text)
{
    if (!enhanced.isEmpty())
        return enhanced;
    // Takes the first match in the text, so "550-5.7.26 Unauthenticated" gives "5.7.26". Without a
    // match captured(1) is empty, which equals none of the codes compared later. The expression is
    // static, so it is compiled once.
    static const QRegularExpression code(QStringLiteral("\\b([245]\\.\\d{1,3}\\.\\d{1,3})\\b"));
    return code.match(text).captured(1);
}

} // namespace

QString RefusalAdvice::forReply(int code, const QString& enhanced, const QString& text)
{
    // Success and intermediate replies such as 250 or 354 get no advice, even if their text holds
    // a matching code.
    if (code < 400 || code > 599)
        return QString();
    const QString status = codeOf(enhanced, text);
    if (status == QLatin1String("5.4.5"))
        return QCoreApplication::translate("RefusalAdvice", "The account's daily sending limit is reached (a Gmail account may send 500 messages a day, "
                  "Google Workspace 2,000). Wait a day, then press Send and choose Continue; a daily limit under "
                  "Sending... halts the batch before the provider refuses.");
    if (status == QLatin1String("5.7.26"))
        return QCoreApplication::translate("RefusalAdvice", "The message is not authenticated: the sender's domain has no SPF or DKIM record that passes for "
                  "this server. Send through the mail server of your address's own domain, or ask whoever runs the "
                  "domain to publish SPF and DKIM records for the server you send through.");
    if (status == QLatin1String("4.7.32") || status == QLatin1String("5.7.515"))
        return QCoreApplication::translate("RefusalAdvice", "The From address's domain lacks the SPF, DKIM and DMARC records the provider demands of bulk "
                  "senders. Ask whoever runs the domain to publish all three, aligned with the From address; until "
                  "then, send from an address of your mail provider's own domain.");
    if (status == QLatin1String("5.7.1")) {
        // This one code covers two cases that only the wording tells apart: "5.7.1 Relaying
        // denied" contains "relay" and gets the sign-in advice, anything else the advice on spam.
        if (text.contains(QLatin1String("relay"), Qt::CaseInsensitive))
            return QCoreApplication::translate("RefusalAdvice", "The server does not pass mail on for you: sign in (Security...) or send through your own "
                      "provider's server.");
        return QCoreApplication::translate("RefusalAdvice", "The receiving server refused the message by its rules, most often as spam. Check that the "
                  "message has a real subject, no shortened links and an unsubscribe link, that the sender's domain "
                  "has SPF, DKIM and DMARC, and send fewer messages at a time (Sending...).");
    }
    return QString();
}
