#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <initializer_list>

// Scans of text that anyone may have written (a message in the mailbox),
// each in one pass: no pattern that can backtrack over it, so that a
// crafted line costs no more than its length.
class UntrustedText
{
public:
    // The id of the first line that reads "Message-ID: <id>", after any
    // quoting ("> ") and in any case, whose id holds an "@" between other
    // characters; empty when there is none.
    static QString quotedMessageId(QStringView text);

    // Where the first enhanced status code ("5.1.1": 2, 4 or 5, then two
    // numbers of one to three digits, as a word of its own) is.
    struct Span
    {
        qsizetype start = -1;
        qsizetype length = 0;
        bool found() const { return start >= 0; }
    };
    static Span statusCode(QStringView text);

    // Whether the text holds any of the words (ASCII, lower case), in any case.
    static bool containsAny(QStringView text, std::initializer_list<QLatin1StringView> words);
    // Whether the text begins with any of them, in any case.
    static bool startsWithAny(QStringView text, std::initializer_list<QLatin1StringView> words);
};
