#pragma once
// The main window `TfrmInicial` (instance `frmInicial`). One class; its handlers are spread
// over one .cpp per concern:
//   uPrincipal.cpp          construction and wiring
//   uPrincipal_startup.cpp  FormCreate, FormShow, FormResize, FormClose, FormDestroy
//   uPrincipal_idioma.cpp   the nine language handlers and TraduzInterface
//   uPrincipal_textos.cpp   the tables of widget -> language key TraduzInterface walks
//   uPrincipal_status.cpp   the status bar as the tool windows read it
//   uPrincipal_popups.cpp   the pop-up menus of the lists
//   uPrincipal_erros.cpp    the application-wide handler of unexpected failures
//   uPrincipal_conexao.cpp  connecting, loading the connection, disconnecting
//   uPrincipal_listaconexoes.cpp  the registered-connections list: drawing, filter, refresh, delete
//   uPrincipal_carga.cpp    the loaders of the object lists and DDL views
//   uPrincipal_usuarios.cpp the server's accounts: new, edit, drop
//   uPrincipal_menu.cpp     the main menu's window commands: web pages, help, About, options,
//                           tool bar forms, side panel, run as administrator, exit
//   uPrincipal_criarbanco.cpp  creating a database
//   uPrincipal_bancos.cpp   the databases list: switching, drawing, refresh, drop
//   uPrincipal_listas.cpp   the object lists: grids, filters, refresh, selection-driven loading
//   uPrincipal_propriedades.cpp  the table's property tabs: grid layout, refreshes, field order
//   uPrincipal_ddl.cpp      the DDL views (save, select all, copy) and the show/hide buttons
//                           of the property and DDL panels
//   uPrincipal_dados.cpp    the data tab: choosing a table, row count, paging, search, ordering
//   uPrincipal_edicaodados.cpp  the data tab's editing: rows, the cache, side panels, cells
//   uPrincipal_campos.cpp   the field editor: a new field, editing the current one
//   uPrincipal_chaves.cpp   the key, foreign-key and table-options editors
//   uPrincipal_criartabelas.cpp  the table creator's button
//   uPrincipal_exportar.cpp exporting the data tab's rows or a whole table, printing the data
//                           grid or the tables list
//   uPrincipal_excluir.cpp  dropping objects, fields, keys and foreign keys; deleting all rows
//   uPrincipal_geradores.cpp  the script generator and the scripts to the clipboard
//   uPrincipal_scripts.cpp  the SQL editor button; templates, edit texts and scripts into a
//                           new editor tab
//   uPrincipal_renomear.cpp renaming views, routines, triggers and events
//   uPrincipal_comentarios.cpp  the comments of views, routines, triggers and events
//   uPrincipal_menusobjetos.cpp the object pop-ups' other items: reference pages, show data,
//                           new field / key / foreign key, which items each family sees
#include "core/MainWindowStatus.h"
#include "db/DatasetModel.h"
#include "db/Query.h"
#include "desktop/DataExporter.h"
#include "mainwindow/ObjectGrid.h"
#include "mainwindow/RowIconDelegate.h"
#include "mainwindow/uPrincipal_ui.h"

#include <QMainWindow>
#include <QHash>
#include <QMenu>
#include <QPixmap>
#include <exception>
#include <functional>
#include <memory>

class QsciScintilla;
class DataGridDelegate;
namespace sql {
struct UserAccount;
}

class TfrmInicial : public QMainWindow, public MainWindowStatus {
    Q_OBJECT
public:
    // Runs FormCreate. `dm` must exist (the splash creates it).
    explicit TfrmInicial(QWidget *parent = nullptr);
    // Runs FormDestroy.
    ~TfrmInicial() override;

    // Every widget of the frame and of the pages (uPrincipal_ui.h).
    std::unique_ptr<Ui::TfrmInicial> ui;

    // 0 until the first show has finished, then 1: a language switch while it is 0 is part
    // of start-up and saves nothing.
    int Tag = 0;

    // The registered connections shown in GridConexoes.
    db::Query *mConexoes = nullptr;
    db::DatasetModel *mConexoesModel = nullptr;

    // Pop-up menus of the lists.
    QMenu *PopupConexoes = nullptr;
    QMenu *PopupServidor = nullptr;
    QMenu *PopupTabelas = nullptr;
    QMenu *PopupDDL = nullptr;
    QMenu *PopupDados = nullptr;
    QAction *MenuItem89 = nullptr;   // connect the selected connection
    QAction *MenuItem205 = nullptr;  // refresh the connections
    QAction *MenuItem234 = nullptr;  // delete the selected connection
    QAction *MenuItem211c = nullptr; // reconnect (connections pop-up)
    QAction *MenuItem212c = nullptr; // disconnect (connections pop-up)
    QAction *MenuItem204c = nullptr; // open the connection manager (connections pop-up)
    QAction *MenuItem211s = nullptr; // reconnect (databases pop-up)
    QAction *MenuItem212s = nullptr; // disconnect (databases pop-up)
    QAction *MenuItem204s = nullptr; // open the connection manager (databases pop-up)
    QAction *MenuItemNovoBancoConexoes = nullptr;
    QAction *MenuItem214 = nullptr; // make the selected database current
    QAction *MenuItemAtBancos = nullptr;
    QAction *MenuItemNovoBancoServidor = nullptr;
    QAction *MenuItemExcluirBancos = nullptr;
    QAction *MenuItemManutencoes = nullptr; // no action yet: shown disabled
    QAction *MenuItem41 = nullptr; // show the table's data
    QAction *MenuItem43 = nullptr; // drop the selected tables
    QAction *MenuItem44 = nullptr; // delete every row of the table
    // The sub-menus "scripts for a new SQL editor tab" and "scripts to the clipboard".
    QAction *MenuItemScriptEditor = nullptr;
    QAction *MenuItemScriptArea = nullptr;
    // The tables pop-up's "new trigger" items, one per timing (their captions are the words).
    QList<QAction *> MenuItensGatilhoTabela;
    // Scripts of the table for a new editor tab: CREATE, DROP, SELECT, INSERT, UPDATE, DELETE;
    // the same to the clipboard.
    QAction *MenuItem53 = nullptr, *MenuItem56 = nullptr, *MenuItem58 = nullptr, *MenuItem59 = nullptr,
            *MenuItem60 = nullptr, *MenuItem61 = nullptr;
    QAction *MenuItem54 = nullptr, *MenuItem63 = nullptr, *MenuItem65 = nullptr, *MenuItem66 = nullptr,
            *MenuItem67 = nullptr, *MenuItem68 = nullptr;
    // The views, routines, triggers and events pop-ups: new (the template), edit, drop, then
    // the scripts for a new editor tab and to the clipboard.
    QMenu *PopupVisoes = nullptr;
    QAction *MenuItemNovaVisao = nullptr, *MenuItemEditarVisao = nullptr, *MenuItem126 = nullptr;
    QAction *MenuItem131 = nullptr, *MenuItem132 = nullptr, *MenuItem134 = nullptr; // CREATE, DROP, SELECT
    QAction *MenuItem139 = nullptr, *MenuItem140 = nullptr, *MenuItem142 = nullptr;
    QMenu *PopupRotinas = nullptr;
    QAction *MenuItemNovaRotina = nullptr, *MenuItemEditarRotina = nullptr, *MenuItem149 = nullptr;
    QAction *MenuItem155 = nullptr, *MenuItem156 = nullptr, *MenuItem160 = nullptr, *MenuItem161 = nullptr;
    QMenu *PopupGatilhos = nullptr;
    QAction *MenuItemNovoGatilho = nullptr, *MenuItemEditarGatilho = nullptr, *MenuItem165 = nullptr;
    QAction *MenuItem170 = nullptr, *MenuItem171 = nullptr, *MenuItem173 = nullptr, *MenuItem174 = nullptr;
    QMenu *PopupEventos = nullptr;
    QAction *MenuItemNovoEvento = nullptr, *MenuItemEditarEvento = nullptr, *MenuItem183 = nullptr;
    QAction *MenuItem188 = nullptr, *MenuItem189 = nullptr, *MenuItem191 = nullptr, *MenuItem192 = nullptr;
    // Rename and edit the comment: views, routines, triggers, events.
    QAction *MenuItem127 = nullptr, *MenuItem128 = nullptr;
    QAction *MenuItem151 = nullptr, *MenuItem152 = nullptr;
    QAction *MenuItem166 = nullptr, *MenuItem167 = nullptr;
    QAction *MenuItem184 = nullptr, *MenuItem185 = nullptr;
    QAction *MenuItem124 = nullptr; // show the view's data
    // The vendor's reference page: views, tables (after the separator MenuItem199), routines.
    QAction *MenuItem147 = nullptr, *MenuItem199 = nullptr, *MenuItem200 = nullptr, *MenuItem202 = nullptr;
    // New field, key, foreign key of the current table (tables pop-up).
    QAction *MenuItem237 = nullptr, *MenuItem238 = nullptr, *MenuItem239 = nullptr;
    // The pop-ups of the table's fields, keys and foreign keys, with their drop items.
    QMenu *PopupCampos = nullptr;
    QMenu *PopupChaves = nullptr;
    QMenu *PopupChavesEstr = nullptr;
    QAction *MenuItem251 = nullptr;
    QAction *MenuItem272 = nullptr;
    QAction *MenuItem278 = nullptr;
    // Rename and edit the comment of the current table: both in the table-options editor.
    QAction *MenuItemRenomear = nullptr;
    QAction *MenuItemEditComent = nullptr;
    // Show / hide the property or DDL panel: tables, views, routines, triggers, events.
    QAction *MenuItemVoDDL = nullptr, *MenuItem123 = nullptr, *MenuItem144 = nullptr, *MenuItem162 = nullptr,
            *MenuItem179 = nullptr;
    // Refresh the list: tables, views, routines, triggers, events, users.
    QAction *MenuItemAtTabelas = nullptr, *MenuItemAtVisoes = nullptr, *MenuItemAtRotinas = nullptr,
            *MenuItemAtGatilhos = nullptr, *MenuItemAtEventos = nullptr, *MenuItemAtUsuarios = nullptr;
    // The users pop-up: new, edit, drop, refresh.
    QMenu *PopupUsuarios = nullptr;
    QAction *MenuItemNovoUsuario = nullptr, *MenuItemEditarUsuario = nullptr, *MenuItemExcluirUsuarios = nullptr;
    QAction *MenuItem1 = nullptr;   // save the DDL
    QAction *MenuItem3 = nullptr;   // select all
    QAction *MenuItem4 = nullptr;   // copy
    QAction *MenuItem29 = nullptr;  // copy cell
    QAction *MenuItem210 = nullptr; // paste
    QAction *MenuItem211 = nullptr; // set to NULL

    void FormCreate();
    void FormShow();
    void FormResize();
    // False when a tool window refused to close: the window stays open.
    bool FormClose();
    void FormDestroy();

    void mPortuguesClick();
    void mInglesClick();
    void mEspanholClick();
    void mAlemaoClick();
    void mRussoClick();
    void mFrancesClick();
    void mItalianoClick();
    void mJaponesClick();
    void mChinesClick();
    void TraduzInterface();

    // Column titles and shown columns of GridConexoes: call after every (re)open of mConexoes.
    void configuraGridConexoes();

    // Handles a failure that escaped an event handler.
    void TrataErros(std::exception_ptr error);

    // MainWindowStatus: the user, database and server items of the status bar.
    MainWindowStatusBar statusItems() const override;

    // Object lists of the connected server, filled by the loaders below.
    db::Dataset *mBancos = nullptr;
    db::Dataset *mTabelas = nullptr;
    db::Dataset *mVisoes = nullptr;
    db::Dataset *mRotinas = nullptr;
    db::Dataset *mGatilhos = nullptr;
    db::Dataset *mEventos = nullptr;
    db::Dataset *mUsuarios = nullptr;
    db::Dataset *mCampos = nullptr;
    db::Dataset *mCampVisoes = nullptr;
    db::Dataset *mChaves = nullptr;
    db::Dataset *mChavesEstr = nullptr;
    db::Dataset *mValidadores = nullptr;
    db::Dataset *mIndices = nullptr;
    db::Dataset *mEsquemas = nullptr;
    // The data tab's query, bound to `Conexao` once a connection is loaded.
    db::Query *tbDados = nullptr;
    // 1 after a structure change: the data tab's next opening reconnects first.
    int tbDadosTag = 0;
    // The data grid's column-enter handler acts only while this is true: it is off while the
    // connection changes.
    bool GridDadosColEnterLigado = true;
    // Index in cbTabelas of the last table (the views follow it).
    int UltimoIndiceTabela = -1;
    // Pictures of a registered connection or database without a family picture of its own:
    // the open / current one and any other.
    QPixmap Image4;
    QPixmap Image5;

    // Connecting and disconnecting (uPrincipal_conexao.cpp).
    void GridConexoesDblClick();
    void btConDescClick();
    void MenuItem204Click();
    void MenuItem211bClick();
    void MenuItem212Click();
    void MenuItem205Click();
    void MenuItem234Click();
    void ComboBox1Change();
    void GridConexoesMouseDown(Qt::MouseButton button, const QPoint &position);
    void mConexoesAfterOpen();
    void CarregaConexao();
    void Desconecta();

    // Creating a database (uPrincipal_criarbanco.cpp).
    void btNbancoClick();

    // Loaders of the object lists and DDL views (uPrincipal_carga.cpp). Failures of the
    // catalogue readers propagate (db::SqlException); the DDL loaders show empty DDL instead.
    void AtualizaBancos();
    void AtualizaTabelas();
    void AtualizaVisoes();
    void AtualizaRotinas();
    void AtualizaGatilhos();
    void AtualizaEventos();
    void AtualizaUsuarios();
    void AtualizaCamposTabela();
    void AtualizaCamposVisao();
    void AtualizaCollationsCharsets();
    void AtualizaDDLTabela();
    void AtualizaDDLView();
    void AtualizaDDLRotina();
    void AtualizaDDLGatilho();
    void AtualizaDDLEvento();
    void AtualizaChavesTabela();
    void AtualizaChavesEstrangeirasTabela();
    void AtualizaValidadores();
    void AtualizaIndices();

    // The databases list (uPrincipal_bancos.cpp).
    void GridBancosDblClick();
    void GridBancosMouseDown(Qt::MouseButton button, const QPoint &position);
    void btAtualizaBancosClick();
    void btExcluirBancosClick();
    // Makes `banco` the current database: `Conexao` reopened on it, its character set and
    // collation shown, every object list reloaded, the open tool windows refreshed and the
    // flag moved to its row. On failure the error box, and the previous database stays.
    bool TrocaBancoAtual(const QString &banco);

    // The object lists (uPrincipal_listas.cpp). The grid helper of a list's grid (clicks,
    // multi-selection, double and right click); nullptr for a grid without one.
    ObjectGrid *gradeObjetos(QTableView *grade) const;
    void edFiltrar3Change();
    void edFiltrar4Change();
    void edFiltrar5Change();
    void edFiltrar6Change();
    void edFiltrar7Change();
    void edFiltrar8Change();
    void btAtualizaTabelasClick();
    void btAtualizaVisoesClick();
    void btAtualizaRotinasClick();
    void btAtualizarGatilhosClick();
    void btAtualizarEventosClick();
    void btAtualizarUsuariosClick();
    // Load the current object's properties while their panel is shown; nothing otherwise.
    void dsTabelasDataChange();
    void dsVisoesDataChange();
    void dsRotinasDataChange();
    void dsGatilhosDataChange();
    void dsEventosDataChange();
    void btMenuTabelasClick();
    void AbaRotinasShow();
    void AbaEventosShow();
    void AbaUsuariosShow();
    // The field editor (uPrincipal_campos.cpp).
    void btNovoCampoClick();
    void btEditarCampoClick();
    // The key, foreign-key and table-options editors (uPrincipal_chaves.cpp).
    void ToolButton2Click();
    void ToolButton3Click();
    void ToolButton5Click();
    void ToolButton6Click();
    void btEditarOpcoesTabelaClick();

    // Dropping objects (uPrincipal_excluir.cpp): tables, every row of the table, fields, keys,
    // foreign keys, views, routines, triggers, events. Each asks first, runs one script
    // through ProcessadorSQL, reloads what changed (also after a failure part-way) and reports.
    void btExcluirTabelaClick();
    void MenuItem44Click();
    void btExcluirCamposClick();
    void ToolButton4Click();
    void ToolButton7Click();
    void ToolButton32Click();
    void ToolButton25Click();
    void ToolButton35Click();
    void ToolButton39Click();

    // The script generator (uPrincipal_geradores.cpp). Tipo: "SELECT_FB", "SELECT", "INSERT",
    // "UPDATE" or "DELETE"; Resultado is empty for another kind or when the fields could not
    // be read. The fields are those of the current row of mTabelas (SELECT_FB moves to Tabela).
    void GeraScripts(const QString &Tipo, const QString &Tabela, QString &Resultado);
    // The SELECT of the current view.
    void GeraSelectView(QString &Resultado);
    // Scripts to the clipboard: tables, views, routines, triggers, events.
    void MenuItem54Click();
    void MenuItem63Click();
    void MenuItem65Click();
    void MenuItem66Click();
    void MenuItem67Click();
    void MenuItem68Click();
    void MenuItem139Click();
    void MenuItem140Click();
    void MenuItem142Click();
    void MenuItem160Click();
    void MenuItem161Click();
    void MenuItem173Click();
    void MenuItem174Click();
    void MenuItem191Click();
    void MenuItem192Click();

    // Texts into a new SQL editor tab (uPrincipal_scripts.cpp): templates, edit texts of
    // existing objects, scripts of the current object.
    // A new editor tab with `texto` (nothing when the editor did not open); `texto` is asked
    // for only once the tab is open, and only for the MySQL family when mysqlOnly (the tab
    // stays empty for the others).
    void textoEmNovaAba(const std::function<QString()> &texto, bool mysqlOnly = true);
    void btNvisaoClick();
    void btNrotinaClick();
    void btNgatilhoClick();
    void btNeventoClick();
    void NovoGatilhoTabelaClick(QAction *Sender);
    void ToolButton29Click();
    void ToolButton24Click();
    void ToolButton33Click();
    void ToolButton38Click();
    void MenuItem131Click();
    void MenuItem132Click();
    void MenuItem134Click();
    void MenuItem155Click();
    void MenuItem156Click();
    void MenuItem170Click();
    void MenuItem171Click();
    void MenuItem188Click();
    void MenuItem189Click();
    void MenuItem53Click();
    void MenuItem56Click();
    void MenuItem58Click();
    void MenuItem59Click();
    void MenuItem60Click();
    void MenuItem61Click();

    // The database dump (uPrincipal_dump.cpp).
    void MenuItem231Click();

    // Renaming (uPrincipal_renomear.cpp): a view, a routine, a trigger, an event. Each asks
    // for the new name; blank, unchanged or cancelled sends nothing.
    void MenuItem127Click();
    void MenuItem151Click();
    void MenuItem166Click();
    void MenuItem184Click();
    // Comments (uPrincipal_comentarios.cpp): view, routine, trigger, event, in the memo editor.
    void MenuItem128Click();
    void MenuItem152Click();
    void MenuItem167Click();
    void MenuItem185Click();
    // The other items of the object pop-ups (uPrincipal_menusobjetos.cpp): reference pages of
    // views, tables and procedures; the data of the current table or view; a new field, key
    // or foreign key of the current table; the items each family sees.
    void MenuItem147Click();
    void MenuItem200Click();
    void MenuItem202Click();
    void MenuItem41Click();
    void MenuItem124Click();
    void MenuItem237Click();
    void MenuItem238Click();
    void MenuItem239Click();
    void PopupTabelasPopup();
    void PopupVisoesPopup();
    void PopupGatilhosPopup();

    // The main menu's window commands (uPrincipal_menu.cpp).
    void MenuItem11Click();
    void SpeedButton42Click();
    void MenuItem82Click();
    void SpeedButton43Click();
    void MenuItem14Click();
    void MenuItem19Click();
    void MenuItem32Click();
    void MenuItem35Click();
    void MenuItem34Click();
    void MenuItem36Click();
    void MenuItem27Click();
    void btOutrosClick();
    // Tools > notes: a new notes window (NotesWindow), shown without waiting.
    void MenuItem81Click();

    // The server's accounts (uPrincipal_usuarios.cpp): a new account, editing the current one,
    // dropping the selected ones.
    void btNusuarioClick();
    void ToolButton42Click();
    void ToolButton43Click();

    // The table's property tabs (uPrincipal_propriedades.cpp).
    // Lays out the fields, keys and foreign-key grids over mCampos, mChaves and mChavesEstr
    // (MySQL family only).
    void ConfGridsTabela();
    void btAtualizarCamposClick();
    void btAtualizarChavesClick();
    void ToolButton1Click(); // refresh the foreign keys
    // Move the current field one row up / down in mCampos; nothing reaches the server.
    void ToolButton41Click();
    void ToolButton49Click();
    void ToolButton50Click();
    void ToolButton44Click();
    void ToolButton45Click();
    void ToolButton47Click();
    void ToolButton48Click();

    // The DDL views and the show/hide buttons of their panels (uPrincipal_ddl.cpp).
    // Save: SynMemoDDLTabela, SynMemoDDLVisao, SynMemoDDLRotinas, SynMemoDDLGatilhos,
    // SynMemoDDLEventos; select all and copy in the same order.
    void ToolButton8Click();
    void ToolButton11Click();
    void ToolButton14Click();
    void ToolButton17Click();
    void ToolButton20Click();
    void ToolButton9Click();
    void ToolButton12Click();
    void ToolButton15Click();
    void ToolButton18Click();
    void ToolButton21Click();
    void ToolButton10Click();
    void ToolButton13Click();
    void ToolButton16Click();
    void ToolButton19Click();
    void ToolButton22Click();
    // Enabling of each view's save, select-all and copy commands from its text and selection.
    void SynMemoDDLTabelaPaint();
    void SynMemoDDLVisaoPaint();
    void SynMemoDDLRotinasPaint();
    void SynMemoDDLGatilhosPaint();
    void SynMemoDDLEventosPaint();
    // Show a hidden panel (loading what it shows for the current row) or hide a shown one
    // (emptying it). While hidden, a panel costs no query.
    void btVerOcultPropClick();
    void btVerOcultPropVisoesClick();
    void btVerOcultRotinaDDLClick();
    void btVerOcultGatilhoDDLClick();
    void btVerOcultEventoDDLClick();
    void TabSheet8Show();
    void TabSheet3Show();
    // The pop-up menus of the DDL views: save, a separator, select all, copy.
    QMenu *PopupTabelasDDL = nullptr;
    QMenu *PopupVisoesDDL = nullptr;
    QMenu *PopupRotinasDDL = nullptr;
    QMenu *PopupGatilhosDDL = nullptr;
    QMenu *PopupEventosDDL = nullptr;
    // The data tab (uPrincipal_dados.cpp). tbDados shows in GridDados through tbDadosModel.
    db::DatasetModel *tbDadosModel = nullptr;
    DataGridDelegate *GridDadosCelulas = nullptr;
    QAction *MenuItem209 = nullptr; // refresh the data
    QAction *MenuItem115 = nullptr; // ascending order
    QAction *MenuItem116 = nullptr; // descending order
    // Fills cbTabelas with the names of ListaTabelas, then those of ListaVisoes, and sets
    // UltimoIndiceTabela; no item is chosen.
    void CarregaTabelasDados();
    // The data tab back to its state after loading a connection: the query closed, the search
    // emptied, cbTabelas refilled (CarregaTabelasDados), no row count. For the actions that
    // reload the tables list.
    void ReiniciaAbaDados();
    // Every action that would reopen or close tbDados asks this first (another table, refresh,
    // search, order, page, paging on or off, dropping rows or fields, disconnecting, closing
    // the window) and stops on false. With a row being edited or changes not yet applied it
    // asks once: Yes applies them (false when that failed: everything stays pending), No
    // discards them, Cancel keeps everything and returns false. True when nothing is pending.
    bool PodeReabrirDados();
    void GeraCruds();
    void cbTabelasChange();
    void btAtualizaGridDadosClick();
    void cbLimitarRegistrosChange();
    void btPaginaPrimeiraClick();
    void btPaginaAnteriorClick();
    void btPaginaProximaClick();
    void btPaginaUltimaClick();
    void btIrParaPaginaClick();
    // Enter in edLimiteReg or edPaginaGridDados.
    void edPaginaEnter();
    void btAplicaFiltroClick();
    void btRemoveFiltroClick();
    void btOrdemAscClick();
    void btOrdemDescClick();
    void GridDadosTitleClick(int coluna);
    void btCorAternaLinhaColorChanged(const QColor &cor);
    void AbaDadosShow();
    // The "..." button (or a double click) of a memo or blob cell: a memo cell in the memo
    // editor, a blob cell from a picture file, with the row put into edit mode.
    void GridDadosEditButtonClick();
    // Editing the rows (uPrincipal_edicaodados.cpp). Changes stay in tbDados's cache until
    // commit (one transaction, all or nothing) or rollback.
    QAction *MenuItem30 = nullptr;  // insert
    QAction *MenuItem85 = nullptr;  // edit
    QAction *MenuItem84 = nullptr;  // save (post)
    QAction *MenuItem88 = nullptr;  // cancel
    QAction *MenuItem108 = nullptr; // delete
    QAction *MenuItem87 = nullptr;  // commit
    QAction *MenuItem113 = nullptr; // rollback
    QAction *MenuItem111 = nullptr; // show or hide the picture panel
    QAction *MenuItem112 = nullptr; // show or hide the memo panel
    void btNovoGridDadosClick();
    void btEditarGridDadosClick();
    void btSalvarGridDadosClick();
    void btCancelarGridDadosClick();
    void btExcluirGridDadosClick();
    // Applies the cache; true when it was written (or there was nothing to write). On failure
    // the error box, and every change stays pending.
    bool btCommitGridDadosClick();
    void btRollbackGridDadosClick();
    void btCampoMemoClick();
    void btCampoImagemClick();
    void MenuItem29Click();  // copy the cell
    void MenuItem210Click(); // paste into the cell
    void MenuItem211Click(); // set the cell to NULL
    void dsDadosStateChange();
    void dsDadosDataChange();
    void GridDadosColEnter();
    void GridDadosCellClick(const QModelIndex &celula, Qt::KeyboardModifiers teclas);
    void GridDadosMouseDown(Qt::MouseButton botao, const QPoint &posicao);
    void tbDadosAfterClose();
    void tbDadosAfterPost();
    void tbDadosAfterDelete();
    // Whether the data grid is in multi-select mode (Ctrl or Shift clicks select whole rows).
    bool GridDadosMultiSelecao() const;
    // Every column at most 400 pixels wide after its width was fitted to its contents.
    void AjustaColunasGridDados();
    // Export and print (uPrincipal_exportar.cpp).
    QAction *MenuItem207 = nullptr; // export the data tab's rows (data pop-up)
    QAction *MenuItem208 = nullptr; // print the data grid (data pop-up)
    QAction *MenuItem52 = nullptr;  // export a whole table (tables pop-up)
    QAction *MenuItem248 = nullptr; // print the tables list (tables pop-up)
    // The data exporter; it offers the choices of its last export again.
    std::unique_ptr<desktop::DataExporter> DtExport;
    void btExportarDadosClick();
    void MenuItem52Click();
    void btImprimirDadosClick();
    void MenuItem248Click();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The switch every language handler runs, for the language of that menu item.
    void trocaIdioma(QAction *item);
    // Connects the nine language items to their handlers.
    void conectaItensIdioma();
    // Start-up: runs the handler of the language saved as `palavra` (none for another word).
    void executaIdiomaSalvo(const QString &palavra);
    void criaMenusSuspensos();
    // Where the pop-ups of the views, routines, triggers, events and the property grids open.
    void ConectaMenusSuspensos();
    // Wiring of the main menu's window commands and the tool bar's pictures (called once by
    // the constructor).
    void conectaMenuPrincipal();
    // Opens a web page or document through the desktop; a failure says so.
    void abreEndereco(const QString &endereco);
    // Wiring of the connection handlers, the object lists and the status pictures (called
    // once by the constructor, after FormCreate).
    void ConectaAcoesConexao();
    // Wiring of the field editor's buttons (called once by the constructor).
    void ConectaAcoesCampos();
    // Wiring of the key, foreign-key and table-options buttons (called once by the constructor).
    void ConectaAcoesChaves();
    // Wiring of the dump entries (called once by the constructor).
    void ConectaAcoesDump();
    // Wiring of export and print (called once by the constructor).
    void ConectaAcoesExportar();
    // Runs DtExport over rows with the export formats in force for its duration; a file that
    // cannot be written is said and the export offered again.
    void exportaLinhas(dataexport::RowSource &linhas, const QString &nomeTabela);
    // Wiring of the table creator's button (called once by the constructor).
    void ConectaAcoesCriarTabelas();
    void btNtabelaClick();
    // Wiring of the SQL editor's button and menu entry and of the texts for a new editor tab
    // (called once by the constructor).
    void ConectaAcoesScripts();
    void btScriptClick();
    // Wiring of the renames, comments and the other object pop-up items (called once by the
    // constructor).
    void ConectaRenomear();
    void ConectaComentarios();
    void ConectaMenusObjetos();
    // The data tab opened on `nome` (a table or view of cbTabelas) and brought to the front.
    void mostraDados(const QString &nome);
    // The table's property page `pagina` shown, then `botao` clicked (a new field, key or
    // foreign key of the current table).
    void novoItemTabela(int pagina, QAbstractButton *botao);
    // Wiring of the drops and of the clipboard scripts (called once by the constructor).
    void ConectaExclusoes();
    void ConectaGeradores();
    // Runs a drop script through ProcessadorSQL (after closing the data tab and reconnecting
    // when reconecta), then recarga and the success box; a server error runs recarga before
    // its box, so the list shows what the server has.
    void executaExclusao(const QString &script, bool reconecta, const std::function<void()> &recarga,
                         const QString &sucesso);
    // The whole table dropped from the fields tab (every field chosen).
    void excluiTabelaDosCampos(const QString &tabela);
    // The table's property tabs and the data tab after a field, key or foreign-key drop.
    void recarregaEstruturaTabela();
    // Wiring of the registered-connections grid (called by ConectaAcoesConexao).
    void ConectaListaConexoes();
    // Reopens the registered-connections list, keeping its row number.
    void recarregaConexoes();
    // Wiring of the create-database actions (called once by the constructor).
    void ConectaCriarBanco();
    // Asks the table creator and then the SQL editor to close; false when one refused.
    // trazerAmbas brings both to the front first.
    bool fechaJanelasFerramenta(bool trazerAmbas);
    // After a failed connect: frees the table creator; the SQL editor closes with its save
    // questions and stays open (its unsaved tabs kept) when the user cancels.
    void descartaJanelasFerramenta();
    // The menu entries and tool buttons that need a connection.
    void ativaItensConexao(bool ativo);
    // The connect failure: disconnected state, tool windows gone, status reset, the
    // "erro_conectar" box.
    void trataFalhaConexao(const QString &mensagem);
    void mostraStatusCarga(const QString &texto, int progresso);
    void escondeStatusCarga();
    // The routines, triggers, events and users lists, each after its step in the loading status
    // (a connect and a switch of the current database load them alike).
    void CarregaRotinasAteUsuarios();
    void selecionaLinhaConexoes(int linha);
    bool m_carregandoConexao = false;

    // The server's accounts (uPrincipal_usuarios.cpp).
    void ConectaAcoesUsuarios();
    // The users grid's current row, or the list's when the grid has none.
    int linhaUsuarioAtual() const;
    // The rows of the users list selected in its grid, in list order.
    QList<int> usuariosSelecionados() const;
    // Reloads the users list under the hourglass.
    // Reads the users list anew on the account just saved.
    void recarregaUsuarios(const sql::UserAccount &salva);

    // The databases list (uPrincipal_bancos.cpp).
    void ConectaBancos();
    void MostraInfoBanco(const QString &banco);
    // MARCADO 1 on the row of `banco`, 0 on the others; LinhaBancoAtual follows.
    void MarcaBancoAtual(const QString &banco);
    void mostraServidorStatus();
    QStringList nomesBancos() const;
    ObjectGrid *m_gradeBancos = nullptr;

    // The object lists (uPrincipal_listas.cpp).
    void ConectaListas();
    ObjectGrid *novaGradeObjetos(QTableView *grade, db::Dataset *lista, QStringList colunas,
                                 RowIconDelegate::Picture figura, bool somenteComLinhas = false);
    void configuraColunaNulo();
    void filtraPorPrefixo(db::Dataset *lista, const QString &campo, const QString &prefixo, DataChangeLink *selecao);
    void carregaPropriedades(const std::function<void()> &carga);
    void recarregaLista(db::Dataset *lista, QWidget *controles, DataChangeLink &selecao,
                        const std::function<void()> &carga, bool restauraLinha);
    // Reads a list anew and makes the row worked on current again (the keys: the texts of
    // these fields; none: the first column). `salva`: the key texts of the object saved, when
    // the caller knows them.
    void recarregaNaLinhaTrabalhada(db::Dataset *lista, const QStringList &campos, const std::function<void()> &carga,
                                    const QStringList &salva = {});
    QHash<QTableView *, ObjectGrid *> m_gradesObjetos;
    QStyledItemDelegate *m_colunaNulo = nullptr;
    DataChangeLink m_dsTabelas, m_dsVisoes, m_dsRotinas, m_dsGatilhos, m_dsEventos;
    // The property tabs and the DDL views (uPrincipal_propriedades.cpp, uPrincipal_ddl.cpp).
    void ConectaPropriedades();
    void ConectaDDL();
    // The save of every DDL view: the dialog, then the view's text written whole or not at all.
    void salvaDDL(QsciScintilla *view);
    // Where the next DDL save dialog opens: the folder of the last file saved.
    QString m_pastaSalvarDDL;
    // The data tab (uPrincipal_dados.cpp).
    void ConectaAbaDados();
    // edLimiteReg as a page size: a text that is no integer, or below 1, becomes "1".
    int limiteRegistrosDados();
    // edPaginaGridDados as a page number; a text that is no integer counts as 1.
    qint64 paginaDigitadaDados() const;
    // Reopens tbDados on the page wanted, clamped to the pages of total rows.
    void abrePaginaDados(qint64 pagina, qint64 total);
    // Counts the rows of the chosen table under the current search (on a worker while the
    // window stays painted) into lbLinhasTotal and TotalRegistros, then moves a page past the
    // last one back to it. False when the count failed.
    bool contaRegistrosDados();
    // Runs a reopen of tbDados with the column-enter handler unbound and the hourglass on,
    // then fits the columns.
    void reabreDados(const std::function<void()> &reabertura);
    // The search condition the current rows were read under ("" for none).
    QString m_condicaoDados;
    // Editing (uPrincipal_edicaodados.cpp).
    void ConectaEdicaoDados();
    void ligaMultiSelecaoDados(bool ligada);
    // The field of the grid's selected column, -1 when there is none.
    int campoSelecionadoDados() const;
    // Before a value is put into a field from outside the cell editor (paste, NULL, the memo
    // and picture dialogs): an open cell editor handed over first, then false (with a message)
    // for a field whose changes would never be written.
    bool campoGravavelDados(int campo);
    // The grid's selected rows in multi-select mode, in selection order.
    QList<int> linhasSelecionadasDados() const;
    // Multi-selection state kept from one click to the next: the row clicked before and the
    // text of its first column.
    int m_linhaCliqueAnterior = -1;
    QString m_ancoraSelecao;
    // The table or view whose rows tbDados holds ("" for none): cbTabelas shows it again when
    // the user keeps pending changes instead of leaving it.
    QString m_tabelaDados;

    QString m_tituloNome, m_tituloBanco, m_tituloTipo;
    bool m_destroyed = false;
};

extern TfrmInicial *frmInicial;
