// The data tab: its construction, what it offers the window, choosing a table or view, the row
// count, the page size and page navigation, the search over every column, ordering by a column,
// the alternate row colour and the fitting of the columns after every reopen. The query texts
// come from the data module's routines (Tdm::PaginaConsulta, PesquisaConsulta, OrdenaConsulta,
// ContaRegistros).
#include "mainwindow/DataTab.h"

#include "connections/ConnectSequence.h"
#include "core/DataGridDelegate.h"
#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/PaintingWait.h"
#include "core/ScreenCursor.h"
#include "core/ServerWait.h"
#include "core/uDados.h"
#include "core/uUtilMySQL.h"
#include "db/DatasetModel.h"
#include "db/Query.h"
#include "db/SqlException.h"
#include "mainwindow/ToolBarIcons.h"
#include "sql/DataQueries.h"
#include "sql/NameLists.h"
#include "ui_DataTab.h"

#include <QColorDialog>
#include <QHeaderView>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <limits>

namespace {

// The tab's widgets and its pop-up's items -> language key.
const InterfaceText kTextos[] = {
    caption("LabelTabelasVisoes", "tabelas_visoes"),
    caption("LabelLT", "total_de_reg"),
    caption("LabelRegPorPg", "reg_por_pg"),
    caption("cbLimitarRegistros", "Limitar"),
    caption("btIrParaPagina", "ir"),
    caption("btAtualizaGridDados", "refrescar"),
    hint("edFiltrar", "filtrar"),
    hint("btExportarDados", "exportar"),
    hint("btImprimirDados", "imprimir"),
    hint("btAplicaFiltro", "aplicar_filtro"),
    hint("btRemoveFiltro", "remover_filtro"),
    hint("btNovoGridDados", "inserir"),
    hint("btEditarGridDados", "editar"),
    hint("btSalvarGridDados", "salvar"),
    hint("btCancelarGridDados", "cancelar"),
    hint("btExcluirGridDados", "excluir"),
    hint("btCommitGridDados", "gravar_trans"),
    hint("btRollbackGridDados", "anular_trans"),
    hint("btCampoImagem", "vo_campo_blob"),
    hint("btCampoMemo", "vo_campo_memo"),
    hint("btOrdemAsc", "ordem_asc"),
    hint("btOrdemDesc", "ordem_desc"),
    hint("btCorAternaLinha", "cor_alt_grid"),
    caption("MenuItem29", "copiar"),
    caption("MenuItem210", "colar"),
    caption("MenuItem211", "valor_null"),
    caption("MenuItem209", "refrescar"),
    caption("MenuItem30", "inserir"),
    caption("MenuItem85", "editar"),
    caption("MenuItem84", "salvar"),
    caption("MenuItem88", "cancelar"),
    caption("MenuItem108", "excluir"),
    caption("MenuItem87", "gravar_trans"),
    caption("MenuItem113", "anular_trans"),
    caption("MenuItem111", "vo_campo_blob"),
    caption("MenuItem112", "vo_campo_memo"),
    caption("MenuItem115", "ordem_asc"),
    caption("MenuItem116", "ordem_desc"),
    caption("MenuItem207", "exportar"),
    caption("MenuItem208", "imprimir"),
};

// Columns fitted to their contents are never wider than this.
constexpr int kLarguraMaximaColuna = 400;

QIcon colourSwatch(const QColor &colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(0x55, 0x5B, 0x64));
    p.setBrush(colour);
    p.drawRect(1, 1, 13, 13);
    return QIcon(pixmap);
}

} // namespace

// --- construction --------------------------------------------------------------------------

DataTab::DataTab(desktop::DataExporter &exporter, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::DataTab>()), DtExport(exporter)
{
    ui->setupUi(this);
    tbDados = new db::Query(nullptr, this);
    criaMenuDados();
    ConectaAbaDados();
    ConectaAcoesExportar();
}

DataTab::~DataTab() = default;

void DataTab::criaMenuDados()
{
    auto item = [](QMenu *menu, const char *name) {
        QAction *action = menu->addAction(QString());
        action->setObjectName(QLatin1String(name));
        return action;
    };
    PopupDados = new QMenu(this);
    PopupDados->setObjectName(QStringLiteral("PopupDados"));
    MenuItem29 = item(PopupDados, "MenuItem29");
    MenuItem210 = item(PopupDados, "MenuItem210");
    MenuItem211 = item(PopupDados, "MenuItem211");
    PopupDados->addSeparator();
    MenuItem209 = item(PopupDados, "MenuItem209");
    MenuItem30 = item(PopupDados, "MenuItem30");
    MenuItem85 = item(PopupDados, "MenuItem85");
    MenuItem84 = item(PopupDados, "MenuItem84");
    MenuItem88 = item(PopupDados, "MenuItem88");
    MenuItem108 = item(PopupDados, "MenuItem108");
    PopupDados->addSeparator();
    MenuItem87 = item(PopupDados, "MenuItem87");
    MenuItem113 = item(PopupDados, "MenuItem113");
    PopupDados->addSeparator();
    MenuItem111 = item(PopupDados, "MenuItem111");
    MenuItem112 = item(PopupDados, "MenuItem112");
    PopupDados->addSeparator();
    MenuItem115 = item(PopupDados, "MenuItem115");
    MenuItem116 = item(PopupDados, "MenuItem116");
    PopupDados->addSeparator();
    MenuItem207 = item(PopupDados, "MenuItem207");
    MenuItem208 = item(PopupDados, "MenuItem208");
}

void DataTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    AbaDadosShow();
}

// --- what the tab offers the window ----------------------------------------------------------

void DataTab::retranslate()
{
    applyInterfaceTexts(this, kTextos, *Idioma);
}

std::span<const InterfaceText> DataTab::interfaceTexts()
{
    return kTextos;
}

bool DataTab::showTable(const QString &name)
{
    const int indice = ui->cbTabelas->findText(name);
    if (indice < 0)
        return false;
    ui->cbTabelas->setCurrentIndex(indice);
    cbTabelasChange();
    return true;
}

void DataTab::openChosenTable()
{
    cbTabelasChange();
}

bool DataTab::isOpen() const
{
    return tbDados->isOpen();
}

QString DataTab::chosenTable() const
{
    return ui->cbTabelas->currentText();
}

void DataTab::closeRows(Forget what)
{
    tbDados->close();
    if (what == Forget::Nothing)
        return;
    ui->edFiltrar->clear();
    tbDados->setFilter(QString());
    if (what == Forget::SearchAndChoice)
        ui->cbTabelas->setCurrentIndex(-1);
}

void DataTab::setSidePanelsFollow(bool follow)
{
    GridDadosColEnterLigado = follow;
}

void DataTab::setConnection(db::Connection *connection)
{
    tbDados->setConnection(connection);
}

void DataTab::disconnected()
{
    GridDadosColEnterLigado = false;
    // Each pressed toggle hides its panel when clicked.
    for (QToolButton *botao : {ui->btCampoImagem, ui->btCampoMemo}) {
        if (botao->isChecked()) {
            botao->click();
            botao->setChecked(false);
        }
    }
    ui->edFiltrar->clear();
    ui->edLimiteReg->setText(QStringLiteral("100"));
    ui->edPaginaGridDados->setText(QStringLiteral("1"));
    ui->cbLimitarRegistros->setChecked(true);
    ui->PainelLimite->setEnabled(true);
    clearRowCount();
}

void DataTab::clearRowCount()
{
    ui->LabelLT->setText(Idioma->value("total_de_reg"));
    ui->lbLinhasTotal->setText(QStringLiteral("000000"));
}

void DataTab::applySearch()
{
    ui->btAplicaFiltro->click();
}

void DataTab::setGoToPageWidth(int width)
{
    ui->btIrParaPagina->setFixedWidth(width);
}

void DataTab::setFirebirdSelect(std::function<QString(const QString &)> builder)
{
    m_firebirdSelect = std::move(builder);
}

void DataTab::markStructureChanged()
{
    tbDadosTag = 1;
}

bool DataTab::structureChanged() const
{
    return tbDadosTag == 1;
}

int DataTab::lastTableIndex() const
{
    return UltimoIndiceTabela;
}

db::Query *DataTab::rows() const
{
    return tbDados;
}

db::DatasetModel *DataTab::rowsModel() const
{
    return tbDadosModel;
}

// --- wiring --------------------------------------------------------------------------------

void DataTab::ConectaAbaDados()
{
    tbDadosModel = new db::DatasetModel(tbDados, this);
    QTableView *grade = ui->GridDados;
    grade->setModel(tbDadosModel);
    GridDadosCelulas = new DataGridDelegate(grade);
    grade->setItemDelegate(GridDadosCelulas);
    grade->setSelectionBehavior(QAbstractItemView::SelectItems);
    grade->setWordWrap(false);
    grade->setAlternatingRowColors(true);
    grade->verticalHeader()->setDefaultSectionSize(22);
    grade->horizontalHeader()->setSectionsClickable(true);
    grade->horizontalHeader()->setHighlightSections(true);
    grade->setContextMenuPolicy(Qt::CustomContextMenu);

    // The digits only; an empty page size becomes "1" at the next navigation.
    for (QLineEdit *numero : {ui->edLimiteReg, ui->edPaginaGridDados})
        numero->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), numero));
    ui->btCorAternaLinha->setCheckable(false);
    ui->btAplicaFiltro->setText(QStringLiteral("\u2713"));
    ui->btRemoveFiltro->setText(QStringLiteral("\u2715"));
    ui->btOrdemAsc->setText(QStringLiteral("\u25B2"));
    ui->btOrdemDesc->setText(QStringLiteral("\u25BC"));

    // activated: the user's choice only; refilling the list opens nothing.
    connectHandler(ui->cbTabelas, &QComboBox::activated, this, &DataTab::cbTabelasChange);
    connectHandler(ui->btAtualizaGridDados, &QToolButton::clicked, this, &DataTab::btAtualizaGridDadosClick);
    connectHandler(MenuItem209, &QAction::triggered, this, &DataTab::btAtualizaGridDadosClick);
    connectHandler(ui->cbLimitarRegistros, &QCheckBox::clicked, this, &DataTab::cbLimitarRegistrosChange);
    connectHandler(ui->btPaginaPrimeira, &QToolButton::clicked, this, &DataTab::btPaginaPrimeiraClick);
    connectHandler(ui->btPaginaAnterior, &QToolButton::clicked, this, &DataTab::btPaginaAnteriorClick);
    connectHandler(ui->btPaginaProxima, &QToolButton::clicked, this, &DataTab::btPaginaProximaClick);
    connectHandler(ui->btPaginaUltima, &QToolButton::clicked, this, &DataTab::btPaginaUltimaClick);
    connectHandler(ui->btIrParaPagina, &QPushButton::clicked, this, &DataTab::btIrParaPaginaClick);
    for (QLineEdit *numero : {ui->edLimiteReg, ui->edPaginaGridDados})
        connectHandler(numero, &QLineEdit::returnPressed, this, &DataTab::edPaginaEnter);
    connectHandler(ui->btAplicaFiltro, &QToolButton::clicked, this, &DataTab::btAplicaFiltroClick);
    connectHandler(ui->edFiltrar, &QLineEdit::returnPressed, this, [this] { ui->btAplicaFiltro->click(); });
    connectHandler(ui->btRemoveFiltro, &QToolButton::clicked, this, &DataTab::btRemoveFiltroClick);
    connectHandler(ui->btOrdemAsc, &QToolButton::clicked, this, &DataTab::btOrdemAscClick);
    connectHandler(MenuItem115, &QAction::triggered, this, &DataTab::btOrdemAscClick);
    connectHandler(ui->btOrdemDesc, &QToolButton::clicked, this, &DataTab::btOrdemDescClick);
    connectHandler(MenuItem116, &QAction::triggered, this, &DataTab::btOrdemDescClick);
    connectHandler(grade->horizontalHeader(), &QHeaderView::sectionClicked, this, &DataTab::GridDadosTitleClick);
    connectHandler(GridDadosCelulas, &DataGridDelegate::ellipsisClicked, this, &DataTab::GridDadosEditButtonClick);
    connectHandler(grade, &QWidget::customContextMenuRequested, this, [this](const QPoint &onde) {
        GridDadosMouseDown(Qt::RightButton, onde);
        PopupDados->popup(ui->GridDados->viewport()->mapToGlobal(onde));
    });
    connectHandler(ui->btCorAternaLinha, &QToolButton::clicked, this, [this] {
        const QColor cor = QColorDialog::getColor(ui->GridDados->palette().color(QPalette::AlternateBase), this);
        if (cor.isValid())
            btCorAternaLinhaColorChanged(cor);
    });
    AbaDadosShow();
    ConectaEdicaoDados();
}

// --- the table chooser ---------------------------------------------------------------------

void DataTab::reloadTableChooser()
{
    ui->cbTabelas->clear();
    const QStringList tabelas = sql::splitQuotedNames(ListaTabelas);
    UltimoIndiceTabela = static_cast<int>(tabelas.size()) - 1;
    const QIcon tabela = makeTableIcon(false);
    for (const QString &nome : tabelas)
        ui->cbTabelas->addItem(tabela, nome);
    if (!ListaVisoes.trimmed().isEmpty()) {
        const QIcon visao = makeTableIcon(true);
        for (const QString &nome : sql::splitQuotedNames(ListaVisoes))
            ui->cbTabelas->addItem(visao, nome);
    }
    ui->cbTabelas->setCurrentIndex(-1);
}

void DataTab::reset()
{
    GridDadosColEnterLigado = false;
    tbDados->close();
    ui->edFiltrar->clear();
    tbDados->setFilter(QString());
    m_condicaoDados.clear();
    m_tabelaDados.clear();
    reloadTableChooser();
    GridDadosColEnterLigado = true;
    clearRowCount();
}

void DataTab::GeraCruds()
{
    if (TipoBanco == QLatin1String("mysql"))
        PreparaConsultaTabelaMySQL(ui->cbTabelas->currentText(), tbDados);
}

// --- opening a table -----------------------------------------------------------------------

void DataTab::cbTabelasChange()
{
    if (ui->cbTabelas->currentText().isEmpty())
        return;
    if (!mayReset()) {
        ui->cbTabelas->setCurrentIndex(ui->cbTabelas->findText(m_tabelaDados));
        return;
    }
    m_tabelaDados.clear();

    // 1.
    GridDadosColEnterLigado = false;
    showHourglass();
    auto fim = qScopeGuard([this] {
        GridDadosColEnterLigado = true;
        restoreDefaultCursor();
    });
    tbDados->cancelUpdates();
    ui->btCommitGridDados->setEnabled(false);
    ui->btRollbackGridDados->setEnabled(false);
    tbDados->close();

    // 2. A Firebird table is read through its generated SELECT, which casts array fields.
    if (TipoBanco == QLatin1String("firebird") && ui->cbTabelas->currentIndex() <= UltimoIndiceTabela
        && m_firebirdSelect) {
        const QString consulta = m_firebirdSelect(ui->cbTabelas->currentText());
        tbDados->setFilter(QString());
        tbDados->setSQL(consulta);
    } else {
        GeraCruds();
    }

    // 3.
    ui->edFiltrar->clear();
    m_condicaoDados.clear();
    ui->LabelLT->setText(Idioma->value("total_de_reg"));
    ui->lbLinhasTotal->setText(QStringLiteral("\u2026"));

    // 4. A live connection is used as it stands: reconnecting would end the SQL editor's open
    // transaction, its temporary tables and variables. The statement is simply run again, so
    // a column added meanwhile is read too. One the server dropped is opened again once.
    try {
        if (Conectado == QLatin1String("sim"))
            reopenSharedConnectionIfDropped();
        // 6. The first page needs no row count; the count follows once the rows are shown,
        // so a big table opens in about the time of one page.
        if (ui->cbLimitarRegistros->isChecked()) {
            abrePaginaDados(1, std::numeric_limits<qint64>::max());
            ui->PainelLimite->setEnabled(true);
        }
        // 7.
        if (!tbDados->isOpen()) {
            tbDados->open(ServerWait::stepOn(*Conexao));
            AjustaColunasGridDados();
        }
        m_tabelaDados = ui->cbTabelas->currentText();
    } catch (const db::SqlException &) {
        const QString mensagem = currentFailureMessage();
        fim.dismiss();
        GridDadosColEnterLigado = true;
        restoreDefaultCursor();
        ui->lbLinhasTotal->setText(QStringLiteral("000000"));
        showError(failureText(QStringLiteral("erro_acesso_dados"), mensagem));
        return;
    }
    GridDadosColEnterLigado = true;
    paintPendingEvents();

    // 5.
    contaRegistrosDados();
}

void DataTab::btAtualizaGridDadosClick()
{
    cbTabelasChange();
}

bool DataTab::contaRegistrosDados()
{
    const QString tabela = ui->cbTabelas->currentText();
    const QString condicao = m_condicaoDados;
    QString total;
    bool contou = false;
    {
        const WaitCursor ampulheta;
        ServerWait::run(*Conexao, [&] { contou = Tdm::ContaRegistros(tabela, total, condicao); });
    }
    ui->lbLinhasTotal->setText(total);
    if (!contou || !ui->cbLimitarRegistros->isChecked() || !tbDados->isOpen())
        return contou;
    // A page past the last one (the rows shrank, or a search found fewer) goes back to it.
    // A page 0 left by an empty result becomes page 1 once there are rows again.
    const qint64 pagina = paginaDigitadaDados();
    const qint64 limitada = pagina < 1 && TotalRegistros > 0 ? 1 : sql::clampedPage(pagina, TotalRegistros, limiteRegistrosDados());
    if (limitada == pagina)
        return true;
    if (limitada > 0)
        abrePaginaDados(limitada, TotalRegistros);
    else
        ui->edPaginaGridDados->setText(QStringLiteral("0"));
    return true;
}

// --- paging --------------------------------------------------------------------------------

int DataTab::limiteRegistrosDados()
{
    bool ok = false;
    const int limite = ui->edLimiteReg->text().toInt(&ok);
    if (ok && limite >= 1)
        return limite;
    ui->edLimiteReg->setText(QStringLiteral("1"));
    return 1;
}

qint64 DataTab::paginaDigitadaDados() const
{
    bool ok = false;
    const qint64 pagina = ui->edPaginaGridDados->text().toLongLong(&ok);
    return ok ? pagina : 1;
}

void DataTab::reabreDados(const std::function<void()> &reabertura)
{
    GridDadosColEnterLigado = false;
    const WaitCursor ampulheta;
    const auto fim = qScopeGuard([this] { GridDadosColEnterLigado = true; });
    reabertura();
    AjustaColunasGridDados();
}

void DataTab::abrePaginaDados(qint64 pagina, qint64 total)
{
    const int porPagina = limiteRegistrosDados();
    reabreDados([&] { Tdm::PaginaConsulta(tbDados, porPagina, pagina, total); });
    ui->edPaginaGridDados->setText(QString::number(pagina));
}

void DataTab::cbLimitarRegistrosChange()
{
    if (!mayReset())
        return;
    if (ui->cbLimitarRegistros->isChecked()) {
        if (ui->cbTabelas->currentText().isEmpty() || tbDados->sql().isEmpty())
            return;
        abrePaginaDados(1, TotalRegistros);
        ui->PainelLimite->setEnabled(true);
        return;
    }
    if (!tbDados->isOpen())
        return;
    reabreDados([this] { Tdm::RemovePaginaConsulta(tbDados); });
    ui->PainelLimite->setEnabled(false);
}

namespace {

// Each page button's wanted page from the page typed.
qint64 primeira(qint64) { return 1; }
qint64 anterior(qint64 pagina) { return pagina - 1 < 1 ? 1 : pagina - 1; }
qint64 proxima(qint64 pagina) { return pagina < 1 ? 1 : pagina + 1; }
qint64 digitada(qint64 pagina) { return pagina < 1 ? 1 : pagina; }

} // namespace

void DataTab::btPaginaPrimeiraClick()
{
    if (tbDados->isOpen() && mayReset())
        abrePaginaDados(primeira(paginaDigitadaDados()), TotalRegistros);
}

void DataTab::btPaginaAnteriorClick()
{
    if (tbDados->isOpen() && mayReset())
        abrePaginaDados(anterior(paginaDigitadaDados()), TotalRegistros);
}

void DataTab::btPaginaProximaClick()
{
    if (tbDados->isOpen() && mayReset())
        abrePaginaDados(proxima(paginaDigitadaDados()), TotalRegistros);
}

void DataTab::btPaginaUltimaClick()
{
    // The clamp turns the row count into the last page.
    if (tbDados->isOpen() && mayReset())
        abrePaginaDados(TotalRegistros < 1 ? 1 : TotalRegistros, TotalRegistros);
}

void DataTab::btIrParaPaginaClick()
{
    if (tbDados->isOpen() && mayReset())
        abrePaginaDados(digitada(paginaDigitadaDados()), TotalRegistros);
}

void DataTab::edPaginaEnter()
{
    if (tbDados->isOpen() && tbDados->state() == db::Dataset::State::Browse)
        btIrParaPaginaClick();
}

// --- search and order ----------------------------------------------------------------------

void DataTab::btAplicaFiltroClick()
{
    if (!tbDados->isOpen() || !mayReset())
        return;
    const QString texto = ui->edFiltrar->text();
    if (texto.trimmed().isEmpty())
        return;
    const QString condicao = Tdm::CondicaoPesquisa(tbDados, texto);
    reabreDados([&] { Tdm::PesquisaConsulta(tbDados, texto); });
    m_condicaoDados = condicao;
    contaRegistrosDados();
}

void DataTab::btRemoveFiltroClick()
{
    if (!tbDados->isOpen() || !mayReset())
        return;
    ui->edFiltrar->clear();
    reabreDados([this] {
        tbDados->setFilter(QString());
        Tdm::RemovePesquisaConsulta(tbDados);
    });
    if (m_condicaoDados.isEmpty())
        return;
    m_condicaoDados.clear();
    contaRegistrosDados();
}

namespace {

// The quoted name of the field under a grid column, "" when there is none.
QString quotedColumn(const db::Query *query, const db::DatasetModel *model, int column)
{
    const int field = model->fieldOfColumn(column);
    if (field < 0 || !query->connection())
        return {};
    return query->connection()->quoteIdentifier(query->field(field).name);
}

} // namespace

void DataTab::btOrdemAscClick()
{
    if (!tbDados->isOpen() || !mayReset())
        return;
    const int coluna = qMax(0, ui->GridDados->currentIndex().column());
    const QString nome = quotedColumn(tbDados, tbDadosModel, coluna);
    if (nome.isEmpty())
        return;
    reabreDados([&] { Tdm::OrdenaConsulta(tbDados, nome + QStringLiteral(" asc")); });
    if (tbDadosModel->rowCount() > 0)
        ui->GridDados->setCurrentIndex(tbDadosModel->index(0, coluna));
}

void DataTab::btOrdemDescClick()
{
    if (!tbDados->isOpen() || !mayReset())
        return;
    const int coluna = qMax(0, ui->GridDados->currentIndex().column());
    const QString nome = quotedColumn(tbDados, tbDadosModel, coluna);
    if (nome.isEmpty())
        return;
    reabreDados([&] { Tdm::OrdenaConsulta(tbDados, nome + QStringLiteral(" desc")); });
    if (tbDadosModel->rowCount() > 0)
        ui->GridDados->setCurrentIndex(tbDadosModel->index(0, coluna));
}

void DataTab::GridDadosTitleClick(int coluna)
{
    if (!tbDados->isOpen() || !mayReset())
        return;
    const QString nome = quotedColumn(tbDados, tbDadosModel, coluna);
    if (!nome.isEmpty())
        reabreDados([&] { Tdm::OrdenaConsulta(tbDados, nome); });
}

// --- presentation --------------------------------------------------------------------------

void DataTab::AjustaColunasGridDados()
{
    QTableView *grade = ui->GridDados;
    grade->resizeColumnsToContents();
    for (int coluna = 0; coluna < tbDadosModel->columnCount(); ++coluna)
        if (grade->columnWidth(coluna) > kLarguraMaximaColuna)
            grade->setColumnWidth(coluna, kLarguraMaximaColuna);
}

void DataTab::btCorAternaLinhaColorChanged(const QColor &cor)
{
    QPalette paleta = ui->GridDados->palette();
    paleta.setColor(QPalette::AlternateBase, cor);
    ui->GridDados->setPalette(paleta);
    ui->btCorAternaLinha->setIcon(colourSwatch(cor));
}

void DataTab::AbaDadosShow()
{
    ui->btCorAternaLinha->setIcon(colourSwatch(ui->GridDados->palette().color(QPalette::AlternateBase)));
}
