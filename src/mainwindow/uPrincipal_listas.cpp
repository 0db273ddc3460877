// The object lists of the current database (views, routines, triggers, events, users): their grids (clicks, multi-selection, double click, right
// click, row pictures), the prefix filters, the refresh buttons and the selection handlers
// that load the current object's properties while their panel is shown.
#include "mainwindow/uPrincipal.h"

#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/PaintingWait.h"
#include "core/ScreenCursor.h"
#include "core/uDados.h"
#include "db/SqlException.h"
#include "mainwindow/DatabaseListDelegate.h"
#include "mainwindow/ObjectGrid.h"
#include "mainwindow/PrefixFilter.h"
#include "mainwindow/RowIconDelegate.h"
#include "mainwindow/RowIcons.h"
#include "mainwindow/RowWorkedOn.h"
#include "mainwindow/uPrincipal_ui.h"
#include "sql/NameLists.h"

#include <Qsci/qsciscintilla.h>

#include <QHeaderView>
#include <QScopeGuard>
#include <QTabBar>

namespace {

// The picture ignores the dataset and the row, so every row of the grid gets the same icon.
RowIconDelegate::Picture fixedPicture(RowIcon icon)
{
    return [icon](const db::Dataset &, int) { return rowIcon(icon); };
}

// Shown means not hidden by its own show/hide button: a panel on a page that is not in front
// still counts as shown, so its content is current when the page comes to the front.
bool painelVisivel(const QWidget *painel)
{
    // A null panel counts as not shown, so the selection handlers below skip loading.
    return painel && !painel->isHidden();
}

} // namespace

// --- wiring --------------------------------------------------------------------------------

ObjectGrid *TfrmInicial::novaGradeObjetos(QTableView *grade, db::Dataset *lista, QStringList colunas,
                                          RowIconDelegate::Picture figura, bool somenteComLinhas)
{
    // Registers the grid in m_gradesObjetos so gradeObjetos can find its ObjectGrid later. The
    // delegate is parented to the grid and replaces the grid's item delegate.
    auto *objetos = new ObjectGrid(grade, lista, this);
    auto *desenho = new RowIconDelegate(lista, std::move(colunas), std::move(figura), grade);
    desenho->somenteComLinhas = somenteComLinhas;
    grade->setItemDelegate(desenho);
    m_gradesObjetos.insert(grade, objetos);
    return objetos;
}

ObjectGrid *TfrmInicial::gradeObjetos(QTableView *grade) const
{
    // For a grid never passed to novaGradeObjetos (the schemas grid, for one), this returns the
    // map's default value.
    return m_gradesObjetos.value(grade);
}

void TfrmInicial::ConectaListas()
{
    // Builds a guard that captures only the dataset pointer, so whether the list is open is
    // checked at each click, not when the grid is wired.
    const auto aberta = [](db::Dataset *lista) { return [lista] { return lista->active(); }; };

    // Views, routines, triggers, events, users.
    ObjectGrid *g = novaGradeObjetos(ui->GridVisoes, mVisoes, {"nome_tabela"}, fixedPicture(RowIcon::Visao));
    g->guardaBotaoDireito = aberta(mVisoes);
    g->aoDuploClique = [this] { ui->btEditarVisao->click(); };
    g->selecao = &m_dsVisoes;
    g = novaGradeObjetos(ui->GridRotinas, mRotinas, {"nome"}, fixedPicture(RowIcon::Rotina));
    g->guardaBotaoDireito = aberta(mRotinas);
    g->aoDuploClique = [this] { ui->btEditarRotina->click(); };
    g->selecao = &m_dsRotinas;
    g = novaGradeObjetos(ui->GridGatilhos, mGatilhos, {"nome"}, fixedPicture(RowIcon::Gatilho));
    g->guardaBotaoDireito = aberta(mGatilhos);
    g->aoDuploClique = [this] { ui->btEditarGatilho->click(); };
    g->selecao = &m_dsGatilhos;
    g = novaGradeObjetos(ui->GridEventos, mEventos, {"nome"}, fixedPicture(RowIcon::Evento));
    // Events also guard the left click. Users, below, guard it on an open and non-empty list.
    g->guardaClique = aberta(mEventos);
    g->guardaBotaoDireito = aberta(mEventos);
    g->aoDuploClique = [this] { ui->btEditarEvento->click(); };
    g->selecao = &m_dsEventos;
    // Users get no selection link because they have no properties panel. Their filter also passes
    // a null link.
    g = novaGradeObjetos(ui->GridUsuarios, mUsuarios, {"nome"}, fixedPicture(RowIcon::Usuario));
    g->guardaClique = [this] { return mUsuarios->active() && !mUsuarios->isEmpty(); };
    g->guardaBotaoDireito = aberta(mUsuarios);
    g->aoDuploClique = [this] { ui->btEditarUsuario->click(); };

    // The view's fields: pictures only; the schemas list (never filled) draws like the databases.
    auto *camposVisao = new RowIconDelegate(mCampVisoes, {"nome_campo", "name"}, fixedPicture(RowIcon::Campo), ui->GridCamposVisoes);
    camposVisao->somenteComLinhas = true;
    ui->GridCamposVisoes->setItemDelegate(camposVisao);
    ui->GridCamposVisoes->horizontalHeader()->setSectionsMovable(true);
    // This ObjectGrid is not registered in m_gradesObjetos, so gradeObjetos does not know it.
    new ObjectGrid(ui->GridEsquemas, mEsquemas, this);
    ui->GridEsquemas->setItemDelegate(new DatabaseListDelegate(mEsquemas, Image4, Image5, ui->GridEsquemas));

    // Selection handlers.
    m_dsVisoes.handler = [this] { dsVisoesDataChange(); };
    m_dsRotinas.handler = [this] { dsRotinasDataChange(); };
    m_dsGatilhos.handler = [this] { dsGatilhosDataChange(); };
    m_dsEventos.handler = [this] { dsEventosDataChange(); };
    for (auto [lista, ligacao] : {std::pair{mVisoes, &m_dsVisoes},
                                  std::pair{mRotinas, &m_dsRotinas}, std::pair{mGatilhos, &m_dsGatilhos},
                                  std::pair{mEventos, &m_dsEventos}}) {
        DataChangeLink *selecao = ligacao;
        // The link is captured by pointer, and each list's row change reaches only its own link.
        connectHandler(lista, &db::Dataset::currentRowChanged, this, [selecao] { selecao->notifica(); });
    }

    // Filters.
    connectHandler(ui->edFiltrar3, &QLineEdit::textChanged, this, &TfrmInicial::edFiltrar3Change);
    connectHandler(ui->edFiltrar4, &QLineEdit::textChanged, this, &TfrmInicial::edFiltrar4Change);
    connectHandler(ui->edFiltrar6, &QLineEdit::textChanged, this, &TfrmInicial::edFiltrar6Change);
    connectHandler(ui->edFiltrar7, &QLineEdit::textChanged, this, &TfrmInicial::edFiltrar7Change);
    connectHandler(ui->edFiltrar8, &QLineEdit::textChanged, this, &TfrmInicial::edFiltrar8Change);
    // Enter in a list's filter, as in the data tab's, applies the data tab's filter.
    for (QLineEdit *filtro : {ui->edFiltrar3, ui->edFiltrar4, ui->edFiltrar6, ui->edFiltrar7, ui->edFiltrar8})
        connectHandler(filtro, &QLineEdit::returnPressed, this, [this] { ui->btAplicaFiltro->click(); });

    // Refresh buttons.
    connectHandler(ui->btAtualizaVisoes, &QToolButton::clicked, this, &TfrmInicial::btAtualizaVisoesClick);
    connectHandler(ui->btAtualizaRotinas, &QToolButton::clicked, this, &TfrmInicial::btAtualizaRotinasClick);
    connectHandler(ui->btAtualizarGatilhos, &QToolButton::clicked, this, &TfrmInicial::btAtualizarGatilhosClick);
    connectHandler(ui->btAtualizarEventos, &QToolButton::clicked, this, &TfrmInicial::btAtualizarEventosClick);
    connectHandler(ui->btAtualizarUsuarios, &QToolButton::clicked, this, &TfrmInicial::btAtualizarUsuariosClick);

    // Pages whose tool bars are laid out anew when they come to the front.
    connectHandler(ui->PageControl1, &QTabWidget::currentChanged, this, [this] {
        // Only these three pages need their tool bars laid out again. Other pages are ignored.
        QWidget *pagina = ui->PageControl1->currentWidget();
        if (pagina == ui->AbaRotinas)
            AbaRotinasShow();
        else if (pagina == ui->AbaEventos)
            AbaEventosShow();
        else if (pagina == ui->AbaUsuarios)
            AbaUsuariosShow();
    });
}

// --- filters -------------------------------------------------------------------------------

void TfrmInicial::filtraPorPrefixo(db::Dataset *lista, const QString &campo, const QString &prefixo,
                                   DataChangeLink *selecao)
{
    // Compares storage rows rather than positions, because the position shifts as rows are hidden.
    // For example, with storage row 5 current at position 5, a filter that hides three earlier
    // rows moves recNo to 2 while the storage row stays 5, so the properties are not reloaded.
    const int antes = lista->storageRowOf(lista->recNo());
    // Without a link, ligado is false, so the call at the end is never reached with a null
    // pointer.
    const bool ligado = selecao && selecao->ligado;
    // Keeps every intermediate row change made while filtering from loading properties.
    if (selecao)
        selecao->ligado = false;
    // If setPrefixFilter throws, the guard puts the link's flag back as it was.
    auto religa = qScopeGuard([&] {
        if (selecao)
            selecao->ligado = ligado;
    });
    setPrefixFilter(*lista, campo, prefixo);
    // The guard is dismissed and the flag set by hand, because it must be restored before executa
    // runs, not at scope exit.
    religa.dismiss();
    if (selecao)
        selecao->ligado = ligado;
    // The selection handler runs only when the current object changed.
    if (ligado && lista->storageRowOf(lista->recNo()) != antes)
        selecao->executa();
}

void TfrmInicial::edFiltrar3Change()
{
    // A filter typed while its list is closed changes nothing, and its text stays in the box.
    if (mRotinas->active())
        filtraPorPrefixo(mRotinas, QStringLiteral("nome"), ui->edFiltrar3->text(), &m_dsRotinas);
}

void TfrmInicial::edFiltrar4Change()
{
    if (mVisoes->active())
        filtraPorPrefixo(mVisoes, QStringLiteral("nome_tabela"), ui->edFiltrar4->text(), &m_dsVisoes);
}

void TfrmInicial::edFiltrar6Change()
{
    if (mGatilhos->active())
        filtraPorPrefixo(mGatilhos, QStringLiteral("nome"), ui->edFiltrar6->text(), &m_dsGatilhos);
}

void TfrmInicial::edFiltrar7Change()
{
    if (mEventos->active())
        filtraPorPrefixo(mEventos, QStringLiteral("nome"), ui->edFiltrar7->text(), &m_dsEventos);
}

void TfrmInicial::edFiltrar8Change()
{
    if (mUsuarios->active())
        filtraPorPrefixo(mUsuarios, QStringLiteral("nome"), ui->edFiltrar8->text(), nullptr);
}

// --- selection loads properties --------------------------------------------------------------

void TfrmInicial::carregaPropriedades(const std::function<void()> &carga)
{
    // Only db::SqlException is caught and shown. Other exceptions leave through the caller.
    WaitCursor cursor;
    try {
        carga();
    } catch (const db::SqlException &e) {
        // The cursor is restored before the error box so the dialog does not show the wait cursor.
        cursor.restore();
        restoreDefaultCursor();
        showError(failureText("nao_possivel_acao_sql", e.message()));
    }
}

void TfrmInicial::dsVisoesDataChange()
{
    if (!painelVisivel(ui->pgVisoesProp))
        return;
    // Fields and DDL load under one wait cursor; if the fields fail, the DDL is not read.
    carregaPropriedades([this] {
        AtualizaCamposVisao();
        AtualizaDDLView();
    });
}

void TfrmInicial::dsRotinasDataChange()
{
    // Routines, triggers and events load their DDL directly, without the wait cursor or the error
    // box of carregaPropriedades.
    if (painelVisivel(ui->PainelDDLRotinas))
        AtualizaDDLRotina();
}

void TfrmInicial::dsGatilhosDataChange()
{
    if (painelVisivel(ui->PainelDDLGatilhos))
        AtualizaDDLGatilho();
}

void TfrmInicial::dsEventosDataChange()
{
    if (painelVisivel(ui->PainelDDLEventos))
        AtualizaDDLEvento();
}

// --- refresh buttons -------------------------------------------------------------------------

void TfrmInicial::recarregaLista(db::Dataset *lista, QWidget *controles, DataChangeLink &selecao,
                                 const std::function<void()> &carga, bool restauraLinha)
{
    // Saves the current row and the grid's enabled state. The grid and the link are switched off
    // during the load, and the guard restores both even when the load throws.
    WaitCursor cursor;
    const int linha = lista->recNo();
    const bool habilitado = controles->isEnabled();
    controles->setEnabled(false);
    selecao.ligado = false;
    const auto fim = qScopeGuard([&] {
        // The guard always sets ligado to true, whatever it was before the call.
        selecao.ligado = true;
        controles->setEnabled(habilitado);
    });
    try {
        carga();
        // The old row index is clamped to the new last row. For example, if row 7 was current and
        // the reload brings back 5 rows, row 4 becomes current.
        if (restauraLinha && !lista->isEmpty())
            lista->setRecNo(qMin(linha, lista->rowCount() - 1));
        // The link is switched on before executa so the handler runs once, for the final row.
        selecao.ligado = true;
        // The properties of the row the list now stands on, once (while their panel is shown).
        selecao.executa();
    } catch (const db::SqlException &e) {
        cursor.restore();
        restoreDefaultCursor();
        showError(failureText("nao_possivel_acao_sql", e.message()));
    }
    // Repaints after the load, whether it succeeded or failed.
    paintPendingEvents();
}

void TfrmInicial::recarregaNaLinhaTrabalhada(db::Dataset *lista, const QStringList &campos,
                                             const std::function<void()> &carga, const QStringList &salva)
{
    // Takes the keys of every row before the reload so the row worked on can be found in the new
    // list.
    const QStringList antes = rowKeys(*lista, campos);
    const int linha = lista->recNo();
    // Out of range, as with recNo -1 or an empty list, the key is empty.
    const QString chave = linha >= 0 && linha < antes.size() ? antes.at(linha) : QString();
    carga();
    const int trabalhada =
        rowWorkedOn(antes, rowKeys(*lista, campos), chave, linha, salva.isEmpty() ? QString() : rowKey(salva));
    // A negative result leaves the list on whatever row the reload left it.
    if (trabalhada >= 0)
        lista->setRecNo(trabalhada);
}

void TfrmInicial::btAtualizaVisoesClick()
{
    // The views are choices of the data tab too: the reload starts it afresh.
    if (!PodeReabrirDados())
        return;
    // Only the views restore their old row index after a reload. The other lists keep the row the
    // reload left.
    recarregaLista(
        mVisoes, ui->GridVisoes, m_dsVisoes, [this] {
            AtualizaVisoes();
            // The data tab is restarted inside the same load, so an SQL error in either step is
            // reported once.
            ReiniciaAbaDados();
        },
        true);
}

void TfrmInicial::btAtualizaRotinasClick()
{
    recarregaLista(
        mRotinas, ui->GridRotinas, m_dsRotinas, [this] { AtualizaRotinas(); }, false);
}

void TfrmInicial::btAtualizarGatilhosClick()
{
    recarregaLista(
        mGatilhos, ui->GridGatilhos, m_dsGatilhos, [this] { AtualizaGatilhos(); }, false);
}

void TfrmInicial::btAtualizarEventosClick()
{
    recarregaLista(
        mEventos, ui->GridEventos, m_dsEventos, [this] { AtualizaEventos(); }, false);
}

void TfrmInicial::btAtualizarUsuariosClick()
{
    // Users reload without disabling the grid, without a selection link and without catching SQL
    // errors here.
    WaitCursor cursor;
    AtualizaUsuarios();
}

// --- menu button and page shows ------------------------------------------------------------

void TfrmInicial::AbaRotinasShow()
{
    // Hiding and showing the tool bar again forces it to be laid out anew at the page's current
    // size.
    ui->ToolBar10->hide();
    ui->ToolBar10->show();
}

void TfrmInicial::AbaEventosShow()
{
    ui->ToolBar17->hide();
    ui->ToolBar17->show();
}

void TfrmInicial::AbaUsuariosShow()
{
    ui->ToolBar18->hide();
    ui->ToolBar18->show();
}
