#pragma once
// Editing tools of the SQL editors that act on a QScintilla editor, each one undo step:
// the comment toggle, indent and unindent without a selection, and the case changes of the
// selection.
//
//   editortools::toggleComment(editor);      // "-- " at the lines' common indent, or off again
//   editortools::changeSelectionCase(editor, &DataModule::toUpperText);
#include <QString>

class QsciScintilla;

namespace editortools {

// Comments the lines of the selection (the caret line without one) with "-- " at their common
// indent, or uncomments them when every line is commented already. A selection ending in column
// 0 of a later line leaves that line alone (not in line selection). A read-only editor is left
// alone. Caret and selection follow the text.
void toggleComment(QsciScintilla *editor);

// With a selection: every line it touches one indent step in or out (a last line it reaches
// only at column 0 is left alone), also within one line. Without one: two spaces before the
// caret line (the caret moves with its text), or up to two leading blanks taken off it (a line
// of blanks only is left alone).
void indent(QsciScintilla *editor);
void unindent(QsciScintilla *editor);

// Replaces the selected text by convert(selected text); nothing without a selection. The
// selection keeps covering the changed text.
using CaseConversion = void (*)(const QString &, QString &);
void changeSelectionCase(QsciScintilla *editor, CaseConversion convert);

// Clears the whole text as one undo step.
void clearAll(QsciScintilla *editor);

// The change indicators of the gutter: every line changed since the text was loaded gets a
// bar in the symbol margin `margin`, yellow while unsaved; markChangedLinesSaved turns the bars
// of the changed lines green (saved) until they change again; clearChangedLines takes every
// bar away (a text loaded or built anew).
void showChangedLines(QsciScintilla *editor, int margin);
void markChangedLinesSaved(QsciScintilla *editor);
void clearChangedLines(QsciScintilla *editor);
// Whether the line has the unsaved or the saved bar.
bool lineChanged(QsciScintilla *editor, int line);
bool lineSaved(QsciScintilla *editor, int line);

} // namespace editortools
