#pragma once
// How each export format writes a text so that a reader of the format gets it back unchanged.
// The append functions take and write UTF-8 (the writers' path, no QString in between); the
// QString forms do the same for a name or a title.
#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>

namespace dataexport {

// A CSV field: between quotes, with each quote doubled, when it holds the separator, the quote,
// a line break or is empty (an unquoted empty field is NULL); otherwise as it stands. The
// separator and the quote are ASCII.
void appendCsvField(QByteArray &out, QByteArrayView text, char separator, char quote);
QString csvField(const QString &text, QChar separator, QChar quote);

// XML character data (& < > escaped, CR as a reference so that a reader keeps it) or, with
// attribute, an attribute value between double quotes (" and the white space characters too).
// Characters XML 1.0 cannot carry (controls other than TAB, LF, CR; lone surrogates; U+FFFE,
// U+FFFF) and bytes that are not UTF-8 become U+FFFD.
void appendXmlEscaped(QByteArray &out, QByteArrayView text, bool attribute = false);
QString xmlEscaped(const QString &text, bool attribute = false);

// A field name as an XML element name, by the SQL/XML mapping: every character a name may not
// hold (at its place) as _xHHHH_, an underscore before "x" as _x005F_, a leading "xml" with
// its "x" encoded, the empty name as "_".
QString xmlName(const QString &name);

// A JSON string with its quotes: " \ and the control characters escaped; bytes that are not
// UTF-8 become U+FFFD.
void appendJsonString(QByteArray &out, QByteArrayView text);
QString jsonString(const QString &text);

// TeX text: the specials \ { } $ & # ^ _ % ~ < > | written as commands or escaped, line
// breaks and other control characters as spaces (a table cell is one line).
void appendTexEscaped(QByteArray &out, QByteArrayView text);
QString texEscaped(const QString &text);

} // namespace dataexport
