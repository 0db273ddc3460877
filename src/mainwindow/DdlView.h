#pragma once
// The read-only SQL views of the object pages: the shared highlighter, line numbers and a
// fixed-pitch font; and the whole-or-nothing write of a view's text to a file.
//
//   configureDdlView(ui->SynMemoDDLTabela, dm->SynSQLSyn1);
//   const QString error = writeTextFileWhole(path, view->text()); // null on success
#include <QString>

class QsciLexer;
class QsciScintilla;

void configureDdlView(QsciScintilla *view, QsciLexer *highlighter);

// Writes the text as UTF-8 under a temporary name and renames it into place, so a failure
// leaves the file that was there before (or none) and never a part of the text. Returns the
// system's message on failure, a null text on success.
QString writeTextFileWhole(const QString &path, const QString &text);
