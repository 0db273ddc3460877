/*
 * Builds rename scripts. Views and events get a direct rename statement. Routines, MySQL triggers
 * and SQLite triggers have the object name located in their stored CREATE text by a small scanner
 * (skipBlanks, pastWord, skipIfNotExists, nameAt); only that span is replaced with the quoted new
 * name, and a DROP of the old name is appended. Each text-based builder returns an empty string
 * when the text at that point does not hold the old name.
 */
#include "sql/RenameStatements.h"

#include "sql/Quoting.h"

#include <QStringList>

namespace sql {

namespace {

const QString CrLf = QStringLiteral("\r\n");

// Any whitespace counts as a blank, line breaks included.
qsizetype skipBlanks(const QString &text, qsizetype pos)
{
    while (pos < text.size() && text.at(pos).isSpace())
        ++pos;
    return pos;
}

// pos just past `word` (letter case ignored) followed by a blank at pos; -1 otherwise.
qsizetype pastWord(const QString &text, qsizetype pos, QLatin1StringView word)
{
    // The word must be followed by whitespace, so "IF(" or a word at the very end of the text does
    // not match.
    if (QStringView(text).mid(pos, word.size()).compare(word, Qt::CaseInsensitive) != 0)
        return -1;
    const qsizetype end = pos + word.size();
    return end < text.size() && text.at(end).isSpace() ? end : -1;
}

// pos past "IF NOT EXISTS" and the blanks after it when the text holds it there; pos itself
// otherwise; -1 for an IF not followed by NOT EXISTS.
qsizetype skipIfNotExists(const QString &text, qsizetype pos)
{
    // Without IF the position is returned unchanged; an IF that is not followed by NOT EXISTS
    // gives -1, and both callers then return an empty string.
    const qsizetype afterIf = pastWord(text, pos, QLatin1String("IF"));
    if (afterIf < 0)
        return pos;
    const qsizetype afterNot = pastWord(text, skipBlanks(text, afterIf), QLatin1String("NOT"));
    const qsizetype afterExists =
        afterNot < 0 ? -1 : pastWord(text, skipBlanks(text, afterNot), QLatin1String("EXISTS"));
    return afterExists < 0 ? -1 : skipBlanks(text, afterExists);
}

// A MySQL name as written at a position: `quoted` (backquotes doubled inside) or bare.
struct NameToken {
    qsizetype start = 0;
    qsizetype length = 0; // 0: no name there
    QString text;         // the name itself
    qsizetype end() const { return start + length; }
};

NameToken nameAt(const QString &text, qsizetype pos)
{
    NameToken token;
    token.start = pos;
    // A backquoted name runs to the first backquote that is not doubled; an unclosed one leaves
    // length 0.
    if (pos < text.size() && text.at(pos) == u'`') {
        for (qsizetype i = pos + 1; i < text.size(); ++i) {
            if (text.at(i) != u'`')
                continue;
            if (i + 1 < text.size() && text.at(i + 1) == u'`') {
                ++i;
                continue;
            }
            token.length = i + 1 - pos;
            // The text is the inside of the quotes with doubled backquotes made single again.
            token.text = text.mid(pos + 1, i - pos - 1).replace(QLatin1String("``"), QLatin1String("`"));
            return token;
        }
        return token;
    }
    qsizetype i = pos;
    // A bare name is made of letters, digits, "_" and "$"; length 0 when none stands at pos.
    while (i < text.size() && (text.at(i).isLetterOrNumber() || text.at(i) == u'_' || text.at(i) == u'$'))
        ++i;
    token.length = i - pos;
    token.text = text.mid(pos, token.length);
    return token;
}

} // namespace

QString renameViewStatement(const QString &oldName, const QString &newName)
{
    return QStringLiteral("RENAME TABLE ") + quoteMySqlName(oldName) + QStringLiteral(" TO ")
           + quoteMySqlName(newName);
}

QString renameEventStatement(const QString &oldName, const QString &newName)
{
    return QStringLiteral("ALTER EVENT ") + quoteMySqlName(oldName) + QStringLiteral(" RENAME TO ")
           + quoteMySqlName(newName);
}

QString rebuildUnderNewNameScript(const QString &kind, const QString &createText, const QString &oldName,
                                  const QString &newName)
{
    // Blanks on both sides keep the kind from matching inside another word. In "CREATE PROCEDURE
    // `p`()", at=6, so at+9+2=17 lands on the backquote.
    const qsizetype at = createText.indexOf(u' ' + kind + u' ', 0, Qt::CaseInsensitive);
    if (at < 0)
        return {};
    qsizetype pos = skipIfNotExists(createText, skipBlanks(createText, at + kind.size() + 2));
    if (pos < 0)
        return {};
    // The name may carry its database: `db`.`name` or db.name.
    NameToken name = nameAt(createText, pos);
    // For `db`.`name` the second token is the name, so only it is replaced and the database part
    // stays.
    if (name.length > 0 && name.end() < createText.size() && createText.at(name.end()) == u'.')
        name = nameAt(createText, name.end() + 1);
    // Letter case is ignored when comparing with the old name.
    if (name.length == 0 || name.text.compare(oldName, Qt::CaseInsensitive) != 0)
        return {};
    QString text = createText;
    text.replace(name.start, name.length, quoteMySqlName(newName));
    // The $$ delimiter keeps the semicolons inside a body from splitting the CREATE. The DROP
    // names the old name without its database.
    return QStringLiteral("DELIMITER $$") + CrLf + text + QStringLiteral(" $$") + CrLf + QStringLiteral("DELIMITER ;")
           + CrLf + QStringLiteral("DROP ") + kind + u' ' + quoteMySqlName(oldName) + u';';
}

QString renameSqliteTriggerScript(const QString &storedText, const QString &oldName, const QString &newName)
{
    const QString text = storedText.trimmed();
    // The first "TRIGGER" anywhere in the text, letter case ignored; adding 7 moves past the word.
    qsizetype pos = text.indexOf(QLatin1String("TRIGGER"), 0, Qt::CaseInsensitive);
    if (pos < 0)
        return {};
    pos = skipIfNotExists(text, skipBlanks(text, pos + 7));
    if (pos < 0)
        return {};
    QString backquoted = oldName;
    backquoted.replace(QLatin1Char('`'), QLatin1String("``"));
    // The quoted, bracketed and backquoted spellings are tried first; the bare one comes last.
    const QStringList forms = {quoteIdentifier(Family::SQLite, oldName), u'[' + oldName + u']',
                               u'`' + backquoted + u'`', oldName};
    for (const QString &form : forms) {
        if (!QStringView(text).mid(pos).startsWith(form))
            continue;
        // A bare name must end where the name ends.
        const qsizetype end = pos + form.size();
        // With the old name "t", the text "t2 AFTER ..." is rejected, because "2" continues the
        // name.
        if (form == oldName && end < text.size() && (text.at(end).isLetterOrNumber() || text.at(end) == u'_'))
            continue;
        QString created = text;
        created.replace(pos, form.size(), quoteIdentifier(Family::SQLite, newName));
        // The semicolon comes after the line break, so it ends the CREATE as well as starting the
        // DROP.
        return created + CrLf + QStringLiteral("; DROP TRIGGER ") + quoteIdentifier(Family::SQLite, oldName)
               + u';';
    }
    return {};
}

} // namespace sql
