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

void MainWindow::exportTableRows(dataexport::RowSource &linhas, const QString &nomeTabela)
{
    exportRows(*DtExport, linhas, nomeTabela);
}

void MainWindow::onExportTable()
{
    const db::Dataset *tabelas = m_tablesPage->tables();
    if (!tabelas->active() || tabelas->isEmpty())
        return;
    const QString tabela = tabelas->fieldText(QStringLiteral("nome_tabela"));
    // The rows are counted first: a table without rows exports nothing, and the count drives
    // the progress bar of the rows that are then streamed, never held whole.
    qint64 total = 0;
    {
        WaitCursor ampulheta;
        const auto fecha = qScopeGuard([] { QueryAux->close(); });
        QueryAux->close();
        QueryAux->setConnection(Conexao);
        QueryAux->setSQL(sql::countRowsStatement(Conexao->family(), tabela));
        QueryAux->open(ServerWait::stepOn(*Conexao));
        total = QueryAux->isEmpty() ? 0 : QueryAux->text(0, 0).toLongLong();
    }
    if (total <= 0)
        return;
    dataexport::QueryRowSource linhas(*Conexao, sql::selectAllStatement(Conexao->family(), tabela), total);
    // The rows stream from the server: a read that waits there ends at once on Cancel.
    DtExport->setWaitRunner([](QProgressDialog &janela, const std::function<void()> &escrita) {
        ServerWait espera(*Conexao);
        espera.setWindow(&janela);
        connectHandler(&janela, &QProgressDialog::canceled, &janela, [&espera] { espera.cancel(); });
        try {
            espera.run(escrita);
        } catch (const WaitCancelled &) {
            // The export ends cancelled: no file, nothing reported.
        }
    });
    const auto semEspera = qScopeGuard([this] { DtExport->setWaitRunner({}); });
    exportTableRows(linhas, tabela);
}

