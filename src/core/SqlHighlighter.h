#pragma once
// The SQL highlighter shared by the SQL editors and DDL views: MySQL keywords, column types
// and function names from the word lists of the data module, with the program's colours, in a
// fixed-pitch font. One object colours every view, so a dialect set for one view holds for all.
#include <Qsci/qscilexersql.h>
#include <QFont>
#include <QString>
#include <QStringList>

class SqlHighlighter : public QsciLexerSQL {
    Q_OBJECT
public:
    explicit SqlHighlighter(QObject *parent = nullptr);

    // Set 1: keywords; set 5: column types; set 6: function names; set 7: table names (lower
    // case: the scanner compares lower-cased words).
    const char *keywords(int set) const override;

    // Courier New at 10 points where the system has it as a fixed-pitch font, else the
    // system's fixed-pitch font at that size.
    static QFont fixedPitchFont();

    // The file filter of SQL file dialogs, in the form Qt's file dialogs take.
    static QString fileFilter();

    // What the scanner accepts beside the shared word lists: MySQL reads '#' comments and
    // backslash escapes in strings; the others do not.
    enum class Dialect { Standard,
                         PostgreSql,
                         MySql,
                         InterBase6 };
    // The dialect of a connection family ("sqlite", "postgresql", "mysql", "firebird"); any
    // other family is standard SQL.
    static Dialect dialectOfFamily(const QString &family);
    // Every view using this highlighter is coloured again.
    void setDialect(Dialect dialect);
    Dialect dialect() const;
    // The names coloured as table names; every view using this highlighter is coloured again.
    void setTableNames(const QStringList &names);
    // The dialect of the connection's family (serverFamily) and the tables and views of the
    // current database (DataModule::tableAndViewNames), as the SQL editors show them.
    void followCurrentDatabase();

private:
    QByteArray m_keywords;
    QByteArray m_types;
    QByteArray m_functions;
    QByteArray m_tables;
    Dialect m_dialect = Dialect::MySql;
};
