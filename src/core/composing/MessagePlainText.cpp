#include "core/composing/MessagePlainText.h"

#include "core/composing/MessageHtml.h"
#include "core/composing/MessagePictures.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace {

// What the editor keeps inside a paragraph, as plain text.
QString plainCharacters(QString text)
{
    for (QChar& c : text) {
        if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u'\n';
        else if (c == QChar::Nbsp)
            c = u' ';
    }
    return text;
}

// Whether the link's text already says where it leads.
bool textIsAddress(const QString& text, const QString& href)
{
    const QString shown = text.trimmed();
    if (shown.compare(href, Qt::CaseInsensitive) == 0)
        return true;
    for (const QLatin1StringView scheme : {QLatin1StringView("mailto:"), QLatin1StringView("https://"), QLatin1StringView("http://")}) {
        if (href.startsWith(scheme, Qt::CaseInsensitive) && shown.compare(href.mid(scheme.size()), Qt::CaseInsensitive) == 0)
            return true;
    }
    // "example.org/" for "https://example.org/", and the other way round.
    return shown.endsWith(u'/') != href.endsWith(u'/') && textIsAddress(shown.endsWith(u'/') ? shown.chopped(1) : shown + u'/', href);
}

QString blockText(const QTextDocument& document, const QTextBlock& block, const QString& language)
{
    QString out;
    QString linkText;
    QString linkHref;
    const auto endLink = [&] {
        out += linkText;
        if (!linkHref.isEmpty() && !textIsAddress(linkText, linkHref))
            out += QStringLiteral(" <") + linkHref + QLatin1Char('>');
        linkText.clear();
        linkHref.clear();
    };
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        const QTextCharFormat format = fragment.charFormat();
        QString text;
        if (format.isImageFormat())
            text = MessagePictures::pictureText(document, format.toImageFormat(), language).repeated(fragment.length());
        else
            text = plainCharacters(fragment.text()).remove(QChar::ObjectReplacementCharacter);
        const QString href = format.isAnchor() ? MessageHtml::safeHref(format.anchorHref()) : QString();
        if (href != linkHref)
            endLink();
        if (href.isEmpty()) {
            out += text;
        } else {
            linkHref = href;
            linkText += text;
        }
    }
    endLink();
    return out;
}

} // namespace

QString MessagePlainText::fromDocument(const QTextDocument& document, const QString& language)
{
    QStringList lines;
    QTextBlock previous;
    for (QTextBlock block = document.begin(); block.isValid(); previous = block, block = block.next()) {
        // Paragraphs the editor shows with room between them (loaded or
        // pasted ones) have an empty line between them; typed lines follow
        // each other.
        if (previous.isValid() && (previous.blockFormat().bottomMargin() > 0 || block.blockFormat().topMargin() > 0))
            lines << QString();
        QString text = blockText(document, block, language);
        if (QTextList* list = block.textList()) {
            const bool ordered = list->format().style() <= QTextListFormat::ListDecimal;
            const QString marker = ordered ? list->itemText(block) : QStringLiteral("-");
            const QString indent(3 * std::max(0, list->format().indent() - 1), u' ');
            // The item's further lines line up with its first.
            text.replace(u'\n', u'\n' + indent + QString(marker.size() + 1, u' '));
            text = indent + marker + u' ' + text;
        }
        lines << text;
    }
    return lines.join(u'\n');
}
