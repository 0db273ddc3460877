/*
 * Normalises one row of the table designer grid in place and supplies the grid's type pick lists.
 * normaliseDesignRow first applies the steps every family shares: size and scale are kept only as
 * positive integers, a scale without a size is dropped, a blank name is replaced, and a primary
 * key forces not-null. It then hands the row to the rules of rules.family; sqlite and unknown
 * families get only the shared steps. Type membership is tested with comma-terminated substring
 * matches on the type exactly as spelled, and nothing here uppercases it.
 */
#include "tabledesigner/CreateTableRows.h"

#include <QStringList>

namespace {

// T is in the list when "T," occurs in the comma-terminated list: a substring test, so a blank
// T is in every list.
bool inList(const QString &type, const QString &list)
{
    // Example: inList("INT", "BIGINT,") is true, because "INT," occurs inside "BIGINT,".
    return list.contains(type + QLatin1Char(','));
}

bool emptyOrZero(const QString &value)
{
    return value.isEmpty() || value == QLatin1String("0");
}

// Empty unless a positive integer.
QString positiveOrEmpty(const QString &value)
{
    // Returns the original text, not a reformatted number: "12" stays "12", while "0", "-3" and
    // "x" become empty.
    bool ok = false;
    const int n = value.toInt(&ok);
    return ok && n > 0 ? value : QString();
}

// This list is not comma-terminated. firebirdRules appends the domain list, whose leading comma
// separates VARCHAR from the first domain, and then a final comma.
const char kFirebirdTypes[] = "BLOB,CHAR,NUMERIC,DECIMAL,DOUBLE PRECISION,FLOAT,BIGINT,INTEGER,SMALLINT,DATE,TIME,TIMESTAMP,VARCHAR";

void mysqlRules(sql::CreateTableColumn &row, const QString &t)
{
    // MySQL keeps charset and collation only on character, ENUM and SET types.
    if (!inList(t, QStringLiteral("CHAR,VARCHAR,TEXT,TINYTEXT,MEDIUMTEXT,LONGTEXT,ENUM,SET,"))) {
        row.collation.clear();
        row.charset.clear();
    }
    // A VARCHAR or VARBINARY row needs a length, so an empty size becomes "1".
    if ((t == QLatin1String("VARCHAR") || t == QLatin1String("VARBINARY")) && emptyOrZero(row.size))
        row.size = QStringLiteral("1");
    // BINARY survives on the TEXT types only, UNSIGNED [ZEROFILL] on the numeric types only.
    if (!inList(t, QStringLiteral("TEXT,TINYTEXT,MEDIUMTEXT,LONGTEXT,")) && row.attributes == QLatin1String("BINARY"))
        row.attributes.clear();
    else if (!inList(t, QStringLiteral("TINYINT,SMALLINT,MEDIUMINT,INT,INTEGER,BIGINT,REAL,DOUBLE,FLOAT,DECIMAL,NUMERIC,"))
             && row.attributes != QLatin1String("BINARY"))
        row.attributes.clear();
}

void firebirdRules(sql::CreateTableColumn &row, const QString &t, const DesignRowRules &rules)
{
    // A computed column keeps its name, nn and the expression; every other property and every key
    // and auto-increment flag is dropped. nn stays true if an earlier pk step set it.
    if (!row.computed.trimmed().isEmpty()) {
        for (QString *cleared : {&row.type, &row.size, &row.scale, &row.defaultValue, &row.attributes,
                                 &row.charset, &row.collation})
            cleared->clear();
        row.pk = row.uk = row.indx = row.ai = false;
        return;
    }
    // A domain supplies its own size, charset and so on. With domainList ",D1,D2", the haystack is
    // ",D1,D2," and the type "D2" matches through "D2,".
    if ((rules.domainList + QLatin1Char(',')).contains(t + QLatin1Char(','))) {
        for (QString *cleared : {&row.size, &row.scale, &row.computed, &row.attributes, &row.charset, &row.collation})
            cleared->clear();
        return;
    }
    // Auto-increment survives only on the integer and exact numeric types.
    if (!inList(t, QStringLiteral("SMALLINT,INTEGER,BIGINT,DECIMAL,NUMERIC,")))
        row.ai = false;
    // Example: a typed "TEXT" is stored as INTEGER, but t is still "TEXT", so only the final else
    // branch below runs and clears collation and charset.
    if (!(QLatin1String(kFirebirdTypes) + rules.domainList + QLatin1Char(',')).contains(t + QLatin1Char(','))
        || t.trimmed().isEmpty())
        row.type = QStringLiteral("INTEGER");
    // The steps below test the type as typed.
    if (t == QLatin1String("BLOB")) {
        // For BLOB, the size defaults to 80 and the attribute is forced to BINARY unless it is
        // already BINARY or TEXT. The charset is kept.
        if (emptyOrZero(row.size))
            row.size = QStringLiteral("80");
        row.scale.clear();
        row.computed.clear();
        if (row.attributes != QLatin1String("BINARY") && row.attributes != QLatin1String("TEXT"))
            row.attributes = QStringLiteral("BINARY");
        row.collation.clear();
    }
    // Example: size "" and scale "" become "1" and "0". The shared step has already turned a typed
    // "0" scale into empty, so it comes back as "0" here.
    if (t == QLatin1String("NUMERIC") || t == QLatin1String("DECIMAL")) {
        if (emptyOrZero(row.size))
            row.size = QStringLiteral("1");
        if (row.scale.isEmpty())
            row.scale = QStringLiteral("0");
    }
    // Only CHAR and VARCHAR keep a collation. Every other type except BLOB also loses its charset.
    if (t == QLatin1String("CHAR") || t == QLatin1String("VARCHAR")) {
        if (emptyOrZero(row.size))
            row.size = QStringLiteral("1");
        row.scale.clear();
    } else {
        row.collation.clear();
        if (t != QLatin1String("BLOB"))
            row.charset.clear();
    }
    // A collation must be paired with the row's charset in charCollations. The pair comparison is
    // exact, case included.
    if (!row.charset.isEmpty() && !rules.charCollations.contains({row.charset, row.collation}))
        row.collation.clear();
    // A whitespace-only charset passes the test above as set, so it is caught here.
    if (row.charset.trimmed().isEmpty())
        row.collation.clear();
}

} // namespace

void normaliseDesignRow(sql::CreateTableColumn &row, const DesignRowRules &rules)
{
    // t is copied before any rule runs, so firebirdRules still tests the typed type after it
    // rewrites row.type.
    const QString t = row.type;
    row.size = positiveOrEmpty(row.size);
    row.scale = positiveOrEmpty(row.scale);
    // Example: size "abc" with scale "2" leaves both empty.
    if (row.size.isEmpty())
        row.scale.clear();
    if (row.name.trimmed().isEmpty())
        row.name = rules.blankName;
    // nn is only ever set here, never cleared when pk is off.
    if (row.pk)
        row.nn = true;

    // Example: NUMERIC(10,2) keeps both values, VARCHAR(10,2) keeps 10, and INTEGER(4) loses its
    // size.
    if (rules.family == QLatin1String("postgresql")) {
        if (!inList(t, QStringLiteral("BIT,BPCHAR,CHAR,INTERVAL,NUMERIC,TIME,TIMESTAMP,TIMESTAMPTZ,TIMETZ,VARBIT,"
                                      "VARCHAR,CHARACTER,CHARACTER VARYING,"))) {
            row.size.clear();
            row.scale.clear();
        }
        if (t != QLatin1String("NUMERIC"))
            row.scale.clear();
    } else if (rules.family == QLatin1String("mysql")) {
        mysqlRules(row, t);
    } else if (rules.family == QLatin1String("firebird")) {
        firebirdRules(row, t, rules);
    }
}

QStringList designTypes(const QString &family)
{
    const char *list = "";
    if (family == QLatin1String("sqlite"))
        list = "NONE,BLOB,BOOLEAN,CHAR,DATE,DATETIME,INT,INTEGER,NUMERIC,REAL,TEXT,VARCHAR";
    else if (family == QLatin1String("mysql"))
        list = "INT,VARCHAR,CHAR,TEXT,DATE,TIME,DOUBLE,BOOLEAN,TINYINT,BLOB,SMALLINT,MEDIUMINT,BIGINT,DECIMAL,FLOAT,"
               "REAL,BIT,SERIAL,DATETIME,TIMESTAMP,YEAR,TINYTEXT,MEDIUMTEXT,LONGTEXT,BINARY,VARBINARY,TINYBLOB,"
               "MEDIUMBLOB,LONGBLOB,ENUM,SET,GEOMETRY,POINT,LINESTRING,POLYGON,MULTIPOINT,MULTILINESTRING,"
               "MULTIPOLYGON,GEOMETRYCOLLECTION";
    else if (family == QLatin1String("firebird"))
        list = kFirebirdTypes;
    else if (family == QLatin1String("postgresql"))
        list = "ABSTIME,ACLITEM,BIGINT,BIGSERIAL,BIT,BOOL,BOOLEAN,BOX,BPCHAR,BYTEA,CHAR,CHARACTER,"
               "CHARACTER VARYING,CID,CIDR,CIRCLE,DATE,DOUBLE PRECISION,FLOAT4,FLOAT8,GTSVECTOR,INET,INT2,"
               "INT2VECTOR,INT4,INT8,INTEGER,INTERVAL,LINE,LSEG,MACADDR,MONEY,NAME,NUMERIC,OID,OIDVECTOR,PATH,"
               "POINT,POLYGON,REFCURSOR,REGCLASS,REGCONFIG,REGDICTIONARY,REGOPER,REGOPERATOR,REGPROC,"
               "REGPROCEDURE,REGTYPE,RELTIME,SERIAL,SMALLINT,SMGR,TEXT,TID,TIME,TIMESTAMP,TIMESTAMPTZ,TIMETZ,"
               "TINTERVAL,TSQUERY,TSVECTOR,TXID_SNAPSHOT,UNKNOWN,UUID,VARBIT,VARCHAR,XID,XML,_ABSTIME,_ACLITEM,"
               "_BIGINT,_BIT,_BOOL,_BOX,_BPCHAR,_BYTEA,_CHAR,_CID,_CIDR,_CIRCLE,_DATE,_FLOAT4,_FLOAT8,_GTSVECTOR,"
               "_INET,_INT2,_INT2VECTOR,_INT4,_INT8,_INTERVAL,_LINE,_LSEG,_MACADDR,_MONEY,_NAME,_NUMERIC,_OID,"
               "_OIDVECTOR,_PATH,_POINT,_POLYGON,_REFCURSOR,_REGCLASS,_REGCONFIG,_REGDICTIONARY,_REGOPER,"
               "_REGOPERATOR,_REGPROC,_REGPROCEDURE,_REGTYPE,_RELTIME,_TEXT,_TID,_TIME,_TIMESTAMP,_TIMESTAMPTZ,"
               "_TIMETZ,_TINTERVAL,_TSQUERY,_TSVECTOR,_TXID_SNAPSHOT,_UUID,_VARBIT,_VARCHAR,_XID,_XML";
    // An unknown family leaves list as the empty literal, which splits to no items under
    // SkipEmptyParts.
    return QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

QStringList firebirdTypesWithDomains(const QString &domainList)
{
    if (domainList.isEmpty())
        return designTypes(QStringLiteral("firebird"));
    // The domain list's leading comma ends the second separator. For ",D1,D2" the result is a
    // separator, the 13 built-in types, a separator, then D1 and D2: 17 items. The separators are
    // ordinary entries; if one is picked, firebirdRules turns it into INTEGER.
    const QString text = QStringLiteral("------------tipos----------------------------,") + QLatin1String(kFirebirdTypes)
                         + QStringLiteral(",----------") + QStringLiteral("domínios") + QStringLiteral("---------------------------")
                         + domainList;
    return text.split(QLatin1Char(','), Qt::SkipEmptyParts);
}
