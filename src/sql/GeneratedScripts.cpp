/*
 * Builds the parameterised SELECT, INSERT, UPDATE and DELETE texts for a table, and the SELECT for
 * a view. tableScript quotes each field for the family and derives a named parameter for it with
 * scriptParameter. It then joins the pieces for the chosen kind and passes the result through
 * wrapGeneratedScript. scriptKindFromText maps the stored kind names to the enum.
 */
#include "sql/GeneratedScripts.h"

#include "sql/QuotedText.h"

namespace sql {

namespace {

bool plainParameterName(const QString &name)
{
    // Any character that is not a letter, a digit or "_" forces the quoted parameter form. An
    // empty name also counts as not plain.
    for (const QChar c : name)
        if (!c.isLetterOrNumber() && c != u'_')
            return false;
    return !name.isEmpty();
}

} // namespace

std::optional<ScriptKind> scriptKindFromText(const QString &text)
{
    if (text == QLatin1String("SELECT_FB"))
        return ScriptKind::SelectFirebird;
    if (text == QLatin1String("SELECT"))
        return ScriptKind::Select;
    if (text == QLatin1String("INSERT"))
        return ScriptKind::Insert;
    if (text == QLatin1String("UPDATE"))
        return ScriptKind::Update;
    if (text == QLatin1String("DELETE"))
        return ScriptKind::Delete;
    return std::nullopt;
}

QString scriptParameter(const QString &expression)
{
    if (plainParameterName(expression))
        return QLatin1Char(':') + expression;
    // For example, order id gives :"order id", and a"b gives :"a""b". An empty expression gives
    // :"".
    QString inner = expression;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QStringLiteral(":\"") + inner + QLatin1Char('"');
}

QString wrapGeneratedScript(const QString &statement)
{
    return wrapWithinColumn(statement, 70, QStringLiteral(","), QStringLiteral("\r\n"));
}

QString tableScript(ScriptKind kind, Family family, const QString &table, const QList<ScriptField> &fields)
{
    if (fields.isEmpty())
        return {};
    QStringList columns, values, assignments, allConditions, keyConditions;
    for (const ScriptField &field : fields) {
        // An array field of Firebird is read as a BLOB under its own name.
        const bool array = kind == ScriptKind::SelectFirebird && field.dimension > 0;
        // For an array field, the CAST text serves as both the column and the source of its
        // parameter. That text holds spaces and parentheses, so its parameter always takes the
        // quoted form. Inside the CAST the field name is not quoted.
        const QString column = array ? QStringLiteral("CAST(CAST(") + field.name + QStringLiteral(" AS VARCHAR(32000)) AS BLOB) AS ")
                                           + field.name
                                     : quoteIdentifier(family, field.name);
        const QString parameter = scriptParameter(array ? column : field.name);
        columns << column;
        values << parameter;
        assignments << column + QLatin1Char('=') + parameter;
        const QString condition = QLatin1Char('(') + column + QLatin1Char('=') + parameter + QLatin1Char(')');
        allConditions << condition;
        if (field.primaryKey)
            keyConditions << condition;
    }
    const QString name = quoteIdentifier(family, table);
    // The conditions are joined by AND without spaces: with keys a and b this gives
    // (`a`=:a)AND(`b`=:b). If no field is a key, every field is compared.
    const QString where = (keyConditions.isEmpty() ? allConditions : keyConditions).join(QStringLiteral("AND"));
    QString statement;
    switch (kind) {
    case ScriptKind::SelectFirebird:
    case ScriptKind::Select:
        statement = QStringLiteral("SELECT ") + columns.join(QStringLiteral(",")) + QStringLiteral(" FROM ") + name;
        break;
    case ScriptKind::Insert:
        statement = QStringLiteral("INSERT INTO ") + name + QStringLiteral(" (") + columns.join(QStringLiteral(","))
                    + QStringLiteral(") VALUES (") + values.join(QStringLiteral(",")) + QLatin1Char(')');
        break;
    case ScriptKind::Update:
        statement = QStringLiteral("UPDATE ") + name + QStringLiteral(" SET ") + assignments.join(QStringLiteral(","))
                    + QStringLiteral(" WHERE ") + where;
        break;
    case ScriptKind::Delete:
        statement = QStringLiteral("DELETE FROM ") + name + QStringLiteral(" WHERE ") + where;
        break;
    }
    // All kinds, including Select, are wrapped at column 70.
    return wrapGeneratedScript(statement);
}

QString viewSelectScript(Family family, const QString &view, const QStringList &columns)
{
    if (columns.isEmpty())
        return {};
    QStringList quoted;
    for (const QString &column : columns)
        quoted << quoteIdentifier(family, column);
    return wrapGeneratedScript(QStringLiteral("SELECT ") + quoted.join(QLatin1Char(',')) + QStringLiteral(" FROM ")
                               + quoteIdentifier(family, view));
}

} // namespace sql
