/*
 * Finds merge fields with one scanner, fieldAt(), which decides whether an opening brace starts a
 * field, an unclosed field or plain text. check() and usesField() go through the fields with
 * forEachField(); fill() has its own loop, which also copies the text between them and turns
 * doubled braces into single ones. check() and fill() both look names up with valueOf(), so they
 * agree on which names are known as long as the list fields are the same.
 */
#include "core/sending/MergeTemplate.h"

namespace {

// What may stand between the braces as a field's name.
bool isNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'_' || c == u'.';
}

struct Token
{
    qsizetype end = 0;       // one past the closing brace
    QString name;            // trimmed
    std::optional<QString> fallback;
    bool unclosed = false;
};

// A field starting at the "{" at start, or nothing when that brace is text.
std::optional<Token> fieldAt(const QString& text, qsizetype start)
{
    qsizetype i = start + 1;
    while (i < text.size() && isNameCharacter(text[i]))
        ++i;
    const QString name = text.mid(start + 1, i - start - 1).trimmed();
    // A field's name starts with a letter, so "{1}", "{ }" and "{"a": 1}" stay text.
    if (name.isEmpty() || !name[0].isLetter())
        return std::nullopt;
    Token token;
    token.name = name;
    if (i < text.size() && text[i] == u'|') {
        const qsizetype close = text.indexOf(QLatin1Char('}'), i + 1);
        // The nearest line break of either kind, or the end of the text: a fallback must close on
        // its own line, or the field counts as unclosed.
        const qsizetype lineEnd = [&] {
            qsizetype n = text.indexOf(QLatin1Char('\n'), i + 1);
            const qsizetype r = text.indexOf(QLatin1Char('\r'), i + 1);
            if (r >= 0 && (n < 0 || r < n))
                n = r;
            return n < 0 ? text.size() : n;
        }();
        if (close < 0 || close > lineEnd) {
            token.unclosed = true;
            token.end = lineEnd;
            return token;
        }
        // In "{First Name|friend}" the bar is at 11 and the closing brace at 18, so the fallback
        // is the 6 characters from 12 and end is 19. "{First Name|}" gives an empty fallback,
        // which is not the same as none.
        token.fallback = text.mid(i + 1, close - i - 1);
        token.end = close + 1;
        return token;
    }
    if (i < text.size() && text[i] == u'}') {
        token.end = i + 1;
        return token;
    }
    // A name that runs to the end of its line without a closing brace is a
    // field left open; anything else after it makes the brace plain text.
    if (i >= text.size() || text[i] == u'\n' || text[i] == u'\r' || text[i] == u',' || text[i] == u'!'
        || text[i] == u'?' || text[i] == u';' || text[i] == u':') {
        token.unclosed = true;
        token.end = i;
        return token;
    }
    return std::nullopt;
}

std::optional<QString> valueOf(const QString& name, const Recipient& recipient)
{
    // The program's own names give a value even when it is empty; check() relies on this, as it
    // takes only a missing value for an unknown field.
    if (name.compare(QLatin1String("First Name"), Qt::CaseInsensitive) == 0)
        return recipient.firstName;
    if (name.compare(QLatin1String("Last Name"), Qt::CaseInsensitive) == 0)
        return recipient.lastName;
    if (name.compare(QLatin1String("E-Mail Address"), Qt::CaseInsensitive) == 0)
        return recipient.email;
    if (name.compare(QLatin1String("Unsubscribe Token"), Qt::CaseInsensitive) == 0)
        return recipient.unsubscribeToken;
    // The list's further fields come after the program's own names.
    return recipient.fieldValue(name);
}

// Calls visit(token, start) for each field of the text in order, "{{"
// passed by; visit returns false to stop.
template <typename Visit>
void forEachField(const QString& text, Visit visit)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'{')
            continue;
        if (i + 1 < text.size() && text[i + 1] == u'{') {
            ++i;
            continue;
        }
        const std::optional<Token> token = fieldAt(text, i);
        if (!token)
            continue;
        if (!visit(*token, i))
            return;
        // The loop's ++i then lands on the first character after the field. An unclosed field ends
        // before the character that stopped it, so that one is still looked at.
        i = token->end - 1;
    }
}

} // namespace

bool MergeTemplate::usesField(const QString& text, const QString& name)
{
    bool used = false;
    forEachField(text, [&](const Token& token, qsizetype) {
        // An unclosed field does not count, since fill() would leave it as text.
        used = !token.unclosed && token.name.compare(name, Qt::CaseInsensitive) == 0;
        return !used;
    });
    return used;
}

QStringList MergeTemplate::fieldNames()
{
    return {QStringLiteral("First Name"), QStringLiteral("Last Name"), QStringLiteral("E-Mail Address")};
}

std::optional<MergeTemplate::Problem> MergeTemplate::check(const QString& text, const QStringList& listFields)
{
    Recipient probe;
    // A recipient with the list's field names and an empty value for each: only whether a name is
    // known matters here, not what it holds.
    probe.fieldNames = listFields;
    probe.fieldValues = QStringList(listFields.size());
    std::optional<Problem> problem;
    forEachField(text, [&](const Token& token, qsizetype start) {
        // An unclosed fallback reaches to the end of its line, so the text shown is cut to 40
        // characters, counted from the brace.
        if (token.unclosed)
            problem = Problem{Problem::Kind::UnclosedBrace, text.mid(start, std::min<qsizetype>(token.end - start, 40))};
        else if (!valueOf(token.name, probe))
            problem = Problem{Problem::Kind::UnknownField, token.name};
        return !problem;
    });
    return problem;
}

QString MergeTemplate::fill(const QString& text, const Recipient& recipient)
{
    return fill(text, recipient, {});
}

QString MergeTemplate::fill(const QString& text, const Recipient& recipient,
                            const std::function<QString(const QString&)>& escape)
{
    if (!text.contains(QLatin1Char('{')) && !text.contains(QLatin1Char('}')))
        return text;
    QString out;
    out.reserve(text.size() + 32);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Doubled braces are taken before a field is tried: "{{First Name}}" comes out as "{First
        // Name}", and "{{{First Name}}}" as the value between single braces.
        if ((c == u'{' || c == u'}') && i + 1 < text.size() && text[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c != u'{') {
            out += c;
            continue;
        }
        const std::optional<Token> token = fieldAt(text, i);
        const std::optional<QString> value = token && !token->unclosed ? valueOf(token->name, recipient) : std::nullopt;
        // Text, an unclosed field or an unknown name: only the brace is copied here, and the loop
        // goes on with the character after it.
        if (!value) {
            out += c;
            continue;
        }
        // The fallback stands in for an empty value only, and is escaped like one. The result goes
        // straight to out and is not scanned again, so braces in a recipient's data stay as they
        // are.
        const QString filled = value->isEmpty() && token->fallback ? *token->fallback : *value;
        out += escape ? escape(filled) : filled;
        i = token->end - 1;
    }
    return out;
}
