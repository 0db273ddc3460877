#pragma once
// The read-only SQL views of the object pages: the shared highlighter, line numbers and a
// fixed-pitch font.
//
//   configureDdlView(ui->tableDdlView, dm->SynSQLSyn1);

class QsciLexer;
class QsciScintilla;

void configureDdlView(QsciScintilla *view, QsciLexer *highlighter);
