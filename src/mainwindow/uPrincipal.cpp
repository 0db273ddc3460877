#include "mainwindow/uPrincipal.h"

#include "connections/HostStore.h"
#include "core/Handlers.h"
#include "core/uDados.h"
#include "mainwindow/NoFocusRectDelegate.h"
#include "mainwindow/uPrincipal_textos.h"
#include "ui_uPrincipal.h"

#include <QActionGroup>
#include <QComboBox>
#include <QScopeGuard>
#include <QCloseEvent>
#include <QHeaderView>
#include <QTabBar>
#include <QTableView>

TfrmInicial *frmInicial = nullptr;

TfrmInicial::TfrmInicial(QWidget *parent) : QMainWindow(parent), ui(std::make_unique<Ui::TfrmInicial>())
{
    ui->setupUi(this);
    // The pages in the order of their tabs.
    m_tablesPage = new TablesPage(ui->PageControl1);
    ui->PageControl1->insertTab(1, m_tablesPage, QStringLiteral("tabelas"));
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
    ConectaAcoesUsuarios();
    ConectaAcoesDump();
    ConectaDDL();
    ConectaAbaDados();
    ConectaPaginaTabelas();
    ConectaAcoesScripts();
    ConectaAcoesExportar();
    ConectaAcoesCriarTabelas();
    ConectaMenusSuspensos();
    ConectaExclusoes();
    ConectaGeradores();
    ConectaRenomear();
    ConectaComentarios();
    ConectaMenusObjetos();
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

void TfrmInicial::ConectaPaginaTabelas()
{
    TablesPage *pagina = m_tablesPage;
    TablesPage::DataTabLink dados;
    dados.isOpen = [this] { return tbDados->isOpen(); };
    dados.mayReset = [this] { return PodeReabrirDados(); };
    dados.restart = [this] { ReiniciaAbaDados(); };
    dados.close = [this] { tbDados->close(); };
    dados.reread = [this] {
        if (tbDados->isOpen())
            cbTabelasChange();
    };
    dados.rereadTable = [this](const QString &tabela) {
        if (ui->cbTabelas->currentText() == tabela)
            cbTabelasChange();
    };
    pagina->setDataTabLink(std::move(dados));
    pagina->setDdlSaver([this](QsciScintilla *view) { salvaDDL(view); });

    connectHandler(pagina, &TablesPage::showDataRequested, this, &TfrmInicial::mostraDados);
    connectHandler(pagina, &TablesPage::dataFilterRequested, this, [this] { ui->btAplicaFiltro->click(); });
    connectHandler(pagina, &TablesPage::structureChanged, this, [this] { tbDadosTag = 1; });
    connectHandler(pagina, &TablesPage::tableAltered, this, [this] {
        GridDadosColEnterLigado = false;
        const auto religa = qScopeGuard([this] { GridDadosColEnterLigado = true; });
        tbDados->close();
        ui->edFiltrar->clear();
        tbDados->setFilter(QString());
        ui->cbTabelas->setCurrentIndex(-1);
    });
    connectHandler(pagina, &TablesPage::exportTableRequested, this, &TfrmInicial::MenuItem52Click);
    connectHandler(pagina, &TablesPage::editorTextRequested, this, &TfrmInicial::textoEmNovaAba);
}
