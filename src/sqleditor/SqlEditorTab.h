#pragma once
// One tab of the SQL editor: the editor with completion, and below it the lower panel (hidden
// until first needed) with the messages memo and the editable result grid of the tab's last
// query. Every tab page of the window holds one, made by `DataModule.CriaPainelScript`
// (core/ScriptPanels.h) and parented into its page by the editor window (SqlEditorWindow.h),
// which owns the toolbar and menus the tab's signals update.
//
//   SqlEditorTab *panel = createScriptPanel();
//   panel->scriptEditor()->setText("SELECT * FROM clientes");
//   panel->runQuery(panel->scriptEditor()->text());   // result in the grid, lower panel shown
//
// The result grid edits through cached updates: commit applies every pending change in one
// transaction (all or nothing; on failure they all stay pending) on the connection as it is.
#include "sqleditor/ScriptFile.h"
#include "sqleditor/ScriptRunWindow.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class CompletionPopup;
class EditorCompletion;
class QColor;
class QsciScintilla;
class QTimer;
namespace desktop {
class DataExporter;
}
namespace db {
class DatasetModel;
class Query;
} // namespace db
namespace Ui {
class SqlEditorTab;
}

class SqlEditorTab : public QWidget {
    Q_OBJECT
public:
    explicit SqlEditorTab(QWidget *parent = nullptr);
    ~SqlEditorTab() override;

    // Index of the panel in openEditorTabs.
    int panelIndex = 0;
    std::unique_ptr<Ui::SqlEditorTab> ui;
    QsciScintilla *scriptEditor() const;
    db::Query *resultQuery = nullptr;
    db::DatasetModel *resultModel = nullptr;
    CompletionPopup *completionPopup = nullptr;
    QTimer *completionTimer = nullptr;

    // The tab's file (the save dialog's FileName) and how it was read, kept for the write.
    QString filePath;
    ScriptEncoding encoding = ScriptEncoding::Utf8;
    // Loads the file's bytes into the editor (sqleditor/ScriptDocument.h); throws
    // std::runtime_error.
    void loadFile(const QString &path);
    // Writes the editor's bytes to the file (atomically); throws std::runtime_error.
    void saveFile(const QString &path);

    // Completion (the popup and its timer above belong to it).
    EditorCompletion *completion = nullptr;
    void loadCompletionList();

    // Running (the window's F5 and F9). A query's rows go to the result grid and its count,
    // time and text (or its failure) to the messages memo. A script runs on the wait dialog of
    // ScriptRunWindow.h, which holds its report; the memo only tells why it could not start.
    // Afterwards the connection's auto-commit and isolation are what they were before.
    void runQuery(const QString &sql);
    void runScript(const QString &sql);
    // A file's bytes that are not UTF-8 run as they stand (ScriptRunWindow.h).
    void runScript(const ScriptBytes &script);
    // What F9 runs: the selection, or else the whole document, in place.
    ScriptBytes scriptToRun() const;

    // True when the result has no pending edits, or the user agrees to drop them (asked once).
    bool mayDiscardResult();

    // The reopen flag of the result. The result is never run again by itself: the
    // window clears the flag on activation; a connection change marks the result out of date.
    int reopenResult = 0;
    void handleResultReopen();
    bool isResultOutdated() const { return m_outdated; }

    // The lower panel (splitter and results panel).
    bool isLowerPanelVisible() const;
    void showLowerPanel(bool visible);

    // Result grid commands.
    void onInsertRow();
    void onEditRow();
    void onSaveRow();
    void onCancelRow();
    void onDeleteRow();
    void onCommit();
    void onRollback();
    void onRefresh();
    void onSortAscending();
    void onSortDescending();
    void onRemoveFilter();
    void onApplyFilter();
    void onShowPicture();
    void onShowMemo();
    void onPrintRows();
    void onExport(); // the rows through the data exporter
    void onCopyCell();
    void onPasteCell();
    void onSetNull();
    void onGridTitleClick(int columnIndex);
    void onGridEditButton();
    void onResultStateChange();
    void onResultDataChange();

    // The memo editor of a memo cell (MemoEditor): the new text, or nothing when the
    // user cancelled. Replaceable so tests answer it (sqleditor/DataCellEditing.h).
    using CellMemoEditor = std::function<std::optional<QString>(QWidget *parent, const QString &text)>;
    static void setMemoEditor(CellMemoEditor editor);

    // Closes the result and destroys the tab sheet holding the panel; the panel goes with it.
    void onClosing();

signals:
    // The editor's text changed (the window marks the tab modified and follows undo/redo).
    void editorTextChanged();
    // Caret, selection or clipboard state changed (position label, cut/copy/paste).
    void editorStateChanged();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setUpWindow();
    void setUpEditor();
    void afterResultOpen();
    void fitColumns();
    void moveColumn(int direction);
    int selectedColumn() const;
    void sortBy(int columnIndex, bool descending);
    void updateFieldPanel();
    void markOutdated(bool isOutdated);
    void showDataError(const QString &message);
    void showMessage(const QString &message, const QColor &textColor);
    // A failed run: the text in red in the messages memo, the lower panel and that page shown.
    void showRunFailure(const QString &message);
    void moveToRow(int targetRow);

    QString m_currentOrder;
    // Kept so that the next export offers the choices of the last one.
    std::unique_ptr<desktop::DataExporter> m_exporter;
    bool m_outdated = false;
};

// Registers the panel factory that `DataModule.CriaPainelScript` uses (idempotent).
void registerScriptPanels();
