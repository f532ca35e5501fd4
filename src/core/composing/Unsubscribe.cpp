/*
 * Makes what a message says about leaving the list: the List-Unsubscribe value and the footer
 * line, as plain text and as HTML. The two addresses are templates, filled for each recipient by
 * mailUri and webUri, and the header and both footers are built from these. check fills the same
 * templates for a sample recipient and tests the result; the other methods do not test again, so
 * it belongs before them.
 */
#include "core/composing/Unsubscribe.h"
#include "core/composing/MailingLanguage.h"

#include "core/composing/MergeTemplate.h"
#include "core/composing/MessageHtml.h"

#include <QCoreApplication>
#include <QUrl>

namespace {

QString percentEncoded(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// What may not stand in a URI inside "<...>" of a header.
bool fitsInAHeader(const QString& uri)
{
    for (const QChar c : uri) {
        // A comma parts the URIs of the header and ">" ends one; letters beyond ASCII have to come
        // percent-encoded.
        if (c.isSpace() || c == u'<' || c == u'>' || c == u'"' || c == u',' || c.unicode() < 32 || c.unicode() > 126)
            return false;
    }
    return true;
}

} // namespace

Result<> Unsubscribe::check(const QStringList& listFields) const
{
    const auto invalid = [](const QString& why) { return Failure{Failure::Kind::Invalid, why}; };
    const QString m = mail.trimmed();
    const QString w = web.trimmed();
    // The words of a footer that is switched off are left out of the check.
    const QString f = footer ? footerText.trimmed() : QString();
    for (const auto& [text, what] : {std::pair{m, QT_TRANSLATE_NOOP("Unsubscribe", "unsubscribe address")},
                                     std::pair{w, QT_TRANSLATE_NOOP("Unsubscribe", "unsubscribe web address")},
                                     std::pair{f, QT_TRANSLATE_NOOP("Unsubscribe", "unsubscribe footer")}}) {
        if (const std::optional<MergeTemplate::Problem> p = MergeTemplate::check(text, listFields)) {
            using Kind = MergeTemplate::Problem::Kind;
            const QString kind = p->kind == Kind::UnknownField    ? QCoreApplication::translate("Unsubscribe", "an unknown field")
                                 : p->kind == Kind::UnclosedBrace ? QCoreApplication::translate("Unsubscribe", "a field that is not closed")
                                                                  : QCoreApplication::translate("Unsubscribe", "conditional text that does not match");
            return invalid(QCoreApplication::translate("Unsubscribe", "The %1 holds %2: %3.").arg(QCoreApplication::translate("Unsubscribe", what), kind, p->field));
        }
    }
    // The templates are tested as filled: as written, a field like "{E-Mail Address}" holds a
    // blank, which fitsInAHeader refuses.
    const Recipient sample{QStringLiteral("ann@example.org"), QStringLiteral("Ann"), QStringLiteral("Lee")};
    if (!m.isEmpty()) {
        const QString uri = mailUri(sample);
        const QString address = uri.mid(7).section(QLatin1Char('?'), 0, 0);
        if (!fitsInAHeader(uri) || address.count(QLatin1Char('@')) != 1 || address.startsWith(QLatin1Char('@'))
            || address.endsWith(QLatin1Char('@')))
            return invalid(QCoreApplication::translate("Unsubscribe", "The unsubscribe address must be one e-mail address, such as "
                                                                      "leave@example.org, without blanks."));
    }
    if (!w.isEmpty()) {
        // StrictMode keeps QUrl from mending what was typed, so the text tested is the text sent.
        // Plain http passes here; oneClick() is what asks for https.
        const QUrl url(webUri(sample), QUrl::StrictMode);
        if (!fitsInAHeader(webUri(sample)) || !url.isValid() || url.host().isEmpty()
            || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
            return invalid(QCoreApplication::translate("Unsubscribe", "The unsubscribe web address must begin with https:// and hold no blanks."));
    }
    return {};
}

QString Unsubscribe::mailUri(const Recipient& recipient) const
{
    QString uri = MergeTemplate::fill(mail.trimmed(), recipient, percentEncoded);
    if (!uri.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        uri.prepend(QStringLiteral("mailto:"));
    return uri;
}

QString Unsubscribe::webUri(const Recipient& recipient) const
{
    return MergeTemplate::fill(web.trimmed(), recipient, percentEncoded);
}

QString Unsubscribe::listUnsubscribe(const Recipient& recipient) const
{
    QStringList uris;
    if (!mail.trimmed().isEmpty())
        uris << QLatin1Char('<') + mailUri(recipient) + QLatin1Char('>');
    if (!web.trimmed().isEmpty())
        uris << QLatin1Char('<') + webUri(recipient) + QLatin1Char('>');
    return uris.join(QStringLiteral(", "));
}

bool Unsubscribe::oneClick() const
{
    // RFC 8058 asks for an HTTPS address.
    return web.trimmed().startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

QString Unsubscribe::footerAddress(const Recipient& recipient) const
{
    if (!web.trimmed().isEmpty())
        return webUri(recipient);
    // Readers see the bare address, without "mailto:" and without "?subject=...".
    return mailUri(recipient).mid(7).section(QLatin1Char('?'), 0, 0);
}

QString Unsubscribe::footerWords(const Recipient& recipient) const
{
    // One line: the words' own line breaks become blanks.
    return MergeTemplate::fill(footerText, recipient).simplified();
}

QString Unsubscribe::footerLine(const Recipient& recipient) const
{
    // Without an address the mailing's own words make no footer either, and footerHtml relies on
    // this empty result.
    if (!footer || !isSet())
        return QString();
    const QString address = footerAddress(recipient);
    if (const QString words = footerWords(recipient); !words.isEmpty())
        return words + QLatin1Char(' ') + address;
    if (!web.trimmed().isEmpty())
        return MailingLanguage::translate(language, "Unsubscribe", QT_TRANSLATE_NOOP("Unsubscribe", "To unsubscribe, visit %1"))
            .arg(address);
    return MailingLanguage::translate(language, "Unsubscribe", QT_TRANSLATE_NOOP("Unsubscribe", "To unsubscribe, write to %1"))
        .arg(address);
}

QString Unsubscribe::footerHtml(const Recipient& recipient) const
{
    const QString line = footerLine(recipient);
    if (line.isEmpty())
        return QString();
    const QString address = footerAddress(recipient);
    // A mail link shows the bare address but opens the full URI with its subject; for the web both
    // are the same.
    const QString href = web.trimmed().isEmpty() ? mailUri(recipient) : address;
    // The address ends the line (a translation might put it elsewhere).
    if (!line.endsWith(address))
        return MessageHtml::escaped(line);
    // The pieces are escaped one by one, so the link is the only markup added here. Both go
    // through one arg() call: a "%20" in the first would otherwise be taken for a placeholder by a
    // second call.
    const QString words = line.left(line.size() - address.size());
    return MessageHtml::escaped(words) + QStringLiteral("<a href=\"%1\">%2</a>")
                                              .arg(MessageHtml::escaped(href), MessageHtml::escaped(address));
}
