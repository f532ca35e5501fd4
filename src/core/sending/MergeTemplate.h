#pragma once

#include "core/recipients/Recipient.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Merge fields in a subject or body: "{First Name}", "{Last Name}" and
// "{E-Mail Address}" (the list's column names, in any letter case), and the
// list's further fields ("{Company}") are filled in per recipient, and "{Unsubscribe Token}" with the token of the
// recipient's address (UnsubscribeToken); "{First Name|friend}" gives a fallback for a
// recipient without one; "{{" and "}}" stand for literal braces.
// A brace that does not open a field (as in "{"a": 1}" or a lone "}") is
// text like any other, so a text without fields comes out exactly as it
// went in; only "{{" and "}}" change.
class MergeTemplate
{
public:
    struct Problem
    {
        enum class Kind { UnknownField, UnclosedBrace };
        Kind kind;
        QString field; // the name as written, or the text after an unclosed brace
    };

    // The first field a text cannot fill, or nothing when it is sound;
    // listFields: the list's further fields, which a text may also use.
    static std::optional<Problem> check(const QString& text, const QStringList& listFields = {});
    // The text for one recipient. Call check() first: an unknown field is
    // left as written.
    static QString fill(const QString& text, const Recipient& recipient);
    // As fill(), with every filled-in value passed through escape (for a
    // URL or HTML); the rest of the text is kept as it is.
    static QString fill(const QString& text, const Recipient& recipient,
                        const std::function<QString(const QString&)>& escape);
    // The field names, as the list's headings spell them.
    static QStringList fieldNames();
    // Whether a text holds the named field (in any letter case).
    static bool usesField(const QString& text, const QString& name);
};
