#pragma once
// CREATE DATABASE statements of the create-database dialogs.
//
//   sql::createMySqlDatabaseStatement("shop", "utf8", "utf8_general_ci", literal)
//     -> CREATE DATABASE `shop` DEFAULT CHARACTER SET = 'utf8' DEFAULT COLLATE = 'utf8_general_ci';
#include "sql/Quoting.h"

#include <QString>

namespace sql {

// The character-set choice that names no character set in the statement.
inline constexpr char16_t kDefaultCharset[] = u"default";

// The name is quoted as a MySQL name, exactly as given. A character set that is empty or
// "default" adds no character-set clause; an empty collation adds no collation clause. Both
// values go in through `literal`.
QString createMySqlDatabaseStatement(const QString &name, const QString &charset, const QString &collation,
                                     const QuoteLiteral &literal);

struct FirebirdDatabaseOptions {
    QString path; // the database file, as the server sees it
    QString user;
    QString password;
    int pageSize = 16384;
    QString charset;   // "NONE" or empty: no default character set is named
    QString collation; // named only together with a character set
};

// CREATE DATABASE 'path' USER 'user' PASSWORD 'password' PAGE_SIZE n
// [DEFAULT CHARACTER SET cs [COLLATION co]]; texts as standard literals, the character set and
// collation (names from the dialog's table) bare, as Firebird names are: anything but a plain
// name there throws std::invalid_argument.
QString createFirebirdDatabaseStatement(const FirebirdDatabaseOptions &options);

} // namespace sql
