#pragma once
// Statements that read the rows of a table for the data tab and the editors.
#include <QString>

namespace sql {

// Every row and column of a MySQL table of the current database.
QString selectAllStatement(const QString &table);

} // namespace sql
