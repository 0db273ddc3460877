#pragma once
// INSERT statements for rows whose values are already literals (an exported table, a dump).
//
//   sql::insertRowStatement(Family::MySQL, "t", {"id", "nome"}, {"1", literal("x")})
//   // INSERT INTO `t` (`id`, `nome`) VALUES (1, 'x');
#include "sql/Quoting.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace sql {

// One INSERT with its terminating ";", names through the family's quoting, the values as given.
QString insertRowStatement(Family family, const QString &table, const QStringList &columns,
                           const QStringList &valueLiterals);
// The same up to its values: "INSERT INTO `t` (`id`, `nome`) VALUES (".
QString insertRowPrefix(Family family, const QString &table, const QStringList &columns);

// The lines that open and close a MySQL script of such INSERTs (an exported table): the SQL mode
// and the character set its literals are written for (backslash escapes on, UTF-8) whatever
// the session that runs it uses, and that session's own put back at the end. Each line ends
// with LF.
QString mysqlInsertScriptBegin();
QString mysqlInsertScriptEnd();

// X'...' with two upper-case hexadecimal digits per byte (X'' for no bytes).
QString hexLiteral(QByteArrayView bytes);

} // namespace sql
