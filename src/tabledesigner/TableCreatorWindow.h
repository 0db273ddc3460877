#pragma once
// The table creator: a tool window beside the main window in which one new table at a time is
// designed as rows of a grid (one row per field) and created with its CREATE TABLE script.
//
//   TableCreatorWindow::open(mainWindow);   // the main window's new-table button
//   activeTableCreator->close();
//   if (activeTableCreator && activeTableCreator->closeCancelled) stop();
//
// The grid's rows live in the dataset designRows and are normalised as they are posted
// (CreateTableRows.h). The script page shows the script built from the grid, anew on every
// visit and on F5; it is an SQL editor with the SQL editor's tools, completion (Ctrl+Space)
// and statement templates (Ctrl+J), and F9 runs its text as the create button runs the
// design's script, stopping at the first failing statement (TableCreatorWindowScript.cpp).
// Main thread only.
#include "sql/CreateTableStatements.h"

#include <QDateTime>
#include <QWidget>
#include <functional>
#include <memory>

class CompletionPopup;
class DesignGridModel;
class EditorCompletion;
class EditorSearch;
class FindTextDialog;
class QKeyEvent;
class QMenu;
class QsciScintilla;
class QTimer;
class ReplaceTextDialog;
namespace db {
class Dataset;
}
namespace Ui {
class TableCreatorWindow;
}

class TableCreatorWindow : public QWidget {
    Q_OBJECT
public:
    // `owner` is the main window: the window stays beside it and is freed with it.
    explicit TableCreatorWindow(QWidget *owner = nullptr);
    ~TableCreatorWindow() override;

    // The main window's new-table button: creates the window when there is none, restores it
    // when minimised, shows its first page and brings it forward (a design is kept).
    static void open(QWidget *owner);

    // The clock of the script's header; tests put a fixed one in.
    static std::function<QDateTime()> &scriptClock();

    std::unique_ptr<Ui::TableCreatorWindow> ui;
    db::Dataset *designRows = nullptr;
    DesignGridModel *gridModel = nullptr;
    QsciScintilla *scriptEditor = nullptr;
    QTimer *domainTimer = nullptr;

    // The script page's context menu, find and replace (the dialogs once shown), word
    // completion (wordCompletion, opened after a typed "." by completionTimer) and statement
    // templates.
    QMenu *scriptMenu = nullptr;
    EditorSearch *search = nullptr;
    FindTextDialog *findDialog = nullptr;
    ReplaceTextDialog *replaceDialog = nullptr;
    EditorCompletion *completion = nullptr;
    CompletionPopup *wordCompletion = nullptr;
    CompletionPopup *templateCompletion = nullptr;
    QTimer *completionTimer = nullptr;

    int rowCounter = 0;
    QString domainList;
    QString lastClickedRow;
    bool closeCancelled = false;

private:
    bool insertedRowChanged = false;

public:
    // Also the refresh after the main window switched the current database.
    void refresh();
    void loadDomains();
    void onDesignPageShown();
    void onScriptPageShown();

    // The script of the current family from the design (posting a pending row first).
    QString buildMySqlScript();
    QString buildFirebirdScript();
    QString buildSqliteScript();
    QString buildPostgresScript();
    QString buildScript();

    void onMoveUp();
    void onMoveDown();
    void onInsertRow();  // at the cursor, posted at once
    void onAppendRow();  // left in insert state
    void onDeleteRows(); // the selected rows
    void onCreateTable();

    // The script page's commands.
    void onUndo();
    void onRedo();
    void onCopy();
    void onPaste();
    void onCut();
    void onSave(); // the editor's text to a file the user names
    void onSelectAll();
    void onClear();
    void onRunScript(); // F9: the editor's text on the script runner
    void onIndent();
    void onUnindent();
    void onRefreshScript(); // F5: the script built anew from the design
    void onUpperCase();
    void onLowerCase();
    void onSwapCase();
    void onComment();
    void onFind();
    void onReplace();
    bool findNext();
    bool findForReplace();
    void replaceFound(bool all);
    // The vendor's reference page for CREATE TABLE of the current family (F1).
    void onHelp();
    // Undo, redo, cut, copy and paste enabled as the editor allows.
    void updateEditActions();

    // The pick list of a grid column at a row (empty: free text).
    QStringList pickList(const QString &field, int row) const;

signals:
    // A script of the window ran (the create button, F9), to its end or up to a statement
    // after the first that failed: the database's objects may have changed, so lists of them
    // are due for a reload.
    void objectsChanged();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUpWindow();
    void setUpGrid();
    void setUpScriptPage();
    // `toEditor`: the key goes to the script editor.
    bool handleKey(QKeyEvent *event, bool toEditor);
    void onRowInserted();
    void onRowPosting();
    void updateFieldCount();
    // Runs a script of the window (SQLite: inside one transaction) on the shared script
    // processor; it stops at the first statement that fails and says which in the error box.
    // Success is told in an information box. True when the whole script ran.
    bool runScript(const QString &script);
    // The rows of the grid in order, for the builders.
    sql::CreateTableDesign design();
    sql::CreateTableColumn currentRow() const;
    sql::CreateTableColumn rowAt(int row) const;
    void writeCurrentRow(const sql::CreateTableColumn &column);
    QString newFieldPrefix() const;
    void swapRows(int from, int to);
    QList<int> selectedRows() const;
    // The collation choices: the empty item (no COLLATE option: the table takes its database's
    // default), then the collations of the current database's character set, then the others.
    // The choice made stays.
    void sortCollations();
};

// The window while it exists, else nullptr.
extern TableCreatorWindow *activeTableCreator;
