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

void DataTab::connectEditing()
{
    QTableView *grade = ui->rowsGrid;
    m_rows->setCachedUpdates(true);

    const std::pair<QToolButton *, EditorGlyph> figuras[] = {
        {ui->insertRowButton, EditorGlyph::Insert},
        {ui->editRowButton, EditorGlyph::Edit},
        {ui->postRowButton, EditorGlyph::Post},
        {ui->cancelRowButton, EditorGlyph::Cancel},
        {ui->deleteRowsButton, EditorGlyph::Delete},
        {ui->commitButton, EditorGlyph::Commit},
        {ui->rollbackButton, EditorGlyph::Rollback},
        {ui->picturePanelButton, EditorGlyph::Picture},
        {ui->memoPanelButton, EditorGlyph::Memo},
        {ui->printButton, EditorGlyph::Print},
        {ui->navFirstButton, EditorGlyph::First},
        {ui->navPriorButton, EditorGlyph::Prior},
        {ui->navNextButton, EditorGlyph::Next},
        {ui->navLastButton, EditorGlyph::Last},
        {ui->navInsertButton, EditorGlyph::Insert},
        {ui->navDeleteButton, EditorGlyph::Delete},
        {ui->navEditButton, EditorGlyph::Edit},
        {ui->navPostButton, EditorGlyph::Post},
        {ui->navCancelButton, EditorGlyph::Cancel},
        {ui->navRefreshButton, EditorGlyph::Refresh},
    };
    for (const auto &[botao, figura] : figuras) {
        botao->setIcon(editorGlyph(figura));
        botao->setText(QString());
    }
    ui->exportButton->setIcon(editorGlyph(EditorGlyph::Save));
    ui->sidePanels->hide();
    ui->memoView->hide();
    ui->picturePanel->hide();
    picturePanelAction->setCheckable(true);
    memoPanelAction->setCheckable(true);

    struct Comando {
        QToolButton *botao;
        QAction *item;
        void (DataTab::*acao)();
    };
    const Comando comandos[] = {
        {ui->insertRowButton, insertRowAction, &DataTab::onInsertRow},
        {ui->editRowButton, editRowAction, &DataTab::onEditRow},
        {ui->postRowButton, postRowAction, &DataTab::onPostRow},
        {ui->cancelRowButton, cancelRowAction, &DataTab::onCancelRow},
        {ui->deleteRowsButton, deleteRowsAction, &DataTab::onDeleteRows},
        {ui->rollbackButton, rollbackAction, &DataTab::onRollback},
        {ui->picturePanelButton, picturePanelAction, &DataTab::onTogglePicturePanel},
        {ui->memoPanelButton, memoPanelAction, &DataTab::onToggleMemoPanel},
        {ui->navInsertButton, nullptr, &DataTab::onInsertRow},
        {ui->navDeleteButton, nullptr, &DataTab::onDeleteRows},
        {ui->navEditButton, nullptr, &DataTab::onEditRow},
        {ui->navPostButton, nullptr, &DataTab::onPostRow},
        {ui->navCancelButton, nullptr, &DataTab::onCancelRow},
        {ui->navRefreshButton, nullptr, &DataTab::onRefreshRows},
        {nullptr, copyCellAction, &DataTab::copyCell},
        {nullptr, pasteCellAction, &DataTab::pasteIntoCell},
        {nullptr, setCellNullAction, &DataTab::setCellToNull},
    };
    for (const Comando &comando : comandos) {
        if (comando.botao)
            connectHandler(comando.botao, &QToolButton::clicked, this, comando.acao);
        if (comando.item)
            connectHandler(comando.item, &QAction::triggered, this, comando.acao);
    }
    connectHandler(ui->commitButton, &QToolButton::clicked, this, [this] { commitChanges(); });
    connectHandler(commitAction, &QAction::triggered, this, [this] { commitChanges(); });

    // The step as a plain function: a call through a member-function pointer here trips the
    // sanitizers' alignment check.
    const auto navega = [this](void (*passo)(db::Dataset &)) {
        return [this, passo] {
            if (!m_rows->isOpen())
                return;
            m_cells->commitOpenEditor();
            passo(*m_rows);
            const int coluna = qMax(0, ui->rowsGrid->currentIndex().column());
            if (m_rows->recNo() >= 0)
                ui->rowsGrid->setCurrentIndex(m_rowsModel->index(m_rows->recNo(), coluna));
        };
    };
    connectHandler(ui->navFirstButton, &QToolButton::clicked, this, navega([](db::Dataset &d) { d.first(); }));
    connectHandler(ui->navPriorButton, &QToolButton::clicked, this, navega([](db::Dataset &d) { d.prior(); }));
    connectHandler(ui->navNextButton, &QToolButton::clicked, this, navega([](db::Dataset &d) { d.next(); }));
    connectHandler(ui->navLastButton, &QToolButton::clicked, this, navega([](db::Dataset &d) { d.last(); }));

    connectHandler(m_rows, &db::Dataset::stateChanged, this, &DataTab::updateTools);
    connectHandler(m_rows, &db::Dataset::rowsRemoved, this, &DataTab::updateTools);
    connectHandler(m_rows, &db::Dataset::wasReset, this, [this] {
        if (!m_rows->isOpen())
            afterRowsClosed();
        updateTools();
    });
    connectHandler(m_rows, &db::Dataset::currentRowChanged, this, &DataTab::onCurrentRowChanged);
    connectHandler(grade->selectionModel(), &QItemSelectionModel::currentChanged, this,
                   [this](const QModelIndex &atual, const QModelIndex &anterior) {
                       if (atual.isValid() && !editando(m_rows) && atual.row() != m_rows->recNo())
                           m_rows->setRecNo(atual.row());
                       if (atual.column() != anterior.column())
                           updateSidePanels();
                   });
    connectHandler(grade, &QAbstractItemView::clicked, this, [this](const QModelIndex &celula) {
        onCellClicked(celula, QApplication::keyboardModifiers());
    });
    // A blob cell is not edited in place: a double click opens its file dialog.
    connectHandler(grade, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &celula) {
        const int campo = m_rowsModel->fieldOfColumn(celula.column());
        if (campo >= 0 && m_rows->field(campo).isBlob())
            editCellInDialog();
    });
    updateTools();
}

// --- rows ----------------------------------------------------------------------------------

void DataTab::onInsertRow()
{
    if (!m_rows->isOpen())
        return;
    m_cells->commitOpenEditor();
    m_rows->insert();
    const int coluna = qMax(0, ui->rowsGrid->currentIndex().column());
    ui->rowsGrid->setCurrentIndex(m_rowsModel->index(m_rows->recNo(), coluna));
    ui->rowsGrid->setFocus();
}

void DataTab::onEditRow()
{
    if (!m_rows->isOpen() || m_rows->isEmpty())
        return;
    m_cells->commitOpenEditor();
    m_rows->edit();
    ui->rowsGrid->setFocus();
}

void DataTab::onPostRow()
{
    if (!m_rows->isOpen())
        return;
    m_cells->commitOpenEditor();
    if (!editando(m_rows))
        return;
    m_rows->post();
    afterPost();
}

void DataTab::onCancelRow()
{
    m_cells->discardOpenEditor();
    if (m_rows->isOpen())
        m_rows->cancel();
}

void DataTab::afterPost()
{
    const bool pendentes = m_rows->updatesPending();
    for (QWidget *botao : {ui->commitButton, ui->rollbackButton})
        botao->setEnabled(pendentes);
    commitAction->setEnabled(pendentes);
    rollbackAction->setEnabled(pendentes);
}

void DataTab::afterDelete()
{
    afterPost();
}

bool DataTab::multiSelecting() const
{
    return ui->rowsGrid->selectionMode() == QAbstractItemView::MultiSelection;
}

void DataTab::setMultiSelect(bool ligada)
{
    QTableView *grade = ui->rowsGrid;
    if (ligada == multiSelecting())
        return;
    const QModelIndex atual = grade->currentIndex();
    grade->clearSelection();
    grade->setSelectionMode(ligada ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    grade->setSelectionBehavior(ligada ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    if (!ligada && atual.isValid())
        grade->selectionModel()->setCurrentIndex(atual, QItemSelectionModel::ClearAndSelect);
}

QList<int> DataTab::selectedRows() const
{
    QList<int> linhas;
    if (!multiSelecting())
        return linhas;
    for (const QItemSelectionRange &faixa : ui->rowsGrid->selectionModel()->selection())
        for (int linha = faixa.top(); linha <= faixa.bottom(); ++linha)
            if (!linhas.contains(linha))
                linhas.append(linha);
    return linhas;
}

void DataTab::onDeleteRows()
{
    if (!m_rows->isOpen() || m_rows->isEmpty())
        return;
    m_cells->commitOpenEditor();
    const QList<int> selecionadas = selectedRows();
    // 1.
    const QString pergunta = !selecionadas.isEmpty()
                                 ? Idioma->value("excluir") + QLatin1Char(' ') + QString::number(selecionadas.size())
                                       + QLatin1Char(' ') + Idioma->value("regs_select") + QLatin1Char('?')
                                 : Idioma->value("excluir_reg_select");
    if (!askYesNo(pergunta))
        return;
    // 2. Rows by their storage number: deleting one moves the rows after it. A row being edited
    // goes with the current row, or is kept (posted) while other rows are deleted.
    if (editando(m_rows) && !selecionadas.isEmpty())
        m_rows->post();
    QList<int> guardadas;
    for (const int linha : selecionadas)
        guardadas.append(m_rows->storageRowOf(linha));
    {
        const QSignalBlocker congelada(ui->rowsGrid->selectionModel());
        if (guardadas.isEmpty()) {
            m_rows->deleteCurrent();
        } else {
            for (const int guardada : guardadas) {
                for (int linha = 0; linha < m_rows->rowCount(); ++linha) {
                    if (m_rows->storageRowOf(linha) != guardada)
                        continue;
                    m_rows->setRecNo(linha);
                    m_rows->deleteCurrent();
                    break;
                }
            }
        }
    }
    setMultiSelect(false);
    afterDelete();
    updateTools();
}

// --- the cache -----------------------------------------------------------------------------

bool DataTab::commitChanges()
{
    if (!m_rows->isOpen() || !Conexao->connected())
        return false;
    try {
        m_cells->commitOpenEditor();
        WaitCursor ampulheta;
        // One transaction for every change; on failure or a cancel every change stays pending.
        // The connection is used as it is: a reconnect would end the session's other work.
        m_rows->applyUpdates(ServerWait::stepOn(*Conexao));
    } catch (const db::SqlException &) {
        const QString mensagem = currentFailureMessage();
        restoreDefaultCursor();
        showError(failureText(QStringLiteral("erro_acesso_dados"), mensagem));
        updateTools();
        return false;
    }
    ui->rowCountCaption->setText(Idioma->value("total_de_reg"));
    countRows();
    for (QWidget *botao : {ui->commitButton, ui->rollbackButton})
        botao->setEnabled(false);
    updateTools();
    return true;
}

void DataTab::onRollback()
{
    if (!m_rows->isOpen() || !Conexao->connected())
        return;
    m_cells->discardOpenEditor();
    m_rows->cancelUpdates();
    for (QWidget *botao : {ui->commitButton, ui->rollbackButton})
        botao->setEnabled(false);
    updateTools();
}

bool DataTab::mayReset()
{
    // Text still in a cell editor is a pending edit too. A value its field refuses is shown, and
    // the action waits for the user to put it right.
    try {
        m_cells->commitOpenEditor();
    } catch (const db::SqlException &) {
        showError(failureText(QStringLiteral("erro_acesso_dados"), currentFailureMessage()));
        return false;
    }
    if (!m_rows->isOpen() || (!editando(m_rows) && !m_rows->updatesPending()))
        return true;
    switch (askYesNoCancel(Idioma->value("dados_pendentes"))) {
    case desktop::Answer::Yes:
        onPostRow();
        return commitChanges();
    case desktop::Answer::No:
        m_rows->cancelUpdates();
        for (QWidget *botao : {ui->commitButton, ui->rollbackButton})
            botao->setEnabled(false);
        updateTools();
        return true;
    default:
        return false;
    }
}

// --- enabling ------------------------------------------------------------------------------

void DataTab::updateTools()
{
    const bool edicao = editando(m_rows);
    for (QWidget *controle : {static_cast<QWidget *>(ui->postRowButton), static_cast<QWidget *>(ui->cancelRowButton),
                              static_cast<QWidget *>(ui->navPostButton), static_cast<QWidget *>(ui->navCancelButton)})
        controle->setEnabled(edicao);
    postRowAction->setEnabled(edicao);
    cancelRowAction->setEnabled(edicao);

    // The table chooser, paging, search, order, export and print wait for the row.
    const QList<QWidget *> navegacao = {ui->navFirstButton, ui->navPriorButton, ui->navNextButton, ui->navLastButton,
                                        ui->navInsertButton, ui->navDeleteButton, ui->navEditButton, ui->navRefreshButton,
                                        ui->refreshRowsButton, ui->insertRowButton, ui->editRowButton,
                                        ui->deleteRowsButton, ui->sortAscendingButton, ui->sortDescendingButton,
                                        ui->alternateRowColourButton, ui->exportButton, ui->printButton,
                                        ui->applySearchButton, ui->removeSearchButton, ui->searchEdit, ui->tableChooserPanel,
                                        ui->pagingPanel};
    for (QWidget *controle : navegacao)
        controle->setEnabled(!edicao);
    for (QAction *item : {refreshRowsAction, insertRowAction, editRowAction, deleteRowsAction, sortAscendingAction, sortDescendingAction, exportAction,
                          printAction})
        item->setEnabled(!edicao);
    if (edicao) {
        for (QWidget *botao : {ui->commitButton, ui->rollbackButton})
            botao->setEnabled(false);
        commitAction->setEnabled(false);
        rollbackAction->setEnabled(false);
        return;
    }
    const bool pendentes = m_rows->isOpen() && m_rows->updatesPending();
    if (pendentes || !m_rows->isOpen()) {
        for (QWidget *botao : {ui->commitButton, ui->rollbackButton})
            botao->setEnabled(pendentes);
    }
    commitAction->setEnabled(ui->commitButton->isEnabled());
    rollbackAction->setEnabled(ui->rollbackButton->isEnabled());
    if (!m_rows->isOpen() || m_rows->isEmpty()) {
        for (QWidget *botao : {static_cast<QWidget *>(ui->editRowButton), static_cast<QWidget *>(ui->deleteRowsButton),
                               static_cast<QWidget *>(ui->navEditButton), static_cast<QWidget *>(ui->navDeleteButton)})
            botao->setEnabled(false);
        editRowAction->setEnabled(false);
        deleteRowsAction->setEnabled(false);
    }
}

// --- side panels ---------------------------------------------------------------------------

int DataTab::selectedField() const
{
    const QModelIndex atual = ui->rowsGrid->currentIndex();
    return atual.isValid() ? m_rowsModel->fieldOfColumn(atual.column()) : -1;
}

void DataTab::onCurrentRowChanged()
{
    updateSidePanels();
}

void DataTab::updateSidePanels()
{
    if (!m_sidePanelsFollow || !m_rows->isOpen() || editando(m_rows))
        return;
    // 1.
    ui->pictureLabel->clear();
    ui->memoView->clear();
    const int campo = selectedField();
    const int linha = m_rows->recNo();
    if (campo < 0 || linha < 0)
        return;
    // 2.
    if (m_rows->field(campo).isMemo()) {
        ui->memoView->setPlainText(m_rows->text(linha, campo));
        return;
    }
    // 3. A blob that holds no picture leaves the panel empty.
    if (m_rows->field(campo).isBlob()) {
        QPixmap imagem;
        if (!imagem.loadFromData(m_rows->rawValue(linha, campo)))
            return;
        // Stretched to the panel, in proportion (as it is while the panel has no size yet).
        const QSize area = ui->pictureLabel->size();
        ui->pictureLabel->setPixmap(area.isEmpty()
                                          ? imagem
                                          : imagem.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

void DataTab::toggleSidePanel(QWidget *painel, QToolButton *botao, QAction *item)
{
    const bool visivel = !painel->isVisibleTo(ui->sidePanels);
    painel->setVisible(visivel);
    const bool memo = ui->memoView->isVisibleTo(ui->sidePanels);
    ui->sidePanels->setVisible(memo || ui->picturePanel->isVisibleTo(ui->sidePanels));
    botao->setChecked(visivel);
    // The item of a shown panel is the menu's default (bold) item.
    item->setChecked(visivel);
    QFont negrito = item->font();
    negrito.setBold(visivel);
    item->setFont(negrito);
    // The picture keeps to the left beside the memo, else fills the panel.
    ui->picturePanel->setMaximumWidth(memo ? 300 : QWIDGETSIZE_MAX);
}

void DataTab::onToggleMemoPanel()
{
    toggleSidePanel(ui->memoView, ui->memoPanelButton, memoPanelAction);
    updateSidePanels();
}

void DataTab::onTogglePicturePanel()
{
    toggleSidePanel(ui->picturePanel, ui->picturePanelButton, picturePanelAction);
    updateSidePanels();
}

// --- cells ---------------------------------------------------------------------------------

void DataTab::copyCell()
{
    const int campo = selectedField();
    if (!m_rows->isOpen() || campo < 0 || m_rows->recNo() < 0)
        return;
    desktop::seam().setClipboardText(m_rows->text(m_rows->recNo(), campo));
}

bool DataTab::fieldTakesValue(int campo)
{
    m_cells->commitOpenEditor();
    return campoAceitaValor(*m_rows, campo);
}

void DataTab::pasteIntoCell()
{
    const int campo = selectedField();
    if (!m_rows->isOpen() || campo < 0 || !fieldTakesValue(campo))
        return;
    m_rows->edit();
    // A text the field cannot take throws; the row stays in edit.
    m_rows->setFieldValue(campo, desktop::seam().clipboardText());
}

void DataTab::setCellToNull()
{
    const int campo = selectedField();
    if (!m_rows->isOpen() || campo < 0 || !fieldTakesValue(campo))
        return;
    m_rows->edit();
    m_rows->setFieldValue(campo, QVariant());
}

void DataTab::editCellInDialog()
{
    const int campo = selectedField();
    if (!m_rows->isOpen() || campo < 0 || m_rows->recNo() < 0 || !fieldTakesValue(campo))
        return;
    const db::FieldDef &definicao = m_rows->field(campo);
    if (definicao.isMemo()) {
        m_rows->edit();
        editaCelulaMemo(this, *m_rows, campo);
    } else if (definicao.isBlob()) {
        m_rows->edit();
        carregaArquivoCelula(this, *m_rows, campo, Idioma->value("vo_campo_blob"));
    }
}

// --- clicks --------------------------------------------------------------------------------

void DataTab::onCellClicked(const QModelIndex &celula, Qt::KeyboardModifiers teclas)
{
    if (!m_rows->isOpen() || !celula.isValid())
        return;
    teclas &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    const bool soShift = teclas == Qt::ShiftModifier;
    const bool soCtrl = teclas == Qt::ControlModifier;
    QItemSelectionModel *selecao = ui->rowsGrid->selectionModel();
    // 1.
    if ((soShift || soCtrl) && !multiSelecting()) {
        setMultiSelect(true);
        selecao->select(celula, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // 2. The rows from the clicked one back to the row clicked before (up when this click is
    // below that one, else down), until the row whose first column holds the anchor text.
    const int primeiro = m_rowsModel->fieldOfColumn(0);
    if (soShift && !m_selectionAnchor.isNull() && primeiro >= 0) {
        const int passo = celula.row() > m_previousClickedRow ? -1 : 1;
        for (int linha = celula.row(); m_rows->text(linha, primeiro) != m_selectionAnchor;) {
            linha += passo;
            if (linha < 0 || linha >= m_rows->rowCount())
                break;
            selecao->select(m_rowsModel->index(linha, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // 4. (3: a Ctrl click keeps what the grid made of it.)
    if (!soShift && !soCtrl && multiSelecting())
        setMultiSelect(false);
    // 5.
    m_previousClickedRow = celula.row();
    m_selectionAnchor = primeiro >= 0 ? m_rows->text(celula.row(), primeiro) : QString();
}

void DataTab::onGridMouseDown(Qt::MouseButton botao, const QPoint &posicao)
{
    if (botao != Qt::RightButton || !m_rows->isOpen() || multiSelecting())
        return;
    const QModelIndex celula = ui->rowsGrid->indexAt(posicao);
    if (!celula.isValid())
        return;
    const bool edicao = editando(m_rows);
    if (!edicao && celula.row() != m_rows->recNo())
        m_rows->setRecNo(celula.row());
    ui->rowsGrid->setCurrentIndex(edicao ? m_rowsModel->index(m_rows->recNo(), celula.column()) : celula);
    if (!edicao)
        ui->rowsGrid->setFocus();
}

void DataTab::afterRowsClosed()
{
    if (multiSelecting())
        setMultiSelect(false);
}
