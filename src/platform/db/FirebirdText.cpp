/*
 * Works out statement texts with the SQL lexer's spans, which keeps comments and quoted text from
 * being mistaken for keywords. leadingWords collects the first upper-cased words and is shared by
 * transactionStatementOf and isCreateDatabase; createDatabaseStatement rewrites one string
 * literal; attachString only formats host, port and path.
 */
#include "db/FirebirdText.h"

#include "db/SqlLexer.h"

#include <QStringList>

namespace db::firebird {

namespace {

using sqllexer::Token;

// The statement's words in upper case, comments skipped, up to the first text that is no
// plain word (a quoted text, a sign) or up to max words. A trailing ';' ends the words.
QStringList leadingWords(const QString &sql, int max)
{
    QStringList words;
    int i = 0;
    const int n = int(sql.size());
    while (i < n && words.size() < max) {
        // A span with a token covers a comment or a quoted text; Token::None means a plain
        // character is read one at a time below.
        const sqllexer::Span span = sqllexer::spanAt(sql, i, sqllexer::Dialect::Standard);
        if (span.token == Token::LineComment || span.token == Token::BlockComment) {
            i += span.length;
            continue;
        }
        if (span.token != Token::None)
            break;
        const QChar c = sql.at(i);
        // Every ';' between words is skipped like a blank, so "COMMIT;" yields only [COMMIT].
        if (c.isSpace() || c == u';') {
            ++i;
            continue;
        }
        // A sign such as '(' or '=' ends the scan.
        if (!c.isLetterOrNumber() && c != u'_' && c != u'$')
            break;
        int end = i;
        while (end < n && (sql.at(end).isLetterOrNumber() || sql.at(end) == u'_' || sql.at(end) == u'$'))
            ++end;
        words.append(sql.mid(i, end - i).toUpper());
        i = end;
    }
    // Something other than words and blanks follows: the caller sees it as one more word.
    if (words.size() < max && i < n)
        words.append(QStringLiteral("?"));
    return words;
}

} // namespace

QString attachString(const QString &host, int port, const QString &database)
{
    const QString h = host.trimmed();
    if (h.isEmpty())
        return database;
    // Host " srv ", port 3050, path "/d/a.fdb" gives "srv/3050:/d/a.fdb"; a port of 0 gives
    // "srv:/d/a.fdb".
    return port > 0 ? QStringLiteral("%1/%2:%3").arg(h).arg(port).arg(database) : h + u':' + database;
}

TransactionStatement transactionStatementOf(const QString &sql)
{
    // Five words cover ROLLBACK WORK RETAIN SNAPSHOT plus one to see anything extra: "COMMIT
    // RETAIN SNAPSHOT X" leaves three words after COMMIT and so is None.
    QStringList w = leadingWords(sql, 5);
    if (w.isEmpty())
        return TransactionStatement::None;
    if (w.first() == u"SET")
        return w.size() > 1 && w.at(1) == u"TRANSACTION" ? TransactionStatement::SetTransaction
                                                         : TransactionStatement::None;
    const bool commit = w.first() == u"COMMIT";
    if (!commit && w.first() != u"ROLLBACK")
        return TransactionStatement::None;
    w.removeFirst();
    if (!w.isEmpty() && w.first() == u"WORK")
        w.removeFirst();
    if (w.isEmpty())
        return commit ? TransactionStatement::Commit : TransactionStatement::Rollback;
    if (w.first() == u"RETAIN" && (w.size() == 1 || (w.size() == 2 && w.at(1) == u"SNAPSHOT")))
        return commit ? TransactionStatement::CommitRetain : TransactionStatement::RollbackRetain;
    return TransactionStatement::None;
}

bool isCreateDatabase(const QString &sql)
{
    // "CREATE 'x'" yields [CREATE, ?], which is rejected here.
    const QStringList w = leadingWords(sql, 2);
    return w.size() == 2 && w.at(0) == u"CREATE" && (w.at(1) == u"DATABASE" || w.at(1) == u"SCHEMA");
}

QString createDatabaseStatement(const QString &statement, const QString &database, const QString &attach)
{
    if (attach == database)
        return statement;
    for (int i = 0; i < statement.size();) {
        const sqllexer::Span span = sqllexer::spanAt(statement, i, sqllexer::Dialect::Standard);
        if (span.token == Token::None) {
            ++i;
            continue;
        }
        // Only single-quoted literals are compared, with doubled quotes undone first; attach is
        // escaped again before being put in. With database "/d/a.fdb" and attach "srv:/d/a.fdb",
        // "CREATE DATABASE '/d/a.fdb'" becomes "CREATE DATABASE 'srv:/d/a.fdb'".
        if (span.token == Token::Quoted && statement.at(i) == u'\'') {
            QString content = statement.mid(i + 1, span.length - 2);
            content.replace(QStringLiteral("''"), QStringLiteral("'"));
            if (content == database) {
                QString quoted = attach;
                quoted.replace(u'\'', QStringLiteral("''"));
                return statement.left(i) + u'\'' + quoted + u'\'' + statement.mid(i + span.length);
            }
        }
        i += span.length;
    }
    // No literal matched the database, so the statement is left as it was.
    return statement;
}

} // namespace db::firebird
