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
#include "core/DataModule.h"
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

// True while the row is being edited or inserted. The grid then no longer moves the record, the
// side panels stay still, and updateTools locks everything but post and cancel.
bool isEditing(const db::Dataset *data)
{
    return data->state() == db::Dataset::State::Edit || data->state() == db::Dataset::State::Insert;
}

} // namespace

// --- wiring --------------------------------------------------------------------------------

void DataTab::connectEditing()
{
    QTableView *grid = ui->rowsGrid;
    // From here on each post and delete stays in m_rows's cache, where updatesPending reports it,
    // until commitChanges applies it or onRollback or mayReset drops it with cancelUpdates.
    m_rows->setCachedUpdates(true);

    // Toolbar and navigator buttons share glyphs, for example Insert for both insert buttons. The
    // loop gives each button its glyph and clears its text, so it shows the icon alone.
    const std::pair<QToolButton *, EditorGlyph> glyphs[] = {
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
    for (const auto &[button, glyph] : glyphs) {
        button->setIcon(editorGlyph(glyph));
        button->setText(QString());
    }
    ui->exportButton->setIcon(editorGlyph(EditorGlyph::Save));
    // Both panels and their container start hidden. toggleSidePanel then shows the container
    // whenever either panel is visible.
    ui->sidePanels->hide();
    ui->memoView->hide();
    ui->picturePanel->hide();
    // Checkable, so that toggleSidePanel's setChecked shows whether the panel is on.
    picturePanelAction->setCheckable(true);
    memoPanelAction->setCheckable(true);

    // One handler bound to a toolbar button, a menu item or both. A null side stays unbound: the
    // navigator buttons have no menu item, and copy, paste and NULL have no button.
    struct Command {
        QToolButton *button;
        QAction *item;
        void (DataTab::*action)();
    };
    const Command commands[] = {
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
    for (const Command &command : commands) {
        if (command.button)
            connectHandler(command.button, &QToolButton::clicked, this, command.action);
        if (command.item)
            connectHandler(command.item, &QAction::triggered, this, command.action);
    }
    // Commit goes through a lambda because commitChanges returns bool and so does not fit
    // Command's void member pointer. Its result is dropped, since a failure has already shown its
    // error box.
    connectHandler(ui->commitButton, &QToolButton::clicked, this, [this] { commitChanges(); });
    connectHandler(commitAction, &QAction::triggered, this, [this] { commitChanges(); });

    // The step as a plain function: a call through a member-function pointer here trips the
    // sanitizers' alignment check.
    const auto navigate = [this](void (*step)(db::Dataset &)) {
        // Each navigator button gets its own closure holding a plain step function, for example
        // d.first() for the first button.
        return [this, step] {
            if (!m_rows->isOpen())
                return;
            // The open editor's text is handed to the row before the record moves, so a value
            // still being typed goes with the row it was typed in.
            m_cells->commitOpenEditor();
            step(*m_rows);
            // The grid keeps its column on the new record. With no current cell the column is -1
            // and becomes 0.
            const int column = qMax(0, ui->rowsGrid->currentIndex().column());
            // A negative recNo (no current record) leaves the grid's current cell where it is.
            if (m_rows->recNo() >= 0)
                ui->rowsGrid->setCurrentIndex(m_rowsModel->index(m_rows->recNo(), column));
        };
    };
    connectHandler(ui->navFirstButton, &QToolButton::clicked, this, navigate([](db::Dataset &d) { d.first(); }));
    connectHandler(ui->navPriorButton, &QToolButton::clicked, this, navigate([](db::Dataset &d) { d.prior(); }));
    connectHandler(ui->navNextButton, &QToolButton::clicked, this, navigate([](db::Dataset &d) { d.next(); }));
    connectHandler(ui->navLastButton, &QToolButton::clicked, this, navigate([](db::Dataset &d) { d.last(); }));

    connectHandler(m_rows, &db::Dataset::stateChanged, this, &DataTab::updateTools);
    connectHandler(m_rows, &db::Dataset::rowsRemoved, this, &DataTab::updateTools);
    // When a reset leaves the rows closed, multi-select is ended. Open or not, the tools then
    // follow the new state.
    connectHandler(m_rows, &db::Dataset::wasReset, this, [this] {
        if (!m_rows->isOpen())
            afterRowsClosed();
        updateTools();
    });
    connectHandler(m_rows, &db::Dataset::currentRowChanged, this, &DataTab::onCurrentRowChanged);
    connectHandler(grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
                   [this](const QModelIndex &current, const QModelIndex &previous) {
                       // The grid's row becomes the current record only while no row is edited, so
                       // an edited row keeps the record. Row moves reach the side panels through
                       // currentRowChanged; here they are refreshed only when the column changes.
                       if (current.isValid() && !isEditing(m_rows) && current.row() != m_rows->recNo())
                           m_rows->setRecNo(current.row());
                       if (current.column() != previous.column())
                           updateSidePanels();
                   });
    connectHandler(grid, &QAbstractItemView::clicked, this, [this](const QModelIndex &cell) {
        // The clicked signal carries no modifiers, so they are read from the application at the
        // moment of the click.
        onCellClicked(cell, QApplication::keyboardModifiers());
    });
    // A blob cell is not edited in place: a double click opens its file dialog.
    connectHandler(grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &cell) {
        // fieldOfColumn is negative for a column without a field. Only blob fields open the file
        // dialog; a double click on any other cell is left to the grid.
        const int field = m_rowsModel->fieldOfColumn(cell.column());
        if (field >= 0 && m_rows->field(field).isBlob())
            editCellInDialog();
    });
    updateTools();
}

// --- rows ----------------------------------------------------------------------------------

void DataTab::onInsertRow()
{
    // Closed rows take no insert, but empty rows do, unlike edit and delete.
    if (!m_rows->isOpen())
        return;
    m_cells->commitOpenEditor();
    m_rows->insert();
    const int column = qMax(0, ui->rowsGrid->currentIndex().column());
    // The new row becomes the grid's current cell in the column already in use (0 when there is
    // none), and the focus goes to the grid so typing starts at once.
    ui->rowsGrid->setCurrentIndex(m_rowsModel->index(m_rows->recNo(), column));
    ui->rowsGrid->setFocus();
}

void DataTab::onEditRow()
{
    // Edit needs a row, so closed or empty rows are ignored.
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
    // The open editor's text is handed over before the state test, so a value still in the editor
    // is part of the post.
    m_cells->commitOpenEditor();
    if (!isEditing(m_rows))
        return;
    m_rows->post();
    // The post goes into the cache, so commit and rollback become available.
    afterPost();
}

void DataTab::onCancelRow()
{
    // Cancel throws the editor's text away instead of handing it over, and does so even when the
    // rows are closed.
    m_cells->discardOpenEditor();
    if (m_rows->isOpen())
        m_rows->cancel();
}

void DataTab::afterPost()
{
    // Commit and rollback, as buttons and as menu items, are on exactly while the cache holds
    // changes.
    const bool pending = m_rows->updatesPending();
    for (QWidget *button : {ui->commitButton, ui->rollbackButton})
        button->setEnabled(pending);
    commitAction->setEnabled(pending);
    rollbackAction->setEnabled(pending);
}

void DataTab::afterDelete()
{
    afterPost();
}

bool DataTab::multiSelecting() const
{
    return ui->rowsGrid->selectionMode() == QAbstractItemView::MultiSelection;
}

void DataTab::setMultiSelect(bool on)
{
    QTableView *grid = ui->rowsGrid;
    // Asking for the mode already in force does nothing, so the selection survives.
    if (on == multiSelecting())
        return;
    const QModelIndex current = grid->currentIndex();
    grid->clearSelection();
    // Multi-select selects whole rows, many at once; otherwise one cell is selected.
    grid->setSelectionMode(on ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    // On leaving multi-select, the cell that was current is selected again, so single-cell mode
    // shows a selection.
    if (!on && current.isValid())
        grid->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
}

QList<int> DataTab::selectedRows() const
{
    QList<int> shownRows;
    // Outside multi-select the list is empty, and onDeleteRows then deletes the current row.
    if (!multiSelecting())
        return shownRows;
    // Each range is expanded row by row and a row already listed is skipped. For example, ranges
    // 2–3 and 3–5 give 2, 3, 4, 5.
    for (const QItemSelectionRange &range : ui->rowsGrid->selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            if (!shownRows.contains(row))
                shownRows.append(row);
    return shownRows;
}

void DataTab::onDeleteRows()
{
    if (!m_rows->isOpen() || m_rows->isEmpty())
        return;
    m_cells->commitOpenEditor();
    const QList<int> selected = selectedRows();
    // 1.
    const QString question = !selected.isEmpty()
                                 ? languageTexts->value("excluir") + QLatin1Char(' ') + QString::number(selected.size())
                                       + QLatin1Char(' ') + languageTexts->value("regs_select") + QLatin1Char('?')
                                 : languageTexts->value("excluir_reg_select");
    if (!askYesNo(question))
        return;
    // 2. Rows by their storage number: deleting one moves the rows after it. A row being edited
    // goes with the current row, or is kept (posted) while other rows are deleted.
    if (isEditing(m_rows) && !selected.isEmpty())
        m_rows->post();
    // Storage numbers are taken before anything is deleted. Shown row numbers shift after each
    // delete; storage numbers do not.
    QList<int> stored;
    for (const int row : selected)
        stored.append(m_rows->storageRowOf(row));
    {
        // While the loop moves the record, the grid's current-cell handler stays silent, so it
        // cannot move the record back or refresh the side panels.
        const QSignalBlocker frozen(ui->rowsGrid->selectionModel());
        if (stored.isEmpty()) {
            m_rows->deleteCurrent();
        } else {
            for (const int storedRow : stored) {
                // Each stored row is looked up again among the shown rows. For example, with shown
                // rows 2 and 5 selected, after row 2 is deleted the old row 5 is found at row 4.
                for (int row = 0; row < m_rows->rowCount(); ++row) {
                    if (m_rows->storageRowOf(row) != storedRow)
                        continue;
                    m_rows->setRecNo(row);
                    m_rows->deleteCurrent();
                    break;
                }
            }
        }
    }
    // Deleting ends multi-select; commit, rollback and the rest then follow the cache and the
    // state.
    setMultiSelect(false);
    afterDelete();
    updateTools();
}

// --- the cache -----------------------------------------------------------------------------

bool DataTab::commitChanges()
{
    // Closed rows or no connection give false with no message.
    if (!m_rows->isOpen() || !serverConnection->connected())
        return false;
    try {
        // Inside the try, so a value the field refuses while the editor is handed over is reported
        // like a failed apply.
        m_cells->commitOpenEditor();
        WaitCursor hourglass;
        // One transaction for every change; on failure or a cancel every change stays pending.
        // The connection is used as it is: a reconnect would end the session's other work.
        m_rows->applyUpdates(ServerWait::stepOn(*serverConnection));
    } catch (const db::SqlException &) {
        const QString message = currentFailureMessage();
        restoreDefaultCursor();
        showError(failureText(QStringLiteral("erro_acesso_dados"), message));
        updateTools();
        return false;
    }
    // A commit can add or remove rows, so the total is counted again. Its result is not checked,
    // because the commit has already succeeded.
    ui->rowCountCaption->setText(languageTexts->value("total_de_reg"));
    countRows();
    // With the cache written, nothing is left to commit or roll back.
    for (QWidget *button : {ui->commitButton, ui->rollbackButton})
        button->setEnabled(false);
    updateTools();
    return true;
}

void DataTab::onRollback()
{
    // Like commit, rollback needs open rows and a connection.
    if (!m_rows->isOpen() || !serverConnection->connected())
        return;
    // The editor's text is discarded rather than handed over, and then every cached change is
    // dropped.
    m_cells->discardOpenEditor();
    m_rows->cancelUpdates();
    for (QWidget *button : {ui->commitButton, ui->rollbackButton})
        button->setEnabled(false);
    updateTools();
}

bool DataTab::mayReset()
{
    // Text still in a cell editor is a pending edit too. A value its field refuses is shown, and
    // the action waits for the user to put it right.
    try {
        // A refused value makes the caller stop. Its row and the cache stay as they are.
        m_cells->commitOpenEditor();
    } catch (const db::SqlException &) {
        showError(failureText(QStringLiteral("erro_acesso_dados"), currentFailureMessage()));
        return false;
    }
    // Nothing to ask when the rows are closed, or when no row is edited and the cache is empty.
    if (!m_rows->isOpen() || (!isEditing(m_rows) && !m_rows->updatesPending()))
        return true;
    switch (askYesNoCancel(languageTexts->value("dados_pendentes"))) {
    case desktop::Answer::Yes:
        // A row still in edit is posted into the cache first, so the commit writes it as well. A
        // failed commit returns false and the caller stops, with everything pending.
        onPostRow();
        return commitChanges();
    case desktop::Answer::No:
        // The cache is dropped and the caller may go on.
        m_rows->cancelUpdates();
        for (QWidget *button : {ui->commitButton, ui->rollbackButton})
            button->setEnabled(false);
        updateTools();
        return true;
    // Cancel, or any other answer, keeps everything and stops the caller.
    default:
        return false;
    }
}

// --- enabling ------------------------------------------------------------------------------

void DataTab::updateTools()
{
    // While a row is edited only post and cancel are on. Everything that would move away from the
    // row, reopen the rows or change the cache is off.
    const bool editing = isEditing(m_rows);
    for (QWidget *control : {static_cast<QWidget *>(ui->postRowButton), static_cast<QWidget *>(ui->cancelRowButton),
                             static_cast<QWidget *>(ui->navPostButton), static_cast<QWidget *>(ui->navCancelButton)})
        control->setEnabled(editing);
    postRowAction->setEnabled(editing);
    cancelRowAction->setEnabled(editing);

    // The table chooser, paging, search, order, export and print wait for the row.
    const QList<QWidget *> navigation = {ui->navFirstButton, ui->navPriorButton, ui->navNextButton, ui->navLastButton,
                                         ui->navInsertButton, ui->navDeleteButton, ui->navEditButton, ui->navRefreshButton,
                                         ui->refreshRowsButton, ui->insertRowButton, ui->editRowButton,
                                         ui->deleteRowsButton, ui->sortAscendingButton, ui->sortDescendingButton,
                                         ui->alternateRowColourButton, ui->exportButton, ui->printButton,
                                         ui->applySearchButton, ui->removeSearchButton, ui->searchEdit, ui->tableChooserPanel,
                                         ui->pagingPanel};
    for (QWidget *control : navigation)
        control->setEnabled(!editing);
    for (QAction *item : {refreshRowsAction, insertRowAction, editRowAction, deleteRowsAction, sortAscendingAction, sortDescendingAction, exportAction,
                          printAction})
        item->setEnabled(!editing);
    // Commit and rollback also wait until the edited row is posted or cancelled.
    if (editing) {
        for (QWidget *button : {ui->commitButton, ui->rollbackButton})
            button->setEnabled(false);
        commitAction->setEnabled(false);
        rollbackAction->setEnabled(false);
        return;
    }
    const bool pending = m_rows->isOpen() && m_rows->updatesPending();
    // With open rows and an empty cache, the buttons keep the state last set by afterPost,
    // commitChanges, onRollback or mayReset. With closed rows both are off.
    if (pending || !m_rows->isOpen()) {
        for (QWidget *button : {ui->commitButton, ui->rollbackButton})
            button->setEnabled(pending);
    }
    // The menu items copy the buttons' state.
    commitAction->setEnabled(ui->commitButton->isEnabled());
    rollbackAction->setEnabled(ui->rollbackButton->isEnabled());
    // The loop above turned edit and delete on; they are turned off again when there is no row to
    // act on.
    if (!m_rows->isOpen() || m_rows->isEmpty()) {
        for (QWidget *button : {static_cast<QWidget *>(ui->editRowButton), static_cast<QWidget *>(ui->deleteRowsButton),
                                static_cast<QWidget *>(ui->navEditButton), static_cast<QWidget *>(ui->navDeleteButton)})
            button->setEnabled(false);
        editRowAction->setEnabled(false);
        deleteRowsAction->setEnabled(false);
    }
}

// --- side panels ---------------------------------------------------------------------------

int DataTab::selectedField() const
{
    const QModelIndex current = ui->rowsGrid->currentIndex();
    // Callers test for a negative field: with no current cell the result is -1.
    return current.isValid() ? m_rowsModel->fieldOfColumn(current.column()) : -1;
}

void DataTab::onCurrentRowChanged()
{
    updateSidePanels();
}

void DataTab::updateSidePanels()
{
    // While panels do not follow, the rows are closed or a row is edited, the panels keep what
    // they showed.
    if (!m_sidePanelsFollow || !m_rows->isOpen() || isEditing(m_rows))
        return;
    // 1.
    ui->pictureLabel->clear();
    ui->memoView->clear();
    const int field = selectedField();
    const int row = m_rows->recNo();
    if (field < 0 || row < 0)
        return;
    // 2.
    if (m_rows->field(field).isMemo()) {
        ui->memoView->setPlainText(m_rows->text(row, field));
        return;
    }
    // 3. A blob that holds no picture leaves the panel empty.
    if (m_rows->field(field).isBlob()) {
        QPixmap picture;
        // loadFromData fails on bytes in no picture format the library can read; the panel then
        // stays empty.
        if (!picture.loadFromData(m_rows->rawValue(row, field)))
            return;
        // Stretched to the panel, in proportion (as it is while the panel has no size yet).
        const QSize area = ui->pictureLabel->size();
        // With a size of zero the picture is shown as it is; otherwise it is scaled to fit the
        // label.
        ui->pictureLabel->setPixmap(area.isEmpty()
                                        ? picture
                                        : picture.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

void DataTab::toggleSidePanel(QWidget *panel, QToolButton *button, QAction *item)
{
    // isVisibleTo reads the panel's own visibility even while the container is hidden, so the
    // toggle also works when both panels are off.
    const bool shown = !panel->isVisibleTo(ui->sidePanels);
    panel->setVisible(shown);
    const bool memo = ui->memoView->isVisibleTo(ui->sidePanels);
    ui->sidePanels->setVisible(memo || ui->picturePanel->isVisibleTo(ui->sidePanels));
    button->setChecked(shown);
    // The item of a shown panel is the menu's default (bold) item.
    item->setChecked(shown);
    QFont bold = item->font();
    bold.setBold(shown);
    item->setFont(bold);
    // The picture keeps to the left beside the memo, else fills the panel.
    ui->picturePanel->setMaximumWidth(memo ? 300 : QWIDGETSIZE_MAX);
}

void DataTab::onToggleMemoPanel()
{
    toggleSidePanel(ui->memoView, ui->memoPanelButton, memoPanelAction);
    // Refreshed at once, so a panel just shown holds the current cell's value.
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
    const int field = selectedField();
    // Nothing is copied without open rows, a field or a current record.
    if (!m_rows->isOpen() || field < 0 || m_rows->recNo() < 0)
        return;
    desktop::seam().setClipboardText(m_rows->text(m_rows->recNo(), field));
}

bool DataTab::fieldTakesValue(int field)
{
    m_cells->commitOpenEditor();
    // The open editor is handed over first, so cellTakesValue judges the field with any typed
    // value already in the row.
    return cellTakesValue(*m_rows, field);
}

void DataTab::pasteIntoCell()
{
    const int field = selectedField();
    if (!m_rows->isOpen() || field < 0 || !fieldTakesValue(field))
        return;
    // The row goes into edit so that the value lands in it. The value reaches the cache only when
    // the row is posted.
    m_rows->edit();
    // A text the field cannot take throws; the row stays in edit.
    m_rows->setFieldValue(field, desktop::seam().clipboardText());
}

void DataTab::setCellToNull()
{
    const int field = selectedField();
    if (!m_rows->isOpen() || field < 0 || !fieldTakesValue(field))
        return;
    m_rows->edit();
    // An empty QVariant is the NULL value.
    m_rows->setFieldValue(field, QVariant());
}

void DataTab::editCellInDialog()
{
    const int field = selectedField();
    if (!m_rows->isOpen() || field < 0 || m_rows->recNo() < 0 || !fieldTakesValue(field))
        return;
    const db::FieldDef &definition = m_rows->field(field);
    // A memo goes to the memo editor and a blob to a file dialog titled with the "vo_campo_blob"
    // text. Any other field gets nothing beyond the editor handed over by fieldTakesValue.
    if (definition.isMemo()) {
        m_rows->edit();
        editMemoCell(this, *m_rows, field);
    } else if (definition.isBlob()) {
        m_rows->edit();
        loadCellFromFile(this, *m_rows, field, languageTexts->value("vo_campo_blob"));
    }
}

// --- clicks --------------------------------------------------------------------------------

void DataTab::onCellClicked(const QModelIndex &cell, Qt::KeyboardModifiers keys)
{
    if (!m_rows->isOpen() || !cell.isValid())
        return;
    // Only Shift, Ctrl, Alt and Meta are kept, so other flags such as the keypad one do not spoil
    // the tests below. Shift+Alt counts as neither Shift nor Ctrl.
    keys &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    const bool shiftOnly = keys == Qt::ShiftModifier;
    const bool ctrlOnly = keys == Qt::ControlModifier;
    QItemSelectionModel *selection = ui->rowsGrid->selectionModel();
    // 1.
    if ((shiftOnly || ctrlOnly) && !multiSelecting()) {
        setMultiSelect(true);
        selection->select(cell, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // 2. The rows from the clicked one back to the row clicked before (up when this click is
    // below that one, else down), until the row whose first column holds the anchor text.
    const int firstField = m_rowsModel->fieldOfColumn(0);
    // No range is selected without an earlier click or when the first column has no field, because
    // the anchor is then a null string.
    if (shiftOnly && !m_selectionAnchor.isNull() && firstField >= 0) {
        // Clicking row 8 after row 3 gives step -1, so rows 7, 6, 5, 4 and 3 are selected. The
        // walk stops at the first row whose first column equals the anchor text, which may be an
        // earlier row with the same text, or at the grid's edge.
        const int step = cell.row() > m_previousClickedRow ? -1 : 1;
        for (int row = cell.row(); m_rows->text(row, firstField) != m_selectionAnchor;) {
            row += step;
            if (row < 0 || row >= m_rows->rowCount())
                break;
            selection->select(m_rowsModel->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // 4. (3: a Ctrl click keeps what the grid made of it.)
    if (!shiftOnly && !ctrlOnly && multiSelecting())
        setMultiSelect(false);
    // 5.
    m_previousClickedRow = cell.row();
    // The row and its first-column text are what the next Shift click walks back to.
    m_selectionAnchor = firstField >= 0 ? m_rows->text(cell.row(), firstField) : QString();
}

void DataTab::onGridMouseDown(Qt::MouseButton button, const QPoint &position)
{
    // Only right clicks on open rows count. In multi-select nothing moves, so the selection
    // survives.
    if (button != Qt::RightButton || !m_rows->isOpen() || multiSelecting())
        return;
    const QModelIndex cell = ui->rowsGrid->indexAt(position);
    if (!cell.isValid())
        return;
    const bool editing = isEditing(m_rows);
    // Without an edit, the right-clicked row becomes the current record and cell. While a row is
    // edited the record stays put and only the column follows the click.
    if (!editing && cell.row() != m_rows->recNo())
        m_rows->setRecNo(cell.row());
    ui->rowsGrid->setCurrentIndex(editing ? m_rowsModel->index(m_rows->recNo(), cell.column()) : cell);
    if (!editing)
        ui->rowsGrid->setFocus();
}

void DataTab::afterRowsClosed()
{
    // Closed rows end multi-select, so the next rows start with single-cell selection.
    if (multiSelecting())
        setMultiSelect(false);
}
