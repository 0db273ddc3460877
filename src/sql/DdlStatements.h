#pragma once
// Statements that read the definition of one MySQL / MariaDB object of the current database.
//
//   query.setSQL(sql::showCreateTableStatement(name));   // SHOW CREATE TABLE `name`
#include "sql/Quoting.h"

#include <QString>

namespace sql {

QString showCreateTableStatement(const QString &table);
QString showCreateViewStatement(const QString &view);
// isFunction: SHOW CREATE FUNCTION, else SHOW CREATE PROCEDURE.
QString showCreateRoutineStatement(const QString &routine, bool isFunction);
QString showCreateTriggerStatement(const QString &trigger);
QString showCreateEventStatement(const QString &event);

// The bytes of a view's definition file in the server's data folder (NULL when the server
// does not hand them out). The file name uses the server's own encoding of names in files.
QString viewDefinitionFileStatement(const QString &view, const QuoteLiteral &literal);

} // namespace sql
