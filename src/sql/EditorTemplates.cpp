/*
 * Builds the texts the SQL editor opens with: a fixed list of statement templates, CR LF-joined
 * templates for new views, routines, triggers and events, and rewrites of an object's existing
 * DDL. Views and events get their first CREATE turned into ALTER. Routines and triggers are framed
 * by DELIMITER lines. Before the framed text they get either CREATE OR REPLACE or a separate DROP
 * statement, chosen by the caller, typically from serverHasCreateOrReplace. The unnamed-namespace
 * helpers do the framing, the CREATE replacement and the check for a semicolon outside quotes, and
 * the public functions share them.
 */
#include "sql/EditorTemplates.h"

#include "sql/DropStatements.h"
#include "sql/QuotedText.h"
#include "sql/Quoting.h"

#include <QRegularExpression>
#include <QStringList>

namespace sql {

QStringList statementTemplates()
{
    return {
        QStringLiteral("alter table [table name] add column [new column name] varchar (20);"),
        QStringLiteral("alter table [table name] add unique ([column name]);"),
        QStringLiteral("alter table [table name] change [old column name] [new column name] varchar (50);"),
        QStringLiteral("alter table [table name] drop column [column name];"),
        QStringLiteral("alter table [table name] drop index [colmn name];"),
        QStringLiteral("alter table [table name] modify [column name] VARCHAR(3);"),
        QStringLiteral("create database [databasename];"),
        QStringLiteral("DELETE from [table name] where [field name] = \u2018whatever\u2019;"),
        QStringLiteral("describe [table name];"),
        QStringLiteral("drop database [database name];"),
        QStringLiteral("drop table [table name];"),
        QStringLiteral("INSERT INTO [table name] (campos) VALUES (valores);"),
        QStringLiteral("SELECT * FROM [table name];"),
        QStringLiteral("SELECT * FROM [table name] WHERE [field name] = \u201Cqualquer coisa\u201D;"),
        QStringLiteral("SELECT COUNT(*) FROM [table name];"),
        QStringLiteral("SELECT DISTINCT [column name] FROM [table name];"),
        QStringLiteral("SELECT SUM(*) FROM [table name];"),
        QStringLiteral("SELECT [col1],[col2] FROM [table name] ORDER BY [col2] DESC;"),
        QStringLiteral("SET PASSWORD FOR '[user]'@'[host]' = PASSWORD('[new password]');"),
        QStringLiteral("show columns from [table name];"),
        QStringLiteral("show databases;"),
        QStringLiteral("show tables;"),
        QStringLiteral("UPDATE [table name] SET campo1 = valor1, campo2 = valor2, ... WHERE campo_chave = valor_chave;"),
    };
}

namespace {

// The single line ending used by every template and rewrite in this file.
const QString CrLf = QStringLiteral("\r\n");

// join puts CR LF only between lines, never after the last one. The view and event templates
// append one themselves, while the procedure and trigger templates end on "DELIMITER ;" with none.
QString crlfLines(const QStringList &lines)
{
    return lines.join(CrLf);
}

// The DDL as one statement ending with the delimiter "$$", between the DELIMITER lines.
QString betweenDelimiters(const QString &ddl)
{
    // The closing " $$" goes on the DDL's own last line. For example, "CREATE PROCEDURE p() BEGIN
    // SELECT 1; END" becomes the three lines "DELIMITER $$", "CREATE PROCEDURE p() BEGIN SELECT 1;
    // END $$" and "DELIMITER ;", with no line end after the last.
    return QStringLiteral("DELIMITER $$") + CrLf + ddl + QStringLiteral(" $$") + CrLf + QStringLiteral("DELIMITER ;");
}

// The first occurrence of "CREATE" (compared with or without case) replaced.
QString replaceFirstCreate(const QString &ddl, Qt::CaseSensitivity cs, const QString &replacement)
{
    // indexOf finds the first CREATE anywhere, even inside a comment or quoted text that precedes
    // the real keyword. With Qt::CaseSensitive, a lower-case "create" is never found and the DDL
    // comes back unchanged.
    const qsizetype at = ddl.indexOf(QLatin1String("CREATE"), 0, cs);
    if (at < 0)
        return ddl;
    QString text = ddl;
    // Six is the length of "CREATE", so exactly the keyword is replaced. For example, "create view
    // v AS ..." with CaseInsensitive and "ALTER" gives "ALTER view v AS ...".
    return text.replace(at, 6, replacement);
}

QString createOrReplace(const QString &ddl)
{
    // Only a text that starts with CREATE: anything else is left as the server gave it.
    const QString trimmed = ddl.trimmed();
    // Trimming only strips whitespace, so when this test passes, the first CREATE that
    // replaceFirstCreate finds in the untrimmed DDL is the leading keyword. Any leading whitespace
    // is kept.
    if (!trimmed.startsWith(QLatin1String("CREATE"), Qt::CaseInsensitive))
        return ddl;
    return replaceFirstCreate(ddl, Qt::CaseInsensitive, QStringLiteral("CREATE OR REPLACE"));
}

bool holdsSemicolonOutsideQuotes(const QString &text)
{
    // The mask is read once per character of text, each entry telling whether that character lies
    // outside quotes.
    const std::vector<bool> outside = outsideQuotesMask(text);
    for (qsizetype i = 0; i < text.size(); ++i)
        if (outside[size_t(i)] && text.at(i) == u';')
            return true;
    return false;
}

} // namespace

QString newViewTemplate()
{
    return crlfLines({QStringLiteral("CREATE "), QStringLiteral("    /*[ALGORITHM = {UNDEFINED | MERGE | TEMPTABLE}] "),
                      QStringLiteral("    [DEFINER = { user | CURRENT_USER }] "),
                      QStringLiteral("    [SQL SECURITY { DEFINER | INVOKER }]*/ "), QStringLiteral("    VIEW `view_name` "),
                      QStringLiteral("    AS "), QStringLiteral("(SELECT * FROM ...); ")})
           + CrLf;
}

QString newProcedureTemplate()
{
    return crlfLines({QStringLiteral("DELIMITER $$"),
                      QStringLiteral("CREATE PROCEDURE `name`(IN `Param1` INT, OUT `Param2` INT, INOUT `Param3` INT)"),
                      QStringLiteral(" \tLANGUAGE SQL"), QStringLiteral(" \tNOT DETERMINISTIC"),
                      QStringLiteral(" \tCONTAINS SQL"), QStringLiteral(" \tSQL SECURITY DEFINER"),
                      QStringLiteral(" \tCOMMENT 'comment'"), QStringLiteral("BEGIN"), QStringLiteral("  /* Event Code */"),
                      QStringLiteral("END $$"), QStringLiteral("DELIMITER ;")});
}

QString newTriggerTemplate()
{
    return crlfLines({QStringLiteral("DELIMITER $$"), QStringLiteral("CREATE "),
                      QStringLiteral("  [DEFINER = { user | CURRENT_USER }] "),
                      QStringLiteral("  TRIGGER trigger_name trigger_time trigger_event "),
                      QStringLiteral("  ON tbl_name FOR EACH ROW "), QStringLiteral("BEGIN"),
                      QStringLiteral("  /* Trigger Code */"), QStringLiteral("END $$"), QStringLiteral("DELIMITER ;")});
}

QString newEventTemplate()
{
    return crlfLines({QStringLiteral("CREATE EVENT `event_name` ON SCHEDULE"), QStringLiteral("\t\tEVERY 1 DAY"),
                      QStringLiteral("\tON COMPLETION NOT PRESERVE"), QStringLiteral("\tENABLE"),
                      QStringLiteral("\tCOMMENT 'event_comment'"), QStringLiteral("\tDO"), QStringLiteral("BEGIN"),
                      QStringLiteral("  /* Event Code */"), QStringLiteral("END")})
           + CrLf;
}

QString tableTriggerTemplate(const QString &timing, const QString &table)
{
    return crlfLines({QStringLiteral("DELIMITER $$"), QStringLiteral("CREATE "), QStringLiteral("  DEFINER = CURRENT_USER "),
                      QStringLiteral("  TRIGGER trigger_name ") + timing + QLatin1Char(' '),
                      QStringLiteral("  ON ") + quoteMySqlName(table) + QStringLiteral(" FOR EACH ROW "),
                      QStringLiteral("BEGIN"), QStringLiteral("  /* Trigger Code */"), QStringLiteral("END $$"),
                      QStringLiteral("DELIMITER ;")});
}

QString editViewText(const QString &ddl)
{
    // Any letter case matches here, unlike the event rewrite below.
    return replaceFirstCreate(ddl, Qt::CaseInsensitive, QStringLiteral("ALTER"));
}

QString editEventText(const QString &ddl)
{
    // The semicolon test runs on the rewritten text. A single-statement body such as "DO DELETE
    // FROM t" has no semicolon, so it stays unframed and runs as it is under the default ";"
    // delimiter.
    const QString text = replaceFirstCreate(ddl, Qt::CaseSensitive, QStringLiteral("ALTER"));
    return holdsSemicolonOutsideQuotes(text) ? betweenDelimiters(text) : text;
}

QString editRoutineText(const QString &kind, const QString &name, const QString &ddl, bool orReplace)
{
    // No DROP on this path: a non-CREATE DDL is only framed, as createOrReplace leaves it alone.
    if (orReplace)
        return betweenDelimiters(createOrReplace(ddl));
    // The DROP line comes before "DELIMITER $$", so it still runs as its own statement under the
    // default delimiter before the body's delimiter takes over.
    return dropIfExistsStatementMySql(routineType(kind), name) + CrLf + betweenDelimiters(ddl);
}

QString editTriggerText(const QString &name, const QString &ddl, bool orReplace)
{
    if (orReplace)
        return betweenDelimiters(createOrReplace(ddl));
    return dropStatementMySql(ObjectType::Trigger, name) + CrLf + betweenDelimiters(ddl);
}

bool serverHasCreateOrReplace(const QString &versionText)
{
    // The pattern is searched for anywhere in the text, so a leading distribution prefix is
    // skipped. A MySQL version lacks "-MariaDB" after its numbers and never matches. The static
    // object is built once.
    static const QRegularExpression version(QStringLiteral("(\\d+)\\.(\\d+)\\.(\\d+)-MariaDB"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = version.match(versionText);
    if (!m.hasMatch())
        return false;
    const int major = m.captured(1).toInt();
    const int minor = m.captured(2).toInt();
    const int patch = m.captured(3).toInt();
    // For example, "10.1.3-MariaDB" gives false, "10.1.4-MariaDB" and "10.6.16-MariaDB" give true,
    // "11.0.2-MariaDB" gives true through major > 10, and "5.5.68-MariaDB" gives false.
    if (major != 10)
        return major > 10;
    return minor > 1 || (minor == 1 && patch >= 4);
}

} // namespace sql
