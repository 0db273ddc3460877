// "Show data" of the tables and views pages: the data tab opened on the object.
#include "mainwindow/uPrincipal.h"

#include "mainwindow/DataTab.h"
#include "mainwindow/uPrincipal_ui.h"

void TfrmInicial::mostraDados(const QString &nome)
{
    if (dataTab()->showTable(nome))
        ui->PageControl1->setCurrentWidget(dataTab());
}
