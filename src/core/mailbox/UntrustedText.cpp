/*
 * Finds message ids, status codes and known words in text by walking it with indexes instead of
 * regular expressions. The character tests at the top are limited to ASCII, so letters and digits
 * of other scripts count neither as part of a code nor as part of a word.
 */
#include "core/mailbox/UntrustedText.h"

namespace {

bool isSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || u == '\t' || u == '\n' || u == '\r' || u == '\f' || u == '\v';
}

bool isDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

bool isWordChar(QChar c)
{
    const char16_t u = c.unicode();
    return isDigit(c) || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_';
}

// The length of the run of digits at `at`, counted up to four: a status
// number has at most three.
qsizetype digitsAt(QStringView text, qsizetype at)
{
    qsizetype end = at;
    while (end < text.size() && end - at < 4 && isDigit(text.at(end)))
        ++end;
    return end - at;
}

} // namespace

QString UntrustedText::quotedMessageId(QStringView text)
{
    static constexpr QLatin1StringView Name("message-id:");
    qsizetype line = 0;
    while (line < text.size()) {
        qsizetype next = text.indexOf(QLatin1Char('\n'), line);
        next = next < 0 ? text.size() : next + 1;
        qsizetype at = line;
        // Skips the quoting within this line, so "> > Message-Id: <a@b>" is read like an unquoted
        // line and gives "a@b".
        while (at < next && (text.at(at) == QLatin1Char(' ') || text.at(at) == QLatin1Char('>')))
            ++at;
        if (text.sliced(at).startsWith(Name, Qt::CaseInsensitive)) {
            at += Name.size();
            // White space may run on to the next lines.
            while (at < text.size() && isSpace(text.at(at)))
                ++at;
            if (at < text.size() && text.at(at) == QLatin1Char('<')) {
                const qsizetype start = ++at;
                qsizetype split = -1; // the first "@" after the id's first character
                for (; at < text.size(); ++at) {
                    const QChar c = text.at(at);
                    if (c == QLatin1Char('<') || c == QLatin1Char('>') || isSpace(c))
                        break;
                    // An "@" in first place does not count, so "<@b>" leaves split at -1 and is
                    // refused below; "<a@>" is refused there because nothing follows its "@".
                    if (c == QLatin1Char('@') && at > start && split < 0)
                        split = at;
                }
                const qsizetype end = at;
                // An "@" with a character before it and one after it.
                if (end < text.size() && text.at(end) == QLatin1Char('>') && split >= 0 && split < end - 1)
                    return text.sliced(start, end - start).toString();
            }
        }
        // Goes on from the next line, not from at, which may already be further down after skipped
        // white space.
        line = next;
    }
    return {};
}

UntrustedText::Span UntrustedText::statusCode(QStringView text)
{
    // The shortest code, "5.1.1", takes five characters, hence at + 4 must still lie inside the
    // text.
    for (qsizetype at = 0; at + 4 < text.size(); ++at) {
        const char16_t first = text.at(at).unicode();
        if ((first != '2' && first != '4' && first != '5') || text.at(at + 1) != QLatin1Char('.'))
            continue;
        // Keeps the "5.1.1" in "15.1.1" or "x5.1.1" from being taken for a code.
        if (at > 0 && isWordChar(text.at(at - 1)))
            continue;
        const qsizetype subject = digitsAt(text, at + 2);
        if (subject < 1 || subject > 3)
            continue;
        const qsizetype second = at + 2 + subject;
        if (second >= text.size() || text.at(second) != QLatin1Char('.'))
            continue;
        // Four digits mean too long a number, so "5.1.1234" is refused, not cut short. In "5.7.26"
        // detail is 2 and the span's length 6. A full stop after the code does no harm, as it is
        // not a word character.
        const qsizetype detail = digitsAt(text, second + 1);
        const qsizetype end = second + 1 + detail;
        if (detail < 1 || detail > 3 || (end < text.size() && isWordChar(text.at(end))))
            continue;
        return {at, end - at};
    }
    return {};
}

bool UntrustedText::containsAny(QStringView text, std::initializer_list<QLatin1StringView> words)
{
    // Finds a word inside longer ones too: "fail" is found in "Failure". An empty list gives
    // false.
    return std::any_of(words.begin(), words.end(),
                       [text](QLatin1StringView word) { return text.contains(word, Qt::CaseInsensitive); });
}

bool UntrustedText::startsWithAny(QStringView text, std::initializer_list<QLatin1StringView> words)
{
    return std::any_of(words.begin(), words.end(),
                       [text](QLatin1StringView word) { return text.startsWith(word, Qt::CaseInsensitive); });
}
