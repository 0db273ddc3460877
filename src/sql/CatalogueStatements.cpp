/*
 * Builds the SQL text of catalogue queries and runs nothing: information_schema lookups of
 * schemas, tables, views, routines, triggers, events, collations and columns, the mysql.user list,
 * and column listings for SQLite, PostgreSQL and Firebird. Caller-supplied names enter the
 * statements only through sameName, sameAsCurrentDatabase, quoteIdentifier, quoteStandardLiteral
 * or the literal callable. inDatabase supplies the leading WHERE on a schema column, so callers
 * continue with AND or ORDER BY. The quoted aliases set the column names of each result, so
 * renaming one changes what the result carries.
 */
#include "sql/CatalogueStatements.h"

#include "sql/ExactNames.h"

namespace sql {

namespace {

// The size of a column: its character length or numeric precision, and for time types the
// fractional-second precision, so that DATETIME(3) read and written back stays DATETIME(3).
QString numericPrecision(bool withTimePrecision)
{
    // ifnull keeps numeric precision first; only when it is NULL does a positive
    // DATETIME_PRECISION take its place, so DATETIME(3) reports 3 and plain DATETIME reports NULL
    // rather than 0.
    return withTimePrecision
               ? QStringLiteral("ifnull(NUMERIC_PRECISION,if(DATETIME_PRECISION > 0,DATETIME_PRECISION,NULL))")
               : QStringLiteral("NUMERIC_PRECISION");
}

QString inDatabase(const QString &column, const QString &database, const QuoteLiteral &literal)
{
    // Begins with " WHERE ", so it goes straight after the FROM clause and each caller continues
    // with AND or ORDER BY.
    return QStringLiteral(" WHERE ") + sameName(column, database, literal);
}

} // namespace

QString collationsStatement()
{
    return QStringLiteral("select * from information_schema.collations");
}

QString databasesStatement()
{
    // Each schema row carries a constant 0 under the MARCADO alias, in schema-name order.
    return QStringLiteral("SELECT SCHEMA_NAME,0 \"MARCADO\" FROM INFORMATION_SCHEMA.SCHEMATA ORDER BY SCHEMA_NAME");
}

QString tablesStatement(const QString &database, const QuoteLiteral &literal)
{
    // Size is data plus index bytes integer-divided by 1024 and written as text with " KB", so
    // 1536 bytes reads "1 KB"; the three times are cast to char so they come back as text. Only
    // rows whose table_type is not 'VIEW' remain.
    return QStringLiteral("SELECT table_name \"nome_tabela\",engine,table_rows \"numero_linhas\",concat(cast(((data_length+index_length) div 1024) as char),' KB') \"tamanho\",auto_increment,cast(create_time as char) \"create_time\",cast(update_time as char) \"update_time\",cast(check_time as char) \"check_time\",table_collation,table_comment,create_options,checksum FROM information_schema.tables")
           + inDatabase(QStringLiteral("table_schema"), database, literal)
           + QStringLiteral(" AND table_type <> 'VIEW' ORDER BY table_name");
}

QString viewsStatement(const QString &database, const QuoteLiteral &literal)
{
    // The same schema filter as the table list, keeping only rows whose type is 'VIEW'.
    return QStringLiteral("SELECT table_name \"nome_tabela\" FROM information_schema.tables")
           + inDatabase(QStringLiteral("table_schema"), database, literal)
           + QStringLiteral(" AND table_type = 'VIEW' ORDER BY table_name");
}

QString routinesStatement(const QString &database, const QuoteLiteral &literal)
{
    return QStringLiteral("SELECT routine_name as nome,routine_type as tipo,DTD_IDENTIFIER \"tipo_retorno\", ROUTINE_COMMENT \"comentario\" FROM information_schema.routines")
           + inDatabase(QStringLiteral("routine_schema"), database, literal)
           + QStringLiteral(" ORDER BY routine_name");
}

QString triggersStatement(const QString &database, const QuoteLiteral &literal)
{
    // The server reads the triggers of one database only when EVENT_OBJECT_SCHEMA names it;
    // on TRIGGER_SCHEMA alone it opens every table of every database.
    return QStringLiteral("select trigger_name as nome,action_timing,event_manipulation,event_object_table,action_order from information_schema.triggers")
           + inDatabase(QStringLiteral("event_object_schema"), database, literal)
           + QStringLiteral(" AND ") + sameName(QStringLiteral("trigger_schema"), database, literal)
           + QStringLiteral(" ORDER BY trigger_name");
}

QString eventsStatement(const QString &database, const QuoteLiteral &literal)
{
    return QStringLiteral("select event_name as nome,event_type,execute_at,interval_value,interval_field,starts,ends,status,on_completion,created,last_altered,last_executed,event_comment as comentario from information_schema.events")
           + inDatabase(QStringLiteral("event_schema"), database, literal)
           + QStringLiteral(" ORDER BY event_name");
}

QString usersStatement()
{
    // The user and password columns come first under their aliases, followed by every mysql.user
    // column; sorting by user then host keeps one user's hosts together.
    return QStringLiteral("select u.user as nome,u.password as senha,u.* from mysql.user as u ORDER BY u.User, u.Host");
}

QString tableFieldsStatement(const QString &database, const QString &table, bool withTimePrecision,
                             const QuoteLiteral &literal)
{
    // When CHARACTER_MAXIMUM_LENGTH is NULL the size is the precision expression; when it is set,
    // the listed types get NULL and the rest keep their length. A scale of 0 becomes ''. The
    // attribute column takes the first of unsigned zerofill, unsigned or binary found in
    // column_type, else the value list inside a leading set( or enum(: "enum('a','b')" becomes
    // "'a','b'", SUBSTRING dropping the prefix and the closing parenthesis.
    return QStringLiteral("SELECT  COLUMN_NAME \"nome_campo\", data_type \"tipo_campo\",if(CHARACTER_MAXIMUM_LENGTH IS NULL,")
           + numericPrecision(withTimePrecision)
           + QStringLiteral(",if(data_type in ('date','time','timestamp','datetime','year','tinyblob','blob','mediumblob','longblob','tinytext','text','mediumtext','longtext','geometry','point','linestring','polygon','multipoint','multilinestring','multipolygon','geometrycollection','boolean','serial','enum','set'),NULL,CHARACTER_MAXIMUM_LENGTH)) \"tamanho\", if(NUMERIC_SCALE = 0,'',NUMERIC_SCALE) \"decimal\", COLLATION_NAME \"collation\",if(locate('unsigned zerofill',column_type)>0, 'unsigned zerofill',if(locate('unsigned',column_type)>0, 'unsigned',if(locate('binary',column_type)>0, 'binary', if(locate('set(',column_type)=1, SUBSTRING(column_type,5,LENGTH(column_type)-5) , if(locate('enum(',column_type)=1, SUBSTRING(column_type,6,LENGTH(column_type)-6), ''))))) as \"atributos\", IS_NULLABLE \"aceita_nulo\",COLUMN_DEFAULT \"valor_padrao\",extra,COLUMN_COMMENT \"comentario\",column_key \"chave\",PRIVILEGES \"privilegios\" FROM INFORMATION_SCHEMA.COLUMNS WHERE ")
           + sameName(QStringLiteral("table_name"), table, literal) + QStringLiteral(" AND ")
           + sameName(QStringLiteral("table_schema"), database, literal);
}

QString viewFieldsStatement(const QString &database, const QString &view, bool withTimePrecision,
                            const QuoteLiteral &literal)
{
    // The table query applied to a view, with three differences: size and decimal are cast to
    // CHAR(2500), the listed types get '' instead of NULL, and there is no extra column.
    return QStringLiteral("SELECT  COLUMN_NAME \"nome_campo\", data_type \"tipo_campo\",CAST(if(CHARACTER_MAXIMUM_LENGTH IS NULL,")
           + numericPrecision(withTimePrecision)
           + QStringLiteral(",if(data_type in ('date','time','timestamp','datetime','year','tinyblob','blob','mediumblob','longblob','tinytext','text','mediumtext','longtext','geometry','point','linestring','polygon','multipoint','multilinestring','multipolygon','geometrycollection','boolean','serial','set','enum'),'',CHARACTER_MAXIMUM_LENGTH)) AS CHAR(2500)) \"tamanho\", CAST(if(NUMERIC_SCALE = 0,'',NUMERIC_SCALE) AS CHAR(2500)) \"decimal\", COLLATION_NAME \"collation\",if(locate('unsigned zerofill',column_type)>0, 'unsigned zerofill',if(locate('unsigned',column_type)>0, 'unsigned',if(locate('binary',column_type)>0, 'binary', if(locate('set(',column_type)=1, SUBSTRING(column_type,5,LENGTH(column_type)-5) , if(locate('enum(',column_type)=1, SUBSTRING(column_type,6,LENGTH(column_type)-6), ''))))) as \"atributos\", IS_NULLABLE \"aceita_nulo\",COLUMN_DEFAULT \"valor_padrao\",COLUMN_COMMENT \"comentario\",column_key \"chave\",PRIVILEGES \"privilegios\" FROM INFORMATION_SCHEMA.COLUMNS WHERE ")
           + sameName(QStringLiteral("table_name"), view, literal) + QStringLiteral(" AND ")
           + sameName(QStringLiteral("table_schema"), database, literal);
}

QString mysqlColumnsStatement(const QString &table, const QuoteLiteral &literal)
{
    // Reads the current database rather than a named one, multiplies the character length by 4,
    // and returns rows in column definition order.
    return QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE, CHARACTER_MAXIMUM_LENGTH * 4, "
                          "NUMERIC_PRECISION, NUMERIC_SCALE FROM information_schema.COLUMNS "
                          "WHERE ")
           + sameAsCurrentDatabase(QStringLiteral("TABLE_SCHEMA")) + QStringLiteral(" AND ")
           + sameName(QStringLiteral("TABLE_NAME"), table, literal) + QStringLiteral(" ORDER BY ORDINAL_POSITION");
}

QString sqliteColumnsStatement(const QString &table)
{
    return QStringLiteral("PRAGMA table_info(") + quoteIdentifier(Family::SQLite, table) + u')';
}

QString postgresColumnsStatement(const QString &table, const QuoteLiteral &literal)
{
    // Filters on current_schema() rather than a named schema and reports udt_name as the type; the
    // table name goes through the literal callable.
    return QStringLiteral("SELECT column_name, udt_name, character_maximum_length, "
                          "numeric_precision, numeric_scale FROM information_schema.columns "
                          "WHERE table_schema = current_schema() AND table_name = ")
           + literal(table) + QStringLiteral(" ORDER BY ordinal_position");
}

QString firebirdColumnsStatement(const QString &table)
{
    // Joins each field of the relation to its RDB$FIELDS row by RDB$FIELD_SOURCE and turns the
    // type codes into names inside the statement; the size is a character length, a BLOB length
    // times 10 or a precision, and the decimal column is the stored scale negated, or 0 or NULL by
    // sub-type. DISTINCT removes repeated rows, and rows follow RDB$FIELD_POSITION.
    return QStringLiteral(
               "SELECT DISTINCT r.RDB$FIELD_NAME AS nome_campo,CASE f.RDB$FIELD_TYPE WHEN 261 THEN 'BLOB' "
               "WHEN 14 THEN 'CHAR' WHEN 40 THEN 'CSTRING' WHEN 11 THEN 'D_FLOAT' WHEN 27 THEN 'DOUBLE "
               "PRECISION' WHEN 10 THEN 'FLOAT' WHEN 16 THEN CASE WHEN (f.RDB$FIELD_SUB_TYPE = 2) THEN "
               "'DECIMAL' WHEN (f.RDB$FIELD_SUB_TYPE = 1) THEN 'NUMERIC' WHEN (f.RDB$FIELD_SUB_TYPE = 0) AND "
               "(f.RDB$FIELD_SCALE <= 0) THEN 'BIGINT' WHEN (f.RDB$FIELD_SUB_TYPE = 0) AND "
               "(f.RDB$FIELD_SCALE > 0) THEN 'NUMERIC' END WHEN 8 THEN 'INTEGER' WHEN 9 THEN 'QUAD' WHEN 7 "
               "THEN 'SMALLINT' WHEN 12 THEN 'DATE' WHEN 13 THEN 'TIME' WHEN 35 THEN 'TIMESTAMP' WHEN 37 "
               "THEN 'VARCHAR' ELSE 'UNKNOWN' END AS tipo_campo, CASE f.RDB$FIELD_TYPE WHEN 37 THEN "
               "f.RDB$CHARACTER_LENGTH WHEN 14 THEN f.RDB$CHARACTER_LENGTH WHEN 261 THEN "
               "f.RDB$FIELD_LENGTH*10 WHEN 16 THEN CASE WHEN (f.RDB$FIELD_SUB_TYPE = 0) AND "
               "(f.RDB$FIELD_SCALE <= 0) THEN NULL ELSE f.RDB$FIELD_PRECISION END END AS tamanho, CASE WHEN "
               "(f.RDB$FIELD_TYPE = 16) AND (f.RDB$FIELD_SCALE = 0) AND (f.RDB$FIELD_SUB_TYPE >= 1) THEN 0 "
               "WHEN (f.RDB$FIELD_TYPE = 16) AND (f.RDB$FIELD_SCALE = 0) AND (f.RDB$FIELD_SUB_TYPE = 0) "
               "THEN NULL WHEN (f.RDB$FIELD_TYPE <> 16) THEN NULL ELSE f.RDB$FIELD_SCALE*-1 END AS "
               "\"DECIMAL\" FROM RDB$RELATION_FIELDS r LEFT JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = "
               "r.RDB$FIELD_SOURCE WHERE r.RDB$RELATION_NAME=")
           + quoteStandardLiteral(table) + QStringLiteral(" ORDER BY r.RDB$FIELD_POSITION");
}

QString completionTablesStatement(const QString &database, const QuoteLiteral &literal)
{
    // Names only, with the same schema filter as the table list but no type filter, so views are
    // included.
    return QStringLiteral("SELECT table_name FROM information_schema.tables")
           + inDatabase(QStringLiteral("table_schema"), database, literal) + QStringLiteral(" ORDER BY table_name");
}

QString generatedColumnsStatement(const QString &database, const QString &table, const QuoteLiteral &literal)
{
    // MariaDB before 10.2 says VIRTUAL or PERSISTENT; later servers say ... GENERATED.
    const QString schema = QStringLiteral("table_schema");
    // An empty database name filters on the current database instead; extra is matched by LIKE for
    // the newer wording and exactly for the two older words.
    return QStringLiteral("SELECT column_name FROM information_schema.columns WHERE ")
           + (database.isEmpty() ? sameAsCurrentDatabase(schema) : sameName(schema, database, literal))
           + QStringLiteral(" AND ") + sameName(QStringLiteral("table_name"), table, literal)
           + QStringLiteral(" AND (extra LIKE '%GENERATED%' OR extra IN ('VIRTUAL', 'PERSISTENT'))");
}

} // namespace sql
