#pragma once
// The text a data grid shows for a stored, non-NULL cell: the value as the server sent it,
// written with the regional separators and date and time formats (formats::defaults()).
//
//   DECIMAL "-1234.50"          -> "-1234.50" (or "-1234,50": the digits are never changed)
//   FLOAT "3.40282e38"          -> the server's text, the decimal separator regional
//   DATETIME(6) "2024-03-05 10:20:30.123456" -> "03/05/2024 10:20:30.123456"
//   "0000-00-00", TIME "-838:59:59"          -> as stored
//   BLOB, BINARY                -> "(BLOB)": binary data is never decoded as text
#include "db/Field.h"
#include "formats/FormatSettings.h"

#include <QByteArray>
#include <QString>

QString dataCellText(const db::FieldDef &field, const QByteArray &stored,
                     const formats::FormatSettings &fs = formats::defaults());
