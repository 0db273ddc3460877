#pragma once
// The main window `TfrmInicial` (instance `frmInicial`). One class; its handlers are spread
// over one .cpp per concern:
//   uPrincipal.cpp          construction and wiring; creates the pages that have a class
//                           of their own: DataTab (DataTab.h, the data tab)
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
//   uPrincipal_ddl.cpp      the DDL views (save, select all, copy) and the show/hide buttons
//                           of the property and DDL panels
//   uPrincipal_criartabelas.cpp  the table creator's button
//   uPrincipal_exportar.cpp exporting a whole table, printing the tables list
//   uPrincipal_excluir.cpp  dropping objects, fields, keys and foreign keys; deleting all rows
//   uPrincipal_geradores.cpp  the script generator and the scripts to the clipboard
//   uPrincipal_scripts.cpp  the SQL editor button; templates, edit texts and scripts into a
//                           new editor tab
//   uPrincipal_menusobjetos.cpp the object pop-ups' other items: reference pages, show data,
//                           which items each family sees
// The pages are classes of their own, created and wired here:
//   TablesPage (TablesPage.h)  the tables list and the current table's property tabs
// The views, routines, triggers and events pages (ViewsPage, RoutinesPage, TriggersPage,
// EventsPage, on ObjectListPage) and the users page (UsersPage) are classes of their own,
// created and wired by the constructor.
#include "core/MainWindowStatus.h"
#include "db/DatasetModel.h"
#include "db/Query.h"
#include "desktop/DataExporter.h"
#include "mainwindow/ObjectGrid.h"
#include "mainwindow/RowIconDelegate.h"
#include "mainwindow/TablesPage.h"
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

    // The pages that are classes of their own, created by the constructor; what each offers
    // the others is the public section of its header.
    StartPage *startPage() const { return m_startPage; }
    ConnectionsPage *connectionsPage() const { return m_connectionsPage; }
    ServerPage *serverPage() const { return m_serverPage; }

    // The object pages of PageControl1.
    ViewsPage *viewsPage() const { return m_viewsPage; }
    RoutinesPage *routinesPage() const { return m_routinesPage; }
    TriggersPage *triggersPage() const { return m_triggersPage; }
    EventsPage *eventsPage() const { return m_eventsPage; }
    UsersPage *usersPage() const { return m_usersPage; }

    // The tables page (the second page of PageControl1).
    TablesPage *tablesPage() const { return m_tablesPage; }

    // 0 until the first show has finished, then 1: a language switch while it is 0 is part
    // of start-up and saves nothing.
    int Tag = 0;

    // Pop-up menus of the lists.
    // The vendor's reference page of tables, after the separator MenuItem199.
    QAction *MenuItem199 = nullptr, *MenuItem200 = nullptr;
    // The vendor's reference page: views, routines.
    QAction *MenuItem147 = nullptr, *MenuItem202 = nullptr;
    // Show / hide the property or DDL panel: views, routines, triggers, events.
    QAction *MenuItem123 = nullptr, *MenuItem144 = nullptr, *MenuItem162 = nullptr, *MenuItem179 = nullptr;
    // Refresh the list: views, routines, triggers, events, users.
    QAction *MenuItemAtVisoes = nullptr, *MenuItemAtRotinas = nullptr, *MenuItemAtGatilhos = nullptr,
            *MenuItemAtEventos = nullptr, *MenuItemAtUsuarios = nullptr;
    // Show / hide the table's property panel; refresh the tables list.
    QAction *MenuItemVoDDL = nullptr;
    QAction *MenuItemAtTabelas = nullptr;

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
    void AtualizaCollationsCharsets();

    // The database switch (uPrincipal_bancos.cpp).
    // Makes `banco` the current database: `Conexao` reopened on it, its character set and
    // collation shown, every object list reloaded, the open tool windows refreshed and the
    // flag moved to its row. On failure the error box, and the previous database stays.
    bool TrocaBancoAtual(const QString &banco);

    // first, runs one script through ProcessadorSQL, reloads what changed (also after a
    // failure part-way) and reports.

    // The SELECT of the current view (uPrincipal_geradores.cpp).
    // Scripts of the table to the clipboard.
    // Scripts to the clipboard: views, routines, triggers, events.

    // Texts into a new SQL editor tab (uPrincipal_scripts.cpp): the table's trigger templates
    // and scripts.
    // A new editor tab with `texto` (nothing when the editor did not open); `texto` is asked
    // for only once the tab is open, and only for the MySQL family when mysqlOnly (the tab
    // stays empty for the others).
    void textoEmNovaAba(const std::function<QString()> &texto, bool mysqlOnly = true);

    // The database dump (uPrincipal_dump.cpp).
    void MenuItem231Click();

    // The other items of the tables pop-up (uPrincipal_menusobjetos.cpp): the reference page
    // of tables; the data of the current table; a new field, key or foreign key of the
    // current table; the items each family sees.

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
    // Tools > notes: a new notes window (NotesWindow), shown without waiting.
    void MenuItem81Click();

    // The DDL views and the show/hide buttons of their panels (uPrincipal_ddl.cpp).
    // Save: SynMemoDDLVisao, SynMemoDDLRotinas, SynMemoDDLGatilhos, SynMemoDDLEventos; select
    // all and copy in the same order.
    // Enabling of each view's save, select-all and copy commands from its text and selection.
    // Show a hidden panel (loading what it shows for the current row) or hide a shown one
    // (emptying it). While hidden, a panel costs no query.
    // The pop-up menus of the DDL views: save, a separator, select all, copy.
    // The data tab (DataTab.h): the rows of a table or view of the current database.
    DataTab *dataTab() const;
    // Export and print (uPrincipal_exportar.cpp).
    // The data exporter of the whole-table export and the data tab; it offers the choices of
    // its last export again.
    std::unique_ptr<desktop::DataExporter> DtExport;
    // Exports the tables page's current table whole.
    void MenuItem52Click();

signals:
    // `database` became the current database (after the switch's reloads, not on a failure).
    void databaseSwitched(const QString &database);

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
    // The main menu's "create new" also in the databases pop-up.
    void criaMenusSuspensos();
    // Wiring of the main menu's window commands and the tool bar's pictures (called once by
    // the constructor).
    void conectaMenuPrincipal();
    // Opens a web page or document through the desktop; a failure says so.
    void abreEndereco(const QString &endereco);
    // Wiring of the connection handlers, the object lists and the status pictures (called
    // once by the constructor, after FormCreate).
    void ConectaAcoesConexao();
    // Creation and wiring of the tables page (called once by the constructor).
    void ConectaPaginaTabelas();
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
    // Wiring of the SQL editor's button and menu entry (called once by the constructor).
    void ConectaAcoesScripts();
    void btScriptClick();
    // The data tab opened on `nome` (a table or view of its chooser) and brought to the front.
    void mostraDados(const QString &nome);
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

    // The save of every DDL view (the object pages' too): the dialog, then the view's text
    // written whole or not at all.
    void salvaDDL(QsciScintilla *view);
    // Where the next DDL save dialog opens: the folder of the last file saved.
    QString m_pastaSalvarDDL;
    // The data tab, in PageControl1 where its placeholder page was.
    DataTab *m_dataTab = nullptr;
    // Creates the data tab and wires what it needs from the window (called once by the
    // constructor).
    void createDataTab();

    QString m_tituloNome, m_tituloBanco, m_tituloTipo;
    StartPage *m_startPage = nullptr;
    ConnectionsPage *m_connectionsPage = nullptr;
    ServerPage *m_serverPage = nullptr;
    bool m_destroyed = false;
    TablesPage *m_tablesPage = nullptr;
};

extern TfrmInicial *frmInicial;
