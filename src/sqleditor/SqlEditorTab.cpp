/*
 * One tab of the SQL editor: a QScintilla script editor above a results panel that holds a message
 * memo and an editable result grid. runQuery opens the text as one query on resultQuery, its own
 * db::Query with cached updates on serverConnection, and shows it through a DatasetModel.
 * runScript hands the script to runScriptWithWait and keeps the editor read-only meanwhile. Grid
 * edits stay pending in the query until onCommit applies them or onRollback or a new run drops
 * them. After each change, onResultStateChange re-derives from the query's state which tool
 * buttons and popup items are enabled; buttons and popup items share handlers and are found by
 * object name.
 */
#include "sqleditor/SqlEditorTab.h"

#include "sqleditor/ScriptDocument.h"

#include "core/EditorScrollWidth.h"
#include "core/Handlers.h"
#include "core/InterfaceTexts.h"
#include "core/Messages.h"
#include "core/RowExport.h"
#include "core/ScreenCursor.h"
#include "core/ServerWait.h"
#include "core/ScriptPanels.h"
#include "core/DataModule.h"
#include "db/DatasetModel.h"
#include "db/Query.h"
#include "db/SqlException.h"
#include "desktop/DataExporter.h"
#include "desktop/GridPrinter.h"
#include "export/RowSource.h"
#include "sqleditor/CompletionPopup.h"
#include "sqleditor/EditorCompletion.h"
#include "sqleditor/DataCellEditing.h"
#include "sqleditor/EditorGlyphs.h"
#include "sqleditor/EditorTools.h"
#include "sqleditor/ScriptRunWindow.h"
#include "ui_SqlEditorTab.h"

#include <Qsci/qscilexersql.h>
#include <Qsci/qsciscintilla.h>
#include <QApplication>
#include <QBuffer>
#include <algorithm>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTime>
#include <QTimer>

namespace {

// The messages memo after a run: blue for a result, red for a failure.
const QColor kSuccessColor(0x00, 0x00, 0xFF);
// Used by showRunFailure; kSuccessColor is used after a query opens.
const QColor kFailureColor(0xFF, 0x00, 0x00);

// Hours, minutes, seconds and milliseconds, separated by colons.
QString elapsedTime(qint64 ms)
{
    // QTime wraps at midnight, so the time is first reduced to less than a day. For example,
    // 3,723,004 ms gives "01:02:03:004".
    return QTime(0, 0).addMSecs(int(ms % (24 * 3600 * 1000))).toString(QStringLiteral("hh:mm:ss:zzz"));
}

// Applied to the tab by applyInterfaceTexts in setUpWindow. The four navigator buttons share one
// text key, each with its own index.
const InterfaceText kTexts[] = {
    hint("printRowsButton", "imprimir"),
    hint("applyFilterButton", "aplicar_filtro"),
    hint("removeFilterButton", "remover_filtro"),
    hint("refreshButton", "refrescar"),
    hintPart("firstRowButton", 0, "bd_navegador"),
    hintPart("previousRowButton", 1, "bd_navegador"),
    hintPart("nextRowButton", 2, "bd_navegador"),
    hintPart("lastRowButton", 3, "bd_navegador"),
    hint("insertRowButton", "inserir"),
    hint("editRowButton", "editar"),
    hint("saveRowButton", "salvar"),
    hint("cancelRowButton", "cancelar"),
    hint("deleteRowButton", "excluir"),
    hint("commitButton", "gravar_trans"),
    hint("rollbackButton", "anular_trans"),
    hint("showPictureButton", "vo_campo_blob"),
    hint("showMemoButton", "vo_campo_memo"),
    hint("sortAscendingButton", "ordem_asc"),
    hint("sortDescendingButton", "ordem_desc"),
    tabTitle("messagesPage", "mensagens"),
    tabTitle("resultPage", "resultado"),
    caption("filterLabel", "filtro"),
    caption("printTitleLabel", "titulo"),
    hint("filterEdit", "dedit_filtro_hint"),
};

// Popup menu items of the grid: object name, caption key.
struct MenuEntry {
    const char *name;
    const char *key;
};
// Each null entry becomes a separator. The names are looked up again with findChild in
// setUpWindow, onResultStateChange, onShowPicture and onShowMemo, so a rename has to be made in
// every place.
const MenuEntry kMenu[] = {
    {"copyCellAction", languageKey("copiar")},
    {"pasteCellAction", languageKey("colar")},
    {"setNullAction", languageKey("valor_null")},
    {nullptr, nullptr},
    {"refreshAction", languageKey("refrescar")},
    {"insertRowAction", languageKey("inserir")},
    {"editRowAction", languageKey("editar")},
    {"saveRowAction", languageKey("salvar")},
    {"cancelRowAction", languageKey("cancelar")},
    {"deleteRowAction", languageKey("excluir")},
    {nullptr, nullptr},
    {"commitAction", languageKey("gravar_trans")},
    {"rollbackAction", languageKey("anular_trans")},
    {nullptr, nullptr},
    {"showPictureAction", languageKey("vo_campo_blob")},
    {"showMemoAction", languageKey("vo_campo_memo")},
    {nullptr, nullptr},
    {"sortAscendingAction", languageKey("ordem_asc")},
    {"sortDescendingAction", languageKey("ordem_desc")},
    {nullptr, nullptr},
    {"exportAction", languageKey("exportar")},
    {"printAction", languageKey("imprimir")},
};

// The result grid's cells: "<null>" in red for a NULL (an empty text draws nothing), and a "…"
// button at the right of memo and picture cells that opens their editor.
class ResultCellDelegate : public QStyledItemDelegate {
public:
    using HasButton = std::function<bool(int column)>;
    using ButtonClicked = std::function<void(const QModelIndex &index)>;

    ResultCellDelegate(QObject *parent, HasButton hasButton, ButtonClicked clicked)
        : QStyledItemDelegate(parent), m_hasButton(std::move(hasButton)), m_clicked(std::move(clicked))
    {
    }

    static constexpr int kButtonWidth = 20;

    // The button is at most 20 px wide, or half the cell when the cell is narrower than 40 px (a
    // 30 px cell gets a 15 px button). It is inset by 1 px at the top and bottom.
    static QRect buttonRect(const QRect &cell)
    {
        const int width = std::min(kButtonWidth, cell.width() / 2);
        return QRect(cell.right() - width + 1, cell.top() + 1, width, cell.height() - 2);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The base paint draws first, so "<null>" is drawn over the cell's own, empty, text.
        QStyledItemDelegate::paint(painter, option, index);
        if (index.data(db::DatasetModel::NullRole).toBool()) {
            painter->save();
            painter->setPen(Qt::red);
            painter->drawText(option.rect.adjusted(3, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                              QStringLiteral("<null>"));
            painter->restore();
        }
        if (!m_hasButton(index.column()))
            return;
        QStyleOptionButton button;
        button.rect = buttonRect(option.rect);
        button.text = QStringLiteral("…");
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        // The grid's own style is used when the option names a widget, so the button matches the
        // grid.
        QStyle *style = option.widget ? option.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
    }

    // Room for the button beside the text when the columns are sized to their contents.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (m_hasButton(index.column()))
            size.rwidth() += kButtonWidth;
        return size;
    }

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        // Only mouse presses, releases and double-clicks on a button column are intercepted; keys
        // and other events go to the base handler.
        const bool mouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease
                           || event->type() == QEvent::MouseButtonDblClick;
        if (mouse && m_hasButton(index.column())) {
            const auto *click = static_cast<QMouseEvent *>(event);
            if (click->button() == Qt::LeftButton && buttonRect(option.rect).contains(click->position().toPoint())) {
                if (event->type() == QEvent::MouseButtonRelease)
                    m_clicked(index);
                // A press or double-click on the button is consumed too, so the base handler never
                // sees it. The editor opens only on the release.
                return true;
            }
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }

private:
    HasButton m_hasButton;
    ButtonClicked m_clicked;
};

} // namespace

void SqlEditorTab::setMemoEditor(CellMemoEditor editor)
{
    ::setMemoEditor(std::move(editor));
}

SqlEditorTab::SqlEditorTab(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::SqlEditorTab>())
{
    // setupUi has to come first: setUpWindow uses the widgets it creates.
    ui->setupUi(this);
    setUpWindow();
}

SqlEditorTab::~SqlEditorTab()
{
    // The popup watches the editor; the model reads the query.
    ui->resultGrid->setModel(nullptr);
}

QsciScintilla *SqlEditorTab::scriptEditor() const
{
    return ui->scriptEditor;
}

void SqlEditorTab::setUpWindow()
{
    setUpEditor();
    // The lower panel stays hidden until the first run. showLowerPanel compares against this
    // state.
    ui->resultsPanel->hide();
    ui->fieldPanel->hide();
    ui->pictureView->hide();
    ui->memoView->hide();
    ui->resultTabs->setCurrentWidget(ui->resultPage);
    QFont boldFont(QStringLiteral("Monospace"));
    boldFont.setStyleHint(QFont::TypeWriter);
    boldFont.setPixelSize(13);
    boldFont.setBold(true);
    ui->messagesMemo->setFont(boldFont);

    // The result: a query of its own with cached updates, on the shared connection.
    resultQuery = new db::Query(serverConnection, this);
    // With cached updates, grid edits stay in the query until applyUpdates (onCommit) sends them
    // or cancelUpdates drops them.
    resultQuery->setCachedUpdates(true);
    resultModel = new db::DatasetModel(resultQuery, this);
    ui->resultGrid->setModel(resultModel);
    // The first lambda offers the button only on memo or blob columns of an open query;
    // fieldOfColumn gives -1 for a column without a field. The second lambda makes the clicked
    // cell current, so that selectedColumn in onGridEditButton sees it. It catches every
    // exception, because this runs inside the delegate's event handling and Qt does not support
    // exceptions escaping its event handlers.
    ui->resultGrid->setItemDelegate(new ResultCellDelegate(
        ui->resultGrid,
        [this](int columnIndex) {
            const int field = resultModel->fieldOfColumn(columnIndex);
            return resultQuery->active() && field >= 0 && (resultQuery->field(field).isMemo() || resultQuery->field(field).isBlob());
        },
        [this](const QModelIndex &gridCell) {
            ui->resultGrid->setCurrentIndex(gridCell);
            try {
                onGridEditButton();
            } catch (...) {
                handleUnhandledException(std::current_exception());
            }
        }));
    ui->resultGrid->verticalHeader()->setDefaultSectionSize(22);
    ui->resultGrid->horizontalHeader()->setSectionsMovable(true);
    ui->resultGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    ui->resultGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->resultGrid->setContextMenuPolicy(Qt::CustomContextMenu);

    // Glyphs of the grid tool bar.
    const std::pair<QToolButton *, EditorGlyph> glyphs[] = {
        {ui->insertRowButton, EditorGlyph::Insert},
        {ui->commitButton, EditorGlyph::Commit},
        {ui->cancelRowButton, EditorGlyph::Cancel},
        {ui->rollbackButton, EditorGlyph::Rollback},
        {ui->deleteRowButton, EditorGlyph::Delete},
        {ui->saveRowButton, EditorGlyph::Post},
        {ui->editRowButton, EditorGlyph::Edit},
        {ui->refreshButton, EditorGlyph::Refresh},
        {ui->showPictureButton, EditorGlyph::Picture},
        {ui->firstRowButton, EditorGlyph::First},
        {ui->previousRowButton, EditorGlyph::Prior},
        {ui->nextRowButton, EditorGlyph::Next},
        {ui->lastRowButton, EditorGlyph::Last},
        {ui->showMemoButton, EditorGlyph::Memo},
        {ui->sortAscendingButton, EditorGlyph::SortAscending},
        {ui->sortDescendingButton, EditorGlyph::SortDescending},
        {ui->removeFilterButton, EditorGlyph::RemoveFilter},
        {ui->applyFilterButton, EditorGlyph::ApplyFilter},
        {ui->printRowsButton, EditorGlyph::Print},
    };
    for (const auto &[button, glyph] : glyphs)
        button->setIcon(editorGlyph(glyph));
    // The editing buttons start disabled; onResultStateChange at the end of setup sets them from
    // the query's state.
    for (QToolButton *button : {ui->insertRowButton, ui->commitButton, ui->cancelRowButton,
                                ui->rollbackButton, ui->deleteRowButton, ui->saveRowButton,
                                ui->editRowButton})
        button->setEnabled(false);

    // The grid's context menu.
    auto *popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("resultPopup"));
    for (const MenuEntry &entry : kMenu) {
        if (!entry.name) {
            popup->addSeparator();
            continue;
        }
        QAction *action = popup->addAction(languageTexts->value(entry.key));
        action->setObjectName(QString::fromLatin1(entry.name));
    }
    // Popup items are found by the object names set from kMenu.
    auto item = [popup](const char *name) {
        return popup->findChild<QAction *>(QString::fromLatin1(name));
    };
    // These items are checkable so that onShowPicture and onShowMemo can mirror the visibility of
    // the views in them.
    item("showPictureAction")->setCheckable(true);
    item("showMemoAction")->setCheckable(true);
    // A right-click moves the query to the clicked row only in Browse, so a row being edited or
    // inserted is not left. The menu opens even over empty space.
    connect(ui->resultGrid, &QWidget::customContextMenuRequested, this, [this, popup](const QPoint &at) {
        const QModelIndex index = ui->resultGrid->indexAt(at);
        if (index.isValid() && resultQuery->active()) {
            if (resultQuery->state() == db::Dataset::State::Browse)
                moveToRow(index.row());
            ui->resultGrid->setCurrentIndex(index);
        }
        popup->exec(ui->resultGrid->viewport()->mapToGlobal(at));
    });

    // A command is tied to a tool button, a popup item, or both; a null side is skipped.
    struct Command {
        QToolButton *button;
        const char *menuItem;
        void (SqlEditorTab::*handler)();
    };
    const Command commands[] = {
        {ui->insertRowButton, "insertRowAction", &SqlEditorTab::onInsertRow},
        {ui->editRowButton, "editRowAction", &SqlEditorTab::onEditRow},
        {ui->saveRowButton, "saveRowAction", &SqlEditorTab::onSaveRow},
        {ui->cancelRowButton, "cancelRowAction", &SqlEditorTab::onCancelRow},
        {ui->deleteRowButton, "deleteRowAction", &SqlEditorTab::onDeleteRow},
        {ui->commitButton, "commitAction", &SqlEditorTab::onCommit},
        {ui->rollbackButton, "rollbackAction", &SqlEditorTab::onRollback},
        {ui->refreshButton, "refreshAction", &SqlEditorTab::onRefresh},
        {ui->sortAscendingButton, "sortAscendingAction", &SqlEditorTab::onSortAscending},
        {ui->sortDescendingButton, "sortDescendingAction", &SqlEditorTab::onSortDescending},
        {ui->showPictureButton, "showPictureAction", &SqlEditorTab::onShowPicture},
        {ui->showMemoButton, "showMemoAction", &SqlEditorTab::onShowMemo},
        {ui->printRowsButton, "printAction", &SqlEditorTab::onPrintRows},
        {nullptr, "exportAction", &SqlEditorTab::onExport},
        {ui->removeFilterButton, nullptr, &SqlEditorTab::onRemoveFilter},
        {ui->applyFilterButton, nullptr, &SqlEditorTab::onApplyFilter},
        {nullptr, "copyCellAction", &SqlEditorTab::onCopyCell},
        {nullptr, "pasteCellAction", &SqlEditorTab::onPasteCell},
        {nullptr, "setNullAction", &SqlEditorTab::onSetNull},
    };
    for (const Command &command : commands) {
        if (command.button)
            connectHandler(command.button, &QToolButton::clicked, this, command.handler);
        if (command.menuItem)
            connectHandler(item(command.menuItem), &QAction::triggered, this, command.handler);
    }
    // The direction codes that moveColumn reads are -2 first, -1 prior, 1 next and 2 last.
    connectHandler(ui->firstRowButton, &QToolButton::clicked, this, [this] { moveColumn(-2); });
    connectHandler(ui->previousRowButton, &QToolButton::clicked, this, [this] { moveColumn(-1); });
    connectHandler(ui->nextRowButton, &QToolButton::clicked, this, [this] { moveColumn(1); });
    connectHandler(ui->lastRowButton, &QToolButton::clicked, this, [this] { moveColumn(2); });
    connectHandler(ui->resultGrid->horizontalHeader(), &QHeaderView::sectionClicked, this,
                   &SqlEditorTab::onGridTitleClick);
    // A double-click opens the memo or picture editor only on memo and blob columns.
    connectHandler(ui->resultGrid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        const int field = resultModel->fieldOfColumn(index.column());
        if (field >= 0 && (resultQuery->field(field).isMemo() || resultQuery->field(field).isBlob()))
            onGridEditButton();
    });
    // Changes of state, row and row count re-derive the enabled commands; a change of the current
    // row refreshes the field panel.
    connectHandler(resultQuery, &db::Dataset::stateChanged, this, &SqlEditorTab::onResultStateChange);
    connectHandler(resultQuery, &db::Dataset::rowChanged, this, &SqlEditorTab::onResultStateChange);
    connectHandler(resultQuery, &db::Dataset::rowsRemoved, this, &SqlEditorTab::onResultStateChange);
    connectHandler(resultQuery, &db::Dataset::currentRowChanged, this, &SqlEditorTab::onResultDataChange);
    // Moving the grid's current cell moves the query's row only in Browse and only when the row
    // differs. The field panel is refreshed even for a column change, since it shows the current
    // column.
    connectHandler(ui->resultGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
                   [this](const QModelIndex &current) {
                       if (current.isValid() && resultQuery->state() == db::Dataset::State::Browse
                           && current.row() != resultQuery->recNo())
                           moveToRow(current.row());
                       onResultDataChange();
                   });
    // A connection that goes away or comes back makes the rows shown out of date.
    if (serverConnection)
        connect(serverConnection, &db::Connection::connectedChanged, this, [this] {
            // Any change of the connection, up or down, marks an open result as outdated instead
            // of reopening it.
            if (resultQuery->active())
                markOutdated(true);
        });

    applyInterfaceTexts(this, kTexts, *languageTexts);
    ui->filterLabel->setText(languageTexts->value("filtro"));

    // Completion: Ctrl+Space, and shortly after a typed ".".
    completion = new EditorCompletion(ui->scriptEditor);
    // The popup and timer stay owned by the EditorCompletion; the tab keeps only pointers to them.
    completionPopup = completion->popup();
    completionTimer = completion->timer();
    loadCompletionList();
    // Called with no query open, this disables the navigator, filter and editing commands.
    onResultStateChange();
}

void SqlEditorTab::setUpEditor()
{
    QsciScintilla *editor = ui->scriptEditor;
    QFont editorFont(QStringLiteral("Courier New"));
    editorFont.setStyleHint(QFont::TypeWriter);
    editorFont.setFixedPitch(true);
    // QScintilla takes point sizes (a pixel-sized font reaches it as size -1): 13 px is 10 pt.
    editorFont.setPointSize(10);
    editor->setFont(editorFont);
    // The lexer belongs to dataModule, so the font set here changes the lexer itself, not only
    // this editor. Each style keeps its own weight and slant; only the family and size are
    // replaced.
    if (dataModule && dataModule->sqlLexer) {
        dataModule->sqlLexer->setDefaultFont(editorFont);
        for (int style = 0; style < 128; ++style) {
            QFont own = dataModule->sqlLexer->font(style);
            own.setFamily(editorFont.family());
            own.setPointSize(10);
            dataModule->sqlLexer->setFont(own, style);
        }
        editor->setLexer(dataModule->sqlLexer);
    }
    // scriptToRun reads the document's bytes through SCI_GETSELTEXT and documentBytes, and these
    // are in this encoding.
    editor->setUtf8(true);
    editor->setTabWidth(2);
    editor->setIndentationsUseTabs(false);
    editor->setTabIndents(true);
    editor->setAutoIndent(true);
    editor->setBraceMatching(QsciScintilla::SloppyBraceMatch);
    editor->setEdgeColor(QColor(0xA6, 0xCA, 0xF0));
    editor->setEdgeMode(QsciScintilla::EdgeLine);
    editor->setEdgeColumn(80);
    // Line numbers (at least two digits) on the button-face colour, then folding.
    editor->setMarginType(0, QsciScintilla::NumberMargin);
    editor->setMarginWidth(0, QStringLiteral("000"));
    editor->setMarginsBackgroundColor(palette().color(QPalette::Button));
    editor->setMarginLineNumbers(0, true);
    // Margin 1 marks changed lines. loadFile clears the marks, and saveFile marks them saved.
    editortools::showChangedLines(editor, 1);
    editor->setFolding(QsciScintilla::BoxedTreeFoldStyle, 2);
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    // Typed lines end as the platform's text files do; an opened file keeps its own.
    editor->setEolMode(QsciScintilla::EolUnix);
    scrollWidthFollowsText(editor);

    // A text change is reported as both a text change and a state change; cursor and selection
    // moves are reported as state changes only.
    connect(editor, &QsciScintilla::textChanged, this, [this] {
        emit editorTextChanged();
        emit editorStateChanged();
    });
    connect(editor, &QsciScintilla::cursorPositionChanged, this, &SqlEditorTab::editorStateChanged);
    connect(editor, &QsciScintilla::selectionChanged, this, &SqlEditorTab::editorStateChanged);
}

void SqlEditorTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Showing the tab always puts the caret in the script editor.
    ui->scriptEditor->setFocus();
}

// --- files ---------------------------------------------------------------------------------

void SqlEditorTab::loadFile(const QString &path)
{
    // The encoding found at load time is kept: saveFile writes in it, and runQuery and scriptToRun
    // check it for Latin-1.
    encoding = loadScriptDocument(ui->scriptEditor, path);
    // Freshly loaded lines do not count as changed.
    editortools::clearChangedLines(ui->scriptEditor);
    filePath = path;
}

void SqlEditorTab::saveFile(const QString &path)
{
    // The file is written back in the encoding it was loaded with.
    saveScriptDocument(ui->scriptEditor, path, encoding);
    editortools::markChangedLinesSaved(ui->scriptEditor);
    filePath = path;
}

// --- completion ----------------------------------------------------------------------------

void SqlEditorTab::loadCompletionList()
{
    completion->load();
}

// --- running -------------------------------------------------------------------------------

void SqlEditorTab::showMessage(const QString &message, const QColor &textColor)
{
    // The colour applies to the memo's whole text, so each message has one colour.
    QPalette colors = ui->messagesMemo->palette();
    colors.setColor(QPalette::Text, textColor);
    ui->messagesMemo->setPalette(colors);
    ui->messagesMemo->setPlainText(message);
}

void SqlEditorTab::showRunFailure(const QString &message)
{
    showMessage(message, kFailureColor);
    // A failure shows the lower panel and switches to the messages page, whether or not the panel
    // was open.
    showLowerPanel(true);
    ui->resultTabs->setCurrentWidget(ui->messagesPage);
}

bool SqlEditorTab::mayDiscardResult()
{
    // There is nothing to lose when no result is open, or when it is browsing with no pending
    // updates. Otherwise the user decides.
    if (!resultQuery->active() || (!resultQuery->updatesPending() && resultQuery->state() == db::Dataset::State::Browse))
        return true;
    return askYesNo(languageTexts->value("dedit_descartar_alteracoes"));
}

void SqlEditorTab::runQuery(const QString &sql)
{
    if (sql.trimmed().isEmpty()) {
        showInformation(languageTexts->value("dedit_13"));
        return;
    }
    // A file held byte for byte (not UTF-8) would reach the server converted: F9 sends it as
    // it stands.
    if (encoding == ScriptEncoding::Latin1
        && std::any_of(sql.cbegin(), sql.cend(), [](QChar c) { return c.unicode() > 127; })) {
        // The check runs before anything touches the current result, so a refused query leaves it
        // as it was.
        showRunFailure(languageTexts->value("dedit_consulta_bytes"));
        return;
    }
    // A new query replaces the result: its pending edits are not dropped unasked.
    if (!mayDiscardResult())
        return;
    // The order here matters: an edit in progress is cancelled, then the pending updates are
    // dropped, then the query is closed. Only then are its connection and SQL replaced.
    reopenResult = 0;
    resultQuery->cancel();
    resultQuery->cancelUpdates();
    resultQuery->close();
    // The query takes whatever serverConnection holds now, not the one it was built with.
    resultQuery->setConnection(serverConnection);
    resultQuery->setSQL(sql);
    // The outdated mark goes before the open, so it is gone even when the open fails.
    markOutdated(false);
    // The leading CRLF puts the statement on its own line below the counts or the error.
    const QString statementText = QStringLiteral("\r\n") + languageTexts->value("dedit_16") + QLatin1Char(' ') + sql;
    QElapsedTimer stopwatch;
    stopwatch.start();
    try {
        WaitCursor cursor;
        // WaitCursor restores the cursor when the try block ends, on success or on a throw.
        resultQuery->open(ServerWait::stepOn(*serverConnection));
    } catch (const db::SqlException &) {
        // A failure shows the server's message followed by the statement, in red.
        // onResultStateChange then disables the commands of the closed query.
        showRunFailure(currentFailureMessage() + QStringLiteral("\r\n") + statementText);
        onResultStateChange();
        return;
    }
    afterResultOpen();
    fitColumns();
    showLowerPanel(true);
    ui->resultTabs->setCurrentWidget(ui->resultPage);
    // The stopwatch is read after the grid has been filled and its columns fitted, so the time
    // includes that work. For example, 1250 ms shows as "00:00:01:250".
    const qint64 elapsedText = stopwatch.elapsed();
    desktop::seam().playSuccessSound();
    // The success message has three lines: the row count, the elapsed time, then the statement.
    showMessage(languageTexts->value("dedit_14") + QLatin1Char(' ') + QString::number(resultQuery->rowCount()) + QStringLiteral("\r\n")
                    + languageTexts->value("dedit_15") + QLatin1Char(' ') + elapsedTime(elapsedText) + QStringLiteral("\r\n")
                    + statementText,
                kSuccessColor);
    onResultStateChange();
}

void SqlEditorTab::runScript(const QString &sql)
{
    // Text from the editor is sent as UTF-8, never as raw bytes.
    runScript(ScriptBytes{sql.toUtf8(), false});
}

void SqlEditorTab::runScript(const ScriptBytes &script)
{
    // A script of only whitespace counts as empty.
    if (script.bytes.trimmed().isEmpty()) {
        showInformation(languageTexts->value("dedit_13"));
        return;
    }
    ui->messagesMemo->clear();
    // The run may read the document in place: nothing changes it until the run has ended.
    QsciScintilla *editor = ui->scriptEditor;
    const bool wasReadOnly = editor->isReadOnly();
    editor->setReadOnly(true);
    // The guard puts back the earlier read-only flag however runScript ends, including after a
    // caught failure.
    const auto restoreReadOnly = qScopeGuard([&] { editor->setReadOnly(wasReadOnly); });
    try {
        // The wait dialog sits over the top-level window, not over this tab.
        runScriptWithWait(window(), script);
    } catch (const db::SqlException &) {
        showRunFailure(currentFailureMessage());
    }
}

ScriptBytes SqlEditorTab::scriptToRun() const
{
    QsciScintilla *editor = ui->scriptEditor;
    const bool raw = encoding == ScriptEncoding::Latin1;
    // With a selection, only the selected bytes run; otherwise the whole document does.
    if (!editor->SendScintilla(QsciScintilla::SCI_GETSELECTIONEMPTY)) {
        // The length the call gives counts the closing NUL it writes.
        const long selectionSize = editor->SendScintilla(QsciScintilla::SCI_GETSELTEXT, 0UL, static_cast<const char *>(nullptr));
        // One extra byte is allocated for the NUL the call writes, and truncate then drops it. For
        // "abc", the call reports 4, the buffer holds 5, and the result keeps 3.
        QByteArray selectedBytes(qsizetype(selectionSize) + 1, '\0');
        editor->SendScintilla(QsciScintilla::SCI_GETSELTEXT, 0UL, selectedBytes.data());
        selectedBytes.truncate(qMax<qsizetype>(0, selectionSize - 1));
        return {selectedBytes, raw};
    }
    // The whole document is not copied: the array points into the editor's own buffer. It stays
    // valid only while the document is unchanged, which runScript ensures by making the editor
    // read-only during the run.
    const QByteArrayView scriptDocument = documentBytes(editor);
    return {QByteArray::fromRawData(scriptDocument.data(), scriptDocument.size()), raw};
}

void SqlEditorTab::afterResultOpen()
{
    // The filter box offers the new result's field names as choices and starts with empty text.
    ui->filterEdit->clear();
    for (const db::FieldDef &field : resultQuery->fields())
        ui->filterEdit->addItem(field.name);
    ui->filterEdit->setCurrentText(QString());
    // reopenResult is 1 once a result has opened. The sort order belongs to the old result, so it
    // is forgotten.
    reopenResult = 1;
    m_currentOrder.clear();
}

void SqlEditorTab::handleResultReopen()
{
    // Opening the query again here is not needed; a result is only ever run when the user asks,
    // so a result the connection may have outdated is marked instead (see markOutdated).
    if (reopenResult == 1 && !resultQuery->sql().isEmpty())
        reopenResult = 0;
}

void SqlEditorTab::markOutdated(bool isOutdated)
{
    // The tooltip and the tab title both carry the outdated text. The title then reads the result
    // text followed by that text in parentheses.
    m_outdated = isOutdated;
    ui->resultPage->setToolTip(isOutdated ? languageTexts->value("dedit_resultado_antigo") : QString());
    const int pageIndex = ui->resultTabs->indexOf(ui->resultPage);
    ui->resultTabs->setTabText(pageIndex, isOutdated ? languageTexts->value("resultado") + QStringLiteral(" (")
                                                           + languageTexts->value("dedit_resultado_antigo")
                                                           + QLatin1Char(')')
                                                     : languageTexts->value("resultado"));
}

// --- lower panel ---------------------------------------------------------------------------

bool SqlEditorTab::isLowerPanelVisible() const
{
    // isVisibleTo reports the panel's own flag even while the whole tab is hidden.
    return ui->resultsPanel->isVisibleTo(const_cast<SqlEditorTab *>(this));
}

void SqlEditorTab::showLowerPanel(bool visible)
{
    // The early return keeps the user's splitter sizes when the panel is already open.
    if (visible == isLowerPanelVisible())
        return;
    ui->resultsPanel->setVisible(visible);
    if (visible) {
        // The results get half the tab's height, at least 200 px, and the editor gets the rest, at
        // least 50 px. At 600 px that is 300 and 300; at 300 px the results get 200 and the editor
        // 100.
        const int resultsHeight = std::max(200, height() / 2);
        ui->resultsSplitter->setSizes({std::max(50, height() - resultsHeight), resultsHeight});
    }
}

// --- result grid ---------------------------------------------------------------------------

void SqlEditorTab::moveToRow(int targetRow)
{
    // A negative row, or the row already current, is ignored.
    if (targetRow >= 0 && targetRow != resultQuery->recNo())
        resultQuery->setRecNo(targetRow);
}

int SqlEditorTab::selectedColumn() const
{
    const QModelIndex currentCell = ui->resultGrid->currentIndex();
    // Returns the field of the grid's current column, or -1 with no current cell or when the
    // column has no field.
    return currentCell.isValid() ? resultModel->fieldOfColumn(currentCell.column()) : -1;
}

void SqlEditorTab::moveColumn(int direction)
{
    if (!resultQuery->active())
        return;
    // Any value other than -2, -1 or 1 moves to the last row.
    switch (direction) {
    case -2: resultQuery->first(); break;
    case -1: resultQuery->prior(); break;
    case 1: resultQuery->next(); break;
    default: resultQuery->last(); break;
    }
    // The grid follows the query to its new row and keeps the current column, or uses column 0
    // when there is none.
    const int columnIndex = std::max(0, ui->resultGrid->currentIndex().column());
    ui->resultGrid->setCurrentIndex(resultModel->index(resultQuery->recNo(), columnIndex));
}

void SqlEditorTab::onInsertRow()
{
    if (!resultQuery->active())
        return;
    // The grid jumps to the inserted row's first column so typing starts there.
    resultQuery->insert();
    ui->resultGrid->setCurrentIndex(resultModel->index(resultQuery->recNo(), 0));
    ui->resultGrid->setFocus();
}

void SqlEditorTab::onEditRow()
{
    // An empty result has no row to edit.
    if (!resultQuery->active() || resultQuery->isEmpty())
        return;
    resultQuery->edit();
    ui->resultGrid->setFocus();
}

void SqlEditorTab::onSaveRow()
{
    if (!resultQuery->active())
        return;
    // The editor of the cell being typed in hands its text over first.
    ui->resultGrid->setCurrentIndex(ui->resultGrid->currentIndex());
    // post stores the row in the query's cache; nothing reaches the server until onCommit.
    resultQuery->post();
    onResultStateChange();
}

void SqlEditorTab::onCancelRow()
{
    if (resultQuery->active())
        resultQuery->cancel();
}

void SqlEditorTab::onDeleteRow()
{
    if (!resultQuery->active() || resultQuery->isEmpty())
        return;
    // Deletion is confirmed first; a "no" leaves the row.
    if (!askYesNo(languageTexts->value("excluir_reg_select")))
        return;
    // The grid's own signals are held while the row is removed.
    const QSignalBlocker frozen(ui->resultGrid);
    resultQuery->deleteCurrent();
    onResultStateChange();
}

void SqlEditorTab::showDataError(const QString &serverMessage)
{
    // The default cursor is restored before the error appears.
    restoreDefaultCursor();
    showError(failureText(QStringLiteral("erro_acesso_dados"), serverMessage));
}

void SqlEditorTab::onCommit()
{
    if (!resultQuery->active())
        return;
    try {
        WaitCursor cursor;
        // One transaction for every pending change; on failure they all stay pending. The
        // connection is used as it is: no reconnect, so nothing else of the session is lost.
        resultQuery->applyUpdates(ServerWait::stepOn(*serverConnection));
    } catch (const db::SqlException &) {
        showDataError(currentFailureMessage());
        onResultStateChange();
        return;
    }
    // After a successful apply there is nothing pending, so the two buttons go off before the full
    // update.
    ui->commitButton->setEnabled(false);
    ui->rollbackButton->setEnabled(false);
    onResultStateChange();
}

void SqlEditorTab::onRollback()
{
    // Without a live connection the rollback does nothing. The rollback only drops the query's
    // cached changes; no statement is sent here.
    if (!serverConnection || !serverConnection->connected() || !resultQuery->active())
        return;
    resultQuery->cancel();
    resultQuery->cancelUpdates();
    ui->commitButton->setEnabled(false);
    ui->rollbackButton->setEnabled(false);
    onResultStateChange();
}

void SqlEditorTab::onRefresh()
{
    // A tab that has never run a query has nothing to refresh.
    if (resultQuery->sql().isEmpty())
        return;
    // Refreshing drops the pending edits: the user says so first.
    if (!mayDiscardResult())
        return;
    try {
        WaitCursor cursor;
        // The buttons are disabled before the open, so a failed open leaves them off.
        resultQuery->cancel();
        resultQuery->cancelUpdates();
        resultQuery->close();
        ui->commitButton->setEnabled(false);
        ui->rollbackButton->setEnabled(false);
        resultQuery->open(ServerWait::stepOn(*serverConnection));
    } catch (const db::SqlException &) {
        showDataError(currentFailureMessage());
        onResultStateChange();
        return;
    }
    // A refreshed result is treated like a new one: the filter choices are rebuilt, the sort is
    // forgotten and the outdated mark is cleared.
    afterResultOpen();
    markOutdated(false);
    fitColumns();
    onResultStateChange();
}

void SqlEditorTab::fitColumns()
{
    // Columns are sized to their contents, then capped at 400 px, so one long value cannot widen a
    // column past that.
    ui->resultGrid->resizeColumnsToContents();
    for (int columnIndex = 0; columnIndex < resultModel->columnCount(); ++columnIndex)
        if (ui->resultGrid->columnWidth(columnIndex) > 400)
            ui->resultGrid->setColumnWidth(columnIndex, 400);
}

void SqlEditorTab::sortBy(int field, bool descending)
{
    if (!resultQuery->active() || resultQuery->isEmpty() || field < 0)
        return;
    const QString itemName = resultQuery->field(field).name;
    // The order is kept as "name asc" or "name desc"; onGridTitleClick compares against this text.
    m_currentOrder = itemName + (descending ? QStringLiteral(" desc") : QStringLiteral(" asc"));
    resultQuery->setSort(m_currentOrder);
    resultQuery->first();
}

void SqlEditorTab::onSortAscending()
{
    sortBy(selectedColumn(), false);
}

void SqlEditorTab::onSortDescending()
{
    sortBy(selectedColumn(), true);
}

void SqlEditorTab::onGridTitleClick(int columnIndex)
{
    const int field = resultModel->fieldOfColumn(columnIndex);
    if (field < 0)
        return;
    const QString itemName = resultQuery->field(field).name;
    // A title click sorts descending only when that column is already sorted ascending; any other
    // state sorts ascending. Clicking "id" three times gives "id asc", "id desc", then "id asc".
    sortBy(field, m_currentOrder == itemName + QStringLiteral(" asc"));
}

void SqlEditorTab::onRemoveFilter()
{
    // Removing the filter does not check that a query is open.
    resultQuery->setFilter(QString());
}

void SqlEditorTab::onApplyFilter()
{
    if (!resultQuery->active())
        return;
    try {
        // The filter text is whatever the box holds: a chosen field name or a typed expression. A
        // rejected filter shows the data access error.
        resultQuery->setFilter(ui->filterEdit->currentText());
    } catch (const db::SqlException &) {
        showError(failureText(QStringLiteral("erro_acesso_dados"), currentFailureMessage()));
    }
}

void SqlEditorTab::onShowPicture()
{
    // This view toggles on isVisible, while the memo view toggles on isVisibleTo(fieldPanel),
    // which reads the view's own flag even while the panel is hidden.
    const bool visible = !ui->pictureView->isVisible();
    ui->pictureView->setVisible(visible);
    // The field panel stays shown while either view is on.
    ui->fieldPanel->setVisible(visible || ui->memoView->isVisibleTo(ui->fieldPanel));
    ui->showPictureButton->setChecked(visible);
    // The popup is a child of the tab, so its item is found here and kept in step with the button.
    if (QAction *item = findChild<QAction *>(QStringLiteral("showPictureAction")))
        item->setChecked(visible);
    updateFieldPanel();
}

void SqlEditorTab::onShowMemo()
{
    // isVisibleTo(fieldPanel) reads the view's own flag even while the panel is hidden.
    const bool visible = !ui->memoView->isVisibleTo(ui->fieldPanel);
    ui->memoView->setVisible(visible);
    ui->fieldPanel->setVisible(visible || ui->pictureView->isVisibleTo(ui->fieldPanel));
    ui->showMemoButton->setChecked(visible);
    if (QAction *item = findChild<QAction *>(QStringLiteral("showMemoAction")))
        item->setChecked(visible);
    updateFieldPanel();
}

void SqlEditorTab::onPrintRows()
{
    if (!resultQuery->active() || resultQuery->isEmpty())
        return;
    desktop::previewGridPrint(resultQuery, ui->printTitleEdit->text(), this);
}

void SqlEditorTab::onExport()
{
    if (!resultQuery->active() || resultQuery->isEmpty())
        return;
    // The exporter is created on first use and then kept for the tab's life.
    if (!m_exporter)
        m_exporter = std::make_unique<desktop::DataExporter>([](const QString &textKey) { return languageTexts->value(textKey); },
                                                             this);
    dataexport::DatasetRowSource rowSource(*resultQuery);
    exportRows(*m_exporter, rowSource, languageTexts->value("resultado"));
}

void SqlEditorTab::onCopyCell()
{
    const int field = selectedColumn();
    // Copying needs an open query, a current column and a current row.
    if (!resultQuery->active() || field < 0 || resultQuery->recNo() < 0)
        return;
    desktop::seam().setClipboardText(resultQuery->text(resultQuery->recNo(), field));
}

void SqlEditorTab::onPasteCell()
{
    const int field = selectedColumn();
    if (!resultQuery->active() || field < 0 || !cellTakesValue(*resultQuery, field))
        return;
    // edit puts the row into Edit before the value changes. The change stays pending until the row
    // is saved and committed.
    resultQuery->edit();
    resultQuery->setFieldValue(field, desktop::seam().clipboardText());
}

void SqlEditorTab::onSetNull()
{
    const int field = selectedColumn();
    if (!resultQuery->active() || field < 0 || !cellTakesValue(*resultQuery, field))
        return;
    resultQuery->edit();
    // An empty QVariant stores NULL.
    resultQuery->setFieldValue(field, QVariant());
}

void SqlEditorTab::onGridEditButton()
{
    const int field = selectedColumn();
    if (!resultQuery->active() || field < 0 || resultQuery->recNo() < 0 || !cellTakesValue(*resultQuery, field))
        return;
    const db::FieldDef &definition = resultQuery->field(field);
    // A memo cell opens the text editor; a blob cell is loaded from a file, under the picture
    // text.
    if (definition.isMemo())
        editMemoCell(this, *resultQuery, field);
    else if (definition.isBlob())
        loadCellFromFile(this, *resultQuery, field, languageTexts->value("vo_campo_blob"));
}

void SqlEditorTab::onResultStateChange()
{
    const bool isOpen = resultQuery->active();
    const db::Dataset::State datasetState = resultQuery->state();
    // Insert counts as editing just as Edit does.
    const bool editing = datasetState == db::Dataset::State::Edit || datasetState == db::Dataset::State::Insert;
    auto item = [this](const char *name) { return findChild<QAction *>(QString::fromLatin1(name)); };
    for (QToolButton *gridButton : {ui->saveRowButton, ui->cancelRowButton})
        gridButton->setEnabled(editing);
    for (const char *itemName : {"saveRowAction", "cancelRowAction"})
        item(itemName)->setEnabled(editing);
    // Navigation, refresh, editing, sorting, filtering, printing and export need an open query
    // that is not being edited.
    const bool canNavigate = isOpen && !editing;
    for (QWidget *control : {static_cast<QWidget *>(ui->navigator), static_cast<QWidget *>(ui->refreshButton),
                             static_cast<QWidget *>(ui->insertRowButton), static_cast<QWidget *>(ui->editRowButton),
                             static_cast<QWidget *>(ui->deleteRowButton), static_cast<QWidget *>(ui->sortAscendingButton),
                             static_cast<QWidget *>(ui->sortDescendingButton), static_cast<QWidget *>(ui->printRowsButton),
                             static_cast<QWidget *>(ui->applyFilterButton), static_cast<QWidget *>(ui->removeFilterButton)})
        control->setEnabled(canNavigate);
    for (const char *itemName : {"refreshAction", "insertRowAction", "editRowAction", "deleteRowAction", "sortAscendingAction", "sortDescendingAction",
                                 "exportAction", "printAction"})
        item(itemName)->setEnabled(canNavigate);
    // Commit and rollback are offered only with pending updates and no row being edited.
    const bool hasPending = isOpen && !editing && resultQuery->updatesPending();
    for (QToolButton *gridButton : {ui->commitButton, ui->rollbackButton})
        gridButton->setEnabled(hasPending);
    for (const char *itemName : {"commitAction", "rollbackAction"})
        item(itemName)->setEnabled(hasPending);
    // An empty result still allows refresh, insert and the rest, but not edit or delete.
    if (canNavigate && resultQuery->isEmpty()) {
        ui->editRowButton->setEnabled(false);
        ui->deleteRowButton->setEnabled(false);
        item("editRowAction")->setEnabled(false);
        item("deleteRowAction")->setEnabled(false);
    }
}

void SqlEditorTab::onResultDataChange()
{
    updateFieldPanel();
}

void SqlEditorTab::updateFieldPanel()
{
    // Outside Browse, the views keep what they show and are not cleared.
    if (!resultQuery->active() || resultQuery->state() != db::Dataset::State::Browse)
        return;
    // Both views are cleared first, so a column that is neither memo nor blob, or a picture that
    // fails to load, shows nothing.
    ui->pictureView->clear();
    ui->memoView->clear();
    const int field = selectedColumn();
    const int targetRow = resultQuery->recNo();
    if (field < 0 || targetRow < 0)
        return;
    if (resultQuery->field(field).isMemo()) {
        ui->memoView->setPlainText(resultQuery->text(targetRow, field));
    } else if (resultQuery->field(field).isBlob()) {
        QPixmap pictureData;
        // loadFromData detects the image format from the bytes. The picture is scaled to the
        // view's current size, keeping its aspect ratio.
        if (pictureData.loadFromData(resultQuery->rawValue(targetRow, field)))
            ui->pictureView->setPixmap(pictureData.scaled(ui->pictureView->size(), Qt::KeepAspectRatio,
                                                          Qt::SmoothTransformation));
    }
}

void SqlEditorTab::onClosing()
{
    // The grid lets go of the model before the query it reads is closed.
    ui->resultGrid->setModel(nullptr);
    resultQuery->close();
    QWidget *tabPage = parentWidget();
    // The tab sheet goes, and the panel with it (it is the sheet's child).
    if (tabPage && tabPage->objectName() == QLatin1String("editorTabPage"))
        tabPage->deleteLater();
    else
        deleteLater();
}

void registerScriptPanels()
{
    // The factory is registered only once, however often this is called.
    if (hasScriptPanelFactory())
        return;
    registerScriptPanelFactory([](int tag) {
        auto *editorTab = new SqlEditorTab;
        // The tag the factory receives becomes the panel's index.
        editorTab->panelIndex = tag;
        return editorTab;
    });
}
