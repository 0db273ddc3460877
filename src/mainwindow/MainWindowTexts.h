#pragma once
// The language texts of the main window: one table of widget -> language key per form
// (the frame, each page of pageTabs, the pop-up menus), walked by retranslateInterface. A
// page with a class of its own keeps its table in its own file and applies it in its
// retranslate.
#include "core/InterfaceTexts.h"

#include <span>

struct MainWindowTextTable {
    const char *form; // the form (or "popups") the widgets belong to
    std::span<const InterfaceText> texts;
};

std::span<const MainWindowTextTable> mainWindowTextTables();
