#pragma once
// The texts of a database dump: a script that, run by the mysql client or the program's own
// script runner, restores a MySQL / MariaDB database exactly as it was read.
//
//   out += sql::dumpHeader(info).toUtf8();
//   out += sql::dumpTableBlock(name, ddl, withData).toUtf8();
//   out += sql::dumpDataBegin(name, sql::InsertKind::Insert).toUtf8();
//   out += prefix; sql::appendDumpValue(out, kind, data, length); out += sql::dumpRowSeparator();
//   sql::appendDumpValue(out, kind, data, length); out += sql::dumpRowEnd();
//
// Every line ends with CR LF. Names go between backquotes with an inner backquote doubled;
// values that come from the server go in as literals through the caller's QuoteLiteral. The
// script's text is UTF-8 and it says so ("SET NAMES utf8mb4"): rows are read in utf8mb4, so
// no column's characters are lost whatever the database's default character set.
//
// The rows of a table go in INSERTs of many rows each, one row to a line, each INSERT at most
// dumpStatementLimit() bytes long, between the data block's DISABLE KEYS and COMMIT.
//
// The script keeps the session that runs it whole: every variable it changes (unique and
// foreign-key checks, SQL mode, time zone, autocommit, the four character-set variables) is
// saved first and put back, the data blocks put autocommit back after their COMMIT, and each
// routine, trigger and event block runs under the SQL mode (and an event under the time zone)
// its object was created with.
#include "sql/Quoting.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace sql {

// The character set of the script's text and of the session that reads the rows.
QString dumpCharset();
// The SQL mode the script restores under: strict, an explicit 0 stays 0 in an AUTO_INCREMENT
// column, zero dates allowed (a table may hold them or name them as defaults).
QString dumpSqlMode();

// The statements that save the session's four character-set variables in user variables and
// put them back (no ";").
QString saveCharsetsStatement();
QString restoreCharsetsStatement();

// Statements on the live connection around a dump (not written to the script). The session's
// character set is switched to dumpCharset() by the access layer between begin and end, so
// that the client library knows it too.
QStringList dumpSessionBegin();
QStringList dumpSessionEnd();

// What the header says about where the dump comes from.
struct DumpHeaderInfo {
    QString software;
    QString serverVersion;
    QString database;
    QString host;
    QString dateTime;
};

// A header value with every control character (line breaks included) made a blank, so that no
// value can end its comment line.
QString dumpCommentValue(const QString &value);
// The comment block, an empty line and the SET lines that save and set the session.
QString dumpHeader(const DumpHeaderInfo &info);
// The SET lines that put the session back.
QString dumpFooter();

// A character-set or collation name as the server lists them: letters, digits and '_'.
bool isPlainCharsetName(const QString &name);
// One row when the collation belongs to the character set on this server.
QString dumpCharsetCheckStatement(const QString &charset, const QString &collation,
                                  const QuoteLiteral &literal);
// DROP DATABASE, CREATE DATABASE with its defaults, USE. Throws std::invalid_argument for a
// character set or collation that is no plain name.
QString dumpCreateDatabase(const QString &database, const QString &charset, const QString &collation);

// The table's DDL without its AUTO_INCREMENT table option (followed by a blank; one at the
// very end stays); text inside quotes is left alone.
QString removeAutoIncrementOption(const QString &ddl);
// DROP TABLE and the DDL. Without data, the AUTO_INCREMENT option goes (removeAutoIncrementOption).
QString dumpTableBlock(const QString &table, const QString &ddl, bool withData);

enum class InsertKind { Insert,
                        DeleteInsert,
                        InsertIgnore,
                        Replace };
// 0 INSERT, 1 DELETE + INSERT, 2 INSERT IGNORE, 3 REPLACE; anything else INSERT.
InsertKind insertKindFromIndex(int index);

// A column of a table as the dump reads and writes it.
struct DumpColumn {
    QString name;
    bool generated = false;   // its value is computed: written as DEFAULT, not read
    bool invisible = false;   // left out of SELECT * and of INSERT without a column list
    bool singleFloat = false; // FLOAT: read as a DOUBLE, whose text holds the value exactly
};
// The columns of every table of the current database, in table order: TABLE_NAME,
// COLUMN_NAME, DATA_TYPE, EXTRA.
QString dumpColumnsStatement();
// TABLE_NAME and the server's estimate of its rows (TABLE_ROWS), for the base tables of the
// current database: a progress display's measure, never exact.
QString dumpRowEstimatesStatement();
// TABLE_NAME, TABLE_TYPE of the tables and views of the current database, by name.
QString dumpTablesStatement();
// A DumpColumn from a row of dumpColumnsStatement().
DumpColumn dumpColumnFrom(const QString &name, const QString &dataType, const QString &extra);
// The SELECT that reads the rows: the columns that are not generated, a FLOAT as `f`+0e0.
// Without columns, SELECT *.
QString dumpSelectStatement(const QString &table, const QList<DumpColumn> &columns);
// True when the INSERTs of a table name their columns: it has an invisible column, which an
// INSERT without a column list leaves out.
bool dumpListsColumns(const QList<DumpColumn> &columns);
// "INSERT INTO `t` VALUES (" (by kind). When dumpListsColumns, the columns that are not
// generated are listed after the name; otherwise a generated column takes DEFAULT.
QString dumpInsertPrefix(const QString &table, InsertKind kind, const QList<DumpColumn> &columns);
// Before the first row: DISABLE KEYS, autocommit off and, for DeleteInsert, the DELETE.
QString dumpDataBegin(const QString &table, InsertKind kind);
// After the last row: COMMIT, autocommit back, ENABLE KEYS.
QString dumpDataEnd(const QString &table);
// ");" and CR LF: ends the last row of an INSERT.
QByteArray dumpRowEnd();
// "),", CR LF, "(": ends a row and opens the next of the same INSERT on a line of its own.
QByteArray dumpRowSeparator();
// The bytes an INSERT of several rows stays within, its ");" and line end included; a row
// larger than that goes alone. As large as the mariadb tools write theirs, so a server that
// takes their dumps takes these.
qsizetype dumpStatementLimit();
// ", " between two values.
QByteArray dumpValueSeparator();

// How a value read in text form is written.
enum class DumpValueKind {
    Number,  // integers, DECIMAL, FLOAT, DOUBLE, BIT, YEAR: the server's text as it stands
    Text,    // strings, dates and times, JSON: quoted and escaped
    Binary,  // binary strings, BLOBs, geometry: hexadecimal, X'' when empty
    Default, // a generated column: DEFAULT
};
// Appends one value. data == nullptr is NULL (except for Default). Text is UTF-8, escaped
// as the client library escapes it for utf8mb4 with backslash escapes on: \0 \n \r \\ \' \"
// and \Z get a backslash (no byte of a multi-byte UTF-8 character is one of them).
void appendDumpValue(QByteArray &out, DumpValueKind kind, const char *data, qsizetype length);

// The views in an order that creates each after the views its definition names (as `name`);
// otherwise in list order. A cycle (a name that only looks like a reference) is broken in
// list order. definitions: the server's VIEW_DEFINITION by view name.
QStringList orderViewsByDependency(const QStringList &views, const QHash<QString, QString> &definitions);
// TABLE_NAME, VIEW_DEFINITION of the views of the current database.
QString dumpViewDefinitionsStatement();
// DROP VIEW and the DDL.
QString dumpViewBlock(const QString &view, const QString &ddl);

enum class DumpObjectKind { Procedure,
                            Function,
                            Event,
                            Trigger };
// The SQL mode and (events) the time zone each object was created with:
// ROUTINE_TYPE, ROUTINE_NAME, SQL_MODE (by name) / TRIGGER_NAME, SQL_MODE (in firing order) /
// EVENT_NAME, SQL_MODE, TIME_ZONE (by name). These are also the lists of what the dump writes.
QString dumpRoutineModesStatement();
QString dumpTriggerModesStatement();
QString dumpEventModesStatement();
// "$$", or more dollars until the delimiter occurs nowhere in the DDL.
QString bodyDelimiter(const QString &ddl);
// DROP, the object's SQL mode (and time zone), the DDL framed by DELIMITER lines, then the
// dump's SQL mode (and time zone) again. The two values are written as literals of the
// script's own session (backslash escapes on), whatever the live connection's mode.
QString dumpObjectBlock(DumpObjectKind kind, const QString &name, const QString &ddl,
                        const QString &sqlMode, const QString &timeZone = QString());

} // namespace sql
