#pragma once
// The widgets of TfrmInicial: the frame (forms/uPrincipal.ui: tool bar, side panel, the page
// control with its empty pages, status bar, menus) and one form per page of PageControl1
// (forms/uPrincipal_<page>.ui), each set up into its page widget. Widget names are unique
// across the forms, so `ui->GridVisoes` reaches a page's widget as `ui->btConDesc` reaches
// the frame's. A new page: its form, one more base here and one more line in setupUi.
#include "ui_uPrincipal.h"
#include "ui_uPrincipal_AbaDados.h"
#include "ui_uPrincipal_AbaEventos.h"
#include "ui_uPrincipal_AbaGatilhos.h"
#include "ui_uPrincipal_AbaInicio.h"
#include "ui_uPrincipal_AbaRotinas.h"
#include "ui_uPrincipal_AbaUsuarios.h"
#include "ui_uPrincipal_AbaVisoes.h"

namespace Ui {

struct TfrmInicial : TfrmInicialFrame,
                     TfrmInicial_AbaInicio,
                     TfrmInicial_AbaVisoes,
                     TfrmInicial_AbaRotinas,
                     TfrmInicial_AbaGatilhos,
                     TfrmInicial_AbaEventos,
                     TfrmInicial_AbaUsuarios,
                     TfrmInicial_AbaDados {
    void setupUi(QMainWindow *window)
    {
        TfrmInicialFrame::setupUi(window);
        TfrmInicial_AbaInicio::setupUi(AbaInicio);
        TfrmInicial_AbaVisoes::setupUi(AbaVisoes);
        TfrmInicial_AbaRotinas::setupUi(AbaRotinas);
        TfrmInicial_AbaGatilhos::setupUi(AbaGatilhos);
        TfrmInicial_AbaEventos::setupUi(AbaEventos);
        TfrmInicial_AbaUsuarios::setupUi(AbaUsuarios);
        TfrmInicial_AbaDados::setupUi(AbaDados);
    }
};

} // namespace Ui
