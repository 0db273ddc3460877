#include "db/SqlUpdateResolver.h"

#include "db/Driver.h"
#include "db/RowSink.h"
#include "sql/CatalogueStatements.h"
#include "sql/Quoting.h"

namespace db {

namespace {
QString columnName(const FieldDef &f)
{
    return f.originalName.isEmpty() ? f.name : f.originalName;
}

bool sameValue(const QVariant &a, const QVariant &b)
{
    const bool nullA = !a.isValid() || a.isNull();
    const bool nullB = !b.isValid() || b.isNull();
    if (nullA || nullB)
        return nullA == nullB;
    return a == b;
}

// Whether the value read for a field, bound back, compares equal to what the table holds:
// not for floating-point columns (their text form need not give the same number; SQLite keeps
// a decimal with a fraction as one) nor for MySQL's JSON type (a text compared with it is
// taken as a JSON string).
bool comparable(const FieldDef &f, Family family)
{
    constexpr int MySqlJsonType = 245;
    if (f.type == FieldType::Float || (f.type == FieldType::Decimal && family == Family::SQLite))
        return false;
    return !(family == Family::MySQL && f.nativeType == MySqlJsonType);
}

// Compares a column with a bound value, NULL matching NULL.
QLatin1String nullSafeMatch(Family family)
{
    switch (family) {
    case Family::MySQL:
        return QLatin1String(" <=> ?");
    case Family::SQLite:
        return QLatin1String(" IS ?");
    default:
        return QLatin1String(" IS NOT DISTINCT FROM ?");
    }
}
// Collects the first column of a result as text.
class FirstColumn : public RowSink {
public:
    QStringList texts;
    void setFields(const QList<FieldDef> &) override {}
    void addRow(const char *const *cells, const unsigned long *lengths) override
    {
        if (cells[0])
            texts.append(QString::fromUtf8(cells[0], static_cast<qsizetype>(lengths[0])));
    }
};
} // namespace

SqlUpdateResolver::SqlUpdateResolver(Connection *connection, QList<FieldDef> fields, QString table, QString schema)
    : m_connection(connection), m_fields(std::move(fields)), m_table(std::move(table)), m_schema(std::move(schema))
{
    bool anyOrigin = false;
    for (const FieldDef &f : m_fields)
        anyOrigin = anyOrigin || !f.originalTable.isEmpty();

    if (m_table.isEmpty()) {
        for (const FieldDef &f : m_fields)
            if (!f.originalTable.isEmpty()) {
                m_table = f.originalTable;
                m_schema = f.schema;
                break;
            }
    }
    for (int i = 0; i < m_fields.size(); ++i) {
        const FieldDef &f = m_fields[i];
        // Expressions and columns of other tables of a join are not written.
        const bool fromTable = anyOrigin ? f.originalTable.compare(m_table, Qt::CaseInsensitive) == 0
                                               && !f.originalName.isEmpty()
                                         : !f.readOnly;
        if (fromTable)
            m_columns.append(i);
    }
    for (const int i : m_columns)
        if (m_fields[i].primaryKey)
            m_keys.append(i);
    if (m_keys.isEmpty()) {
        for (const int i : m_columns)
            if (m_fields[i].uniqueKey)
                m_keys.append(i);
        m_keyedByUnique = !m_keys.isEmpty();
    }
    for (const int i : m_columns)
        if (comparable(m_fields[i], family()))
            m_allKeys.append(i);
    if (m_allKeys.isEmpty())
        m_allKeys = m_columns;
    if (m_keys.isEmpty()) {
        m_keyedByAll = true;
        m_keys = m_allKeys;
    }
}

bool SqlUpdateResolver::writes(int field) const
{
    return m_columns.contains(field);
}

const QList<int> &SqlUpdateResolver::keysFor(const Change &change, bool *byAll) const
{
    *byAll = m_keyedByAll;
    if (m_keyedByUnique) {
        for (const int i : m_keys) {
            const QVariant old = i < change.oldValues.size() ? change.oldValues[i] : QVariant();
            if (!old.isValid() || old.isNull()) {
                *byAll = true;
                return m_allKeys;
            }
        }
    }
    return m_keys;
}

Family SqlUpdateResolver::family() const
{
    return m_connection ? m_connection->family() : Family::Unknown;
}

QString SqlUpdateResolver::quote(const QString &name) const
{
    return sql::quoteIdentifier(family(), name);
}

QString SqlUpdateResolver::qualifiedTable() const
{
    if (m_table.isEmpty() || m_columns.isEmpty())
        throw SqlException(QStringLiteral("Cannot write the changes: the result names no table"));
    return m_schema.isEmpty() ? quote(m_table) : quote(m_schema) + QLatin1Char('.') + quote(m_table);
}

QString SqlUpdateResolver::whereClause(const Change &change, const QList<int> &guarded, QList<QVariant> &values) const
{
    bool byAll = false;
    const QList<int> &keys = keysFor(change, &byAll);
    QStringList terms;
    for (const int i : keys) {
        const QVariant old = i < change.oldValues.size() ? change.oldValues[i] : QVariant();
        const QString name = quote(columnName(m_fields[i]));
        if (!old.isValid() || old.isNull()) {
            terms.append(name + QLatin1String(" IS NULL"));
        } else {
            terms.append(name + QLatin1String(" = ?"));
            values.append(old);
        }
    }
    const Family family = this->family();
    for (const int i : guarded) {
        if (keys.contains(i) || !comparable(m_fields[i], family) || !written(i))
            continue;
        terms.append(quote(columnName(m_fields[i])) + nullSafeMatch(family));
        values.append(i < change.oldValues.size() ? change.oldValues[i] : QVariant());
    }
    const QString condition = terms.join(QLatin1String(" AND "));
    // Without a key a row may have twins; change only one of them.
    if (byAll && family == Family::MySQL)
        return QLatin1String(" WHERE ") + condition + QLatin1String(" LIMIT 1");
    if (byAll && family == Family::SQLite)
        return QLatin1String(" WHERE rowid IN (SELECT rowid FROM ") + qualifiedTable() + QLatin1String(" WHERE ")
            + condition + QLatin1String(" LIMIT 1)");
    return QLatin1String(" WHERE ") + condition;
}

void SqlUpdateResolver::loadGeneratedColumns()
{
    if (m_generatedLoaded || family() != Family::MySQL || m_table.isEmpty())
        return;
    const auto literal = [this](const QString &text) {
        return QLatin1Char('\'') + m_connection->escapeString(text) + QLatin1Char('\'');
    };
    FirstColumn names;
    m_connection->driver()->query(sql::generatedColumnsStatement(m_schema, m_table, literal), names);
    for (const int i : m_columns)
        if (names.texts.contains(columnName(m_fields[i]), Qt::CaseInsensitive))
            m_generated.append(i);
    m_generatedLoaded = true;
    // Nor do they find a row: the value read goes stale once a column they follow is written.
    QList<int> found;
    for (const int i : m_allKeys)
        if (written(i))
            found.append(i);
    if (!found.isEmpty()) {
        if (m_keyedByAll)
            m_keys = found;
        m_allKeys = found;
    }
}

bool SqlUpdateResolver::written(int field) const
{
    return !m_generated.contains(field);
}

SqlUpdateResolver::Statement SqlUpdateResolver::statementFor(const Change &change) const
{
    Statement st;
    const QString table = qualifiedTable();
    switch (change.kind) {
    case Kind::Insert: {
        QStringList names;
        QStringList marks;
        for (const int i : m_columns) {
            if (!written(i))
                continue;
            const FieldDef &f = m_fields[i];
            const QVariant v = i < change.newValues.size() ? change.newValues[i] : QVariant();
            const bool isNull = !v.isValid() || v.isNull();
            // Leave these to the server: a generated id, or a default instead of a NULL it refuses.
            if (isNull && (f.autoIncrement || !f.nullable))
                continue;
            names.append(quote(columnName(f)));
            marks.append(QStringLiteral("?"));
            st.values.append(v);
        }
        if (names.isEmpty()) {
            st.sql = m_connection && m_connection->family() == Family::MySQL
                ? QLatin1String("INSERT INTO ") + table + QLatin1String(" () VALUES ()")
                : QLatin1String("INSERT INTO ") + table + QLatin1String(" DEFAULT VALUES");
        } else {
            st.sql = QLatin1String("INSERT INTO ") + table + QLatin1String(" (") + names.join(QLatin1Char(','))
                + QLatin1String(") VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
        }
        break;
    }
    case Kind::Update: {
        QStringList sets;
        QList<int> changed;
        for (const int i : m_columns) {
            const QVariant now = i < change.newValues.size() ? change.newValues[i] : QVariant();
            const QVariant old = i < change.oldValues.size() ? change.oldValues[i] : QVariant();
            if (sameValue(now, old) || !written(i))
                continue;
            sets.append(quote(columnName(m_fields[i])) + QLatin1String(" = ?"));
            st.values.append(now);
            changed.append(i);
        }
        if (sets.isEmpty())
            return {};
        // The row must still hold what was read in the columns written: a change someone else
        // made to them meanwhile is not overwritten but reported. Other columns may differ.
        st.sql = QLatin1String("UPDATE ") + table + QLatin1String(" SET ") + sets.join(QLatin1Char(','))
            + whereClause(change, changed, st.values);
        break;
    }
    case Kind::Delete:
        // The row must still be the one that was read, in every column.
        st.sql = QLatin1String("DELETE FROM ") + table + whereClause(change, m_columns, st.values);
        break;
    }
    return st;
}

QList<qint64> SqlUpdateResolver::apply(const QList<Change> &changes)
{
    if (!m_connection || !m_connection->driver() || !m_connection->connected())
        throw SqlException(QStringLiteral("Not connected"));
    loadGeneratedColumns();
    // Build every statement first: a change that cannot be written fails before anything runs.
    QList<Statement> statements;
    for (const Change &c : changes)
        statements.append(statementFor(c));

    Driver *driver = m_connection->driver();
    bool generates = false;
    for (const int i : m_columns)
        generates = generates || m_fields[i].autoIncrement;

    QList<qint64> ids;
    driver->startTransaction();
    try {
        for (int n = 0; n < statements.size(); ++n) {
            const Statement &st = statements[n];
            if (st.sql.isEmpty()) {
                ids.append(0);
                continue;
            }
            m_connection->log().add(st.sql);
            driver->executeBound(st.sql, st.values);
            // Every driver counts the rows an UPDATE matched (MySQL through CLIENT_FOUND_ROWS),
            // so exactly one row must have been found.
            const qint64 found = driver->rowsAffected();
            if (changes[n].kind != Kind::Insert && found == 0)
                throw SqlException(QStringLiteral(
                    "The row to change was not found: it was changed or deleted by someone else"));
            if (changes[n].kind != Kind::Insert && found > 1)
                throw SqlException(QStringLiteral("The change would have written %1 rows instead of one: "
                                                  "the result does not hold all key columns of its table")
                                       .arg(found));
            ids.append(changes[n].kind == Kind::Insert && generates ? driver->lastInsertId() : 0);
        }
        driver->commit();
    } catch (...) {
        try {
            driver->rollback();
        } catch (...) {
            // The first failure is the one worth reporting.
        }
        throw;
    }
    return ids;
}

} // namespace db
