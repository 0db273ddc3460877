// Connecting the main window: connecting from the registered-connections list or through the
// connection manager, loading the connection into the window, reconnecting and disconnecting.
// The list itself lives in uPrincipal_listaconexoes.cpp.
#include "mainwindow/uPrincipal.h"

#include "connections/ConnectSequence.h"
#include "connections/HostStore.h"
#include "connections/ConnectionManager.h"
#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/PaintingWait.h"
#include "core/ScreenCursor.h"
#include "core/ToolWindows.h"
#include "core/uDados.h"
#include "core/uUtilMySQL.h"
#include "mainwindow/InfoGrid.h"
#include "mainwindow/ServerVersionGate.h"
#include "mainwindow/StatusIcons.h"
#include "sql/SessionStatements.h"
#include "ui_uPrincipal.h"

#include <Qsci/qscilexersql.h>
#include <Qsci/qsciscintilla.h>

#include <QHeaderView>
#include <QPointer>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTabBar>

namespace {

// The load progress bar is shown at this width while a connection loads and is set back to width 0
// to hide it.
constexpr int kProgressWidth = 170;
// Status icons are drawn as 16 by 16 pixmaps.
constexpr int kPictureSize = 16;

// While a connection opens and loads, the window repaints (core/PaintingWait.h); the parts of
// the window that could start another statement also stay disabled meanwhile. Nested locks
// restore what they found.
class StatementLock {
public:
    // Each widget's current enabled state is stored before it is disabled. A nested lock therefore
    // records false for widgets the outer lock already disabled and restores false, and the outer
    // lock then restores the original true.
    explicit StatementLock(std::initializer_list<QWidget *> widgets)
    {
        for (QWidget *widget : widgets) {
            m_widgets.append({widget, widget->isEnabled()});
            widget->setEnabled(false);
        }
    }
    // A widget deleted while the lock is held is skipped, because its QPointer is then null.
    ~StatementLock()
    {
        for (const auto &[widget, enabled] : m_widgets)
            if (widget)
                widget->setEnabled(enabled);
    }
    // Not copyable: a copy would restore the same widgets a second time.
    StatementLock(const StatementLock &) = delete;
    StatementLock &operator=(const StatementLock &) = delete;

private:
    QList<QPair<QPointer<QWidget>, bool>> m_widgets;
};

// An empty pixmap comes back when the data module is missing or the index falls outside its status
// icons.
QPixmap statusPicture(int index)
{
    if (!dm || index < 0 || index >= dm->IconesStatus.size())
        return {};
    return dm->IconesStatus.at(index).pixmap(kPictureSize, kPictureSize);
}

} // namespace

// --- wiring --------------------------------------------------------------------------------

void TfrmInicial::ConectaAcoesConexao()
{
    // A status icon list holding fewer than ten entries is replaced with the generated set;
    // without a data module nothing is set.
    if (dm && dm->IconesStatus.size() < 10)
        dm->IconesStatus = makeStatusIcons();
    Image4 = makeDatabasePicture(true);
    Image5 = makeDatabasePicture(false);

    // All thirteen lists are created here with the window as parent; the other methods use these
    // pointers without checking them.
    for (db::Dataset **list : {&mBancos, &mTabelas, &mVisoes, &mRotinas, &mGatilhos, &mEventos, &mUsuarios,
                               &mCampos, &mCampVisoes, &mChaves, &mChavesEstr, &mValidadores, &mEsquemas})
        *list = new db::Dataset(this);
    // The data query starts with no connection; CarregaConexao gives it Conexao after the lists
    // are loaded.
    tbDados = new db::Query(nullptr, this);

    // A DDL view that already has a lexer keeps it; the others share the data module's SQL lexer.
    for (QsciScintilla *ddl : {ui->SynMemoDDLTabela, ui->SynMemoDDLVisao, ui->SynMemoDDLRotinas,
                               ui->SynMemoDDLGatilhos, ui->SynMemoDDLEventos})
        if (!ddl->lexer() && dm)
            ddl->setLexer(dm->SynSQLSyn1);

    // The registered-connections list is wired before the actions below that connect from it.
    ConectaListaConexoes();

    connectHandler(ui->btConDesc, &QToolButton::clicked, this, &TfrmInicial::btConDescClick);
    // The grid's menu item and MenuItem89 both connect through the same double-click path.
    for (QAction *item : {ui->MenuItem17, MenuItem89})
        connectHandler(item, &QAction::triggered, this, &TfrmInicial::GridConexoesDblClick);
    for (QAction *item : {ui->MenuItem204, MenuItem204c, MenuItem204s})
        connectHandler(item, &QAction::triggered, this, &TfrmInicial::MenuItem204Click);
    for (QAction *item : {ui->MenuItem211b, MenuItem211c, MenuItem211s})
        connectHandler(item, &QAction::triggered, this, &TfrmInicial::MenuItem211bClick);
    for (QAction *item : {ui->MenuItem212, MenuItem212c, MenuItem212s})
        connectHandler(item, &QAction::triggered, this, &TfrmInicial::MenuItem212Click);

    // The info grids are two columns of title and value, without headers.
    for (QTableWidget *info : {ui->StringGrid1, ui->StringGrid2}) {
        // Both headers are hidden; the last column stretches to fill the grid, and cells can't be
        // edited.
        info->horizontalHeader()->hide();
        info->verticalHeader()->hide();
        info->horizontalHeader()->setStretchLastSection(true);
        info->setWordWrap(false);
        info->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }

    // The window starts disconnected; FormCreate opened the list already.
    ui->btConDesc->setIconSize(QSize(32, 32));
    // The button starts with the disconnected icon; CarregaConexao swaps in the connected one.
    ui->btConDesc->setIcon(makeConnectButtonIcon(false));
    // These stay disabled until a MySQL connection loads; CarregaConexao enables all of them but
    // btOutros, which stays hidden.
    for (QToolButton *button : {ui->btScript, ui->btNtabela, ui->btNvisao, ui->btNrotina, ui->btNgatilho,
                                ui->btNevento, ui->btNusuario, ui->btOutros})
        button->setEnabled(false);
    ui->btOutros->hide();
    ativaItensConexao(false);
    escondeStatusCarga();
}

// Enables or disables the thirteen menu actions that need a connection; the connect and disconnect
// paths call it with true and false.
void TfrmInicial::ativaItensConexao(bool ativo)
{
    for (QAction *item : {ui->mnEditorScripts, ui->MenuItem231, ui->mnExcluirBancos, ui->MenuItem211b,
                          ui->MenuItem212, ui->mnNovaTabela, ui->mnNovaVisao, ui->mnNovaRotina,
                          ui->mnNovoGatilho, ui->mnNovoEvento, ui->mnNovoUsuario, MenuItem211c, MenuItem212c})
        item->setEnabled(ativo);
}

// --- tool windows --------------------------------------------------------------------------

bool TfrmInicial::fechaJanelasFerramenta(bool trazerAmbas)
{
    // With trazerAmbas set, both tool windows are raised first so the user sees them before any
    // close question. A false result from closeAll means a window refused to close, and the
    // callers then keep the connection.
    if (trazerAmbas) {
        toolwindows::bringToFront(toolwindows::find(toolwindows::Kind::CriarMultiTabelas));
        toolwindows::bringToFront(toolwindows::find(toolwindows::Kind::ScriptSQL));
    }
    return toolwindows::closeAll();
}

void TfrmInicial::descartaJanelasFerramenta()
{
    // The multi-table window is deleted without asking, while the SQL script window goes through
    // its normal close.
    delete toolwindows::find(toolwindows::Kind::CriarMultiTabelas);
    // Unsaved scripts are never dropped without the save question.
    toolwindows::close(toolwindows::Kind::ScriptSQL);
}

// --- connecting ----------------------------------------------------------------------------

void TfrmInicial::mostraStatusCarga(const QString &texto, int progresso)
{
    // The bar gets its working width again on every call. A negative progress keeps the current
    // value: -1 while the databases load keeps the 5 set just before.
    ui->ProgressCarga->setFixedWidth(kProgressWidth);
    if (progresso >= 0)
        ui->ProgressCarga->setValue(progresso);
    // The label follows its text.
    ui->lbCarga->setMinimumWidth(0);
    ui->lbCarga->setMaximumWidth(QWIDGETSIZE_MAX);
    // A null text keeps the label as it is, so CarregaConexao can pass QString() to change only
    // the bar; an empty but non-null text would clear the label.
    if (!texto.isNull())
        ui->lbCarga->setText(texto);
    // Painted now, before the step it names runs.
    paintPendingEvents();
}

// The bar and the label are hidden by giving them zero width rather than by hiding them, so
// mostraStatusCarga only needs to give the width back.
void TfrmInicial::escondeStatusCarga()
{
    ui->ProgressCarga->setValue(0);
    ui->ProgressCarga->setFixedWidth(0);
    ui->lbCarga->clear();
    ui->lbCarga->setFixedWidth(0);
}

// Failure path: the cursor is reset, the tool windows are dropped and the window disconnected. The
// status strip is then hidden and the connect button enabled again before the failure message
// appears.
void TfrmInicial::trataFalhaConexao(const QString &mensagem)
{
    restoreDefaultCursor();
    // Closed before the window disconnects (the SQL editor asks about unsaved tabs).
    descartaJanelasFerramenta();
    Desconecta();
    escondeStatusCarga();
    ui->btConDesc->setEnabled(true);
    showConnectFailure(mensagem);
}

void TfrmInicial::GridConexoesDblClick()
{
    // The flag blocks a second connect while CarregaConexao is still loading one; a closed or
    // empty list does nothing.
    if (m_carregandoConexao || !mConexoes->isOpen() || mConexoes->isEmpty())
        return;
    const StatementLock lock({ui->ToolBar2, ui->PainelCorpo, menuBar()});

    // 1.
    paintPendingEvents();
    // Switching from a live connection first asks about the data tab and the tool windows; a
    // refusal leaves the current connection open.
    if (Conectado == QLatin1String("sim")) {
        if (!PodeReabrirDados() || !fechaJanelasFerramenta(true))
            return;
        Desconecta();
    }

    // 2.
    GridDadosColEnterLigado = false;
    // The guard runs on every exit, exceptions included, so the grid is repainted, the cursor
    // reset and the data grid's column-enter handling switched back on.
    const auto fim = qScopeGuard([this] {
        ui->GridConexoes->viewport()->update();
        restoreDefaultCursor();
        GridDadosColEnterLigado = true;
    });
    // The data query is closed and unfiltered before the new connection, so it holds nothing from
    // the old one.
    tbDados->close();
    ui->edFiltrar->clear();
    tbDados->setFilter(QString());

    // 3. to 6. The password prompt comes first, outside the failure handling.
    const HostRow linha = hosts::rowAt(*mConexoes, qMax(0, mConexoes->recNo()));
    // The row used is qMax(0, recNo), so with no current row (recNo -1) row 0 connects. The
    // callback shows the hourglass and the connecting status. Any exception from connecting or
    // loading goes to trataFalhaConexao.
    try {
        connectSharedConnection(hosts::connectionValues(linha), ConnectSite::ConnectionsGrid,
                                [this](const ConnectionSettings &) {
                                    showHourglass();
                                    mostraStatusCarga(Idioma->value("conectando"), 0);
                                });
        showHourglass();
        // 7.
        CarregaConexao();
    } catch (...) {
        trataFalhaConexao(currentFailureMessage());
    }
}

void TfrmInicial::btConDescClick()
{
    // When connected the button disconnects, after the same two questions as the grid, and opens
    // nothing.
    if (Conectado == QLatin1String("sim")) {
        if (!PodeReabrirDados() || !fechaJanelasFerramenta(true))
            return;
        Desconecta();
        return;
    }

    // 1.
    GridDadosColEnterLigado = false;
    const auto fim = qScopeGuard([this] {
        restoreDefaultCursor();
        GridDadosColEnterLigado = true;
    });
    tbDados->close();
    ui->edFiltrar->clear();
    tbDados->setFilter(QString());

    // 2.
    {
        // The manager sits in its own block, so it is destroyed before the list is reloaded.
        ConnectionManager dialogo(this);
        if (dialogo.exec() == QDialog::Accepted) {
            paintPendingEvents();
            try {
                CarregaConexao();
            } catch (...) {
                // A load failure after the manager accepted is handled like a failed connect from
                // the grid.
                trataFalhaConexao(currentFailureMessage());
            }
        }
    }

    // 3. The manager may have added, changed or deleted rows.
    recarregaConexoes();
}

void TfrmInicial::CarregaConexao()
{
    const StatementLock lock({ui->ToolBar2, ui->PainelCorpo, menuBar()});
    // Set for the whole load and reset by the guard on any exit, including a thrown failure.
    m_carregandoConexao = true;
    const auto fim = qScopeGuard([this] { m_carregandoConexao = false; });
    const bool mysql = TipoBanco == QLatin1String("mysql");

    // 1.
    ui->btConDesc->setEnabled(false);
    ui->lbStatusInicial->hide();
    // A null text changes only the bar, which moves to 5.
    mostraStatusCarga(QString(), 5);

    // 2.
    if (mysql) {
        mostraStatusCarga(Idioma->value("lbancos"), -1);
        AtualizaBancos();

        mostraStatusCarga(Idioma->value("lconfigs"), 10);
        // The server version is read before the events tab is shown or hidden, and before
        // AtualizaEventos checks it.
        ObtemVersaoServidor(VersaoServidor);

        ui->ImgUsuario->setPixmap(statusPicture(4));
        ui->lbUsuario->setText(Idioma->value("usuario") + QStringLiteral(": ") + Conexao->user());

        for (QToolButton *button : {ui->btScript, ui->btNtabela, ui->btNvisao, ui->btNrotina, ui->btNgatilho,
                                    ui->btNevento, ui->btNusuario})
            button->setEnabled(true);
        for (QToolButton *button : {ui->btNrotina, ui->btNevento, ui->btNusuario})
            button->show();
        ui->btOutros->setEnabled(false);
        ui->btOutros->hide();

        QTabWidget *paginas = ui->PageControl1;
        for (QWidget *aba : {ui->AbaTabelas, ui->AbaVisoes, ui->AbaRotinas, ui->AbaGatilhos})
            paginas->setTabVisible(paginas->indexOf(aba), true);
        // The events tab is visible only when serverLacksEvents is false for this version.
        paginas->setTabVisible(paginas->indexOf(ui->AbaEventos), !serverLacksEvents(VersaoServidor));
        paginas->setTabVisible(paginas->indexOf(ui->AbaUsuarios), true);
        for (QWidget *aba : {ui->AbaIndices, ui->AbaValidadores})
            ui->pgcPropTabela->setTabVisible(ui->pgcPropTabela->indexOf(aba), false);
        for (QWidget *barra : {ui->ToolBar17, ui->ToolBar16, ui->ToolBar9, ui->ToolBar10, ui->ToolBar7}) {
            barra->hide();
            barra->show();
        }
        paginas->setTabVisible(paginas->indexOf(ui->AbaDados), true);

        ui->PainelBancos->show();
        ui->Splitter1->hide();
        ui->PainelEsquemas->hide();
        ui->PainelBancosEsquemas->show();
        ui->DivisorBancos->show();
        ui->PainelRecursos->hide();
        ui->PainelInfo->show();
        QTabWidget *lateral = ui->pgBancosEsquemasConexoes;
        lateral->setTabVisible(lateral->indexOf(ui->TabSheet3), true);
        lateral->setCurrentIndex(0);
        lateral->setCurrentIndex(1);
        lateral->setCurrentIndex(0);
        paginas->tabBar()->show();
    }

    // 3. The loaders act for the MySQL family only. Each step's text is painted before it runs.
    mostraStatusCarga(Idioma->value("ltabcarac"), 20);
    // The host table is opened here if it is still closed.
    if (!dm->tbHosts->isOpen())
        dm->tbHosts->open();
    AtualizaCollationsCharsets();
    mostraStatusCarga(Idioma->value("ltabevisoes"), 30);
    AtualizaTabelas();
    AtualizaVisoes();
    CarregaRotinasAteUsuarios();

    // 4. The data tab's chooser: the tables, then the views.
    CarregaTabelasDados();
    // The data query gets the connection only after its table and view chooser is filled.
    tbDados->setConnection(Conexao);

    // 5.
    if (mysql) {
        mostraStatusCarga(Idioma->value("lconfigs"), 100);
        QueryAux->close();
        QueryAux->setSQL(sql::charsetVariablesStatement());
        QueryAux->open();
        // QueryAux is closed on every exit from this block, including the exceptions thrown by the
        // lookups below.
        const auto fecha = qScopeGuard([] { QueryAux->close(); });
        // The lookup ignores case in the variable name. When the variable is not found it returns
        // false and leaves valor unchanged, so each cell is written only for a variable that was
        // found.
        auto localiza = [](const char *variavel, QString &valor) {
            db::LocateOptions opcoes;
            opcoes.caseInsensitive = true;
            if (!QueryAux->locate(QStringLiteral("Variable_name"), QString::fromLatin1(variavel), opcoes))
                return false;
            valor = QueryAux->fieldText(QStringLiteral("Value"));
            return true;
        };
        const QString separador = QStringLiteral("  :  ");

        QTableWidget *banco = ui->StringGrid1;
        setInfoCell(banco, 0, 0, Idioma->value("nome"));
        setInfoCell(banco, 0, 1, Idioma->value("conj_carac_padrao"));
        setInfoCell(banco, 0, 2, Idioma->value("colacao_padrao"));
        sizeInfoTitleColumn(banco, Idioma->value("conj_carac_padrao"));
        setInfoCell(banco, 1, 0, separador + Conexao->database());
        QString valor;
        // A failed database charset lookup leaves its cell as it was, while a failed collation
        // lookup writes "none". The two connection lookups below have no try, so their failures
        // propagate to the caller's failure handling.
        try {
            if (localiza("character_set_database", valor))
                setInfoCell(banco, 1, 1, separador + valor);
        } catch (const db::SqlException &) {
        }
        try {
            if (localiza("collation_database", valor))
                setInfoCell(banco, 1, 2, separador + valor);
        } catch (const db::SqlException &) {
            setInfoCell(banco, 1, 2, separador + QStringLiteral("none"));
        }

        QTableWidget *servidor = ui->StringGrid2;
        setInfoCell(servidor, 0, 0, Idioma->value("servidor"));
        setInfoCell(servidor, 0, 1, Idioma->value("conj_carac_padrao_con"));
        setInfoCell(servidor, 0, 2, Idioma->value("colacao_padrao_con"));
        sizeInfoTitleColumn(servidor, Idioma->value("conj_carac_padrao_con"));
        setInfoCell(servidor, 1, 0, separador + VersaoServidor);
        if (localiza("character_set_connection", valor))
            ConjCaracConexao = valor;
        // A charset or collation that is missing or blank is shown as "none".
        if (ConjCaracConexao.trimmed().isEmpty())
            ConjCaracConexao = QStringLiteral("none");
        setInfoCell(servidor, 1, 1, separador + ConjCaracConexao);
        if (localiza("collation_connection", valor))
            ColacaoConexao = valor;
        if (ColacaoConexao.trimmed().isEmpty())
            ColacaoConexao = QStringLiteral("none");
        setInfoCell(servidor, 1, 2, separador + ColacaoConexao);
    }

    // 6.
    restoreDefaultCursor();
    // The button shows the connected icon and the disconnect text, with no tooltip, once loading
    // has ended.
    ui->btConDesc->setIcon(makeConnectButtonIcon(true));
    ui->btConDesc->setText(Idioma->value("desconectar"));
    ui->btConDesc->setToolTip(QString());
    ui->btConDesc->setEnabled(true);
    paintPendingEvents();
    escondeStatusCarga();

    // 7.
    static const char *const familias[] = {"mysql", "postgresql", "firebird", "sqlite"};
    // The position in the family list picks the server status picture (0 to 3); an unknown family
    // leaves the picture unchanged.
    for (int i = 0; i < 4; ++i)
        if (TipoBanco == QLatin1String(familias[i]))
            ui->ImgServidor->setPixmap(statusPicture(i));
    // SQLite shows only the version; the other families show host@version.
    ui->lbServidor->setText(TipoBanco == QLatin1String("sqlite")
                                ? VersaoServidor
                                : Conexao->hostName() + QLatin1Char('@') + VersaoServidor);

    // 8.
    ativaItensConexao(true);
}

// --- disconnecting -------------------------------------------------------------------------

void TfrmInicial::Desconecta()
{
    // 1. Callers that must respect a refusal have asked before.
    toolwindows::close(toolwindows::Kind::CriarMultiTabelas);
    // Pending events run after the multi-table window closes and before the lists are emptied.
    QCoreApplication::processEvents();

    // 2.
    GridDadosColEnterLigado = false;
    // The window is marked disconnected before anything is cleared; the connect paths and
    // MenuItem212Click test this value.
    Conectado = QStringLiteral("nao");

    // 3.
    for (db::Dataset *lista : {mCampos, mChaves, mChavesEstr, mValidadores, mVisoes, mTabelas, mRotinas,
                               mGatilhos, mEventos, mUsuarios, mBancos, mEsquemas})
        lista->clear();
    // The DDL views are emptied with the lists, so they show no object from the closed connection.
    for (QsciScintilla *ddl : {ui->SynMemoDDLRotinas, ui->SynMemoDDLGatilhos, ui->SynMemoDDLVisao,
                               ui->SynMemoDDLEventos, ui->SynMemoDDLTabela})
        ddl->clear();

    // 4.
    ui->ImgUsuario->clear();
    ui->lbUsuario->clear();
    ui->SepStatus1->setFixedWidth(0);
    ui->ImgBanco->clear();
    ui->lbBanco->clear();
    ui->ImgServidor->clear();
    ui->lbServidor->clear();
    ui->lbStatusInicial->show();
    QCoreApplication::processEvents();

    // 5. Each pressed toggle hides its panel when clicked.
    for (QToolButton *botao : {ui->btVerOcultProp, ui->btVerOcultPropVisoes, ui->btVerOcultRotinaDDL,
                               ui->btVerOcultGatilhoDDL, ui->btVerOcultEventoDDL, ui->btCampoImagem,
                               ui->btCampoMemo}) {
        // A click is what hides a pressed toggle's panel; setChecked(false) then leaves it
        // unpressed whatever the click handler did.
        if (botao->isChecked()) {
            botao->click();
            botao->setChecked(false);
        }
    }

    // 6.
    ui->edFiltrar->clear();
    // Back to the defaults: a limit of 100 rows, page 1, with limiting switched on.
    ui->edLimiteReg->setText(QStringLiteral("100"));
    ui->edPaginaGridDados->setText(QStringLiteral("1"));
    ui->cbLimitarRegistros->setChecked(true);
    ui->PainelLimite->setEnabled(true);
    QCoreApplication::processEvents();

    // 7. The same object, emptied: everything bound to it stays valid.
    Conexao->reset();
    // Port 0 and autocommit are set on the emptied connection before the next connect.
    Conexao->setPort(0);
    Conexao->setAutoCommit(true);

    // 8.
    ui->btConDesc->setIcon(makeConnectButtonIcon(false));
    ui->btConDesc->setText(Idioma->value("gerenciar"));
    ui->btConDesc->setToolTip(Idioma->value("gerenciar_hint"));
    ui->btConDesc->setEnabled(true);
    // The databases and schemas panel gives way to the resources panel, and the info panel is
    // hidden.
    ui->PainelBancosEsquemas->hide();
    ui->PainelRecursos->show();
    ui->PainelInfo->hide();
    for (QToolButton *botao : {ui->btScript, ui->btNtabela, ui->btNvisao, ui->btNrotina, ui->btNgatilho,
                               ui->btNevento, ui->btNusuario, ui->btOutros})
        botao->setEnabled(false);
    ui->btOutros->hide();

    // 9.
    ui->LabelLT->setText(Idioma->value("total_de_reg"));
    // The total-rows label goes back to its placeholder of six zeros.
    ui->lbLinhasTotal->setText(QStringLiteral("000000"));
    QCoreApplication::processEvents();

    // 10.
    QTabWidget *paginas = ui->PageControl1;
    // The main pages return to the first one with the tab bar hidden. The routines, events and
    // users tabs stay hidden until a MySQL connection shows them again.
    paginas->setCurrentIndex(0);
    paginas->tabBar()->hide();
    for (QWidget *aba : {ui->AbaRotinas, ui->AbaEventos, ui->AbaUsuarios})
        paginas->setTabVisible(paginas->indexOf(aba), false);

    // 11.
    ativaItensConexao(false);

    // 12.
    ui->StringGrid1->clearContents();
    ui->StringGrid2->clearContents();

    // 13. Back to the connections list.
    QTabWidget *lateral = ui->pgBancosEsquemasConexoes;
    // TabSheet3 is hidden and TabSheet7 is hidden then shown before it becomes current.
    lateral->setTabVisible(lateral->indexOf(ui->TabSheet3), false);
    lateral->setTabVisible(lateral->indexOf(ui->TabSheet7), false);
    lateral->setTabVisible(lateral->indexOf(ui->TabSheet7), true);
    lateral->setCurrentWidget(ui->TabSheet7);
    QCoreApplication::processEvents();
}

// --- menus ---------------------------------------------------------------------------------

void TfrmInicial::MenuItem211bClick()
{
    // Reconnect tests the connection object itself, not the window's Conectado flag.
    if (!Conexao->connected()) {
        showInformation(Idioma->value("precisa_conexao"));
        return;
    }
    showHourglass();
    try {
        reconnectSharedConnection();
        restoreDefaultCursor();
    } catch (...) {
        // The message is read at the start of the handler, before the cleanup calls run; a failed
        // reconnect then disconnects the whole window.
        const QString mensagem = currentFailureMessage();
        restoreDefaultCursor();
        descartaJanelasFerramenta();
        Desconecta();
        showError(failureText("nao_possivel_conectar", mensagem));
    }
}

// Disconnects without raising the tool windows first; a refusal from the data tab or a tool window
// keeps the connection.
void TfrmInicial::MenuItem212Click()
{
    // Also after a failed database switch, which leaves `Conexao` closed but the window connected.
    if (Conectado != QLatin1String("sim")) {
        showInformation(Idioma->value("precisa_conexao"));
        return;
    }
    if (!PodeReabrirDados() || !fechaJanelasFerramenta(false))
        return;
    Desconecta();
}

// When disconnected the manager simply opens. When connected, the user confirms, the window
// disconnects, and the same button click then opens the manager because the window now counts as
// disconnected.
void TfrmInicial::MenuItem204Click()
{
    if (Conectado != QLatin1String("sim")) {
        ui->btConDesc->click();
        return;
    }
    if (!askYesNo(Idioma->value("desconect_abrir_gerenc")))
        return;
    if (!PodeReabrirDados() || !fechaJanelasFerramenta(false))
        return;
    Desconecta();
    ui->btConDesc->click();
}

// Loads routines, triggers, events and users in that order, with progress moving from 50 to 80 and
// each step's text painted before it runs.
void TfrmInicial::CarregaRotinasAteUsuarios()
{
    mostraStatusCarga(Idioma->value("lrotinas"), 50);
    AtualizaRotinas();
    mostraStatusCarga(Idioma->value("lgatilhos"), 60);
    AtualizaGatilhos();
    mostraStatusCarga(Idioma->value("leventos"), 70);
    AtualizaEventos();
    mostraStatusCarga(Idioma->value("lusuarios"), 80);
    AtualizaUsuarios();
}
