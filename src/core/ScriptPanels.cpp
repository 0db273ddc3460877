/*
 * Stores one factory in a function-local static, replaced by each registration; createScriptPanel
 * calls it and records the panel it returns in openEditorTabs.
 */
#include "core/ScriptPanels.h"

#include "core/DataModule.h"

#include <stdexcept>

namespace {

ScriptPanelFactory &factory()
{
    static ScriptPanelFactory registered;
    return registered;
}

} // namespace

void registerScriptPanelFactory(ScriptPanelFactory made)
{
    factory() = std::move(made);
}

bool hasScriptPanelFactory()
{
    return bool(factory());
}

SqlEditorTab *createScriptPanel()
{
    if (!factory())
        throw std::logic_error("no SQL editor panel is registered");
    // The size before appending: with two tabs open, the new panel gets 2.
    const int tag = static_cast<int>(openEditorTabs.size());
    SqlEditorTab *panel = factory()(tag);
    openEditorTabs.append(panel);
    return panel;
}
