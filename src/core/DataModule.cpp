/*
 * Defines the program-wide globals (connections, queries, name lists, connection state and keyword
 * lists) and DataModule. DataModule owns a SQLite settings connection with its configuration and
 * hosts queries, the SQL highlighter, an empty two-column charset and collation dataset, and
 * placeholder pictures. Settings are reached by name: settingRow scans settingsTable, opening it
 * on first use, and readSetting and writeSetting then use that row's columns. currentSetting goes
 * through the global dataModule, which must be set before the call; the destructor clears that
 * pointer when it points to this instance.
 */
#include "core/DataModule.h"

#include "core/ProcessState.h"
#include "core/SqlHighlighter.h"
#include "sql/SettingsStatements.h"

#include <QCoreApplication>
#include <QDir>
#include <QLinearGradient>
#include <QPainter>

// The instance that currentSetting uses; null until assigned, and cleared again by DataModule's
// destructor.
DataModule *dataModule = nullptr;

// These stay null until assigned; readMariaDbColumnDetails, for one, reads on serverConnection.
db::Connection *serverConnection = nullptr;
db::Connection *temporaryConnection = nullptr;
db::ScriptProcessor *scriptProcessor = nullptr;
db::Query *QueryMeta = nullptr;
db::Query *QueryAux = nullptr;
LanguageTexts *languageTexts = nullptr;

QString userFolder;
QString serverFamily;
QString currentConnectionKind;
QString connectedState = QStringLiteral("nao");
QString serverVersionText;
QString connectionCharset;
QString connectionCollation;
int currentDatabaseRow = 0;
qint64 countedRows = 0;
QString tableNameList, viewNameList, fieldNameList, triggerNameList, functionNameList, procedureNameList,
    eventNameList, collationNameList;
QList<SqlEditorTab *> openEditorTabs;

// Each of the three lists is one string of comma-separated names with no blanks, so a split at
// commas gives the names directly.
const QString mySqlTypeNames = QStringLiteral(
    "INT,VARCHAR,CHAR,TEXT,DATE,TIME,DOUBLE,BOOLEAN,TINYINT,BLOB,SMALLINT,MEDIUMINT,BIGINT,"
    "DECIMAL,FLOAT,REAL,BIT,SERIAL,DATETIME,TIMESTAMP,YEAR,TINYTEXT,MEDIUMTEXT,LONGTEXT,"
    "BINARY,VARBINARY,TINYBLOB,MEDIUMBLOB,LONGBLOB,ENUM,SET,GEOMETRY,POINT,LINESTRING,"
    "POLYGON,MULTIPOINT,MULTILINESTRING,MULTIPOLYGON,GEOMETRYCOLLECTION");

const QString mySqlKeywords = QStringLiteral(
    "ACTION,AFTER,AGAINST,AGGREGATE,ALL,ALTER,ANALYZE,AND,AS,ASC,AUTO_INCREMENT,"
    "AVG_ROW_LENGTH,BACKUP,BEGIN,BENCHMARK,BETWEEN,BOOL,BOTH,BY,CASCADE,CHANGE,CHARACTER,"
    "CHECK,CHECKSUM,COLUMN,COLUMNS,COMMENT,COMMIT,CONSTRAINT,CREATE,CROSS,DATA,DATABASES,DEC,"
    "DEFAULT,DELAYED,DELAY_KEY_WRITE,DELETE,DESC,DESCRIBE,DISTINCT,DISTINCTROW,DROP,ELSE,"
    "ENCLOSED,END,ESCAPE,ESCAPED,EXISTS,EXPLAIN,FIELDS,FILE,FIRST,FLOAT4,FLOAT8,FLUSH,FOR,"
    "FOREIGN,FROM,FULL,FULLTEXT,FUNCTION,GLOBAL,GRANT,GRANTS,GROUP,HAVING,HEAP,HIGH_PRIORITY,"
    "HOSTS,IDENTIFIED,IGNORE,INDEX,INFILE,INNER,INT1,INT2,INT3,INT4,INT8,INTO,IS,ISAM,JOIN,"
    "KEY,KEYS,KILL,LEADING,LIKE,LIMIT,LINES,LOAD,LOCAL,LOCK,LOGS,LONG,LOW_PRIORITY,MATCH,"
    "MAX_ROWS,MIDDLEINT,MIN_ROWS,MODIFY,MYISAM,NATURAL,NO,NOT,NULL,OPTIMIZE,OPTION,"
    "OPTIONALLY,ON,OPEN,OR,ORDER,OUTER,OUTFILE,PACK_KEYS,PARTIAL,PRECISION,PRIMARY,"
    "PRIVILEGES,PROCEDURE,PROCESS,PROCESSLIST,READ,REFERENCES,REGEXP,RELOAD,RENAME,REPAIR,"
    "RESTRICT,RESTORE,RETURNS,REVOKE,RLIKE,ROLLBACK,ROW,ROWS,SELECT,SHOW,SHUTDOWN,SONAME,"
    "SQL_BIG_RESULT,SQL_BIG_SELECTS,SQL_BIG_TABLES,SQL_LOG_OFF,SQL_LOG_UPDATE,"
    "SQL_LOW_PRIORITY_UPDATES,SQL_SELECT_LIMIT,SQL_SMALL_RESULT,SQL_WARNINGS,STARTING,STATUS,"
    "STRAIGHT_JOIN,TABLE,TABLES,TEMPORARY,TERMINATED,THEN,TO,TRAILING,TRANSACTION,TYPE,"
    "UNIQUE,UNLOCK,UNSIGNED,UPDATE,USAGE,USE,USING,VALUES,VARIABLES,VARYING,WHERE,WITH,WRITE,"
    "ZEROFILL,COLLATE,ENGINE,CHARSET,SEPARATOR,ALGORITHM,UNDEFINED,DEFINER,SQL,SECURITY,"
    "INVOKER,VIEW,OUT,READS,DETERMINISTIC,DECLARE,RETURN,TRUE,FALSE,LEAVE,TRIGGER,EACH,"
    "BEFORE,NEW,OLD,EVENT,SCHEDULE,EVERY,COMPLETION,PRESERVE,ENABLE,DO");

const QString mySqlFunctionNames = QStringLiteral(
    "ABS,ACOS,ASCII,ADD,ADDDATE,ASIN,ATAN,ATAN2,AVG,BIN,BIT_AND,BIT_COUNT,BIT_OR,CASE,"
    "CHARACTER_LENGTH,CEILING,CONNECTION_ID,CHAR_LENGTH,COALESCE,CONCAT,CONV,COS,COT,COUNT,"
    "CURDATE,CURRENT_DATE,CURRENT_TIME,CURRENT_TIMESTAMP,CURTIME,DATABASE,DATE_ADD,"
    "DATE_FORMAT,DATE_SUB,DAY,DAYNAME,DAYOFMONTH,DAYOFWEEK,DAYOFYEAR,DAY_HOUR,DAY_MINUTE,"
    "DAY_SECOND,DECODE,DEGREES,ELT,ENCODE,ENCRYPT,EXP,EXPORT_SET,FIELD,FIND_IN_SET,FLOOR,"
    "FORMAT,FROM_DAYS,FROM_UNIXTIME,GET_LOCK,GREATEST,HEX,HOUR,HOUR_MINUTE,HOUR_SECOND,IF,"
    "IFNULL,IN,INET_NTOA,INET_ATON,INSERT,INSERT_ID,INSTR,INTERVAL,ISNULL,LAST_INSERT_ID,"
    "LCASE,LEAST,LEFT,LENGTH,LOAD_FILE,LOCATE,LOG,LOG10,LOWER,LPAD,LTRIM,MAKE_SET,"
    "MASTER_POS_WAIT,MAX,MD5,MID,MIN,MINUTE,MINUTE_SECOND,MOD,MONTH,MONTHNAME,NOW,NULLIF,OCT,"
    "OCTET_LENGTH,ORD,PASSWORD,PERIOD_ADD,PERIOD_DIFF,PI,POSITION,POW,POWER,QUARTER,RADIANS,"
    "RAND,RELEASE_LOCK,REPEAT,REPLACE,REVERSE,RIGHT,ROUND,RPAD,RTRIM,SECOND,SEC_TO_TIME,"
    "SESSION_USER,SIGN,SIN,SOUNDEX,SPACE,SQRT,STD,STDDEV,STRCMP,SUBDATE,SUBSTRING,"
    "SUBSTRING_INDEX,SUM,SYSDATE,SYSTEM_USER,TAN,TIME_FORMAT,TIME_TO_SEC,TO_DAYS,TRIM,"
    "TRUNCATE,UCASE,UNIX_TIMESTAMP,UPPER,USER,VERSION,WEEK,WEEKDAY,WHEN,YEARWEEK,YEAR_MONTH,"
    "ADDTIME,AES_ENCRYPT,BIT_LENGTH,BIT_XOR,CEIL,COMPRESS,CONCAT_WS,CONVERT_TZ,CRC32,"
    "DATEDIFF,DES_DECRYPT,DES_ENCRYPT,EXTRACT,GET_FORMAT,GROUP_CONCAT,LAST_DAY,LN,LOCALTIME,"
    "LOCALTIMESTAMP,LOG2,MAKEDATE,MAKETIME,MICROSECOND,OLD_PASSWORD,QUOTE,SHA,SHA1,"
    "STR_TO_DATE,SUBTIME,TIMEDIFF,TIMESTAMPADD,TIMESTAMPDIFF,UNCOMPRESS,UNCOMPRESSED_LENGTH,"
    "UNHEX,UTC_DATE,UTC_TIME,UTC_TIMESTAMP,VARIANCE,WEEKOFYEAR,FOUND_ROWS");

QString executableFolder()
{
    // The trailing slash lets a file name be appended directly.
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

namespace {

// Stands in for a picture until the splash has read the real one from "master.db".
QPixmap builtInPicture(int width, int height)
{
    QPixmap picture(width, height);
    QPainter painter(&picture);
    // The gradient runs diagonally from the top-left corner to the bottom-right corner.
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor(22, 64, 110));
    gradient.setColorAt(1, QColor(70, 140, 190));
    painter.fillRect(picture.rect(), gradient);
    return picture;
}

} // namespace

DataModule::DataModule()
{
    // Every QObject made here has this module as its parent, so it is deleted with the module.
    settingsDatabase = new db::Connection(this);
    // Only the protocol is set here. Both queries get their SQL but are not opened; settingsTable
    // opens on first use.
    settingsDatabase->setProtocol(QStringLiteral("sqlite-3"));
    settingsTable = new db::Query(settingsDatabase, this);
    settingsTable->setSQL(sql::configsStatement());
    hostsTable = new db::Query(settingsDatabase, this);
    hostsTable->setSQL(sql::hostsStatement());

    sqlLexer = new SqlHighlighter(this);

    charsetCollationRows = new db::Dataset(this);
    db::FieldDef charset;
    charset.name = QStringLiteral("CHARSET_NAME");
    charset.type = db::FieldType::String;
    // collation copies charset, so both columns share the String type and differ only by name.
    db::FieldDef collation = charset;
    collation.name = QStringLiteral("COLLATION_NAME");
    charsetCollationRows->setFields({charset, collation});

    splashPicture = builtInPicture(560, 400);
    bannerPicture = builtInPicture(160, 340);
    logoPicture = builtInPicture(225, 109);
    backgroundPicture = builtInPicture(743, 120);
}

DataModule::~DataModule()
{
    // Clears the global only when it points here, so destroying another instance leaves it alone.
    if (dataModule == this)
        dataModule = nullptr;
}

void DataModule::initialise()
{
    // userFolder becomes the home folder with a trailing slash; shortPath returns the path
    // unchanged.
    shortPath(QDir::homePath() + QLatin1Char('/'), userFolder);
    ProcessState::createSharedObjects();
}

// Linux has no short (8.3) path names: the path is its own short form.
void DataModule::shortPath(const QString &path, QString &result)
{
    result = path;
}

bool DataModule::selectSettingsGroup(const QString &group)
{
    try {
        // The table opens on first use. Any failure while opening or filtering returns false and
        // leaves m_group unchanged.
        if (!settingsTable->isOpen())
            settingsTable->open();
        settingsTable->setFilter(sql::configGroupFilter(group));
        m_group = group;
        return true;
    } catch (...) {
        return false;
    }
}

int DataModule::settingRow(const QString &name)
{
    // Opening can throw; readSetting and writeSetting call this inside their try blocks.
    if (!settingsTable->isOpen())
        settingsTable->open();
    const int column = settingsTable->fieldIndex(QStringLiteral("nome"));
    if (column < 0)
        return -1;
    // A case-insensitive linear scan in which the first matching row wins. A missing name column
    // or no match gives -1.
    for (int row = 0; row < settingsTable->rowCount(); ++row) {
        if (settingsTable->text(row, column).compare(name, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

void DataModule::readSetting(const QString &name, bool useDefault, QString &value)
{
    // value is cleared first, so a missing name, a missing column or any failure all leave it
    // empty.
    value.clear();
    try {
        const int row = settingRow(name);
        if (row < 0)
            return;
        // useDefault chooses which of the two value columns is read.
        const int column = settingsTable->fieldIndex(useDefault ? QStringLiteral("padrao") : QStringLiteral("atual"));
        if (column >= 0)
            value = settingsTable->text(row, column);
    } catch (...) {
        value.clear();
    }
}

bool DataModule::writeSetting(const QString &name, const QString &value)
{
    try {
        const int row = settingRow(name);
        // An unknown name writes nothing but still reports success.
        if (row < 0)
            return true;
        // Moves to the row, edits it and posts; an exception in any of these steps lands in the
        // catch.
        settingsTable->setRecNo(row);
        settingsTable->edit();
        settingsTable->setFieldValue(QStringLiteral("atual"), value);
        settingsTable->post();
        return true;
    } catch (...) {
        // Only a dataset left in an editing state is cancelled, so a failed edit is not left
        // pending.
        if (settingsTable->state() != db::Dataset::State::Browse && settingsTable->state() != db::Dataset::State::Inactive)
            settingsTable->cancel();
        return false;
    }
}

QString currentSetting(const QString &name)
{
    // dataModule must be set. A missing setting and a read error both give an empty text.
    QString value;
    dataModule->readSetting(name, false, value);
    return value;
}
