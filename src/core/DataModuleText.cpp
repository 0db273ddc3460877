// The text and list routines of the data module: letter case, line-break styles and the name
// lists that completion and the editors offer.
#include "core/DataModule.h"

#include "core/MariaDbDdl.h"
#include "db/Query.h"
#include "sql/CatalogueStatements.h"
#include "sql/NameLists.h"

#include <exception>

namespace {

// Accented letters whose case the routines change, besides ASCII a-z / A-Z.
constexpr char16_t AccentedLower[] = u"áâãàéêíóôõúüûçñ";
// Must stay position-aligned with AccentedLower, since each lower letter maps to the upper letter
// at the same index.
constexpr char16_t AccentedUpper[] = u"ÁÂÃÀÉÊÍÓÔÕÚÜÛÇÑ";
// Array length minus the trailing null terminator of the literal.
constexpr qsizetype AccentedCount = sizeof(AccentedLower) / sizeof(char16_t) - 1;

// ASCII letters shift by offset and the accented ones by a linear table scan; anything else, such
// as 'è' or 'ß', comes back unchanged.
QChar upperOf(QChar c)
{
    if (c >= u'a' && c <= u'z')
        return QChar(c.unicode() - u'a' + u'A');
    for (qsizetype i = 0; i < AccentedCount; ++i)
        if (c == QChar(AccentedLower[i]))
            return QChar(AccentedUpper[i]);
    return c;
}

// The mirror of upperOf over the same two tables.
QChar lowerOf(QChar c)
{
    if (c >= u'A' && c <= u'Z')
        return QChar(c.unicode() - u'A' + u'a');
    for (qsizetype i = 0; i < AccentedCount; ++i)
        if (c == QChar(AccentedUpper[i]))
            return QChar(AccentedLower[i]);
    return c;
}


// "name :TYPE" of completion: character sizes in the catalogue count bytes at four a
// character, so they are divided by four (halves to the even neighbour).
QString fieldWithType(const QString &name, const QString &catalogueType, qint64 size,
                      const QString &decimals)
{
    const QString type = catalogueType.toLower();
    const bool exact = type == u"decimal" || type == u"numeric";
    // Decimal and numeric sizes are precision and stay as they are, and sizes below 4 are
    // untouched. Otherwise 10 gives 2 (remainder 2, quotient even), 14 gives 4 (remainder 2,
    // quotient odd) and 11 gives 3 (remainder 3).
    if (!exact && size >= 4) {
        qint64 quotient = size / 4;
        const qint64 remainder = size % 4;
        if (remainder > 2 || (remainder == 2 && quotient % 2 == 1))
            ++quotient;
        size = quotient;
    }
    QString typed = type;
    // Only character and exact numeric types get a parenthesised size; every other type shows its
    // bare name.
    if (type == u"varchar" || type == u"char")
        typed += u'(' + QString::number(size) + u')';
    else if (exact)
        typed += u'(' + QString::number(size) + u',' + decimals + u')';
    return name.toLower() + QStringLiteral(" :") + typed.toUpper();
}

void listMySqlFields(QStringList &list, const QString &table, bool withType)
{
    // The query lives on the stack and is freed when the function returns, also after a throw.
    db::Query query(serverConnection);
    query.setReadOnly(true);
    query.setSQL(sql::mysqlColumnsStatement(table, mysqlLiteral));
    query.open();
    for (int row = 0; row < query.rowCount(); ++row) {
        const QString name = query.text(row, 0);
        if (!withType) {
            list.append(name);
            continue;
        }
        // When column 2 is null the size is read from column 3 instead.
        const qint64 size = query.isNull(row, 2) ? query.text(row, 3).toLongLong()
                                                 : query.text(row, 2).toLongLong();
        // Column 4 supplies the decimals text, which fieldWithType appends only for decimal and
        // numeric types.
        list.append(fieldWithType(name, query.text(row, 1), size, query.text(row, 4)));
    }
}

// SQLite keeps each column's type as its author declared it ("varchar(50)", "integer", or none).
void listSqliteFields(QStringList &list, const QString &table, bool withType)
{
    db::Query query(serverConnection);
    query.setReadOnly(true);
    query.setSQL(sql::sqliteColumnsStatement(table));
    query.open();
    // Columns are found by name here rather than by position.
    const int name = query.fieldIndex(QStringLiteral("name"));
    const int type = query.fieldIndex(QStringLiteral("type"));
    for (int row = 0; row < query.rowCount(); ++row) {
        if (withType)
            list.append(query.text(row, name).toLower() + QStringLiteral(" :")
                        + query.text(row, type).simplified().toUpper());
        else
            list.append(query.text(row, name));
    }
}

// Columns of a table in the connection's current schema; character sizes count characters.
void listPostgresFields(QStringList &list, const QString &table, bool withType)
{
    db::Query query(serverConnection);
    query.setReadOnly(true);
    // Table names are escaped on the live server connection before being put into the catalogue
    // statement.
    const auto literal = [](const QString &text) { return u'\'' + serverConnection->escapeString(text) + u'\''; };
    query.setSQL(sql::postgresColumnsStatement(table, literal));
    query.open();
    for (int row = 0; row < query.rowCount(); ++row) {
        const QString name = query.text(row, 0);
        if (!withType) {
            list.append(name);
            continue;
        }
        QString type = query.text(row, 1).toLower();
        // The catalogue's bpchar is shown as char so it matches the other families.
        if (type == u"bpchar")
            type = QStringLiteral("char");
        // A size or precision is appended only when the catalogue gives one; otherwise the bare
        // type name is shown.
        if ((type == u"varchar" || type == u"char") && !query.isNull(row, 2))
            type += u'(' + query.text(row, 2) + u')';
        else if (type == u"numeric" && !query.isNull(row, 3))
            type += u'(' + query.text(row, 3) + u',' + query.text(row, 4) + u')';
        list.append(name.toLower() + QStringLiteral(" :") + type.toUpper());
    }
}

void listFirebirdFields(QStringList &list, const QString &table, bool withType)
{
    db::Query query(serverConnection);
    query.setReadOnly(true);
    query.setSQL(sql::firebirdColumnsStatement(table));
    query.open();
    // Walked with the dataset cursor (first/eof/next) rather than by row index.
    for (query.first(); !query.eof(); query.next()) {
        // Firebird pads CHAR catalogue columns with blanks.
        const QString name = query.fieldText(QStringLiteral("nome_campo")).trimmed();
        if (!withType) {
            list.append(name);
            continue;
        }
        // Trimmed like the name, since the CHAR catalogue columns come back padded.
        QString type = query.fieldText(QStringLiteral("tipo_campo")).trimmed().toLower();
        const QString size = query.fieldText(QStringLiteral("tamanho"));
        if (type == u"varchar" || type == u"char")
            type += u'(' + size + u')';
        else if (type == u"decimal" || type == u"numeric")
            type += u'(' + size + u',' + query.fieldText(QStringLiteral("DECIMAL")) + u')';
        list.append(name.toLower() + QStringLiteral(" :") + type.toUpper());
    }
}

} // namespace

void DataModule::toUpperText(const QString &text, QString &result)
{
    QString out = text;
    for (QChar &c : out)
        c = upperOf(c);
    result = out;
}

void DataModule::toLowerText(const QString &text, QString &result)
{
    QString out = text;
    for (QChar &c : out)
        c = lowerOf(c);
    result = out;
}

void DataModule::toggleCase(const QString &text, QString &result)
{
    QString out = text;
    for (QChar &c : out) {
        const QChar upper = upperOf(c);
        // A character whose upper form differs was lower and becomes upper; otherwise it is
        // lowered. So "aB1" becomes "Ab1".
        c = upper != c ? upper : lowerOf(c);
    }
    result = out;
}

void DataModule::convertLineBreaks(const QString &text, int type, QString &result)
{
    const QString crlf = QStringLiteral("\r\n");
    const QString lf = QStringLiteral("\n");
    const QString cr = QStringLiteral("\r");
    QString out = text;
    switch (type) {
    case 0:
        // Everything is first folded to LF so that existing CR LF pairs do not become CR CR LF.
        // For example, "a\r\nb\rc" goes to "a\nb\nc" and then to "a\r\nb\r\nc".
        out.replace(crlf, lf).replace(cr, lf).replace(lf, crlf);
        break;
    case 1:
        out.replace(crlf, lf).replace(cr, lf);
        break;
    case 2:
        // CR LF is folded before LF, so each pair becomes a single CR rather than two.
        out.replace(crlf, cr).replace(lf, cr);
        break;
    // Any other type returns the text unchanged.
    default:
        break;
    }
    result = out;
}

int DataModule::detectLineBreaks(const QString &text)
{
    // A text with no line breaks at all reports style 0.
    int style = 0;
    if (text.contains(u'\n'))
        style = 1;
    // Only the first CR decides. "a\rb\nc" gives 2 because that CR is not followed by LF, while a
    // text that is just "\r" stays 0 because of the size check.
    const qsizetype cr = text.indexOf(u'\r');
    if (cr >= 0 && text.size() > 1)
        style = (cr + 1 < text.size() && text.at(cr + 1) == u'\n') ? 0 : 2;
    return style;
}

void DataModule::tableAndViewNames(QStringList &list)
{
    list.clear();
    // A blank list is skipped, since splitting it could only give empty names.
    if (!tableNameList.trimmed().isEmpty())
        list = sql::splitQuotedNames(tableNameList);
    if (!viewNameList.trimmed().isEmpty())
        list += sql::splitQuotedNames(viewNameList);
}

void DataModule::tableFieldNames(QStringList &list, const QString &table, bool withType)
{
    list.clear();
    // With no connection the list is simply left empty.
    if (!serverConnection)
        return;
    try {
        // Firebird is picked by the serverFamily text, while the others go by the connection's
        // family. An unmatched family leaves the list empty.
        if (serverFamily == u"firebird")
            listFirebirdFields(list, table, withType);
        else if (serverConnection->family() == db::Family::MySQL)
            listMySqlFields(list, table, withType);
        else if (serverConnection->family() == db::Family::SQLite)
            listSqliteFields(list, table, withType);
        else if (serverConnection->family() == db::Family::PostgreSQL)
            listPostgresFields(list, table, withType);
    } catch (const std::exception &) {
        // Completion lists simply stay short when the catalogue cannot be read.
    }
}
