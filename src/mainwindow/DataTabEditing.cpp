// The data tab's editing: inserting, editing, posting and cancelling rows, deleting one or
// several selected rows, the cache of changes with commit (one transaction, all or nothing)
// and rollback, the question before pending changes would be lost, the enabling of the tab's
// tools by the state of the data, the memo and picture side panels, copying and pasting cell
// values, setting a cell to NULL, and the "..." button of memo and blob cells.
#include "mainwindow/DataTab.h"

#include "core/DataGridDelegate.h"
#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/ScreenCursor.h"
#include "core/ServerWait.h"
#include "core/uDados.h"
#include "db/DatasetModel.h"
#include "db/Query.h"
#include "db/SqlException.h"
#include "desktop/Desktop.h"
#include "ui_DataTab.h"
#include "sqleditor/DataCellEditing.h"
#include "sqleditor/EditorGlyphs.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScopeGuard>

namespace {

bool editando(const db::Dataset *dados)
{
    return dados->state() == db::Dataset::State::Edit || dados->state() == db::Dataset::State::Insert;
}

} // namespace

// --- wiring --------------------------------------------------------------------------------

void DataTab::ConectaEdicaoDados()
{
    QTableView *grade = ui->GridDados;
    tbDados->setCachedUpdates(true);

    const std::pair<QToolButton *, EditorGlyph> figuras[] = {
        {ui->btNovoGridDados, EditorGlyph::Insert},
        {ui->btEditarGridDados, EditorGlyph::Edit},
        {ui->btSalvarGridDados, EditorGlyph::Post},
        {ui->btCancelarGridDados, EditorGlyph::Cancel},
        {ui->btExcluirGridDados, EditorGlyph::Delete},
        {ui->btCommitGridDados, EditorGlyph::Commit},
        {ui->btRollbackGridDados, EditorGlyph::Rollback},
        {ui->btCampoImagem, EditorGlyph::Picture},
        {ui->btCampoMemo, EditorGlyph::Memo},
        {ui->btImprimirDados, EditorGlyph::Print},
        {ui->btNavPrimeiro, EditorGlyph::First},
        {ui->btNavAnterior, EditorGlyph::Prior},
        {ui->btNavProximo, EditorGlyph::Next},
        {ui->btNavUltimo, EditorGlyph::Last},
        {ui->btNavInserir, EditorGlyph::Insert},
        {ui->btNavExcluir, EditorGlyph::Delete},
        {ui->btNavEditar, EditorGlyph::Edit},
        {ui->btNavGravar, EditorGlyph::Post},
        {ui->btNavCancelar, EditorGlyph::Cancel},
        {ui->btNavAtualizar, EditorGlyph::Refresh},
    };
    for (const auto &[botao, figura] : figuras) {
        botao->setIcon(editorGlyph(figura));
        botao->setText(QString());
    }
    ui->btExportarDados->setIcon(editorGlyph(EditorGlyph::Save));
    ui->Panel11->hide();
    ui->mmCampoMemo->hide();
    ui->PainelImagem->hide();
    MenuItem111->setCheckable(true);
    MenuItem112->setCheckable(true);

    struct Comando {
        QToolButton *botao;
        QAction *item;
        void (DataTab::*acao)();
    };
    const Comando comandos[] = {
        {ui->btNovoGridDados, MenuItem30, &DataTab::btNovoGridDadosClick},
        {ui->btEditarGridDados, MenuItem85, &DataTab::btEditarGridDadosClick},
        {ui->btSalvarGridDados, MenuItem84, &DataTab::btSalvarGridDadosClick},
        {ui->btCancelarGridDados, MenuItem88, &DataTab::btCancelarGridDadosClick},
        {ui->btExcluirGridDados, MenuItem108, &DataTab::btExcluirGridDadosClick},
        {ui->btRollbackGridDados, MenuItem113, &DataTab::btRollbackGridDadosClick},
        {ui->btCampoImagem, MenuItem111, &DataTab::btCampoImagemClick},
        {ui->btCampoMemo, MenuItem112, &DataTab::btCampoMemoClick},
        {ui->btNavInserir, nullptr, &DataTab::btNovoGridDadosClick},
        {ui->btNavExcluir, nullptr, &DataTab::btExcluirGridDadosClick},
        {ui->btNavEditar, nullptr, &DataTab::btEditarGridDadosClick},
        {ui->btNavGravar, nullptr, &DataTab::btSalvarGridDadosClick},
        {ui->btNavCancelar, nullptr, &DataTab::btCancelarGridDadosClick},
        {ui->btNavAtualizar, nullptr, &DataTab::btAtualizaGridDadosClick},
        {nullptr, MenuItem29, &DataTab::MenuItem29Click},
        {nullptr, MenuItem210, &DataTab::MenuItem210Click},
        {nullptr, MenuItem211, &DataTab::MenuItem211Click},
    };
    for (const Comando &comando : comandos) {
        if (comando.botao)
            connectHandler(comando.botao, &QToolButton::clicked, this, comando.acao);
        if (comando.item)
            connectHandler(comando.item, &QAction::triggered, this, comando.acao);
    }
    connectHandler(ui->btCommitGridDados, &QToolButton::clicked, this, [this] { btCommitGridDadosClick(); });
    connectHandler(MenuItem87, &QAction::triggered, this, [this] { btCommitGridDadosClick(); });

    // The step as a plain function: a call through a member-function pointer here trips the
    // sanitizers' alignment check.
    const auto navega = [this](void (*passo)(db::Dataset &)) {
        return [this, passo] {
            if (!tbDados->isOpen())
                return;
            GridDadosCelulas->commitOpenEditor();
            passo(*tbDados);
            const int coluna = qMax(0, ui->GridDados->currentIndex().column());
            if (tbDados->recNo() >= 0)
                ui->GridDados->setCurrentIndex(tbDadosModel->index(tbDados->recNo(), coluna));
        };
    };
    connectHandler(ui->btNavPrimeiro, &QToolButton::clicked, this, navega([](db::Dataset &d) { d.first(); }));
    connectHandler(ui->btNavAnterior, &QToolButton::clicked, this, navega([](db::Dataset &d) { d.prior(); }));
    connectHandler(ui->btNavProximo, &QToolButton::clicked, this, navega([](db::Dataset &d) { d.next(); }));
    connectHandler(ui->btNavUltimo, &QToolButton::clicked, this, navega([](db::Dataset &d) { d.last(); }));

    connectHandler(tbDados, &db::Dataset::stateChanged, this, &DataTab::dsDadosStateChange);
    connectHandler(tbDados, &db::Dataset::rowsRemoved, this, &DataTab::dsDadosStateChange);
    connectHandler(tbDados, &db::Dataset::wasReset, this, [this] {
        if (!tbDados->isOpen())
            tbDadosAfterClose();
        dsDadosStateChange();
    });
    connectHandler(tbDados, &db::Dataset::currentRowChanged, this, &DataTab::dsDadosDataChange);
    connectHandler(grade->selectionModel(), &QItemSelectionModel::currentChanged, this,
                   [this](const QModelIndex &atual, const QModelIndex &anterior) {
                       if (atual.isValid() && !editando(tbDados) && atual.row() != tbDados->recNo())
                           tbDados->setRecNo(atual.row());
                       if (atual.column() != anterior.column())
                           GridDadosColEnter();
                   });
    connectHandler(grade, &QAbstractItemView::clicked, this, [this](const QModelIndex &celula) {
        GridDadosCellClick(celula, QApplication::keyboardModifiers());
    });
    // A blob cell is not edited in place: a double click opens its file dialog.
    connectHandler(grade, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &celula) {
        const int campo = tbDadosModel->fieldOfColumn(celula.column());
        if (campo >= 0 && tbDados->field(campo).isBlob())
            GridDadosEditButtonClick();
    });
    dsDadosStateChange();
}

// --- rows ----------------------------------------------------------------------------------

void DataTab::btNovoGridDadosClick()
{
    if (!tbDados->isOpen())
        return;
    GridDadosCelulas->commitOpenEditor();
    tbDados->insert();
    const int coluna = qMax(0, ui->GridDados->currentIndex().column());
    ui->GridDados->setCurrentIndex(tbDadosModel->index(tbDados->recNo(), coluna));
    ui->GridDados->setFocus();
}

void DataTab::btEditarGridDadosClick()
{
    if (!tbDados->isOpen() || tbDados->isEmpty())
        return;
    GridDadosCelulas->commitOpenEditor();
    tbDados->edit();
    ui->GridDados->setFocus();
}

void DataTab::btSalvarGridDadosClick()
{
    if (!tbDados->isOpen())
        return;
    GridDadosCelulas->commitOpenEditor();
    if (!editando(tbDados))
        return;
    tbDados->post();
    tbDadosAfterPost();
}

void DataTab::btCancelarGridDadosClick()
{
    GridDadosCelulas->discardOpenEditor();
    if (tbDados->isOpen())
        tbDados->cancel();
}

void DataTab::tbDadosAfterPost()
{
    const bool pendentes = tbDados->updatesPending();
    for (QWidget *botao : {ui->btCommitGridDados, ui->btRollbackGridDados})
        botao->setEnabled(pendentes);
    MenuItem87->setEnabled(pendentes);
    MenuItem113->setEnabled(pendentes);
}

void DataTab::tbDadosAfterDelete()
{
    tbDadosAfterPost();
}

bool DataTab::GridDadosMultiSelecao() const
{
    return ui->GridDados->selectionMode() == QAbstractItemView::MultiSelection;
}

void DataTab::ligaMultiSelecaoDados(bool ligada)
{
    QTableView *grade = ui->GridDados;
    if (ligada == GridDadosMultiSelecao())
        return;
    const QModelIndex atual = grade->currentIndex();
    grade->clearSelection();
    grade->setSelectionMode(ligada ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    grade->setSelectionBehavior(ligada ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    if (!ligada && atual.isValid())
        grade->selectionModel()->setCurrentIndex(atual, QItemSelectionModel::ClearAndSelect);
}

QList<int> DataTab::linhasSelecionadasDados() const
{
    QList<int> linhas;
    if (!GridDadosMultiSelecao())
        return linhas;
    for (const QItemSelectionRange &faixa : ui->GridDados->selectionModel()->selection())
        for (int linha = faixa.top(); linha <= faixa.bottom(); ++linha)
            if (!linhas.contains(linha))
                linhas.append(linha);
    return linhas;
}

void DataTab::btExcluirGridDadosClick()
{
    if (!tbDados->isOpen() || tbDados->isEmpty())
        return;
    GridDadosCelulas->commitOpenEditor();
    const QList<int> selecionadas = linhasSelecionadasDados();
    // 1.
    const QString pergunta = !selecionadas.isEmpty()
                                 ? Idioma->value("excluir") + QLatin1Char(' ') + QString::number(selecionadas.size())
                                       + QLatin1Char(' ') + Idioma->value("regs_select") + QLatin1Char('?')
                                 : Idioma->value("excluir_reg_select");
    if (!askYesNo(pergunta))
        return;
    // 2. Rows by their storage number: deleting one moves the rows after it. A row being edited
    // goes with the current row, or is kept (posted) while other rows are deleted.
    if (editando(tbDados) && !selecionadas.isEmpty())
        tbDados->post();
    QList<int> guardadas;
    for (const int linha : selecionadas)
        guardadas.append(tbDados->storageRowOf(linha));
    {
        const QSignalBlocker congelada(ui->GridDados->selectionModel());
        if (guardadas.isEmpty()) {
            tbDados->deleteCurrent();
        } else {
            for (const int guardada : guardadas) {
                for (int linha = 0; linha < tbDados->rowCount(); ++linha) {
                    if (tbDados->storageRowOf(linha) != guardada)
                        continue;
                    tbDados->setRecNo(linha);
                    tbDados->deleteCurrent();
                    break;
                }
            }
        }
    }
    ligaMultiSelecaoDados(false);
    tbDadosAfterDelete();
    dsDadosStateChange();
}

// --- the cache -----------------------------------------------------------------------------

bool DataTab::btCommitGridDadosClick()
{
    if (!tbDados->isOpen() || !Conexao->connected())
        return false;
    try {
        GridDadosCelulas->commitOpenEditor();
        WaitCursor ampulheta;
        // One transaction for every change; on failure or a cancel every change stays pending.
        // The connection is used as it is: a reconnect would end the session's other work.
        tbDados->applyUpdates(ServerWait::stepOn(*Conexao));
    } catch (const db::SqlException &) {
        const QString mensagem = currentFailureMessage();
        restoreDefaultCursor();
        showError(failureText(QStringLiteral("erro_acesso_dados"), mensagem));
        dsDadosStateChange();
        return false;
    }
    ui->LabelLT->setText(Idioma->value("total_de_reg"));
    contaRegistrosDados();
    for (QWidget *botao : {ui->btCommitGridDados, ui->btRollbackGridDados})
        botao->setEnabled(false);
    dsDadosStateChange();
    return true;
}

void DataTab::btRollbackGridDadosClick()
{
    if (!tbDados->isOpen() || !Conexao->connected())
        return;
    GridDadosCelulas->discardOpenEditor();
    tbDados->cancelUpdates();
    for (QWidget *botao : {ui->btCommitGridDados, ui->btRollbackGridDados})
        botao->setEnabled(false);
    dsDadosStateChange();
}

bool DataTab::mayReset()
{
    // Text still in a cell editor is a pending edit too. A value its field refuses is shown, and
    // the action waits for the user to put it right.
    try {
        GridDadosCelulas->commitOpenEditor();
    } catch (const db::SqlException &) {
        showError(failureText(QStringLiteral("erro_acesso_dados"), currentFailureMessage()));
        return false;
    }
    if (!tbDados->isOpen() || (!editando(tbDados) && !tbDados->updatesPending()))
        return true;
    switch (askYesNoCancel(Idioma->value("dados_pendentes"))) {
    case desktop::Answer::Yes:
        btSalvarGridDadosClick();
        return btCommitGridDadosClick();
    case desktop::Answer::No:
        tbDados->cancelUpdates();
        for (QWidget *botao : {ui->btCommitGridDados, ui->btRollbackGridDados})
            botao->setEnabled(false);
        dsDadosStateChange();
        return true;
    default:
        return false;
    }
}

// --- enabling ------------------------------------------------------------------------------

void DataTab::dsDadosStateChange()
{
    const bool edicao = editando(tbDados);
    for (QWidget *controle : {static_cast<QWidget *>(ui->btSalvarGridDados), static_cast<QWidget *>(ui->btCancelarGridDados),
                              static_cast<QWidget *>(ui->btNavGravar), static_cast<QWidget *>(ui->btNavCancelar)})
        controle->setEnabled(edicao);
    MenuItem84->setEnabled(edicao);
    MenuItem88->setEnabled(edicao);

    // The table chooser, paging, search, order, export and print wait for the row.
    const QList<QWidget *> navegacao = {ui->btNavPrimeiro, ui->btNavAnterior, ui->btNavProximo, ui->btNavUltimo,
                                        ui->btNavInserir, ui->btNavExcluir, ui->btNavEditar, ui->btNavAtualizar,
                                        ui->btAtualizaGridDados, ui->btNovoGridDados, ui->btEditarGridDados,
                                        ui->btExcluirGridDados, ui->btOrdemAsc, ui->btOrdemDesc,
                                        ui->btCorAternaLinha, ui->btExportarDados, ui->btImprimirDados,
                                        ui->btAplicaFiltro, ui->btRemoveFiltro, ui->edFiltrar, ui->Panel19,
                                        ui->PainelPaginacao};
    for (QWidget *controle : navegacao)
        controle->setEnabled(!edicao);
    for (QAction *item : {MenuItem209, MenuItem30, MenuItem85, MenuItem108, MenuItem115, MenuItem116, MenuItem207,
                          MenuItem208})
        item->setEnabled(!edicao);
    if (edicao) {
        for (QWidget *botao : {ui->btCommitGridDados, ui->btRollbackGridDados})
            botao->setEnabled(false);
        MenuItem87->setEnabled(false);
        MenuItem113->setEnabled(false);
        return;
    }
    const bool pendentes = tbDados->isOpen() && tbDados->updatesPending();
    if (pendentes || !tbDados->isOpen()) {
        for (QWidget *botao : {ui->btCommitGridDados, ui->btRollbackGridDados})
            botao->setEnabled(pendentes);
    }
    MenuItem87->setEnabled(ui->btCommitGridDados->isEnabled());
    MenuItem113->setEnabled(ui->btRollbackGridDados->isEnabled());
    if (!tbDados->isOpen() || tbDados->isEmpty()) {
        for (QWidget *botao : {static_cast<QWidget *>(ui->btEditarGridDados), static_cast<QWidget *>(ui->btExcluirGridDados),
                               static_cast<QWidget *>(ui->btNavEditar), static_cast<QWidget *>(ui->btNavExcluir)})
            botao->setEnabled(false);
        MenuItem85->setEnabled(false);
        MenuItem108->setEnabled(false);
    }
}

// --- side panels ---------------------------------------------------------------------------

int DataTab::campoSelecionadoDados() const
{
    const QModelIndex atual = ui->GridDados->currentIndex();
    return atual.isValid() ? tbDadosModel->fieldOfColumn(atual.column()) : -1;
}

void DataTab::dsDadosDataChange()
{
    GridDadosColEnter();
}

void DataTab::GridDadosColEnter()
{
    if (!GridDadosColEnterLigado || !tbDados->isOpen() || editando(tbDados))
        return;
    // 1.
    ui->imgCampoImagem->clear();
    ui->mmCampoMemo->clear();
    const int campo = campoSelecionadoDados();
    const int linha = tbDados->recNo();
    if (campo < 0 || linha < 0)
        return;
    // 2.
    if (tbDados->field(campo).isMemo()) {
        ui->mmCampoMemo->setPlainText(tbDados->text(linha, campo));
        return;
    }
    // 3. A blob that holds no picture leaves the panel empty.
    if (tbDados->field(campo).isBlob()) {
        QPixmap imagem;
        if (!imagem.loadFromData(tbDados->rawValue(linha, campo)))
            return;
        // Stretched to the panel, in proportion (as it is while the panel has no size yet).
        const QSize area = ui->imgCampoImagem->size();
        ui->imgCampoImagem->setPixmap(area.isEmpty()
                                          ? imagem
                                          : imagem.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

void DataTab::alternaPainelLateral(QWidget *painel, QToolButton *botao, QAction *item)
{
    const bool visivel = !painel->isVisibleTo(ui->Panel11);
    painel->setVisible(visivel);
    const bool memo = ui->mmCampoMemo->isVisibleTo(ui->Panel11);
    ui->Panel11->setVisible(memo || ui->PainelImagem->isVisibleTo(ui->Panel11));
    botao->setChecked(visivel);
    // The item of a shown panel is the menu's default (bold) item.
    item->setChecked(visivel);
    QFont negrito = item->font();
    negrito.setBold(visivel);
    item->setFont(negrito);
    // The picture keeps to the left beside the memo, else fills the panel.
    ui->PainelImagem->setMaximumWidth(memo ? 300 : QWIDGETSIZE_MAX);
}

void DataTab::btCampoMemoClick()
{
    alternaPainelLateral(ui->mmCampoMemo, ui->btCampoMemo, MenuItem112);
    GridDadosColEnter();
}

void DataTab::btCampoImagemClick()
{
    alternaPainelLateral(ui->PainelImagem, ui->btCampoImagem, MenuItem111);
    GridDadosColEnter();
}

// --- cells ---------------------------------------------------------------------------------

void DataTab::MenuItem29Click()
{
    const int campo = campoSelecionadoDados();
    if (!tbDados->isOpen() || campo < 0 || tbDados->recNo() < 0)
        return;
    desktop::seam().setClipboardText(tbDados->text(tbDados->recNo(), campo));
}

bool DataTab::campoGravavelDados(int campo)
{
    GridDadosCelulas->commitOpenEditor();
    return campoAceitaValor(*tbDados, campo);
}

void DataTab::MenuItem210Click()
{
    const int campo = campoSelecionadoDados();
    if (!tbDados->isOpen() || campo < 0 || !campoGravavelDados(campo))
        return;
    tbDados->edit();
    // A text the field cannot take throws; the row stays in edit.
    tbDados->setFieldValue(campo, desktop::seam().clipboardText());
}

void DataTab::MenuItem211Click()
{
    const int campo = campoSelecionadoDados();
    if (!tbDados->isOpen() || campo < 0 || !campoGravavelDados(campo))
        return;
    tbDados->edit();
    tbDados->setFieldValue(campo, QVariant());
}

void DataTab::GridDadosEditButtonClick()
{
    const int campo = campoSelecionadoDados();
    if (!tbDados->isOpen() || campo < 0 || tbDados->recNo() < 0 || !campoGravavelDados(campo))
        return;
    const db::FieldDef &definicao = tbDados->field(campo);
    if (definicao.isMemo()) {
        tbDados->edit();
        editaCelulaMemo(this, *tbDados, campo);
    } else if (definicao.isBlob()) {
        tbDados->edit();
        carregaArquivoCelula(this, *tbDados, campo, Idioma->value("vo_campo_blob"));
    }
}

// --- clicks --------------------------------------------------------------------------------

void DataTab::GridDadosCellClick(const QModelIndex &celula, Qt::KeyboardModifiers teclas)
{
    if (!tbDados->isOpen() || !celula.isValid())
        return;
    teclas &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    const bool soShift = teclas == Qt::ShiftModifier;
    const bool soCtrl = teclas == Qt::ControlModifier;
    QItemSelectionModel *selecao = ui->GridDados->selectionModel();
    // 1.
    if ((soShift || soCtrl) && !GridDadosMultiSelecao()) {
        ligaMultiSelecaoDados(true);
        selecao->select(celula, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // 2. The rows from the clicked one back to the row clicked before (up when this click is
    // below that one, else down), until the row whose first column holds the anchor text.
    const int primeiro = tbDadosModel->fieldOfColumn(0);
    if (soShift && !m_ancoraSelecao.isNull() && primeiro >= 0) {
        const int passo = celula.row() > m_linhaCliqueAnterior ? -1 : 1;
        for (int linha = celula.row(); tbDados->text(linha, primeiro) != m_ancoraSelecao;) {
            linha += passo;
            if (linha < 0 || linha >= tbDados->rowCount())
                break;
            selecao->select(tbDadosModel->index(linha, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // 4. (3: a Ctrl click keeps what the grid made of it.)
    if (!soShift && !soCtrl && GridDadosMultiSelecao())
        ligaMultiSelecaoDados(false);
    // 5.
    m_linhaCliqueAnterior = celula.row();
    m_ancoraSelecao = primeiro >= 0 ? tbDados->text(celula.row(), primeiro) : QString();
}

void DataTab::GridDadosMouseDown(Qt::MouseButton botao, const QPoint &posicao)
{
    if (botao != Qt::RightButton || !tbDados->isOpen() || GridDadosMultiSelecao())
        return;
    const QModelIndex celula = ui->GridDados->indexAt(posicao);
    if (!celula.isValid())
        return;
    const bool edicao = editando(tbDados);
    if (!edicao && celula.row() != tbDados->recNo())
        tbDados->setRecNo(celula.row());
    ui->GridDados->setCurrentIndex(edicao ? tbDadosModel->index(tbDados->recNo(), celula.column()) : celula);
    if (!edicao)
        ui->GridDados->setFocus();
}

void DataTab::tbDadosAfterClose()
{
    if (GridDadosMultiSelecao())
        ligaMultiSelecaoDados(false);
}
