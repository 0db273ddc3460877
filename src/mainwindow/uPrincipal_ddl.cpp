// The DDL views of the object pages (save to a file, select all, copy, and the enabling of
// those commands), and the buttons that show and hide the property and DDL panels: a panel
// is filled for the current object when it is shown and emptied when it is hidden, so a
// hidden panel costs no query.
#include "mainwindow/uPrincipal.h"

#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/ScreenCursor.h"
#include "core/ScriptSavePath.h"
#include "core/SqlHighlighter.h"
#include "core/uDados.h"
#include "db/SqlException.h"
#include "files/AtomicFile.h"
#include "mainwindow/DdlPanel.h"
#include "mainwindow/DdlView.h"
#include "ui_uPrincipal.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSplitter>
#include <Qsci/qsciscintilla.h>

namespace {

bool isMySqlFamily()
{
    return TipoBanco == QLatin1String("mysql");
}

} // namespace

void TfrmInicial::ConectaDDL()
{
    struct Commands {
        QsciScintilla *view;
        QToolButton *save, *selectAll, *copy;
        QMenu **popup;
        const char *popupName;
        const char *itemNames[3];
        void (TfrmInicial::*saveClick)();
        void (TfrmInicial::*selectAllClick)();
        void (TfrmInicial::*copyClick)();
        void (TfrmInicial::*paint)();
    };
    const Commands views[] = {
        {ui->SynMemoDDLTabela, ui->ToolButton8, ui->ToolButton9, ui->ToolButton10, &PopupTabelasDDL,
         "PopupTabelasDDL", {"PopupTabelasDDLSalvar", "PopupTabelasDDLSelecionarTudo", "PopupTabelasDDLCopiar"},
         &TfrmInicial::ToolButton8Click, &TfrmInicial::ToolButton9Click,
         &TfrmInicial::ToolButton10Click, &TfrmInicial::SynMemoDDLTabelaPaint},
    };
    for (const Commands &c : views) {
        configureDdlView(c.view, dm ? dm->SynSQLSyn1 : nullptr);
        QMenu *popup = makeDdlPopup(this, c.popupName, {c.itemNames[0], c.itemNames[1], c.itemNames[2]});
        *c.popup = popup;
        const QList<QAction *> items = popup->actions();
        connectHandler(c.save, &QToolButton::clicked, this, c.saveClick);
        connectHandler(items.at(0), &QAction::triggered, this, c.saveClick);
        connectHandler(c.selectAll, &QToolButton::clicked, this, c.selectAllClick);
        connectHandler(items.at(2), &QAction::triggered, this, c.selectAllClick);
        connectHandler(c.copy, &QToolButton::clicked, this, c.copyClick);
        connectHandler(items.at(3), &QAction::triggered, this, c.copyClick);
        c.view->setContextMenuPolicy(Qt::CustomContextMenu);
        QsciScintilla *view = c.view;
        connectHandler(view, &QWidget::customContextMenuRequested, this,
                       [view, popup](const QPoint &position) { popup->exec(view->mapToGlobal(position)); });
        connectHandler(view, &QsciScintilla::textChanged, this, c.paint);
        connectHandler(view, &QsciScintilla::selectionChanged, this, c.paint);
        (this->*c.paint)();
    }

    connectHandler(ui->btVerOcultProp, &QToolButton::clicked, this, &TfrmInicial::btVerOcultPropClick);
    connectHandler(MenuItemVoDDL, &QAction::triggered, this, &TfrmInicial::btVerOcultPropClick);
    ui->pgcPropTabela->hide();

    connectHandler(ui->pgcPropTabela, &QTabWidget::currentChanged, this, [this] {
        if (ui->pgcPropTabela->currentWidget() == ui->TabSheet8)
            TabSheet8Show();
    });
}

// --- save, select all, copy ----------------------------------------------------------------

void TfrmInicial::salvaDDL(QsciScintilla *view)
{
    const QString pasta = m_pastaSalvarDDL.isEmpty() ? QDir::homePath() : m_pastaSalvarDDL;
    const QString arquivo = askScriptSavePath(this, Idioma->value("salvar_arquivo_sql"),
                                              QDir(pasta).filePath(QStringLiteral("script.sql")));
    if (arquivo.isEmpty())
        return;
    try {
        // Whole or not at all: a failure leaves the file that was there before.
        files::writeWholeFile(arquivo, view->text().toUtf8());
    } catch (const files::FileWriteError &e) {
        showError(failureText("erro_salvar_arquivo", e.message()));
        return;
    }
    m_pastaSalvarDDL = QFileInfo(arquivo).absolutePath();
}

void TfrmInicial::ToolButton8Click()
{
    salvaDDL(ui->SynMemoDDLTabela);
}

void TfrmInicial::ToolButton9Click()
{
    ui->SynMemoDDLTabela->selectAll();
}

void TfrmInicial::ToolButton10Click()
{
    copyDdlSelection(ui->SynMemoDDLTabela);
}

void TfrmInicial::SynMemoDDLTabelaPaint()
{
    enableDdlCommands(ui->SynMemoDDLTabela, ui->ToolButton8, ui->ToolButton9, ui->ToolButton10, PopupTabelasDDL);
}

// --- show / hide ---------------------------------------------------------------------------

void TfrmInicial::btVerOcultPropClick()
{
    togglePanel(
        ui->pgcPropTabela, ui->btVerOcultProp, PopupTabelas, MenuItemVoDDL, 173,
        [this] {
            AtualizaCamposTabela();
            AtualizaChavesTabela();
            AtualizaChavesEstrangeirasTabela();
            if (!isMySqlFamily())
                AtualizaValidadores();
            ConfGridsTabela();
            AtualizaDDLTabela();
        },
        [this] {
            for (db::Dataset *lista : {mCampos, mChaves, mChavesEstr, mValidadores})
                lista->clear();
            ui->SynMemoDDLTabela->clear();
        });
    if (!ui->pgcPropTabela->isHidden() && ui->pgcPropTabela->currentWidget() == ui->TabSheet8)
        TabSheet8Show();
}

// The one highlighter colours every SQL view: the dialect chosen here stays for all of them.
void TfrmInicial::TabSheet8Show()
{
    if (auto *highlighter = qobject_cast<SqlHighlighter *>(dm ? dm->SynSQLSyn1 : nullptr))
        highlighter->setDialect(SqlHighlighter::dialectOfFamily(TipoBanco));
}
