/*
 * Produces the pieces of a MySQL dump script as text, plus row values as bytes. The header saves
 * unique and foreign-key checks, sql_mode, the character sets, the time zone and autocommit into
 * @OLD_ variables before changing them. dumpFooter and dumpDataEnd read those variables back.
 * Between them, table, data, view and object blocks each begin with CR LF and end their statements
 * with ';' CR LF. Values are appended straight into a QByteArray: text is quoted with backslash
 * escapes, and binary data is written as hex.
 */
#include "sql/DumpStatements.h"

#include "sql/ExactNames.h"
#include "sql/QuotedText.h"

#include <QRegularExpression>
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace sql {

namespace {

const QString CrLf = QStringLiteral("\r\n");

// Every database, table, view, column and object name in this file is backquoted through q.
QString q(const QString &name) { return quoteMySqlName(name); }

// Kept in user variables so that RestoreCharsets can bring back the four session values after the
// header's SET NAMES.
const QString SaveCharsets = QStringLiteral(
    "SET @OLD_CHARACTER_SET_CLIENT=@@CHARACTER_SET_CLIENT, "
    "@OLD_CHARACTER_SET_CONNECTION=@@CHARACTER_SET_CONNECTION, "
    "@OLD_CHARACTER_SET_RESULTS=@@CHARACTER_SET_RESULTS, "
    "@OLD_COLLATION_CONNECTION=@@COLLATION_CONNECTION");
// character_set_connection before collation_connection: setting the first resets the second.
const QString RestoreCharsets = QStringLiteral(
    "SET CHARACTER_SET_CLIENT=@OLD_CHARACTER_SET_CLIENT, "
    "CHARACTER_SET_CONNECTION=@OLD_CHARACTER_SET_CONNECTION, "
    "CHARACTER_SET_RESULTS=@OLD_CHARACTER_SET_RESULTS, "
    "COLLATION_CONNECTION=@OLD_COLLATION_CONNECTION");
// Object blocks that set an event's own zone switch back to this one afterwards.
const QString DumpTimeZone = QStringLiteral("'+00:00'");

const char *objectWord(DumpObjectKind kind)
{
    switch (kind) {
    case DumpObjectKind::Procedure: return "PROCEDURE";
    case DumpObjectKind::Function: return "FUNCTION";
    case DumpObjectKind::Event: return "EVENT";
    case DumpObjectKind::Trigger: return "TRIGGER";
    }
    // Only a value outside the four enumerators reaches this fallback.
    return "PROCEDURE";
}

// Bytes the client library escapes in a literal, and the letter that follows the backslash.
struct EscapeTable {
    // A zero entry means the byte is copied unchanged; the constexpr constructor fills the table
    // at compile time.
    char letter[256] = {};
    constexpr EscapeTable()
    {
        letter[0] = '0';
        letter[static_cast<unsigned char>('\n')] = 'n';
        letter[static_cast<unsigned char>('\r')] = 'r';
        letter[static_cast<unsigned char>('\\')] = '\\';
        letter[static_cast<unsigned char>('\'')] = '\'';
        letter[static_cast<unsigned char>('"')] = '"';
        letter[0x1a] = 'Z';
    }
};
constexpr EscapeTable Escapes;

void appendEscaped(QByteArray &out, const char *data, qsizetype length)
{
    // run marks the start of the bytes not yet copied, so unescaped stretches go out in one
    // append: for a'b, "a" is copied, then a backslash and the quote letter, then "b", giving
    // a\'b.
    qsizetype run = 0;
    for (qsizetype i = 0; i < length; ++i) {
        const char letter = Escapes.letter[static_cast<unsigned char>(data[i])];
        if (!letter)
            continue;
        out.append(data + run, i - run);
        out.append('\\');
        out.append(letter);
        run = i + 1;
    }
    out.append(data + run, length - run);
}

void appendHex(QByteArray &out, const char *data, qsizetype length)
{
    static const char digits[] = "0123456789ABCDEF";
    const qsizetype start = out.size();
    // The array is resized once to its final size, 2 for "0x" plus two digits per byte, then
    // written through a raw pointer; bytes 0x0A and 0xFF become 0x0AFF.
    out.resize(start + 2 + 2 * length);
    char *p = out.data() + start;
    *p++ = '0';
    *p++ = 'x';
    for (qsizetype i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(data[i]);
        *p++ = digits[byte >> 4];
        *p++ = digits[byte & 0x0f];
    }
}

} // namespace

QString dumpCharset() { return QStringLiteral("utf8mb4"); }

QString saveCharsetsStatement() { return SaveCharsets; }

QString restoreCharsetsStatement() { return RestoreCharsets; }

// The header sets this mode, and every object block returns to it after using the object's own
// mode.
QString dumpSqlMode()
{
    return QStringLiteral("STRICT_TRANS_TABLES,STRICT_ALL_TABLES,ERROR_FOR_DIVISION_BY_ZERO,"
                          "NO_ENGINE_SUBSTITUTION,NO_AUTO_VALUE_ON_ZERO");
}

QStringList dumpSessionBegin()
{
    // Unlike dumpHeader, these statements carry no semicolon and set SQL_MODE to TRADITIONAL
    // rather than dumpSqlMode.
    return {QStringLiteral("SET @OLD_SQL_MODE=@@SQL_MODE, SQL_MODE='TRADITIONAL'"), SaveCharsets,
            QStringLiteral("SET @OLD_TIME_ZONE=@@TIME_ZONE, TIME_ZONE=") + DumpTimeZone};
}

QStringList dumpSessionEnd()
{
    return {QStringLiteral("SET SQL_MODE=@OLD_SQL_MODE"), RestoreCharsets,
            QStringLiteral("SET TIME_ZONE=@OLD_TIME_ZONE")};
}

QString dumpCommentValue(const QString &value)
{
    QString out = value;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        // C0 controls, DEL, C1 controls and the Unicode line and paragraph separators become
        // spaces, so a value stays on its own "--" comment line; the length does not change.
        if (u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0) || u == 0x2028 || u == 0x2029)
            c = u' ';
    }
    return out;
}

QString dumpHeader(const DumpHeaderInfo &info)
{
    // The rule line is "-- " and 76 dashes, 79 characters in all.
    const QString dashes = QStringLiteral("-- ") + QString(76, u'-');
    const QStringList lines = {
        dashes,
        QStringLiteral("-- Software        :  ") + dumpCommentValue(info.software),
        QStringLiteral("-- Server Version  :  ") + dumpCommentValue(info.serverVersion),
        QStringLiteral("-- Database        :  ") + dumpCommentValue(info.database),
        QStringLiteral("-- Host            :  ") + dumpCommentValue(info.host),
        QStringLiteral("-- Date/Time       :  ") + dumpCommentValue(info.dateTime),
        dashes,
        QString(),
        QStringLiteral("SET @OLD_UNIQUE_CHECKS=@@UNIQUE_CHECKS, UNIQUE_CHECKS=0;"),
        QStringLiteral("SET @OLD_FOREIGN_KEY_CHECKS=@@FOREIGN_KEY_CHECKS, FOREIGN_KEY_CHECKS=0;"),
        QStringLiteral("SET @OLD_SQL_MODE=@@SQL_MODE, SQL_MODE='") + dumpSqlMode() + QStringLiteral("';"),
        SaveCharsets + u';',
        QStringLiteral("SET @OLD_TIME_ZONE=@@TIME_ZONE, TIME_ZONE=") + DumpTimeZone + u';',
        QStringLiteral("SET @OLD_AUTOCOMMIT=@@AUTOCOMMIT;"),
        QStringLiteral("SET NAMES ") + dumpCharset() + u';',
    };
    // join puts CR LF between entries and the final CrLf ends the last one, so the empty entry
    // becomes a blank line.
    return lines.join(CrLf) + CrLf;
}

QString dumpFooter()
{
    // The leading CR LF separates the footer from the block before it; each SET reads back a
    // variable that dumpHeader saved.
    return CrLf + QStringLiteral("SET UNIQUE_CHECKS=@OLD_UNIQUE_CHECKS;") + CrLf
           + QStringLiteral("SET FOREIGN_KEY_CHECKS=@OLD_FOREIGN_KEY_CHECKS;") + CrLf
           + QStringLiteral("SET SQL_MODE=@OLD_SQL_MODE;") + CrLf
           + QStringLiteral("SET TIME_ZONE=@OLD_TIME_ZONE;") + CrLf + RestoreCharsets + u';' + CrLf;
}

bool isPlainCharsetName(const QString &name)
{
    // Accepts 1 to 64 ASCII letters, digits and underscores: "utf8mb4_unicode_ci" passes, "utf8 "
    // and "utf8;x" do not.
    if (name.isEmpty() || name.size() > 64)
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        const bool ok = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
        if (!ok)
            return false;
    }
    return true;
}

QString dumpCharsetCheckStatement(const QString &charset, const QString &collation, const QuoteLiteral &literal)
{
    // Both names go through the caller's literal function, so they can be checked on the server
    // whatever their text.
    return QStringLiteral("SELECT 1 FROM information_schema.COLLATIONS WHERE CHARACTER_SET_NAME = ")
           + literal(charset) + QStringLiteral(" AND COLLATION_NAME = ") + literal(collation);
}

QString dumpCreateDatabase(const QString &database, const QString &charset, const QString &collation)
{
    // dumpCreateDatabase writes the character set and collation without quotes, so anything but a
    // plain name is refused with std::invalid_argument.
    if (!isPlainCharsetName(charset) || !isPlainCharsetName(collation))
        throw std::invalid_argument("a character set or collation name that is no plain name");
    return CrLf + QStringLiteral("DROP DATABASE IF EXISTS ") + q(database) + u';' + CrLf
           + QStringLiteral("CREATE DATABASE IF NOT EXISTS ") + q(database) + u' ' + CrLf
           + QStringLiteral("  DEFAULT CHARACTER SET ") + charset + CrLf
           + QStringLiteral("  DEFAULT COLLATE ") + collation + u';' + CrLf + CrLf
           + QStringLiteral("USE ") + q(database) + u';' + CrLf;
}

QString removeAutoIncrementOption(const QString &ddl)
{
    // Requires whitespace before and after AUTO_INCREMENT=n, in any case, so a longer word ending
    // in AUTO_INCREMENT does not match.
    static const QRegularExpression option(QStringLiteral("\\sAUTO_INCREMENT\\s*\\=\\s*\\d+\\s"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Holds one flag per character; a match that starts inside quoted text, such as a comment or a
    // default, is left in place.
    const std::vector<bool> outside = outsideQuotesMask(ddl);
    QString out;
    qsizetype copied = 0;
    for (auto it = option.globalMatch(ddl); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!outside[size_t(m.capturedStart())])
            continue;
        out += QStringView(ddl).mid(copied, m.capturedStart() - copied);
        // The whole match, including the whitespace on both sides, becomes one space: "InnoDB
        // AUTO_INCREMENT=42 DEFAULT" becomes "InnoDB DEFAULT".
        out += u' ';
        copied = m.capturedEnd();
    }
    out += QStringView(ddl).mid(copied);
    return out;
}

QString dumpTableBlock(const QString &table, const QString &ddl, bool withData)
{
    return CrLf + QStringLiteral("DROP TABLE IF EXISTS ") + q(table) + u';' + CrLf
           + (withData ? ddl : removeAutoIncrementOption(ddl)) + u';' + CrLf;
}

InsertKind insertKindFromIndex(int index)
{
    // 1, 2 and 3 map to the other three kinds; 0 and any other index map to plain Insert.
    switch (index) {
    case 1: return InsertKind::DeleteInsert;
    case 2: return InsertKind::InsertIgnore;
    case 3: return InsertKind::Replace;
    default: return InsertKind::Insert;
    }
}

QString dumpColumnsStatement()
{
    // ORDINAL_POSITION keeps each table's columns in definition order, the order in which
    // dumpSelectStatement reads them and dumpInsertPrefix names them.
    return QStringLiteral("SELECT TABLE_NAME, COLUMN_NAME, DATA_TYPE, EXTRA FROM information_schema.COLUMNS WHERE ")
           + sameAsCurrentDatabase(QStringLiteral("TABLE_SCHEMA")) + QStringLiteral(" ORDER BY TABLE_NAME, ORDINAL_POSITION");
}

QString dumpRowEstimatesStatement()
{
    // TABLE_TYPE excludes views; TABLE_ROWS is the server's estimate.
    return QStringLiteral("SELECT TABLE_NAME, TABLE_ROWS FROM information_schema.TABLES WHERE ")
           + sameAsCurrentDatabase(QStringLiteral("TABLE_SCHEMA")) + QStringLiteral(" AND TABLE_TYPE = 'BASE TABLE'");
}

QString dumpTablesStatement()
{
    return QStringLiteral("SELECT TABLE_NAME, TABLE_TYPE FROM information_schema.TABLES WHERE ")
           + sameAsCurrentDatabase(QStringLiteral("TABLE_SCHEMA")) + QStringLiteral(" ORDER BY TABLE_NAME");
}

DumpColumn dumpColumnFrom(const QString &name, const QString &dataType, const QString &extra)
{
    // MariaDB says VIRTUAL GENERATED / STORED GENERATED (PERSISTENT before 10.2), MySQL the
    // same; MySQL's DEFAULT_GENERATED is an expression default, not a generated column.
    static const QRegularExpression generated(QStringLiteral("\\b(VIRTUAL|STORED|PERSISTENT)\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression invisible(QStringLiteral("\\bINVISIBLE\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    DumpColumn column;
    column.name = name;
    // EXTRA is searched for whole words in any case; singleFloat holds only for the FLOAT type
    // itself, not DOUBLE.
    column.generated = generated.match(extra).hasMatch();
    column.invisible = invisible.match(extra).hasMatch();
    column.singleFloat = dataType.compare(u"float", Qt::CaseInsensitive) == 0;
    return column;
}

QString dumpSelectStatement(const QString &table, const QList<DumpColumn> &columns)
{
    QStringList read;
    for (const DumpColumn &c : columns) {
        if (!c.generated)
            read += c.singleFloat ? q(c.name) + QStringLiteral("+0e0") : q(c.name);
    }
    // When no column is given, or every column is generated, the query falls back to SELECT *.
    return QStringLiteral("SELECT ") + (read.isEmpty() ? QStringLiteral("*") : read.join(QStringLiteral(", ")))
           + QStringLiteral(" FROM ") + q(table);
}

bool dumpListsColumns(const QList<DumpColumn> &columns)
{
    return std::any_of(columns.cbegin(), columns.cend(), [](const DumpColumn &c) { return c.invisible; });
}

QString dumpInsertPrefix(const QString &table, InsertKind kind, const QList<DumpColumn> &columns)
{
    QString verb;
    switch (kind) {
    case InsertKind::InsertIgnore: verb = QStringLiteral("INSERT IGNORE INTO "); break;
    case InsertKind::Replace: verb = QStringLiteral("REPLACE INTO "); break;
    default: verb = QStringLiteral("INSERT INTO "); break;
    }
    QString list;
    // Columns are named only when one of them is invisible; otherwise VALUES follows the table's
    // own column order.
    if (dumpListsColumns(columns)) {
        QStringList names;
        for (const DumpColumn &c : columns) {
            if (!c.generated)
                names += q(c.name);
        }
        list = QStringLiteral(" (") + names.join(QStringLiteral(", ")) + u')';
    }
    // Ends with the opening parenthesis of the first row; rows continue with dumpRowSeparator and
    // the statement ends with dumpRowEnd.
    return verb + q(table) + list + QStringLiteral(" VALUES (");
}

QString dumpDataBegin(const QString &table, InsertKind kind)
{
    // DISABLE KEYS and AUTOCOMMIT=0 come before the rows and dumpDataEnd undoes both. For
    // DeleteInsert, the DELETE runs after autocommit is off, so it commits together with the
    // inserts.
    QString text = CrLf + QStringLiteral("ALTER TABLE ") + q(table) + QStringLiteral(" DISABLE KEYS;") + CrLf
                   + QStringLiteral("SET AUTOCOMMIT=0;") + CrLf;
    if (kind == InsertKind::DeleteInsert)
        text += QStringLiteral("DELETE FROM ") + q(table) + u';' + CrLf;
    return text;
}

QString dumpDataEnd(const QString &table)
{
    return QStringLiteral("COMMIT;") + CrLf + QStringLiteral("SET AUTOCOMMIT=@OLD_AUTOCOMMIT;") + CrLf
           + QStringLiteral("ALTER TABLE ") + q(table) + QStringLiteral(" ENABLE KEYS;") + CrLf;
}

QByteArray dumpRowEnd() { return QByteArrayLiteral(");\r\n"); }

QByteArray dumpRowSeparator() { return QByteArrayLiteral("),\r\n("); }

qsizetype dumpStatementLimit() { return 1046528; }

QByteArray dumpValueSeparator() { return QByteArrayLiteral(", "); }

void appendDumpValue(QByteArray &out, DumpValueKind kind, const char *data, qsizetype length)
{
    // DEFAULT is checked before the null test, so a Default value with no data still becomes
    // DEFAULT.
    if (kind == DumpValueKind::Default) {
        out += "DEFAULT";
        return;
    }
    // A null pointer means SQL NULL; an empty non-null text gives ''.
    if (!data) {
        out += "NULL";
        return;
    }
    switch (kind) {
    case DumpValueKind::Number:
        out.append(data, length);
        return;
    case DumpValueKind::Binary:
        // An empty binary value becomes X'', because "0x" without digits is no literal.
        if (length == 0)
            out += "X''";
        else
            appendHex(out, data, length);
        return;
    case DumpValueKind::Text:
    // Default was handled at the top; it is listed here so the switch covers every enumerator.
    case DumpValueKind::Default:
        break;
    }
    // Only ASCII bytes are in the table, so the bytes of multibyte UTF-8 characters are copied
    // unchanged between the quotes.
    out.append('\'');
    appendEscaped(out, data, length);
    out.append('\'');
}

QStringList orderViewsByDependency(const QStringList &views, const QHash<QString, QString> &definitions)
{
    const qsizetype n = views.size();
    // needs[i] lists every other view whose backquoted name appears as a substring of view i's
    // definition.
    std::vector<std::vector<qsizetype>> needs(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i) {
        const QString definition = definitions.value(views[i]);
        for (qsizetype j = 0; j < n; ++j) {
            if (j != i && definition.contains(q(views[j])))
                needs[size_t(i)].push_back(j);
        }
    }
    std::vector<bool> placed(static_cast<size_t>(n), false);
    QStringList ordered;
    // Each pass places the first unplaced view whose needed views are all placed, so independent
    // views keep their input order. For views a and b, where a's definition holds `b`, the result
    // is b, a.
    while (ordered.size() < n) {
        qsizetype pick = -1;
        for (qsizetype i = 0; i < n && pick < 0; ++i) {
            if (placed[size_t(i)])
                continue;
            const auto &deps = needs[size_t(i)];
            if (std::all_of(deps.cbegin(), deps.cend(), [&](qsizetype j) { return placed[size_t(j)]; }))
                pick = i;
        }
        if (pick < 0) // a cycle: the first view left goes next
            pick = qsizetype(std::find(placed.cbegin(), placed.cend(), false) - placed.cbegin());
        placed[size_t(pick)] = true;
        ordered += views[pick];
    }
    return ordered;
}

QString dumpViewDefinitionsStatement()
{
    return QStringLiteral("SELECT TABLE_NAME, VIEW_DEFINITION FROM information_schema.VIEWS WHERE ")
           + sameAsCurrentDatabase(QStringLiteral("TABLE_SCHEMA"));
}

QString dumpViewBlock(const QString &view, const QString &ddl)
{
    // The DDL is written as given, followed by ';' and CR LF.
    return CrLf + QStringLiteral("DROP VIEW IF EXISTS ") + q(view) + u';' + CrLf + ddl + u';' + CrLf;
}

QString dumpRoutineModesStatement()
{
    // Each routine's stored SQL_MODE lets dumpObjectBlock recreate it under the mode it was
    // created with.
    return QStringLiteral("SELECT ROUTINE_TYPE, ROUTINE_NAME, SQL_MODE FROM information_schema.ROUTINES WHERE ")
           + sameAsCurrentDatabase(QStringLiteral("ROUTINE_SCHEMA")) + QStringLiteral(" ORDER BY ROUTINE_NAME");
}

QString dumpTriggerModesStatement()
{
    // Triggers of one table, event and timing fire in the order they were created. The server
    // reads one database's triggers only when EVENT_OBJECT_SCHEMA names it.
    return QStringLiteral("SELECT TRIGGER_NAME, SQL_MODE FROM information_schema.TRIGGERS WHERE ")
           + sameAsCurrentDatabase(QStringLiteral("EVENT_OBJECT_SCHEMA")) + QStringLiteral(" AND ")
           + sameAsCurrentDatabase(QStringLiteral("TRIGGER_SCHEMA"))
           + QStringLiteral(" ORDER BY ACTION_ORDER, TRIGGER_NAME");
}

QString dumpEventModesStatement()
{
    // TIME_ZONE is read so that dumpObjectBlock can set it around an event's DDL.
    return QStringLiteral("SELECT EVENT_NAME, SQL_MODE, TIME_ZONE FROM information_schema.EVENTS WHERE ")
           + sameAsCurrentDatabase(QStringLiteral("EVENT_SCHEMA")) + QStringLiteral(" ORDER BY EVENT_NAME");
}

QString bodyDelimiter(const QString &ddl)
{
    QString delimiter = QStringLiteral("$$");
    // Starts at $$ and adds one $ while the DDL still contains the delimiter: a body holding $$
    // but not $$$ gets $$$.
    while (ddl.contains(delimiter))
        delimiter += u'$';
    return delimiter;
}

QString dumpObjectBlock(DumpObjectKind kind, const QString &name, const QString &ddl, const QString &sqlMode,
                        const QString &timeZone)
{
    // Only an event with a non-empty zone switches TIME_ZONE; other kinds keep the dump's zone.
    const bool zone = kind == DumpObjectKind::Event && !timeZone.isEmpty();
    const QString delimiter = bodyDelimiter(ddl);
    // mysqlLiteralOffline quotes the stored mode without a connection; after the DDL, back
    // restores dumpSqlMode and the dump's zone.
    QString own = QStringLiteral("SET SQL_MODE=") + mysqlLiteralOffline(sqlMode);
    QString back = QStringLiteral("SET SQL_MODE='") + dumpSqlMode() + u'\'';
    if (zone) {
        own += QStringLiteral(", TIME_ZONE=") + mysqlLiteralOffline(timeZone);
        back += QStringLiteral(", TIME_ZONE=") + DumpTimeZone;
    }
    // DELIMITER changes the statement end so that the body's semicolons stay inside one statement;
    // "DELIMITER ;" restores it before the closing SET.
    return CrLf + QStringLiteral("DROP ") + QLatin1String(objectWord(kind)) + QStringLiteral(" IF EXISTS ")
           + q(name) + u';' + CrLf + own + u';' + CrLf + QStringLiteral("DELIMITER ") + delimiter + CrLf + ddl
           + u' ' + delimiter + CrLf + QStringLiteral("DELIMITER ;") + CrLf + back + u';' + CrLf;
}

} // namespace sql
