#pragma once
// The SQL editor's panels (`SqlEditorTab`, one per editor tab) are kept in `openEditorTabs`
// beside the data module, but their class lives in the SQL editor above core. The SQL editor
// registers how a panel is made; the editor window asks for a new one here.
//
//   // SQL editor, once:
//   registerScriptPanelFactory([](int index) { auto *p = new SqlEditorTab; p->panelIndex = index; return p; });
//   // the editor window, for a new tab:
//   createScriptPanel();                // appends the new panel to openEditorTabs
#include <functional>

class SqlEditorTab;

// Makes a panel without owner whose panelIndex is `index` (its index in openEditorTabs).
using ScriptPanelFactory = std::function<SqlEditorTab *(int index)>;

// Main thread only. An empty factory unregisters.
void registerScriptPanelFactory(ScriptPanelFactory factory);
bool hasScriptPanelFactory();

// Appends one element to openEditorTabs and creates the panel into it with panelIndex = its index.
// Throws std::logic_error when no factory is registered (the element is not appended).
SqlEditorTab *createScriptPanel();
