#pragma once
// What the SQL completion popups offer and insert, without a widget: the word lists of one
// editor, the kind of each item (which decides its colour, icon and kind text), the table
// named before a ".", and the text an accepted item puts into the editor.
//
//   CompletionLists lists;
//   lists.tables = {"clientes", "pedidos"};
//   lists.keywords = mySqlKeywords.split(',');
//   completionKind(lists, "clientes") == CompletionKind::Table
//   acceptedText(lists, "clientes", u'.', "mysql") == "`clientes`."
#include <QString>
#include <QStringList>

enum class CompletionKind { Table,
                            Keyword,
                            Type,
                            Function,
                            Field,
                            Template, // a statement template (never a word of the lists)
                            Other };

struct CompletionLists {
    QStringList tables;   // tables, then views, of the current database
    QStringList keywords; // the family's word lists (empty outside MySQL)
    QStringList types;
    QStringList functions;
    QStringList fields; // "name :TYPE" items of the table last named before a "."; else empty
    QStringList otherTables; // tables and views of the database last named before a "."; else empty
};

// Tables, keywords, types and functions in one sorted list (case-insensitive order).
QStringList fullCompletionList(const CompletionLists &lists);

// First match in the order table (of either table list), keyword, type, function, field. A
// table or field also matches in double quotes.
CompletionKind completionKind(const CompletionLists &lists, const QString &item);

// The name standing before the "." that ends at `dotColumn` (the dot's index in the line),
// with backquotes, double quotes and square brackets taken off; "" when there is none.
QString nameBeforeDot(const QString &line, int dotColumn);

// The table of the list that `name` names, compared without regard to case; "" when none.
QString tableNamed(const CompletionLists &lists, const QString &name);

// The text an accepted item inserts: a table quoted for the family (`serverFamily`: backquotes
// for "mysql", double quotes for "sqlite" and "postgresql", bare otherwise) (and followed by "." when
// the "." key accepted it: *reopen then tells the caller to open the field list); a field item
// its bare name; anything else unchanged.
QString acceptedText(const CompletionLists &lists, const QString &item, QChar key,
                     const QString &family, bool *reopen = nullptr);

// Index of the first item starting with `word` without regard to case; 0 when none does.
int initialCompletionRow(const QStringList &items, const QString &word);

// The word before the caret in `line` (letters, digits, "_", "$" and quote marks of names).
int wordStartColumn(const QString &line, int caretColumn);
