#include "core/mailbox/ReturnedMailReader.h"

#include "core/mailbox/UntrustedText.h"

#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

// GLib names a member "signals", which Qt's keyword would turn into "public".
#pragma push_macro("signals")
#undef signals
#include <gmime/gmime.h>
#pragma pop_macro("signals")

#include <algorithm>
#include <memory>
#include <mutex>

namespace {

// A report nests a few levels deep; anything deeper or wider is not one.
constexpr int MaxDepth = 24;
constexpr int MaxParts = 200;
// Recipients taken from one report: a message of this program goes to one
// address (a few when forwarded), so a report naming more says nothing
// more about it, and would only fill the review.
constexpr int MaxFindings = 20;
// Characters kept of each text of a finding.
constexpr qsizetype MaxField = 500;
// Text searched for a returned Message-Id in a bounce of another shape.
constexpr qsizetype MaxText = 256 * 1024;

// GMime must be initialised before its first use; call_once keeps that to a single time even when
// several threads read.
void initGMime()
{
    static std::once_flag once;
    std::call_once(once, [] { g_mime_init(); });
}

struct Unref
{
    void operator()(gpointer object) const
    {
        if (object)
            g_object_unref(object);
    }
};
// For objects the code holds a reference to, such as new streams and parsed messages. Pointers
// from GMime's getters are borrowed and stay raw; wrapping one would release a reference that is
// not ours.
template<typename T>
using Owned = std::unique_ptr<T, Unref>;

// Copies the string, so the result outlives the GMime object that lent it; null becomes an empty
// string.
QString text(const char* value)
{
    return value ? QString::fromUtf8(value).trimmed() : QString();
}

// The result may be null when GMime makes no message of the bytes, so each user of it tests for
// that.
Owned<GMimeMessage> parseMessage(const QByteArray& bytes)
{
    Owned<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(bytes.constData(), static_cast<size_t>(bytes.size())));
    Owned<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    return Owned<GMimeMessage>(g_mime_parser_construct_message(parser.get(), nullptr));
}

// What a memory stream holds, at most limit bytes.
QByteArray bytesOf(GMimeStream* stream, qsizetype limit)
{
    GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream));
    // The array belongs to the stream, so the bytes are copied before the caller releases it.
    // limit must not be negative: QByteArray would then measure the data up to a zero byte.
    return QByteArray(reinterpret_cast<const char*>(bytes->data), std::min<qsizetype>(bytes->len, limit));
}

// A part's content with its transfer encoding undone.
QByteArray contentOf(GMimePart* part, qsizetype limit)
{
    GMimeDataWrapper* wrapper = g_mime_part_get_content(part);
    // A part can have no content at all.
    if (!wrapper)
        return {};
    Owned<GMimeStream> out(g_mime_stream_mem_new());
    g_mime_data_wrapper_write_to_stream(wrapper, out.get());
    return bytesOf(out.get(), limit);
}

// The content of a part that is not a leaf to GMime (a message/* part),
// as written, without its own headers.
QByteArray rawContentOf(GMimeObject* object, qsizetype limit)
{
    Owned<GMimeStream> out(g_mime_stream_mem_new());
    g_mime_object_write_content_to_stream(object, nullptr, out.get());
    return bytesOf(out.get(), limit);
}

// A report body, whatever GMime made of its part.
QByteArray reportOf(GMimeObject* object)
{
    return GMIME_IS_PART(object) ? contentOf(GMIME_PART(object), MaxText) : rawContentOf(object, MaxText);
}

// Used for Message-Ids as well as addresses. The brackets go only as a pair: "<a@b>" becomes
// "a@b", while "<a@b" stays as it is.
QString bareAddress(QString value)
{
    value = value.trimmed();
    if (value.startsWith(QLatin1Char('<')) && value.endsWith(QLatin1Char('>')))
        value = value.mid(1, value.size() - 2).trimmed();
    return value;
}

// Group entries are skipped, and a null list gives an empty string.
QString firstMailbox(InternetAddressList* list)
{
    const int count = list ? internet_address_list_length(list) : 0;
    for (int i = 0; i < count; ++i) {
        InternetAddress* address = internet_address_list_get_address(list, i);
        if (INTERNET_ADDRESS_IS_MAILBOX(address))
            return text(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(address)));
    }
    return {};
}

QStringList mailboxes(InternetAddressList* list)
{
    QStringList out;
    const int count = list ? internet_address_list_length(list) : 0;
    for (int i = 0; i < count; ++i) {
        InternetAddress* address = internet_address_list_get_address(list, i);
        if (INTERNET_ADDRESS_IS_MAILBOX(address))
            out << text(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(address)));
    }
    return out;
}

// The field groups of a delivery-status or feedback-report body, each a
// list of name (in lower case) and value, read by GMime as headers are.
using Fields = QList<std::pair<QByteArray, QString>>;
QList<Fields> fieldGroups(const QByteArray& body, qsizetype limit)
{
    // Groups end at a line that is empty or blank.
    QByteArrayList blocks{QByteArray()};
    for (const QByteArray& line : body.split('\n')) {
        if (line.trimmed().isEmpty()) {
            if (!blocks.last().isEmpty())
                blocks << QByteArray();
            if (blocks.size() > limit)
                break;
        } else {
            blocks.last() += line.endsWith('\r') ? line.chopped(1) : line;
            blocks.last() += '\n';
        }
    }
    QList<Fields> groups;
    for (const QByteArray& block : std::as_const(blocks)) {
        if (block.isEmpty())
            continue;
        const Owned<GMimeMessage> parsed = parseMessage(block + "\n\n");
        if (!parsed)
            continue;
        GMimeHeaderList* headers = g_mime_object_get_header_list(GMIME_OBJECT(parsed.get()));
        Fields fields;
        for (int i = 0; i < g_mime_header_list_get_count(headers); ++i) {
            GMimeHeader* header = g_mime_header_list_get_header_at(headers, i);
            fields.append({QByteArray(g_mime_header_get_name(header)).toLower(), text(g_mime_header_get_value(header))});
        }
        groups << fields;
    }
    return groups;
}

// name must be in lower case, as fieldGroups() stores the keys. The first of repeated fields wins.
QString field(const Fields& fields, const QByteArray& name)
{
    for (const auto& [key, value] : fields) {
        if (key == name)
            return value;
    }
    return {};
}

// "rfc822; ann@example.org" → "ann@example.org"
QString typedValue(const QString& value)
{
    // Only the first semicolon separates the type: "smtp; 550 no; full" gives "550 no; full". A
    // value without one is kept whole.
    const qsizetype semicolon = value.indexOf(QLatin1Char(';'));
    return (semicolon < 0 ? value : value.mid(semicolon + 1)).simplified();
}

// What the walk through the parts finds.
struct Parts
{
    QByteArray deliveryStatus;
    QByteArray feedbackReport;
    QString returnedId;      // the Message-Id of the returned message or headers
    QString returnedTo;      // its first To address
    QString text;            // the text parts, for bounces of other shapes
    int seen = 0;
};

void returned(Parts& found, GMimeMessage* message)
{
    if (!message || !found.returnedId.isEmpty())
        return;
    // What is left with a bracket or a blank in it was never an id (a
    // header such as "<" folded onto "->"): it could match no message.
    const QString id = bareAddress(text(g_mime_message_get_message_id(message)));
    const bool whole = std::none_of(id.cbegin(), id.cend(),
                                    [](QChar c) { return c == u'<' || c == u'>' || c.isSpace(); });
    found.returnedId = whole ? id : QString();
    found.returnedTo = firstMailbox(g_mime_message_get_addresses(message, GMIME_ADDRESS_TYPE_TO));
}

// Collects into found, depth first. The order of the tests matters: report types are recognised
// before the general message part, which would otherwise take them for a returned message, and
// header-only text parts before plain text.
void walk(GMimeObject* object, int depth, Parts& found)
{
    // Every part visited counts towards the limit, nested ones included, since found is shared by
    // the whole walk.
    if (!object || depth > MaxDepth || ++found.seen > MaxParts)
        return;
    GMimeContentType* type = g_mime_object_get_content_type(object);
    const auto is = [type](const char* kind, const char* sub) {
        return type && g_mime_content_type_is_type(type, kind, sub);
    };
    if (GMIME_IS_MULTIPART(object)) {
        GMimeMultipart* multipart = GMIME_MULTIPART(object);
        for (int i = 0; i < g_mime_multipart_get_count(multipart); ++i)
            walk(g_mime_multipart_get_part(multipart, i), depth + 1, found);
        return;
    }
    if (is("message", "delivery-status") || is("message", "global-delivery-status")) {
        // Only the first report that has content is kept.
        if (found.deliveryStatus.isEmpty())
            found.deliveryStatus = reportOf(object);
        return;
    }
    if (is("message", "feedback-report")) {
        if (found.feedbackReport.isEmpty())
            found.feedbackReport = reportOf(object);
        return;
    }
    if (GMIME_IS_MESSAGE_PART(object)) {
        GMimeMessage* inner = g_mime_message_part_get_message(GMIME_MESSAGE_PART(object));
        returned(found, inner);
        // A returned message's own parts are the recipient's business, not
        // the report's: only its text is looked at, for bounces of other shapes.
        if (inner && found.text.size() < MaxText)
            walk(g_mime_message_get_mime_part(inner), depth + 1, found);
        return;
    }
    if (!GMIME_IS_PART(object))
        return;
    if (is("text", "rfc822-headers") || is("text", "global-headers")) {
        // Such a part holds just the header of the returned message, which parses like a message
        // with an empty body.
        const Owned<GMimeMessage> headers = parseMessage(contentOf(GMIME_PART(object), MaxText));
        returned(found, headers.get());
        return;
    }
    // The size test also keeps the limit passed to contentOf() above zero. The newline stops one
    // part's last line from joining the next part's first, which the line-based searches in read()
    // depend on.
    if (is("text", "plain") && found.text.size() < MaxText) {
        // GMime decodes the transfer encoding; the text is ASCII enough
        // for what is looked for in it.
        found.text += QString::fromUtf8(contentOf(GMIME_PART(object), MaxText - found.text.size())) + QLatin1Char('\n');
    }
}

bool looksReturned(const QString& from, const QString& subject)
{
    return UntrustedText::startsWithAny(from, {QLatin1StringView("mailer-daemon@"), QLatin1StringView("postmaster@"),
                                               QLatin1StringView("mail-daemon@"), QLatin1StringView("mailerdaemon@")})
        || UntrustedText::containsAny(
               subject, {QLatin1StringView("undeliver"), QLatin1StringView("delivery status notification"),
                         QLatin1StringView("delivery failure"), QLatin1StringView("delivery failed"),
                         QLatin1StringView("delivery has failed"), QLatin1StringView("delivery problem"),
                         QLatin1StringView("returned mail"), QLatin1StringView("mail delivery system"),
                         QLatin1StringView("failure notice"), QLatin1StringView("could not be delivered"),
                         QLatin1StringView("nondeliverable"), QLatin1StringView("non-delivery"),
                         QLatin1StringView("delivery notification")});
}

// Auto-Submitted says so with any value but "no" (after it, a comment or
// parameters may follow).
bool writtenByAProgram(GMimeMessage* message)
{
    const QString value = text(g_mime_object_get_header(GMIME_OBJECT(message), "Auto-Submitted")).trimmed();
    if (value.isEmpty())
        return false;
    qsizetype end = 0;
    while (end < value.size() && (value.at(end).isLetterOrNumber() || value.at(end) == u'-'))
        ++end;
    return value.first(end).compare(QLatin1String("no"), Qt::CaseInsensitive) != 0;
}

} // namespace

ReturnedMailReader::ReturnedMailReader(const Unsubscribe& unsubscribe)
{
    QString mail = unsubscribe.mail.trimmed();
    if (mail.isEmpty())
        return;
    if (mail.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        mail = mail.mid(7);
    const QString address = mail.section(QLatin1Char('?'), 0, 0);
    m_unsubscribeAddress.emplace(QUrl::fromPercentEncoding(address.toUtf8()));
    const QUrlQuery query(mail.section(QLatin1Char('?'), 1));
    const QString subject = query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded);
    if (!subject.trimmed().isEmpty())
        m_unsubscribeSubject.emplace(subject.trimmed());
}

QList<MailboxFinding> ReturnedMailReader::read(const QByteArray& bytes) const
{
    QList<MailboxFinding> out = readWhole(bytes);
    // Each finding is kept, and shown in a row and its tooltip: what
    // others wrote is cut to what a review can show.
    for (MailboxFinding& finding : out) {
        for (QString* field : {&finding.recipient, &finding.messageId, &finding.status, &finding.words, &finding.from,
                               &finding.subject}) {
            if (field->size() > MaxField)
                *field = field->left(MaxField);
        }
    }
    return out;
}

QList<MailboxFinding> ReturnedMailReader::readWhole(const QByteArray& bytes) const
{
    initGMime();
    QList<MailboxFinding> out;
    const Owned<GMimeMessage> message = parseMessage(bytes);
    if (!message)
        return out;
    MailboxFinding base;
    base.from = firstMailbox(g_mime_message_get_from(message.get()));
    base.subject = text(g_mime_message_get_subject(message.get()));
    if (GDateTime* date = g_mime_message_get_date(message.get()))
        base.date = QDateTime::fromSecsSinceEpoch(g_date_time_to_unix(date));

    Parts parts;
    walk(g_mime_message_get_mime_part(message.get()), 0, parts);

    if (!parts.deliveryStatus.isEmpty()) {
        const QList<Fields> groups = fieldGroups(parts.deliveryStatus, MaxFindings + 1);
        // The first group is about the message, the others each about a recipient.
        for (qsizetype i = 1; i < groups.size(); ++i) {
            const Fields& recipient = groups.at(i);
            const QString action = field(recipient, "action").toLower();
            const QString status = field(recipient, "status").section(QLatin1Char(' '), 0, 0);
            MailboxFinding finding = base;
            if (action == QLatin1String("failed") && status.startsWith(QLatin1Char('5')))
                finding.kind = MailboxFinding::Kind::Bounce;
            else if (action == QLatin1String("delayed") || (action == QLatin1String("failed") && status.startsWith(QLatin1Char('4'))))
                finding.kind = MailboxFinding::Kind::Delay;
            else
                continue; // delivered, relayed, expanded: nothing to do
            // The address as it was sent to, when the server kept it.
            const QString original = typedValue(field(recipient, "original-recipient"));
            finding.recipient = bareAddress(original.isEmpty() ? typedValue(field(recipient, "final-recipient")) : original);
            finding.messageId = parts.returnedId;
            finding.status = status;
            finding.words = typedValue(field(recipient, "diagnostic-code"));
            if (finding.words.isEmpty())
                finding.words = status;
            out << finding;
        }
        return out;
    }

    if (!parts.feedbackReport.isEmpty()) {
        const QList<Fields> groups = fieldGroups(parts.feedbackReport, 1);
        const Fields report = groups.value(0);
        MailboxFinding finding = base;
        finding.kind = MailboxFinding::Kind::Complaint;
        const QString rcpt = bareAddress(field(report, "original-rcpt-to"));
        finding.recipient = rcpt.isEmpty() ? parts.returnedTo : rcpt;
        finding.messageId = parts.returnedId;
        const QString type = field(report, "feedback-type");
        finding.words = type.isEmpty() ? QStringLiteral("abuse") : type;
        out << finding;
        return out;
    }

    // A message a program wrote by itself (a vacation reply, RFC 3834) is
    // never a person's request to leave.
    if (m_unsubscribeAddress && !writtenByAProgram(message.get())) {
        QStringList to = mailboxes(g_mime_message_get_addresses(message.get(), GMIME_ADDRESS_TYPE_TO));
        to += mailboxes(g_mime_message_get_addresses(message.get(), GMIME_ADDRESS_TYPE_CC));
        for (const char* name : {"Delivered-To", "X-Original-To"})
            to << bareAddress(text(g_mime_object_get_header(GMIME_OBJECT(message.get()), name)));
        const bool addressed = std::any_of(to.cbegin(), to.cend(), [this](const QString& address) {
            return !address.isEmpty() && m_unsubscribeAddress->matches(address);
        });
        if (addressed && !base.from.isEmpty()
            && (!m_unsubscribeSubject || m_unsubscribeSubject->matches(base.subject))) {
            MailboxFinding finding = base;
            finding.kind = MailboxFinding::Kind::Unsubscribe;
            finding.recipient = base.from;
            finding.words = base.subject;
            out << finding;
            return out;
        }
    }

    if (looksReturned(base.from, base.subject)) {
        QString id = parts.returnedId;
        if (id.isEmpty())
            id = UntrustedText::quotedMessageId(parts.text);
        if (id.isEmpty())
            return out; // not tied to a message: left alone
        MailboxFinding finding = base;
        const UntrustedText::Span status = UntrustedText::statusCode(parts.text);
        finding.status = status.found() ? parts.text.sliced(status.start, status.length) : QString();
        const bool delayed = UntrustedText::containsAny(
            base.subject, {QLatin1StringView("delay"), QLatin1StringView("will retr"), QLatin1StringView("will be retr"),
                           QLatin1StringView("still trying"), QLatin1StringView("warning")});
        finding.kind = finding.status.startsWith(QLatin1Char('4')) || delayed
            ? MailboxFinding::Kind::Delay
            : MailboxFinding::Kind::Bounce;
        finding.messageId = id;
        // The line that holds the status, or the subject.
        QString words = base.subject;
        if (status.found()) {
            const qsizetype start = parts.text.lastIndexOf(QLatin1Char('\n'), status.start) + 1;
            const qsizetype end = parts.text.indexOf(QLatin1Char('\n'), status.start);
            words = parts.text.mid(start, end < 0 ? -1 : end - start).simplified();
        }
        finding.words = words.left(500);
        out << finding;
    }
    return out;
}
