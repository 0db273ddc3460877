#pragma once
// The language texts of the main window: one table of widget -> language key per form
// (the frame, each page of PageControl1, the pop-up menus), walked by TraduzInterface, and
// the shown columns of the connections grid with their titles. A page's new texts go into
// its table in uPrincipal_textos.cpp; a page class has a table of its own (TablesPageTexts.cpp)
// that the page applies.
#include "core/InterfaceTexts.h"

#include <span>

struct MainWindowTextTable {
    const char *form; // the form (or "popups") the widgets belong to
    std::span<const InterfaceText> texts;
};

std::span<const MainWindowTextTable> mainWindowTextTables();

// The columns GridConexoes shows, in this order, and their titles.
std::span<const ColumnTitle> connectionGridColumns();
