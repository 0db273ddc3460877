#include "mainwindow/uPrincipal.h"

#include "core/Handlers.h"
#include "core/uDados.h"
#include "desktop/DataExporter.h"
#include "mainwindow/DataTab.h"
#include "mainwindow/ConnectionsPage.h"
#include "mainwindow/NoFocusRectDelegate.h"
#include "mainwindow/ServerPage.h"
#include "mainwindow/StartPage.h"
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
    m_startPage = new StartPage;
    ui->PageControl1->insertTab(0, m_startPage, QString());
    m_serverPage = new ServerPage;
    ui->pgBancosEsquemasConexoes->addTab(m_serverPage, QString());
    m_connectionsPage = new ConnectionsPage;
    ui->pgBancosEsquemasConexoes->addTab(m_connectionsPage, QString());
    // Grid rows as high as one line of text, as the object lists are read row by row.
    for (QTableView *grid : findChildren<QTableView *>())
        grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);

    // The two tool bar forms exclude each other.
    auto *barras = new QActionGroup(this);
    barras->addAction(ui->MenuItem35);
    barras->addAction(ui->MenuItem34);

    criaMenusSuspensos();
    criaAbaDados();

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
    ConectaPropriedades();
    ConectaDDL();
    ConectaAcoesCampos();
    ConectaAcoesChaves();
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

void TfrmInicial::criaAbaDados()
{
    DtExport = std::make_unique<desktop::DataExporter>([](const QString &chave) { return Idioma->value(chave); }, this);
    m_dataTab = new DataTab(*DtExport, ui->PageControl1);
    m_dataTab->setObjectName(QStringLiteral("dataTab"));
    ui->PageControl1->addTab(m_dataTab, QStringLiteral("dados"));
    // A Firebird table is read through its generated SELECT, which casts array fields.
    m_dataTab->setFirebirdSelect([this](const QString &tabela) {
        QString consulta;
        GeraScripts(QStringLiteral("SELECT_FB"), tabela, consulta);
        return consulta;
    });
}

DataTab *TfrmInicial::dataTab() const
{
    return m_dataTab;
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
