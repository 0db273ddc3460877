#pragma once
// Helpers for tests that work on the settings database and on query results (access layer
// only; DataModuleFixture.h builds the data module over them).
#include "db/Connection.h"
#include "db/Query.h"

#include <QString>
#include <QStringList>

namespace fixture {

// The folder the build puts the program's files in (template, language files, master.db).
QString runtimeDir();

// Copies the built settings template to `file` (mode 0600) and returns false when it could
// not. An existing file is replaced.
bool copySettingsTemplate(const QString &file);

// Every row of a statement's result as "cell|cell|..." (NULL cells as "NULL").
QStringList rows(db::Connection &conn, const QString &sql);

// Cached updates on `query` (open, current row first): `ours` ("column=value" on the current
// row, or "delete") and an edit of the row whose id is 2; then `theirs` runs on `other` and the
// changes are applied. Gives the failure's text, empty when the apply went through.
QString applyAfterAnotherSession(db::Query &query, const QString &ours, db::Connection &other, const QString &theirs);

} // namespace fixture
