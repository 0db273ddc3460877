/*
 * Builds and runs the SQL editor's main window, a single instance reached through the global
 * `sqlEditorWindow`, holding one `SqlEditorTab` per tab page. The `kCommands` table drives
 * `createCommands`: each row becomes a window action that is filed into its menu, the editor's
 * popup menu and its toolbar button, and is tied by object name to a handler. Tab pages find their
 * panel through the "panelIndex" property, which indexes `openEditorTabs`, and record their
 * modified state in "iconIndex". An application-wide event filter sends F5, F9, Tab and some Ctrl
 * keys to `onKeyDown` before the focused control sees them. Closing a tab or the window first asks
 * about unsaved text and pending result edits.
 */
#include "sqleditor/SqlEditorWindow.h"

#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/ScriptPanels.h"
#include "core/ScriptSavePath.h"
#include "core/ToolWindows.h"
#include "core/DataModule.h"
#include "core/SqlHighlighter.h"
#include "sqleditor/CompletionPopup.h"
#include "sqleditor/EditorGlyphs.h"
#include "sqleditor/EditorSearch.h"
#include "sqleditor/EditorTools.h"
#include "sqleditor/SqlEditorTab.h"
#include "ui_SqlEditorWindow.h"
#include "ui_SqlEditorTab.h"

#include <Qsci/qsciscintilla.h>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <string_view>

// The one open editor window, or null. The constructor sets it and the destructor clears it, so
// `openOrRaise` builds a new window after the old one is deleted on close.
SqlEditorWindow *sqlEditorWindow = nullptr;

namespace {

// One command of the window: its toolbar button, its menu item and keys.
struct Command {
    // Its object name is looked up with findChild in the window's form, so it must match a button
    // there.
    const char *button; // toolbar button, or nullptr
    const char *hintKey;
    const char *action; // object name of the menu item
    const char *captionKey;
    // Becomes a real QKeySequence on the action, which fires while the window is active because
    // every action is also added to the window.
    const char *shortcut;   // an ordinary shortcut of the menu item
    // Only appended to the caption after a tab. The key itself is caught by `onKeyDown` through
    // the event filter; every key listed in this column has a case there.
    const char *previewKey; // a key the window sees before its controls (shown in the menu)
    EditorGlyph glyph;
    // Object name of the submenu the action is added to. With nullptr the action is in no main
    // menu, as for the lower panel.
    const char *menu; // the main menu's submenu
    // Whether the action also appears in the editor's right-click menu (`editorMenu`).
    bool inPopup;
};

// Order here is the order of the menu items and popup entries. Each `action` name has an entry in
// the handler table of `createCommands`, which is looked up by this name.
const Command kCommands[] = {
    {"newTabButton", languageKey("btools_novo_arq"), "newTabAction", languageKey("btools_novo_arq2"), nullptr, "Ctrl+N", EditorGlyph::NewTab, "fileMenu", false},
    {"openButton", languageKey("btools_abrir"), "openAction", languageKey("btools_abrir2"), "Ctrl+O", nullptr, EditorGlyph::Open, "fileMenu", false},
    {"saveButton", languageKey("btools_salvar_script"), "saveAction", languageKey("btools_salvar_script2"), nullptr, "Ctrl+S", EditorGlyph::Save, "fileMenu", false},
    {"saveAsButton", languageKey("btools_salvarcomo"), "saveAsAction", languageKey("btools_salvarcomo"), nullptr, nullptr, EditorGlyph::SaveAs, "fileMenu", false},
    {"saveAllButton", languageKey("btools_salvartudo"), "saveAllAction", languageKey("btools_salvartudo2"), "Ctrl+Shift+S", nullptr, EditorGlyph::SaveAll, "fileMenu", false},
    {"printPreviewButton", languageKey("btools_verimp"), "printPreviewAction", languageKey("btools_verimp"), nullptr, nullptr, EditorGlyph::PrintPreview, "fileMenu", false},
    {"printScriptButton", languageKey("btools_imprimir"), "printScriptAction", languageKey("btools_imprimir2"), "Ctrl+P", nullptr, EditorGlyph::Print, "fileMenu", false},
    {"runQueryButton", languageKey("btools_exec_script"), "runQueryAction", languageKey("btools_exec_script2"), nullptr, "F5", EditorGlyph::RunQuery, "runMenu", true},
    {"runScriptButton", languageKey("btools_run_query"), "runScriptAction", languageKey("btools_run_query2"), nullptr, "F9", EditorGlyph::RunScript, "runMenu", true},
    {"undoButton", languageKey("btools_desfazer"), "undoAction", languageKey("btools_desfazer2"), "Ctrl+Z", nullptr, EditorGlyph::Undo, "editMenu", true},
    {"redoButton", languageKey("btools_refazer"), "redoAction", languageKey("btools_refazer2"), "Ctrl+Shift+Z", nullptr, EditorGlyph::Redo, "editMenu", true},
    {"cutButton", languageKey("btools_recortar"), "cutAction", languageKey("btools_recortar2"), "Ctrl+X", nullptr, EditorGlyph::Cut, "editMenu", true},
    {"copyButton", languageKey("btools_copiar"), "copyAction", languageKey("btools_copiar2"), "Ctrl+C", nullptr, EditorGlyph::Copy, "editMenu", true},
    {"pasteButton", languageKey("btools_colar"), "pasteAction", languageKey("btools_colar2"), "Ctrl+V", nullptr, EditorGlyph::Paste, "editMenu", true},
    {"clearScriptButton", languageKey("btools_excluir"), "clearScriptAction", languageKey("btools_excluir"), "Ctrl+Del", nullptr, EditorGlyph::Clear, "editMenu", true},
    {"indentButton", languageKey("btools_avancar"), "indentAction", languageKey("btools_avancar2"), nullptr, nullptr, EditorGlyph::Indent, "editMenu", true},
    {"unindentButton", languageKey("btools_recuar"), "unindentAction", languageKey("btools_recuar2"), nullptr, nullptr, EditorGlyph::Unindent, "editMenu", true},
    {"upperCaseButton", languageKey("btools_maiusculas"), "upperCaseAction", languageKey("btools_maiusculas"), nullptr, nullptr, EditorGlyph::UpperCase, "editMenu", true},
    {"lowerCaseButton", languageKey("btools_minusculas"), "lowerCaseAction", languageKey("btools_minusculas"), nullptr, nullptr, EditorGlyph::LowerCase, "editMenu", true},
    {"swapCaseButton", languageKey("btools_alternacaixa"), "swapCaseAction", languageKey("btools_alternacaixa"), nullptr, nullptr, EditorGlyph::SwapCase, "editMenu", true},
    {"commentButton", languageKey("btools_comentar"), "commentAction", languageKey("btools_comentar2"), nullptr, "Ctrl+D", EditorGlyph::Comment, "editMenu", true},
    {"selectAllButton", languageKey("btools_selecionar"), "selectAllAction", languageKey("btools_selecionar2"), nullptr, nullptr, EditorGlyph::SelectAll, "editMenu", true},
    {"findButton", languageKey("btools_localizar"), "findAction", languageKey("btools_localizar2"), nullptr, "Ctrl+F", EditorGlyph::Find, "searchMenu", true},
    {"replaceButton", languageKey("btools_substituir"), "replaceAction", languageKey("btools_substituir2"), nullptr, "Ctrl+R", EditorGlyph::Replace, "searchMenu", true},
    {"lowerPanelButton", languageKey("btools_painel_inf"), "lowerPanelAction", languageKey("btools_painel_inf"), nullptr, nullptr, EditorGlyph::LowerPanel, nullptr, true},
    {"exitButton", languageKey("sair"), "exitAction", languageKey("sair"), nullptr, nullptr, EditorGlyph::Exit, "fileMenu", false},
};

// A 12x12 icon for a tab. A modified tab gets an orange dot; an unmodified tab still gets an icon
// of the same size, only fully transparent.
QIcon modifiedTabIcon(bool isModified)
{
    QPixmap picture(12, 12);
    picture.fill(Qt::transparent);
    if (isModified) {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(220, 60, 0));
        painter.setPen(Qt::NoPen);
        // An 8 px circle inset by 2 px, centred in the 12 px picture.
        painter.drawEllipse(2, 2, 8, 8);
    }
    return QIcon(picture);
}

} // namespace

// Order matters: the form must exist before `setUpWindow` looks up its menus and buttons. The
// global is set before any tab is made.
SqlEditorWindow::SqlEditorWindow(QWidget *owner) : QMainWindow(owner, Qt::Window), ui(std::make_unique<Ui::SqlEditorWindow>())
{
    ui->setupUi(this);
    // The window is deleted when closed. The destructor then drops the global, and reopening
    // builds a fresh window.
    setAttribute(Qt::WA_DeleteOnClose);
    registerScriptPanels();
    sqlEditorWindow = this;
    // The close callback lets toolwindows learn whether the user cancelled the last close, as
    // recorded by `closeEvent`.
    toolwindows::registerWindow(toolwindows::Kind::SqlEditor, this, [this] { return closeCancelled; });
    // After the main window switched the current database: the name lists and titles anew.
    toolwindows::registerRefresh(toolwindows::Kind::SqlEditor, [this] { onShown(); });
    setUpWindow();
}

// Removes the application-wide key filter so that no key reaches a destroyed window. It also drops
// the panel list, whose panels go with their tab pages.
SqlEditorWindow::~SqlEditorWindow()
{
    qApp->removeEventFilter(this);
    openEditorTabs.clear();
    if (sqlEditorWindow == this)
        sqlEditorWindow = nullptr;
}

// Sets up search, the commands, the menu titles and the tab signals, then centres the window over
// its owner.
void SqlEditorWindow::setUpWindow()
{
    search = new EditorSearch(
        this, [this] { return activeEditor(); }, languageKey("dedit_23"));
    createCommands();
    const std::pair<QMenu *, const char *> menus[] = {
        {ui->fileMenu, languageKey("dedit_1")},
        {ui->editMenu, languageKey("dedit_2")},
        {ui->searchMenu, languageKey("dedit_3")},
        {ui->viewMenu, languageKey("dedit_4")},
        {ui->runMenu, languageKey("dedit_5")},
        {ui->toolsMenu, languageKey("dedit_6")},
        {ui->windowMenu, languageKey("dedit_7")},
        {ui->helpMenu, languageKey("dedit_8")},
    };
    for (const auto &[menu, key] : menus)
        menu->setTitle(languageTexts->value(key));
    // These menus are hidden from the bar, but their actions stay on the window (F11 full screen
    // from the view menu).
    for (QMenu *hidden : {ui->viewMenu, ui->toolsMenu, ui->helpMenu})
        hidden->menuAction()->setVisible(false);
    ui->hardWrapButton->hide(); // the hard wrap has no action
    setWindowTitle(QApplication::applicationDisplayName() + QStringLiteral(" ::: Scripts SQL"));
    closeCancelled = false;

    ui->editorTabs->setTabsClosable(true);
    // Clicking a tab's close button first makes that tab current, because `onCloseTab` always
    // closes the active tab.
    connectHandler(ui->editorTabs, &QTabWidget::tabCloseRequested, this, [this](int index) {
        ui->editorTabs->setCurrentIndex(index);
        onCloseTab();
    });
    connectHandler(ui->editorTabs, &QTabWidget::currentChanged, this, &SqlEditorWindow::onEditorTabChanged);

    // The window sees keys before its controls (F5, F9 and the Ctrl keys of onKeyDown).
    qApp->installEventFilter(this);
    // Centres only over an owner; without one the window keeps its default position.
    if (owner())
        move(owner()->geometry().center() - rect().center());
}

QWidget *SqlEditorWindow::owner() const
{
    return parentWidget();
}

// Creates one action per `kCommands` row, plus the close-tab, full-screen and main-window items,
// and keeps the clipboard/undo actions that `updateEditorState` toggles.
void SqlEditorWindow::createCommands()
{
    editorMenu = new QMenu(this);
    editorMenu->setObjectName(QStringLiteral("editorMenu"));
    using Handler = std::function<void()>;
    // Handlers keyed by the action's object name. Undo, redo, cut and copy refresh the toolbar at
    // once, since they change what is available.
    const QHash<QString, Handler> handlers = {
        {"newTabAction", [this] { onNewTab(); }},
        {"openAction", [this] { onOpen(); }},
        {"saveAction", [this] { onSave(); }},
        {"saveAsAction", [this] { onSaveAs(); }},
        {"saveAllAction", [this] { onSaveAll(); }},
        {"printPreviewAction", [this] { onPrintPreview(); }},
        {"printScriptAction", [this] { onPrint(); }},
        {"runQueryAction", [this] { onRunQuery(); }},
        {"runScriptAction", [this] { onRunScript(); }},
        {"undoAction", [this] { if (activeEditor()) activeEditor()->undo(); updateEditorState(); }},
        {"redoAction", [this] { if (activeEditor()) activeEditor()->redo(); updateEditorState(); }},
        {"cutAction", [this] { if (activeEditor()) activeEditor()->cut(); updateEditorState(); }},
        {"copyAction", [this] { if (activeEditor()) activeEditor()->copy(); updateEditorState(); }},
        {"pasteAction", [this] { if (activeEditor()) activeEditor()->paste(); }},
        {"clearScriptAction", [this] { onClearScript(); }},
        {"indentAction", [this] { onIndent(); }},
        {"unindentAction", [this] { onUnindent(); }},
        {"upperCaseAction", [this] { onUpperCase(); }},
        {"lowerCaseAction", [this] { onLowerCase(); }},
        {"swapCaseAction", [this] { onSwapCase(); }},
        {"commentAction", [this] { onComment(); }},
        {"selectAllAction", [this] { if (activeEditor()) activeEditor()->selectAll(); }},
        {"findAction", [this] { onFind(); }},
        {"replaceAction", [this] { onReplace(); }},
        {"lowerPanelAction", [this] { onToggleLowerPanel(); }},
        {"exitAction", [this] { close(); }},
    };
    for (const Command &command : kCommands) {
        auto *action = new QAction(this);
        action->setObjectName(QString::fromLatin1(command.action));
        QString text = languageTexts->value(command.captionKey);
        // For example, the run-query caption becomes "<caption>\tF5": the menu shows F5 on the
        // right, while the key is handled by the event filter.
        if (command.previewKey)
            text += QLatin1Char('\t') + QString::fromLatin1(command.previewKey);
        action->setText(text);
        if (command.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(command.shortcut)));
        action->setIcon(editorGlyph(command.glyph));
        // Added to the window itself, so its shortcut works whichever child has focus.
        addAction(action);
        connectHandler(action, &QAction::triggered, this, handlers.value(QString::fromLatin1(command.action)));
        if (command.menu) {
            // The `menu` name must match a submenu of the form; findChild returning null here
            // would be dereferenced.
            findChild<QMenu *>(QString::fromLatin1(command.menu))->addAction(action);
        }
        if (command.inPopup)
            editorMenu->addAction(action);
        if (command.button) {
            auto *button = findChild<QToolButton *>(QString::fromLatin1(command.button));
            button->setIcon(editorGlyph(command.glyph));
            button->setToolTip(languageTexts->value(command.hintKey));
            // The lower-panel button toggles the active tab's panel directly rather than through
            // its action; every other button just triggers its action.
            if (command.action == std::string_view("lowerPanelAction"))
                connectHandler(button, &QToolButton::clicked, this, &SqlEditorWindow::onToggleLowerPanel);
            else
                connect(button, &QToolButton::clicked, action, &QAction::trigger);
        }
    }
    m_undo = findChild<QAction *>(QStringLiteral("undoAction"));
    m_redo = findChild<QAction *>(QStringLiteral("redoAction"));
    m_cut = findChild<QAction *>(QStringLiteral("cutAction"));
    m_copy = findChild<QAction *>(QStringLiteral("copyAction"));
    m_paste = findChild<QAction *>(QStringLiteral("pasteAction"));
    // All start disabled until `updateEditorState` sees an active editor that allows them.
    for (QAction *action : {m_undo, m_redo, m_cut, m_copy, m_paste})
        action->setEnabled(false);
    for (const char *button : {"undoButton", "redoButton", "cutButton", "copyButton", "pasteButton"})
        findChild<QToolButton *>(QString::fromLatin1(button))->setEnabled(false);

    // Close the active tab: the file menu, Ctrl+F4, and the "X" at the right of the menu bar.
    auto *closeTabItem = new QAction(languageTexts->value("dedit_9"), this);
    closeTabItem->setObjectName(QStringLiteral("closeTabAction"));
    closeTabItem->setShortcut(QKeySequence(QStringLiteral("Ctrl+F4")));
    addAction(closeTabItem);
    // Put just above Exit in the file menu, with a separator between them.
    ui->fileMenu->insertAction(findChild<QAction *>(QStringLiteral("exitAction")), closeTabItem);
    ui->fileMenu->insertSeparator(findChild<QAction *>(QStringLiteral("exitAction")));
    connectHandler(closeTabItem, &QAction::triggered, this, [this] { onCloseTab(); });
    // A corner button of the menu bar that does the same as the close-tab item.
    auto *closeTabButton = new QToolButton(ui->mainMenu);
    closeTabButton->setObjectName(QStringLiteral("closeTabButton"));
    closeTabButton->setText(QStringLiteral("X"));
    closeTabButton->setAutoRaise(true);
    closeTabButton->setToolTip(languageTexts->value("dedit_9"));
    ui->mainMenu->setCornerWidget(closeTabButton, Qt::TopRightCorner);
    connectHandler(closeTabButton, &QToolButton::clicked, this, [this] { onCloseTab(); });

    // Full screen (F11) from the hidden view menu, and the main window from the window menu.
    auto *fullScreen = ui->viewMenu->addAction(QStringLiteral("Full screen"));
    fullScreen->setObjectName(QStringLiteral("fullScreenAction"));
    fullScreen->setShortcut(QKeySequence(Qt::Key_F11));
    addAction(fullScreen);
    // XOR flips only the full-screen bit and keeps the other state flags, such as maximized, as
    // they are.
    connect(fullScreen, &QAction::triggered, this, [this] { setWindowState(windowState() ^ Qt::WindowFullScreen); });
    auto *mainWindowItem = ui->windowMenu->addAction(QApplication::applicationDisplayName());
    mainWindowItem->setObjectName(QStringLiteral("mainWindowAction"));
    connect(mainWindowItem, &QAction::triggered, this, [this] { toolwindows::bringToFront(owner()); });
}

// Shows the single editor window, building it first, but only while a server connection is up.
// Otherwise the user gets a notice and nothing opens.
void SqlEditorWindow::openOrRaise(QWidget *owner)
{
    if (!serverConnection || !serverConnection->connected()) {
        showInformation(languageTexts->value("precisa_conexao"));
        return;
    }
    if (!sqlEditorWindow)
        new SqlEditorWindow(owner);
    if (sqlEditorWindow->isMinimized())
        sqlEditorWindow->showNormal();
    // The status bar repeats the main window's, whose labels are found by their object names.
    if (owner) {
        // Each status label named below is looked for in the owner. A missing one is skipped and
        // keeps its current content.
        Ui::SqlEditorWindow &own = *sqlEditorWindow->ui;
        const std::pair<const char *, QLabel *> labels[] = {
            {"statusUserIcon", own.userIcon},
            {"statusDatabaseIcon", own.databaseIcon},
            {"statusServerIcon", own.serverIcon},
            {"statusUserLabel", own.userLabel},
            {"statusDatabaseLabel", own.databaseLabel},
            {"statusServerLabel", own.serverLabel},
        };
        for (const auto &[name, to] : labels) {
            const auto *from = owner->findChild<QLabel *>(QString::fromLatin1(name));
            if (!from)
                continue;
            // An icon label copies its picture, any other label its text.
            if (!from->pixmap().isNull())
                to->setPixmap(from->pixmap());
            else
                to->setText(from->text());
            // isVisibleTo(owner) copies whether the label would show within the owner, even if the
            // owner itself is hidden now.
            to->setVisible(from->isVisibleTo(owner));
        }
        if (const auto *ownerSeparator = owner->findChild<QWidget *>(QStringLiteral("statusBarSeparator")))
            sqlEditorWindow->ui->statusSeparator->setVisible(ownerSeparator->isVisibleTo(owner));
    }
    toolwindows::bringToFront(sqlEditorWindow);
}

// Returns the panel of the newest tab (the last page). With an existing window this is the tab
// just added. The result is null when no window could open (for example no connection) or the
// window has no tabs.
SqlEditorTab *SqlEditorWindow::openNewTab(QWidget *owner)
{
    if (sqlEditorWindow) {
        sqlEditorWindow->onNewTab();
        toolwindows::bringToFront(sqlEditorWindow);
    } else {
        // A fresh window gets its first tab from `onShown` when it is shown, not here.
        openOrRaise(owner);
    }
    if (!sqlEditorWindow || sqlEditorWindow->ui->editorTabs->count() == 0)
        return nullptr;
    return editorTabOf(sqlEditorWindow->ui->editorTabs->widget(sqlEditorWindow->ui->editorTabs->count() - 1));
}

// --- tabs ----------------------------------------------------------------------------------

QWidget *SqlEditorWindow::activeTab() const
{
    return ui->editorTabs->currentWidget();
}

// Maps a tab page to its panel through "panelIndex". A missing page, an index out of range, or a
// closed tab (its slot set to null) all give null.
SqlEditorTab *SqlEditorWindow::editorTabOf(QWidget *tabPage)
{
    if (!tabPage)
        return nullptr;
    const int tag = tabPage->property("panelIndex").toInt();
    return tag >= 0 && tag < openEditorTabs.size() ? openEditorTabs.at(tag) : nullptr;
}

SqlEditorTab *SqlEditorWindow::activeEditorTab() const
{
    return editorTabOf(activeTab());
}

QsciScintilla *SqlEditorWindow::activeEditor() const
{
    SqlEditorTab *editorTab = activeEditorTab();
    return editorTab ? editorTab->scriptEditor() : nullptr;
}

// "iconIndex" 1 means the tab's text has unsaved changes; 0 or missing means it has none.
bool SqlEditorWindow::isTabModified(QWidget *tabPage)
{
    return tabPage && tabPage->property("iconIndex").toInt() == 1;
}

void SqlEditorWindow::markTabModified(QWidget *tabPage, bool isModified)
{
    if (!tabPage)
        return;
    tabPage->setProperty("iconIndex", isModified ? 1 : 0);
    ui->editorTabs->setTabIcon(ui->editorTabs->indexOf(tabPage), modifiedTabIcon(isModified));
}

// Adds a tab page holding a new panel and makes it current. The panel comes from
// `createScriptPanel`, which is counted on to have appended it to `openEditorTabs`.
void SqlEditorWindow::onNewTab()
{
    auto *tabPage = new QWidget;
    tabPage->setObjectName(QStringLiteral("editorTabPage"));
    auto *layout = new QVBoxLayout(tabPage);
    layout->setContentsMargins(0, 0, 0, 0);
    SqlEditorTab *editorTab = createScriptPanel();
    layout->addWidget(editorTab);
    // The slot is the last one. With the first tab ever, total is 1: panelIndex 0, and the title
    // ends in "1". Closed slots stay in the list, so numbers never repeat: after three tabs with
    // one closed, the next is titled "4".
    const int total = int(openEditorTabs.size());
    tabPage->setProperty("panelIndex", total - 1);
    tabPage->setProperty("iconIndex", 0);
    {
        // Without this, addTab and setCurrentIndex would emit currentChanged before the signals
        // below are connected. `onEditorTabChanged` runs once explicitly at the end instead.
        const QSignalBlocker blocker(ui->editorTabs);
        const int index = ui->editorTabs->addTab(tabPage, languageTexts->value("dedit_10") + QLatin1Char(' ') + QString::number(total));
        ui->editorTabs->setTabIcon(index, modifiedTabIcon(false));
        ui->editorTabs->setCurrentIndex(index);
    }
    editorTab->scriptEditor()->setContextMenuPolicy(Qt::CustomContextMenu);
    // Right-clicking the editor shows the shared popup of commands marked `inPopup`, placed at the
    // click.
    connect(editorTab->scriptEditor(), &QWidget::customContextMenuRequested, this, [this, editorTab](const QPoint &at) {
        editorMenu->exec(editorTab->scriptEditor()->mapToGlobal(at));
    });
    // Any text change marks this page modified. The page is captured, so the right tab is marked
    // even when it is not active.
    connect(editorTab, &SqlEditorTab::editorTextChanged, this, [this, tabPage] {
        markTabModified(tabPage, true);
        updateEditorState();
    });
    connect(editorTab, &SqlEditorTab::editorStateChanged, this, &SqlEditorWindow::updateEditorState);
    editorTab->show();
    onEditorTabChanged();
}

// Brings the window in line with the tab now current: toolbar state, the lower-panel button,
// focus, the completion list and the result's reopen flag.
void SqlEditorWindow::onEditorTabChanged()
{
    SqlEditorTab *editorTab = activeEditorTab();
    if (!editorTab)
        return;
    updateEditorState();
    ui->lowerPanelButton->setChecked(editorTab->isLowerPanelVisible());
    // Focus is set only when the editor is on screen, since a hidden widget cannot hold it.
    if (editorTab->scriptEditor()->isVisible())
        editorTab->scriptEditor()->setFocus();
    editorTab->loadCompletionList();
    editorTab->handleResultReopen();
}

// Runs each time the window becomes active. The completion list and the result's reopen flag may
// have changed while another window was in front.
void SqlEditorWindow::onActivated()
{
    if (SqlEditorTab *editorTab = activeEditorTab()) {
        editorTab->loadCompletionList();
        editorTab->handleResultReopen();
    }
}

// Also run by toolwindows after the main window switches database. The first run opens the first
// tab; later runs reload the active tab's completion list.
void SqlEditorWindow::onShown()
{
    // The highlighter and the completion lists follow the family and the tables and views of
    // the current database.
    if (auto *sqlHighlighter = qobject_cast<SqlHighlighter *>(dataModule ? dataModule->sqlLexer : nullptr))
        sqlHighlighter->followCurrentDatabase();
    if (!firstTabOpened) {
        onNewTab();
        firstTabOpened = true;
    } else if (SqlEditorTab *editorTab = activeEditorTab()) {
        editorTab->loadCompletionList();
    }
}

void SqlEditorWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Only a show made by the application counts; spontaneous shows from the window system (such
    // as restoring a minimized window) do not re-run it.
    if (!event->spontaneous())
        onShown();
}

void SqlEditorWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        onActivated();
}

// Recomputes cut/copy/paste/undo/redo for both actions and buttons, plus the caret label. With no
// active editor, everything is disabled and the label shows "1:1".
void SqlEditorWindow::updateEditorState()
{
    QsciScintilla *editor = activeEditor();
    const bool canUndo = editor && editor->isUndoAvailable();
    const bool canRedo = editor && editor->isRedoAvailable();
    const bool hasSelection = editor && editor->hasSelectedText();
    const bool canPaste = editor && editor->SendScintilla(QsciScintilla::SCI_CANPASTE);
    m_undo->setEnabled(canUndo);
    ui->undoButton->setEnabled(canUndo);
    m_redo->setEnabled(canRedo);
    ui->redoButton->setEnabled(canRedo);
    for (QAction *action : {m_cut, m_copy})
        action->setEnabled(hasSelection);
    ui->cutButton->setEnabled(hasSelection);
    ui->copyButton->setEnabled(hasSelection);
    m_paste->setEnabled(canPaste);
    ui->pasteButton->setEnabled(canPaste);
    int caretLine = 0, caretColumn = 0;
    if (editor)
        editor->getCursorPosition(&caretLine, &caretColumn);
    ui->caretPositionLabel->setText(QString::number(caretLine + 1) + QLatin1Char(':') + QString::number(caretColumn + 1));
    // The label is as wide as its text plus 30 px, so it grows with long line numbers.
    ui->caretPositionLabel->setFixedWidth(ui->caretPositionLabel->fontMetrics().horizontalAdvance(ui->caretPositionLabel->text()) + 30);
}

// --- closing -------------------------------------------------------------------------------

bool SqlEditorWindow::askToSave(QWidget *tabPage)
{
    // Edits of the result grid not yet sent to the server are not dropped unasked either.
    if (SqlEditorTab *editorTab = editorTabOf(tabPage); editorTab && !editorTab->mayDiscardResult())
        return false;
    // An unmodified text is closed without asking, once the result grid allows it.
    if (!isTabModified(tabPage))
        return true;
    const QString text = languageTexts->value("dedit_20") + QStringLiteral(" \"")
                         + ui->editorTabs->tabText(ui->editorTabs->indexOf(tabPage)) + QStringLiteral("\"?");
    // Yes saves and closes only if the save succeeds. No closes without saving. Cancel, or closing
    // the box, keeps the tab.
    switch (desktop::messageBox(text, languageTexts->value("dedit_21"), desktop::BoxKind::QuestionCancel)) {
    case desktop::Answer::Yes:
        // Closed only once the text is on disk.
        return saveTab(tabPage, false);
    case desktop::Answer::No:
        return true;
    default:
        return false;
    }
}

// Takes the page out of the tab widget first, then clears its slot, then lets the panel destroy
// its page. Without a panel the page is simply deleted later.
void SqlEditorWindow::closeEditorTab(QWidget *tabPage)
{
    SqlEditorTab *editorTab = editorTabOf(tabPage);
    const int tag = tabPage->property("panelIndex").toInt();
    ui->editorTabs->removeTab(ui->editorTabs->indexOf(tabPage));
    if (tag >= 0 && tag < openEditorTabs.size())
        openEditorTabs[tag] = nullptr; // the element stays; it is never reached again
    if (editorTab)
        editorTab->onClosing();
    else
        tabPage->deleteLater();
}

// Closes the active tab after asking about unsaved work. It returns false only when the user keeps
// it. Closing the last tab opens a new empty one, so the window always has a tab.
bool SqlEditorWindow::onCloseTab()
{
    QWidget *tabPage = activeTab();
    if (!tabPage)
        return true;
    if (!askToSave(tabPage))
        return false;
    closeEditorTab(tabPage);
    if (ui->editorTabs->count() == 0)
        onNewTab();
    return true;
}

// Asks about each tab in turn from the first one. Tabs already closed stay closed when a later one
// is kept. `closeCancelled` records the result for toolwindows.
void SqlEditorWindow::closeEvent(QCloseEvent *event)
{
    closeCancelled = false;
    ui->editorTabs->setCurrentIndex(0);
    const int steps = ui->editorTabs->count();
    // After each removal another tab becomes current. The loop is bounded by the starting count,
    // so it always ends.
    for (int step = 0; step < steps && ui->editorTabs->count() > 0; ++step) {
        QWidget *tabPage = activeTab();
        if (!askToSave(tabPage)) {
            closeCancelled = true;
            break;
        }
        closeEditorTab(tabPage);
    }
    if (closeCancelled) {
        event->ignore();
        return;
    }
    // All tabs are gone here; dropping the list leaves no stale entries.
    openEditorTabs.clear();
    event->accept();
}

// --- files ---------------------------------------------------------------------------------

void SqlEditorWindow::onOpen()
{
    SqlEditorTab *currentTab = activeEditorTab();
    // The dialog opens in the folder of the active tab's file, or the home folder for a new
    // script.
    const QString folderPath = currentTab && !currentTab->filePath.isEmpty() ? QFileInfo(currentTab->filePath).absolutePath() : QDir::homePath();
    const QString path = desktop::seam().openFileName(this, languageTexts->value("dedit_19"), folderPath, QString());
    if (path.isEmpty())
        return;
    // The file goes into the only tab when it is new and unchanged; otherwise into a new tab.
    if (ui->editorTabs->count() != 1 || !currentTab || !currentTab->filePath.isEmpty() || isTabModified(activeTab()))
        onNewTab();
    SqlEditorTab *editorTab = activeEditorTab();
    QWidget *tabPage = activeTab();
    try {
        editorTab->loadFile(path);
    } catch (const std::exception &) {
        showError(failureText(QStringLiteral("dedit_12"), currentFailureMessage()));
        return;
    }
    // The freshly loaded text counts as unmodified. The tab title becomes the file name, with the
    // full path as tooltip.
    markTabModified(tabPage, false);
    const int index = ui->editorTabs->indexOf(tabPage);
    ui->editorTabs->setTabText(index, QFileInfo(path).fileName());
    ui->editorTabs->setTabToolTip(index, path);
    updateEditorState();
}

// Writes a tab's text to its file and returns true only once written. It asks for a path on Save
// As or when the tab has no file yet; cancelling that dialog, or a failed write, returns false and
// the tab stays modified.
bool SqlEditorWindow::saveTab(QWidget *tabPage, bool askForName)
{
    SqlEditorTab *editorTab = editorTabOf(tabPage);
    if (!editorTab)
        return false;
    const int index = ui->editorTabs->indexOf(tabPage);
    QString path = editorTab->filePath;
    if (askForName || path.isEmpty()) {
        // A new script is proposed in the home folder under its tab's name.
        const QString proposedPath = path.isEmpty() ? QDir::home().filePath(ui->editorTabs->tabText(index)) : path;
        path = askScriptSavePath(this, languageTexts->value("dedit_11"), proposedPath);
        if (path.isEmpty())
            return false;
    }
    try {
        editorTab->saveFile(path);
    } catch (const std::exception &) {
        showError(failureText(QStringLiteral("dedit_12"), currentFailureMessage()));
        return false;
    }
    markTabModified(tabPage, false);
    ui->editorTabs->setTabText(index, QFileInfo(path).fileName());
    ui->editorTabs->setTabToolTip(index, path);
    return true;
}

// An unmodified tab is not written and counts as saved, even a new one that was never saved.
bool SqlEditorWindow::onSave()
{
    QWidget *tabPage = activeTab();
    if (!isTabModified(tabPage))
        return true;
    return saveTab(tabPage, false);
}

bool SqlEditorWindow::onSaveAs()
{
    return activeTab() && saveTab(activeTab(), true);
}

// Saves every modified tab in order. Each failure shows its own error and does not stop the
// others.
void SqlEditorWindow::onSaveAll()
{
    for (int index = 0; index < ui->editorTabs->count(); ++index) {
        QWidget *tabPage = ui->editorTabs->widget(index);
        if (isTabModified(tabPage))
            saveTab(tabPage, false);
    }
}

// Prints the active editor's plain text in a 9 pt fixed-pitch font. The document name is the file
// path, or the tab title for an unsaved script.
void SqlEditorWindow::print(bool preview)
{
    QsciScintilla *editor = activeEditor();
    if (!editor)
        return;
    QTextDocument document;
    QFont editorFont(QStringLiteral("Courier New"), 9);
    editorFont.setStyleHint(QFont::TypeWriter);
    document.setDefaultFont(editorFont);
    document.setPlainText(editor->text());
    const QString docName = activeEditorTab()->filePath;
    QPrinter printer;
    printer.setDocName(docName.isEmpty() ? ui->editorTabs->tabText(ui->editorTabs->currentIndex()) : docName);
    if (preview) {
        QPrintPreviewDialog dialog(&printer, this);
        // The preview asks for pages on demand. The lambda holds the local document by reference,
        // and the document lives until exec returns.
        connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [&document](QPrinter *p) { document.print(p); });
        dialog.exec();
    } else {
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() == QDialog::Accepted)
            document.print(&printer);
    }
}

void SqlEditorWindow::onPrintPreview()
{
    print(true);
}

void SqlEditorWindow::onPrint()
{
    print(false);
}

// --- running -------------------------------------------------------------------------------

namespace {

// What F5 and F9 run: the selection, or the whole text when nothing is selected. Typing over a
// selection leaves the editor's selection flag set until it next repaints, so the selected text
// itself decides: an empty selection is none.
QString textToRun(SqlEditorTab *editorTab)
{
    QsciScintilla *editor = editorTab->scriptEditor();
    const QString hasSelection = editor->selectedText();
    return hasSelection.isEmpty() ? editor->text() : hasSelection;
}

} // namespace

// After a query the panel may have just been shown, so the toggle button is synced with it.
void SqlEditorWindow::onRunQuery()
{
    if (SqlEditorTab *editorTab = activeEditorTab()) {
        editorTab->runQuery(textToRun(editorTab));
        ui->lowerPanelButton->setChecked(editorTab->isLowerPanelVisible());
    }
}

void SqlEditorWindow::onRunScript()
{
    if (SqlEditorTab *editorTab = activeEditorTab()) {
        // Runs the selection or the whole document as the tab's bytes (see `scriptToRun`), not as
        // the decoded text F5 uses.
        editorTab->runScript(editorTab->scriptToRun());
        ui->lowerPanelButton->setChecked(editorTab->isLowerPanelVisible());
    }
}

// --- editing -------------------------------------------------------------------------------

void SqlEditorWindow::onClearScript()
{
    if (QsciScintilla *editor = activeEditor())
        editortools::clearAll(editor);
}

void SqlEditorWindow::onIndent()
{
    if (QsciScintilla *editor = activeEditor())
        editortools::indent(editor);
}

void SqlEditorWindow::onUnindent()
{
    if (QsciScintilla *editor = activeEditor())
        editortools::unindent(editor);
}

void SqlEditorWindow::onUpperCase()
{
    if (QsciScintilla *editor = activeEditor())
        editortools::changeSelectionCase(editor, &DataModule::toUpperText);
}

void SqlEditorWindow::onLowerCase()
{
    if (QsciScintilla *editor = activeEditor())
        editortools::changeSelectionCase(editor, &DataModule::toLowerText);
}

void SqlEditorWindow::onSwapCase()
{
    if (QsciScintilla *editor = activeEditor())
        editortools::changeSelectionCase(editor, &DataModule::toggleCase);
}

void SqlEditorWindow::onComment()
{
    if (QsciScintilla *editor = activeEditor())
        editortools::toggleComment(editor);
}

// Flips the active tab's lower panel and makes the toolbar button show the new state.
void SqlEditorWindow::onToggleLowerPanel()
{
    SqlEditorTab *editorTab = activeEditorTab();
    if (!editorTab)
        return;
    editorTab->showLowerPanel(!editorTab->isLowerPanelVisible());
    ui->lowerPanelButton->setChecked(editorTab->isLowerPanelVisible());
}

// --- find and replace ----------------------------------------------------------------------

void SqlEditorWindow::onFind()
{
    search->showFind();
    // Keeps the dialog the search helper opened, so the window can reach it later.
    findDialog = search->findDialog();
}

void SqlEditorWindow::onReplace()
{
    search->showReplace();
    replaceDialog = search->replaceDialog();
}

bool SqlEditorWindow::findInEditor()
{
    return search->find();
}

bool SqlEditorWindow::findForReplace()
{
    return search->findForReplace();
}

void SqlEditorWindow::replaceInEditor(bool replaceAll)
{
    search->replace(replaceAll);
}

// --- keys ----------------------------------------------------------------------------------

bool SqlEditorWindow::onKeyDown(QKeyEvent *event, bool forEditor)
{
    // The keypad flag is ignored, so for example Ctrl with the keypad's keys compares like the
    // main keyboard.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::NoModifier && event->key() == Qt::Key_F5) {
        onRunQuery();
        return true;
    }
    if (mods == Qt::NoModifier && event->key() == Qt::Key_F9) {
        onRunScript();
        return true;
    }
    // Tab and Shift+Tab indent and unindent in the editor, unless its completion list takes them.
    SqlEditorTab *editorTab = activeEditorTab();
    // With the completion list open, Tab is left to it; keys typed outside the editor are never
    // taken for indenting.
    if (editorTab && forEditor && !editorTab->completionPopup->isVisible()) {
        if (mods == Qt::NoModifier && event->key() == Qt::Key_Tab) {
            onIndent();
            return true;
        }
        // Shift+Tab may arrive as Backtab with the Shift modifier set, so Backtab counts whatever
        // the modifiers.
        if (event->key() == Qt::Key_Backtab || (mods == Qt::ShiftModifier && event->key() == Qt::Key_Tab)) {
            onUnindent();
            return true;
        }
    }
    // Only plain Ctrl combinations go further. Ctrl+Shift+S, for example, returns false here and
    // reaches the save-all action's shortcut.
    if (mods != Qt::ControlModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_F: onFind(); return true;
    case Qt::Key_D: onComment(); return true;
    case Qt::Key_R: onReplace(); return true;
    // Ctrl+S goes through `onSave`, so an unmodified tab is not written.
    case Qt::Key_S: onSave(); return true;
    case Qt::Key_N: onNewTab(); return true;
    default: return false;
    }
}

// Sees every key press of the application, but only acts on those aimed at a widget inside this
// window.
bool SqlEditorWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Before the focused control, so the editor's own bindings (Ctrl+D duplicates a line) do
    // not take these keys.
    if (event->type() == QEvent::KeyPress) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() == this) {
            auto *key = static_cast<QKeyEvent *>(event);
            bool handled = false;
            // An exception thrown by a handler is reported here and the key is consumed, so it
            // does not go on out of the event loop.
            try {
                handled = onKeyDown(key, widget == activeEditor());
            } catch (...) {
                handleUnhandledException(std::current_exception());
                handled = true;
            }
            if (handled) {
                event->accept();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
