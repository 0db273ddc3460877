// The data tab's export and print: its rows go through the window's data exporter with the
// export formats in force for its duration, and a finished export says where its file went;
// the grid goes to the grid printer's preview.
#include "mainwindow/DataTab.h"

#include "core/Handlers.h"
#include "core/RowExport.h"
#include "db/Query.h"
#include "desktop/GridPrinter.h"
#include "export/RowSource.h"
#include "sqleditor/EditorGlyphs.h"
#include "ui_DataTab.h"

#include <QAction>

void DataTab::ConectaAcoesExportar()
{
    ui->btExportarDados->setIcon(editorGlyph(EditorGlyph::Save));
    ui->btImprimirDados->setIcon(editorGlyph(EditorGlyph::Print));
    connectHandler(ui->btExportarDados, &QToolButton::clicked, this, &DataTab::btExportarDadosClick);
    connectHandler(MenuItem207, &QAction::triggered, this, &DataTab::btExportarDadosClick);
    connectHandler(ui->btImprimirDados, &QToolButton::clicked, this, &DataTab::btImprimirDadosClick);
    connectHandler(MenuItem208, &QAction::triggered, this, &DataTab::btImprimirDadosClick);
}

void DataTab::btExportarDadosClick()
{
    if (!tbDados->active() || tbDados->isEmpty())
        return;
    dataexport::DatasetRowSource linhas(*tbDados);
    exportRows(DtExport, linhas, ui->cbTabelas->currentText());
}

void DataTab::btImprimirDadosClick()
{
    if (!tbDados->active() || tbDados->isEmpty())
        return;
    desktop::previewGridPrint(tbDados, ui->cbTabelas->currentText(), this);
}
