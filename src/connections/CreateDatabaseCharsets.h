#pragma once
// The character sets and collations the create-database dialogs offer. Each dialog keeps its
// table as one text of "charset=collation" pairs, grouped by character set; an empty collation
// stands for naming none.
//
//   const QStringList pairs = charsetPairs(mysqlCharsetTable());
//   cbCharset->addItems(charsetsOf(pairs));              // "default", "armscii8", ...
//   cbCollation->addItems(collationsOf(pairs, "ascii")); // "ascii_bin", "ascii_general_ci"
#include <QString>
#include <QStringList>

// The MySQL dialog's table: 40 character sets, 196 pairs, beginning with "default=".
QString mysqlCharsetTable();
// The Firebird dialog's table: 52 character sets, 149 pairs, beginning with "NONE=,NONE=NONE".
QString firebirdCharsetTable();

// The pairs of a table text, in order.
QStringList charsetPairs(const QString &table);
// Each character set once, in table order.
QStringList charsetsOf(const QStringList &pairs);
// The non-empty collations paired with `charset`, in table order.
QStringList collationsOf(const QStringList &pairs, const QString &charset);

// The client character set a connection registered for a new MySQL database keeps: the
// database's character set, or "" (the client's default) for "default" and for the character
// sets a client cannot use (ucs2, utf16, utf16le, utf32), so that connecting it later works.
QString registeredClientCharset(const QString &charset);
