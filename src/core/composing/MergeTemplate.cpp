/*
 * Turns a text with fields, conditions and doubled braces into a form that can be filled for many
 * recipients without reading it again. The constructor takes three steps that rely on their order:
 * the text is cut into tokens, lines that vanish are flagged, and the tokens are nested into
 * blocks. Tokens hold offsets into m_text, which must therefore stay unchanged. Filling and
 * listing decisions then walk the same tree for one recipient. Markup that cannot be read does not
 * stop the work: it stays as text, and problem reports the earliest trouble.
 */
#include "core/composing/MergeTemplate.h"

#include <algorithm>

namespace {

// What may stand between the braces as a field's name.
bool isNameCharacter(QChar c)
{
    // A bar, an equals sign or a quote ends a name, which is how the readers below find its end. A
    // list field called "Phone/Home" cannot be named in a text: the scan stops at the slash and
    // the brace stays text.
    return c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'_' || c == u'.';
}

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r';
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Callers take nullopt as "no such field" and an empty string as "known, but without a value".
// walk and problem depend on the difference.
std::optional<QString> valueOf(const QString& name, const Recipient& recipient)
{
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

// "End If", with any blanks between, or "EndIf".
bool isEndIf(QStringView word)
{
    if (word.compare(QLatin1String("EndIf"), Qt::CaseInsensitive) == 0)
        return true;
    // Five letters and one blank make six, so the slice below holds at least one character: "End
    // If" has 7, and mid(3, 2) gives its two blanks. "End of If" fails the test for blanks and
    // stays a field's name.
    if (word.size() < 6 || !word.startsWith(QLatin1String("End"), Qt::CaseInsensitive)
        || !word.endsWith(QLatin1String("If"), Qt::CaseInsensitive))
        return false;
    const QStringView between = word.mid(3, word.size() - 5);
    return !between.isEmpty() && std::all_of(between.begin(), between.end(), isBlank);
}

// The next character of a kind at or after a place. Asked at places in
// the order of the text, it looks at each character once in all, so that
// a line of many braces that are never closed costs no more than its length.
class NextOf
{
public:
    NextOf(const QString& text, bool (*is)(QChar))
        : m_text(text)
        , m_is(is)
    {
    }
    // The place, or the text's end when there is none.
    qsizetype at(qsizetype from)
    {
        // Nothing of the kind lies between m_asked and m_found, so a question from within that
        // stretch has the same answer. In "{a {b }" the closing brace found from 0 is at 6, and
        // asking from 3 returns it at once. The initial -1 makes the first question search.
        if (from >= m_asked && from <= m_found)
            return m_found;
        m_asked = from;
        m_found = from;
        while (m_found < m_text.size() && !m_is(m_text[m_found]))
            ++m_found;
        return m_found;
    }

private:
    const QString& m_text;
    bool (*m_is)(QChar);
    qsizetype m_asked = 0;
    qsizetype m_found = -1;
};

bool isClosingBrace(QChar c)
{
    return c == u'}';
}

} // namespace

// Lives for one pass of read. The two searches remember their last find between calls, and syntax
// refers to m_syntax, which lets the const methods tokenAt and conditionAt record a problem.
struct MergeTemplate::Reading
{
    NextOf lineEnd;
    NextOf close;
    std::optional<Found>& syntax;
};

MergeTemplate::MergeTemplate(const QString& text)
    : m_text(text)
{
    read();
    // Needs the tokens of read and only sets flags on them, so that the indexes build stores in
    // its nodes fit m_tokens.
    dropMarkerLines();
    build();
}

// One pass over the text: runs of text, line breaks, doubled braces,
// fields and markers. A brace that opens nothing stays in the run of text.
void MergeTemplate::read()
{
    const QString& t = m_text;
    const qsizetype n = t.size();
    Reading reading{NextOf(t, isLineBreak), NextOf(t, isClosingBrace), m_syntax};
    qsizetype runStart = 0;
    // Has to run before the token that ends the run is added, and runStart has to move past that
    // token afterwards; otherwise text would come out of order or twice. Tokens side by side leave
    // no empty run between them.
    const auto endRun = [&](qsizetype upTo) {
        if (upTo > runStart)
            m_tokens.push_back(Token{Token::Kind::Text, runStart, upTo});
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = t[i];
        if (isLineBreak(c)) {
            endRun(i);
            // "\r\n" is one break of two characters, so that it is kept or dropped whole.
            const qsizetype end = c == u'\r' && i + 1 < n && t[i + 1] == u'\n' ? i + 2 : i + 1;
            m_tokens.push_back(Token{Token::Kind::Break, i, end});
            runStart = i = end;
            continue;
        }
        // Has to come before the search for fields: "{{Name}}" becomes a literal, the text "Name"
        // and a literal, and is put out as "{Name}".
        if ((c == u'{' || c == u'}') && i + 1 < n && t[i + 1] == c) {
            endRun(i);
            m_tokens.push_back(Token{Token::Kind::Literal, i, i + 2});
            runStart = i = i + 2;
            continue;
        }
        if (c != u'{') {
            ++i;
            continue;
        }
        Detail detail;
        std::optional<Token> token = tokenAt(i, reading, detail);
        if (!token) {
            // Only the brace is passed over, and runStart stays. In "{a {First Name}" the second
            // brace can thus still open a field.
            ++i;
            continue;
        }
        endRun(i);
        i = token->end;
        if (token->kind == Token::Kind::If)
            ++m_conditions;
        if (token->kind == Token::Kind::Field || token->kind == Token::Kind::If) {
            // The index is taken before the push, so it is that of the entry added next. The other
            // kinds of token have no details.
            token->detail = qint32(m_details.size());
            m_details.push_back(std::move(detail));
        }
        m_tokens.push_back(*token);
        runStart = i;
    }
    endRun(n);
}

// A field, a marker, or nothing when the brace at start is text (syntax
// then holds the first field or marker left open or unreadable).
std::optional<MergeTemplate::Token> MergeTemplate::tokenAt(qsizetype start, Reading& reading, Detail& detail) const
{
    std::optional<Found>& syntax = reading.syntax;
    const QString& t = m_text;
    const qsizetype n = t.size();
    qsizetype i = start + 1;
    while (i < n && isNameCharacter(t[i]))
        ++i;
    // The scan takes in blanks around the name, so "{ First Name }" is the same field once
    // trimmed. A word that starts with a digit, as in "{2 items}", leaves the brace as text.
    const QStringView word = QStringView(t).mid(start + 1, i - start - 1).trimmed();
    if (word.isEmpty() || !word[0].isLetter())
        return std::nullopt;
    // These words are markers only when the brace closes right after them; "{Else|x}" goes on and
    // becomes a field named Else.
    if (i < n && t[i] == u'}') {
        if (word.compare(QLatin1String("Else"), Qt::CaseInsensitive) == 0)
            return Token{Token::Kind::Else, start, i + 1};
        if (isEndIf(word))
            return Token{Token::Kind::EndIf, start, i + 1};
    }
    // "{If" and a name: a condition. Without a name after it ("{If 3 > 2}")
    // the brace is read as any other.
    if (word.size() > 2 && word.startsWith(QLatin1String("If"), Qt::CaseInsensitive) && word[2].isSpace()
        && word.mid(2).trimmed()[0].isLetter())
        return conditionAt(start, reading, detail);
    // Keeps the first trouble only, which is the earliest, as read goes from left to right. The
    // excerpt is at most 40 characters long, and returning nothing leaves the brace as text.
    const auto leftOpen = [&](qsizetype end) {
        if (!syntax)
            syntax = Found{Problem::Kind::UnclosedBrace, t.mid(start, std::min<qsizetype>(end - start, 40)), start};
        return std::nullopt;
    };
    // Without this, "{If}" would go on below and become a field named If.
    if (word.compare(QLatin1String("If"), Qt::CaseInsensitive) == 0 && i < n && t[i] == u'}') {
        if (!syntax)
            syntax = Found{Problem::Kind::BadCondition, t.mid(start, i + 1 - start), start};
        return std::nullopt;
    }
    Token token{Token::Kind::Field, start, 0};
    detail.name = word.toString();
    if (i < n && t[i] == u'|') {
        const qsizetype end = reading.lineEnd.at(i + 1);
        const qsizetype close = reading.close.at(i + 1);
        if (close > end)
            return leftOpen(end);
        detail.fallback = t.mid(i + 1, close - i - 1);
        token.end = close + 1;
        return token;
    }
    if (i < n && t[i] == u'}') {
        token.end = i + 1;
        return token;
    }
    // A name that runs to the end of its line without a closing brace is a
    // field left open; anything else after it makes the brace plain text.
    if (i >= n || isLineBreak(t[i]) || t[i] == u',' || t[i] == u'!' || t[i] == u'?' || t[i] == u';' || t[i] == u':')
        return leftOpen(i);
    // Not recorded as a problem, so that braces in ordinary text, such as "{a/b}", raise no
    // complaint.
    return std::nullopt;
}

// "{If Name}", "{If Not Name}", "{If Name = "text"}", "{If Name <> "text"}".
std::optional<MergeTemplate::Token> MergeTemplate::conditionAt(qsizetype start, Reading& reading, Detail& detail) const
{
    const QString& t = m_text;
    std::optional<Found>& syntax = reading.syntax;
    // A condition has to end on its own line. Skipping blanks is bounded by lineEnd too, because
    // isSpace also accepts line breaks.
    const qsizetype lineEnd = reading.lineEnd.at(start);
    // A closing brace later on the line makes it a bad condition, none makes it an open brace. As
    // in tokenAt, an earlier problem is not overwritten.
    const auto unreadable = [&]() -> std::optional<Token> {
        if (!syntax) {
            const qsizetype close = reading.close.at(start);
            if (close < lineEnd)
                syntax = Found{Problem::Kind::BadCondition, t.mid(start, std::min<qsizetype>(close + 1 - start, 60)), start};
            else
                syntax = Found{Problem::Kind::UnclosedBrace, t.mid(start, std::min<qsizetype>(lineEnd - start, 40)), start};
        }
        return std::nullopt;
    };
    const auto skipBlanks = [&](qsizetype i) {
        while (i < lineEnd && t[i].isSpace())
            ++i;
        return i;
    };
    Token token{Token::Kind::If, start, 0};
    qsizetype i = skipBlanks(start + 1) + 2; // past "If"
    i = skipBlanks(i);
    // "Not" negates only when a name follows. In "{If Not}" and "{If Not = "x"}" it is the field's
    // own name, since a brace or an equals sign comes next.
    if (lineEnd - i > 4 && QStringView(t).mid(i, 3).compare(QLatin1String("Not"), Qt::CaseInsensitive) == 0
        && t[i + 3].isSpace()) {
        const qsizetype after = skipBlanks(i + 3);
        if (after < lineEnd && t[after].isLetter()) {
            token.test = Token::Test::Empty;
            i = after;
        }
    }
    const qsizetype nameStart = i;
    while (i < lineEnd && isNameCharacter(t[i]))
        ++i;
    // The scan runs on through blanks: in "{If Language = "de"}" it stops at the equals sign with
    // "Language " in hand.
    detail.name = t.mid(nameStart, i - nameStart).trimmed();
    if (detail.name.isEmpty() || !detail.name[0].isLetter())
        return unreadable();
    if (i < lineEnd && t[i] == u'}') {
        token.end = i + 1;
        return token;
    }
    // A negated condition takes no comparison, so "{If Not Name = "x"}" is unreadable.
    if (token.test == Token::Test::Empty)
        return unreadable();
    if (i < lineEnd && t[i] == u'=') {
        token.test = Token::Test::Equals;
        ++i;
    } else if (i + 1 < lineEnd && ((t[i] == u'<' && t[i + 1] == u'>') || (t[i] == u'!' && t[i + 1] == u'='))) {
        token.test = Token::Test::NotEquals;
        i += 2;
    } else {
        return unreadable();
    }
    i = skipBlanks(i);
    if (i >= lineEnd || t[i] != u'"')
        return unreadable();
    // The value ends at the next quote and so cannot contain one, but it may contain a brace: "{If
    // Name = "a}b"}" is read whole.
    const qsizetype close = t.indexOf(QLatin1Char('"'), i + 1);
    if (close < 0 || close >= lineEnd)
        return unreadable();
    // Trimmed because holds trims the recipient's value as well; a blank left here could never
    // match.
    detail.value = t.mid(i + 1, close - i - 1).trimmed();
    i = skipBlanks(close + 1);
    if (i >= lineEnd || t[i] != u'}')
        return unreadable();
    token.end = i + 1;
    return token;
}

// A line of markers and blanks alone goes whole, its line break too; one
// that stands between two blank lines takes one of them with it, so that
// paragraphs set apart by blank lines stay set apart by one.
void MergeTemplate::dropMarkerLines()
{
    // An empty line is Blank too. A field or a doubled brace makes a line Other, even beside
    // markers.
    enum class Line { Blank, Markers, Other };
    const auto lineAt = [this](std::size_t from, std::size_t to) {
        bool markers = false;
        for (std::size_t j = from; j < to; ++j) {
            const Token& token = m_tokens[j];
            switch (token.kind) {
            case Token::Kind::If:
            case Token::Kind::Else:
            case Token::Kind::EndIf: markers = true; break;
            case Token::Kind::Text: {
                const QStringView run = QStringView(m_text).mid(token.start, token.end - token.start);
                if (!std::all_of(run.begin(), run.end(), isBlank))
                    return Line::Other;
                break;
            }
            default: return Line::Other;
            }
        }
        return markers ? Line::Markers : Line::Blank;
    };
    const auto lineEnd = [this](std::size_t from) {
        while (from < m_tokens.size() && m_tokens[from].kind != Token::Kind::Break)
            ++from;
        return from;
    };
    // to is the index of the line's break, or the number of tokens for a last line without one,
    // hence the second bound.
    const auto drop = [this](std::size_t from, std::size_t to) {
        for (std::size_t j = from; j <= to && j < m_tokens.size(); ++j)
            m_tokens[j].dropped = true;
    };
    bool blankBefore = false; // the line before, as it is left
    for (std::size_t first = 0; first <= m_tokens.size();) {
        const std::size_t k = lineEnd(first);
        const Line line = lineAt(first, k);
        if (line == Line::Markers) {
            // For "A", a blank line, a marker line, a blank line and "B", the marker line goes
            // here and the second blank line below, which leaves one blank line between A and B.
            drop(first, k);
            const std::size_t next = k + 1;
            if (blankBefore && next < m_tokens.size()) {
                const std::size_t nextEnd = lineEnd(next);
                // Only a blank line that ends in a break is taken; one that ends the text stays.
                if (nextEnd < m_tokens.size() && lineAt(next, nextEnd) == Line::Blank) {
                    drop(next, nextEnd);
                    first = nextEnd + 1;
                    continue;
                }
            }
        } else {
            // A marker line does not touch blankBefore, because it vanishes: after several of them
            // in a row, the blank line above the first still counts.
            blankBefore = line == Line::Blank;
        }
        if (k >= m_tokens.size())
            break;
        first = k + 1;
    }
}

// The tree, with a stack of the blocks open; a text whose blocks do not
// match is kept as a flat row of tokens, its markers as text.
void MergeTemplate::build()
{
    // A block whose {End If} has not come yet: the index of its {If} and the nodes gathered so far
    // for either branch.
    struct Open
    {
        qsizetype token;
        std::vector<Node> then;
        std::vector<Node> otherwise;
        bool inElse = false;
    };
    std::vector<Open> open;
    const auto fail = [&](Problem::Kind kind, qsizetype token) {
        const Token& t = m_tokens[std::size_t(token)];
        m_structure = Found{kind, m_text.mid(t.start, std::min<qsizetype>(t.end - t.start, 60)), t.start};
    };
    for (qsizetype k = 0; k < qsizetype(m_tokens.size()) && !m_structure; ++k) {
        // Looked up anew for each token, since the stack's blocks may move when it grows; a
        // reference kept longer could dangle.
        std::vector<Node>& into = open.empty() ? m_root : open.back().inElse ? open.back().otherwise : open.back().then;
        switch (m_tokens[std::size_t(k)].kind) {
        case Token::Kind::If:
            // walk and appendDecisions call themselves once per level, so this limit bounds their
            // depth as well.
            if (open.size() >= std::size_t(DeepestNesting))
                fail(Problem::Kind::TooDeep, k);
            else
                open.push_back(Open{k, {}, {}});
            break;
        case Token::Kind::Else:
            if (open.empty())
                fail(Problem::Kind::StrayElse, k);
            else if (open.back().inElse)
                fail(Problem::Kind::SecondElse, k);
            else
                open.back().inElse = true;
            break;
        case Token::Kind::EndIf: {
            if (open.empty()) {
                fail(Problem::Kind::StrayEndIf, k);
                break;
            }
            // Taken off the stack first, so that parent below is the open branch of the block
            // around it, or the root.
            Open done = std::move(open.back());
            open.pop_back();
            std::vector<Node>& parent = open.empty() ? m_root : open.back().inElse ? open.back().otherwise : open.back().then;
            // The size before the push is the new block's number. In "{If A}{If B}{End If}{End
            // If}" B closes first and becomes block 0, A block 1.
            parent.push_back(Node{done.token, qsizetype(m_blocks.size())});
            m_blocks.push_back(Block{std::move(done.then), std::move(done.otherwise)});
            break;
        }
        default: into.push_back(Node{k});
        }
    }
    // In "{If A}{If B}{End If}" the end closes B, and A is reported.
    if (!m_structure && !open.empty())
        fail(Problem::Kind::UnclosedIf, open.front().token); // the first in the text
    // With m_structure set, walk also ignores the dropped flags, so marker lines come out as they
    // were written. Fields are still filled, but decisions finds nothing.
    if (m_structure) {
        m_root.clear();
        m_blocks.clear();
        m_root.reserve(m_tokens.size());
        for (qsizetype k = 0; k < qsizetype(m_tokens.size()); ++k)
            m_root.push_back(Node{k});
    }
}

bool MergeTemplate::holds(const Token& condition, const Recipient& recipient) const
{
    const Detail& detail = m_details[std::size_t(condition.detail)];
    // A field the recipient lacks counts as empty, and so does a value of blanks alone. For both,
    // {If Not X} and {If X <> "a"} hold.
    const QString value = valueOf(detail.name, recipient).value_or(QString()).trimmed();
    switch (condition.test) {
    case Token::Test::NotEmpty: return !value.isEmpty();
    case Token::Test::Empty: return value.isEmpty();
    case Token::Test::Equals: return value.compare(detail.value, Qt::CaseInsensitive) == 0;
    case Token::Test::NotEquals: return value.compare(detail.value, Qt::CaseInsensitive) != 0;
    }
    return false;
}

// pieces and fill differ only in what their put does, so both get the same branches and values, in
// the order of the text.
template <typename Put>
void MergeTemplate::walk(const std::vector<Node>& nodes, const Recipient& recipient, Put& put) const
{
    for (const Node& node : nodes) {
        const Token& token = m_tokens[std::size_t(node.token)];
        if (node.block >= 0) {
            const Block& block = m_blocks[std::size_t(node.block)];
            // One branch alone is walked. Without an {Else} the other is empty, and a condition
            // that fails puts out nothing.
            walk(holds(token, recipient) ? block.then : block.otherwise, recipient, put);
            continue;
        }
        switch (token.kind) {
        case Token::Kind::Text:
        case Token::Kind::Break:
            if (!token.dropped || m_structure)
                put(Piece{token.start, token.end});
            break;
        case Token::Kind::Literal: // the first of the two braces, as written
            put(Piece{token.start, token.start + 1});
            break;
        case Token::Kind::Field: {
            const Detail& detail = m_details[std::size_t(token.detail)];
            // An unknown name is put out as written, braces included. The fallback stands in for
            // an empty value only: a single blank is kept here, although holds treats it as empty.
            const std::optional<QString> value = valueOf(detail.name, recipient);
            if (!value)
                put(Piece{token.start, token.end});
            else
                put(Piece{token.start, token.end, value->isEmpty() && detail.fallback ? *detail.fallback : *value, true});
            break;
        }
        default: put(Piece{token.start, token.end}); // a marker of a text whose blocks do not match
        }
    }
}

QList<MergeTemplate::Piece> MergeTemplate::pieces(const Recipient& recipient) const
{
    QList<Piece> out;
    // Only pieces whose offsets touch are joined. "a{{b" gives 0 to 2 and 3 to 4, as the second
    // brace is left out between them; a dropped line leaves such a gap too.
    const auto put = [&](Piece&& piece) {
        // Stretches of the text one after the other are one piece.
        if (!piece.value && !out.isEmpty() && !out.constLast().value && out.constLast().end == piece.start)
            out.last().end = piece.end;
        else
            out.append(std::move(piece));
    };
    walk(m_root, recipient, put);
    return out;
}

QString MergeTemplate::fill(const Recipient& recipient, const std::function<QString(const QString&)>& escape) const
{
    QString out;
    out.reserve(m_text.size() + 32);
    // escape, when given, is applied to field values and fallbacks; the text around them goes out
    // as it stands.
    const auto put = [&](Piece&& piece) {
        if (!piece.value)
            out += QStringView(m_text).mid(piece.start, piece.end - piece.start);
        else
            out += piece.filled && escape ? escape(*piece.value) : *piece.value;
    };
    walk(m_root, recipient, put);
    return out;
}

void MergeTemplate::appendDecisions(const std::vector<Node>& nodes, const Recipient& recipient, QList<Decision>& out) const
{
    for (const Node& node : nodes) {
        if (node.block < 0)
            continue;
        const Token& token = m_tokens[std::size_t(node.token)];
        const bool taken = holds(token, recipient);
        out.append(Decision{m_text.mid(token.start, token.end - token.start), taken});
        const Block& block = m_blocks[std::size_t(node.block)];
        // Conditions in the branch not taken are left out, as the message does not pass through
        // them. The branch has to be chosen as in walk, or the list would not fit the filled text.
        appendDecisions(taken ? block.then : block.otherwise, recipient, out);
    }
}

QList<MergeTemplate::Decision> MergeTemplate::decisions(const Recipient& recipient) const
{
    QList<Decision> out;
    appendDecisions(m_root, recipient, out);
    return out;
}

bool MergeTemplate::uses(const QString& name) const
{
    // Goes through the tokens and not the tree, so that names in conditions and in either branch
    // count, whoever the recipient is.
    return std::any_of(m_tokens.begin(), m_tokens.end(), [&](const Token& token) {
        return (token.kind == Token::Kind::Field || token.kind == Token::Kind::If)
               && nameOf(token).compare(name, Qt::CaseInsensitive) == 0;
    });
}

std::optional<MergeTemplate::Problem> MergeTemplate::problem(const QStringList& listFields) const
{
    // Stands in for a recipient of this list, to ask valueOf which names are known. It gets as
    // many empty values as names, so that the two lists match in length.
    Recipient probe;
    probe.fieldNames = listFields;
    probe.fieldValues = QStringList(listFields.size());
    std::optional<Found> first = m_syntax;
    const auto earlier = [&](const std::optional<Found>& found) {
        if (found && (!first || found->at < first->at))
            first = found;
    };
    earlier(m_structure);
    for (const Token& token : m_tokens) {
        // Tokens are in the order of the text, so an unknown field from here on cannot come before
        // the trouble already found.
        if (first && token.start >= first->at)
            break;
        if ((token.kind == Token::Kind::Field || token.kind == Token::Kind::If) && !valueOf(nameOf(token), probe)) {
            first = Found{Problem::Kind::UnknownField, nameOf(token), token.start};
            break;
        }
    }
    if (!first)
        return std::nullopt;
    int line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < first->at; ++i) {
        if (m_text[i] == u'\n' || (m_text[i] == u'\r' && (i + 1 >= m_text.size() || m_text[i + 1] != u'\n'))) {
            ++line;
            lineStart = i + 1;
        }
    }
    return Problem{first->kind, first->field, line, int(first->at - lineStart + 1)};
}

std::optional<MergeTemplate::Problem> MergeTemplate::check(const QString& text, const QStringList& listFields)
{
    return MergeTemplate(text).problem(listFields);
}

QString MergeTemplate::fill(const QString& text, const Recipient& recipient)
{
    // The empty function means that values go in unescaped.
    return fill(text, recipient, {});
}

QString MergeTemplate::fill(const QString& text, const Recipient& recipient,
                            const std::function<QString(const QString&)>& escape)
{
    // Without braces there are no markers, and blank lines are dropped only next to markers, so
    // the text would come out unchanged. The closing brace is looked for too, because "}}" becomes
    // "}".
    if (!text.contains(QLatin1Char('{')) && !text.contains(QLatin1Char('}')))
        return text;
    return MergeTemplate(text).fill(recipient, escape);
}

QStringList MergeTemplate::fieldNames()
{
    // "Unsubscribe Token" is not in this list, though valueOf answers to it.
    return {QStringLiteral("First Name"), QStringLiteral("Last Name"), QStringLiteral("E-Mail Address")};
}

bool MergeTemplate::usesField(const QString& text, const QString& name)
{
    // Reads the whole text on each call; to ask for several names, build one MergeTemplate and
    // call uses on it.
    return MergeTemplate(text).uses(name);
}
