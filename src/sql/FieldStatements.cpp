/*
 * Builds the DDL text that adds or changes one table column, for MySQL/MariaDB and for Firebird,
 * from the field editor's values, and the catalogue queries that read one column's details back.
 * The MySQL path assembles one ALTER TABLE clause piece by piece. mysqlFieldStatement compares
 * that clause with a reference text so that an unchanged edit yields nothing. The Firebird path
 * chooses a new-field or an edited-field builder; each one fills an auto-increment block that
 * firebirdFieldStatements appends after the statements. Every piece joins lines with CR LF, and
 * MySQL values pass through the literal function the caller supplies.
 */
#include "sql/FieldStatements.h"

#include "sql/DefaultValues.h"
#include "sql/ExactNames.h"

#include <QRegularExpression>
#include <QStringList>
#include <stdexcept>

namespace sql {

namespace {

const QString CRLF = QStringLiteral("\r\n");

// An empty text and "0" both count as unset, so a size or decimals control left at 0 writes
// nothing. For example, size "10" with decimals "0" gives "(10)".
bool isSet(const QString &value)
{
    return !value.isEmpty() && value != QLatin1String("0");
}

// Matches the whole text only: "CURRENT_TIMESTAMP" and "CURRENT_TIMESTAMP(6)" match, but
// "current_timestamp" and "CURRENT_TIMESTAMP()" do not, because the pattern is case-sensitive and
// needs a digit inside the parentheses.
bool isCurrentTimestamp(const QString &text)
{
    static const QRegularExpression now(QStringLiteral("^CURRENT_TIMESTAMP(\\(\\d+\\))?$"));
    return now.match(text).hasMatch();
}

QString q(const QString &name)
{
    return quoteMySqlName(name);
}

// "(size[,decimals])" when the size applies; DOUBLE takes a size only together with decimals.
QString mysqlSize(const MySqlField &f)
{
    // The size is left out when its control is disabled or holds an unset value. So after a type
    // change to a type that takes no size, the old size is not written.
    if (!f.sizeEnabled || !isSet(f.size))
        return {};
    // Only the lower-cased type name is compared. Size "8" with decimals "0" gives no size at all,
    // because DOUBLE takes none without decimals. Size "8" with decimals "3" gives "(8,3)".
    if (f.type.toLower() == QLatin1String("double"))
        return isSet(f.decimals) ? u'(' + f.size + u',' + f.decimals + u')' : QString();
    QString text = u'(' + f.size;
    if (f.decimalsEnabled && isSet(f.decimals))
        text += u',' + f.decimals;
    return text + u')';
}

QString onUpdateText(const MySqlField &f)
{
    // An explicit function wins. Otherwise, a default of "CURRENT_TIMESTAMP(3)" gives ON UPDATE
    // CURRENT_TIMESTAMP(3), and any other default, "0" for example, gives plain CURRENT_TIMESTAMP.
    if (!f.onUpdateFunction.isEmpty())
        return f.onUpdateFunction;
    return isCurrentTimestamp(f.defaultText) ? f.defaultText : QStringLiteral("CURRENT_TIMESTAMP");
}

QString mysqlDefault(const MySqlField &f, const QuoteLiteral &literal)
{
    // Auto-increment replaces the whole default part. When it is on, neither DEFAULT nor ON UPDATE
    // is written, even if those values are set.
    if (f.autoIncrementEnabled && f.autoIncrement)
        return QStringLiteral(" AUTO_INCREMENT");
    QString text;
    // Only one DEFAULT form is chosen, in this order of priority: a server expression as it
    // stands, then a forced string literal, then the DefaultValues rule applied to the type. An
    // empty defaultText with neither flag set writes no DEFAULT.
    if (f.defaultIsExpression)
        text = CRLF + QStringLiteral("  DEFAULT ") + f.defaultText;
    else if (f.defaultIsLiteral)
        text = CRLF + QStringLiteral("  DEFAULT ") + literal(f.defaultText);
    else if (!f.defaultText.isEmpty())
        text = CRLF + QStringLiteral("  DEFAULT ") + mysqlDefaultValue(f.defaultText, f.type, literal);
    // ON UPDATE starts its own indented line when no DEFAULT came before it. Otherwise it follows
    // the DEFAULT on the same line after a space.
    if (f.onUpdate)
        text += (text.isEmpty() ? CRLF + QStringLiteral("  ") : QStringLiteral(" ")) + QStringLiteral("ON UPDATE ")
                + onUpdateText(f);
    return text;
}

bool hasNoDefault(const QString &type)
{
    static const QStringList types = {
        QStringLiteral("tinytext"), QStringLiteral("text"), QStringLiteral("mediumtext"),
        QStringLiteral("longtext"), QStringLiteral("tinyblob"), QStringLiteral("blob"),
        QStringLiteral("mediumblob"), QStringLiteral("longblob")};
    // The comparison ignores case, so "TEXT" and "LongBlob" are both found in the list.
    return types.contains(type.toLower());
}

bool isOneOf(const QString &type, std::initializer_list<const char *> names)
{
    const QString lower = type.toLower();
    for (const char *name : names)
        if (lower == QLatin1String(name))
            return true;
    return false;
}

// What follows the type for what the editor does not show: the spatial reference system and
// the compression, each only where the (possibly changed) type takes it.
QString hiddenTypeAttributes(const MySqlField &f)
{
    QString text;
    // A REF_SYSTEM_ID is kept only while the current type is spatial. Changing the type to, say,
    // INT drops it without an error.
    if (!f.srid.isEmpty() && isSpatialType(f.type))
        text += QStringLiteral(" REF_SYSTEM_ID=") + f.srid;
    // COMPRESSED is written only for the text, blob, varchar and varbinary types. For any other
    // type the flag is ignored.
    if (f.compressed
        && isOneOf(f.type, {"tinyblob", "blob", "mediumblob", "longblob", "tinytext", "text", "mediumtext",
                            "longtext", "varchar", "varbinary"}))
        text += QStringLiteral(" COMPRESSED");
    return text;
}

// The column's CHECK condition, its references to the stored name following a rename.
QString checkClause(const MySqlField &f)
{
    if (f.check.isEmpty())
        return {};
    // Only exact occurrences of the quoted stored name are replaced. For example, `old` becomes
    // `new` after a rename, while an unquoted old in the condition stays as it is.
    QString condition = f.check;
    if (f.edit && f.name != f.storedName)
        condition.replace(q(f.storedName), q(f.name));
    return QStringLiteral(" CHECK (") + condition + u')';
}

} // namespace

bool isSpatialType(const QString &type)
{
    return isOneOf(type, {"geometry", "point", "linestring", "polygon", "multipoint", "multilinestring",
                          "multipolygon", "geometrycollection"});
}

QString mysqlFieldClause(const MySqlField &f, const QuoteLiteral &literal)
{
    // The output has this shape: ALTER TABLE head, column action, type with size, value list,
    // hidden attributes, attributes, then either generation or nullability, INVISIBLE, default,
    // comment, collation, CHECK, and finally the position. The editor compares this text as a
    // whole, so changing the order or the spacing makes every loaded field look changed.
    QString text = QStringLiteral("ALTER TABLE ") + q(f.table) + CRLF;
    if (f.edit)
        text += QStringLiteral("  CHANGE COLUMN ") + q(f.storedName) + u' ' + q(f.name);
    else
        text += QStringLiteral("  ADD COLUMN ") + q(f.name);
    // The type is upper-cased whatever its case in the editor, so "decimal" with size "10" and
    // decimals "2" gives DECIMAL(10,2).
    text += CRLF + QStringLiteral("  ") + f.type.toUpper();
    text += mysqlSize(f);
    if (f.valuesEnabled)
        text += u'(' + f.values + u')';
    text += hiddenTypeAttributes(f);
    if (f.attributesEnabled && !f.attributes.isEmpty())
        text += u' ' + f.attributes.toUpper();
    const bool generated = !f.generatedExpression.isEmpty();
    if (generated) {
        // The collation belongs to the type here: after AS (...) the server takes none.
        if (!f.collation.isEmpty())
            text += QStringLiteral(" COLLATE ") + quoteStandardLiteral(f.collation);
        // generatedKind is appended as it stands, for example VIRTUAL or PERSISTENT. Generated
        // columns get no NULL or NOT NULL and, further down, no default.
        text += QStringLiteral(" AS (") + f.generatedExpression + QStringLiteral(") ") + f.generatedKind;
    } else {
        text += f.acceptsNull ? QStringLiteral(" NULL") : QStringLiteral(" NOT NULL");
    }
    if (f.invisible)
        text += QStringLiteral(" INVISIBLE");
    if (!generated)
        text += mysqlDefault(f, literal);
    // A comment is written when it is non-empty, or when it differs from the stored one. An edit
    // that clears a stored comment therefore writes COMMENT with an empty literal.
    if (f.comment != f.storedComment || !f.comment.isEmpty())
        text += CRLF + QStringLiteral("  COMMENT ") + literal(f.comment) + u' ' + CRLF + u' ';
    if (!generated && !f.collation.isEmpty())
        text += QStringLiteral(" COLLATE ") + quoteStandardLiteral(f.collation) + CRLF + u' ';
    text += checkClause(f);
    // When atStart is false, AFTER is always written, even if after is empty.
    text += f.atStart ? QStringLiteral(" FIRST") : QStringLiteral(" AFTER ") + q(f.after);
    return text;
}

QString mysqlFieldStatement(const MySqlField &f, const QString &reference, const QuoteLiteral &literal)
{
    const QString text = mysqlFieldClause(f, literal);
    // A new column always gets its statement. Only edits are compared with reference and skipped
    // when they are unchanged.
    if (!f.edit)
        return text + u';';
    if (text == reference)
        return {};
    // A generated column has no default to drop.
    if (f.defaultText.isEmpty() && f.generatedExpression.isEmpty() && !hasNoDefault(f.type)
        && !hasNoDefault(f.storedType))
        return QStringLiteral("ALTER TABLE ") + q(f.table) + CRLF + QStringLiteral(" \tALTER ") + q(f.storedName)
               + QStringLiteral(" DROP DEFAULT; ") + CRLF + text + u';';
    return text + u';';
}

namespace {

QString fb(const QString &name)
{
    return quoteIdentifier(Family::Firebird, name);
}

// The position the field asks for: 1 at the start, else the entry's number plus 2.
int firebirdPosition(const FirebirdField &f)
{
    // For example, the entry "3-NAME" gives position 5, and the entry "0-ID" gives 2. An entry
    // without "-" is read whole, so " 4 " gives 6.
    if (f.atStart)
        return 1;
    bool ok = false;
    const int n = f.positionEntry.section(u'-', 0, 0).trimmed().toInt(&ok);
    if (!ok)
        throw std::invalid_argument("the position entry holds no number before its \"-\"");
    return n + 2;
}

QString firebirdPositionStatement(const FirebirdField &f)
{
    const int position = firebirdPosition(f);
    // No statement is written when the position is unchanged. The stored position is compared as
    // trimmed text, so "05" counts as different from 5.
    if (QString::number(position) == f.storedPosition.trimmed())
        return {};
    return QStringLiteral("ALTER TABLE ") + fb(f.table) + QStringLiteral(" ALTER COLUMN ") + fb(f.name) + CRLF
           + QStringLiteral(" POSITION ") + QString::number(position) + u';';
}

QString firebirdComment(const FirebirdField &f, const QString &comment)
{
    return QStringLiteral("COMMENT ON COLUMN ") + fb(f.table) + u'.' + fb(f.name) + QStringLiteral(" IS ") + CRLF
           + quoteStandardLiteral(comment) + u';';
}

QString firebirdAutoIncrement(const FirebirdField &f, const FirebirdAutoIncrement &a)
{
    // Nothing is written unless the auto-increment page is both visible and in use.
    if (!a.pageVisible || !a.use)
        return {};
    QString text = CRLF + CRLF;
    QString generator = a.existingGenerator;
    // A new generator is created, and it is set to its start value only when initialValue is above
    // 0. Otherwise the existing generator named on the page is used, and no CREATE is written.
    if (a.newGenerator) {
        text += QStringLiteral("CREATE GENERATOR ") + fb(a.generatorName) + u';' + CRLF + CRLF;
        if (a.initialValue > 0)
            text += QStringLiteral("SET GENERATOR ") + fb(a.generatorName) + QStringLiteral(" TO ")
                    + QString::number(a.initialValue) + u';' + CRLF + CRLF;
        generator = a.generatorName;
    }
    const QString g = fb(generator);
    const QString name = fb(f.name);
    // The terminator is switched to !! so that the semicolons inside the trigger body do not end
    // the CREATE TRIGGER statement early, and it is switched back afterwards. The trigger fills a
    // NULL field from the generator. For an explicit value above the generator's current value, it
    // moves the generator forward by the difference. For example, with the generator at 10 and NEW
    // value 15, it adds 5.
    if (a.createTrigger) {
        const QStringList lines = {
            QStringLiteral("SET TERM !! ;") + CRLF + QStringLiteral("CREATE TRIGGER ") + fb(a.triggerName)
                + QStringLiteral(" FOR ") + fb(f.table),
            QStringLiteral("ACTIVE BEFORE INSERT POSITION 0 "),
            QStringLiteral("AS "),
            QStringLiteral("DECLARE VARIABLE V_TEMP DECIMAL(18,0);"),
            QStringLiteral("BEGIN "),
            QStringLiteral("  IF (NEW.") + name + QStringLiteral(" IS NULL) THEN "),
            QStringLiteral("    NEW.") + name + QStringLiteral(" = GEN_ID(") + g + QStringLiteral(", 1);"),
            QStringLiteral("  ELSE "),
            QStringLiteral("  BEGIN "),
            QStringLiteral("    V_TEMP = GEN_ID(") + g + QStringLiteral(", 0);"),
            QStringLiteral("    IF (V_TEMP < NEW.") + name + QStringLiteral(") THEN "),
            QStringLiteral("      V_TEMP = GEN_ID(") + g + QStringLiteral(", NEW.") + name + QStringLiteral(" - V_TEMP);"),
            QStringLiteral("  END"),
            QStringLiteral("END!!"),
            QStringLiteral("SET TERM ; !!")};
        for (const QString &line : lines)
            text += line + CRLF;
        text += CRLF;
    }
    // The procedure returns the generator's next value, incremented by 1. It uses the same
    // generator as the trigger.
    if (a.createProcedure) {
        const QStringList lines = {
            QStringLiteral("SET TERM !! ;") + CRLF + QStringLiteral("CREATE PROCEDURE ") + fb(a.procedureName),
            QStringLiteral("RETURNS (NEW_VALUE INTEGER) "),
            QStringLiteral("AS "),
            QStringLiteral("BEGIN "),
            QStringLiteral("  NEW_VALUE = GEN_ID(") + g + QStringLiteral(", 1);"),
            QStringLiteral("END!!"),
            QStringLiteral("SET TERM ; !!")};
        for (const QString &line : lines)
            text += line + CRLF;
    }
    return text;
}

QString firebirdNewField(const FirebirdField &f, QString &block)
{
    QString text = QStringLiteral("ALTER TABLE ") + fb(f.table) + QStringLiteral(" ADD ") + CRLF + fb(f.name) + u' ';
    QString comment;
    switch (f.kind) {
    case FirebirdFieldKind::Basic:
        text += f.type;
        // For BLOB the size is used as the segment size, with sub type 1 for TEXT and 0 for any
        // other sub type. Array bounds, which other types take, are not added to a BLOB.
        if (f.type.toUpper() == QLatin1String("BLOB")) {
            text += (f.subType == QLatin1String("TEXT") ? QStringLiteral(" SUB_TYPE 1 SEGMENT SIZE ")
                                                        : QStringLiteral(" SUB_TYPE 0 SEGMENT SIZE "))
                    + f.size;
        } else {
            if (f.sizeEnabled && isSet(f.size)) {
                text += u'(' + f.size;
                if (f.decimalsEnabled && isSet(f.decimals))
                    text += u',' + f.decimals;
                text += u')';
            }
            text += f.arrayBounds.trimmed();
        }
        if (!f.characterSet.isEmpty())
            text += QStringLiteral(" CHARACTER SET ") + f.characterSet + CRLF;
        if (!f.defaultText.isEmpty())
            text += QStringLiteral(" DEFAULT ") + f.defaultText + CRLF;
        if (f.notNull)
            text += QStringLiteral(" NOT NULL") + CRLF;
        if (!f.check.isEmpty())
            text += QStringLiteral(" CHECK(") + f.check + u')' + CRLF;
        if (!f.collation.isEmpty())
            text += QStringLiteral(" COLLATE ") + f.collation + CRLF;
        // Only the fields of the chosen kind are read. A computed field writes no NOT NULL and
        // leaves block unchanged, so no auto-increment block is added for it.
        comment = f.comment;
        block = firebirdAutoIncrement(f, f.basicAutoIncrement);
        break;
    case FirebirdFieldKind::Domain:
        text += f.domain;
        if (!f.domainDefault.isEmpty())
            text += QStringLiteral(" DEFAULT ") + f.domainDefault + CRLF;
        if (f.notNull)
            text += QStringLiteral(" NOT NULL") + CRLF;
        if (!f.domainCheck.isEmpty())
            text += QStringLiteral(" CHECK(") + f.domainCheck + u')' + CRLF;
        comment = f.domainComment;
        block = firebirdAutoIncrement(f, f.domainAutoIncrement);
        break;
    case FirebirdFieldKind::Computed:
        if (!f.computedSource.isEmpty())
            text += QStringLiteral(" COMPUTED BY (") + f.computedSource + u')' + CRLF;
        comment = f.computedComment;
        break;
    }
    if (f.primaryKey)
        text += QStringLiteral(" PRIMARY KEY");
    // The position change and the comment need the column to exist, so they come after the ADD
    // statement.
    text += u';' + CRLF + CRLF + firebirdPositionStatement(f);
    if (!comment.isEmpty())
        text += CRLF + firebirdComment(f, comment);
    return text;
}

QString firebirdTemporaryColumn(const FirebirdField &f)
{
    // The temporary column is declared with the stored type and the domainDefault. CHAR and
    // VARCHAR get length 1, BLOB gets its stored sub type and segment size. Any other stored type
    // yields empty text, and no column is added.
    const QString head = QStringLiteral("ALTER TABLE ") + fb(f.table) + QStringLiteral(" ADD QOVA$$TEMP_COLUMN ") + CRLF
                         + f.storedType;
    static const QStringList plain = {QStringLiteral("SMALLINT"), QStringLiteral("INTEGER"),
                                      QStringLiteral("DOUBLE PRECISION"), QStringLiteral("DATE"),
                                      QStringLiteral("TIME"), QStringLiteral("TIMESTAMP")};
    if (plain.contains(f.storedType))
        return head + QStringLiteral(" DEFAULT ") + f.domainDefault + u';' + CRLF + CRLF;
    if (f.storedType == QLatin1String("CHAR") || f.storedType == QLatin1String("VARCHAR"))
        return head + QStringLiteral("(1) DEFAULT ") + f.domainDefault + u';' + CRLF + CRLF;
    if (f.storedType == QLatin1String("BLOB"))
        return head
               + (f.storedSubType == QLatin1String("TEXT") ? QStringLiteral(" SUB_TYPE 1 SEGMENT SIZE ")
                                                           : QStringLiteral(" SUB_TYPE 0 SEGMENT SIZE "))
               + f.storedSize + CRLF + QStringLiteral(" DEFAULT ") + f.domainDefault + u';' + CRLF + CRLF;
    return {};
}

QString firebirdEditedField(const FirebirdField &f, QString &block)
{
    const QString t = fb(f.table);
    const QString tableLiteral = quoteStandardLiteral(f.table);
    QString text;
    // The rename runs first. Every later statement, including the catalogue updates, then names
    // the field by its new name.
    if (f.name != f.storedName)
        text += QStringLiteral("ALTER TABLE ") + t + QStringLiteral(" ALTER ") + fb(f.storedName) + QStringLiteral(" TO ")
                + fb(f.name) + u';' + CRLF + CRLF;
    text += firebirdPositionStatement(f) + CRLF + CRLF;
    if (f.domainComment != f.storedDescription)
        text += CRLF + firebirdComment(f, f.domainComment) + CRLF + CRLF;
    // Nullability changes only when the stored flag says the opposite of the checkbox. A stored
    // value other than "0" or "1" never counts as a change.
    const bool nullability = (f.notNull && f.storedNotNull == QLatin1String("0"))
                             || (!f.notNull && f.storedNotNull == QLatin1String("1"));
    const bool domain = f.domain != f.storedDomain;
    // Domain and null flag are written by updating the field's row in RDB$RELATION_FIELDS
    // directly. When both change, a comma joins the two assignments into one SET.
    if (nullability || domain) {
        text += QStringLiteral("update RDB$RELATION_FIELDS set ") + CRLF;
        if (domain)
            text += QStringLiteral(" RDB$FIELD_SOURCE = ") + quoteStandardLiteral(f.domain)
                    + (nullability ? QStringLiteral(",") : QString());
        text += CRLF;
        if (nullability)
            text += (f.notNull ? QStringLiteral(" RDB$NULL_FLAG = 1 ") : QStringLiteral(" RDB$NULL_FLAG =  NULL ")) + CRLF;
        text += QStringLiteral("where (RDB$FIELD_NAME = ") + quoteStandardLiteral(f.name) + QStringLiteral(") and ")
                + CRLF + QStringLiteral(" (RDB$RELATION_NAME = ") + tableLiteral + QStringLiteral(");") + CRLF + CRLF;
    }
    // The new default is first set on the temporary column. Its compiled value and its source text
    // are then copied onto the field's catalogue row, and the column is dropped afterwards, so it
    // must exist while the UPDATE reads it.
    if (f.domainDefault != f.storedDefault) {
        text += firebirdTemporaryColumn(f);
        const QStringList lines = {
            QStringLiteral("UPDATE RDB$RELATION_FIELDS J1 "),
            QStringLiteral("SET "),
            QStringLiteral("J1.RDB$DEFAULT_VALUE  = "),
            QStringLiteral("  (SELECT J2.RDB$DEFAULT_VALUE "),
            QStringLiteral("  FROM RDB$RELATION_FIELDS J2 "),
            QStringLiteral("  WHERE (J2.RDB$RELATION_NAME = ") + tableLiteral + QStringLiteral(") AND "),
            QStringLiteral("  (J2.RDB$FIELD_NAME = 'QOVA$$TEMP_COLUMN')), "),
            QStringLiteral("J1.RDB$DEFAULT_SOURCE = "),
            QStringLiteral("  (SELECT J3.RDB$DEFAULT_SOURCE FROM RDB$RELATION_FIELDS J3 "),
            QStringLiteral("  WHERE (J3.RDB$RELATION_NAME = ") + tableLiteral + QStringLiteral(") AND "),
            QStringLiteral("  (J3.RDB$FIELD_NAME = 'QOVA$$TEMP_COLUMN')) "),
            QStringLiteral("WHERE (J1.RDB$RELATION_NAME = ") + tableLiteral + QStringLiteral(") AND "),
            QStringLiteral("  (J1.RDB$FIELD_NAME = ") + quoteStandardLiteral(f.name) + QStringLiteral(") "),
            QString()};
        text += lines.join(CRLF) + CRLF;
        text += QStringLiteral("ALTER TABLE ") + t + QStringLiteral(" DROP QOVA$$TEMP_COLUMN") + CRLF + CRLF;
    }
    // Edits always read the domain page's auto-increment values, whatever the field's kind.
    block = firebirdAutoIncrement(f, f.domainAutoIncrement);
    return text;
}

} // namespace

QString firebirdFieldStatements(const FirebirdField &field)
{
    QString block;
    // The auto-increment block is filled by the chosen builder. It is appended after every
    // statement, because a trigger needs the column to exist.
    const QString statements = field.edit ? firebirdEditedField(field, block) : firebirdNewField(field, block);
    return statements + block;
}

} // namespace sql

namespace sql {

namespace {

// "<schema column> ... AND <table column> ... AND <name column> = 'column'": the catalogue row of
// one column. Column names are the same whatever their case, schemas and tables are not.
QString oneColumnCondition(const char *schemaColumn, const char *tableColumn, const char *nameColumn,
                           const QString &database, const QString &table, const QString &column,
                           const QuoteLiteral &literal)
{
    // Schema and table go through sameName, while the column is compared with a plain "=", so the
    // column name matches in any case.
    return sameName(QLatin1String(schemaColumn), database, literal) + QStringLiteral(" AND ")
           + sameName(QLatin1String(tableColumn), table, literal) + QStringLiteral(" AND ")
           + QLatin1String(nameColumn) + QStringLiteral(" = ") + literal(column);
}

} // namespace

QString columnDetailsStatement(const QString &database, const QString &table, const QString &column,
                               const QuoteLiteral &literal)
{
    return QStringLiteral("SELECT * FROM INFORMATION_SCHEMA.COLUMNS WHERE ")
           + oneColumnCondition("TABLE_SCHEMA", "TABLE_NAME", "COLUMN_NAME", database, table, column, literal);
}

QString columnCheckStatement(const QString &database, const QString &table, const QString &column,
                             const QuoteLiteral &literal)
{
    // The constraint name is compared with the column name, which finds the CHECK that the server
    // names after the column.
    return QStringLiteral("SELECT * FROM INFORMATION_SCHEMA.CHECK_CONSTRAINTS WHERE ")
           + oneColumnCondition("CONSTRAINT_SCHEMA", "TABLE_NAME", "CONSTRAINT_NAME", database, table, column,
                                literal);
}

QString columnSridStatement(const QString &database, const QString &table, const QString &column,
                            const QuoteLiteral &literal)
{
    return QStringLiteral("SELECT SRID FROM INFORMATION_SCHEMA.GEOMETRY_COLUMNS WHERE ")
           + oneColumnCondition("G_TABLE_SCHEMA", "G_TABLE_NAME", "G_GEOMETRY_COLUMN", database, table, column,
                                literal);
}

} // namespace sql
