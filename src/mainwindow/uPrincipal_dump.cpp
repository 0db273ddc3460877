// The database dump: its entry in the Tools menu and in the databases' pop-up.
#include "mainwindow/uPrincipal.h"

#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/uDados.h"
#include "sqleditor/DumpWindow.h"
#include "ui_uPrincipal.h"

#include <QTableWidget>

namespace {

// A cell of the information grid without its "  :  " lead.
QString infoValue(const QTableWidget *grid, int column, int row)
{
    const QTableWidgetItem *item = grid->item(row, column);
    QString text = item ? item->text() : QString();
    const qsizetype colon = text.indexOf(u':');
    if (colon >= 0)
        text.remove(colon, 1);
    return text.trimmed();
}

} // namespace

void TfrmInicial::ConectaAcoesDump()
{
    // One action in both places: its text and its enabled state follow the connection.
    PopupServidor->insertAction(MenuItemManutencoes, ui->MenuItem231);
    connectHandler(ui->MenuItem231, &QAction::triggered, this, &TfrmInicial::MenuItem231Click);
}

void TfrmInicial::MenuItem231Click()
{
    if (!Conexao || !Conexao->connected()) {
        showInformation(Idioma->value("precisa_conexao"));
        return;
    }
    DumpWindow dialog(this);
    dialog.defaultCharset = infoValue(ui->StringGrid1, 1, 1);
    dialog.defaultCollation = infoValue(ui->StringGrid1, 1, 2);
    dialog.exec();
}
