#pragma once
// Whether a value's UTF-8 text is a number as a format writes numbers: a statement (SQL), a JSON
// document, an XML Schema decimal or double.
#include <QByteArrayView>

namespace dataexport {

// [+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+), and with exponent ([eE][+-]?[0-9]+)? after it.
bool isPlainNumber(QByteArrayView text, bool exponent = true);
// -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool isJsonNumber(QByteArrayView text);

} // namespace dataexport
