#pragma once
// The widgets of TfrmInicial: the frame (forms/uPrincipal.ui: tool bar, side panel, the page
// control with its empty pages, status bar, menus) and one form per page of PageControl1
// (forms/uPrincipal_<page>.ui), each set up into its page widget. The pages that are classes
// of their own (ViewsPage ...) keep their forms to themselves. Widget names are unique
// across the forms, so `ui->GridVisoes` reaches a page's widget as `ui->btConDesc` reaches
// the frame's. A new page: its form, one more base here and one more line in setupUi.
#include "ui_uPrincipal.h"

namespace Ui {

struct TfrmInicial : TfrmInicialFrame {
    void setupUi(QMainWindow *window)
    {
        TfrmInicialFrame::setupUi(window);
    }
};

} // namespace Ui
