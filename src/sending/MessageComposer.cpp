/*
 * Builds the headers of one plain-text message from a single Input. One ASCII test over subject
 * and body together decides both the form of the subject and the declared charset. The message
 * identifier is joined from date, time and e-mail field, then cleaned character by character.
 */
#include "MessageComposer.h"

#include "MimeWords.h"

namespace {

// atext of RFC 5322, plus the dots and the "@" that join the parts.
bool allowedInMessageId(QChar c)
{
    // The range comes first because isLetterOrNumber also accepts letters outside ASCII, such as
    // "é".
    if (c.unicode() > 126 || c.unicode() < 33)
        return false;
    if (c.isLetterOrNumber() || c == u'.' || c == u'@')
        return true;
    static const QString specials = QStringLiteral("!#$%&'*+-/=?^_`{|}~");
    return specials.contains(c);
}

} // namespace

QString MessageComposer::secondsText(const QTime& time, const QLocale& locale)
{
    const float seconds = static_cast<float>(time.msecsSinceStartOfDay()) / 1000.0f;
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    // 12:34:56.789 is 45296.789 seconds and comes out as 45296.79 in a locale with a decimal
    // point.
    return plain.toString(static_cast<double>(seconds), 'g', 7);
}

QString MessageComposer::messageId(const Input& input)
{
    QString id = QStringLiteral("Vardelo.") + input.locale.toString(input.now.date(), QLocale::ShortFormat)
        + QLatin1Char('.') + secondsText(input.now.time(), input.locale) + QLatin1Char('.') + input.emailField;
    for (QChar& c : id) {
        // A decimal comma is replaced too, so 45296,79 becomes 45296-79.
        if (!allowedInMessageId(c))
            c = u'-';
    }
    return QLatin1Char('<') + id + QLatin1Char('>');
}

void MessageComposer::compose(HeaderList& headers, const Input& input)
{
    const bool ascii = MimeWords::isAscii(input.subject) && MimeWords::isAscii(input.body);
    // Without this, headers of the previous message would stay in a collection that is used again.
    headers.ClearHeaders();
    headers.AddHeader(QStringLiteral("To"), input.recipient);
    headers.AddHeader(QStringLiteral("CC"), QString());
    headers.AddHeader(QStringLiteral("From"), input.sender);
    headers.AddHeader(QStringLiteral("Subject"),
                      ascii ? input.subject : QString::fromLatin1(MimeWords::encodeHeaderValue(input.subject)));
    headers.AddHeader(QStringLiteral("Message-Id"), messageId(input));
    headers.AddHeader(QStringLiteral("Content-Type"), ascii ? QStringLiteral("TEXT/PLAIN; charset=US-ASCII")
                                                            : QStringLiteral("TEXT/PLAIN; charset=UTF-8"));
    headers.AddHeader(QStringLiteral("Content-Length"), QStringLiteral(" %1").arg(input.body.size() + 2));
}
