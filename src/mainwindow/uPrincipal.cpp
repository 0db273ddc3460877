#include "mainwindow/uPrincipal.h"

#include "connections/HostStore.h"
#include "core/Handlers.h"
#include "core/uDados.h"
#include "desktop/DataExporter.h"
#include "mainwindow/DataTab.h"
#include "mainwindow/NoFocusRectDelegate.h"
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
    createDataTab();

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

void TfrmInicial::createDataTab()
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
