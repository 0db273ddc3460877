// The tables list of the current database and the property lists of a table: their grids
// (clicks, multi-selection, double click, right click, row pictures), the prefix filter, the
// refresh button and the selection handler that loads the current table's properties while
// their panel is shown.
#include "mainwindow/uPrincipal.h"

#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/ScreenCursor.h"
#include "core/YesNoCheckDelegate.h"
#include "core/uDados.h"
#include "db/SqlException.h"
#include "mainwindow/DataTab.h"
#include "mainwindow/DatabaseListDelegate.h"
#include "mainwindow/ListReloads.h"
#include "mainwindow/ObjectGrid.h"
#include "mainwindow/RowIconDelegate.h"
#include "mainwindow/RowIcons.h"
#include "mainwindow/uPrincipal_ui.h"
#include "sql/NameLists.h"

#include <Qsci/qsciscintilla.h>

#include <QHeaderView>
#include <QScopeGuard>
#include <QTabBar>

namespace {

RowIconDelegate::Picture fixedPicture(RowIcon icon)
{
    return [icon](const db::Dataset &, int) { return rowIcon(icon); };
}

QString rowText(const db::Dataset &data, int row, const char *field)
{
    const int column = data.fieldIndex(QLatin1String(field));
    return column < 0 ? QString() : data.text(row, column);
}

// Shown means not hidden by its own show/hide button: a panel on a page that is not in front
// still counts as shown, so its content is current when the page comes to the front.
bool painelVisivel(const QWidget *painel)
{
    return painel && !painel->isHidden();
}

} // namespace

// --- wiring --------------------------------------------------------------------------------

ObjectGrid *TfrmInicial::novaGradeObjetos(QTableView *grade, db::Dataset *lista, QStringList colunas,
                                          RowIconDelegate::Picture figura, bool somenteComLinhas)
{
    auto *objetos = new ObjectGrid(grade, lista, this);
    auto *desenho = new RowIconDelegate(lista, std::move(colunas), std::move(figura), grade);
    desenho->somenteComLinhas = somenteComLinhas;
    grade->setItemDelegate(desenho);
    m_gradesObjetos.insert(grade, objetos);
    return objetos;
}

ObjectGrid *TfrmInicial::gradeObjetos(QTableView *grade) const
{
    return m_gradesObjetos.value(grade);
}

void TfrmInicial::ConectaListas()
{
    if (!mIndices)
        mIndices = new db::Dataset(this);

    // Tables (the other object lists are their pages').
    ObjectGrid *g = novaGradeObjetos(ui->GridTabelas, mTabelas, {"nome_tabela"}, fixedPicture(RowIcon::Tabela), true);
    g->aoDuploClique = [this] { MenuItem41->trigger(); };
    g->selecao = &m_dsTabelas;

    // The table's fields, keys, foreign keys, indexes and validators.
    g = novaGradeObjetos(
        ui->GridCamposTabela, mCampos, {"nome_campo", "name"},
        [](const db::Dataset &campos, int linha) {
            const QString chave = rowText(campos, linha, "chave");
            return rowIcon(chave == QLatin1String("PRI") || chave == QLatin1String("PRIMARY KEY")
                               ? RowIcon::ChavePrimaria
                               : RowIcon::Campo);
        },
        true);
    g->aoDuploClique = [this] { ui->btEditarCampo->click(); };
    g = novaGradeObjetos(
        ui->GridChaves, mChaves, {"nome"},
        [](const db::Dataset &chaves, int linha) {
            if (rowText(chaves, linha, "nome") == QLatin1String("PRIMARY"))
                return rowIcon(RowIcon::ChavePrimaria);
            const int unico = chaves.fieldIndex(QStringLiteral("indice_unico"));
            const bool eUnico = unico >= 0 && chaves.value(linha, unico).toBool();
            return rowIcon(eUnico ? RowIcon::ChaveUnica : RowIcon::ChaveIndice);
        },
        true);
    g->aoDuploClique = [this] { ui->btEditarChave->click(); };
    g = novaGradeObjetos(ui->GridChavesEstr, mChavesEstr, {"nome"}, fixedPicture(RowIcon::ChaveEstrangeira), true);
    g->aoDuploClique = [this] { ui->btEditarRelac->click(); };
    novaGradeObjetos(ui->GridIndices, mIndices, {"nome"}, fixedPicture(RowIcon::Indice), true);
    novaGradeObjetos(ui->GridValidadores, mValidadores, {"nome"}, fixedPicture(RowIcon::Validador), true);
    // The nullable column of the table's fields shows check boxes on the servers that say YES / NO.
    connectHandler(mCampos, &db::Dataset::fieldLayoutChanged, this, &TfrmInicial::configuraColunaNulo);
    connectHandler(mCampos, &db::Dataset::wasReset, this, &TfrmInicial::configuraColunaNulo);

    // Selection handlers.
    m_dsTabelas.handler = [this] { dsTabelasDataChange(); };
    connectHandler(mTabelas, &db::Dataset::currentRowChanged, this, [this] { m_dsTabelas.notifica(); });

    // Filters.
    connectHandler(ui->edFiltrar5, &QLineEdit::textChanged, this, &TfrmInicial::edFiltrar5Change);
    // Enter in a list's filter, as in the data tab's, applies the data tab's filter.
    connectHandler(ui->edFiltrar5, &QLineEdit::returnPressed, this, [this] { dataTab()->applySearch(); });

    // Refresh buttons.
    connectHandler(ui->btAtualizaTabelas, &QToolButton::clicked, this, &TfrmInicial::btAtualizaTabelasClick);

    // The tables popup, under the menu button and on a right click.
    connectHandler(ui->btMenuTabelas, &QToolButton::clicked, this, &TfrmInicial::btMenuTabelasClick);
    ui->GridTabelas->setContextMenuPolicy(Qt::CustomContextMenu);
    connectHandler(ui->GridTabelas, &QWidget::customContextMenuRequested, this, [this](const QPoint &posicao) {
        PopupTabelas->popup(ui->GridTabelas->viewport()->mapToGlobal(posicao));
    });
}

void TfrmInicial::configuraColunaNulo()
{
    QTableView *grade = ui->GridCamposTabela;
    auto *modelo = qobject_cast<db::DatasetModel *>(grade->model());
    if (!modelo)
        return;
    for (int coluna = 0; coluna < modelo->columnCount(); ++coluna)
        if (qobject_cast<YesNoCheckDelegate *>(grade->itemDelegateForColumn(coluna)))
            grade->setItemDelegateForColumn(coluna, nullptr);
    const bool familia = TipoBanco == QLatin1String("mysql") || TipoBanco == QLatin1String("postgresql");
    if (!familia || mCampos->isEmpty())
        return;
    const int coluna = modelo->columnOfField(mCampos->fieldIndex(QStringLiteral("aceita_nulo")));
    if (coluna < 0)
        return;
    if (!m_colunaNulo)
        m_colunaNulo = new YesNoCheckDelegate(grade);
    grade->setItemDelegateForColumn(coluna, m_colunaNulo);
}

// --- filters -------------------------------------------------------------------------------

void TfrmInicial::filtraPorPrefixo(db::Dataset *lista, const QString &campo, const QString &prefixo,
                                   DataChangeLink *selecao)
{
    filterByPrefix(lista, campo, prefixo, selecao);
}

void TfrmInicial::edFiltrar5Change()
{
    // Also on a closed list, which keeps the filter for its next reading.
    filtraPorPrefixo(mTabelas, QStringLiteral("nome_tabela"), ui->edFiltrar5->text(), &m_dsTabelas);
}

// --- selection loads properties --------------------------------------------------------------

void TfrmInicial::carregaPropriedades(const std::function<void()> &carga)
{
    loadProperties(carga);
}

void TfrmInicial::dsTabelasDataChange()
{
    if (!painelVisivel(ui->pgcPropTabela))
        return;
    carregaPropriedades([this] {
        AtualizaCamposTabela();
        AtualizaChavesTabela();
        AtualizaChavesEstrangeirasTabela();
        if (TipoBanco != QLatin1String("mysql"))
            AtualizaValidadores();
        AtualizaDDLTabela();
        ConfGridsTabela();
    });
}

// --- refresh buttons -------------------------------------------------------------------------

void TfrmInicial::recarregaLista(db::Dataset *lista, QWidget *controles, DataChangeLink &selecao,
                                 const std::function<void()> &carga, bool restauraLinha)
{
    reloadList(lista, controles, selecao, carga, restauraLinha);
}

void TfrmInicial::recarregaNaLinhaTrabalhada(db::Dataset *lista, const QStringList &campos,
                                             const std::function<void()> &carga, const QStringList &salva)
{
    reloadOnRowWorkedOn(lista, campos, carga, salva);
}

void TfrmInicial::btAtualizaTabelasClick()
{
    if (!dataTab()->mayReset())
        return;
    recarregaLista(
        mTabelas, ui->GridTabelas, m_dsTabelas, [this] {
            AtualizaTabelas();
            dataTab()->reset();
        },
        true);
}

// --- menu button ------------------------------------------------------------

void TfrmInicial::btMenuTabelasClick()
{
    PopupTabelas->popup(ui->btMenuTabelas->mapToGlobal(QPoint(0, ui->btMenuTabelas->height())));
}
