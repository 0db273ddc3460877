#pragma once
// The tables page of the main window: the tables list of the current database with its filter,
// tool bar and pop-up menu, and below it the property tabs of the current table (fields, keys,
// indexes, foreign keys, validators, DDL). It owns its widgets (forms/TablesPage.ui), its lists
// and its handlers:
//   TablesPage.cpp            construction, the tables list, filter, refresh, pop-up, texts
//   TablesPageProperties.cpp  the property tabs and the DDL view: loading, layout, show/hide
//   TablesPageEditors.cpp     the field, key, foreign-key and table-options editors, the
//                             reload after the table creator ran
//   TablesPageDrops.cpp       dropping tables, fields, keys, foreign keys; deleting all rows
//   TablesPageScripts.cpp     the script generator, scripts to an editor tab or the clipboard,
//                             the reference page, printing the list
//   TablesPageTexts.cpp       the page's language texts
// The frame wires the page: the data tab's answers and the signals below.
#include "mainwindow/ObjectGrid.h"

#include <QWidget>
#include <functional>
#include <memory>

class QAbstractButton;
class QAction;
class QMenu;
class QsciScintilla;
class QStyledItemDelegate;
class QTableView;
namespace db {
class Dataset;
}
namespace Ui {
class TablesPage;
}

class TablesPage : public QWidget {
    Q_OBJECT
public:
    explicit TablesPage(QWidget *parent = nullptr);
    ~TablesPage() override;

    // --- what this page offers the others ---------------------------------------------------

    // The tables of the current database, one row each ("nome_tabela" ...); its current row is
    // the table the property tabs show.
    db::Dataset *tables() const;
    // The current table's fields, keys and foreign keys while the property tabs are shown.
    db::Dataset *fields() const;
    db::Dataset *keys() const;
    db::Dataset *foreignKeys() const;
    // The name of the current table; "" when the list has none.
    QString currentTable() const;

    // Reads the tables list anew (the filter emptied). Failures of the catalogue propagate.
    void reload();
    // The same through the refresh button (the data tab asked first), then the table that was
    // current made current again: after the table creator ran statements.
    void reloadOnCurrentTable();
    // Reads the current table's fields (into fields()) and its DDL (the keys and foreign keys
    // come from it) anew.
    void reloadFields();
    void reloadDdl();
    // After a connection came up: the tabs the MySQL family has no list for are hidden and the
    // tool bar laid out anew.
    void showConnected();
    // After disconnecting: every list and the DDL emptied, the property tabs hidden.
    void clearDisconnected();
    // The handler that loads the current table's properties when its row changes: the frame
    // detaches it around a database switch and runs it once afterwards.
    DataChangeLink *selectionLink();

    // SELECT / INSERT / UPDATE / DELETE (or SELECT_FB, which moves the list to `table` for the
    // time it reads the fields) of a table, with named parameters; "" for another kind or
    // when its fields could not be read (that was said).
    QString generateScript(const QString &kind, const QString &table);

    // What the page asks of the data tab; the frame answers. They run inside the page's own
    // handling of server errors, as part of the page's action.
    struct DataTabLink {
        // Whether it holds rows.
        std::function<bool()> isOpen;
        // "May the data tab be reset?": with rows edited or changes pending it asks; false
        // when the user keeps them.
        std::function<bool()> mayReset;
        // The tables list was read anew: it starts afresh (its table chooser refilled).
        std::function<void()> restart;
        // Its rows let go (before a drop reconnects).
        std::function<void()> close;
        // The table's fields, keys or foreign keys were dropped: when open, its rows read again.
        std::function<void()> reread;
        // Every row of the table was deleted: its rows read again when it shows that table.
        std::function<void(const QString &table)> rereadTable;
    };
    void setDataTabLink(DataTabLink link);
    // Saves a DDL view's text to a file the user picks: the window's one save of every DDL view
    // (it opens where the last DDL was saved, whichever view it came from).
    void setDdlSaver(std::function<void(QsciScintilla *view)> save);

    // The captions of the page's widgets and pop-up menus in the current language.
    void retranslate();

signals:
    // "Show data": the data tab opened on `table` and brought to the front.
    void showDataRequested(const QString &table);
    // Enter in the filter, as in the data tab's own filter, applies the data tab's filter.
    void dataFilterRequested();
    // A field was added: the data tab's next opening reconnects first.
    void structureChanged();
    // A field was edited: the data tab forgets its table (its rows closed, no table chosen).
    void tableAltered();
    // "Export": the whole table exported through the data exporter.
    void exportTableRequested(const QString &table);
    // A script of the current table for a new SQL editor tab; `text` is asked for once the
    // tab is open, and only for the MySQL family when mysqlOnly.
    void editorTextRequested(const std::function<QString()> &text, bool mysqlOnly);

private:
    // TablesPage.cpp
    void createPopups();
    void connectList();
    void onFilterChanged();
    void onRefreshTables();
    void onShowData();
    void onTablesPopupShown();
    void onSelectionChanged();
    void reloadList(const std::function<void()> &load);
    // Reads a list anew and makes the row worked on current again (keys: the first column).
    void reloadOnRowWorkedOn(db::Dataset *list, const std::function<void()> &load);

    // TablesPageProperties.cpp
    void connectProperties();
    void connectDdl();
    void layoutPropertyGrids();
    void configureNullColumn();
    void loadProperties();
    void onToggleProperties();
    void onDdlTabShown();
    void onRefreshFields();
    void onRefreshKeys();
    void onRefreshForeignKeys();
    void onMoveFieldUp();
    void onMoveFieldDown();
    // A new field, key or foreign key from the tables pop-up: the property tab shown, then its
    // new button clicked.
    void newTableItem(int tab, QAbstractButton *button);

    // TablesPageEditors.cpp
    void connectEditors();
    void onNewField();
    void onEditField();
    void onNewKey();
    void onEditKey();
    void onNewForeignKey();
    void onEditForeignKey();
    void onEditTableOptions();

    // TablesPageDrops.cpp
    void connectDrops();
    void runDrop(const QString &script, bool reconnect, const std::function<void()> &reload, const QString &success);
    void reloadStructure();
    void onDropTables();
    void onDeleteAllRows();
    void onDropFields();
    void dropTableFromFields(const QString &table);
    void onDropKeys();
    void onDropForeignKeys();

    // TablesPageScripts.cpp
    void connectScripts();
    void scriptToEditor(const char *kind);
    void scriptToClipboard(const char *kind);
    void onNewTableTrigger(QAction *timing);
    void onPrintTables();

    ObjectGrid *newObjectGrid(QTableView *grid, db::Dataset *list, QStringList columns,
                              std::function<QPixmap(const db::Dataset &, int)> picture);
    ObjectGrid *objectGrid(QTableView *grid) const;
    bool dataTabOpen() const;
    bool mayResetDataTab() const;

    std::unique_ptr<Ui::TablesPage> ui;
    db::Dataset *m_tables = nullptr;
    db::Dataset *m_fields = nullptr;
    db::Dataset *m_keys = nullptr;
    db::Dataset *m_foreignKeys = nullptr;
    db::Dataset *m_validators = nullptr;
    db::Dataset *m_indexes = nullptr;
    QList<ObjectGrid *> m_objectGrids;
    DataChangeLink m_selection;
    QStyledItemDelegate *m_nullColumn = nullptr;
    DataTabLink m_dataTab;
    std::function<void(QsciScintilla *)> m_saveDdl;

    // The pop-up menus and their items.
    QMenu *m_tablesPopup = nullptr;
    QMenu *m_fieldsPopup = nullptr;
    QMenu *m_keysPopup = nullptr;
    QMenu *m_foreignKeysPopup = nullptr;
    QAction *m_refreshAction = nullptr;
    QAction *m_showDataAction = nullptr;
    QAction *m_deleteAllRowsAction = nullptr;
    QAction *m_dropTablesAction = nullptr;
    QAction *m_newFieldAction = nullptr;
    QAction *m_newKeyAction = nullptr;
    QAction *m_newForeignKeyAction = nullptr;
    QList<QAction *> m_newTriggerActions;
    QAction *m_renameAction = nullptr;
    QAction *m_editCommentAction = nullptr;
    QAction *m_togglePropertiesAction = nullptr;
    QAction *m_exportAction = nullptr;
    QAction *m_printAction = nullptr;
    QAction *m_referenceSeparator = nullptr;
    QAction *m_referencePageAction = nullptr;
    QAction *m_dropFieldsAction = nullptr;
    QAction *m_dropKeysAction = nullptr;
    QAction *m_dropForeignKeysAction = nullptr;
};
