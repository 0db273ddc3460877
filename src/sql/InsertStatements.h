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

// X'...' with two upper-case hexadecimal digits per byte (X'' for no bytes).
QString hexLiteral(QByteArrayView bytes);

} // namespace sql
