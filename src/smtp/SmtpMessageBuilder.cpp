/*
 * Checks a header collection and turns it, with the text, HTML and attachments, into an
 * SmtpMessage. build() first validates field names and values, then takes the envelope addresses
 * from To and From, writes the header lines, converts the texts to wire form and finally picks a
 * boundary if the message has several parts. The first failing check ends it with a reason. Header
 * lines, wire texts and the date are kept per thread between calls, so a batch does the work again
 * only for what changed. The kept values affect speed, not the result.
 */
#include "smtp/SmtpMessageBuilder.h"

#include "smtp/HeaderLine.h"
#include "smtp/MimeWords.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <iterator>
#include <limits>
#include <vector>

namespace {

// Fields whose empty value would break RFC 5322 (address lists, identifiers,
// dates) or MIME.
bool mustNotBeEmpty(const QString& name)
{
    // The entries are in lower case, as the name is lowered before the lookup; a new entry must be
    // too.
    static const QSet<QString> structured{
        "from", "sender", "reply-to", "to", "cc", "bcc", "message-id", "in-reply-to", "references",
        "date", "resent-date", "resent-from", "resent-sender", "resent-to", "resent-cc", "resent-bcc",
        "resent-message-id", "mime-version", "content-type", "content-transfer-encoding"};
    return structured.contains(name.toLower());
}

bool isAddressField(const QString& name)
{
    // Asked for every field of every message: compared in place, not
    // lowered into a copy first.
    static constexpr QLatin1StringView fields[] = {QLatin1StringView("from"), QLatin1StringView("sender"),
                                                   QLatin1StringView("reply-to"), QLatin1StringView("to"),
                                                   QLatin1StringView("cc"), QLatin1StringView("bcc")};
    return std::any_of(std::begin(fields), std::end(fields),
                       [&name](QLatin1StringView field) { return HeaderList::sameName(name, field); });
}

bool validFieldName(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        // Printable ASCII without the space; a colon would end the name early.
        if (c.unicode() < 33 || c.unicode() > 126 || c == u':')
            return false;
    }
    return true;
}

} // namespace

std::optional<QString> SmtpMessageBuilder::singleAddress(const QString& value)
{
    QString text = value.trimmed();
    // A quoted display name may hold anything; the address follows it.
    if (text.startsWith(QLatin1Char('"'))) {
        qsizetype i = 1;
        // A backslash takes the next character with it, so an escaped quote does not end the name.
        // With a backslash at the very end, i passes the size by one, which the >= below also
        // catches.
        while (i < text.size() && text[i] != u'"')
            i += text[i] == u'\\' ? 2 : 1;
        if (i >= text.size())
            return std::nullopt;
        const QString rest = text.mid(i + 1).trimmed();
        if (!rest.startsWith(QLatin1Char('<')))
            return std::nullopt;
        // The x stands in for the quoted name, so that an @ or a comma inside the quotes does not
        // fail the check of unquoted names below.
        text = QStringLiteral("x ") + rest;
    }
    const qsizetype open = text.indexOf(QLatin1Char('<'));
    if (open >= 0) {
        const qsizetype close = text.indexOf(QLatin1Char('>'), open);
        // Exactly one pair of angle brackets, with nothing but spaces after it.
        if (close < 0 || text.indexOf(QLatin1Char('<'), open + 1) >= 0 || text.indexOf(QLatin1Char('>'), close + 1) >= 0
            || !text.mid(close + 1).trimmed().isEmpty())
            return std::nullopt;
        // A display name in front may hold anything but another address.
        const QString name = text.left(open);
        if (name.contains(QLatin1Char('@')) || name.contains(QLatin1Char(',')) || name.contains(QLatin1Char(';')))
            return std::nullopt;
        text = text.mid(open + 1, close - open - 1).trimmed();
    }
    if (text.isEmpty())
        return std::nullopt;
    // The address goes into the envelope, where white space, brackets or control characters would
    // break the command.
    for (const QChar c : text) {
        if (c.isSpace() || c == u',' || c == u';' || c == u'<' || c == u'>' || c == u'"' || c == u'('
            || c == u')' || c.unicode() < 32 || c.unicode() == 127)
            return std::nullopt;
    }
    const qsizetype at = text.lastIndexOf(QLatin1Char('@'));
    // Needs text on both sides of a single @: "@x.org", "a@" and "a@b@c" all fail.
    if (at <= 0 || at == text.size() - 1 || text.count(QLatin1Char('@')) != 1)
        return std::nullopt;
    return text;
}

QByteArray SmtpMessageBuilder::dateField(const QDateTime& when)
{
    // Formatted once a second: a batch sends many messages in each.
    thread_local struct
    {
        // A start value that no real date has, so the first call always formats.
        qint64 second = std::numeric_limits<qint64>::min();
        int offset = 0;
        QByteArray text;
    } last;
    const qint64 second = when.toSecsSinceEpoch();
    const int offsetSeconds = when.offsetFromUtc();
    // The offset counts too: the same instant in another time zone has a different text.
    if (second == last.second && offsetSeconds == last.offset)
        return last.text;
    last.second = second;
    last.offset = offsetSeconds;
    // RFC 5322 wants English day and month names, whatever the user's locale.
    const QLocale c = QLocale::c();
    // In minutes, with the sign written separately: -12600 seconds give -210, which becomes
    // "-0330".
    const int offset = offsetSeconds / 60;
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(std::abs(offset) / 60, 2, 10, QLatin1Char('0'))
                             .arg(std::abs(offset) % 60, 2, 10, QLatin1Char('0'));
    last.text = (c.toString(when, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")) + zone).toLatin1();
    return last.text;
}

// Works on the UTF-16 text and converts to UTF-8 once at the end. "a\rb" becomes "a\r\nb\r\n", and
// an empty body becomes a single line end.
QByteArray SmtpMessageBuilder::wireBody(const QString& body)
{
    QString normal;
    // An estimate with room for one added character in 32; a text with shorter lines just grows
    // the buffer.
    normal.reserve(body.size() + body.size() / 32 + 2);
    // Line by line: each line's text is copied in one piece.
    qsizetype start = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c != u'\r' && c != u'\n')
            continue;
        normal += QStringView(body).mid(start, i - start);
        normal += QLatin1String("\r\n");
        // CR LF is one break: without skipping the LF it would give an empty extra line.
        if (c == u'\r' && i + 1 < body.size() && body[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // What follows the last break, or the whole body if it has none.
    normal += QStringView(body).mid(start);
    if (!normal.endsWith(QStringLiteral("\r\n")))
        normal += QStringLiteral("\r\n");
    return normal.toUtf8();
}

qsizetype SmtpMessageBuilder::wireBodySize(const QString& body)
{
    // What wireBody(body).size() gives, counted without building it.
    qsizetype size = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const char16_t c = body[i].unicode();
        if (c == u'\r' || c == u'\n') {
            size += 2;
            if (c == u'\r' && i + 1 < body.size() && body[i + 1] == u'\n')
                ++i;
        } else {
            // UTF-8: a surrogate pair makes four octets, two each.
            size += c < 0x80 ? 1 : c < 0x800 ? 2 : QChar::isSurrogate(c) ? 2 : 3;
        }
    }
    // Mirrors the final line end of wireBody(), so both must change together. "ab" counts 2 + 2
    // octets, "ab\n" counts 4 as well.
    const bool endsWithBreak = !body.isEmpty() && (body.back() == u'\n' || body.back() == u'\r');
    return endsWithBreak ? size : size + 2;
}

Result<SmtpMessage> SmtpMessageBuilder::build(const HeaderList& headers, const QString& body,
                                                     const QDateTime& now)
{
    // Without HTML and attachments the message is not multipart and gets no boundary.
    return build(headers, body, now, QString(), {});
}

namespace {

// Expects CR LF line ends, as wireBody() makes them, and does not count them: a line of 998 octets
// passes, one of 999 does not.
bool hasLineOver998(const QByteArray& text)
{
    qsizetype lineStart = 0;
    while (lineStart < text.size()) {
        qsizetype end = text.indexOf("\r\n", lineStart);
        // A last line without a line end reaches to the end of the text.
        if (end < 0)
            end = text.size();
        if (end - lineStart > 998)
            return true;
        lineStart = end + 2;
    }
    return false;
}

// A batch sends most fields (From, Subject, the MIME fields) and the text
// unchanged with every message: what was made of them last time is used
// again while they stay the same.
std::optional<QByteArray> headerLine(const QString& name, const QString& value, bool utf8Headers)
{
    struct Made
    {
        QString name;
        QString value;
        bool utf8Headers = false;
        std::optional<QByteArray> line;
    };
    // One list per thread, so no lock is needed.
    thread_local std::vector<Made> made;
    // Found by the exact spelling of the name, one entry each. Two fields of the same name in a
    // message replace each other's entry, which costs speed but still gives the right line.
    auto it = std::find_if(made.begin(), made.end(), [&name](const Made& m) { return m.name == name; });
    // utf8Headers belongs to the comparison, because the same value may be written differently
    // with it. A kept line may also be empty: a header that was too long is refused again without
    // another try.
    if (it != made.end() && it->utf8Headers == utf8Headers && it->value == value)
        return it->line;
    std::optional<QByteArray> line = isAddressField(name) ? HeaderLine::mailbox(name, value, utf8Headers)
                                                          : HeaderLine::unstructured(name, value, utf8Headers);
    if (it != made.end()) {
        *it = Made{name, value, utf8Headers, line};
        return line;
    }
    // Keeps the list short for the linear search. It is not used after the clear, since the found
    // case has already returned.
    if (made.size() >= 32)
        made.clear(); // fields of every name: start again
    made.push_back(Made{name, value, utf8Headers, line});
    return line;
}

struct WireText
{
    QByteArray wire;
    bool ascii = true;
    bool longLine = false;
};

// The plain text and the HTML each keep their own.
WireText wireText(const QString& text, bool html)
{
    struct Kept
    {
        QString text;
        WireText wire; // never empty once made: an empty text is one line end
    };
    thread_local Kept kept[2];
    Kept& k = kept[html ? 1 : 0];
    // A new slot holds an empty text, equal to an empty body; only the check of the wire text
    // makes sure that its line end is made.
    if (k.wire.wire.isEmpty() || k.text != text) {
        const QByteArray wire = SmtpMessageBuilder::wireBody(text);
        // Checking the source for ASCII is enough, as the conversion adds only CR and LF.
        k = Kept{text, WireText{wire, MimeWords::isAscii(text), hasLineOver998(wire)}};
    }
    return k.wire;
}

} // namespace

Result<SmtpMessage> SmtpMessageBuilder::build(const HeaderList& headers, const QString& body,
                                                     const QDateTime& now, const QString& html,
                                                     const QList<QByteArray>& attachmentParts,
                                                     const QList<QByteArray>& relatedParts)
{
    const auto invalid = [](const QString& why) { return Result<SmtpMessage>(Failure{Failure::Kind::Invalid, why}); };
    // All fields are checked before any is written, including those left out later for being
    // empty.
    for (const HeaderList::Header& header : headers.entries()) {
        if (!validFieldName(header.name)) {
            return invalid(QCoreApplication::translate("SmtpMessageBuilder", "The header name \"%1\" is not valid.").arg(header.name));
        }
        if (std::any_of(header.value.cbegin(), header.value.cend(),
                        [](QChar c) { return c == u'\r' || c == u'\n' || c == u'\0'; })) {
            return invalid(QCoreApplication::translate("SmtpMessageBuilder", "The %1 header holds a line break or NUL character, which could "
                                                                             "inject headers; the message was not sent.")
                               .arg(header.name));
        }
    }
    const std::optional<QString> to = singleAddress(headers.value(QStringLiteral("To")));
    if (!to) {
        return invalid(QCoreApplication::translate("SmtpMessageBuilder", "The recipient \"%1\" is not exactly one e-mail address.")
                           .arg(headers.value(QStringLiteral("To"))));
    }
    const std::optional<QString> from = singleAddress(headers.value(QStringLiteral("From")));
    if (!from) {
        return invalid(QCoreApplication::translate("SmtpMessageBuilder", "The sender \"%1\" is not exactly one e-mail address.")
                           .arg(headers.value(QStringLiteral("From"))));
    }

    SmtpMessage message;
    message.headerLines.reserve(headers.entries().size() + 2); // and Date, MIME-Version
    message.sender = from->toUtf8();
    message.recipient = to->toUtf8();
    // Must be known before the header loop, which passes it on to headerLine() for every field.
    message.needsSmtpUtf8 = !MimeWords::isAscii(*from) || !MimeWords::isAscii(*to);

    for (const HeaderList::Header& header : headers.entries()) {
        // An empty field that would make the message invalid (an empty
        // address list, identifier, date or MIME field) is left out.
        if (QStringView(header.value).trimmed().isEmpty() && mustNotBeEmpty(header.name))
            continue;
        const std::optional<QByteArray> line = headerLine(header.name, header.value, message.needsSmtpUtf8);
        if (!line) {
            return invalid(QCoreApplication::translate("SmtpMessageBuilder", "The %1 header is too long to be sent.").arg(header.name));
        }
        // The size before the append is the index this line will get. Fields left out above do not
        // count, so the index fits headerLines and not the collection.
        if (HeaderList::sameName(header.name, QLatin1StringView("Content-Length")))
            message.contentLengthLine = message.headerLines.size();
        if (HeaderList::sameName(header.name, QLatin1StringView("Content-Type")))
            message.contentTypeLine = message.headerLines.size();
        message.headerLines.append(*line);
    }
    if (!headers.contains(QStringLiteral("Date")))
        message.headerLines.append("Date: " + dateField(now));
    if (headers.contains(QStringLiteral("Content-Type")) && !headers.contains(QStringLiteral("MIME-Version")))
        message.headerLines.append("MIME-Version: 1.0");

    const WireText text = wireText(body, false);
    message.body = text.wire;
    message.bodyIsAscii = text.ascii;
    message.hasLongLine = text.longLine;
    // Empty HTML must skip wireText(): it would return a line end, and isMultipart() would take
    // that for an HTML part.
    if (!html.isEmpty()) {
        const WireText htmlText = wireText(html, true);
        message.htmlBody = htmlText.wire;
        message.htmlIsAscii = htmlText.ascii;
        message.htmlHasLongLine = htmlText.longLine;
    }
    message.attachmentParts = attachmentParts;
    if (!message.htmlBody.isEmpty())
        message.relatedParts = relatedParts;
    // isMultipart() looks at htmlBody and attachmentParts, so both must be set by now.
    if (message.isMultipart()) {
        // A boundary that none of the text parts holds; the encoded parts
        // (base64, quoted-printable) cannot hold "=_".
        do {
            // A 64-bit number has at most 13 digits in base 36, which keeps the boundary well
            // below the 70 characters MIME allows. A clash with the text just draws another
            // number.
            message.boundary = "=_Vardelo_" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        } while (message.body.contains(message.boundary) || message.htmlBody.contains(message.boundary));
    }
    return message;
}
