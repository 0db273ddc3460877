/*
 * Pulls key and foreign-key definitions out of CREATE TABLE text in three stages. First, tokenize
 * cuts the text into words, quoted names, string literals, symbols and block comments, each with
 * its begin and end offsets. Then bodyDefinitions keeps the tokens inside the table's outer
 * parentheses and splits them at top-level commas. Finally, readKey or readForeignKey walks each
 * definition with a DefinitionReader and returns nothing for a definition of another kind. Column
 * lists and table names are cut from the original text by token offsets, so their spelling and
 * inner spacing survive until unquoteNames strips the name quotes.
 */
#include "core/CreateTableKeys.h"

#include <QStringList>
#include <optional>

namespace {

enum class TokenKind { Word, Name, String, Symbol, Comment };

// One lexical unit. begin and end give a half-open range of the text, and upper is filled only for
// words and symbols.
struct Token {
    TokenKind kind;
    qsizetype begin; // position in the text
    qsizetype end;
    QString upper;   // words and symbols, in capitals
};

// Letters, digits, underscore and dollar, so KEY_BLOCK_SIZE and a bare 8 are each one word while
// "=" is a symbol.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// The end of the quoted unit that starts at begin: '...' takes backslash escapes, every quote
// doubles itself.
qsizetype quotedEnd(const QString &text, qsizetype begin)
{
    // The result is just past the closing quote, or the text's size when the unit never closes.
    // For 'it''s' the doubled quote is stepped over in one move. In a single-quoted string a
    // backslash skips the next character, even when it is a quote.
    const QChar quote = text.at(begin);
    qsizetype i = begin + 1;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (quote == u'\'' && c == u'\\') {
            i += 2;
        } else if (c == quote) {
            if (i + 1 < text.size() && text.at(i + 1) == quote)
                i += 2;
            else
                return i + 1;
        } else {
            ++i;
        }
    }
    return text.size();
}

QList<Token> tokenize(const QString &text)
{
    QList<Token> tokens;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        const qsizetype begin = i;
        // Blanks only separate tokens and produce none.
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == u'`' || c == u'"' || c == u'\'') {
            i = quotedEnd(text, i);
            // A '...' unit is a String; backquoted and double-quoted units are Names. A name is
            // therefore taken whole even with "(", ")" or "," inside.
            tokens.append({c == u'\'' ? TokenKind::String : TokenKind::Name, begin, i, {}});
        } else if (c == u'/' && i + 1 < text.size() && text.at(i + 1) == u'*') {
            const qsizetype close = text.indexOf(QLatin1String("*/"), i + 2);
            // An unclosed comment runs to the end of the text.
            i = close < 0 ? text.size() : close + 2;
            tokens.append({TokenKind::Comment, begin, i, {}});
        } else if (isWordChar(c)) {
            while (i < text.size() && isWordChar(text.at(i)))
                ++i;
            tokens.append({TokenKind::Word, begin, i, text.mid(begin, i - begin).toUpper()});
        } else {
            ++i;
            // Any other character becomes a one-character symbol, such as "(", "," or "=".
            tokens.append({TokenKind::Symbol, begin, i, QString(c)});
        }
    }
    return tokens;
}

bool isSymbol(const Token &token, QChar symbol)
{
    return token.kind == TokenKind::Symbol && token.upper.at(0) == symbol;
}

// The definitions between the parentheses of the table's body, split at its commas; comments
// left out.
QList<QList<Token>> bodyDefinitions(const QList<Token> &tokens)
{
    QList<QList<Token>> definitions;
    QList<Token> current;
    int depth = 0;
    for (const Token &token : tokens) {
        if (token.kind == TokenKind::Comment)
            continue;
        if (isSymbol(token, u'(')) {
            // Tokens before the first "(", such as CREATE TABLE and the table's name, are dropped
            // because depth is 0. That "(" itself is not kept, while nested parentheses stay
            // inside their definition.
            if (depth++ == 0)
                continue;
        } else if (isSymbol(token, u')') && depth > 0) {
            if (--depth == 0) {
                definitions.append(current);
                // The body's closing parenthesis ends the scan, so table options after it are
                // never read.
                return definitions;
            }
        } else if (isSymbol(token, u',') && depth == 1) {
            definitions.append(current);
            current.clear();
            continue;
        }
        if (depth > 0)
            current.append(token);
    }
    // Text that ends before the body closes still yields its last definition.
    if (!current.isEmpty())
        definitions.append(current);
    return definitions;
}

// Walks the tokens of one definition.
class DefinitionReader {
public:
    // Holds references to the text and the tokens, so both must outlive the reader, as they do in
    // readKey and readForeignKey. m_pos only moves forward.
    DefinitionReader(const QString &text, const QList<Token> &tokens) : m_text(text), m_tokens(tokens) {}

    bool atEnd() const { return m_pos >= m_tokens.size(); }
    const Token *peek(qsizetype ahead = 0) const
    {
        // Gives nullptr past the end instead of failing.
        return m_pos + ahead < m_tokens.size() ? &m_tokens.at(m_pos + ahead) : nullptr;
    }
    bool atWord(const char *word, qsizetype ahead = 0) const
    {
        const Token *token = peek(ahead);
        return token && token->kind == TokenKind::Word && token->upper == QLatin1String(word);
    }
    bool takeWord(const char *word)
    {
        if (!atWord(word))
            return false;
        ++m_pos;
        return true;
    }
    void skip() { ++m_pos; }
    QString raw(const Token &token) const { return m_text.mid(token.begin, token.end - token.begin); }

    // A name (quoted or bare) unless the next token is one of the stop words.
    std::optional<QString> takeName(std::initializer_list<const char *> stopWords)
    {
        const Token *token = peek();
        // The stop words keep the PRIMARY, FOREIGN and similar words of an unnamed constraint from
        // being taken as its name.
        if (!token || (token->kind != TokenKind::Name && token->kind != TokenKind::Word))
            return std::nullopt;
        for (const char *word : stopWords)
            if (atWord(word))
                return std::nullopt;
        ++m_pos;
        QString text = raw(*token);
        if (token->kind == TokenKind::Word)
            return text;
        const QChar quote = text.at(0);
        // Cuts the outer quotes and turns a doubled quote into one: "`a``b`" gives a`b. A bare
        // word comes back as written.
        return text.mid(1, text.size() - 2).replace(QString(2, quote), QString(quote));
    }

    // The text between the parenthesis that comes next and its partner, moving past both.
    std::optional<QString> takeParenthesized()
    {
        // Returns the original text between the parentheses, nested ones included. For "(`a`,
        // `b`(10)) COMMENT 'x'" it gives "`a`, `b`(10)" and leaves the reader on COMMENT. An
        // unbalanced list gives nothing and leaves the reader at the end.
        if (atEnd() || !isSymbol(m_tokens.at(m_pos), u'('))
            return std::nullopt;
        const qsizetype open = m_pos;
        int depth = 0;
        for (; m_pos < m_tokens.size(); ++m_pos) {
            const Token &token = m_tokens.at(m_pos);
            if (isSymbol(token, u'('))
                ++depth;
            else if (isSymbol(token, u')') && --depth == 0) {
                const qsizetype begin = m_tokens.at(open).end;
                ++m_pos;
                return m_text.mid(begin, token.begin - begin);
            }
        }
        return std::nullopt;
    }

    // The text of the tokens up to (not including) the next "(".
    QString takeUntilParenthesis()
    {
        const qsizetype first = m_pos;
        while (!atEnd() && !isSymbol(m_tokens.at(m_pos), u'('))
            ++m_pos;
        if (m_pos == first)
            return {};
        // The slice runs from the first token's start to the last token's end, so the original
        // spacing between tokens is kept.
        const qsizetype begin = m_tokens.at(first).begin;
        return m_text.mid(begin, m_tokens.at(m_pos - 1).end - begin);
    }

    // The words up to the next ON or the end, joined by single blanks.
    QString takeWordsUntilOn()
    {
        QStringList words;
        // After ON DELETE in "ON DELETE SET NULL ON UPDATE CASCADE" this collects "SET NULL" and
        // stops at the second ON. raw keeps the case as written.
        while (!atEnd() && !atWord("ON") && peek()->kind == TokenKind::Word)
            words.append(raw(m_tokens.at(m_pos++)));
        return words.join(u' ');
    }

private:
    const QString &m_text;
    const QList<Token> &m_tokens;
    qsizetype m_pos = 0;
};

std::optional<TableKey> readKey(const QString &text, const QList<Token> &tokens)
{
    DefinitionReader reader(text, tokens);
    if (reader.takeWord("CONSTRAINT"))
        reader.takeName({"PRIMARY", "UNIQUE", "FOREIGN", "CHECK"});
    TableKey key;
    const Token *first = reader.peek();
    // A column definition starts with a quoted name and is rejected here. A bare column name gets
    // past this test and is rejected below, because its second token is not KEY or INDEX.
    if (!first || first->kind != TokenKind::Word)
        return std::nullopt;
    if (!reader.atWord("KEY") && !reader.atWord("INDEX")) {
        // "UNIQUE KEY `u` (`a`)" sets kind UNIQUE. FOREIGN KEY is left to readForeignKey, and a
        // definition whose second token is not KEY or INDEX, such as a CHECK, is rejected.
        if (reader.atWord("FOREIGN") || !(reader.atWord("KEY", 1) || reader.atWord("INDEX", 1)))
            return std::nullopt;
        key.kind = reader.raw(*first);
        reader.skip();
    }
    reader.skip(); // KEY
    // For "PRIMARY KEY (`id`)" the next token is "(", so the name stays empty and becomes PRIMARY
    // further down.
    key.name = reader.takeName({"USING"}).value_or(QString());
    if (reader.takeWord("USING") && reader.peek() && reader.peek()->kind == TokenKind::Word) {
        key.indexType = reader.raw(*reader.peek());
        reader.skip();
    }
    const std::optional<QString> columns = reader.takeParenthesized();
    if (!columns)
        return std::nullopt;
    key.columns = unquoteNames(*columns);
    QStringList options;
    // The remaining tokens are options. A USING here sets indexType only when none came before the
    // columns. Every other token's raw text goes into options joined by single blanks, so
    // "KEY_BLOCK_SIZE=8" becomes "KEY_BLOCK_SIZE = 8".
    while (!reader.atEnd()) {
        if (reader.takeWord("USING") && reader.peek() && reader.peek()->kind == TokenKind::Word) {
            if (key.indexType.isEmpty())
                key.indexType = reader.raw(*reader.peek());
        } else {
            options << reader.raw(*reader.peek());
        }
        reader.skip();
    }
    key.options = options.join(u' ');
    if (key.name.isEmpty())
        key.name = key.kind;
    // FULLTEXT and SPATIAL keys report their kind as the index type, even when USING named
    // another.
    if (key.kind == QLatin1String("FULLTEXT") || key.kind == QLatin1String("SPATIAL"))
        key.indexType = key.kind;
    return key;
}

// Accepts only [CONSTRAINT name] FOREIGN KEY [index name] (columns) REFERENCES table (columns);
// anything else gives nothing.
std::optional<TableForeignKey> readForeignKey(const QString &text, const QList<Token> &tokens)
{
    DefinitionReader reader(text, tokens);
    TableForeignKey key;
    if (reader.takeWord("CONSTRAINT"))
        key.name = reader.takeName({"FOREIGN", "PRIMARY", "UNIQUE", "CHECK"}).value_or(QString());
    if (!reader.takeWord("FOREIGN") || !reader.takeWord("KEY"))
        return std::nullopt;
    reader.takeName({}); // an index name given with the foreign key
    const std::optional<QString> columns = reader.takeParenthesized();
    if (!columns || !reader.takeWord("REFERENCES"))
        return std::nullopt;
    // The referenced table is every token up to its column list, so a database-qualified
    // "`db`.`t`" comes back as "db.t" after unquoting.
    const QString table = reader.takeUntilParenthesis();
    const std::optional<QString> referenced = reader.takeParenthesized();
    if (table.isEmpty() || !referenced)
        return std::nullopt;
    key.columns = unquoteNames(*columns);
    key.referencedTable = unquoteNames(table);
    key.referencedColumns = unquoteNames(*referenced);
    // Only ON DELETE and ON UPDATE are read. Other tokens, such as MATCH FULL, are skipped, and a
    // missing clause keeps NO ACTION.
    while (!reader.atEnd()) {
        if (!reader.takeWord("ON")) {
            reader.skip();
            continue;
        }
        if (reader.takeWord("DELETE"))
            key.onDelete = reader.takeWordsUntilOn();
        else if (reader.takeWord("UPDATE"))
            key.onUpdate = reader.takeWordsUntilOn();
    }
    return key;
}

template <typename Entry, typename Read>
QList<Entry> readDefinitions(const QString &ddl, Read read)
{
    QList<Entry> entries;
    // Definitions that read as nothing, such as columns and CHECKs, are left out; the rest keep
    // the text's order.
    for (const QList<Token> &definition : bodyDefinitions(tokenize(ddl)))
        if (const std::optional<Entry> entry = read(ddl, definition))
            entries.append(*entry);
    return entries;
}

} // namespace

QList<TableKey> keysOfCreateTable(const QString &ddl)
{
    return readDefinitions<TableKey>(ddl, readKey);
}

QList<TableForeignKey> foreignKeysOfCreateTable(const QString &ddl)
{
    return readDefinitions<TableForeignKey>(ddl, readForeignKey);
}

// Only the quote that opened a name closes it, so the other kind of quote inside is kept. For
// example, `a``b`,"c" gives a`b,c. Single quotes are untouched, and an unclosed name loses only
// its opening quote.
QString unquoteNames(const QString &text)
{
    QString result;
    result.reserve(text.size());
    QChar open;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('`') || c == QLatin1Char('"')) {
            if (open.isNull()) {
                open = c;
                continue;
            }
            if (c == open) {
                if (i + 1 < text.size() && text.at(i + 1) == open) {
                    result += c;
                    ++i;
                } else {
                    open = QChar();
                }
                continue;
            }
        }
        result += c;
    }
    return result;
}
