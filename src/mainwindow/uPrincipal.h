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
#include "core/MainWindowStatus.h"
#include "db/DatasetModel.h"
#include "db/Query.h"
#include "mainwindow/uPrincipal_ui.h"

#include <QMainWindow>
#include <QMenu>
#include <QPixmap>
#include <exception>
#include <memory>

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
    QAction *MenuItem89 = nullptr;  // connect the selected connection
    QAction *MenuItem205 = nullptr; // refresh the connections
    QAction *MenuItem234 = nullptr; // delete the selected connection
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
    QAction *MenuItemManutencoes = nullptr;
    QAction *MenuItem41 = nullptr; // show the table's data
    QAction *MenuItemExcluirDados = nullptr;
    QAction *MenuItemScriptEditor = nullptr;
    QAction *MenuItemScriptArea = nullptr;
    QAction *MenuItemRenomear = nullptr;
    QAction *MenuItemEditComent = nullptr;
    QAction *MenuItemVoDDL = nullptr;
    QAction *MenuItem1 = nullptr; // save the DDL
    QAction *MenuItem3 = nullptr; // select all
    QAction *MenuItem4 = nullptr; // copy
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
    db::Dataset *mEsquemas = nullptr;
    // The data tab's query, bound to `Conexao` once a connection is loaded.
    db::Query *tbDados = nullptr;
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

    // The database dump (uPrincipal_dump.cpp).
    void MenuItem231Click();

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

    // The server's accounts (uPrincipal_usuarios.cpp): a new account, editing the current one,
    // dropping the selected ones.
    void btNusuarioClick();
    void ToolButton42Click();
    void ToolButton43Click();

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
    // Wiring of the main menu's window commands and the tool bar's pictures (called once by
    // the constructor).
    void conectaMenuPrincipal();
    // Opens a web page or document through the desktop; a failure says so.
    void abreEndereco(const QString &endereco);
    // Wiring of the connection handlers, the object lists and the status pictures (called
    // once by the constructor, after FormCreate).
    void ConectaAcoesConexao();
    // Wiring of the dump entries (called once by the constructor).
    void ConectaAcoesDump();
    // Wiring of the SQL editor's button and menu entry (called once by the constructor).
    void ConectaAcoesScripts();
    void btScriptClick();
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
    void selecionaLinhaConexoes(int linha);
    bool m_carregandoConexao = false;

    // The server's accounts (uPrincipal_usuarios.cpp).
    void ConectaAcoesUsuarios();
    // The users grid's current row, or the list's when the grid has none.
    int linhaUsuarioAtual() const;
    // The rows of the users list selected in its grid, in list order.
    QList<int> usuariosSelecionados() const;
    // Reloads the users list under the hourglass.
    void recarregaUsuarios();

    QString m_tituloNome, m_tituloBanco, m_tituloTipo;
    bool m_destroyed = false;
};

extern TfrmInicial *frmInicial;
