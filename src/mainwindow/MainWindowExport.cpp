// Export and print of the tables list: a whole table goes through the data exporter (shared with
// the data tab) with the export formats in force for its duration, and a finished export says
// where its file went; the tables list goes to the grid printer's preview.
#include "mainwindow/MainWindow.h"

#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/RowExport.h"
#include "core/ScreenCursor.h"
#include "core/ServerWait.h"
#include "core/DataModule.h"
#include "desktop/GridPrinter.h"
#include "export/ExportFormats.h"
#include "export/ExportJob.h"
#include "mainwindow/MainWindowUi.h"
#include "sql/DataQueries.h"

#include <QProgressDialog>
#include <QScopeGuard>

void MainWindow::connectExportActions()
{
}

void MainWindow::exportTableRows(dataexport::RowSource &lines, const QString &tableName)
{
    exportRows(*dataExporter, lines, tableName);
}

void MainWindow::onExportTable()
{
    const db::Dataset *tables = m_tablesPage->tables();
    if (!tables->active() || tables->isEmpty())
        return;
    const QString table = tables->fieldText(QStringLiteral("nome_tabela"));
    // The rows are counted first: a table without rows exports nothing, and the count drives
    // the progress bar of the rows that are then streamed, never held whole.
    qint64 total = 0;
    {
        WaitCursor hourglass;
        const auto closeQuery = qScopeGuard([] { QueryAux->close(); });
        QueryAux->close();
        QueryAux->setConnection(serverConnection);
        QueryAux->setSQL(sql::countRowsStatement(serverConnection->family(), table));
        QueryAux->open(ServerWait::stepOn(*serverConnection));
        total = QueryAux->isEmpty() ? 0 : QueryAux->text(0, 0).toLongLong();
    }
    if (total <= 0)
        return;
    dataexport::QueryRowSource lines(*serverConnection, sql::selectAllStatement(serverConnection->family(), table), total);
    // The rows stream from the server: a read that waits there ends at once on Cancel.
    dataExporter->setWaitRunner([](QProgressDialog &window, const std::function<void()> &write) {
        ServerWait wait(*serverConnection);
        wait.setWindow(&window);
        connectHandler(&window, &QProgressDialog::canceled, &window, [&wait] { wait.cancel(); });
        try {
            wait.run(write);
        } catch (const WaitCancelled &) {
            // The export ends cancelled: no file, nothing reported.
        }
    });
    const auto noWait = qScopeGuard([this] { dataExporter->setWaitRunner({}); });
    exportTableRows(lines, table);
}

