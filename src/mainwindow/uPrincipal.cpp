#include "mainwindow/uPrincipal.h"

#include "connections/HostStore.h"
#include "core/Handlers.h"
#include "core/uDados.h"
#include "mainwindow/EventsPage.h"
#include "mainwindow/NoFocusRectDelegate.h"
#include "mainwindow/RoutinesPage.h"
#include "mainwindow/TriggersPage.h"
#include "mainwindow/UsersPage.h"
#include "mainwindow/ViewsPage.h"
#include "mainwindow/uPrincipal_textos.h"
#include "ui_uPrincipal.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QHeaderView>
#include <QTabBar>
#include <QTableView>

TfrmInicial *frmInicial = nullptr;

TfrmInicial::TfrmInicial(QWidget *parent) : QMainWindow(parent), ui(std::make_unique<Ui::TfrmInicial>())
{
    ui->setupUi(this);
    criaPaginasObjetos();
    // Grid rows as high as one line of text, as the object lists are read row by row.
    for (QTableView *grid : findChildren<QTableView *>())
        grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);

    mConexoes = new db::Query(dm->dbDIDIDariv, this);
    hosts::prepareQuery(*mConexoes);
    mConexoes->setReadOnly(true);
    mConexoesModel = new db::DatasetModel(mConexoes, this);
    ui->GridConexoes->setModel(mConexoesModel);
    ui->GridConexoes->verticalHeader()->hide();
    ui->GridConexoes->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->ComboBox1->addItems({QStringLiteral("Todas"), QStringLiteral("MySQL"), QStringLiteral("PostgreSQL"),
                             QStringLiteral("Firebird/Interbase"), QStringLiteral("SQLite / SQLite 3")});

    // The two tool bar forms exclude each other.
    auto *barras = new QActionGroup(this);
    barras->addAction(ui->MenuItem35);
    barras->addAction(ui->MenuItem34);

    criaMenusSuspensos();

    conectaItensIdioma();
    conectaMenuPrincipal();
    registerMainWindowStatus(this);

    FormCreate();
    ConectaAcoesConexao();
    ConectaBancos();
    ConectaListas();
    ConectaCriarBanco();
    ConectaAcoesDump();
    ConectaPropriedades();
    ConectaDDL();
    ConectaAbaDados();
    ConectaAcoesCampos();
    ConectaAcoesChaves();
    ConectaAcoesScripts();
    ConectaAcoesExportar();
    ConectaAcoesCriarTabelas();
    ConectaMenusSuspensos();
    ConectaExclusoes();
    ConectaGeradores();
    ConectaMenusObjetos();
    ConectaPaginasObjetos();
}

TfrmInicial::~TfrmInicial()
{
    if (mainWindowStatus() == this)
        registerMainWindowStatus(nullptr);
    FormDestroy();
}

void TfrmInicial::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    FormShow();
}

void TfrmInicial::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TfrmInicial::closeEvent(QCloseEvent *event)
{
    if (FormClose())
        event->accept();
    else
        event->ignore();
}

void TfrmInicial::configuraGridConexoes()
{
    // Shown columns, in the order of the table; the password and the bookkeeping columns never are.
    QTableView *grid = ui->GridConexoes;
    if (mConexoes->fieldCount() == 0)
        return;
    const std::span<const ColumnTitle> colunas = connectionGridColumns();
    if (Idioma)
        applyColumnTitles(mConexoes, colunas, *Idioma);
    for (int column = 0; column < mConexoesModel->columnCount(); ++column)
        grid->setColumnHidden(column, true);
    for (int i = 0; i < static_cast<int>(colunas.size()); ++i) {
        const int field = mConexoes->fieldIndex(QLatin1String(colunas[i].field));
        if (field < 0)
            continue;
        const int column = mConexoesModel->columnOfField(field);
        if (column < 0)
            continue;
        grid->setColumnHidden(column, false);
        QHeaderView *header = grid->horizontalHeader();
        header->moveSection(header->visualIndex(column), i);
    }
    emit mConexoesModel->headerDataChanged(Qt::Horizontal, 0, mConexoesModel->columnCount() - 1);
}

void TfrmInicial::criaPaginasObjetos()
{
    ObjectListPage::Links links;
    links.mayResetDataTab = [this] { return PodeReabrirDados(); };
    links.resetDataTab = [this] { ReiniciaAbaDados(); };
    links.closeDataTab = [this] { tbDados->close(); };
    links.showData = [this](const QString &nome) { mostraDados(nome); };
    links.saveDdl = [this](QsciScintilla *view) { salvaDDL(view); };
    m_viewsPage = new ViewsPage(links);
    m_routinesPage = new RoutinesPage(links);
    m_triggersPage = new TriggersPage(links);
    m_eventsPage = new EventsPage(links);
    m_usersPage = new UsersPage;
    // After the tables, in this order; the titles come with the language.
    int indice = ui->PageControl1->indexOf(ui->AbaTabelas) + 1;
    for (QWidget *pagina : std::initializer_list<QWidget *>{m_viewsPage, m_routinesPage, m_triggersPage, m_eventsPage,
                                                            m_usersPage})
        ui->PageControl1->insertTab(indice++, pagina, QString());
}

void TfrmInicial::ConectaPaginasObjetos()
{
    // Enter in a list's filter, as in the data tab's, applies the data tab's filter.
    const auto aplicaFiltro = [this] { ui->btAplicaFiltro->click(); };
    for (ObjectListPage *pagina : objectListPages())
        connectHandler(pagina, &ObjectListPage::filterReturnPressed, this, aplicaFiltro);
    connectHandler(m_usersPage, &UsersPage::filterReturnPressed, this, aplicaFiltro);

    // Templates of new objects: the tool bar and the main menu's "create new" (also in the
    // databases pop-up).
    const std::tuple<QToolButton *, QAction *, ObjectListPage *> novos[] = {
        {ui->btNvisao, ui->mnNovaVisao, m_viewsPage},
        {ui->btNrotina, ui->mnNovaRotina, m_routinesPage},
        {ui->btNgatilho, ui->mnNovoGatilho, m_triggersPage},
        {ui->btNevento, ui->mnNovoEvento, m_eventsPage},
    };
    for (auto [botao, item, pagina] : novos) {
        connectHandler(botao, &QToolButton::clicked, pagina, &ObjectListPage::newObject);
        connectHandler(item, &QAction::triggered, pagina, &ObjectListPage::newObject);
    }
    connectHandler(ui->btNusuario, &QToolButton::clicked, m_usersPage, &UsersPage::newAccount);
    connectHandler(ui->mnNovoUsuario, &QAction::triggered, m_usersPage, &UsersPage::newAccount);
}

QList<ObjectListPage *> TfrmInicial::objectListPages() const
{
    return {m_viewsPage, m_routinesPage, m_triggersPage, m_eventsPage};
}
