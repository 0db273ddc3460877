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
//   uPrincipal_carga.cpp    the loaders of the object lists and DDL views
//   uPrincipal_menu.cpp     the main menu's window commands: web pages, help, About, options,
//                           tool bar forms, side panel, run as administrator, exit
//   uPrincipal_criarbanco.cpp  creating a database
//   uPrincipal_bancos.cpp   switching the current database
//   uPrincipal_listas.cpp   the object lists: grids, filters, refresh, selection-driven loading
//   uPrincipal_propriedades.cpp  the table's property tabs: grid layout, refreshes, field order
//   uPrincipal_ddl.cpp      the DDL views (save, select all, copy) and the show/hide buttons
//                           of the property and DDL panels
//   uPrincipal_campos.cpp   the field editor: a new field, editing the current one
//   uPrincipal_chaves.cpp   the key, foreign-key and table-options editors
//   uPrincipal_criartabelas.cpp  the table creator's button
//   uPrincipal_exportar.cpp exporting a whole table, printing the tables list
//   uPrincipal_excluir.cpp  dropping objects, fields, keys and foreign keys; deleting all rows
//   uPrincipal_geradores.cpp  the script generator and the scripts to the clipboard
//   uPrincipal_scripts.cpp  the SQL editor button; templates, edit texts and scripts into a
//                           new editor tab
//   uPrincipal_menusobjetos.cpp the object pop-ups' other items: reference pages, show data,
//                           new field / key / foreign key, which items each family sees
// The views, routines, triggers and events pages (ViewsPage, RoutinesPage, TriggersPage,
// EventsPage, on ObjectListPage) and the users page (UsersPage) are classes of their own,
// created and wired by the constructor.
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
class DataTab;
class ConnectionsPage;
class ServerPage;
class StartPage;
class EventsPage;
class ObjectListPage;
class RoutinesPage;
class TriggersPage;
class UsersPage;
class ViewsPage;

class TfrmInicial : public QMainWindow, public MainWindowStatus {
    Q_OBJECT
public:
    // Runs FormCreate. `dm` must exist (the splash creates it).
    explicit TfrmInicial(QWidget *parent = nullptr);
    // Runs FormDestroy.
    ~TfrmInicial() override;

    // Every widget of the frame and of the pages (uPrincipal_ui.h).
    std::unique_ptr<Ui::TfrmInicial> ui;

    // The pages.
    StartPage *startPage() const { return m_startPage; }
    ConnectionsPage *connectionsPage() const { return m_connectionsPage; }
    ServerPage *serverPage() const { return m_serverPage; }

    // The object pages of PageControl1.
    ViewsPage *viewsPage() const { return m_viewsPage; }
    RoutinesPage *routinesPage() const { return m_routinesPage; }
    TriggersPage *triggersPage() const { return m_triggersPage; }
    EventsPage *eventsPage() const { return m_eventsPage; }
    UsersPage *usersPage() const { return m_usersPage; }

    // 0 until the first show has finished, then 1: a language switch while it is 0 is part
    // of start-up and saves nothing.
    int Tag = 0;

    // Pop-up menus of the lists.
    QMenu *PopupTabelas = nullptr;
    QMenu *PopupDDL = nullptr;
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
    // The vendor's reference page of tables, after the separator MenuItem199.
    QAction *MenuItem199 = nullptr, *MenuItem200 = nullptr;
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
    // Show / hide the table's property panel; refresh the tables list.
    QAction *MenuItemVoDDL = nullptr;
    QAction *MenuItemAtTabelas = nullptr;
    QAction *MenuItem1 = nullptr;   // save the DDL
    QAction *MenuItem3 = nullptr;   // select all
    QAction *MenuItem4 = nullptr;   // copy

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

    // Handles a failure that escaped an event handler.
    void TrataErros(std::exception_ptr error);

    // MainWindowStatus: the user, database and server items of the status bar.
    MainWindowStatusBar statusItems() const override;

    // Object lists of the connected server, filled by the loaders below.
    db::Dataset *mTabelas = nullptr;
    db::Dataset *mCampos = nullptr;
    db::Dataset *mChaves = nullptr;
    db::Dataset *mChavesEstr = nullptr;
    db::Dataset *mValidadores = nullptr;
    db::Dataset *mIndices = nullptr;

    // Connecting and disconnecting (uPrincipal_conexao.cpp).
    // Connects with the connections page's chosen connection.
    void connectChosenConnection();
    void btConDescClick();
    void MenuItem204Click();
    void MenuItem211bClick();
    void MenuItem212Click();
    void CarregaConexao();
    void Desconecta();

    // Creating a database (uPrincipal_criarbanco.cpp).
    void btNbancoClick();

    // Loaders of the object lists and DDL views (uPrincipal_carga.cpp). Failures of the
    // catalogue readers propagate (db::SqlException); the DDL loaders show empty DDL instead.
    void AtualizaTabelas();
    void AtualizaCamposTabela();
    void AtualizaCollationsCharsets();
    void AtualizaDDLTabela();
    void AtualizaChavesTabela();
    void AtualizaChavesEstrangeirasTabela();
    void AtualizaValidadores();
    void AtualizaIndices();

    // The database switch (uPrincipal_bancos.cpp).
    // Makes `banco` the current database: `Conexao` reopened on it, its character set and
    // collation shown, every object list reloaded, the open tool windows refreshed and the
    // flag moved to its row. On failure the error box, and the previous database stays.
    bool TrocaBancoAtual(const QString &banco);

    // The object lists (uPrincipal_listas.cpp). The grid helper of a list's grid (clicks,
    // multi-selection, double and right click); nullptr for a grid without one.
    ObjectGrid *gradeObjetos(QTableView *grade) const;
    void edFiltrar5Change();
    void btAtualizaTabelasClick();
    // Load the current object's properties while their panel is shown; nothing otherwise.
    void dsTabelasDataChange();
    void btMenuTabelasClick();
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
    // foreign keys. Each asks first, runs one script
    // through ProcessadorSQL, reloads what changed (also after a failure part-way) and reports.
    void btExcluirTabelaClick();
    void MenuItem44Click();
    void btExcluirCamposClick();
    void ToolButton4Click();
    void ToolButton7Click();

    // The script generator (uPrincipal_geradores.cpp). Tipo: "SELECT_FB", "SELECT", "INSERT",
    // "UPDATE" or "DELETE"; Resultado is empty for another kind or when the fields could not
    // be read. The fields are those of the current row of mTabelas (SELECT_FB moves to Tabela).
    void GeraScripts(const QString &Tipo, const QString &Tabela, QString &Resultado);
    // Scripts of the table to the clipboard.
    void MenuItem54Click();
    void MenuItem63Click();
    void MenuItem65Click();
    void MenuItem66Click();
    void MenuItem67Click();
    void MenuItem68Click();

    // Texts into a new SQL editor tab (uPrincipal_scripts.cpp): the table's trigger templates
    // and scripts.
    // A new editor tab with `texto` (nothing when the editor did not open); `texto` is asked
    // for only once the tab is open, and only for the MySQL family when mysqlOnly (the tab
    // stays empty for the others).
    void textoEmNovaAba(const std::function<QString()> &texto, bool mysqlOnly = true);
    void NovoGatilhoTabelaClick(QAction *Sender);
    void MenuItem53Click();
    void MenuItem56Click();
    void MenuItem58Click();
    void MenuItem59Click();
    void MenuItem60Click();
    void MenuItem61Click();

    // The database dump (uPrincipal_dump.cpp).
    void MenuItem231Click();

    // The other items of the tables pop-up (uPrincipal_menusobjetos.cpp): the reference page
    // of tables; the data of the current table; a new field, key or foreign key of the
    // current table; the items each family sees.
    void MenuItem200Click();
    void MenuItem41Click();
    void MenuItem237Click();
    void MenuItem238Click();
    void MenuItem239Click();
    void PopupTabelasPopup();

    // The main menu's window commands (uPrincipal_menu.cpp).
    void MenuItem11Click();
    void openSupportForum();
    void MenuItem82Click();
    void openUserManual();
    void MenuItem14Click();
    void MenuItem19Click();
    void MenuItem32Click();
    void MenuItem35Click();
    void MenuItem34Click();
    void MenuItem36Click();
    void MenuItem27Click();
    void btOutrosClick();
    // Tools > notes: a new notes window (TfPainelAnotacoes), shown without waiting.
    void MenuItem81Click();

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
    // Save, select all and copy of SynMemoDDLTabela.
    void ToolButton8Click();
    void ToolButton9Click();
    void ToolButton10Click();
    // Enabling of each view's save, select-all and copy commands from its text and selection.
    void SynMemoDDLTabelaPaint();
    // Show a hidden panel (loading what it shows for the current row) or hide a shown one
    // (emptying it). While hidden, a panel costs no query.
    void btVerOcultPropClick();
    void TabSheet8Show();
    // The pop-up menus of the DDL views: save, a separator, select all, copy.
    QMenu *PopupTabelasDDL = nullptr;
    // The data tab (DataTab.h): the rows of a table or view of the current database.
    DataTab *dataTab() const;
    // Export and print (uPrincipal_exportar.cpp).
    QAction *MenuItem52 = nullptr;  // export a whole table (tables pop-up)
    QAction *MenuItem248 = nullptr; // print the tables list (tables pop-up)
    // The data exporter of the whole-table export and the data tab; it offers the choices of
    // its last export again.
    std::unique_ptr<desktop::DataExporter> DtExport;
    void MenuItem52Click();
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
    // Where the pop-ups of the table's property grids open.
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
    bool m_carregandoConexao = false;

    // The object pages: created into PageControl1 where their tabs go, then wired to the
    // data tab, the DDL save and the frame's new-object buttons (uPrincipal.cpp).
    void criaPaginasObjetos();
    void ConectaPaginasObjetos();
    // The views, routines, triggers and events pages.
    QList<ObjectListPage *> objectListPages() const;
    ViewsPage *m_viewsPage = nullptr;
    RoutinesPage *m_routinesPage = nullptr;
    TriggersPage *m_triggersPage = nullptr;
    EventsPage *m_eventsPage = nullptr;
    UsersPage *m_usersPage = nullptr;

    // The database switch (uPrincipal_bancos.cpp): wiring of the server page.
    void ConectaBancos();
    void MostraInfoBanco(const QString &banco);
    void mostraServidorStatus();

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
    DataChangeLink m_dsTabelas;
    // The property tabs and the DDL views (uPrincipal_propriedades.cpp, uPrincipal_ddl.cpp).
    void ConectaPropriedades();
    void ConectaDDL();
    // The save of every DDL view (the object pages' too): the dialog, then the view's text
    // written whole or not at all.
    void salvaDDL(QsciScintilla *view);
    // Where the next DDL save dialog opens: the folder of the last file saved.
    QString m_pastaSalvarDDL;
    // The data tab, in PageControl1 where its placeholder page was.
    DataTab *m_dataTab = nullptr;
    // Creates the data tab and wires what it needs from the window (called once by the
    // constructor).
    void criaAbaDados();

    QString m_tituloNome, m_tituloBanco, m_tituloTipo;
    StartPage *m_startPage = nullptr;
    ConnectionsPage *m_connectionsPage = nullptr;
    ServerPage *m_serverPage = nullptr;
    bool m_destroyed = false;
};

extern TfrmInicial *frmInicial;
