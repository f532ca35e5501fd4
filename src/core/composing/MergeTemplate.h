#pragma once

#include "core/recipients/Recipient.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// Merge fields and conditional text in a subject or body.
//
// Fields: "{First Name}", "{Last Name}" and "{E-Mail Address}" (the list's
// column names, in any letter case), and the list's further fields
// ("{Company}") are filled in per recipient, and "{Unsubscribe Token}" with
// the token of the recipient's address (UnsubscribeToken); "{First
// Name|friend}" gives a fallback for a recipient without one; "{{" and "}}"
// stand for literal braces.
//
// Conditional text: "{If Company}...{End If}", with "{Else}" between for
// the other recipients; "{If Not Company}" (empty), "{If Language = "de"}"
// and "{If Language <> "de"}" ("!=" too). A value is compared without the
// blanks around it and without regard to letter case; blanks alone are
// empty. Blocks nest up to DeepestNesting. A line that holds nothing but
// markers ({If}, {Else}, {End If}) and blanks goes whole, with its line
// break, so the blocks leave no empty lines behind.
//
// A brace that does not open a field (as in "{"a": 1}" or a lone "}") is
// text like any other, so a text without fields comes out exactly as it
// went in; only "{{" and "}}" change.
//
// The text is read once, in one pass, into a small tree; filling it in is
// one walk of the tree, so both stay linear in the text.
class MergeTemplate
{
public:
    static constexpr int DeepestNesting = 8;

    struct Problem
    {
        enum class Kind {
            UnknownField,  // a field, or the field of a condition, the list lacks
            UnclosedBrace, // a field or marker without its "}" on its line
            UnclosedIf,    // an {If} without its {End If}
            StrayElse,     // an {Else} outside any block
            SecondElse,    // a second {Else} in one block
            StrayEndIf,    // an {End If} without its {If}
            TooDeep,       // an {If} inside DeepestNesting others
            BadCondition,  // an {If} whose condition cannot be read
        };
        Kind kind;
        QString field; // the name as written, the marker, or the text after an unclosed brace
        int line = 0;   // where it begins, from 1
        int column = 0; // from 1
    };

    // A stretch of what one recipient gets: the text from start to end as
    // written, or a value in its place.
    struct Piece
    {
        qsizetype start = 0;
        qsizetype end = 0;
        std::optional<QString> value = {}; // none: the text itself
        bool filled = false;          // the value is a field's (what an escape applies to)
    };

    // Which way one {If} went for a recipient: the marker as written, and
    // whether its own text (rather than its {Else}) was taken.
    struct Decision
    {
        QString marker;
        bool taken = false;
        bool operator==(const Decision&) const = default;
    };

    explicit MergeTemplate(const QString& text);

    // The first problem in the text's order, or nothing when it is sound;
    // listFields: the list's further fields, which a text may also use.
    std::optional<Problem> problem(const QStringList& listFields = {}) const;
    // What one recipient gets, in the text's order. Call problem() first:
    // an unknown field is left as written, and in a text whose blocks do not
    // match, every marker stays as written.
    QList<Piece> pieces(const Recipient& recipient) const;
    QString fill(const Recipient& recipient, const std::function<QString(const QString&)>& escape = {}) const;
    // Each {If} the recipient's text passes through, in the text's order
    // (those inside a branch not taken are not passed through).
    QList<Decision> decisions(const Recipient& recipient) const;
    // Whether a field or a condition names the field (in any letter case).
    bool uses(const QString& name) const;
    bool hasConditions() const { return m_conditions > 0; }

    // The same on a text read for the one call.
    static std::optional<Problem> check(const QString& text, const QStringList& listFields = {});
    static QString fill(const QString& text, const Recipient& recipient);
    // As fill(), with every filled-in value passed through escape (for a
    // URL or HTML); the rest of the text is kept as it is.
    static QString fill(const QString& text, const Recipient& recipient,
                        const std::function<QString(const QString&)>& escape);
    // The field names, as the list's headings spell them.
    static QStringList fieldNames();
    // Whether a text holds the named field (in any letter case).
    static bool usesField(const QString& text, const QString& name);

private:
    // Kept small: a hostile text of a million braces is half a million tokens.
    struct Token
    {
        enum class Kind : quint8 { Text, Break, Literal, Field, If, Else, EndIf };
        enum class Test : quint8 { NotEmpty, Empty, Equals, NotEquals };
        Kind kind = Kind::Text;
        qsizetype start = 0;
        qsizetype end = 0;
        Test test = Test::NotEmpty; // If
        bool dropped = false;       // blanks and the break of a line of markers alone
        qint32 detail = -1;         // Field and If: their names in m_details
    };
    struct Detail
    {
        QString name = {};                    // the field's name, trimmed
        std::optional<QString> fallback = {}; // Field
        QString value = {};                   // If: what is compared with
    };
    // A token of the text, or a block: its {If} token and its branches in m_blocks.
    struct Node
    {
        qsizetype token = 0;
        qsizetype block = -1;
    };
    struct Block
    {
        std::vector<Node> then = {};
        std::vector<Node> otherwise = {};
    };
    struct Found
    {
        Problem::Kind kind;
        QString field;
        qsizetype at = 0;
    };

    void read();
    void dropMarkerLines();
    void build();
    struct Reading; // where the next line break and "}" are, as the text is read
    std::optional<Token> tokenAt(qsizetype start, Reading& reading, Detail& detail) const;
    std::optional<Token> conditionAt(qsizetype start, Reading& reading, Detail& detail) const;

    // Calls put(piece) for each piece of what the recipient gets, in order.
    template <typename Put>
    void walk(const std::vector<Node>& nodes, const Recipient& recipient, Put& put) const;
    void appendDecisions(const std::vector<Node>& nodes, const Recipient& recipient, QList<Decision>& out) const;
    bool holds(const Token& condition, const Recipient& recipient) const;
    const QString& nameOf(const Token& token) const { return m_details[std::size_t(token.detail)].name; }

    QString m_text;
    std::vector<Token> m_tokens;
    std::vector<Detail> m_details;
    std::vector<Node> m_root;
    std::vector<Block> m_blocks;
    std::optional<Found> m_syntax;    // the first field or marker that cannot be read
    std::optional<Found> m_structure; // the first block that does not match: every marker is text then
    int m_conditions = 0;
};
