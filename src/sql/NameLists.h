#pragma once
// The comma texts that carry object names between windows (tableNameList, viewNameList ...):
// each name in double quotes with an inner double quote doubled, joined by single commas, so
// that a reader of the list gets every name back whole.
//
//   tableNameList = sql::joinQuotedNames({"a", "b\"c"});   // "a","b""c"
#include <QString>
#include <QStringList>

namespace sql {

QString joinQuotedNames(const QStringList &names);
// The names of such a list back; blank entries are dropped.
QStringList splitQuotedNames(const QString &text);

} // namespace sql
