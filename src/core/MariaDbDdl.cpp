/*
 * Escapes and unescapes MySQL string literals and fetches the CREATE text of tables, routines,
 * triggers, events and views. Each fetch clears DDL and returns on a blank name. Otherwise it
 * reads one column of the first row through readCreateColumn, which throws db::SqlException when
 * there is no connection, no row or a NULL definition. For views, fetchViewDdl keeps the server
 * text's head up to AS and adds the query stored in the view's definition file when that file can
 * be read. When it cannot, the server's own text is broken into lines instead.
 */
#include "core/MariaDbDdl.h"

#include "core/DataModule.h"
#include "db/SqlException.h"
#include "sql/DdlStatements.h"
#include "sql/QuotedText.h"

#include <QList>
#include <QStringDecoder>
#include <algorithm>
#include <vector>

namespace {

// The line break used in the view text built here.
const QString CrLf = QStringLiteral("\r\n");

void requireConnection()
{
    if (!serverConnection)
        throw db::SqlException(QStringLiteral("There is no connection to a server."));
}

// The text of one column of the first row of a SHOW CREATE statement.
QString readCreateColumn(const QString &sql, int column)
{
    // The column is 1-based, so 2 reads the second column of row 0. A fieldCount below the column
    // means the column is missing.
    requireConnection();
    db::Query query(serverConnection);
    query.setReadOnly(true);
    query.setSQL(sql);
    query.open();
    // A definition hidden by missing rights comes back as NULL.
    if (query.rowCount() == 0 || query.fieldCount() < column || query.isNull(0, column - 1))
        throw db::SqlException(QStringLiteral("The server gave no definition of this object."));
    return query.text(0, column - 1);
}

// The bytes of the view's definition file in the server's data folder, empty when the server
// does not hand them out. The file name uses the server's own encoding of names in files.
QByteArray readViewDefinitionFile(const QString &view)
{
    // There is no connection check here; fetchViewDdl calls this after readCreateColumn has
    // already checked.
    db::Query query(serverConnection);
    query.setReadOnly(true);
    query.setSQL(sql::viewDefinitionFileStatement(view, mysqlLiteral));
    query.open();
    if (query.rowCount() == 0 || query.fieldCount() < 1 || query.isNull(0, 0))
        return {};
    // Raw bytes rather than text, because the file's charset is read from the file itself.
    return query.rawValue(0, 0);
}

// One pass over a value of the definition file, undoing the server's escapes
// (\\ \n \0 \z \'). False for anything the server does not write.
bool unescapeDefinitionValue(const QByteArray &value, QByteArray &out)
{
    out.clear();
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value.at(i);
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash at the very end is rejected.
        if (++i >= value.size())
            return false;
        switch (value.at(i)) {
        case '\\': out += '\\'; break;
        case 'n': out += '\n'; break;
        case '0': out += '\0'; break;
        case 'z': out += '\x1a'; break;
        case '\'': out += '\''; break;
        // An unknown escape fails the whole value, and the caller then drops the file and falls
        // back to the server's text.
        default: return false;
        }
    }
    return true;
}

bool isUtf8Charset(const QByteArray &name)
{
    const QByteArray n = name.trimmed().toLower();
    return n == "utf8" || n == "utf8mb3" || n == "utf8mb4";
}

} // namespace

void escapeCharacters(const QString &text, QChar Escape, QChar C1, QChar C2, QChar C3, QChar C4,
                      QString &result)
{
    // Works in 65536-character blocks. The escaped characters are counted first, so each block
    // needs at most one reservation.
    constexpr qsizetype BlockSize = 65536;
    const auto escaped = [&](QChar c) { return c == C1 || c == C2 || c == C3 || c == C4; };
    QString out;
    for (qsizetype start = 0; start < text.size(); start += BlockSize) {
        const qsizetype length = std::min(BlockSize, text.size() - start);
        const QChar *block = text.constData() + start;
        const qsizetype count = std::count_if(block, block + length, escaped);
        out.reserve(out.size() + length + count);
        for (qsizetype i = 0; i < length; ++i) {
            const QChar c = block[i];
            if (!escaped(c)) {
                out += c;
                continue;
            }
            // With Escape '\' and C1 '\'', "a'b" becomes "a\'b". CR, LF and NUL are written as the
            // letters r, n and 0 after the escape, and any other chosen character is prefixed
            // unchanged.
            out += Escape;
            if (c == u'\r')
                out += u'r';
            else if (c == u'\n')
                out += u'n';
            else if (c == QChar(0))
                out += u'0';
            else
                out += c;
        }
    }
    // Built in a local and assigned last, so text and result may be the same string, as
    // escapeMySqlString's second pass needs.
    result = out;
}

void escapeMySqlString(const QString &text, bool escapeWildcards, bool withQuotes, QString &result)
{
    QString out;
    // Client-library escaping is used only on a connected MySQL-family connection; any other case
    // takes the local two-pass form below.
    if (serverConnection && serverConnection->family() == db::Family::MySQL && serverConnection->connected()) {
        out = serverConnection->escapeString(text);
        // The client library leaves % and _ alone; LIKE takes \ as its escape in every sql_mode.
        if (escapeWildcards) {
            QString withWildcards;
            withWildcards.reserve(out.size() + 8);
            for (const QChar c : std::as_const(out)) {
                if (c == u'%' || c == u'_')
                    withWildcards += u'\\';
                withWildcards += c;
            }
            out = withWildcards;
        }
    } else {
        const QChar backslash(u'\\');
        // The first pass prefixes quote and backslash, plus % and _ when wildcards are escaped;
        // otherwise repeated quote and backslash fill the unused slots. The second pass turns CR,
        // LF and NUL into \r, \n and \0. It leaves backslashes alone, so nothing is escaped twice.
        escapeCharacters(text, backslash, u'\'', backslash, escapeWildcards ? u'%' : u'\'',
                         escapeWildcards ? u'_' : backslash, out);
        escapeCharacters(out, backslash, u'\r', u'\n', QChar(0), QChar(0), out);
    }
    result = withQuotes ? QLatin1Char('\'') + out + QLatin1Char('\'') : out;
}

QString mysqlLiteral(const QString &text)
{
    QString literal;
    // No wildcard escaping, and quotes are added. Without a live connection, "a'b" becomes
    // "'a\'b'"; with one, the client library decides the escape form.
    escapeMySqlString(text, false, true, literal);
    return literal;
}

void unescapeMySqlString(const QString &text, QString &result)
{
    // Each two-character escape is replaced across the whole text in turn, then doubled and
    // backslash-escaped quotes each become one quote. "it\'s" gives "it's".
    QString out = text;
    out.replace(QStringLiteral("\\0"), QString(QChar(0)));
    out.replace(QStringLiteral("\\b"), QString(QChar(8)));
    out.replace(QStringLiteral("\\t"), QString(QChar(9)));
    out.replace(QStringLiteral("\\n"), QString(QChar(10)));
    out.replace(QStringLiteral("\\r"), QString(QChar(13)));
    out.replace(QStringLiteral("\\Z"), QString(QChar(26)));
    out.replace(QStringLiteral("''"), QStringLiteral("'"));
    out.replace(QStringLiteral("\\'"), QStringLiteral("'"));
    result = out;
}

namespace viewddl {

QString head(const QString &createViewText)
{
    const QString trimmed = createViewText.trimmed();
    const std::vector<bool> outside = sql::outsideQuotesMask(trimmed);
    QString text;
    text.reserve(trimmed.size());
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        text += trimmed.at(i);
        // In a run of spaces outside quotes, the second of each pair is dropped: two spaces become
        // one, and three become two.
        if (trimmed.at(i) == u' ' && i + 1 < trimmed.size() && trimmed.at(i + 1) == u' '
            && outside[size_t(i)])
            ++i;
    }
    // The mask is rebuilt because the dropped spaces shifted every later position.
    const std::vector<bool> outsideText = sql::outsideQuotesMask(text);
    // Finds the first AS outside quotes with whitespace on both sides, in any case, and returns
    // the text through it. "CREATE VIEW `v` AS select 1" gives "CREATE VIEW `v` AS". With no such
    // AS the result is empty, and fetchViewDdl then skips the definition file.
    for (qsizetype i = 1; i + 2 < text.size(); ++i) {
        if (outsideText[size_t(i)] && text.at(i - 1).isSpace() && text.at(i + 2).isSpace()
            && QStringView(text).mid(i, 2).compare(u"AS", Qt::CaseInsensitive) == 0)
            return text.left(i + 2);
    }
    return {};
}

QString sourceFromDefinitionFile(const QByteArray &fileBytes)
{
    const QList<QByteArray> lines = fileBytes.split('\n');
    // The first line must be exactly TYPE=VIEW, or nothing is taken from the file.
    if (lines.isEmpty() || lines.first() != "TYPE=VIEW")
        return {};
    QByteArray escapedSource;
    QByteArray charset;
    bool found = false;
    // A later source= or client_cs_name= line replaces an earlier one.
    for (const QByteArray &line : lines) {
        if (line.startsWith("source=")) {
            escapedSource = line.mid(7);
            found = true;
        } else if (line.startsWith("client_cs_name=")) {
            charset = line.mid(15);
        }
    }
    QByteArray source;
    // A missing source line or a bad escape gives an empty result, and fetchViewDdl falls back to
    // the server's text.
    if (!found || !unescapeDefinitionValue(escapedSource, source))
        return {};
    // The file keeps the query in the charset of the client that created the view.
    if (isUtf8Charset(charset)) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder.decode(source);
        // Invalid UTF-8 gives an empty result rather than replacement characters.
        return decoder.hasError() ? QString() : text;
    }
    // Other charsets are accepted only when every byte is below 0x80, where Latin-1 decoding gives
    // the same text.
    const bool ascii = std::all_of(source.cbegin(), source.cend(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return ascii ? QString::fromLatin1(source) : QString();
}

QString formatServerText(const QString &createViewText)
{
    struct Step {
        const char *find;
        const char *replacement;
        bool all;
    };
    // The bar keeps "join" of the qualified joins away from the plain " join" step.
    static const Step steps[] = {
        {"select", "  select\r\n   ", true},
        {" from ", "\r\n  from\r\n   ", true},
        {" where", "\r\n  where\r\n   ", false},
        {" order by", "\r\n  order by\r\n   ", false},
        {" group by", "\r\n  group by\r\n   ", false},
        {" left join", "\r\n  left|join\r\n   ", true},
        {" left outer join", "\r\n  left outer|join\r\n   ", true},
        {" right join", "\r\n  right|join\r\n   ", true},
        {" right outer join", "\r\n  right outer|join\r\n   ", true},
        {" inner join", "\r\n  inner|join\r\n   ", true},
        {" cross join", "\r\n  cross|join\r\n   ", true},
        {" join", "\r\n  join\r\n   ", true},
        {"|join", " join", true},
    };
    QString text = createViewText;
    // The steps run in table order over the text outside quotes. "t left join u" first becomes
    // "t", "  left|join", "    u" on three lines, and the last step turns the bar back into a
    // space.
    for (const Step &step : steps)
        text = sql::replaceOutsideQuotes(text, QString::fromLatin1(step.find),
                                    QString::fromLatin1(step.replacement), step.all);
    // The result goes to wrapOutsideQuotes with width 70, the break characters "(),", and CRLF
    // plus four spaces as the break text.
    return sql::wrapOutsideQuotes(text, 70, QStringLiteral("(),"), CrLf + QStringLiteral("    "));
}

} // namespace viewddl

void fetchTableDdl(const QString &table, QString &DDL)
{
    // Cleared first, so a blank name or a thrown error leaves DDL empty; the same holds in each
    // fetch below.
    DDL.clear();
    if (table.trimmed().isEmpty())
        return;
    DDL = readCreateColumn(sql::showCreateTableStatement(table), 2);
}

void fetchRoutineDdl(const QString &name, const QString &type, QString &DDL)
{
    DDL.clear();
    if (name.trimmed().isEmpty())
        return;
    // Case and surrounding spaces in type are ignored, and any type other than FUNCTION is read as
    // a procedure.
    const bool function = type.toUpper().trimmed() == u"FUNCTION";
    DDL = readCreateColumn(sql::showCreateRoutineStatement(name, function), 3);
}

void fetchTriggerDdl(const QString &name, QString &DDL)
{
    DDL.clear();
    if (name.trimmed().isEmpty())
        return;
    DDL = readCreateColumn(sql::showCreateTriggerStatement(name), 3);
}

void fetchEventDdl(const QString &name, QString &DDL)
{
    DDL.clear();
    if (name.trimmed().isEmpty())
        return;
    // The event's CREATE text is read from the fourth column.
    DDL = readCreateColumn(sql::showCreateEventStatement(name), 4);
}

void fetchViewDdl(const QString &view, QString &DDL)
{
    DDL.clear();
    if (view.trimmed().isEmpty())
        return;
    const QString serverText = readCreateColumn(sql::showCreateViewStatement(view), 2);
    const QString headText = viewddl::head(serverText);
    QString source;
    // Without a head there is nothing to put the file's query after, so the file is not read at
    // all.
    if (!headText.isEmpty()) {
        try {
            source = viewddl::sourceFromDefinitionFile(readViewDefinitionFile(view));
        } catch (const db::SqlException &) {
            // Reading the file is optional: the server's own text follows below.
            source.clear();
        }
    }
    // The result is the head, a space, CRLF, the stored query and a trailing space, for example
    // "CREATE VIEW `v` AS \r\nselect 1 ".
    DDL = source.isEmpty() ? viewddl::formatServerText(serverText)
                           : headText + u' ' + CrLf + source + u' ';
}
