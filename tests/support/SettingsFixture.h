#pragma once
// Helpers for tests that work on the settings database and on query results.
#include "db/Connection.h"

#include <QString>
#include <QStringList>

namespace fixture {

// The folder the build puts the program's files in (template, language files, master.db).
QString runtimeDir();

// Copies the built settings template to `file` (mode 0600) and returns false when it could
// not. An existing file is replaced.
bool copySettingsTemplate(const QString &file);

// Starts the process state (ProcessState::start) with `dm` over a fresh copy of the template at
// `file`, connected; the caller ends it with ProcessState::finish().
bool createDataModuleOn(const QString &file);

// Every row of a statement's result as "cell|cell|..." (NULL cells as "NULL").
QStringList rows(db::Connection &conn, const QString &sql);

} // namespace fixture
