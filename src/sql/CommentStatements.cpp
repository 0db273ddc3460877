/*
 * Builds the statements that change only a comment: the MySQL form backquotes the name and passes
 * the comment through the caller's literal function, and the Firebird view form doubles quotes in
 * a standard literal.
 */
#include "sql/CommentStatements.h"

namespace sql {

QString alterCommentStatement(const QString &kind, const QString &name, const QString &comment,
                              const QuoteLiteral &literal)
{
    return QStringLiteral("ALTER ") + kind + u' ' + quoteMySqlName(name) + QStringLiteral(" COMMENT ")
           + literal(comment);
}

QString firebirdViewCommentStatement(const QString &view, const QString &comment)
{
    return QStringLiteral("COMMENT ON VIEW ") + quoteIdentifier(Family::Firebird, view) + QStringLiteral(" IS ")
           + quoteStandardLiteral(comment);
}

} // namespace sql
