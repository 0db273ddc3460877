#pragma once
// The filter of the object lists: the rows whose field starts with the typed text, compared
// case-sensitively, every character taken as it is (no wildcards, quotes need no doubling).
// An empty text shows every row. Only the shown rows change; nothing is read again.
//
//   setPrefixFilter(*tables, "nome_tabela", "cli");
#include <QString>

namespace db {
class Dataset;
}

void setPrefixFilter(db::Dataset &list, const QString &field, const QString &prefix);
