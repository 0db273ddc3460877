#pragma once
// The SQL highlighter shared by the SQL editors and DDL views: MySQL keywords, column types
// and function names from the word lists of uDados, with the program's colours.
#include <Qsci/qscilexersql.h>

class SqlHighlighter : public QsciLexerSQL {
    Q_OBJECT
public:
    explicit SqlHighlighter(QObject *parent = nullptr);

    // Set 1: keywords; set 5: column types; set 6: function names (lower case: the
    // scanner compares lower-cased words).
    const char *keywords(int set) const override;

    // The file filter of SQL file dialogs, in the form Qt's file dialogs take.
    static QString fileFilter();

private:
    QByteArray m_keywords;
    QByteArray m_types;
    QByteArray m_functions;
};
