#pragma once
// Texts the main window writes into a new SQL editor tab: the templates of new views,
// routines, triggers and events, and the DDL of an existing object rewritten so that running
// it replaces the object. Lines are joined with CR LF.
//
//   sql::tableTriggerTemplate("AFTER DELETE", "t");
//   sql::editRoutineText("PROCEDURE", "p", ddl, sql::serverHasCreateOrReplace(version));
#include <QString>
#include <QStringList>

namespace sql {

// The statement templates of the table creator's script page (Ctrl+J), in the order offered;
// inserted as they stand, placeholders in square brackets.
QStringList statementTemplates();

QString newViewTemplate();
QString newProcedureTemplate();
QString newTriggerTemplate();
QString newEventTemplate();
// A trigger of the table with the timing words given ("BEFORE INSERT" ... "AFTER DELETE").
QString tableTriggerTemplate(const QString &timing, const QString &table);

// The view's DDL with its first "CREATE" (any letter case) made "ALTER".
QString editViewText(const QString &ddl);
// The event's DDL with its first upper-case "CREATE" made "ALTER". A body holding ";"
// outside quotes (BEGIN ... END) is set between "DELIMITER $$" lines, so the script splits
// into the one statement it is.
QString editEventText(const QString &ddl);
// A routine (kind "PROCEDURE" or "FUNCTION") or trigger rewritten between "DELIMITER $$" and
// "DELIMITER ;" lines. With orReplace the DDL's leading CREATE becomes CREATE OR REPLACE, so
// a failing statement leaves the old object in place; without it a "DROP ... IF EXISTS"
// line comes first (the routine's with IF EXISTS, the trigger's without).
QString editRoutineText(const QString &kind, const QString &name, const QString &ddl, bool orReplace);
QString editTriggerText(const QString &name, const QString &ddl, bool orReplace);
// True for MariaDB 10.1.4 and later (CREATE OR REPLACE of procedures, functions and
// triggers), read from a version text such as "10.11.6-MariaDB-0+deb12u1" or
// "mariadb.org binary distribution - 10.6.16-MariaDB". MySQL has no such statement.
bool serverHasCreateOrReplace(const QString &versionText);

} // namespace sql
