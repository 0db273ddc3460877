#pragma once
// The main window's data tab: the rows of one table or view of the current database, chosen
// in its table chooser, read a page at a time, searched over every column and ordered by a
// column, edited in a cache of changes that one commit writes (all or nothing), with memo and
// picture side panels, export and print. The window creates it, puts it in its pages and asks
// it before anything would close or reopen its rows:
//
//   auto *tab = new DataTab(exporter, pages);
//   tab->setFirebirdSelect([](const QString &table) { ... });
//   ...
//   if (!tab->mayReset()) return;   // the user kept pending changes
//   tab->reset();
//
// Its code is spread over DataTab.cpp (choosing, paging, search, order), DataTabEditing.cpp
// (rows, the cache, side panels, cells) and DataTabExport.cpp (export and print).
#include "core/InterfaceTexts.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <span>

class DataGridDelegate;
class QColor;
class QToolButton;
class QAction;
class QMenu;
class QModelIndex;
namespace Ui {
class DataTab;
}
namespace db {
class Connection;
class Dataset;
class DatasetModel;
class Query;
} // namespace db
namespace desktop {
class DataExporter;
}

class DataTab : public QWidget {
    Q_OBJECT
public:
    // `exporter` is the window's data exporter, shared with the whole-table export so that
    // either offers the other's last choices; it outlives the tab.
    explicit DataTab(desktop::DataExporter &exporter, QWidget *parent = nullptr);
    ~DataTab() override;

    // --- what the data tab offers the others ---

    // "May the data tab be reset?" Every action that would reopen or close the rows asks this
    // first (another table, refresh, search, order, page, paging on or off, dropping rows or
    // fields, switching the database, disconnecting, closing the window) and stops on false.
    // With a row being edited or changes not yet applied it asks once: Yes applies them (false
    // when that failed: everything stays pending), No discards them, Cancel keeps everything
    // and returns false. True when nothing is pending.
    bool mayReset();
    // Back to the state after loading a connection: the rows closed, the search emptied, the
    // chooser refilled (reloadTableChooser), no row count. For the actions that reload the
    // tables or views list.
    void reset();
    // Fills the chooser with the names of tableNameList, then those of viewNameList; no item is
    // chosen.
    void reloadTableChooser();
    // The rows of `name` (a table or view of the chooser) opened; false when the chooser has
    // no such name.
    bool showTable(const QString &name);
    // Opens the table or view the chooser shows (what the tab's refresh does); asks first
    // about pending changes.
    void openChosenTable();
    // Whether rows are open, and the name the chooser shows.
    bool isOpen() const;
    QString chosenTable() const;
    // What closeRows forgets beside the rows.
    enum class Forget {
        Nothing,         // the rows only
        Search,          // and the search typed
        SearchAndChoice, // and the chooser's choice
    };
    void closeRows(Forget what);
    // While off, the side panels do not follow the grid's current cell: off while the
    // connection changes.
    void setSidePanelsFollow(bool follow);
    // The connection the rows are read from (once a connection is loaded).
    void setConnection(db::Connection *connection);
    // After a disconnect: the side panels hidden, the search, page size and page back to their
    // start, no row count. The side panels stay still until setSidePanelsFollow(true).
    void disconnected();
    // "Total of rows" with no count.
    void clearRowCount();
    // Runs the search typed in the tab (Enter in another list's filter does this too).
    void applySearch();
    // The width of the go-to-page button, which each language sets.
    void setGoToPageWidth(int width);
    // Builds a Firebird table's SELECT (which casts its array fields): the window's script
    // generator. Without one a Firebird table is read like any other.
    void setFirebirdSelect(std::function<QString(const QString &table)> builder);
    // A table's structure changed elsewhere: recorded for the next opening.
    void markStructureChanged();
    bool structureChanged() const;
    // Index in the chooser of the last table (the views follow it); -1 for none.
    int lastTableIndex() const;
    // The tab's texts in the current language.
    void retranslate();
    // The table of widget -> language key that retranslate applies.
    static std::span<const InterfaceText> interfaceTexts();

    // The rows and their grid model (the window's tests read them).
    db::Query *rows() const;
    db::DatasetModel *rowsModel() const;

    // Commands of the cells, also called by the tests to see their failures: copy the cell,
    // paste into it, set it to NULL, and the "..." button (or a double click) of a memo or blob
    // cell: a memo cell in the memo editor, a blob cell from a picture file, with the row put
    // into edit mode.
    void copyCell();
    void pasteIntoCell();
    void setCellToNull();
    void editCellInDialog();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::DataTab> ui;
    desktop::DataExporter &m_exporter;
    std::function<QString(const QString &)> m_firebirdSelect;

    // The rows of the chosen table, shown in rowsGrid through m_rowsModel.
    db::Query *m_rows = nullptr;
    db::DatasetModel *m_rowsModel = nullptr;
    DataGridDelegate *m_cells = nullptr;
    // 1 after a table's structure changed elsewhere (markStructureChanged).
    int m_structureChanged = 0;
    // The side panels follow the current cell only while this is true.
    bool m_sidePanelsFollow = true;
    // Index in tableChooser of the last table (the views follow it).
    int m_lastTableIndex = -1;

    // The grid's pop-up menu; its items do what the tab's buttons of the same name do.
    QMenu *rowsMenu = nullptr;
    QAction *copyCellAction = nullptr;
    QAction *pasteCellAction = nullptr;
    QAction *setCellNullAction = nullptr;
    QAction *refreshRowsAction = nullptr;
    QAction *insertRowAction = nullptr;
    QAction *editRowAction = nullptr;
    QAction *postRowAction = nullptr;
    QAction *cancelRowAction = nullptr;
    QAction *deleteRowsAction = nullptr;
    QAction *commitAction = nullptr;
    QAction *rollbackAction = nullptr;
    QAction *picturePanelAction = nullptr;
    QAction *memoPanelAction = nullptr;
    QAction *sortAscendingAction = nullptr;
    QAction *sortDescendingAction = nullptr;
    QAction *exportAction = nullptr;
    QAction *printAction = nullptr;
    void createRowsMenu();

    // Choosing, paging, search and order (DataTab.cpp).
    void connectTab();
    void prepareCachedUpdates();
    void onTableChosen();
    void onRefreshRows();
    void onLimitRowsToggled();
    void onFirstPage();
    void onPreviousPage();
    void onNextPage();
    void onLastPage();
    void onGoToPage();
    // Enter in rowsPerPageEdit or pageEdit.
    void onPageEnter();
    void onApplySearch();
    void onRemoveSearch();
    void onSortAscending();
    void onSortDescending();
    // Orders the rows by the current column (" asc" or " desc"), the first row then current.
    void sortByCurrentColumn(const QString &direction);
    void onTitleClicked(int column);
    void setAlternateRowColour(const QColor &colour);
    void updateColourSwatch();
    // Every column at most 400 pixels wide after its width was fitted to its contents.
    void fitColumns();
    // rowsPerPageEdit as a page size: a text that is no integer, or below 1, becomes "1".
    int rowsPerPage();
    // pageEdit as a page number; a text that is no integer counts as 1.
    qint64 typedPage() const;
    // Reopens m_rows on the page wanted, clamped to the pages of total rows.
    void openPage(qint64 page, qint64 total);
    // Counts the rows of the chosen table under the current search (on a worker while the
    // window stays painted) into rowCountLabel and countedRows, then moves a page past the
    // last one back to it. False when the count failed.
    bool countRows();
    // Runs a reopen of m_rows with the column-enter handler unbound and the hourglass on,
    // then fits the columns.
    void reopenRows(const std::function<void()> &reopen);
    // The search condition the current rows were read under ("" for none).
    QString m_searchCondition;
    // The table or view whose rows m_rows holds ("" for none): tableChooser shows it again when
    // the user keeps pending changes instead of leaving it.
    QString m_openTable;

    // Editing the rows (DataTabEditing.cpp). Changes stay in m_rows's cache until commit (one
    // transaction, all or nothing) or rollback.
    void connectEditing();
    void onInsertRow();
    void onEditRow();
    void onPostRow();
    void onCancelRow();
    void onDeleteRows();
    // Applies the cache; true when it was written (or there was nothing to write). On failure
    // the error box, and every change stays pending.
    bool commitChanges();
    void onRollback();
    void onToggleMemoPanel();
    void onTogglePicturePanel();
    void updateTools();
    void onCurrentRowChanged();
    void updateSidePanels();
    void onCellClicked(const QModelIndex &cell, Qt::KeyboardModifiers keys);
    void onGridMouseDown(Qt::MouseButton button, const QPoint &position);
    void afterRowsClosed();
    void afterPost();
    void afterDelete();
    // Whether the data grid is in multi-select mode (Ctrl or Shift clicks select whole rows).
    bool multiSelecting() const;
    void setMultiSelect(bool on);
    // The field of the grid's selected column, -1 when there is none.
    int selectedField() const;
    // Before a value is put into a field from outside the cell editor (paste, NULL, the memo
    // and picture dialogs): an open cell editor handed over first, then false (with a message)
    // for a field whose changes would never be written.
    bool fieldTakesValue(int field);
    // The grid's selected rows in multi-select mode, in selection order.
    QList<int> selectedRows() const;
    // Shows a hidden side panel (memo or picture) or hides a shown one, with its button and item.
    void toggleSidePanel(QWidget *panel, QToolButton *button, QAction *item);
    // Multi-selection state kept from one click to the next: the row clicked before and the
    // text of its first column.
    int m_previousClickedRow = -1;
    QString m_selectionAnchor;

    // Export and print (DataTabExport.cpp).
    void connectExport();
    void onExport();
    void onPrint();
};
