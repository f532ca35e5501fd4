#pragma once

#include <QString>

class QTextDocument;

// The message editor's text as the plain-text part of a message, written
// as mail programs write formatted text: a list item as "- item" or
// "1. item" (a nested one indented), a link as "text <address>" (its
// address alone when that is its text; a link a reader could not follow
// safely keeps its text alone), each picture as "[picture: ...]", and an
// empty line between paragraphs the editor shows with room between them.
// The picture's words are in the mailing's language (MailingLanguage; empty:
// the program's).
class MessagePlainText
{
public:
    static QString fromDocument(const QTextDocument& document, const QString& language = {});
};
