#pragma once

#include "core/recipients/Recipient.h"

#include <QString>

class QTextDocument;

// The message editor's text as a clean HTML document for the formatted
// part of a message: paragraphs and lists, the fonts and sizes the user
// chose (sizes relative to the text's; the body carries no font), the
// weights, slants, underlines, colours and links (web and mail links only),
// with merge fields and conditional text filled in for the recipient (read
// in the document's text as a whole, so formatting inside a marker does not
// matter) and every text escaped, and the message's pictures as "cid:" references to their inline parts.
// No scripts, nothing fetched from elsewhere.
class MessageHtml
{
public:
    // footerHtml: the unsubscribe footer, as HTML (Unsubscribe::footerHtml).
    static QString fromDocument(const QTextDocument& document, const Recipient& merge,
                                const QString& footerHtml = QString());
    // The document's text as its fields and conditions are read for the
    // formatted part: the paragraphs joined by line breaks, each character
    // at its place in the document.
    static QString mergeText(const QTextDocument& document);
    // Whether the formatted part would differ from the plain text in more
    // than its words: any weight, slant, line, colour, size, font, link,
    // list, alignment or picture.
    static bool hasFormatting(const QTextDocument& document);
    // Text safe between tags and in attribute values.
    static QString escaped(const QString& text);
    // The link's address when a reader can follow it safely (a web page or
    // a mail address), encoded; empty for any other.
    static QString safeHref(const QString& href);
    // The editor's saved HTML without the font it writes on the body (the
    // editor's own, which the user never chose).
    static QString withoutDocumentFont(const QString& editorHtml);
};
