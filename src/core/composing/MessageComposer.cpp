#include "core/composing/MessageComposer.h"

#include "core/composing/MergeTemplate.h"
#include "smtp/MimeWords.h"
#include "smtp/SmtpMessageBuilder.h"

#include <QRandomGenerator>

#include <array>
#include <atomic>
#include <string_view>

namespace {

// atext of RFC 5322, plus the dots and the "@" that join the parts.
constexpr auto kMessageIdCharacters = [] {
    std::array<bool, 128> allowed{};
    for (char16_t c = 33; c < 127; ++c)
        allowed[c] = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'.'
            || c == u'@';
    for (const char c : std::string_view("!#$%&'*+-/=?^_`{|}~"))
        allowed[static_cast<unsigned char>(c)] = true;
    return allowed;
}();

bool allowedInMessageId(char16_t c)
{
    return c < 128 && kMessageIdCharacters[c];
}

// The part's atoms joined by single dots (no empty atom), a character not
// allowed as "-", and "@" as "-" where asked; written at out.
char16_t* writeAtoms(char16_t* out, QStringView part, bool replaceAt)
{
    bool dot = false;
    bool any = false;
    for (const QChar qc : part) {
        char16_t c = qc.unicode();
        if (c == u'.') {
            dot = any;
            continue;
        }
        if (dot)
            *out++ = u'.';
        dot = false;
        any = true;
        if (!allowedInMessageId(c) || (replaceAt && c == u'@'))
            c = u'-';
        *out++ = c;
    }
    return out;
}

} // namespace

QString MessageComposer::secondsText(const QTime& time, const QLocale& locale)
{
    const float seconds = static_cast<float>(time.msecsSinceStartOfDay()) / 1000.0f;
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(static_cast<double>(seconds), 'g', 7);
}

QString MessageComposer::uniquePart()
{
    // A sequence number makes ids of one run differ, the random part ids of
    // runs or machines that share a second and an address.
    static std::atomic<quint64> sequence{0};
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyz234567";
    char random[12];
    quint64 bits = QRandomGenerator::global()->generate64();
    for (int i = 0; i < 12; ++i, bits >>= 5)
        random[i] = alphabet[bits & 31];
    return QString::number(++sequence) + QLatin1Char('.') + QLatin1String(random, 12);
}

QString MessageComposer::messageId(const Input& input)
{
    // The date is formatted once a day, the time once for all the messages
    // made in the same millisecond (a batch makes several).
    thread_local struct
    {
        QDate date;
        QLocale locale;
        QString dateText;
        int ms = -1;
        QString text;
    } stamp;
    if (stamp.date != input.now.date() || !(stamp.locale == input.locale)) {
        stamp.date = input.now.date();
        stamp.locale = input.locale;
        stamp.dateText = input.locale.toString(stamp.date, QLocale::ShortFormat);
        stamp.ms = -1;
    }
    const int ms = input.now.time().msecsSinceStartOfDay();
    if (stamp.ms != ms) {
        stamp.ms = ms;
        stamp.text = stamp.dateText + QLatin1Char('.') + secondsText(input.now.time(), input.locale);
    }
    const QString unique = input.unique.isEmpty() ? uniquePart() : input.unique;
    QString id;
    id.reserve(8 + stamp.text.size() + unique.size() + input.emailField.size() + 2);
    id += QLatin1String("Vardelo.");
    id += stamp.text;
    id += QLatin1Char('.');
    id += unique;
    id += QLatin1Char('.');
    id += input.emailField;
    // msg-id is dot-atom "@" dot-atom: one "@" (the e-mail field's last),
    // no empty atoms, and a right side even when the field gives none.
    const qsizetype at = id.lastIndexOf(QLatin1Char('@'));
    QString out(id.size() + 12, Qt::Uninitialized);
    char16_t* const begin = reinterpret_cast<char16_t*>(out.data());
    char16_t* end = begin;
    *end++ = u'<';
    end = writeAtoms(end, at < 0 ? QStringView(id) : QStringView(id).left(at), true);
    *end++ = u'@';
    char16_t* const right = end;
    if (at >= 0)
        end = writeAtoms(end, QStringView(id).mid(at + 1), false);
    if (end == right) {
        for (const char c : std::string_view("localhost"))
            *end++ = static_cast<char16_t>(c);
    }
    *end++ = u'>';
    out.truncate(end - begin);
    return out;
}

QString MessageComposer::mailbox(const QString& name, const QString& address)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return address;
    // A name with RFC 5322 specials goes in quotes, its quotes and
    // backslashes escaped.
    static const QString specials = QStringLiteral("()<>[]:;@\\,.\"");
    bool plain = true;
    for (const QChar c : trimmed)
        plain = plain && !specials.contains(c);
    if (plain)
        return trimmed + QStringLiteral(" <") + address.trimmed() + QLatin1Char('>');
    QString quoted = QStringLiteral("\"");
    for (const QChar c : trimmed) {
        if (c == u'"' || c == u'\\')
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    return quoted + QStringLiteral("\" <") + address.trimmed() + QLatin1Char('>');
}

QString MessageComposer::nameOf(const Recipient& recipient)
{
    return (recipient.firstName + QLatin1Char(' ') + recipient.lastName).simplified();
}

QString MessageComposer::compose(HeaderList& headers, const Input& input)
{
    const QString subject = MergeTemplate::fill(input.subject, input.merge);
    QString body = MergeTemplate::fill(input.body, input.merge);
    if (const QString footer = input.unsubscribe.footerLine(input.merge); !footer.isEmpty()) {
        const bool endsWithBreak = body.endsWith(QLatin1Char('\n')) || body.endsWith(QLatin1Char('\r'));
        body += (endsWithBreak ? QStringLiteral("\n") : QStringLiteral("\n\n")) + footer;
    }
    const bool ascii = MimeWords::isAscii(subject) && MimeWords::isAscii(body);
    headers.ClearHeaders();
    headers.AddHeader(QStringLiteral("To"), mailbox(input.recipientName, input.recipient));
    headers.AddHeader(QStringLiteral("CC"), QString());
    headers.AddHeader(QStringLiteral("From"), input.senderName.trimmed().isEmpty()
                                                  ? input.sender
                                                  : mailbox(input.senderName, input.sender));
    // The text as typed (and merged): the engine checks it, then encodes
    // and folds it.
    headers.AddHeader(QStringLiteral("Subject"), subject);
    headers.AddHeader(QStringLiteral("Message-Id"), messageId(input));
    headers.AddHeader(QStringLiteral("Content-Type"), ascii ? QStringLiteral("TEXT/PLAIN; charset=US-ASCII")
                                                            : QStringLiteral("TEXT/PLAIN; charset=UTF-8"));
    // Octets as the body goes out unencoded; the engine corrects it where
    // a transfer encoding changes them.
    headers.AddHeader(QStringLiteral("Content-Length"),
                      QStringLiteral(" %1").arg(SmtpMessageBuilder::wireBodySize(body)));
    if (!input.organization.trimmed().isEmpty())
        headers.AddHeader(QStringLiteral("Organization"), input.organization);
    if (!input.replyTo.trimmed().isEmpty())
        headers.AddHeader(QStringLiteral("Reply-To"), input.replyTo.trimmed());
    if (input.unsubscribe.isSet()) {
        headers.AddHeader(QStringLiteral("List-Unsubscribe"), input.unsubscribe.listUnsubscribe(input.merge));
        if (input.unsubscribe.oneClick())
            headers.AddHeader(QStringLiteral("List-Unsubscribe-Post"), QStringLiteral("List-Unsubscribe=One-Click"));
    }
    return body;
}
