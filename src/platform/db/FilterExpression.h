#pragma once
// The filter texts a dataset understands:
//   tipo like 'MySQL*'                         * and ? wildcards, case-insensitive
//   grupo = 'it''s'                            exact, case-sensitive ('' is one quote)
//   nome = 'cli*'                              with a wildcard: case-sensitive pattern
//   (tipo like 'Firebird*') or (tipo like 'Interbase*')
// Comparisons "field = | <> | != | like value" joined by and / or / not, with parentheses;
// a value is a quoted text or a number; field names may be written in double quotes or
// brackets, and are never empty. Parentheses nest at most 100 deep.
// A NULL cell compares as the empty text.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace db {

class FilterExpression {
public:
    // Throws SqlException on a text it cannot read.
    static FilterExpression parse(const QString &text);

    FilterExpression();
    ~FilterExpression();
    FilterExpression(FilterExpression &&) noexcept;
    FilterExpression &operator=(FilterExpression &&) noexcept;

    bool isEmpty() const;
    // The field names it refers to, as written.
    QStringList fieldNames() const;
    // Binds field names to column indexes (fieldIndex returns -1 when there is none); throws
    // SqlException naming the first unknown field, and then stays unbound.
    void bind(const std::function<int(const QString &)> &fieldIndex);
    // Evaluates on a row whose cell texts cellText(column) gives; throws SqlException when the
    // expression is not bound.
    bool matches(const std::function<QString(int column)> &cellText) const;

    struct Node;

private:
    std::unique_ptr<Node> m_root;
    bool m_bound = false;
};

// Wildcard match of a whole text: * any run of characters, ? one character.
bool wildcardMatch(QStringView text, QStringView pattern, Qt::CaseSensitivity cs);

} // namespace db
