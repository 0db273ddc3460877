#pragma once
// A text of the main window (a template, an object's edit text or script) in a new tab of
// the SQL editor, which opens when it is not open yet.
//
//   textInNewEditorTab(this, &sql::newViewTemplate);
#include <QString>
#include <functional>

class QWidget;

// A new editor tab with `text` (nothing when the editor did not open); an editor opened now
// belongs to parent's window. `text` is asked for only once the tab is open, and only for the
// MySQL family when mysqlOnly (the tab stays empty for the others).
void textInNewEditorTab(QWidget *parent, const std::function<QString()> &text, bool mysqlOnly = true);
