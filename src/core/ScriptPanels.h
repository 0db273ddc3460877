#pragma once
// The SQL editor's panels (`SqlEditorTab`, one per editor tab) are kept in `openEditorTabs`
// beside the data module, but their class lives in the SQL editor above core. The SQL editor
// registers how a panel is made; the data module's `DataModule.CriaPainelScript` creates it here.
//
//   // SQL editor, once:
//   registerScriptPanelFactory([](int tag) { auto *p = new SqlEditorTab; p->Tag = tag; return p; });
//   // DataModule::CriaPainelScript:
//   createScriptPanel();                // appends the new panel to openEditorTabs
#include <functional>

class SqlEditorTab;

// Makes a panel without owner whose Tag is `tag` (its index in openEditorTabs).
using ScriptPanelFactory = std::function<SqlEditorTab *(int tag)>;

// Main thread only. An empty factory unregisters.
void registerScriptPanelFactory(ScriptPanelFactory factory);
bool hasScriptPanelFactory();

// Appends one element to openEditorTabs and creates the panel into it with Tag = its index.
// Throws std::logic_error when no factory is registered (the element is not appended).
SqlEditorTab *createScriptPanel();
