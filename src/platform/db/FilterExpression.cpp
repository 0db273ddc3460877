/*
 * Parses a filter text into a tree of comparisons joined by and, or and not, then evaluates that
 * tree against one row at a time. tokenize splits the text into tokens, and Parser builds Node
 * trees by recursive descent: or binds looser than and, and and binds looser than not. The
 * expression needs its calls in order: parse builds the tree, bind resolves each comparison's
 * field name to a column index, and only then can matches be called for each row. Blank text gives
 * no tree, and such an expression matches every row without being bound.
 */
#include "db/FilterExpression.h"

#include "db/SqlException.h"

#include <QList>

#include <algorithm>
#include <vector>

namespace db {

struct FilterExpression::Node {
    enum class Kind { And, Or, Not, Equal, NotEqual, Like };
    Kind kind = Kind::Equal;
    // And, Or: two or more, so a long chain is one node and walking it needs no recursion;
    // Not: one.
    std::vector<std::unique_ptr<Node>> operands;
    // A comparison (Equal, NotEqual, Like):
    QString field;
    // Stays -1 until bind stores the index that fieldIndex returned for field; evaluate passes it
    // to the cell-text callback.
    int column = -1;
    // The literal without its quotes and with doubled quotes collapsed, so 'it''s' is stored as
    // it's.
    QString value;
    // Set when the value was written as a bare number, so Equal and NotEqual first try to compare
    // the two as doubles.
    bool numeric = false;

    bool isComparison() const { return kind == Kind::Equal || kind == Kind::NotEqual || kind == Kind::Like; }
};

namespace {

using Node = FilterExpression::Node;

// Text is a single-quoted literal, Word is an unquoted identifier or keyword, and Op holds only
// "=" or "<>".
struct Token {
    enum class Type { Word, Name, Text, Number, Op, Open, Close, End }; // Name: a quoted field name
    Type type = Type::End;
    QString text;
};

// The message quotes the whole filter text, not the place where reading failed.
[[noreturn]] void syntaxError(const QString &filter)
{
    throw SqlException(QStringLiteral("Invalid filter expression: %1").arg(filter));
}

// Scans left to right, and each branch consumes one token or whitespace; any character that no
// branch accepts throws. A final End token lets the parser peek past the last real token.
QList<Token> tokenize(const QString &s)
{
    QList<Token> tokens;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('(')) {
            tokens.append({Token::Type::Open, QStringLiteral("(")});
            ++i;
        } else if (c == QLatin1Char(')')) {
            tokens.append({Token::Type::Close, QStringLiteral(")")});
            ++i;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[')) {
            // Brackets end at the first ']' and have no escape. Quotes escape by doubling, so
            // "a""b" reads as a"b.
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            QString text;
            ++i;
            bool closed = false;
            while (i < n) {
                if (s[i] == close) {
                    // A doubled closing quote adds one quote character to the text and does not
                    // end the literal.
                    if (close != QLatin1Char(']') && i + 1 < n && s[i + 1] == close) {
                        text += close;
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                text += s[i++];
            }
            if (!closed)
                syntaxError(s);
            // Double quotes and brackets both give a Name, so [my field] and "my field" refer to
            // the same field.
            tokens.append({c == QLatin1Char('\'') ? Token::Type::Text : Token::Type::Name, text});
        } else if (c == QLatin1Char('=')) {
            tokens.append({Token::Type::Op, QStringLiteral("=")});
            ++i;
        } else if (c == QLatin1Char('<') && i + 1 < n && s[i + 1] == QLatin1Char('>')) {
            tokens.append({Token::Type::Op, QStringLiteral("<>")});
            i += 2;
        } else if (c == QLatin1Char('!') && i + 1 < n && s[i + 1] == QLatin1Char('=')) {
            // "!=" is stored as "<>", so the parser has only two operator texts to tell apart.
            tokens.append({Token::Type::Op, QStringLiteral("<>")});
            i += 2;
        } else if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('.')) && i + 1 < n && s[i + 1].isDigit())) {
            qsizetype j = i + 1;
            while (j < n && (s[j].isDigit() || s[j] == QLatin1Char('.')))
                ++j;
            tokens.append({Token::Type::Number, s.mid(i, j - i)});
            i = j;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            qsizetype j = i + 1;
            // '$' may appear inside a word but cannot start one.
            while (j < n && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('_') || s[j] == QLatin1Char('$')))
                ++j;
            tokens.append({Token::Type::Word, s.mid(i, j - i)});
            i = j;
        } else {
            syntaxError(s);
        }
    }
    tokens.append({Token::Type::End, {}});
    return tokens;
}

// Parentheses nest no deeper than this, which bounds the recursion of the parser and of
// every walk over the tree.
constexpr int MaxDepth = 100;

// Recursive descent over the tokens. parseOr calls parseAnd, which calls parseUnary, and
// parseUnary returns to parseOr only inside parentheses. For example, a = 1 or b = 2 and c = 3
// becomes Or(a = 1, And(b = 2, c = 3)).
class Parser {
public:
    Parser(const QString &text) : m_text(text), m_tokens(tokenize(text)) {}

    std::unique_ptr<Node> parseAll()
    {
        auto node = parseOr();
        // Rejects any leftover tokens, such as two comparisons with no and or or between them.
        if (peek().type != Token::Type::End)
            syntaxError(m_text);
        return node;
    }

private:
    const Token &peek() const { return m_tokens[m_pos]; }
    // Each take that can consume End is followed by a type check that throws, so peek never reads
    // past the list.
    Token take() { return m_tokens[m_pos++]; }
    bool peekKeyword(const char *word) const
    {
        // Only an unquoted Word counts as a keyword, and case is ignored, so a field named and
        // must be written quoted.
        return peek().type == Token::Type::Word && peek().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    // operand (keyword operand)*, as one node with every operand.
    template <typename Operand>
    std::unique_ptr<Node> chain(Node::Kind kind, const char *keyword, Operand operand)
    {
        auto first = operand();
        // A single operand is returned as it is, so a plain comparison is not wrapped in a
        // one-operand And or Or.
        if (!peekKeyword(keyword))
            return first;
        auto node = std::make_unique<Node>();
        node->kind = kind;
        node->operands.push_back(std::move(first));
        // Collects the operands into one flat list: a = 1 and b = 2 and c = 3 gives one And node
        // with three operands.
        while (peekKeyword(keyword)) {
            take();
            node->operands.push_back(operand());
        }
        return node;
    }

    std::unique_ptr<Node> parseOr()
    {
        return chain(Node::Kind::Or, "or", [this] { return parseAnd(); });
    }

    std::unique_ptr<Node> parseAnd()
    {
        return chain(Node::Kind::And, "and", [this] { return parseUnary(); });
    }

    std::unique_ptr<Node> parseUnary()
    {
        // A run of "not" is counted, not nested: only its parity matters.
        bool negate = false;
        while (peekKeyword("not")) {
            take();
            negate = !negate;
        }
        std::unique_ptr<Node> operand;
        if (peek().type == Token::Type::Open) {
            take();
            // Only parentheses raise the depth, because they are the only way parsing recurses.
            // When the limit throws, the parser is thrown away, so the counter is not restored.
            if (++m_depth > MaxDepth)
                throw SqlException(QStringLiteral("Invalid filter expression: parentheses nested more than %1 deep")
                                       .arg(MaxDepth));
            operand = parseOr();
            if (take().type != Token::Type::Close)
                syntaxError(m_text);
            --m_depth;
        } else {
            operand = parseComparison();
        }
        if (!negate)
            return operand;
        auto node = std::make_unique<Node>();
        node->kind = Node::Kind::Not;
        node->operands.push_back(std::move(operand));
        return node;
    }

    // Reads exactly a field, an operator and a value. The value must be Text or Number, so one
    // field cannot be compared with another.
    std::unique_ptr<Node> parseComparison()
    {
        const Token field = take();
        if (field.type != Token::Type::Word && field.type != Token::Type::Name)
            syntaxError(m_text);
        // An empty name can only come from "" or [].
        if (field.text.isEmpty())
            throw SqlException(QStringLiteral("Invalid filter expression: a field name is empty"));
        auto node = std::make_unique<Node>();
        node->field = field.text;
        const Token op = take();
        if (op.type == Token::Type::Op)
            node->kind = op.text == QLatin1String("=") ? Node::Kind::Equal : Node::Kind::NotEqual;
        else if (op.type == Token::Type::Word && op.text.compare(QLatin1String("like"), Qt::CaseInsensitive) == 0)
            node->kind = Node::Kind::Like;
        else
            syntaxError(m_text);
        const Token value = take();
        if (value.type != Token::Type::Text && value.type != Token::Type::Number)
            syntaxError(m_text);
        node->value = value.text;
        node->numeric = value.type == Token::Type::Number;
        return node;
    }

    QString m_text;
    QList<Token> m_tokens;
    qsizetype m_pos = 0;
    int m_depth = 0;
};

bool hasWildcard(const QString &s)
{
    return s.contains(QLatin1Char('*')) || s.contains(QLatin1Char('?'));
}

// A numeric literal compares by value when both sides parse as doubles, so the cell "1.50" equals
// 1.5. Otherwise the comparison falls back to text. A value containing * or ? becomes a
// case-sensitive pattern, so = 'cli*' matches "client" but not "Client".
bool equalValues(const QString &cell, const Node &node)
{
    if (node.numeric) {
        bool a = false;
        bool b = false;
        const double x = cell.toDouble(&a);
        const double y = node.value.toDouble(&b);
        if (a && b)
            return x == y;
    }
    if (hasWildcard(node.value))
        return wildcardMatch(cell, node.value, Qt::CaseSensitive);
    return cell == node.value;
}

// all_of and any_of stop at the first deciding operand. Like always matches the value as a
// case-insensitive pattern, even when it was written as a number.
bool evaluate(const Node &node, const std::function<QString(int)> &cellText)
{
    switch (node.kind) {
    case Node::Kind::And:
        return std::all_of(node.operands.begin(), node.operands.end(),
                           [&](const auto &operand) { return evaluate(*operand, cellText); });
    case Node::Kind::Or:
        return std::any_of(node.operands.begin(), node.operands.end(),
                           [&](const auto &operand) { return evaluate(*operand, cellText); });
    case Node::Kind::Not:
        return !evaluate(*node.operands.front(), cellText);
    case Node::Kind::Equal:
        return equalValues(cellText(node.column), node);
    case Node::Kind::NotEqual:
        return !equalValues(cellText(node.column), node);
    case Node::Kind::Like:
        return wildcardMatch(cellText(node.column), node.value, Qt::CaseInsensitive);
    }
    // Each listed kind returns inside the switch; this line only gives the function a return on
    // every path.
    return false;
}

// Every comparison of the tree, in the order of the text.
void collect(Node *node, QList<Node *> &comparisons)
{
    // Pre-order: a comparison comes before its operands, and comparisons have none, so the list
    // follows the text from left to right.
    if (node->isComparison())
        comparisons.append(node);
    for (const auto &operand : node->operands)
        collect(operand.get(), comparisons);
}

QList<Node *> comparisonsOf(Node *root)
{
    QList<Node *> comparisons;
    // An empty expression has no root and yields an empty list.
    if (root)
        collect(root, comparisons);
    return comparisons;
}

} // namespace

// Matches greedily and remembers the last '*'. On a mismatch, that star absorbs one more character
// of text and matching restarts just after the star. Example: text "abcd", pattern "a*d". 'a'
// matches; '*' sets star 1 and resume 1; 'd' fails on 'b' and then on 'c', each failure moving t
// to 2 and then 3; 'd' matches at t 3, and p ends at 3, the pattern's length.
bool wildcardMatch(QStringView text, QStringView pattern, Qt::CaseSensitivity cs)
{
    // Iterative matching with backtracking to the last '*'.
    qsizetype t = 0;
    qsizetype p = 0;
    qsizetype star = -1;
    qsizetype resume = 0;
    const auto same = [cs](QChar a, QChar b) {
        // Case-insensitive matching compares the case-folded form of each character separately.
        return cs == Qt::CaseSensitive ? a == b : a.toCaseFolded() == b.toCaseFolded();
    };
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            star = p++;
            resume = t;
        } else if (p < pattern.size() && (pattern[p] == QLatin1Char('?') || same(pattern[p], text[t]))) {
            ++p;
            ++t;
        } else if (star >= 0) {
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest, so "ab*" matches "ab".
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

FilterExpression::FilterExpression() = default;
FilterExpression::~FilterExpression() = default;
FilterExpression::FilterExpression(FilterExpression &&) noexcept = default;
FilterExpression &FilterExpression::operator=(FilterExpression &&) noexcept = default;

FilterExpression FilterExpression::parse(const QString &text)
{
    FilterExpression e;
    // For blank text m_root stays null and m_bound stays false; matches checks for the missing
    // root before it checks binding.
    if (!text.trimmed().isEmpty())
        e.m_root = Parser(text).parseAll();
    return e;
}

bool FilterExpression::isEmpty() const
{
    return !m_root;
}

// One name per comparison in text order, with duplicates kept, so a field used twice appears
// twice.
QStringList FilterExpression::fieldNames() const
{
    QStringList names;
    for (const Node *comparison : comparisonsOf(m_root.get()))
        names.append(comparison->field);
    return names;
}

void FilterExpression::bind(const std::function<int(const QString &)> &fieldIndex)
{
    // All or nothing: a failed bind leaves no comparison half bound.
    m_bound = false;
    // fieldIndex is called once per comparison, so a repeated field is looked up again each time.
    // With an empty expression the loops do nothing and m_bound becomes true.
    const QList<Node *> comparisons = comparisonsOf(m_root.get());
    QList<int> columns;
    columns.reserve(comparisons.size());
    for (const Node *comparison : comparisons) {
        const int column = fieldIndex(comparison->field);
        if (column < 0)
            throw SqlException(QStringLiteral("Field %1 not found in the filter expression").arg(comparison->field));
        columns.append(column);
    }
    // The columns are written only after every lookup has succeeded, so a throw leaves the columns
    // from the last successful bind in place.
    for (qsizetype i = 0; i < comparisons.size(); ++i)
        comparisons[i]->column = columns[i];
    m_bound = true;
}

bool FilterExpression::matches(const std::function<QString(int)> &cellText) const
{
    if (!m_root)
        return true;
    if (!m_bound)
        throw SqlException(QStringLiteral("The filter expression is not bound to the fields"));
    return evaluate(*m_root, cellText);
}

} // namespace db
