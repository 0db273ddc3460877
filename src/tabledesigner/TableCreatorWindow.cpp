#include "tabledesigner/TableCreatorWindow.h"

#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/ScreenCursor.h"
#include "core/ServerWait.h"
#include "core/SqlHighlighter.h"
#include "core/ToolWindows.h"
#include "core/uDados.h"
#include "core/uMetadadosMariaDB_ddl.h"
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

TableCreatorWindow *activeTableCreator = nullptr;

namespace {

// The dataset's fields in the order of the grid's columns, with their width in pixels and the
// language key of their title (nullptr: a fixed title).
struct Column {
    const char *campo;
    db::FieldType tipo;
    int tamanho;
    const char *tituloKey;
    const char *titulo;
    int largura;
};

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
QStringList hiddenColumns(const QString &familia)
{
    if (familia == QLatin1String("sqlite"))
        return {"atributos", "charset", "valor_computado", "comentario"};
    if (familia == QLatin1String("postgresql"))
        return {"ai", "atributos", "charset", "collation", "valor_computado"};
    if (familia == QLatin1String("mysql"))
        return {"charset", "valor_computado"};
    return {};
}

// (CHARSET_NAME, COLLATION_NAME) of the data module's character-set list, in its order.
QList<QPair<QString, QString>> charsetCollations()
{
    QList<QPair<QString, QString>> linhas;
    const db::Dataset *lista = dm ? dm->CharCollations : nullptr;
    if (!lista || !lista->active())
        return linhas;
    const int charset = lista->fieldIndex(QStringLiteral("CHARSET_NAME"));
    const int collation = lista->fieldIndex(QStringLiteral("COLLATION_NAME"));
    if (charset < 0 || collation < 0)
        return linhas;
    for (int row = 0; row < lista->rowCount(); ++row)
        linhas.append({lista->text(row, charset), lista->text(row, collation)});
    return linhas;
}

} // namespace

TableCreatorWindow::TableCreatorWindow(QWidget *owner)
    : QWidget(owner, Qt::Window), ui(std::make_unique<Ui::TableCreatorWindow>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    activeTableCreator = this;
    toolwindows::registerWindow(toolwindows::Kind::CriarMultiTabelas, this, [this] { return closeCancelled; });
    toolwindows::registerRefresh(toolwindows::Kind::CriarMultiTabelas, [this] { refresh(); });
    setUpWindow();
}

TableCreatorWindow::~TableCreatorWindow()
{
    qApp->removeEventFilter(this);
    if (activeTableCreator == this)
        activeTableCreator = nullptr;
}

std::function<QDateTime()> &TableCreatorWindow::scriptClock()
{
    static std::function<QDateTime()> agora = [] { return QDateTime::currentDateTime(); };
    return agora;
}

void TableCreatorWindow::open(QWidget *owner)
{
    if (!activeTableCreator) {
        new TableCreatorWindow(owner);
        activeTableCreator->refresh();
    }
    TableCreatorWindow *janela = activeTableCreator;
    if (janela->isMinimized())
        janela->showNormal();
    janela->ui->pages->setCurrentWidget(janela->ui->designPage);
    toolwindows::bringToFront(janela);
    janela->onDesignPageShown();
}

void TableCreatorWindow::setUpWindow()
{
    // 1. Texts.
    const std::pair<QWidget *, const char *> rotulos[] = {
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
    for (const auto &[rotulo, key] : rotulos)
        static_cast<QLabel *>(rotulo)->setText(Idioma->value(key));
    ui->pages->setTabText(0, Idioma->value("dctab_l3"));
    ui->pages->setTabText(1, Idioma->value("dctab_l4"));
    const std::tuple<QToolButton *, const char *, EditorGlyph> botoes[] = {
        {ui->moveUpButton, languageKey("dctab_b1"), EditorGlyph::Prior},
        {ui->moveDownButton, languageKey("dctab_b2"), EditorGlyph::Next},
        {ui->insertRowButton, languageKey("dctab_b3"), EditorGlyph::Insert},
        {ui->appendRowButton, languageKey("dctab_b4"), EditorGlyph::Last},
        {ui->deleteRowsButton, languageKey("dctab_b5"), EditorGlyph::Delete},
        {ui->createTableButton, languageKey("dctab_b6"), EditorGlyph::RunScript},
        {ui->closeButton, languageKey("sair"), EditorGlyph::Exit},
        {ui->closeDesignButton, languageKey("sair"), EditorGlyph::Exit},
    };
    for (const auto &[botao, key, glyph] : botoes) {
        botao->setToolTip(Idioma->value(key));
        botao->setIcon(editorGlyph(glyph));
        botao->setIconSize(QSize(20, 20));
    }
    // The rows move up and down: the arrows say so.
    ui->moveUpButton->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    ui->moveDownButton->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    ui->helpButton->setText(Idioma->value("ajuda"));

    // 2. - 4.
    ui->serverLabel->setText(TipoBanco == QLatin1String("sqlite") ? VersaoServidor
                                                                  : Conexao->hostName() + QLatin1Char('@') + VersaoServidor);
    const bool postgres = TipoBanco == QLatin1String("postgresql");
    for (QWidget *esquema : {static_cast<QWidget *>(ui->schemaSeparator), static_cast<QWidget *>(ui->schemaIcon),
                             static_cast<QWidget *>(ui->schemaCaption)})
        esquema->setVisible(postgres);
    setWindowTitle(QApplication::applicationDisplayName() + QStringLiteral(" ::: ") + ui->titleLabel->text());

    // 5. The design's dataset.
    designRows = new db::Dataset(this);
    designRows->setObjectName(QStringLiteral("designRows"));
    QList<db::FieldDef> campos;
    for (const Column &coluna : kColumns) {
        db::FieldDef campo;
        campo.name = QString::fromLatin1(coluna.campo);
        campo.type = coluna.tipo;
        campo.size = coluna.tamanho;
        campo.displayLabel = coluna.tituloKey ? Idioma->value(coluna.tituloKey) : QString::fromLatin1(coluna.titulo);
        campo.visible = campo.name != QLatin1String("linha");
        campos << campo;
    }
    designRows->setFields(campos);
    designRows->setActive(true);
    designRows->setBeforePost([this] { onRowPosting(); });
    connectHandler(designRows, &db::Dataset::stateChanged, this, [this](db::Dataset::State estado) {
        if (estado == db::Dataset::State::Insert)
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
    ui->engineCombo->setCurrentIndex(2);

    setUpScriptPage();

    connectHandler(ui->pages, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (pagina == 0)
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
    domainTimer->setInterval(1);
    connectHandler(domainTimer, &QTimer::timeout, this, &TableCreatorWindow::loadDomains);

    // F5 on the script page builds the script again from the grid.
    auto *atualizar = new QAction(this);
    atualizar->setShortcut(QKeySequence(Qt::Key_F5));
    atualizar->setShortcutContext(Qt::WindowShortcut);
    addAction(atualizar);
    connectHandler(atualizar, &QAction::triggered, this, [this] {
        if (ui->pages->currentWidget() == ui->scriptPage)
            onScriptPageShown();
    });

    resize(1100, 640);
    if (parentWidget()) {
        // Centred on the main window, but never off the screen.
        QPoint onde = parentWidget()->geometry().center() - rect().center();
        if (const QScreen *tela = parentWidget()->screen()) {
            const QRect area = tela->availableGeometry();
            onde.setX(qBound(area.left(), onde.x(), qMax(area.left(), area.right() - width())));
            onde.setY(qBound(area.top(), onde.y(), qMax(area.top(), area.bottom() - height())));
        }
        move(onde);
    }
    updateFieldCount();
}

void TableCreatorWindow::sortCollations()
{
    if (TipoBanco != QLatin1String("mysql"))
        return;
    QString charset;
    if (Conexao && Conexao->connected()) {
        try {
            db::Query consulta(Conexao);
            consulta.setReadOnly(true);
            consulta.setSQL(sql::mysqlDatabaseCharsetQuery());
            consulta.open();
            if (consulta.rowCount() > 0)
                charset = consulta.text(0, 0);
        } catch (const db::SqlException &) {
            // Without it the list keeps the server's order.
        }
    }
    QStringList primeiras, outras;
    for (const QString &colacao : ListaColacoes.split(QLatin1Char(','), Qt::SkipEmptyParts))
        (!charset.isEmpty() && colacao.startsWith(charset + QLatin1Char('_')) ? primeiras : outras) << colacao;
    const QString escolhida = ui->collationCombo->currentText();
    ui->collationCombo->clear();
    ui->collationCombo->addItem(QString());
    ui->collationCombo->addItems(primeiras + outras);
    const int indice = ui->collationCombo->findText(escolhida);
    if (indice >= 0)
        ui->collationCombo->setCurrentIndex(indice);
    else
        ui->collationCombo->setEditText(escolhida);
}

void TableCreatorWindow::setUpGrid()
{
    QTableView *grade = ui->designGrid;
    gridModel = new DesignGridModel(designRows, grade);
    grade->setModel(gridModel);
    grade->setItemDelegate(new DesignGridDelegate(
        gridModel, [this](const QString &campo, int linha) { return pickList(campo, linha); }, grade));
    grade->setSelectionBehavior(QAbstractItemView::SelectItems);
    grade->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grade->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                           | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    grade->setTabKeyNavigation(true);
    grade->verticalHeader()->setDefaultSectionSize(22);
    grade->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grade->verticalHeader()->setMinimumWidth(30);
    grade->horizontalHeader()->setSectionsMovable(false);
    // A column is never narrower than its title: a translated "Index" is longer than "PK".
    QHeaderView *titulos = grade->horizontalHeader();
    const int margem = 2 * titulos->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, titulos) + 4;
    for (int coluna = 0; coluna < gridModel->columnCount(); ++coluna) {
        const QString nome = gridModel->fieldName(coluna);
        const QString titulo = gridModel->headerData(coluna, Qt::Horizontal).toString();
        const int larguraTitulo = titulos->fontMetrics().horizontalAdvance(titulo) + margem;
        for (const Column &c : kColumns)
            if (nome == QLatin1String(c.campo))
                grade->setColumnWidth(coluna, qMax(c.largura, larguraTitulo));
    }
    grade->installEventFilter(this);
    grade->viewport()->installEventFilter(this);
    // The grid's current row is the dataset's (posting the row left), and back.
    connectHandler(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   [this](const QModelIndex &atual) {
                       if (atual.isValid() && atual.row() != designRows->recNo())
                           designRows->setRecNo(atual.row());
                   });
    connectHandler(designRows, &db::Dataset::currentRowChanged, this, [this](int linha) {
        QTableView *g = ui->designGrid;
        if (linha < 0 || linha >= gridModel->rowCount() || g->currentIndex().row() == linha)
            return;
        const int coluna = g->currentIndex().isValid() ? g->currentIndex().column() : gridModel->columnOfField(6);
        g->selectionModel()->setCurrentIndex(gridModel->index(linha, coluna), QItemSelectionModel::ClearAndSelect);
    });
}

void TableCreatorWindow::refresh()
{
    // 1. - 2. The completion lists anew (the field list emptied).
    ui->databaseLabel->setText(Conexao ? Conexao->database() : QString());
    completion->load();
    sortCollations();
    if (auto *realce = qobject_cast<SqlHighlighter *>(dm ? dm->SynSQLSyn1 : nullptr))
        realce->followCurrentDatabase();
    // 3. The family's columns.
    for (const QString &campo : hiddenColumns(TipoBanco))
        ui->designGrid->setColumnHidden(gridModel->columnOfField(designRows->fieldIndex(campo)), true);
    if (TipoBanco == QLatin1String("sqlite") || TipoBanco == QLatin1String("postgresql")
        || TipoBanco == QLatin1String("firebird"))
        for (QWidget *opcao : {static_cast<QWidget *>(ui->collationLabel), static_cast<QWidget *>(ui->collationCombo),
                               static_cast<QWidget *>(ui->engineLabel), static_cast<QWidget *>(ui->engineCombo)})
            opcao->hide();
    if (TipoBanco == QLatin1String("sqlite")) {
        ui->commentLabel->hide();
        ui->commentEdit->hide();
    }
    if (TipoBanco == QLatin1String("firebird")) {
        designRows->field(designRows->fieldIndex(QStringLiteral("atributos"))).displayLabel =
            QStringLiteral("Subtipo");
        designRows->notifyFieldLayout();
        domainTimer->start();
    }
}

void TableCreatorWindow::loadDomains()
{
    if (TipoBanco != QLatin1String("firebird"))
        return;
    QueryAux->close();
    QueryAux->setSQL(sql::firebirdDomainNamesQuery());
    QueryAux->open();
    domainList.clear();
    for (int linha = 0; linha < QueryAux->rowCount(); ++linha)
        domainList += QLatin1Char(',') + QueryAux->text(linha, 0).trimmed();
    QueryAux->close();
}

void TableCreatorWindow::onDesignPageShown()
{
    ui->tableOptionsPanel->setEnabled(true);
    search->fechaDialogos();
    ui->tableNameEdit->setFocus();
}

void TableCreatorWindow::onScriptPageShown()
{
    scriptEditor->setText(buildScript());
    scriptEditor->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
    editortools::clearChangedLines(scriptEditor);
    updateEditActions();
}

// --- the grid ------------------------------------------------------------------------------

QStringList TableCreatorWindow::pickList(const QString &campo, int linha) const
{
    const QString &familia = TipoBanco;
    if (campo == QLatin1String("valor_padrao"))
        return {"0", "0.00", "NULL", "CURRENT_DATE", "CURRENT_TIME", "CURRENT_TIMESTAMP"};
    if (campo == QLatin1String("tipo"))
        return familia == QLatin1String("firebird") ? firebirdTypesWithDomains(domainList) : designTypes(familia);
    if (campo == QLatin1String("atributos")) {
        if (familia == QLatin1String("mysql"))
            return {"UNSIGNED", "UNSIGNED ZEROFILL", "BINARY"};
        if (familia == QLatin1String("firebird"))
            return {"BINARY", "TEXT"};
        return {};
    }
    if (campo == QLatin1String("collation")) {
        if (familia == QLatin1String("sqlite"))
            return {"", "NOCASE", "RTRIM", "BINARY"};
        if (familia == QLatin1String("mysql"))
            return QStringList{QString()} + ListaColacoes.split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (familia == QLatin1String("firebird")) {
            const QString charset = designRows->text(linha, designRows->fieldIndex(QStringLiteral("charset")));
            QStringList colacoes;
            for (const auto &[cs, colacao] : charsetCollations())
                if (cs == charset)
                    colacoes << colacao;
            return colacoes;
        }
        return {};
    }
    if (campo == QLatin1String("charset") && familia == QLatin1String("firebird")) {
        QStringList charsets;
        for (const auto &par : charsetCollations())
            if (charsets.isEmpty() || charsets.last() != par.first)
                charsets << par.first;
        return charsets;
    }
    return {};
}

sql::CreateTableColumn TableCreatorWindow::currentRow() const
{
    return rowAt(designRows->recNo());
}

sql::CreateTableColumn TableCreatorWindow::rowAt(int row) const
{
    const db::Dataset *d = designRows;
    const auto texto = [d, row](const char *campo) {
        const QVariant valor = d->value(row, d->fieldIndex(QString::fromLatin1(campo)));
        return valor.isNull() ? QString() : valor.toString();
    };
    const auto marcado = [d, row](const char *campo) {
        return d->value(row, d->fieldIndex(QString::fromLatin1(campo))).toBool();
    };
    sql::CreateTableColumn linha;
    linha.pk = marcado("pk");
    linha.uk = marcado("uk");
    linha.indx = marcado("indx");
    linha.nn = marcado("nn");
    linha.ai = marcado("ai");
    linha.name = texto("campo");
    linha.type = texto("tipo");
    linha.size = texto("tamanho");
    linha.scale = texto("decimal");
    linha.computed = texto("valor_computado");
    linha.defaultValue = texto("valor_padrao");
    linha.collation = texto("collation");
    linha.charset = texto("charset");
    linha.attributes = texto("atributos");
    linha.comment = texto("comentario");
    return linha;
}

void TableCreatorWindow::writeCurrentRow(const sql::CreateTableColumn &linha)
{
    db::Dataset *d = designRows;
    const auto texto = [d](const char *campo, const QString &valor) {
        // An empty text is stored as null.
        d->setFieldValue(QString::fromLatin1(campo), valor.isEmpty() ? QVariant() : QVariant(valor));
    };
    d->setFieldValue(QStringLiteral("pk"), linha.pk);
    d->setFieldValue(QStringLiteral("uk"), linha.uk);
    d->setFieldValue(QStringLiteral("indx"), linha.indx);
    d->setFieldValue(QStringLiteral("nn"), linha.nn);
    d->setFieldValue(QStringLiteral("ai"), linha.ai);
    texto("campo", linha.name);
    texto("tipo", linha.type);
    texto("tamanho", linha.size);
    texto("decimal", linha.scale);
    texto("valor_computado", linha.computed);
    texto("valor_padrao", linha.defaultValue);
    texto("collation", linha.collation);
    texto("charset", linha.charset);
    texto("atributos", linha.attributes);
    texto("comentario", linha.comment);
}

QString TableCreatorWindow::newFieldPrefix() const
{
    return Idioma->value("dctab_campo_novo");
}

void TableCreatorWindow::onRowInserted()
{
    ++rowCounter;
    db::Dataset *d = designRows;
    for (const char *marca : {"pk", "nn", "ai", "uk", "indx"})
        d->setFieldValue(QString::fromLatin1(marca), false);
    d->setFieldValue(QStringLiteral("linha"), rowCounter);
    // The rows counted include the one being inserted: the number of posted rows plus one.
    d->setFieldValue(QStringLiteral("campo"), newFieldPrefix() + QString::number(d->rowCount()));
    d->setFieldValue(QStringLiteral("tipo"), TipoBanco == QLatin1String("mysql") ? QStringLiteral("INT")
                                                                                 : QStringLiteral("INTEGER"));
    insertedRowChanged = false;
}

void TableCreatorWindow::onRowPosting()
{
    DesignRowRules regras;
    regras.family = TipoBanco;
    regras.domainList = domainList;
    if (TipoBanco == QLatin1String("firebird"))
        regras.charCollations = charsetCollations();
    regras.blankName = newFieldPrefix() + QTime::currentTime().toString(QStringLiteral("hhmmsszzz"));
    sql::CreateTableColumn linha = currentRow();
    normaliseDesignRow(linha, regras);
    writeCurrentRow(linha);
}

void TableCreatorWindow::updateFieldCount()
{
    int linhas = designRows->rowCount();
    if (designRows->state() == db::Dataset::State::Insert)
        --linhas;
    ui->fieldCountLabel->setText(QStringLiteral("%1").arg(linhas, 4, 10, QLatin1Char('0')));
    // The record numbers of the row headers disappear while a row is inserted.
    if (gridModel && gridModel->rowCount() > 0)
        emit gridModel->headerDataChanged(Qt::Vertical, 0, gridModel->rowCount() - 1);
}

void TableCreatorWindow::swapRows(int from, int to)
{
    db::Dataset *d = designRows;
    d->post();
    const int colunaLinha = d->fieldIndex(QStringLiteral("linha"));
    d->setRecNo(from);
    const sql::CreateTableColumn origem = currentRow();
    const QVariant linhaOrigem = d->fieldValue(colunaLinha);
    d->setRecNo(to);
    const sql::CreateTableColumn vizinha = currentRow();
    const QVariant linhaVizinha = d->fieldValue(colunaLinha);
    d->edit();
    d->setFieldValue(colunaLinha, linhaOrigem);
    writeCurrentRow(origem);
    d->post();
    d->setRecNo(from);
    d->edit();
    d->setFieldValue(colunaLinha, linhaVizinha);
    writeCurrentRow(vizinha);
    d->post();
    d->setRecNo(to);
}

void TableCreatorWindow::onMoveUp()
{
    const int atual = designRows->recNo();
    if (atual > 0)
        swapRows(atual, atual - 1);
}

void TableCreatorWindow::onMoveDown()
{
    const int atual = designRows->recNo();
    if (!designRows->isEmpty() && atual >= 0 && atual < designRows->rowCount() - 1)
        swapRows(atual, atual + 1);
}

void TableCreatorWindow::onInsertRow()
{
    designRows->post();
    designRows->insert();
    designRows->post();
    ui->designGrid->setFocus();
}

void TableCreatorWindow::onAppendRow()
{
    designRows->post();
    designRows->append();
    QTableView *grade = ui->designGrid;
    grade->setFocus();
    const QModelIndex campo = gridModel->index(designRows->recNo(),
                                               gridModel->columnOfField(designRows->fieldIndex(QStringLiteral("campo"))));
    grade->selectionModel()->setCurrentIndex(campo, QItemSelectionModel::ClearAndSelect);
}

QList<int> TableCreatorWindow::selectedRows() const
{
    QSet<int> linhas;
    for (const QModelIndex &indice : ui->designGrid->selectionModel()->selectedIndexes())
        linhas.insert(indice.row());
    QList<int> ordem(linhas.cbegin(), linhas.cend());
    std::sort(ordem.begin(), ordem.end());
    return ordem;
}

void TableCreatorWindow::onDeleteRows()
{
    db::Dataset *d = designRows;
    if (!d->active() || d->isEmpty())
        return;
    const QList<int> selecionadas = selectedRows();
    const bool varias = selecionadas.size() > 1;
    const QString pergunta = varias ? Idioma->value("excluir") + QLatin1Char(' ') + QString::number(selecionadas.size())
                                          + QLatin1Char(' ') + Idioma->value("regs_select") + QLatin1Char('?')
                                    : Idioma->value("excluir_reg_select");
    if (!askYesNo(pergunta))
        return;
    if (d->state() == db::Dataset::State::Insert)
        d->cancel();
    else
        d->post();
    if (varias) {
        // From the last, so the numbers of the rows still to delete stay valid.
        for (auto it = selecionadas.crbegin(); it != selecionadas.crend(); ++it)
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
    d->post();
    sql::CreateTableDesign result;
    result.table = ui->tableNameEdit->text();
    result.engine = ui->engineCombo->currentText();
    result.collation = ui->collationCombo->currentText();
    result.comment = ui->commentEdit->toPlainText();
    // Read row by row without moving the cursor, so the grid does not follow the walk.
    for (int linha = 0; linha < d->rowCount(); ++linha)
        result.columns << rowAt(linha);
    return result;
}

namespace {
sql::ScriptStamp scriptStamp()
{
    const QDateTime agora = TableCreatorWindow::scriptClock()();
    return {QApplication::applicationDisplayName(), formats::dateToText(agora.date()), formats::timeToText(agora.time())};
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

QString TableCreatorWindow::buildScript()
{
    if (TipoBanco == QLatin1String("sqlite"))
        return buildSqliteScript();
    if (TipoBanco == QLatin1String("postgresql"))
        return buildPostgresScript();
    if (TipoBanco == QLatin1String("mysql"))
        return buildMySqlScript();
    if (TipoBanco == QLatin1String("firebird"))
        return buildFirebirdScript();
    return {};
}

bool TableCreatorWindow::runScript(const QString &script)
{
    const bool sqlite = TipoBanco == QLatin1String("sqlite");
    // The statement that failed, to name it in the error box.
    int falhou = -1;
    QString comando;
    const bool checaParametros = ProcessadorSQL->paramCheck();
    const auto fim = qScopeGuard([checaParametros] {
        ProcessadorSQL->setErrorHandler({});
        ProcessadorSQL->setParamCheck(checaParametros);
    });
    try {
        WaitCursor espera;
        ProcessadorSQL->clear();
        // The script is the user's SQL: a ":name" in it is no parameter.
        ProcessadorSQL->setParamCheck(false);
        ProcessadorSQL->setErrorHandler([&](int indice, const QString &texto, const db::SqlException &) {
            falhou = indice;
            comando = texto;
            return db::ScriptProcessor::ErrorAction::Fail;
        });
        if (sqlite) {
            Conexao->setTransactIsolation(db::TransactionIsolation::None);
            Conexao->reconnect();
            ProcessadorSQL->setScript(sql::sqliteCreateTableTransaction(script));
        } else {
            ProcessadorSQL->setScript(script);
        }
        // Stops at the first statement that fails.
        ServerWait::run(*Conexao, [] { ProcessadorSQL->execute(); });
        if (sqlite) {
            Conexao->reconnect();
            Conexao->setTransactIsolation(db::TransactionIsolation::ReadCommitted);
            Conexao->reconnect();
        }
    } catch (...) {
        const QString mensagem = currentFailureMessage();
        Conexao->setTransactIsolation(db::TransactionIsolation::ReadCommitted);
        if (Conexao->connected() && sqlite) {
            try {
                Conexao->reconnect();
            } catch (...) {
            }
        }
        restoreDefaultCursor();
        QString texto = Idioma->value("dctab_c5") + QStringLiteral("\r\n\r\n");
        if (falhou >= 0)
            texto += Idioma->value("dtred_6") + QStringLiteral(" # ") + QString::number(falhou + 1)
                     + QStringLiteral(":\r\n") + comando.trimmed() + QStringLiteral("\r\n\r\n");
        showError(texto + mensagem);
        // The statements before the failing one ran (SQLite: undone with the transaction).
        if (falhou > 0 && !sqlite)
            emit objectsChanged();
        return false;
    }
    showInformation(Idioma->value("dctab_c4"));
    emit objectsChanged();
    return true;
}

void TableCreatorWindow::onCreateTable()
{
    // 1.
    if (ui->tableNameEdit->text().trimmed().isEmpty()) {
        showInformation(Idioma->value("dctab_c3"));
        ui->tableNameEdit->setFocus();
        return;
    }
    const QString nome = ui->tableNameEdit->text();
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
    const QString novo = sql::joinQuotedNames({nome});
    ListaTabelas = ListaTabelas.isEmpty() ? novo : ListaTabelas + QLatin1Char(',') + novo;
    ui->tableNameEdit->clear();
    ui->commentEdit->clear();
    ui->tableNameEdit->setFocus();
}

// --- window events -------------------------------------------------------------------------

void TableCreatorWindow::closeEvent(QCloseEvent *event)
{
    closeCancelled = false;
    if (designRows->rowCount() > 0 && !askYesNo(Idioma->value("dctab_c1"))) {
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
        if (widget && widget->window() == this) {
            bool tratada = false;
            try {
                tratada = handleKey(static_cast<QKeyEvent *>(event), widget == scriptEditor);
            } catch (...) {
                handleUnhandledException(std::current_exception());
                tratada = true;
            }
            if (tratada) {
                event->accept();
                return true;
            }
        }
    }
    QTableView *grade = ui->designGrid;
    if (watched == grade && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        // Keys the grid must not act on (F2 still opens the cell editor).
        const bool consumida = tecla == Qt::Key_Insert || tecla == Qt::Key_F1
                               || (tecla >= Qt::Key_F3 && tecla <= Qt::Key_F12 && tecla != Qt::Key_F5)
                               || tecla == Qt::Key_Menu || tecla == Qt::Key_Delete || tecla == Qt::Key_Meta
                               || tecla == Qt::Key_CapsLock || tecla == Qt::Key_NumLock;
        if (consumida)
            return true;
        // Down on the last row (or in an empty grid) appends a row, as a data grid does; a row
        // still being inserted is not followed by another. (An open cell editor has the keys.)
        const QModelIndex atual = grade->currentIndex();
        const bool naUltima = designRows->isEmpty() || atual.row() == gridModel->rowCount() - 1;
        if (tecla == Qt::Key_Down && static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier && naUltima) {
            if (designRows->state() != db::Dataset::State::Insert || insertedRowChanged) {
                const int coluna = atual.isValid() ? atual.column() : gridModel->columnOfField(designRows->fieldIndex(QStringLiteral("campo")));
                designRows->post();
                designRows->append();
                grade->selectionModel()->setCurrentIndex(gridModel->index(designRows->recNo(), coluna),
                                                         QItemSelectionModel::ClearAndSelect);
            }
            return true;
        }
    }
    if (watched == grade->viewport() && event->type() == QEvent::ToolTip) {
        auto *ajuda = static_cast<QHelpEvent *>(event);
        const QModelIndex indice = grade->indexAt(ajuda->pos());
        const QString campo = indice.isValid() ? gridModel->fieldName(indice.column()) : QString();
        QString dica;
        if (campo == QLatin1String("pk"))
            dica = Idioma->value("dctab_c8");
        else if (campo == QLatin1String("uk"))
            dica = Idioma->value("dctab_c9");
        else if (campo == QLatin1String("indx"))
            dica = Idioma->value("dctab_c10");
        else if (campo == QLatin1String("nn"))
            dica = QStringLiteral("Not Null");
        else if (campo == QLatin1String("ai"))
            dica = Idioma->value("dctab_c11");
        else if (campo == QLatin1String("tipo") && TipoBanco == QLatin1String("mysql"))
            dica = Idioma->value("dctab_c12") + QLatin1Char('\n') + Idioma->value("dctab_c13")
                   + QStringLiteral("\nSET('a','b','c')\nENUM('a','b','c')");
        if (dica.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(ajuda->globalPos(), dica, grade->viewport());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
