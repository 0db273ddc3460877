#pragma once
// Statements on the program's own SQLite files: the settings database ("configs", "hosts")
// and the picture database.
#include <QString>

namespace sql {

QString configsStatement();
// Every stored connection, by name and kind.
QString hostsStatement();
// The filter that keeps the settings of one group of "configs".
QString configGroupFilter(const QString &group);
// The picture of that name in "imagens".
QString pictureStatement(const QString &name);

} // namespace sql
