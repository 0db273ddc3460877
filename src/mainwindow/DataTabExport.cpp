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

void DataTab::connectExport()
{
    ui->exportButton->setIcon(editorGlyph(EditorGlyph::Save));
    ui->printButton->setIcon(editorGlyph(EditorGlyph::Print));
    connectHandler(ui->exportButton, &QToolButton::clicked, this, &DataTab::onExport);
    connectHandler(exportAction, &QAction::triggered, this, &DataTab::onExport);
    connectHandler(ui->printButton, &QToolButton::clicked, this, &DataTab::onPrint);
    connectHandler(printAction, &QAction::triggered, this, &DataTab::onPrint);
}

void DataTab::onExport()
{
    if (!m_rows->active() || m_rows->isEmpty())
        return;
    dataexport::DatasetRowSource shownRows(*m_rows);
    exportRows(m_exporter, shownRows, ui->tableChooser->currentText());
}

void DataTab::onPrint()
{
    if (!m_rows->active() || m_rows->isEmpty())
        return;
    desktop::previewGridPrint(m_rows, ui->tableChooser->currentText(), this);
}
