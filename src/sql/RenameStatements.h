#pragma once
// Scripts that give a view, a routine, a trigger or an event of a MySQL-family server a new
// name, and the rename of an SQLite trigger. Names go through the quoting helper, so a new
// name holding quotes, semicolons or the script delimiter stays one name.
//
//   sql::renameViewStatement("v", "w");            // RENAME TABLE `v` TO `w`
//   sql::rebuildUnderNewNameScript("PROCEDURE", showCreateText, "p", "q");
//       // DELIMITER $$\r\n<text naming `q`> $$\r\nDELIMITER ;\r\nDROP PROCEDURE `p`;
#include <QString>

namespace sql {

// A view keeps its query text, rows and grants: the server renames it in place.
QString renameViewStatement(const QString &oldName, const QString &newName);
// The event keeps its schedule, body and comment.
QString renameEventStatement(const QString &oldName, const QString &newName);

// A routine ("PROCEDURE", "FUNCTION") or trigger ("TRIGGER") created again under the new name
// from the server's own CREATE text, then the old one dropped. The name after the first
// " <kind> " (letter case ignored; after IF NOT EXISTS and a database name, backquoted or
// bare, as a trigger keeps the text its author wrote) becomes `new`. Empty when the name there
// is not the old one: nothing can be sent.
QString rebuildUnderNewNameScript(const QString &kind, const QString &createText, const QString &oldName,
                                  const QString &newName);

// An SQLite trigger created again from its stored text (trimmed) with the name after TRIGGER
// [IF NOT EXISTS] replaced, then the old one dropped:
//   CREATE TRIGGER "new" ...\r\n; DROP TRIGGER "old";
// Empty when the name after TRIGGER is not the old one (bare, "quoted", [bracketed] or `quoted`).
QString renameSqliteTriggerScript(const QString &storedText, const QString &oldName, const QString &newName);

} // namespace sql
