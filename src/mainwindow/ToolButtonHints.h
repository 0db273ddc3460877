#pragma once
// A widget's hint (tool tip) switched off without losing its text, so a button can keep a
// hint that shows only in some layouts:
//
//   setShowHint(ui->sqlEditorButton, false);   // the tool tip stays set but never pops up
//   showsHint(ui->sqlEditorButton) == false
class QWidget;

void setShowHint(QWidget *widget, bool show);
// True unless switched off with setShowHint.
bool showsHint(const QWidget *widget);
