#pragma once
// What a search over every column of the data tab's query compares, column by column, from
// the text the user typed: an integer or boolean column is compared when the text is one, a
// floating-point column when the text is a number in the regional format, a date or time
// column when the text is a date or time in the regional format; blobs take no part; every
// other column (text, DECIMAL, 64-bit integers, ...) must contain the text.
//
//   sql::searchCondition(family, searchTermsFor(query.fields(), "12"), literal);
#include "db/Field.h"
#include "formats/FormatSettings.h"
#include "sql/DataQueries.h"

#include <QList>

QList<sql::SearchTerm> searchTermsFor(const QList<db::FieldDef> &fields, const QString &text,
                                      const formats::FormatSettings &fs = formats::defaults());
