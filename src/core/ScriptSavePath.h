#pragma once
// The file an SQL script is saved to, for every window that saves one (the SQL editor, the
// table creator's script page, the structure editors' SQL page, the DDL views).
//
//   const QString file = askScriptSavePath(this, title, QDir::home().filePath("script.sql"));
//   if (file.isEmpty()) return;   // cancelled
//
// The save dialog asks about overwriting the name it returns; a name typed without an
// extension gets ".sql" afterwards, and when that makes it the name of an existing file the
// user is asked here (languageTexts["dexp_sobrescrever"]) before anything is overwritten.
#include <QString>

class QWidget;

// The filter of the script save dialogs.
QString scriptFileFilter();

// "" when the user cancelled the dialog or declined the overwrite.
QString askScriptSavePath(QWidget *parent, const QString &title, const QString &proposed);
