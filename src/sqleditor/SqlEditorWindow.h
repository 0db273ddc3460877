#pragma once
// The SQL editor window: any number of editor tabs (each a SqlEditorTab, SqlEditorTab.h)
// with the toolbar, menus and keys that act on the active tab, beside the main window.
//
//   SqlEditorWindow::openOrRaise(mainWindow);     // opens or raises it (one new tab at first)
//   sqlEditorWindow->onNewTab();                  // a new tab, the last page
//   editorTabOf(last page)->scriptEditor()->setText(ddl);
//   sqlEditorWindow->close(); if (sqlEditorWindow && sqlEditorWindow->closeCancelled) stop();
//
// A tab closes only once its text is saved or the user chose not to save it: a cancelled or
// failed save keeps the tab and its text, and a window that was closing stays open with
// closeCancelled set. Files are written atomically in the encoding and line ends they
// were read with.
#include "sqleditor/FindReplaceDialogs.h"

#include <QMainWindow>
#include <memory>

class EditorSearch;
class QAction;
class QMenu;
class QsciScintilla;
class SqlEditorTab;
namespace Ui {
class SqlEditorWindow;
}

class SqlEditorWindow : public QMainWindow {
    Q_OBJECT
public:
    // `owner` is the main window: the window stays beside it and is freed with it.
    explicit SqlEditorWindow(QWidget *owner = nullptr);
    ~SqlEditorWindow() override;

    std::unique_ptr<Ui::SqlEditorWindow> ui;
    bool closeCancelled = false;
    // Set once the first show has opened the first tab.
    bool firstTabOpened = false;
    QMenu *editorMenu = nullptr;
    // The find and replace dialogs once shown (kept by `search`, EditorSearch.h).
    FindTextDialog *findDialog = nullptr;
    ReplaceTextDialog *replaceDialog = nullptr;
    EditorSearch *search = nullptr;

    // The main window's SQL editor button: without a connection an information box and
    // nothing else; otherwise the window is created when needed, its status bar copied from
    // `owner`'s labels and pictures of the same names, and shown in front.
    static void openOrRaise(QWidget *owner);
    // A new, empty tab as the last page and its panel, the window in front: a new tab of the
    // open window, or the window opened by openOrRaise with its first tab. nullptr when the window
    // did not open (no connection: openOrRaise has said so).
    //
    //   if (SqlEditorTab *p = SqlEditorWindow::openNewTab(this)) p->scriptEditor()->setText(ddl);
    static SqlEditorTab *openNewTab(QWidget *owner);

    // The active tab and its panel (nullptr when there is none).
    QWidget *activeTab() const;
    SqlEditorTab *activeEditorTab() const;
    static SqlEditorTab *editorTabOf(QWidget *tabPage);
    // Tab state: modified (iconIndex 1) or not (0).
    static bool isTabModified(QWidget *tabPage);
    void markTabModified(QWidget *tabPage, bool isModified);

    void onShown(); // also the refresh after a switch of the current database
    void onActivated();
    void onNewTab();
    void onOpen();
    bool onSave(); // false when the tab is still unsaved (cancelled or failed)
    bool onSaveAs();
    void onSaveAll();
    void onPrintPreview();
    void onPrint();
    void onRunQuery();
    void onRunScript();
    void onClearScript();
    void onIndent();
    void onUnindent();
    void onUpperCase();
    void onLowerCase();
    void onSwapCase();
    void onFind();
    void onReplace();
    void onComment();
    void onToggleLowerPanel();
    // Closes the active tab after the save question; false when it stays (Cancel, or a save
    // that was cancelled or failed).
    bool onCloseTab();
    void onEditorTabChanged();

    // The searches the find and replace dialogs ask for; both return whether text was found.
    bool findInEditor();
    bool findForReplace();
    // Replace (the selection, then the next match) or replace all (with its count shown).
    void replaceInEditor(bool replaceAll);

    // The caret position label and the undo/redo/cut/copy/paste enabling, for the active editor.
    void updateEditorState();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setUpWindow();
    void createCommands();
    QWidget *owner() const;
    // forEditor: the key goes to the active tab's editor.
    bool onKeyDown(QKeyEvent *event, bool forEditor);
    QsciScintilla *activeEditor() const;
    // Asks the save question for the tab and saves on Yes; false when the tab must stay.
    bool askToSave(QWidget *tabPage);
    bool saveTab(QWidget *tabPage, bool askForName);
    void closeEditorTab(QWidget *tabPage);
    void print(bool preview);

    QAction *m_undo = nullptr;
    QAction *m_redo = nullptr;
    QAction *m_cut = nullptr;
    QAction *m_copy = nullptr;
    QAction *m_paste = nullptr;
};

// The window while it exists, else nullptr.
extern SqlEditorWindow *sqlEditorWindow;
