// The data tab: choosing a table or view, the row count, the page size and page navigation,
// the search over every column, ordering by a column, the alternate row colour and the fitting
// of the columns after every reopen. The query texts come from the data module's routines
// (Tdm::PaginaConsulta, PesquisaConsulta, OrdenaConsulta, ContaRegistros).
#include "mainwindow/uPrincipal.h"

#include "connections/ConnectSequence.h"
#include "core/DataGridDelegate.h"
#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/PaintingWait.h"
#include "core/ScreenCursor.h"
#include "core/ServerWait.h"
#include "core/uDados.h"
#include "core/uUtilMySQL.h"
#include "db/SqlException.h"
#include "mainwindow/ToolBarIcons.h"
#include "sql/DataQueries.h"
#include "sql/NameLists.h"
#include "mainwindow/uPrincipal_ui.h"

#include <QColorDialog>
#include <QHeaderView>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <limits>

namespace {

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

// --- wiring --------------------------------------------------------------------------------

void TfrmInicial::ConectaAbaDados()
{
    // The model wraps tbDados and is the grid's model; the ordering code later asks it which field
    // lies under a grid column, so it must exist before any column is ordered.
    tbDadosModel = new db::DatasetModel(tbDados, this);
    QTableView *grade = ui->GridDados;
    grade->setModel(tbDadosModel);
    // The delegate is kept in GridDadosCelulas because its ellipsisClicked signal is connected
    // further down to GridDadosEditButtonClick.
    GridDadosCelulas = new DataGridDelegate(grade);
    grade->setItemDelegate(GridDadosCelulas);
    // Cells are selected one at a time, so the current index names a single column, which the
    // ascending and descending order commands read.
    grade->setSelectionBehavior(QAbstractItemView::SelectItems);
    grade->setWordWrap(false);
    grade->setAlternatingRowColors(true);
    grade->verticalHeader()->setDefaultSectionSize(22);
    // Clickable header sections are what make sectionClicked fire, and that signal orders the data
    // by the clicked column.
    grade->horizontalHeader()->setSectionsClickable(true);
    grade->horizontalHeader()->setHighlightSections(true);
    // A custom policy is required for customContextMenuRequested to be emitted; that handler shows
    // PopupDados.
    grade->setContextMenuPolicy(Qt::CustomContextMenu);

    // The digits only; an empty page size becomes "1" at the next navigation.
    for (QLineEdit *numero : {ui->edLimiteReg, ui->edPaginaGridDados})
        numero->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), numero));
    // The button is not a toggle: each click opens a colour dialog instead.
    ui->btCorAternaLinha->setCheckable(false);
    ui->btAplicaFiltro->setText(QStringLiteral("\u2713"));
    ui->btRemoveFiltro->setText(QStringLiteral("\u2715"));
    ui->btOrdemAsc->setText(QStringLiteral("\u25B2"));
    ui->btOrdemDesc->setText(QStringLiteral("\u25BC"));

    // activated: the user's choice only; refilling the list opens nothing.
    connectHandler(ui->cbTabelas, &QComboBox::activated, this, &TfrmInicial::cbTabelasChange);
    // Refreshing, from either the button or the menu item, runs the whole table opening again,
    // including PodeReabrirDados and the row count.
    connectHandler(ui->btAtualizaGridDados, &QToolButton::clicked, this, &TfrmInicial::btAtualizaGridDadosClick);
    connectHandler(MenuItem209, &QAction::triggered, this, &TfrmInicial::btAtualizaGridDadosClick);
    connectHandler(ui->cbLimitarRegistros, &QCheckBox::clicked, this, &TfrmInicial::cbLimitarRegistrosChange);
    connectHandler(ui->btPaginaPrimeira, &QToolButton::clicked, this, &TfrmInicial::btPaginaPrimeiraClick);
    connectHandler(ui->btPaginaAnterior, &QToolButton::clicked, this, &TfrmInicial::btPaginaAnteriorClick);
    connectHandler(ui->btPaginaProxima, &QToolButton::clicked, this, &TfrmInicial::btPaginaProximaClick);
    connectHandler(ui->btPaginaUltima, &QToolButton::clicked, this, &TfrmInicial::btPaginaUltimaClick);
    connectHandler(ui->btIrParaPagina, &QPushButton::clicked, this, &TfrmInicial::btIrParaPaginaClick);
    // Enter in either the page size field or the page field goes to the typed page, using the page
    // size now typed.
    for (QLineEdit *numero : {ui->edLimiteReg, ui->edPaginaGridDados})
        connectHandler(numero, &QLineEdit::returnPressed, this, &TfrmInicial::edPaginaEnter);
    connectHandler(ui->btAplicaFiltro, &QToolButton::clicked, this, &TfrmInicial::btAplicaFiltroClick);
    // Enter in the search box clicks the apply button, so it passes the same checks as a click.
    connectHandler(ui->edFiltrar, &QLineEdit::returnPressed, this, [this] { ui->btAplicaFiltro->click(); });
    connectHandler(ui->btRemoveFiltro, &QToolButton::clicked, this, &TfrmInicial::btRemoveFiltroClick);
    connectHandler(ui->btOrdemAsc, &QToolButton::clicked, this, &TfrmInicial::btOrdemAscClick);
    connectHandler(MenuItem115, &QAction::triggered, this, &TfrmInicial::btOrdemAscClick);
    connectHandler(ui->btOrdemDesc, &QToolButton::clicked, this, &TfrmInicial::btOrdemDescClick);
    connectHandler(MenuItem116, &QAction::triggered, this, &TfrmInicial::btOrdemDescClick);
    connectHandler(grade->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmInicial::GridDadosTitleClick);
    connectHandler(GridDadosCelulas, &DataGridDelegate::ellipsisClicked, this, &TfrmInicial::GridDadosEditButtonClick);
    // The position is in viewport coordinates; GridDadosMouseDown gets it as a right click before
    // the pop-up opens at the matching screen point.
    connectHandler(grade, &QWidget::customContextMenuRequested, this, [this](const QPoint &onde) {
        GridDadosMouseDown(Qt::RightButton, onde);
        PopupDados->popup(ui->GridDados->viewport()->mapToGlobal(onde));
    });
    connectHandler(ui->btCorAternaLinha, &QToolButton::clicked, this, [this] {
        // The dialog starts from the grid's current alternate colour; a cancelled dialog returns
        // an invalid colour and nothing changes.
        const QColor cor = QColorDialog::getColor(ui->GridDados->palette().color(QPalette::AlternateBase), this);
        if (cor.isValid())
            btCorAternaLinhaColorChanged(cor);
    });
    // The swatch is repainted each time the data tab becomes current.
    connectHandler(ui->PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (ui->PageControl1->currentWidget() == ui->AbaDados)
            AbaDadosShow();
    });
    // This paints the first swatch; the data editing wiring follows.
    AbaDadosShow();
    ConectaEdicaoDados();
}

// --- the table chooser ---------------------------------------------------------------------

void TfrmInicial::CarregaTabelasDados()
{
    // Tables are listed first and views after them; UltimoIndiceTabela is the index of the last
    // table. For example, three tables and two views give 2, so indices 3 and 4 are views; with no
    // tables it is -1.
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
    // With no current item, nothing opens until the user picks a name.
    ui->cbTabelas->setCurrentIndex(-1);
}

// GridDadosColEnterLigado stays false while the dataset closes and the list refills, and becomes
// true again once both are done.
void TfrmInicial::ReiniciaAbaDados()
{
    GridDadosColEnterLigado = false;
    tbDados->close();
    ui->edFiltrar->clear();
    tbDados->setFilter(QString());
    m_condicaoDados.clear();
    m_tabelaDados.clear();
    CarregaTabelasDados();
    GridDadosColEnterLigado = true;
    ui->LabelLT->setText(Idioma->value("total_de_reg"));
    // The zeros remain in the count label until a table is opened.
    ui->lbLinhasTotal->setText(QStringLiteral("000000"));
}

void TfrmInicial::GeraCruds()
{
    // A query is prepared here only for MySQL; for any other server tbDados keeps whatever SQL it
    // already has.
    if (TipoBanco == QLatin1String("mysql"))
        PreparaConsultaTabelaMySQL(ui->cbTabelas->currentText(), tbDados);
}

// --- opening a table -----------------------------------------------------------------------

void TfrmInicial::cbTabelasChange()
{
    // An empty text means no item is chosen, as after the list is refilled.
    if (ui->cbTabelas->currentText().isEmpty())
        return;
    // When reopening is refused, the combo goes back to the table that is open. If findText finds
    // no match it returns -1, which clears the selection.
    if (!PodeReabrirDados()) {
        ui->cbTabelas->setCurrentIndex(ui->cbTabelas->findText(m_tabelaDados));
        return;
    }
    m_tabelaDados.clear();

    // 1.
    GridDadosColEnterLigado = false;
    showHourglass();
    // The guard restores the flag and the cursor on every exit, including exceptions other than
    // db::SqlException.
    auto fim = qScopeGuard([this] {
        GridDadosColEnterLigado = true;
        restoreDefaultCursor();
    });
    // Pending edits are dropped and commit and rollback disabled before the dataset closes, so
    // nothing unsaved carries over to the next table.
    tbDados->cancelUpdates();
    ui->btCommitGridDados->setEnabled(false);
    ui->btRollbackGridDados->setEnabled(false);
    tbDados->close();

    // 2. A Firebird table is read through its generated SELECT, which casts array fields.
    if (TipoBanco == QLatin1String("firebird") && ui->cbTabelas->currentIndex() <= UltimoIndiceTabela) {
        const QString consulta = m_tablesPage->generateScript(QStringLiteral("SELECT_FB"), ui->cbTabelas->currentText());
        tbDados->setFilter(QString());
        tbDados->setSQL(consulta);
    } else {
        GeraCruds();
    }

    // 3.
    ui->edFiltrar->clear();
    m_condicaoDados.clear();
    ui->LabelLT->setText(Idioma->value("total_de_reg"));
    // The ellipsis shows while the count is still pending.
    ui->lbLinhasTotal->setText(QStringLiteral("\u2026"));

    // 4. A live connection is used as it stands: reconnecting would end the SQL editor's open
    // transaction, its temporary tables and variables. The statement is simply run again, so
    // a column added meanwhile is read too. One the server dropped is opened again once.
    try {
        // The check runs only while Conectado reads "sim".
        if (Conectado == QLatin1String("sim"))
            reopenSharedConnectionIfDropped();
        // 6. The first page needs no row count; the count follows once the rows are shown,
        // so a big table opens in about the time of one page.
        if (ui->cbLimitarRegistros->isChecked()) {
            // The largest qint64 stands as the total, so page 1 opens before any count. The count
            // and any page correction follow in contaRegistrosDados.
            abrePaginaDados(1, std::numeric_limits<qint64>::max());
            ui->PainelLimite->setEnabled(true);
        }
        // 7.
        if (!tbDados->isOpen()) {
            tbDados->open(ServerWait::stepOn(*Conexao));
            AjustaColunasGridDados();
        }
        // The name is recorded only on success; after a failure m_tabelaDados stays empty.
        m_tabelaDados = ui->cbTabelas->currentText();
    } catch (const db::SqlException &) {
        // The message is read first. The guard is then dismissed and its work done by hand, so the
        // cursor is back to normal before the error dialog appears.
        const QString mensagem = currentFailureMessage();
        fim.dismiss();
        GridDadosColEnterLigado = true;
        restoreDefaultCursor();
        ui->lbLinhasTotal->setText(QStringLiteral("000000"));
        showError(failureText(QStringLiteral("erro_acesso_dados"), mensagem));
        return;
    }
    GridDadosColEnterLigado = true;
    // Pending paints run, so the rows are on screen before the count query starts.
    paintPendingEvents();

    // 5.
    contaRegistrosDados();
}

void TfrmInicial::btAtualizaGridDadosClick()
{
    // The reopen uses the current combo text, so the same table is read again.
    cbTabelasChange();
}

// Counts the rows that match m_condicaoDados while a wait cursor shows. The label takes whatever
// total came back, even on failure. Returns whether the count worked, and moves to a valid page
// when paging is on.
bool TfrmInicial::contaRegistrosDados()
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
    // For example, page 0 with 5 rows gives page 1; otherwise clampedPage limits the typed page
    // against TotalRegistros and the page size.
    const qint64 limitada = pagina < 1 && TotalRegistros > 0 ? 1 : sql::clampedPage(pagina, TotalRegistros, limiteRegistrosDados());
    // When the page is already valid, nothing is reopened.
    if (limitada == pagina)
        return true;
    // A clamp to 0 means there are no rows: the field shows 0 and nothing is reopened.
    if (limitada > 0)
        abrePaginaDados(limitada, TotalRegistros);
    else
        ui->edPaginaGridDados->setText(QStringLiteral("0"));
    return true;
}

// --- paging --------------------------------------------------------------------------------

int TfrmInicial::limiteRegistrosDados()
{
    // Empty, non-numeric or overflowing text, and any value below 1, rewrite the field to "1" and
    // return 1, so "0" and "" both give 1.
    bool ok = false;
    const int limite = ui->edLimiteReg->text().toInt(&ok);
    if (ok && limite >= 1)
        return limite;
    ui->edLimiteReg->setText(QStringLiteral("1"));
    return 1;
}

qint64 TfrmInicial::paginaDigitadaDados() const
{
    bool ok = false;
    // Unreadable text gives page 1, but "0" and negative numbers pass through, and each caller
    // deals with them.
    const qint64 pagina = ui->edPaginaGridDados->text().toLongLong(&ok);
    return ok ? pagina : 1;
}

// Runs a reopening with the flag off and a wait cursor. The guard turns the flag back on even if
// reabertura throws; an exception skips the column fitting and reaches the caller.
void TfrmInicial::reabreDados(const std::function<void()> &reabertura)
{
    GridDadosColEnterLigado = false;
    const WaitCursor ampulheta;
    const auto fim = qScopeGuard([this] { GridDadosColEnterLigado = true; });
    reabertura();
    AjustaColunasGridDados();
}

// The page size is read first, which may rewrite its field. The page field is written only after
// the reopen succeeds, so a failure leaves the old number in it.
void TfrmInicial::abrePaginaDados(qint64 pagina, qint64 total)
{
    const int porPagina = limiteRegistrosDados();
    reabreDados([&] { Tdm::PaginaConsulta(tbDados, porPagina, pagina, total); });
    ui->edPaginaGridDados->setText(QString::number(pagina));
}

// Checking the box opens page 1, but only when a table and its SQL exist. Unchecking removes
// paging from an open dataset. PainelLimite is enabled only while paging is on.
void TfrmInicial::cbLimitarRegistrosChange()
{
    if (!PodeReabrirDados())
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
// These functions set lower bounds only, never an upper one: anterior turns 5 into 4 and 1 or 0
// into 1; proxima turns 0 or a negative into 1 and 5 into 6.
qint64 anterior(qint64 pagina) { return pagina - 1 < 1 ? 1 : pagina - 1; }
qint64 proxima(qint64 pagina) { return pagina < 1 ? 1 : pagina + 1; }
// digitada turns any typed page below 1 into 1.
qint64 digitada(qint64 pagina) { return pagina < 1 ? 1 : pagina; }

} // namespace

// Each page button acts only on an open dataset that PodeReabrirDados allows to be reopened.
void TfrmInicial::btPaginaPrimeiraClick()
{
    if (tbDados->isOpen() && PodeReabrirDados())
        abrePaginaDados(primeira(paginaDigitadaDados()), TotalRegistros);
}

void TfrmInicial::btPaginaAnteriorClick()
{
    if (tbDados->isOpen() && PodeReabrirDados())
        abrePaginaDados(anterior(paginaDigitadaDados()), TotalRegistros);
}

void TfrmInicial::btPaginaProximaClick()
{
    if (tbDados->isOpen() && PodeReabrirDados())
        abrePaginaDados(proxima(paginaDigitadaDados()), TotalRegistros);
}

// With no rows, the wanted page is 1.
void TfrmInicial::btPaginaUltimaClick()
{
    // The clamp turns the row count into the last page.
    if (tbDados->isOpen() && PodeReabrirDados())
        abrePaginaDados(TotalRegistros < 1 ? 1 : TotalRegistros, TotalRegistros);
}

void TfrmInicial::btIrParaPaginaClick()
{
    if (tbDados->isOpen() && PodeReabrirDados())
        abrePaginaDados(digitada(paginaDigitadaDados()), TotalRegistros);
}

void TfrmInicial::edPaginaEnter()
{
    // Enter works only in Browse state, so it does not reload while a row is being edited or
    // inserted.
    if (tbDados->isOpen() && tbDados->state() == db::Dataset::State::Browse)
        btIrParaPaginaClick();
}

// --- search and order ----------------------------------------------------------------------

void TfrmInicial::btAplicaFiltroClick()
{
    if (!tbDados->isOpen() || !PodeReabrirDados())
        return;
    const QString texto = ui->edFiltrar->text();
    // Blank text does nothing; the remove button is what clears a search.
    if (texto.trimmed().isEmpty())
        return;
    // The condition is built before the reopen but stored only after it, so a failed search leaves
    // the earlier condition for counting.
    const QString condicao = Tdm::CondicaoPesquisa(tbDados, texto);
    reabreDados([&] { Tdm::PesquisaConsulta(tbDados, texto); });
    m_condicaoDados = condicao;
    contaRegistrosDados();
}

void TfrmInicial::btRemoveFiltroClick()
{
    if (!tbDados->isOpen() || !PodeReabrirDados())
        return;
    ui->edFiltrar->clear();
    reabreDados([this] {
        tbDados->setFilter(QString());
        Tdm::RemovePesquisaConsulta(tbDados);
    });
    // The recount is skipped when no search condition was in force, since the matching rows did
    // not change.
    if (m_condicaoDados.isEmpty())
        return;
    m_condicaoDados.clear();
    contaRegistrosDados();
}

namespace {

// The quoted name of the field under a grid column, "" when there is none.
QString quotedColumn(const db::Query *query, const db::DatasetModel *model, int column)
{
    // A negative field means the column has no field; with no connection, nothing can be quoted
    // and "" is returned.
    const int field = model->fieldOfColumn(column);
    if (field < 0 || !query->connection())
        return {};
    return query->connection()->quoteIdentifier(query->field(field).name);
}

} // namespace

void TfrmInicial::btOrdemAscClick()
{
    if (!tbDados->isOpen() || !PodeReabrirDados())
        return;
    // With no current cell the column is -1, which becomes the first column.
    const int coluna = qMax(0, ui->GridDados->currentIndex().column());
    const QString nome = quotedColumn(tbDados, tbDadosModel, coluna);
    if (nome.isEmpty())
        return;
    reabreDados([&] { Tdm::OrdenaConsulta(tbDados, nome + QStringLiteral(" asc")); });
    // After the reorder, the current cell moves to the first row of the same column.
    if (tbDadosModel->rowCount() > 0)
        ui->GridDados->setCurrentIndex(tbDadosModel->index(0, coluna));
}

void TfrmInicial::btOrdemDescClick()
{
    if (!tbDados->isOpen() || !PodeReabrirDados())
        return;
    const int coluna = qMax(0, ui->GridDados->currentIndex().column());
    const QString nome = quotedColumn(tbDados, tbDadosModel, coluna);
    if (nome.isEmpty())
        return;
    reabreDados([&] { Tdm::OrdenaConsulta(tbDados, nome + QStringLiteral(" desc")); });
    if (tbDadosModel->rowCount() > 0)
        ui->GridDados->setCurrentIndex(tbDadosModel->index(0, coluna));
}

void TfrmInicial::GridDadosTitleClick(int coluna)
{
    if (!tbDados->isOpen() || !PodeReabrirDados())
        return;
    // A header click passes the bare column name, with no direction text, and leaves the current
    // cell where it is.
    const QString nome = quotedColumn(tbDados, tbDadosModel, coluna);
    if (!nome.isEmpty())
        reabreDados([&] { Tdm::OrdenaConsulta(tbDados, nome); });
}

// --- presentation --------------------------------------------------------------------------

void TfrmInicial::AjustaColunasGridDados()
{
    QTableView *grade = ui->GridDados;
    // Columns are sized to their contents and then capped: a 650-pixel column becomes 400, while a
    // 120-pixel one stays as it is.
    grade->resizeColumnsToContents();
    for (int coluna = 0; coluna < tbDadosModel->columnCount(); ++coluna)
        if (grade->columnWidth(coluna) > kLarguraMaximaColuna)
            grade->setColumnWidth(coluna, kLarguraMaximaColuna);
}

void TfrmInicial::btCorAternaLinhaColorChanged(const QColor &cor)
{
    // The palette is copied, changed and set back on the grid; the button's swatch follows the new
    // colour.
    QPalette paleta = ui->GridDados->palette();
    paleta.setColor(QPalette::AlternateBase, cor);
    ui->GridDados->setPalette(paleta);
    ui->btCorAternaLinha->setIcon(colourSwatch(cor));
}

void TfrmInicial::AbaDadosShow()
{
    // The swatch comes from the grid's current alternate row colour.
    ui->btCorAternaLinha->setIcon(colourSwatch(ui->GridDados->palette().color(QPalette::AlternateBase)));
}
