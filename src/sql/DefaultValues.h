#pragma once
// How a default value typed in the field editor or the table creator is written into MySQL
// DDL: one rule for both.
//
//   sql::mysqlDefaultValue("it's", "VARCHAR", literal)            // 'it\'s'
//   sql::mysqlDefaultValue("CURRENT_TIMESTAMP", "DATETIME", literal) // CURRENT_TIMESTAMP
//   sql::mysqlDefaultValue("(uuid())", "CHAR", literal)           // (uuid())
//   sql::mysqlDefaultValue("5", "INT", literal)                   // 5
//
// NULL, the current date and time functions and a parenthesised expression go as typed; a
// number goes as typed on a numeric, bit or year column (on a text, ENUM or SET column it is a
// text: '007' keeps its zeros, '1' names no ENUM position); everything else is a string
// literal through the caller's literal function.
#include "sql/Quoting.h"

#include <QString>

namespace sql {

QString mysqlDefaultValue(const QString &text, const QString &type, const QuoteLiteral &literal);

// True for NULL and the current date and time functions (CURRENT_TIMESTAMP, CURRENT_DATE,
// CURRENT_TIME, NOW, LOCALTIME, LOCALTIMESTAMP, with or without a precision), in capitals as
// the pick lists offer them: a text typed in other letters ("null") is a text.
bool isMySqlDefaultKeyword(const QString &text);

} // namespace sql
