/*
 * Reads one column's catalogue row on serverConnection and turns its COLUMN_TYPE, EXTRA,
 * COLUMN_DEFAULT and GENERATION_EXPRESSION text into a ColumnDetails. The regex helpers in
 * columndetails pick the pieces out of that text. The column's CHECK condition and SRID come from
 * two more read-only queries, which run only when the server version checks pass. Every query goes
 * through the shared serverConnection in its current database, and query errors are not caught
 * here.
 */
#include "core/ColumnDetails.h"

#include "core/DataModule.h"
#include "core/MariaDbCatalogue.h"
#include "core/MariaDbDdl.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "sql/FieldStatements.h"

#include <QRegularExpression>

namespace columndetails {

QString displayWidth(const QString &columnType)
{
    // Anchored at the start: any letters, then int or integer, then a number in parentheses.
    // "bigint(20) unsigned" gives "20"; "decimal(10,2)" does not match, so captured(1) is empty.
    static const QRegularExpression width(QStringLiteral("^[a-z]*int(?:eger)?\\((\\d+)\\)"),
                                          QRegularExpression::CaseInsensitiveOption);
    return width.match(columnType).captured(1);
}

QString onUpdateFunction(const QString &extra)
{
    static const QRegularExpression onUpdate(QStringLiteral("on update current_timestamp(?:\\((\\d*)\\))?"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = onUpdate.match(extra);
    if (!m.hasMatch())
        return {};
    const QString precision = m.captured(1);
    // No digits, "()" and "(0)" all give plain CURRENT_TIMESTAMP; "on update current_timestamp(3)"
    // gives CURRENT_TIMESTAMP(3).
    return precision.isEmpty() || precision == QLatin1String("0")
               ? QStringLiteral("CURRENT_TIMESTAMP")
               : QStringLiteral("CURRENT_TIMESTAMP(%1)").arg(precision);
}

bool isExpressionDefault(const QString &columnDefault)
{
    // A default counts as an expression only when it is non-empty and is none of NULL, a quoted
    // literal, current_timestamp with an optional precision, or a signed number. So "uuid()" gives
    // true, while "'abc'", "-1.5e3" and "" give false. DotMatchesEverything lets a literal that
    // spans lines still match as one literal.
    static const QRegularExpression plain(
        QStringLiteral("^(NULL|'.*'|current_timestamp(\\(\\d*\\))?|[-+]?\\d+(\\.\\d*)?([eE][-+]?\\d+)?)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return !columnDefault.isEmpty() && !plain.match(columnDefault).hasMatch();
}

} // namespace columndetails

namespace {

// The condition of the column's own CHECK constraint ("" when it has none). Servers before
// 10.5.10 have no LEVEL: a constraint named like the column is taken as the column's.
QString columnCheck(const QString &table, const QString &column)
{
    db::Query query(serverConnection);
    query.setReadOnly(true);
    query.setSQL(sql::columnCheckStatement(serverConnection->database(), table, column, mysqlLiteral));
    query.open();
    const int level = query.fieldIndex(QStringLiteral("LEVEL"));
    const int clause = query.fieldIndex(QStringLiteral("CHECK_CLAUSE"));
    // With no CHECK_CLAUSE column nothing is returned. Without a LEVEL column the first row's
    // clause is taken; otherwise the first row whose LEVEL is Column is taken.
    for (int row = 0; row < query.rowCount() && clause >= 0; ++row)
        if (level < 0 || query.text(row, level).compare(QLatin1String("Column"), Qt::CaseInsensitive) == 0)
            return query.text(row, clause);
    return {};
}

QString columnSrid(const QString &table, const QString &column)
{
    db::Query query(serverConnection);
    query.setReadOnly(true);
    query.setSQL(sql::columnSridStatement(serverConnection->database(), table, column, mysqlLiteral));
    query.open();
    const QString srid = query.rowCount() > 0 ? query.text(0, 0) : QString();
    // An SRID of "0" is reported as none, so only a non-zero SRID reaches ColumnDetails.
    return srid == QLatin1String("0") ? QString() : srid;
}

} // namespace

ColumnDetails readMariaDbColumnDetails(const QString &table, const QString &column)
{
    ColumnDetails details;
    db::Query query(serverConnection);
    query.setReadOnly(true);
    query.setSQL(sql::columnDetailsStatement(serverConnection->database(), table, column, mysqlLiteral));
    query.open();
    // No catalogue row leaves found false and every other member at its default.
    if (query.rowCount() == 0)
        return details;
    // A field missing from the result reads as empty instead of failing.
    auto value = [&query](const char *field) {
        const int index = query.fieldIndex(QLatin1String(field));
        return index < 0 ? QString() : query.text(0, index);
    };
    details.found = true;
    details.columnType = value("COLUMN_TYPE");
    details.extra = value("EXTRA");
    details.onUpdateFunction = columndetails::onUpdateFunction(details.extra);
    const int defaultColumn = query.fieldIndex(QStringLiteral("COLUMN_DEFAULT"));
    // A NULL COLUMN_DEFAULT leaves defaultExpression empty and literalDefault false, the same
    // result as a server that does not report defaults as SQL.
    if (serverReportsDefaultsAsSql() && defaultColumn >= 0 && !query.value(0, defaultColumn).isNull()) {
        const QString columnDefault = query.text(0, defaultColumn);
        if (columndetails::isExpressionDefault(columnDefault))
            details.defaultExpression = columnDefault;
        // Set for any quoted default: "'abc'" gives true and leaves defaultExpression empty.
        details.literalDefault = columnDefault.startsWith(u'\'');
    }
    details.generationExpression = value("GENERATION_EXPRESSION");
    if (!details.generationExpression.isEmpty())
        details.generationKind = details.extra.section(u' ', 0, 0).toUpper();
    // Word boundaries keep INVISIBLE from matching inside a longer word of EXTRA.
    static const QRegularExpression invisible(QStringLiteral("\\bINVISIBLE\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    details.invisible = invisible.match(details.extra).hasMatch();
    details.compressed = details.columnType.contains(QLatin1String("COMPRESSED"), Qt::CaseInsensitive);
    // The CHECK and SRID queries run only on servers that pass the version checks, and SRID only
    // for a spatial DATA_TYPE; otherwise check and srid stay empty.
    if (serverIsMariaDbSince(100310))
        details.check = columnCheck(table, column);
    if (serverIsMariaDbSince(100102) && sql::isSpatialType(value("DATA_TYPE")))
        details.srid = columnSrid(table, column);
    return details;
}
