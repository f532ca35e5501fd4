#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Writes one header field as it goes on the wire: the only place where
// header text is encoded and folded, after the raw text has been checked.
// - Unstructured text (Subject, Organization, ...) in ASCII is folded at its
//   blanks so that lines stay within 78 octets where a blank allows it;
//   folding never leaves a line of blanks only. Text that is not ASCII, or
//   ASCII that cannot be folded within 998 octets, becomes RFC 2047 encoded
//   words, which keep every character, blanks included.
// - A mailbox ("Name <a@x.org>") keeps its address as it is; a display name
//   that is not ASCII becomes encoded words.
// - With utf8Headers (the message goes with SMTPUTF8) text stays UTF-8.
// Lines after the first begin with a blank; the result has no final CR LF.
class HeaderLine
{
public:
    static constexpr qsizetype Preferred = 78;
    static constexpr qsizetype Limit = 998;

    static std::optional<QByteArray> unstructured(const QString& name, const QString& value, bool utf8Headers = false);
    static std::optional<QByteArray> mailbox(const QString& name, const QString& value, bool utf8Headers = false);
    // Encoded words for text, the first at most firstRoom octets long, each
    // at most 75, joined by CR LF and a blank.
    static QByteArray encodedWords(const QString& text, qsizetype firstRoom);
    // Folds "Name: value" at blanks; nothing when a line would stay over
    // Limit octets.
    static std::optional<QByteArray> fold(const QByteArray& line);
};
