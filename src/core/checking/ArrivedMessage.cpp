/*
 * Reads a raw message's header block and draws from it the receiving server's verdicts and what
 * the sender's DKIM signature covers. read() drives the rest: headers() unfolds the lines into
 * name and value pairs, parseResults() takes apart the authentication results and parseTags() the
 * signature. The parsers are lenient, skipping pieces they cannot read instead of failing.
 */
#include "core/checking/ArrivedMessage.h"

#include <QStringList>

namespace {

// The value with its comments taken out (RFC 5322 CFWS, nested, quoted
// pairs kept), quoted strings left whole.
QString withoutComments(const QString& value)
{
    // Comments go before the value is split, since one may hold a semicolon or an equals sign:
    // "spf=pass (a; b=c) smtp.mailfrom=x" would otherwise yield a false verdict "b".
    QString out;
    int depth = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A backslash takes the next character with it, so an escaped quote or parenthesis changes
        // neither the quoting nor the depth. The pair is copied outside comments and dropped
        // inside them.
        if (c == QLatin1Char('\\') && i + 1 < value.size()) {
            if (depth == 0)
                out += value.mid(i, 2);
            ++i;
            continue;
        }
        // Checked before the parentheses, because within quotes they are ordinary text.
        if (quoted) {
            out += c;
            if (c == QLatin1Char('"'))
                quoted = false;
            continue;
        }
        if (c == QLatin1Char('(')) {
            ++depth;
            // The space keeps the words on either side apart: "pass(ok)smtp.mailfrom=x" must not
            // become one word.
            out += QLatin1Char(' ');
            continue;
        }
        // A closing parenthesis without an opening one is kept as text, so the depth cannot go
        // below zero.
        if (c == QLatin1Char(')') && depth > 0) {
            --depth;
            continue;
        }
        if (depth > 0)
            continue;
        if (c == QLatin1Char('"'))
            quoted = true;
        out += c;
    }
    return out;
}

bool isParentOrSame(const QString& signer, const QString& domain)
{
    const QString s = signer.toLower();
    const QString d = domain.toLower();
    // The added dot makes the match end at a label: "example.com" covers "mail.example.com" but
    // not "myexample.com". A signer below the domain does not match.
    return !s.isEmpty() && (s == d || d.endsWith(QLatin1Char('.') + s));
}

} // namespace

ArrivedMessage::Verdict ArrivedMessage::verdict(const QString& method) const
{
    for (const Verdict& v : verdicts) {
        if (v.method == method)
            return v;
    }
    return {};
}

QList<QPair<QString, QString>> ArrivedMessage::headers(const QByteArray& message)
{
    QList<QPair<QString, QString>> out;
    qsizetype pos = 0;
    while (pos < message.size()) {
        qsizetype end = message.indexOf('\n', pos);
        // A last line without a line break runs to the end of the message; pos then passes the
        // size and the loop stops.
        if (end < 0)
            end = message.size();
        QByteArray line = message.mid(pos, end - pos);
        pos = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            break; // the body begins
        // A line that starts with white space continues the header before it, and is joined to it
        // with one space.
        if ((line.startsWith(' ') || line.startsWith('\t')) && !out.isEmpty()) {
            out.last().second += QLatin1Char(' ') + QString::fromUtf8(line.trimmed());
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        out.append({QString::fromUtf8(line.left(colon).trimmed()), QString::fromUtf8(line.mid(colon + 1).trimmed())});
    }
    return out;
}

QPair<QString, QList<ArrivedMessage::Verdict>> ArrivedMessage::parseResults(const QString& value)
{
    const QStringList parts = withoutComments(value).split(QLatin1Char(';'));
    QPair<QString, QList<Verdict>> out;
    // Only the first word is taken, so a version after the id is left out: "mx.example.com 1"
    // gives "mx.example.com".
    out.first = parts.value(0).trimmed().section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    // Microsoft 365 leaves the authserv-id out and begins with a verdict.
    const bool named = !out.first.contains(QLatin1Char('='));
    if (!named)
        out.first.clear();
    // Without an id the first part is itself a verdict, so reading starts at 0 instead of 1.
    for (qsizetype i = named ? 1 : 0; i < parts.size(); ++i) {
        const QStringList words = parts.at(i).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        const qsizetype equals = words.first().indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue; // "none": no results
        Verdict v;
        // A method may carry a version: "dkim/1=pass" gives the method "dkim" and the result
        // "pass".
        v.method = words.first().left(equals).section(QLatin1Char('/'), 0, 0).trimmed().toLower();
        v.result = words.first().mid(equals + 1).trimmed().toLower();
        for (qsizetype w = 1; w < words.size(); ++w) {
            const qsizetype eq = words.at(w).indexOf(QLatin1Char('='));
            // Words without an equals sign are passed over. The value loses its surrounding quotes
            // but keeps its case, and a property given twice keeps the later value.
            if (eq > 0) {
                QString propertyValue = words.at(w).mid(eq + 1);
                if (propertyValue.size() >= 2 && propertyValue.startsWith(QLatin1Char('"')) && propertyValue.endsWith(QLatin1Char('"')))
                    propertyValue = propertyValue.mid(1, propertyValue.size() - 2);
                v.properties.insert(words.at(w).left(eq).toLower(), propertyValue);
            }
        }
        out.second << v;
    }
    return out;
}

QMap<QString, QString> ArrivedMessage::parseTags(const QString& value)
{
    QMap<QString, QString> tags;
    for (const QString& tag : value.split(QLatin1Char(';'))) {
        const qsizetype equals = tag.indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        // Cut at the first equals sign only, so the padding at the end of a base64 value stays.
        // Spaces left by folding are taken out, which lets lists such as h= be compared by name.
        QString v = tag.mid(equals + 1);
        v.remove(QLatin1Char(' ')).remove(QLatin1Char('\t'));
        tags.insert(tag.left(equals).trimmed().toLower(), v);
    }
    return tags;
}

ArrivedMessage ArrivedMessage::read(const QByteArray& message, const QString& senderDomain)
{
    ArrivedMessage out;
    out.found = true;
    bool haveResults = false;
    bool haveSignature = false;
    for (const auto& [name, value] : headers(message)) {
        const QString n = name.toLower();
        // The topmost results are the receiving server's; any below it may
        // have been written by whoever sent the message.
        if (n == QLatin1String("authentication-results") && !haveResults) {
            haveResults = true;
            const auto parsed = parseResults(value);
            out.receivedBy = parsed.first;
            out.verdicts = parsed.second;
        } else if (n == QLatin1String("message-id") && out.messageId.isEmpty()) {
            out.messageId = value.trimmed().toLatin1();
        } else if (n == QLatin1String("list-unsubscribe")) {
            out.hasUnsubscribe = true;
        } else if (n == QLatin1String("dkim-signature")) {
            const QMap<QString, QString> tags = parseTags(value);
            const QString signer = tags.value(QStringLiteral("d"));
            const bool ours = isParentOrSame(signer, senderDomain);
            // The sender's own signature counts; a provider's is a fallback.
            if (haveSignature && (out.signedByDomain || !ours))
                continue;
            // Reached by the first signature, or by the sender's own when only a provider's was
            // held. With provider, own, provider, the second is kept and the third skipped. All
            // the signature's fields are rewritten together, so they describe one signature.
            haveSignature = true;
            out.signedByDomain = ours;
            out.signingDomain = signer;
            // h= names the signed headers with colons between them, in any case, hence the
            // lowering. List-Unsubscribe and List-Unsubscribe-Post are separate names, and one
            // does not imply the other.
            const QStringList covered = tags.value(QStringLiteral("h")).toLower().split(QLatin1Char(':'), Qt::SkipEmptyParts);
            out.coversUnsubscribe = covered.contains(QLatin1String("list-unsubscribe"));
            out.coversUnsubscribePost = covered.contains(QLatin1String("list-unsubscribe-post"));
        }
    }
    return out;
}
