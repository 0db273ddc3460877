/*
 * Provides the shared SQL highlighter on top of QsciLexerSQL. The constructor lower-cases the data
 * module's comma lists into space-separated word lists, sets the colours and fonts, and selects
 * the MySQL dialect. QScintilla fetches the lists through keywords() by set number. setDialect
 * switches hash comments and backslash escapes. setTableNames pushes set 7 straight into each
 * editor that already uses this lexer. followCurrentDatabase does both from the current
 * connection.
 */
#include "core/SqlHighlighter.h"

#include "core/DataModule.h"

#include <Qsci/qsciscintilla.h>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>

namespace {

// For example, "Int,BigInt" becomes "int bigint".
QByteArray wordList(const QString &commaText)
{
    return commaText.toLower().replace(QLatin1Char(','), QLatin1Char(' ')).toUtf8();
}

} // namespace

SqlHighlighter::SqlHighlighter(QObject *parent)
    : QsciLexerSQL(parent),
      m_keywords(wordList(mySqlKeywords)),
      m_types(wordList(mySqlTypeNames)),
      m_functions(wordList(mySqlFunctionNames))
{
    const QColor olive(128, 128, 0), maroon(128, 0, 0), navy(0, 0, 128), teal(0, 128, 128),
        fuchsia(255, 0, 255);
    const QFont fixed = fixedPitchFont();
    setDefaultFont(fixed);
    setFont(fixed);
    setDefaultColor(Qt::black);
    setColor(QColor(0, 185, 0), Comment);
    setColor(QColor(0, 185, 0), CommentLine);
    setColor(QColor(0, 185, 0), CommentDoc);
    setColor(QColor(0, 185, 0), CommentLineHash);
    setColor(QColor(0, 185, 0), PlusComment);
    setColor(navy, Keyword);
    setColor(navy, PlusKeyword);
    setColor(navy, PlusPrompt);
    setColor(olive, KeywordSet5);
    setColor(maroon, KeywordSet6);
    setColor(teal, Number);
    setColor(Qt::blue, SingleQuotedString);
    setColor(Qt::blue, DoubleQuotedString);
    setColor(Qt::red, Operator);
    setColor(Qt::black, Identifier);
    // Quoted names are table and column names.
    setColor(fuchsia, QuotedIdentifier);
    // This starts from the fixed font set above, so quoted names differ only by italic and
    // underline.
    QFont tableNames = font(QuotedIdentifier);
    tableNames.setItalic(true);
    tableNames.setUnderline(true);
    setFont(tableNames, QuotedIdentifier);
    setColor(fuchsia, KeywordSet7);
    setFont(tableNames, KeywordSet7);
    // A backquoted name is a name whatever it holds ("--", "#", a quote).
    setQuotedIdentifiers(true);
    setDialect(Dialect::MySql);
}

// A null result means the set has no words. Set 7 is empty until setTableNames is called.
const char *SqlHighlighter::keywords(int set) const
{
    switch (set) {
    case 1:
        return m_keywords.constData();
    case 5:
        return m_types.constData();
    case 6:
        return m_functions.constData();
    case 7:
        return m_tables.constData();
    default:
        return nullptr;
    }
}

QFont SqlHighlighter::fixedPitchFont()
{
    QFont courier(QStringLiteral("Courier New"), 10);
    courier.setStyleHint(QFont::TypeWriter);
    // QFontInfo describes the font actually matched. If Courier New was replaced by a proportional
    // font, the system fixed font is used instead.
    if (QFontInfo(courier).fixedPitch())
        return courier;
    QFont system = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    system.setPointSize(10);
    return system;
}

QString SqlHighlighter::fileFilter()
{
    return QStringLiteral("Arquivos SQL (*.sql)");
}

SqlHighlighter::Dialect SqlHighlighter::dialectOfFamily(const QString &family)
{
    // The comparison is exact and case-sensitive, so "MySQL" or "sqlite" gives Standard.
    if (family == QLatin1String("mysql"))
        return Dialect::MySql;
    if (family == QLatin1String("postgresql"))
        return Dialect::PostgreSql;
    if (family == QLatin1String("firebird"))
        return Dialect::InterBase6;
    return Dialect::Standard;
}

void SqlHighlighter::setDialect(Dialect dialect)
{
    m_dialect = dialect;
    // Each setter announces its property, and every view of this highlighter colours anew.
    setHashComments(dialect == Dialect::MySql);
    setBackslashEscapes(dialect == Dialect::MySql);
}

SqlHighlighter::Dialect SqlHighlighter::dialect() const
{
    return m_dialect;
}

void SqlHighlighter::setTableNames(const QStringList &names)
{
    // For example, {"Orders", "Items"} becomes "orders items".
    m_tables = names.join(QLatin1Char(' ')).toLower().toUtf8();
    // The editors read the word lists when the highlighter is set on them, and not again.
    const QList<QWidget *> widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        auto *editor = qobject_cast<QsciScintilla *>(widget);
        if (editor && editor->lexer() == this) {
            // Scintilla numbers keyword sets from 0, so set 7 of keywords() is index 6 here.
            editor->SendScintilla(QsciScintilla::SCI_SETKEYWORDS, static_cast<uintptr_t>(6), m_tables.constData());
            // Restyles the text already in the editor with the new names.
            editor->recolor();
        }
    }
}

void SqlHighlighter::followCurrentDatabase()
{
    // serverFamily is the family string of the current connection.
    setDialect(dialectOfFamily(serverFamily));
    QStringList tables;
    DataModule::tableAndViewNames(tables);
    setTableNames(tables);
}
