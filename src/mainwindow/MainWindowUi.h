#pragma once
// The widgets of MainWindow's frame (forms/MainWindow.ui: tool bar, side panel, the page
// control, status bar, menus). The pages are classes of their own with their own forms; the
// frame puts them into pageTabs and sideTabs.
#include "ui_MainWindow.h"

namespace Ui {

struct MainWindow : MainWindowFrame {
    void setupUi(QMainWindow *window)
    {
        MainWindowFrame::setupUi(window);
    }
};

} // namespace Ui
