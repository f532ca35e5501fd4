#include "core/composing/MessageHtml.h"

#include "core/composing/MergeTemplate.h"
#include "core/composing/MessagePictures.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextList>
#include <QUrl>

namespace {

QString cssFamily(const QString& family)
{
    QString safe;
    for (const QChar c : family)
        if (c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'_')
            safe += c;
    return QStringLiteral("'%1'").arg(safe);
}

// A size the user chose, against the message's own: the recipient's reader
// shows the text at its size, and a larger word stays larger than that.
QString relativeSize(double points, double base)
{
    return QString::number(qRound(points / (base > 0 ? base : 11) * 100)) + QLatin1Char('%');
}

QString spanStyle(const QTextCharFormat& format, const QFont& base)
{
    QStringList style;
    if (format.fontWeight() >= QFont::DemiBold)
        style << QStringLiteral("font-weight:bold");
    if (format.fontItalic())
        style << QStringLiteral("font-style:italic");
    QStringList decoration;
    if (format.fontUnderline() && !format.isAnchor())
        decoration << QStringLiteral("underline");
    if (format.fontStrikeOut())
        decoration << QStringLiteral("line-through");
    if (!decoration.isEmpty())
        style << QStringLiteral("text-decoration:") + decoration.join(u' ');
    if (format.foreground().style() != Qt::NoBrush)
        style << QStringLiteral("color:") + format.foreground().color().name();
    if (format.background().style() != Qt::NoBrush)
        style << QStringLiteral("background-color:") + format.background().color().name();
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty() && families.constFirst() != base.family())
        style << QStringLiteral("font-family:") + cssFamily(families.constFirst());
    if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0
        && !qFuzzyCompare(format.fontPointSize(), base.pointSizeF()))
        style << QStringLiteral("font-size:") + relativeSize(format.fontPointSize(), base.pointSizeF());
    return style.join(u';');
}

// A picture of the message as an inline part the HTML names by Content-ID;
// nothing for an image that is not one (it could only be fetched from elsewhere).
QString pictureTag(const QTextDocument& document, const QTextImageFormat& format)
{
    const QString name = format.name();
    if (!MessagePictures::holds(document, name))
        return QString();
    QString tag = QStringLiteral("<img src=\"cid:%1\" alt=\"%2\"")
                      .arg(QString::fromLatin1(MessagePictures::contentId(name)),
                           MessageHtml::escaped(format.property(QTextFormat::ImageAltText).toString()));
    if (format.width() > 0)
        tag += QStringLiteral(" width=\"%1\"").arg(qRound(format.width()));
    if (format.height() > 0)
        tag += QStringLiteral(" height=\"%1\"").arg(qRound(format.height()));
    // Never wider than the reader's window: a phone shows it whole.
    return tag + QStringLiteral(" style=\"max-width:100%;height:auto\">");
}

bool ordered(const QTextList* list)
{
    return list->format().style() <= QTextListFormat::ListDecimal; // numbers and letters
}

} // namespace

QString MessageHtml::escaped(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&': out += QStringLiteral("&amp;"); break;
        case u'<': out += QStringLiteral("&lt;"); break;
        case u'>': out += QStringLiteral("&gt;"); break;
        case u'"': out += QStringLiteral("&quot;"); break;
        case u'\'': out += QStringLiteral("&#39;"); break;
        case 0x2028: out += QStringLiteral("<br>"); break; // a line break inside a paragraph
        case u'\n': out += QStringLiteral("<br>"); break;
        default: out += c;
        }
    }
    return out;
}

QString MessageHtml::safeHref(const QString& href)
{
    const QUrl url(href);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"))
        return url.toString(QUrl::FullyEncoded);
    return QString();
}

QString MessageHtml::withoutDocumentFont(const QString& editorHtml)
{
    // The editor writes its own font on the body; read back, it would stand
    // on every word as if the user had chosen it.
    static const QRegularExpression body(QStringLiteral("<body\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression font(QStringLiteral("\\s*font-(family|size)\\s*:[^;\"]*;?"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = body.match(editorHtml);
    if (!match.hasMatch())
        return editorHtml;
    QString tag = match.captured();
    tag.remove(font);
    QString out = editorHtml;
    return out.replace(match.capturedStart(), match.capturedLength(), tag);
}

QString MessageHtml::mergeText(const QTextDocument& document)
{
    QString text;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            text += QLatin1Char('\n');
        text += block.text();
    }
    // A line break inside a paragraph ends a line, as in the plain text.
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QChar::Nbsp, QLatin1Char(' '));
    return text;
}

namespace {

// A stretch of the document: a fragment of one format, or the break after a block.
struct Run
{
    qsizetype start = 0;
    qsizetype end = 0;
    QTextBlock block = {};
    QTextCharFormat format = {};
    QString text = {};
    bool separator = false;
};

struct Paragraph
{
    QTextBlock block = {}; // the one its first character comes from
    QString content = {};
};

} // namespace

QString MessageHtml::fromDocument(const QTextDocument& document, const Recipient& merge, const QString& footerHtml)
{
    const QFont base = document.defaultFont();
    std::vector<Run> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid())
                runs.push_back(Run{fragment.position(), fragment.position() + fragment.length(), block,
                                   fragment.charFormat(), fragment.text()});
        }
        if (block.next().isValid()) {
            const qsizetype at = block.position() + block.length() - 1;
            runs.push_back(Run{at, at + 1, block, {}, {}, true});
        }
    }

    // Fields and conditions are read in the document's text as a whole, so
    // a marker may cross formatting; what a recipient gets is cut out of the
    // runs at the same places, each piece in the format of its run, and
    // paragraphs whose break went join the one before.
    std::vector<Paragraph> paragraphs;
    bool pending = true; // the next character starts a paragraph
    std::size_t spanRun = runs.size();
    QString span;
    const auto flushSpan = [&] {
        if (spanRun >= runs.size())
            return;
        const Run& run = runs[spanRun];
        QString text = span;
        const QString style = spanStyle(run.format, base);
        if (!style.isEmpty())
            text = QStringLiteral("<span style=\"%1\">%2</span>").arg(style, text);
        if (run.format.isAnchor()) {
            const QString href = safeHref(run.format.anchorHref());
            if (!href.isEmpty())
                text = QStringLiteral("<a href=\"%1\">%2</a>").arg(escaped(href), text);
        }
        paragraphs.back().content += text;
        span.clear();
        spanRun = runs.size();
    };
    const auto startIfPending = [&](const Run& run) {
        if (pending) {
            paragraphs.push_back(Paragraph{run.block, {}});
            pending = false;
        }
    };
    const auto put = [&](std::size_t r, const QString& html) {
        startIfPending(runs[r]);
        if (spanRun != r)
            flushSpan();
        spanRun = r;
        span += html;
    };
    std::size_t r = 0;
    const auto runAt = [&](qsizetype position) {
        while (r < runs.size() && runs[r].end <= position)
            ++r;
        return r;
    };
    for (const MergeTemplate::Piece& piece : MergeTemplate(mergeText(document)).pieces(merge)) {
        if (piece.value) {
            if (runAt(piece.start) < runs.size() && !runs[r].separator)
                put(r, escaped(*piece.value));
            continue;
        }
        for (qsizetype at = piece.start; at < piece.end && runAt(at) < runs.size();) {
            const Run& run = runs[r];
            const qsizetype to = std::min(piece.end, run.end);
            if (run.separator) {
                startIfPending(run);
                flushSpan();
                pending = true;
            } else if (run.format.isImageFormat()) {
                startIfPending(run);
                flushSpan();
                paragraphs.back().content += pictureTag(document, run.format.toImageFormat()).repeated(to - at);
            } else {
                put(r, escaped(run.text.mid(at - run.start, to - at)));
            }
            at = to;
        }
    }
    flushSpan();
    if (pending)
        paragraphs.push_back(Paragraph{document.lastBlock(), {}});

    // No font of the body: the editor's is for the screen, and the
    // recipient's reader shows the text in the one its user reads best.
    QString html = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n</head>\n<body>\n");
    QTextList* openList = nullptr;
    for (const Paragraph& paragraph : paragraphs) {
        QTextList* list = paragraph.block.textList();
        if (openList && list != openList) {
            html += ordered(openList) ? QStringLiteral("</ol>\n") : QStringLiteral("</ul>\n");
            openList = nullptr;
        }
        if (list && list != openList) {
            html += ordered(list) ? QStringLiteral("<ol>\n") : QStringLiteral("<ul>\n");
            openList = list;
        }
        const QString content = paragraph.content.isEmpty() ? QStringLiteral("<br>") : paragraph.content;
        QString align;
        const Qt::Alignment a = paragraph.block.blockFormat().alignment();
        if (a & Qt::AlignHCenter)
            align = QStringLiteral(";text-align:center");
        else if (a & Qt::AlignRight)
            align = QStringLiteral(";text-align:right");
        else if (a & Qt::AlignJustify)
            align = QStringLiteral(";text-align:justify");
        // The room over and under a paragraph as the editor shows it (none
        // for typed lines, some for pasted or loaded paragraphs).
        const QTextBlockFormat blockFormat = paragraph.block.blockFormat();
        const int above = qRound(blockFormat.topMargin());
        const int below = qRound(blockFormat.bottomMargin());
        const auto length = [](int px) { return px > 0 ? QString::number(px) + QStringLiteral("px") : QStringLiteral("0"); };
        const QString margin = above > 0 || below > 0 ? QStringLiteral("margin:%1 0 %2 0").arg(length(above), length(below))
                                                      : QStringLiteral("margin:0");
        if (list)
            html += QStringLiteral("<li style=\"%1%2\">%3</li>\n").arg(margin, align, content);
        else
            html += QStringLiteral("<p style=\"%1%2\">%3</p>\n").arg(margin, align, content);
    }
    if (openList)
        html += ordered(openList) ? QStringLiteral("</ol>\n") : QStringLiteral("</ul>\n");
    if (!footerHtml.isEmpty())
        html += QStringLiteral("<p style=\"margin:1em 0 0 0\">%1</p>\n").arg(footerHtml);
    html += QStringLiteral("</body>\n</html>\n");
    return html;
}

bool MessageHtml::hasFormatting(const QTextDocument& document)
{
    const QFont base = document.defaultFont();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.textList())
            return true;
        const Qt::Alignment a = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (a & (Qt::AlignHCenter | Qt::AlignRight | Qt::AlignJustify))
            return true;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat() && !pictureTag(document, format.toImageFormat()).isEmpty())
                return true;
            if (format.isAnchor() || !spanStyle(format, base).isEmpty())
                return true;
        }
    }
    return false;
}
