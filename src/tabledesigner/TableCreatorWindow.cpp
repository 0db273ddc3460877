/*
 * Implements the table-creation tool window. The design page is a grid over an in-memory dataset,
 * designRows, with one row per column of the new table, plus table options; the script page shows
 * the CREATE TABLE text generated from them. Only one window exists at a time: activeTableCreator
 * tracks it and open reuses it. Each row goes through onRowPosting, which normalises it by the
 * family's rules before it is stored. design collects the rows and options for the per-family
 * builders, and runScript executes the result through the shared scriptProcessor, reporting the
 * statement that failed.
 */
#include "tabledesigner/TableCreatorWindow.h"

#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/ScreenCursor.h"
#include "core/ServerWait.h"
#include "core/SqlHighlighter.h"
#include "core/ToolWindows.h"
#include "core/DataModule.h"
#include "core/MariaDbDdl.h"
#include "db/Query.h"
#include "db/ScriptProcessor.h"
#include "db/SqlException.h"
#include "formats/FormatSettings.h"
#include "sql/NameLists.h"
#include "sqleditor/EditorCompletion.h"
#include "sqleditor/EditorGlyphs.h"
#include "sqleditor/EditorSearch.h"
#include "sqleditor/EditorTools.h"
#include "tabledesigner/CreateTableRows.h"
#include "tabledesigner/DesignGrid.h"
#include "ui_TableCreatorWindow.h"

#include <Qsci/qscilexersql.h>
#include <Qsci/qsciscintilla.h>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <algorithm>
#include <tuple>

// Set by the constructor, and cleared by the destructor only while it still names that window.
// open relies on it to find an existing window.
TableCreatorWindow *activeTableCreator = nullptr;

namespace {

// The dataset's fields in the order of the grid's columns, with their width in pixels and the
// language key of their title (nullptr: a fixed title).
struct Column {
    const char *field;
    db::FieldType type;
    // The dataset field's size; 0 for the integer and boolean fields.
    int size;
    const char *titleKey;
    // Used only when titleKey is nullptr.
    const char *title;
    // The minimum width in pixels, which setUpGrid widens to fit the title; 0 for linha, which is
    // never visible.
    int width;
};

// The order here is the dataset's field order, so field index 6 is campo, the field setUpGrid's
// cursor handler falls back on.
const Column kColumns[] = {
    {"linha", db::FieldType::Integer, 0, nullptr, "linha", 0},
    {"pk", db::FieldType::Boolean, 0, languageKey("dctab_g1"), nullptr, 28},
    {"uk", db::FieldType::Boolean, 0, languageKey("dctab_g2"), nullptr, 28},
    {"indx", db::FieldType::Boolean, 0, languageKey("dctab_g3"), nullptr, 28},
    {"nn", db::FieldType::Boolean, 0, nullptr, "NN", 28},
    {"ai", db::FieldType::Boolean, 0, nullptr, "AI", 28},
    {"campo", db::FieldType::String, 150, languageKey("dctab_g4"), nullptr, 200},
    {"tipo", db::FieldType::String, 150, languageKey("dctab_g5"), nullptr, 180},
    {"tamanho", db::FieldType::String, 6, languageKey("dctab_g6"), nullptr, 80},
    {"decimal", db::FieldType::String, 6, languageKey("dctab_g7"), nullptr, 80},
    {"atributos", db::FieldType::String, 150, languageKey("dctab_g8"), nullptr, 150},
    {"charset", db::FieldType::String, 150, languageKey("dctab_g9"), nullptr, 120},
    {"collation", db::FieldType::String, 150, languageKey("dctab_g10"), nullptr, 120},
    {"valor_computado", db::FieldType::String, 255, languageKey("dctab_g11"), nullptr, 200},
    {"valor_padrao", db::FieldType::String, 255, languageKey("dctab_g12"), nullptr, 200},
    {"comentario", db::FieldType::String, 255, languageKey("dctab_g13"), nullptr, 200},
};

// Columns each family hides (refresh): they are never shown again while the window lives.
QStringList hiddenColumns(const QString &family)
{
    // Example: "postgresql" hides ai and four text columns. Any other family, firebird included,
    // hides none.
    if (family == QLatin1String("sqlite"))
        return {"atributos", "charset", "valor_computado", "comentario"};
    if (family == QLatin1String("postgresql"))
        return {"ai", "atributos", "charset", "collation", "valor_computado"};
    if (family == QLatin1String("mysql"))
        return {"charset", "valor_computado"};
    return {};
}

// (CHARSET_NAME, COLLATION_NAME) of the data module's character-set list, in its order.
QList<QPair<QString, QString>> charsetCollations()
{
    // Returns an empty list when there is no data module, the list is not open, or either column
    // is missing. Rows keep the list's order, so pickList's charset list drops only adjacent
    // duplicates.
    QList<QPair<QString, QString>> rows;
    const db::Dataset *list = dataModule ? dataModule->charsetCollationRows : nullptr;
    if (!list || !list->active())
        return rows;
    const int charset = list->fieldIndex(QStringLiteral("CHARSET_NAME"));
    const int collation = list->fieldIndex(QStringLiteral("COLLATION_NAME"));
    if (charset < 0 || collation < 0)
        return rows;
    for (int row = 0; row < list->rowCount(); ++row)
        rows.append({list->text(row, charset), list->text(row, collation)});
    return rows;
}

} // namespace

// With WA_DeleteOnClose, closing destroys the window. The toolwindows close check reads
// closeCancelled, which closeEvent sets, and the refresh callback runs refresh. activeTableCreator
// is set before setUpWindow runs.
TableCreatorWindow::TableCreatorWindow(QWidget *owner)
    : QWidget(owner, Qt::Window), ui(std::make_unique<Ui::TableCreatorWindow>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    activeTableCreator = this;
    toolwindows::registerWindow(toolwindows::Kind::TableCreator, this, [this] { return closeCancelled; });
    toolwindows::registerRefresh(toolwindows::Kind::TableCreator, [this] { refresh(); });
    setUpWindow();
}

// Removing a filter from qApp has no effect when none was installed there. activeTableCreator is
// cleared only if it still names this window.
TableCreatorWindow::~TableCreatorWindow()
{
    qApp->removeEventFilter(this);
    if (activeTableCreator == this)
        activeTableCreator = nullptr;
}

// A replaceable clock for the script stamp: assigning to the returned reference changes what
// scriptStamp reads. The default returns the current local date-time.
std::function<QDateTime()> &TableCreatorWindow::scriptClock()
{
    static std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    return now;
}

// A window is constructed only when none exists. Its constructor sets activeTableCreator, which is
// why the next line can read it. Every call then restores a minimised window, shows the design
// page and raises it. onDesignPageShown is called directly, because setCurrentWidget emits nothing
// when the design page is already current.
void TableCreatorWindow::open(QWidget *owner)
{
    if (!activeTableCreator) {
        new TableCreatorWindow(owner);
        activeTableCreator->refresh();
    }
    TableCreatorWindow *creator = activeTableCreator;
    if (creator->isMinimized())
        creator->showNormal();
    creator->ui->pages->setCurrentWidget(creator->ui->designPage);
    toolwindows::bringToFront(creator);
    creator->onDesignPageShown();
}

// Runs once, from the constructor after setupUi. It sets texts and icons, the server and schema
// captions, the dataset and then the grid (setUpGrid needs designRows), table options, the script
// page, the handlers, the domain timer, the F5 action and the starting geometry.
void TableCreatorWindow::setUpWindow()
{
    // 1. Texts.
    const std::pair<QWidget *, const char *> labels[] = {
        {ui->titleLabel, languageKey("dctab_l1")},
        {ui->subtitleLabel, languageKey("dctab_l2")},
        {ui->tableNameLabel, languageKey("dctab_l5")},
        {ui->collationLabel, languageKey("dctab_l6")},
        {ui->engineLabel, languageKey("dctab_l7")},
        {ui->commentLabel, languageKey("dctab_l8")},
        {ui->fieldsCaption, languageKey("dctab_l9")},
        {ui->databaseCaption, languageKey("dctab_l10")},
        {ui->schemaCaption, languageKey("dctab_l11")},
        {ui->serverCaption, languageKey("dctab_l12")},
    };
    for (const auto &[label, key] : labels)
        static_cast<QLabel *>(label)->setText(languageTexts->value(key));
    ui->pages->setTabText(0, languageTexts->value("dctab_l3"));
    ui->pages->setTabText(1, languageTexts->value("dctab_l4"));
    const std::tuple<QToolButton *, const char *, EditorGlyph> buttons[] = {
        {ui->moveUpButton, languageKey("dctab_b1"), EditorGlyph::Prior},
        {ui->moveDownButton, languageKey("dctab_b2"), EditorGlyph::Next},
        {ui->insertRowButton, languageKey("dctab_b3"), EditorGlyph::Insert},
        {ui->appendRowButton, languageKey("dctab_b4"), EditorGlyph::Last},
        {ui->deleteRowsButton, languageKey("dctab_b5"), EditorGlyph::Delete},
        {ui->createTableButton, languageKey("dctab_b6"), EditorGlyph::RunScript},
        {ui->closeButton, languageKey("sair"), EditorGlyph::Exit},
        {ui->closeDesignButton, languageKey("sair"), EditorGlyph::Exit},
    };
    for (const auto &[button, key, glyph] : buttons) {
        button->setToolTip(languageTexts->value(key));
        button->setIcon(editorGlyph(glyph));
        button->setIconSize(QSize(20, 20));
    }
    // The rows move up and down: the arrows say so.
    ui->moveUpButton->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    ui->moveDownButton->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    ui->helpButton->setText(languageTexts->value("ajuda"));

    // 2. - 4.
    ui->serverLabel->setText(serverFamily == QLatin1String("sqlite") ? serverVersionText
                                                                     : serverConnection->hostName() + QLatin1Char('@') + serverVersionText);
    // The schema separator, icon and caption are visible only for postgresql.
    const bool postgres = serverFamily == QLatin1String("postgresql");
    for (QWidget *schemaWidget : {static_cast<QWidget *>(ui->schemaSeparator), static_cast<QWidget *>(ui->schemaIcon),
                                  static_cast<QWidget *>(ui->schemaCaption)})
        schemaWidget->setVisible(postgres);
    setWindowTitle(QApplication::applicationDisplayName() + QStringLiteral(" ::: ") + ui->titleLabel->text());

    // 5. The design's dataset.
    designRows = new db::Dataset(this);
    designRows->setObjectName(QStringLiteral("designRows"));
    QList<db::FieldDef> fields;
    for (const Column &column : kColumns) {
        db::FieldDef field;
        field.name = QString::fromLatin1(column.field);
        field.type = column.type;
        field.size = column.size;
        field.displayLabel = column.titleKey ? languageTexts->value(column.titleKey) : QString::fromLatin1(column.title);
        // linha carries the number onRowInserted takes from rowCounter, and it is hidden from the
        // grid.
        field.visible = field.name != QLatin1String("linha");
        fields << field;
    }
    designRows->setFields(fields);
    designRows->setActive(true);
    // Every post of designRows runs onRowPosting first, which rewrites the current row in
    // normalised form.
    designRows->setBeforePost([this] { onRowPosting(); });
    // Entering Insert state fills in the new row's defaults. Every state change refreshes the
    // count, which leaves out a row still being inserted.
    connectHandler(designRows, &db::Dataset::stateChanged, this, [this](db::Dataset::State state) {
        if (state == db::Dataset::State::Insert)
            onRowInserted();
        updateFieldCount();
    });
    connectHandler(designRows, &db::Dataset::rowsRemoved, this, [this] { updateFieldCount(); });
    // A row the user typed into since it was appended (Down then posts it and appends another).
    connectHandler(designRows, &db::Dataset::rowChanged, this, [this] {
        if (designRows->state() == db::Dataset::State::Insert)
            insertedRowChanged = true;
    });
    connectHandler(designRows, &db::Dataset::wasReset, this, [this] { updateFieldCount(); });
    setUpGrid();

    // 6. Table options.
    ui->engineCombo->addItems({"ARCHIVE", "CSV", "InnoDB", "MEMORY", "MERGE", "MyISAM"});
    // Index 2 selects InnoDB in the list just added.
    ui->engineCombo->setCurrentIndex(2);

    setUpScriptPage();

    // Tab 0 is the design page; any other index is treated as the script page, whose text is
    // rebuilt each time it is shown.
    connectHandler(ui->pages, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 0)
            onDesignPageShown();
        else
            onScriptPageShown();
    });
    connectHandler(ui->moveUpButton, &QToolButton::clicked, this, &TableCreatorWindow::onMoveUp);
    connectHandler(ui->moveDownButton, &QToolButton::clicked, this, &TableCreatorWindow::onMoveDown);
    connectHandler(ui->insertRowButton, &QToolButton::clicked, this, &TableCreatorWindow::onInsertRow);
    connectHandler(ui->appendRowButton, &QToolButton::clicked, this, &TableCreatorWindow::onAppendRow);
    connectHandler(ui->deleteRowsButton, &QToolButton::clicked, this, &TableCreatorWindow::onDeleteRows);
    connectHandler(ui->createTableButton, &QToolButton::clicked, this, &TableCreatorWindow::onCreateTable);
    connectHandler(ui->closeDesignButton, &QToolButton::clicked, this, [this] { close(); });
    connectHandler(ui->closeButton, &QToolButton::clicked, this, [this] { close(); });

    // The Firebird domains are read on the next pass of the event loop.
    domainTimer = new QTimer(this);
    domainTimer->setSingleShot(true);
    // A 1 ms single shot started by refresh, so the domains are read after the current call chain
    // returns.
    domainTimer->setInterval(1);
    connectHandler(domainTimer, &QTimer::timeout, this, &TableCreatorWindow::loadDomains);

    // F5 on the script page builds the script again from the grid.
    auto *refreshAction = new QAction(this);
    refreshAction->setShortcut(QKeySequence(Qt::Key_F5));
    // With a window shortcut, F5 fires from any control in the window, but it rebuilds only while
    // the script page is shown.
    refreshAction->setShortcutContext(Qt::WindowShortcut);
    addAction(refreshAction);
    connectHandler(refreshAction, &QAction::triggered, this, [this] {
        if (ui->pages->currentWidget() == ui->scriptPage)
            onScriptPageShown();
    });

    resize(1100, 640);
    if (parentWidget()) {
        // Centred on the main window, but never off the screen.
        QPoint topLeft = parentWidget()->geometry().center() - rect().center();
        if (const QScreen *ownerScreen = parentWidget()->screen()) {
            const QRect area = ownerScreen->availableGeometry();
            // qMax keeps the upper bound at or above the lower bound. A window wider or taller
            // than the screen therefore sits at the screen's left or top edge, which keeps
            // qBound's bounds in order.
            topLeft.setX(qBound(area.left(), topLeft.x(), qMax(area.left(), area.right() - width())));
            topLeft.setY(qBound(area.top(), topLeft.y(), qMax(area.top(), area.bottom() - height())));
        }
        move(topLeft);
    }
    updateFieldCount();
}

// Only for mysql. It reads the database's charset; collations that start with that charset plus
// '_' come first, the rest after, each group in collationNameList's order. With no connection, or
// after a query error, the charset stays empty and every collation goes to others. A blank first
// entry allows no collation. The previous choice is reselected when listed, and otherwise put back
// as edit text.
void TableCreatorWindow::sortCollations()
{
    if (serverFamily != QLatin1String("mysql"))
        return;
    QString charset;
    if (serverConnection && serverConnection->connected()) {
        try {
            db::Query query(serverConnection);
            query.setReadOnly(true);
            query.setSQL(sql::mysqlDatabaseCharsetQuery());
            query.open();
            if (query.rowCount() > 0)
                charset = query.text(0, 0);
        } catch (const db::SqlException &) {
            // Without it the list keeps the server's order.
        }
    }
    QStringList preferred, others;
    for (const QString &collation : collationNameList.split(QLatin1Char(','), Qt::SkipEmptyParts))
        (!charset.isEmpty() && collation.startsWith(charset + QLatin1Char('_')) ? preferred : others) << collation;
    const QString chosen = ui->collationCombo->currentText();
    ui->collationCombo->clear();
    ui->collationCombo->addItem(QString());
    ui->collationCombo->addItems(preferred + others);
    const int index = ui->collationCombo->findText(chosen);
    if (index >= 0)
        ui->collationCombo->setCurrentIndex(index);
    else
        ui->collationCombo->setEditText(chosen);
}

void TableCreatorWindow::setUpGrid()
{
    QTableView *grid = ui->designGrid;
    gridModel = new DesignGridModel(designRows, grid);
    grid->setModel(gridModel);
    // The delegate asks pickList for the drop-down entries of a field in a given row.
    grid->setItemDelegate(new DesignGridDelegate(
        gridModel, [this](const QString &field, int row) { return pickList(field, row); }, grid));
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                          | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    grid->setTabKeyNavigation(true);
    grid->verticalHeader()->setDefaultSectionSize(22);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setMinimumWidth(30);
    grid->horizontalHeader()->setSectionsMovable(false);
    // A column is never narrower than its title: a translated "Index" is longer than "PK".
    QHeaderView *header = grid->horizontalHeader();
    // Twice the header margin plus 4 pixels is added to the title's text width. Example: a margin
    // of 4 gives 12, so a 40-pixel title needs 52, and a 28-pixel flag column widens to 52.
    const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 4;
    for (int column = 0; column < gridModel->columnCount(); ++column) {
        const QString name = gridModel->fieldName(column);
        const QString title = gridModel->headerData(column, Qt::Horizontal).toString();
        const int titleWidth = header->fontMetrics().horizontalAdvance(title) + margin;
        // Columns are matched to kColumns by field name, so the widths do not depend on the
        // model's column order.
        for (const Column &c : kColumns)
            if (name == QLatin1String(c.field))
                grid->setColumnWidth(column, qMax(c.width, titleWidth));
    }
    // The grid gets the key handling and the viewport gets the tool tips; both are handled in
    // eventFilter.
    grid->installEventFilter(this);
    grid->viewport()->installEventFilter(this);
    // The grid's current row is the dataset's (posting the row left), and back.
    connectHandler(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   [this](const QModelIndex &current) {
                       // Moves the cursor only for a different row, which stops the echo from the
                       // dataset handler below.
                       if (current.isValid() && current.row() != designRows->recNo())
                           designRows->setRecNo(current.row());
                   });
    connectHandler(designRows, &db::Dataset::currentRowChanged, this, [this](int row) {
        QTableView *g = ui->designGrid;
        // A row outside the model, or one that is already current, is ignored. Without a current
        // index the cell goes to the column of field 6, campo.
        if (row < 0 || row >= gridModel->rowCount() || g->currentIndex().row() == row)
            return;
        const int column = g->currentIndex().isValid() ? g->currentIndex().column() : gridModel->columnOfField(6);
        // ClearAndSelect replaces any multi-cell selection with this single cell.
        g->selectionModel()->setCurrentIndex(gridModel->index(row, column), QItemSelectionModel::ClearAndSelect);
    });
}

// Runs after open creates the window and through the toolwindows refresh registration. It only
// hides columns and options, and nothing here shows them again. For firebird it relabels atributos
// and starts the domain timer.
void TableCreatorWindow::refresh()
{
    // 1. - 2. The completion lists anew (the field list emptied).
    ui->databaseLabel->setText(serverConnection ? serverConnection->database() : QString());
    completion->load();
    sortCollations();
    if (auto *highlighter = qobject_cast<SqlHighlighter *>(dataModule ? dataModule->sqlLexer : nullptr))
        highlighter->followCurrentDatabase();
    // 3. The family's columns.
    for (const QString &field : hiddenColumns(serverFamily))
        ui->designGrid->setColumnHidden(gridModel->columnOfField(designRows->fieldIndex(field)), true);
    if (serverFamily == QLatin1String("sqlite") || serverFamily == QLatin1String("postgresql")
        || serverFamily == QLatin1String("firebird"))
        for (QWidget *option : {static_cast<QWidget *>(ui->collationLabel), static_cast<QWidget *>(ui->collationCombo),
                                static_cast<QWidget *>(ui->engineLabel), static_cast<QWidget *>(ui->engineCombo)})
            option->hide();
    if (serverFamily == QLatin1String("sqlite")) {
        ui->commentLabel->hide();
        ui->commentEdit->hide();
    }
    if (serverFamily == QLatin1String("firebird")) {
        designRows->field(designRows->fieldIndex(QStringLiteral("atributos"))).displayLabel =
            QStringLiteral("Subtipo");
        designRows->notifyFieldLayout();
        domainTimer->start();
    }
}

// Builds domainList with a comma before each trimmed name. Example: domains D1 and D2 give
// ",D1,D2". The list is cleared only after the query opens, so a failing open leaves the previous
// list.
void TableCreatorWindow::loadDomains()
{
    if (serverFamily != QLatin1String("firebird"))
        return;
    QueryAux->close();
    QueryAux->setSQL(sql::firebirdDomainNamesQuery());
    QueryAux->open();
    domainList.clear();
    for (int row = 0; row < QueryAux->rowCount(); ++row)
        domainList += QLatin1Char(',') + QueryAux->text(row, 0).trimmed();
    QueryAux->close();
}

void TableCreatorWindow::onDesignPageShown()
{
    // Closes the search dialogs and puts the focus on the table name.
    ui->tableOptionsPanel->setEnabled(true);
    search->closeDialogs();
    ui->tableNameEdit->setFocus();
}

// Regenerates the whole script on every visit and on F5, replacing anything typed into
// scriptEditor. The undo buffer and changed-line marks are reset so the generated text counts as
// no edit.
void TableCreatorWindow::onScriptPageShown()
{
    scriptEditor->setText(buildScript());
    scriptEditor->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
    editortools::clearChangedLines(scriptEditor);
    updateEditActions();
}

// --- the grid ------------------------------------------------------------------------------

QStringList TableCreatorWindow::pickList(const QString &field, int row) const
{
    // Gives the drop-down entries per field and family; an empty list means no fixed choices. The
    // row matters only for firebird collations, which are filtered by that row's charset. Example:
    // a row whose charset is "A" gets only the collations paired with "A" in the charset list.
    const QString &family = serverFamily;
    if (field == QLatin1String("valor_padrao"))
        return {"0", "0.00", "NULL", "CURRENT_DATE", "CURRENT_TIME", "CURRENT_TIMESTAMP"};
    if (field == QLatin1String("tipo"))
        return family == QLatin1String("firebird") ? firebirdTypesWithDomains(domainList) : designTypes(family);
    if (field == QLatin1String("atributos")) {
        if (family == QLatin1String("mysql"))
            return {"UNSIGNED", "UNSIGNED ZEROFILL", "BINARY"};
        if (family == QLatin1String("firebird"))
            return {"BINARY", "TEXT"};
        return {};
    }
    if (field == QLatin1String("collation")) {
        if (family == QLatin1String("sqlite"))
            return {"", "NOCASE", "RTRIM", "BINARY"};
        if (family == QLatin1String("mysql"))
            return QStringList{QString()} + collationNameList.split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (family == QLatin1String("firebird")) {
            const QString charset = designRows->text(row, designRows->fieldIndex(QStringLiteral("charset")));
            QStringList collations;
            for (const auto &[cs, collation] : charsetCollations())
                if (cs == charset)
                    collations << collation;
            return collations;
        }
        return {};
    }
    if (field == QLatin1String("charset") && family == QLatin1String("firebird")) {
        QStringList charsets;
        // Only adjacent duplicates are merged, relying on the list's order.
        for (const auto &entry : charsetCollations())
            if (charsets.isEmpty() || charsets.last() != entry.first)
                charsets << entry.first;
        return charsets;
    }
    return {};
}

sql::CreateTableColumn TableCreatorWindow::currentRow() const
{
    return rowAt(designRows->recNo());
}

// Reads any row by index without moving the cursor. A null text field becomes an empty QString,
// and the tick fields go through toBool, so a null tick reads as false.
sql::CreateTableColumn TableCreatorWindow::rowAt(int row) const
{
    const db::Dataset *d = designRows;
    const auto text = [d, row](const char *field) {
        const QVariant value = d->value(row, d->fieldIndex(QString::fromLatin1(field)));
        return value.isNull() ? QString() : value.toString();
    };
    const auto ticked = [d, row](const char *field) {
        return d->value(row, d->fieldIndex(QString::fromLatin1(field))).toBool();
    };
    sql::CreateTableColumn column;
    column.pk = ticked("pk");
    column.uk = ticked("uk");
    column.indx = ticked("indx");
    column.nn = ticked("nn");
    column.ai = ticked("ai");
    column.name = text("campo");
    column.type = text("tipo");
    column.size = text("tamanho");
    column.scale = text("decimal");
    column.computed = text("valor_computado");
    column.defaultValue = text("valor_padrao");
    column.collation = text("collation");
    column.charset = text("charset");
    column.attributes = text("atributos");
    column.comment = text("comentario");
    return column;
}

// Writes only into the current row and calls no edit() itself. Its callers are onRowPosting, which
// runs during a post, and swapRows, which calls edit() first. Empty strings are stored as null,
// the reverse of rowAt.
void TableCreatorWindow::writeCurrentRow(const sql::CreateTableColumn &column)
{
    db::Dataset *d = designRows;
    const auto text = [d](const char *field, const QString &value) {
        // An empty text is stored as null.
        d->setFieldValue(QString::fromLatin1(field), value.isEmpty() ? QVariant() : QVariant(value));
    };
    d->setFieldValue(QStringLiteral("pk"), column.pk);
    d->setFieldValue(QStringLiteral("uk"), column.uk);
    d->setFieldValue(QStringLiteral("indx"), column.indx);
    d->setFieldValue(QStringLiteral("nn"), column.nn);
    d->setFieldValue(QStringLiteral("ai"), column.ai);
    text("campo", column.name);
    text("tipo", column.type);
    text("tamanho", column.size);
    text("decimal", column.scale);
    text("valor_computado", column.computed);
    text("valor_padrao", column.defaultValue);
    text("collation", column.collation);
    text("charset", column.charset);
    text("atributos", column.attributes);
    text("comentario", column.comment);
}

QString TableCreatorWindow::newFieldPrefix() const
{
    return languageTexts->value("dctab_campo_novo");
}

// Runs on entering Insert state. It clears the five ticks, numbers the row from rowCounter (which
// only ever grows here), and proposes a name and a family default type. Example: with 3 posted
// rows the new row is counted too, so campo becomes the new-field prefix plus "4".
void TableCreatorWindow::onRowInserted()
{
    ++rowCounter;
    db::Dataset *d = designRows;
    for (const char *flag : {"pk", "nn", "ai", "uk", "indx"})
        d->setFieldValue(QString::fromLatin1(flag), false);
    d->setFieldValue(QStringLiteral("linha"), rowCounter);
    // The rows counted include the one being inserted: the number of posted rows plus one.
    d->setFieldValue(QStringLiteral("campo"), newFieldPrefix() + QString::number(d->rowCount()));
    d->setFieldValue(QStringLiteral("tipo"), serverFamily == QLatin1String("mysql") ? QStringLiteral("INT")
                                                                                    : QStringLiteral("INTEGER"));
    // Reset last: the setFieldValue calls above raise rowChanged in Insert state, which sets the
    // flag true.
    insertedRowChanged = false;
}

// The dataset's before-post hook: it reads the current row, normalises it by the family's rules
// and writes it back before the post completes. The blank-name fallback uses the time, e.g.
// 14:05:09.123 gives the prefix plus "140509123".
void TableCreatorWindow::onRowPosting()
{
    DesignRowRules rules;
    rules.family = serverFamily;
    rules.domainList = domainList;
    // Charset/collation pairs are gathered only for firebird.
    if (serverFamily == QLatin1String("firebird"))
        rules.charCollations = charsetCollations();
    rules.blankName = newFieldPrefix() + QTime::currentTime().toString(QStringLiteral("hhmmsszzz"));
    sql::CreateTableColumn column = currentRow();
    normaliseDesignRow(column, rules);
    writeCurrentRow(column);
}

// Zero-padded to four digits. Example: 5 rows, one of them still being inserted, show "0004".
void TableCreatorWindow::updateFieldCount()
{
    int rows = designRows->rowCount();
    if (designRows->state() == db::Dataset::State::Insert)
        --rows;
    ui->fieldCountLabel->setText(QStringLiteral("%1").arg(rows, 4, 10, QLatin1Char('0')));
    // The record numbers of the row headers disappear while a row is inserted.
    if (gridModel && gridModel->rowCount() > 0)
        emit gridModel->headerDataChanged(Qt::Vertical, 0, gridModel->rowCount() - 1);
}

// Posts first so a pending edit is stored, and normalised, before it is read. linha is written
// along with the other fields, so each row's whole content, numbering included, changes place, and
// both posts pass through onRowPosting again. The cursor ends on to; e.g. moving up from row 3
// leaves it on row 2.
void TableCreatorWindow::swapRows(int from, int to)
{
    db::Dataset *d = designRows;
    d->post();
    const int orderColumn = d->fieldIndex(QStringLiteral("linha"));
    d->setRecNo(from);
    const sql::CreateTableColumn source = currentRow();
    const QVariant sourceOrder = d->fieldValue(orderColumn);
    d->setRecNo(to);
    const sql::CreateTableColumn neighbour = currentRow();
    const QVariant neighbourOrder = d->fieldValue(orderColumn);
    d->edit();
    d->setFieldValue(orderColumn, sourceOrder);
    writeCurrentRow(source);
    d->post();
    d->setRecNo(from);
    d->edit();
    d->setFieldValue(orderColumn, neighbourOrder);
    writeCurrentRow(neighbour);
    d->post();
    d->setRecNo(to);
}

void TableCreatorWindow::onMoveUp()
{
    const int current = designRows->recNo();
    // The first row has nothing above it and stays put.
    if (current > 0)
        swapRows(current, current - 1);
}

void TableCreatorWindow::onMoveDown()
{
    const int current = designRows->recNo();
    // The last row, or an empty dataset, leaves nothing to move.
    if (!designRows->isEmpty() && current >= 0 && current < designRows->rowCount() - 1)
        swapRows(current, current + 1);
}

// Posts right after inserting, so the new row with onRowInserted's defaults passes through
// onRowPosting at once instead of staying pending.
void TableCreatorWindow::onInsertRow()
{
    designRows->post();
    designRows->insert();
    designRows->post();
    ui->designGrid->setFocus();
}

// Unlike insert, the appended row stays in Insert state, and the current cell moves to its campo
// column for typing.
void TableCreatorWindow::onAppendRow()
{
    designRows->post();
    designRows->append();
    QTableView *grid = ui->designGrid;
    grid->setFocus();
    const QModelIndex field = gridModel->index(designRows->recNo(),
                                               gridModel->columnOfField(designRows->fieldIndex(QStringLiteral("campo"))));
    grid->selectionModel()->setCurrentIndex(field, QItemSelectionModel::ClearAndSelect);
}

// Several selected cells in one row count once; the rows come back in ascending order.
QList<int> TableCreatorWindow::selectedRows() const
{
    QSet<int> rows;
    for (const QModelIndex &index : ui->designGrid->selectionModel()->selectedIndexes())
        rows.insert(index.row());
    QList<int> ordered(rows.cbegin(), rows.cend());
    std::sort(ordered.begin(), ordered.end());
    return ordered;
}

// Several selected rows get a question that includes their count; otherwise a single-row question
// is asked, and the cursor row is deleted. A pending insert is cancelled rather than posted, and
// any other pending edit is posted before deleting.
void TableCreatorWindow::onDeleteRows()
{
    db::Dataset *d = designRows;
    if (!d->active() || d->isEmpty())
        return;
    const QList<int> selected = selectedRows();
    const bool several = selected.size() > 1;
    const QString question = several ? languageTexts->value("excluir") + QLatin1Char(' ') + QString::number(selected.size())
                                           + QLatin1Char(' ') + languageTexts->value("regs_select") + QLatin1Char('?')
                                     : languageTexts->value("excluir_reg_select");
    if (!askYesNo(question))
        return;
    if (d->state() == db::Dataset::State::Insert)
        d->cancel();
    else
        d->post();
    if (several) {
        // From the last, so the numbers of the rows still to delete stay valid.
        for (auto it = selected.crbegin(); it != selected.crend(); ++it)
            if (*it < d->rowCount() && d->setRecNo(*it))
                d->deleteCurrent();
        ui->designGrid->clearSelection();
    } else if (d->recNo() >= 0 && !d->isEmpty()) {
        d->deleteCurrent();
    }
}

// --- the script ----------------------------------------------------------------------------

sql::CreateTableDesign TableCreatorWindow::design()
{
    db::Dataset *d = designRows;
    // A pending row is posted first so its normalised values are included.
    d->post();
    sql::CreateTableDesign result;
    result.table = ui->tableNameEdit->text();
    result.engine = ui->engineCombo->currentText();
    result.collation = ui->collationCombo->currentText();
    result.comment = ui->commentEdit->toPlainText();
    // Read row by row without moving the cursor, so the grid does not follow the walk.
    for (int row = 0; row < d->rowCount(); ++row)
        result.columns << rowAt(row);
    return result;
}

namespace {
sql::ScriptStamp scriptStamp()
{
    // The stamp holds the application name and the clock's date and time as formatted by formats.
    const QDateTime now = TableCreatorWindow::scriptClock()();
    return {QApplication::applicationDisplayName(), formats::dateToText(now.date()), formats::timeToText(now.time())};
}
} // namespace

QString TableCreatorWindow::buildMySqlScript()
{
    return sql::mysqlCreateTable(design(), scriptStamp(), &mysqlLiteral);
}

QString TableCreatorWindow::buildFirebirdScript()
{
    return sql::firebirdCreateTable(design(), scriptStamp());
}

QString TableCreatorWindow::buildSqliteScript()
{
    return sql::sqliteCreateTable(design(), scriptStamp());
}

QString TableCreatorWindow::buildPostgresScript()
{
    return sql::postgresqlCreateTable(design(), scriptStamp());
}

// Same dispatch order as the frame's builders; a family outside the four gives "".
QString TableCreatorWindow::buildScript()
{
    if (serverFamily == QLatin1String("sqlite"))
        return buildSqliteScript();
    if (serverFamily == QLatin1String("postgresql"))
        return buildPostgresScript();
    if (serverFamily == QLatin1String("mysql"))
        return buildMySqlScript();
    if (serverFamily == QLatin1String("firebird"))
        return buildFirebirdScript();
    return {};
}

// Runs the script on the shared scriptProcessor with parameter checking off. The error handler
// records the failing statement's index and text and returns Fail, and the catch block then
// reports them. The scope guard restores the previous parameter check and removes the handler on
// every way out.
bool TableCreatorWindow::runScript(const QString &script)
{
    const bool sqlite = serverFamily == QLatin1String("sqlite");
    // The statement that failed, to name it in the error box.
    int failedIndex = -1;
    QString failedStatement;
    const bool paramCheckWas = scriptProcessor->paramCheck();
    const auto restore = qScopeGuard([paramCheckWas] {
        scriptProcessor->setErrorHandler({});
        scriptProcessor->setParamCheck(paramCheckWas);
    });
    try {
        WaitCursor busy;
        scriptProcessor->clear();
        // The script is the user's SQL: a ":name" in it is no parameter.
        scriptProcessor->setParamCheck(false);
        scriptProcessor->setErrorHandler([&](int index, const QString &text, const db::SqlException &) {
            failedIndex = index;
            failedStatement = text;
            return db::ScriptProcessor::ErrorAction::Fail;
        });
        // For sqlite, the connection is reconnected with isolation None and the script is wrapped
        // by sqliteCreateTableTransaction. After a successful run it goes back to ReadCommitted,
        // with a reconnect on each side of the change.
        if (sqlite) {
            serverConnection->setTransactIsolation(db::TransactionIsolation::None);
            serverConnection->reconnect();
            scriptProcessor->setScript(sql::sqliteCreateTableTransaction(script));
        } else {
            scriptProcessor->setScript(script);
        }
        // Stops at the first statement that fails.
        ServerWait::run(*serverConnection, [] { scriptProcessor->execute(); });
        if (sqlite) {
            serverConnection->reconnect();
            serverConnection->setTransactIsolation(db::TransactionIsolation::ReadCommitted);
            serverConnection->reconnect();
        }
    } catch (...) {
        // The failure's message is read first. Isolation goes back to ReadCommitted; for sqlite a
        // reconnect is also tried while connected, and its own failure is ignored.
        const QString message = currentFailureMessage();
        serverConnection->setTransactIsolation(db::TransactionIsolation::ReadCommitted);
        if (serverConnection->connected() && sqlite) {
            try {
                serverConnection->reconnect();
            } catch (...) {
            }
        }
        restoreDefaultCursor();
        QString text = languageTexts->value("dctab_c5") + QStringLiteral("\r\n\r\n");
        // Example: a failure in the third statement records index 2, which is shown as "# 3"
        // followed by the trimmed statement.
        if (failedIndex >= 0)
            text += languageTexts->value("dtred_6") + QStringLiteral(" # ") + QString::number(failedIndex + 1)
                    + QStringLiteral(":\r\n") + failedStatement.trimmed() + QStringLiteral("\r\n\r\n");
        showError(text + message);
        // The statements before the failing one ran (SQLite: undone with the transaction).
        if (failedIndex > 0 && !sqlite)
            emit objectsChanged();
        return false;
    }
    showInformation(languageTexts->value("dctab_c4"));
    emit objectsChanged();
    return true;
}

// A blank or all-space table name stops before any script is built. On success the script editor,
// rows, name and comment are cleared and the name is added to tableNameList.
void TableCreatorWindow::onCreateTable()
{
    // 1.
    if (ui->tableNameEdit->text().trimmed().isEmpty()) {
        showInformation(languageTexts->value("dctab_c3"));
        ui->tableNameEdit->setFocus();
        return;
    }
    const QString name = ui->tableNameEdit->text();
    // 2. - 6. The design stays as it was when the script fails.
    if (!runScript(buildScript()))
        return;
    // 7. Empty for the next table; the new name joins the name list.
    scriptEditor->clear();
    scriptEditor->setModified(false);
    scriptEditor->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
    editortools::clearChangedLines(scriptEditor);
    updateEditActions();
    designRows->clearRows();
    designRows->setActive(true);
    const QString quotedName = sql::joinQuotedNames({name});
    // Example: a list "a" and a new table t give "a," followed by t's quoted form; an empty list
    // becomes just the quoted name.
    tableNameList = tableNameList.isEmpty() ? quotedName : tableNameList + QLatin1Char(',') + quotedName;
    ui->tableNameEdit->clear();
    ui->commentEdit->clear();
    ui->tableNameEdit->setFocus();
}

// --- window events -------------------------------------------------------------------------

void TableCreatorWindow::closeEvent(QCloseEvent *event)
{
    // closeCancelled is reset on every attempt and read by the toolwindows close check registered
    // in the constructor. A design with rows asks before closing, and the rows are cleared on yes.
    closeCancelled = false;
    if (designRows->rowCount() > 0 && !askYesNo(languageTexts->value("dctab_c1"))) {
        closeCancelled = true;
        event->ignore();
        return;
    }
    designRows->clearRows();
    event->accept();
}

bool TableCreatorWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The window's keys come before its controls' (the editor has bindings of its own).
    if (event->type() == QEvent::KeyPress) {
        auto *widget = qobject_cast<QWidget *>(watched);
        // Applies to key presses on any watched widget inside this window; handleKey is told
        // whether the key came from scriptEditor. An exception there is reported, and the key
        // counts as handled so it goes no further.
        if (widget && widget->window() == this) {
            bool handled = false;
            try {
                handled = handleKey(static_cast<QKeyEvent *>(event), widget == scriptEditor);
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
    QTableView *grid = ui->designGrid;
    if (watched == grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Keys the grid must not act on (F2 still opens the cell editor).
        const bool swallowed = key == Qt::Key_Insert || key == Qt::Key_F1
                               || (key >= Qt::Key_F3 && key <= Qt::Key_F12 && key != Qt::Key_F5)
                               || key == Qt::Key_Menu || key == Qt::Key_Delete || key == Qt::Key_Meta
                               || key == Qt::Key_CapsLock || key == Qt::Key_NumLock;
        if (swallowed)
            return true;
        // Down on the last row (or in an empty grid) appends a row, as a data grid does; a row
        // still being inserted is not followed by another. (An open cell editor has the keys.)
        const QModelIndex current = grid->currentIndex();
        // In an empty model, rowCount minus one is -1, the same as an invalid current row.
        const bool onLastRow = designRows->isEmpty() || current.row() == gridModel->rowCount() - 1;
        if (key == Qt::Key_Down && static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier && onLastRow) {
            // A row is appended unless the current row is a still-untouched insert. Down is
            // consumed either way, so the view never moves past the last row.
            if (designRows->state() != db::Dataset::State::Insert || insertedRowChanged) {
                const int column = current.isValid() ? current.column() : gridModel->columnOfField(designRows->fieldIndex(QStringLiteral("campo")));
                designRows->post();
                designRows->append();
                grid->selectionModel()->setCurrentIndex(gridModel->index(designRows->recNo(), column),
                                                        QItemSelectionModel::ClearAndSelect);
            }
            return true;
        }
    }
    // Tool tips name the flag columns, and for mysql the tipo tip adds SET and ENUM examples.
    // Every tool-tip event is consumed, and an empty tip hides any tip already shown.
    if (watched == grid->viewport() && event->type() == QEvent::ToolTip) {
        auto *helpEvent = static_cast<QHelpEvent *>(event);
        const QModelIndex index = grid->indexAt(helpEvent->pos());
        const QString field = index.isValid() ? gridModel->fieldName(index.column()) : QString();
        QString tip;
        if (field == QLatin1String("pk"))
            tip = languageTexts->value("dctab_c8");
        else if (field == QLatin1String("uk"))
            tip = languageTexts->value("dctab_c9");
        else if (field == QLatin1String("indx"))
            tip = languageTexts->value("dctab_c10");
        else if (field == QLatin1String("nn"))
            tip = QStringLiteral("Not Null");
        else if (field == QLatin1String("ai"))
            tip = languageTexts->value("dctab_c11");
        else if (field == QLatin1String("tipo") && serverFamily == QLatin1String("mysql"))
            tip = languageTexts->value("dctab_c12") + QLatin1Char('\n') + languageTexts->value("dctab_c13")
                  + QStringLiteral("\nSET('a','b','c')\nENUM('a','b','c')");
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(helpEvent->globalPos(), tip, grid->viewport());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
