#include "mainwindow/uPrincipal.h"

#include "connections/HostStore.h"
#include "core/uDados.h"
#include "mainwindow/NoFocusRectDelegate.h"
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

    // The two tool bar forms exclude each other; the language items are ticked by their
    // handlers, not by the click itself (a failed switch leaves the ticks where they were).
    auto *barras = new QActionGroup(this);
    barras->addAction(ui->MenuItem35);
    barras->addAction(ui->MenuItem34);

    criaMenusSuspensos();

    const struct {
        QAction *item;
        void (TfrmInicial::*handler)();
    } idiomas[] = {
        {ui->mPortugues, &TfrmInicial::mPortuguesClick}, {ui->mIngles, &TfrmInicial::mInglesClick},
        {ui->mEspanhol, &TfrmInicial::mEspanholClick},   {ui->mAlemao, &TfrmInicial::mAlemaoClick},
        {ui->mRusso, &TfrmInicial::mRussoClick},         {ui->mFrances, &TfrmInicial::mFrancesClick},
        {ui->mItaliano, &TfrmInicial::mItalianoClick},   {ui->mJapones, &TfrmInicial::mJaponesClick},
        {ui->mChines, &TfrmInicial::mChinesClick},
    };
    for (const auto &idioma : idiomas) {
        QAction *item = idioma.item;
        const auto handler = idioma.handler;
        connect(item, &QAction::triggered, this, [this, item, handler] {
            item->setChecked(!item->isChecked());
            (this->*handler)();
        });
    }
    connect(ui->MenuItem27, &QAction::triggered, this, &QWidget::close);

    FormCreate();
    ConectaAcoesConexao();
    ConectaAcoesUsuarios();
}

TfrmInicial::~TfrmInicial()
{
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

QList<QAction *> TfrmInicial::itensIdioma() const
{
    return {ui->mPortugues, ui->mIngles, ui->mEspanhol, ui->mAlemao, ui->mRusso,
            ui->mFrances,   ui->mItaliano, ui->mJapones, ui->mChines};
}

void TfrmInicial::configuraGridConexoes()
{
    // Shown columns, in this order; the password and the bookkeeping columns never are.
    static const char *const colunas[] = {"nome", "banco", "host", "tipo", "charset"};
    QTableView *grid = ui->GridConexoes;
    if (mConexoes->fieldCount() == 0)
        return;
    const QStringList titulos = {m_tituloNome, m_tituloBanco, QStringLiteral("Host"), m_tituloTipo,
                                 QStringLiteral("CharSet")};
    for (int column = 0; column < mConexoesModel->columnCount(); ++column)
        grid->setColumnHidden(column, true);
    for (int i = 0; i < 5; ++i) {
        const int field = mConexoes->fieldIndex(QLatin1String(colunas[i]));
        if (field < 0)
            continue;
        mConexoes->field(field).displayLabel = titulos[i];
        const int column = mConexoesModel->columnOfField(field);
        if (column < 0)
            continue;
        grid->setColumnHidden(column, false);
        QHeaderView *header = grid->horizontalHeader();
        header->moveSection(header->visualIndex(column), i);
    }
    emit mConexoesModel->headerDataChanged(Qt::Horizontal, 0, mConexoesModel->columnCount() - 1);
}
