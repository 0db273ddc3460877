#pragma once
// The statements the main window generates for a table or a view, with named parameters:
// SELECT, INSERT, UPDATE and DELETE of a table, the SELECT of a view. Every generated text is
// wrapped the same way: lines of at most 70 characters, broken with CR LF only after a comma
// outside quotes (sql::wrapWithinColumn), without a final semicolon or line break.
//
//   sql::tableScript(sql::ScriptKind::Update, sql::Family::MySQL, "t",
//                    {{"id", true}, {"name", false}});
//       // UPDATE `t` SET `id`=:id,`name`=:name WHERE (`id`=:id)
//
// Names go through the family's quoting (backquotes for MySQL, none for Firebird); a
// parameter is ":" and the name, or ':"name"' (inner " doubled) when the name holds anything
// but letters, digits and "_".
#include "sql/Quoting.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace sql {

enum class ScriptKind { SelectFirebird,
                        Select,
                        Insert,
                        Update,
                        Delete };
// "SELECT_FB", "SELECT", "INSERT", "UPDATE", "DELETE"; nothing for any other text.
std::optional<ScriptKind> scriptKindFromText(const QString &text);

// A field of the table: its name, whether it belongs to the primary key, and its array
// dimension (Firebird; 0 for a plain field).
struct ScriptField {
    QString name;
    bool primaryKey = false;
    int dimension = 0;
};

// Empty when fields is empty. UPDATE and DELETE compare the primary-key fields, or every
// field when the table has none. SelectFirebird reads array fields as BLOBs under their names.
QString tableScript(ScriptKind kind, Family family, const QString &table, const QList<ScriptField> &fields);
// SELECT of every column of the view; empty when columns is empty.
QString viewSelectScript(Family family, const QString &view, const QStringList &columns);
// The named parameter of a column expression.
QString scriptParameter(const QString &expression);
// The wrapping of every generated statement.
QString wrapGeneratedScript(const QString &statement);

} // namespace sql
