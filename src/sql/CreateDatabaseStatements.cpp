/*
 * Builds CREATE DATABASE text for MySQL / MariaDB and for Firebird. User texts go in as literals,
 * while Firebird character-set and collation names are written bare and first pass
 * plainFirebirdName, whose std::invalid_argument stops the statement from being built at all.
 */
#include "sql/CreateDatabaseStatements.h"

#include <QRegularExpression>
#include <stdexcept>

namespace sql {

namespace {

// Firebird character sets and collations go in bare: only plain names are taken.
const QString &plainFirebirdName(const QString &name)
{
    // A letter, then letters, digits or underscores: "UTF8" and "UNICODE_CI" pass, while "UTF-8"
    // or an empty name throws.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    if (!plain.match(name).hasMatch())
        throw std::invalid_argument("not a Firebird character set or collation name");
    return name;
}

} // namespace

QString createMySqlDatabaseStatement(const QString &name, const QString &charset, const QString &collation,
                                     const QuoteLiteral &literal)
{
    QString statement = QStringLiteral("CREATE DATABASE ") + quoteMySqlName(name);
    if (!charset.isEmpty() && charset != QStringView(kDefaultCharset))
        statement += QStringLiteral(" DEFAULT CHARACTER SET = ") + literal(charset);
    if (!collation.isEmpty())
        statement += QStringLiteral(" DEFAULT COLLATE = ") + literal(collation);
    // The MySQL form ends with a semicolon; the Firebird form below does not.
    return statement + QLatin1Char(';');
}

QString createFirebirdDatabaseStatement(const FirebirdDatabaseOptions &options)
{
    QString statement = QStringLiteral("CREATE DATABASE ") + quoteStandardLiteral(options.path)
                        + QStringLiteral(" USER ") + quoteStandardLiteral(options.user)
                        + QStringLiteral(" PASSWORD ") + quoteStandardLiteral(options.password)
                        + QStringLiteral(" PAGE_SIZE ") + QString::number(options.pageSize);
    // Firebird takes a collation only after the character set it belongs to.
    if (!options.charset.isEmpty() && options.charset != QLatin1String("NONE")) {
        // NONE is matched exactly in upper case; any other value, even a lower-case none, is named
        // and must pass the plain-name check.
        statement += QStringLiteral(" DEFAULT CHARACTER SET ") + plainFirebirdName(options.charset);
        if (!options.collation.isEmpty())
            statement += QStringLiteral(" COLLATION ") + plainFirebirdName(options.collation);
    }
    return statement;
}

} // namespace sql
