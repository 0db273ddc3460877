#pragma once
// Statements that set the comment of a routine, an event or a Firebird view.
//
//   sql::alterCommentStatement("PROCEDURE", "p", "it's", literal);
//       // ALTER PROCEDURE `p` COMMENT 'it\'s'
#include "sql/Quoting.h"

#include <QString>

namespace sql {

// kind: "PROCEDURE", "FUNCTION" or "EVENT". Only the comment changes: the body, the grants and
// an event's schedule stay as they are.
QString alterCommentStatement(const QString &kind, const QString &name, const QString &comment,
                              const QuoteLiteral &literal);
// COMMENT ON VIEW <name> IS '<comment, quotes doubled>'
QString firebirdViewCommentStatement(const QString &view, const QString &comment);

} // namespace sql
