#pragma once
// QScintilla starts every editor's horizontal scroll range 2000 pixels wide, so even a few short
// lines show a scroll bar. An editor set up here lets the range follow its longest line instead.
//
//   scrollWidthFollowsText(ui->reportMemo);
class QsciScintilla;

void scrollWidthFollowsText(QsciScintilla *editor);
