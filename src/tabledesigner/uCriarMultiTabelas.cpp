/*
 * A tool window for designing new tables one after another. The design lives in the db::Dataset
 * MultiCreateTables, whose fields come from kColunas, and the grid shows it through
 * DesignGridModel; the grid's current row and the dataset's are kept in step both ways. Each
 * switch to the script page rebuilds the script through MontaScript from the table name, the
 * options and the rows; MontaScript picks the builder for the family in TipoBanco.
 * SpeedButton6Click runs that script through the shared ProcessadorSQL and, on success, empties
 * the design for the next table. Only one window exists at a time: abre creates it, and
 * fCriarMultiTabelas points at it until it is destroyed.
 */
#include "tabledesigner/uCriarMultiTabelas.h"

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
#include "ui_uCriarMultiTabelas.h"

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

// Set by the constructor; cleared by the destructor only if it still points at that instance.
TfCriarMultiTabelas *fCriarMultiTabelas = nullptr;

namespace {

// The dataset's fields in the order of the grid's columns, with their width in pixels and the
// language key of their title (nullptr: a fixed title).
struct Coluna {
    // The dataset field's name, also used to find the field's grid column.
    const char *campo;
    db::FieldType tipo;
    // Field size for the string fields; 0 for the others.
    int tamanho;
    // When tituloKey is null, titulo is used as written and is not translated.
    const char *tituloKey;
    const char *titulo;
    // Minimum column width in pixels; configuraGrade widens a column whose title needs more room.
    int largura;
};

// The order here is the dataset's field order, so field index 6 is "campo", which configuraGrade
// falls back to.
const Coluna kColunas[] = {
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

// Columns each family hides (FormShow): they are never shown again while the window lives.
QStringList colunasOcultas(const QString &familia)
{
    // Firebird and any other family hide no columns.
    if (familia == QLatin1String("sqlite"))
        return {"atributos", "charset", "valor_computado", "comentario"};
    if (familia == QLatin1String("postgresql"))
        return {"ai", "atributos", "charset", "collation", "valor_computado"};
    if (familia == QLatin1String("mysql"))
        return {"charset", "valor_computado"};
    return {};
}

// (CHARSET_NAME, COLLATION_NAME) of the data module's character-set list, in its order.
QList<QPair<QString, QString>> listaCharCollations()
{
    QList<QPair<QString, QString>> linhas;
    // The list is empty when there is no data module, when the dataset is closed, or when it lacks
    // either column.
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

TfCriarMultiTabelas::TfCriarMultiTabelas(QWidget *owner)
    : QWidget(owner, Qt::Window), ui(std::make_unique<Ui::TfCriarMultiTabelas>())
{
    ui->setupUi(this);
    // The window deletes itself when closed, and the destructor then clears fCriarMultiTabelas.
    setAttribute(Qt::WA_DeleteOnClose);
    fCriarMultiTabelas = this;
    // The registered function reports FechamentoCancelado, the flag that closeEvent sets when the
    // user keeps the window open.
    toolwindows::registerWindow(toolwindows::Kind::CriarMultiTabelas, this, [this] { return FechamentoCancelado; });
    // A refresh from outside runs FormShow again.
    toolwindows::registerRefresh(toolwindows::Kind::CriarMultiTabelas, [this] { FormShow(); });
    FormCreate();
}

TfCriarMultiTabelas::~TfCriarMultiTabelas()
{
    qApp->removeEventFilter(this);
    if (fCriarMultiTabelas == this)
        fCriarMultiTabelas = nullptr;
}

std::function<QDateTime()> &TfCriarMultiTabelas::relogio()
{
    // One clock is shared by all instances and returned by reference, so it can be replaced;
    // carimbo reads the script's date and time through it.
    static std::function<QDateTime()> agora = [] { return QDateTime::currentDateTime(); };
    return agora;
}

void TfCriarMultiTabelas::abre(QWidget *owner)
{
    // The first call creates the window (the constructor sets fCriarMultiTabelas) and runs
    // FormShow once; later calls reuse that window.
    if (!fCriarMultiTabelas) {
        new TfCriarMultiTabelas(owner);
        fCriarMultiTabelas->FormShow();
    }
    TfCriarMultiTabelas *janela = fCriarMultiTabelas;
    if (janela->isMinimized())
        janela->showNormal();
    // Every call lands on the design page. setCurrentWidget fires currentChanged only when the
    // page actually changes, which is why TabSheet1Show is also called directly below.
    janela->ui->PageControl1->setCurrentWidget(janela->ui->TabSheet1);
    toolwindows::bringToFront(janela);
    janela->TabSheet1Show();
}

void TfCriarMultiTabelas::FormCreate()
{
    // 1. Texts.
    const std::pair<QWidget *, const char *> rotulos[] = {
        {ui->Label2, languageKey("dctab_l1")},
        {ui->Label11, languageKey("dctab_l2")},
        {ui->Label5, languageKey("dctab_l5")},
        {ui->Label6, languageKey("dctab_l6")},
        {ui->Label7, languageKey("dctab_l7")},
        {ui->Label9, languageKey("dctab_l8")},
        {ui->Label23, languageKey("dctab_l9")},
        {ui->Label24, languageKey("dctab_l10")},
        {ui->Label38, languageKey("dctab_l11")},
        {ui->Label37, languageKey("dctab_l12")},
    };
    // Every widget in this list is a QLabel, and the cast relies on that.
    for (const auto &[rotulo, key] : rotulos)
        static_cast<QLabel *>(rotulo)->setText(Idioma->value(key));
    ui->PageControl1->setTabText(0, Idioma->value("dctab_l3"));
    ui->PageControl1->setTabText(1, Idioma->value("dctab_l4"));
    const std::tuple<QToolButton *, const char *, EditorGlyph> botoes[] = {
        {ui->SpeedButton1, languageKey("dctab_b1"), EditorGlyph::Prior},
        {ui->SpeedButton2, languageKey("dctab_b2"), EditorGlyph::Next},
        {ui->SpeedButton3, languageKey("dctab_b3"), EditorGlyph::Insert},
        {ui->SpeedButton4, languageKey("dctab_b4"), EditorGlyph::Last},
        {ui->SpeedButton5, languageKey("dctab_b5"), EditorGlyph::Delete},
        {ui->SpeedButton6, languageKey("dctab_b6"), EditorGlyph::RunScript},
        {ui->SpeedButton8, languageKey("sair"), EditorGlyph::Exit},
        {ui->SpeedButton7, languageKey("sair"), EditorGlyph::Exit},
    };
    // The loop sets a glyph on every button. The arrow icons below overwrite the glyphs of
    // SpeedButton1 and SpeedButton2, so they must come after this loop.
    for (const auto &[botao, key, glyph] : botoes) {
        botao->setToolTip(Idioma->value(key));
        botao->setIcon(editorGlyph(glyph));
        botao->setIconSize(QSize(20, 20));
    }
    // The rows move up and down: the arrows say so.
    ui->SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    ui->SpeedButton2->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    ui->btAjuda->setText(Idioma->value("ajuda"));

    // 2. - 4.
    ui->lbServidor->setText(TipoBanco == QLatin1String("sqlite") ? VersaoServidor
                                                                 : Conexao->hostName() + QLatin1Char('@') + VersaoServidor);
    const bool postgres = TipoBanco == QLatin1String("postgresql");
    // The schema widgets show only for PostgreSQL.
    for (QWidget *esquema : {static_cast<QWidget *>(ui->Bevel10), static_cast<QWidget *>(ui->Image6),
                             static_cast<QWidget *>(ui->Label38)})
        esquema->setVisible(postgres);
    setWindowTitle(QApplication::applicationDisplayName() + QStringLiteral(" ::: ") + ui->Label2->text());

    // 5. The design's dataset.
    MultiCreateTables = new db::Dataset(this);
    MultiCreateTables->setObjectName(QStringLiteral("MultiCreateTables"));
    QList<db::FieldDef> campos;
    for (const Coluna &coluna : kColunas) {
        db::FieldDef campo;
        campo.name = QString::fromLatin1(coluna.campo);
        campo.type = coluna.tipo;
        campo.size = coluna.tamanho;
        campo.displayLabel = coluna.tituloKey ? Idioma->value(coluna.tituloKey) : QString::fromLatin1(coluna.titulo);
        // The line-number field is stored but never shown in the grid.
        campo.visible = campo.name != QLatin1String("linha");
        campos << campo;
    }
    MultiCreateTables->setFields(campos);
    MultiCreateTables->setActive(true);
    // Every post passes through MultiCreateTablesBeforePost, which normalises the row before it is
    // stored.
    MultiCreateTables->setBeforePost([this] { MultiCreateTablesBeforePost(); });
    // Entering Insert state fills the new row's defaults. Every state change refreshes the field
    // count, which leaves out a row that is still being inserted.
    connectHandler(MultiCreateTables, &db::Dataset::stateChanged, this, [this](db::Dataset::State estado) {
        if (estado == db::Dataset::State::Insert)
            MultiCreateTablesAfterInsert();
        atualizaNumCampos();
    });
    connectHandler(MultiCreateTables, &db::Dataset::rowsRemoved, this, [this] { atualizaNumCampos(); });
    // A row the user typed into since it was appended (Down then posts it and appends another).
    connectHandler(MultiCreateTables, &db::Dataset::rowChanged, this, [this] {
        if (MultiCreateTables->state() == db::Dataset::State::Insert)
            linhaInseridaAlterada = true;
    });
    connectHandler(MultiCreateTables, &db::Dataset::wasReset, this, [this] { atualizaNumCampos(); });
    // The grid is set up only after the fields exist, because its column widths are looked up by
    // field name.
    configuraGrade();

    // 6. Table options.
    ui->cbEngine->addItems({"ARCHIVE", "CSV", "InnoDB", "MEMORY", "MERGE", "MyISAM"});
    // Index 2 is InnoDB, the default engine.
    ui->cbEngine->setCurrentIndex(2);

    criaPaginaScript();

    // Page 0 is the design. Any other page rebuilds the script, so hand edits made in the editor
    // are lost once the page is left and shown again.
    connectHandler(ui->PageControl1, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (pagina == 0)
            TabSheet1Show();
        else
            TabSheet2Show();
    });
    connectHandler(ui->SpeedButton1, &QToolButton::clicked, this, &TfCriarMultiTabelas::SpeedButton1Click);
    connectHandler(ui->SpeedButton2, &QToolButton::clicked, this, &TfCriarMultiTabelas::SpeedButton2Click);
    connectHandler(ui->SpeedButton3, &QToolButton::clicked, this, &TfCriarMultiTabelas::SpeedButton3Click);
    connectHandler(ui->SpeedButton4, &QToolButton::clicked, this, &TfCriarMultiTabelas::SpeedButton4Click);
    connectHandler(ui->SpeedButton5, &QToolButton::clicked, this, &TfCriarMultiTabelas::SpeedButton5Click);
    connectHandler(ui->SpeedButton6, &QToolButton::clicked, this, &TfCriarMultiTabelas::SpeedButton6Click);
    connectHandler(ui->SpeedButton7, &QToolButton::clicked, this, [this] { close(); });
    connectHandler(ui->SpeedButton8, &QToolButton::clicked, this, [this] { close(); });

    // The Firebird domains are read on the next pass of the event loop.
    Timer1 = new QTimer(this);
    // Single-shot at 1 ms. FormShow starts it for Firebird, so the domain query runs on a later
    // pass of the event loop, after FormShow has returned.
    Timer1->setSingleShot(true);
    Timer1->setInterval(1);
    connectHandler(Timer1, &QTimer::timeout, this, &TfCriarMultiTabelas::Timer1Timer);

    // F5 on the script page builds the script again from the grid.
    auto *atualizar = new QAction(this);
    // A window shortcut, so F5 works from any control of the window, but it rebuilds the script
    // only on the script page.
    atualizar->setShortcut(QKeySequence(Qt::Key_F5));
    atualizar->setShortcutContext(Qt::WindowShortcut);
    addAction(atualizar);
    connectHandler(atualizar, &QAction::triggered, this, [this] {
        if (ui->PageControl1->currentWidget() == ui->TabSheet2)
            TabSheet2Show();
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
    // The count starts at 0000 for an empty design.
    atualizaNumCampos();
}

void TfCriarMultiTabelas::ordenaColacoes()
{
    // Only MySQL reorders the list; for other families it is left as it is.
    if (TipoBanco != QLatin1String("mysql"))
        return;
    QString charset;
    if (Conexao && Conexao->connected()) {
        try {
            db::Query consulta(Conexao);
            consulta.setReadOnly(true);
            // Reads the current database's character set. With no open connection, or if the query
            // fails, the charset stays empty and no collation is moved forward.
            consulta.setSQL(sql::mysqlDatabaseCharsetQuery());
            consulta.open();
            if (consulta.rowCount() > 0)
                charset = consulta.text(0, 0);
        } catch (const db::SqlException &) {
            // Without it the list keeps the server's order.
        }
    }
    QStringList primeiras, outras;
    // Collations of that charset come first, and each group keeps the server's order. The
    // underscore matters: with charset utf8, "utf8mb4_bin" does not start with "utf8_" and stays
    // in the other group.
    for (const QString &colacao : ListaColacoes.split(QLatin1Char(','), Qt::SkipEmptyParts))
        (!charset.isEmpty() && colacao.startsWith(charset + QLatin1Char('_')) ? primeiras : outras) << colacao;
    const QString escolhida = ui->cbColacao->currentText();
    ui->cbColacao->clear();
    ui->cbColacao->addItem(QString());
    ui->cbColacao->addItems(primeiras + outras);
    // The previous choice survives the refill: if it is found again it is selected; otherwise it
    // is put back as the edit text.
    const int indice = ui->cbColacao->findText(escolhida);
    if (indice >= 0)
        ui->cbColacao->setCurrentIndex(indice);
    else
        ui->cbColacao->setEditText(escolhida);
}

void TfCriarMultiTabelas::configuraGrade()
{
    QTableView *grade = ui->GridDesignTabela;
    // The model reads and writes MultiCreateTables directly. The delegate asks listaEscolha for
    // the drop-down items of a cell, given its field and row.
    modeloGrade = new DesignGridModel(MultiCreateTables, grade);
    grade->setModel(modeloGrade);
    grade->setItemDelegate(new DesignGridDelegate(
        modeloGrade, [this](const QString &campo, int linha) { return listaEscolha(campo, linha); }, grade));
    grade->setSelectionBehavior(QAbstractItemView::SelectItems);
    grade->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Typing any key on a cell starts editing it, as in a data grid.
    grade->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                           | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    grade->setTabKeyNavigation(true);
    grade->verticalHeader()->setDefaultSectionSize(22);
    grade->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grade->verticalHeader()->setMinimumWidth(30);
    grade->horizontalHeader()->setSectionsMovable(false);
    // A column is never narrower than its title: a translated "Index" is longer than "PK".
    QHeaderView *titulos = grade->horizontalHeader();
    // Example: a header margin of 4 gives 2*4+4 = 12 pixels, which is added to the title's text
    // width.
    const int margem = 2 * titulos->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, titulos) + 4;
    for (int coluna = 0; coluna < modeloGrade->columnCount(); ++coluna) {
        const QString nome = modeloGrade->fieldName(coluna);
        const QString titulo = modeloGrade->headerData(coluna, Qt::Horizontal).toString();
        const int larguraTitulo = titulos->fontMetrics().horizontalAdvance(titulo) + margem;
        // Each column gets the larger of the width in kColunas and the width its title needs.
        for (const Coluna &c : kColunas)
            if (nome == QLatin1String(c.campo))
                grade->setColumnWidth(coluna, qMax(c.largura, larguraTitulo));
    }
    // Keys on the grid and tooltips on its viewport go to eventFilter.
    grade->installEventFilter(this);
    grade->viewport()->installEventFilter(this);
    // The grid's current row is the dataset's (posting the row left), and back.
    connectHandler(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   [this](const QModelIndex &atual) {
                       // The row is changed only when the two differ, which keeps the two handlers
                       // from passing the change back and forth.
                       if (atual.isValid() && atual.row() != MultiCreateTables->recNo())
                           MultiCreateTables->setRecNo(atual.row());
                   });
    connectHandler(MultiCreateTables, &db::Dataset::currentRowChanged, this, [this](int linha) {
        QTableView *g = ui->GridDesignTabela;
        // Ignores rows outside the model and a row that the grid already has as current.
        if (linha < 0 || linha >= modeloGrade->rowCount() || g->currentIndex().row() == linha)
            return;
        // Keeps the grid's current column; when there is no current cell, it uses the field-name
        // column (field index 6, "campo").
        const int coluna = g->currentIndex().isValid() ? g->currentIndex().column() : modeloGrade->columnOfField(6);
        g->selectionModel()->setCurrentIndex(modeloGrade->index(linha, coluna), QItemSelectionModel::ClearAndSelect);
    });
}

// Runs on the first open and on each refresh from the window registry. Hidden columns stay hidden
// because nothing here shows them again.
void TfCriarMultiTabelas::FormShow()
{
    // 1. - 2. The completion lists anew (the field list emptied).
    ui->lbBanco->setText(Conexao ? Conexao->database() : QString());
    completion->load();
    ordenaColacoes();
    // Only a highlighter of type SqlHighlighter is told to follow the current database.
    if (auto *realce = qobject_cast<SqlHighlighter *>(dm ? dm->SynSQLSyn1 : nullptr))
        realce->followCurrentDatabase();
    // 3. The family's columns.
    for (const QString &campo : colunasOcultas(TipoBanco))
        ui->GridDesignTabela->setColumnHidden(modeloGrade->columnOfField(MultiCreateTables->fieldIndex(campo)), true);
    // Only MySQL keeps the table collation and engine controls.
    if (TipoBanco == QLatin1String("sqlite") || TipoBanco == QLatin1String("postgresql")
        || TipoBanco == QLatin1String("firebird"))
        for (QWidget *opcao : {static_cast<QWidget *>(ui->Label6), static_cast<QWidget *>(ui->cbColacao),
                               static_cast<QWidget *>(ui->Label7), static_cast<QWidget *>(ui->cbEngine)})
            opcao->hide();
    if (TipoBanco == QLatin1String("sqlite")) {
        ui->Label9->hide();
        ui->edComentario->hide();
    }
    if (TipoBanco == QLatin1String("firebird")) {
        // Firebird reuses the atributos column under the title Subtipo; notifyFieldLayout makes
        // the grid pick up the new title.
        MultiCreateTables->field(MultiCreateTables->fieldIndex(QStringLiteral("atributos"))).displayLabel =
            QStringLiteral("Subtipo");
        MultiCreateTables->notifyFieldLayout();
        Timer1->start();
    }
}

void TfCriarMultiTabelas::Timer1Timer()
{
    // Does nothing for families other than Firebird.
    if (TipoBanco != QLatin1String("firebird"))
        return;
    QueryAux->close();
    QueryAux->setSQL(sql::firebirdDomainNamesQuery());
    QueryAux->open();
    ListaDominios.clear();
    // Each name is trimmed and preceded by a comma, so domains A and B give ",A,B". ListaDominios
    // feeds the type list and the row rules.
    for (int linha = 0; linha < QueryAux->rowCount(); ++linha)
        ListaDominios += QLatin1Char(',') + QueryAux->text(linha, 0).trimmed();
    QueryAux->close();
}

void TfCriarMultiTabelas::TabSheet1Show()
{
    ui->Panel7->setEnabled(true);
    // Closes the search object's dialogs when the design page comes back.
    busca->fechaDialogos();
    ui->edNomeTabela->setFocus();
}

void TfCriarMultiTabelas::TabSheet2Show()
{
    // Each visit to the script page rebuilds the script from the design, and the undo history and
    // change marks start over.
    EditorSQL->setText(MontaScript());
    EditorSQL->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
    editortools::clearChangedLines(EditorSQL);
    EditorSQLChange();
}

// --- the grid ------------------------------------------------------------------------------

QStringList TfCriarMultiTabelas::listaEscolha(const QString &campo, int linha) const
{
    const QString &familia = TipoBanco;
    // The drop-down items for the cell editor, chosen by field; fields not named here get an empty
    // list.
    if (campo == QLatin1String("valor_padrao"))
        return {"0", "0.00", "NULL", "CURRENT_DATE", "CURRENT_TIME", "CURRENT_TIMESTAMP"};
    // For Firebird the type list includes the domains read by Timer1Timer; until that timer has
    // fired, ListaDominios is empty.
    if (campo == QLatin1String("tipo"))
        return familia == QLatin1String("firebird") ? firebirdTypesWithDomains(ListaDominios) : designTypes(familia);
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
        // MySQL offers an empty entry ahead of the server's collations.
        if (familia == QLatin1String("mysql"))
            return QStringList{QString()} + ListaColacoes.split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (familia == QLatin1String("firebird")) {
            // Firebird collations depend on the row's own charset: a row with charset UTF8 gets
            // only the collations listed for UTF8.
            const QString charset = MultiCreateTables->text(linha, MultiCreateTables->fieldIndex(QStringLiteral("charset")));
            QStringList colacoes;
            for (const auto &[cs, colacao] : listaCharCollations())
                if (cs == charset)
                    colacoes << colacao;
            return colacoes;
        }
        return {};
    }
    if (campo == QLatin1String("charset") && familia == QLatin1String("firebird")) {
        QStringList charsets;
        // Only repeats that follow each other are dropped, so each charset appears once only when
        // the data module lists its rows together.
        for (const auto &par : listaCharCollations())
            if (charsets.isEmpty() || charsets.last() != par.first)
                charsets << par.first;
        return charsets;
    }
    return {};
}

sql::CreateTableColumn TfCriarMultiTabelas::linhaAtual() const
{
    return linhaDe(MultiCreateTables->recNo());
}

sql::CreateTableColumn TfCriarMultiTabelas::linhaDe(int row) const
{
    const db::Dataset *d = MultiCreateTables;
    // Reads by row number without moving the cursor. A null value reads as empty text, and a null
    // check box reads as false.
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

void TfCriarMultiTabelas::gravaLinhaAtual(const sql::CreateTableColumn &linha)
{
    db::Dataset *d = MultiCreateTables;
    const auto texto = [d](const char *campo, const QString &valor) {
        // An empty text is stored as null.
        d->setFieldValue(QString::fromLatin1(campo), valor.isEmpty() ? QVariant() : QVariant(valor));
    };
    // Writes to the dataset's current row, whichever row that is; the caller chooses the row and
    // puts it in a writable state.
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

QString TfCriarMultiTabelas::prefixoCampoNovo() const
{
    return Idioma->value("dctab_campo_novo");
}

void TfCriarMultiTabelas::MultiCreateTablesAfterInsert()
{
    // ContadorLinhas grows by one for each inserted row and nothing here lowers it, so a deleted
    // row's number is not given out again.
    ++ContadorLinhas;
    db::Dataset *d = MultiCreateTables;
    // New rows start with all five flags off, not null.
    for (const char *marca : {"pk", "nn", "ai", "uk", "indx"})
        d->setFieldValue(QString::fromLatin1(marca), false);
    d->setFieldValue(QStringLiteral("linha"), ContadorLinhas);
    // The rows counted include the one being inserted: the number of posted rows plus one.
    d->setFieldValue(QStringLiteral("campo"), prefixoCampoNovo() + QString::number(d->rowCount()));
    // The default type is INT on MySQL and INTEGER on the other families.
    d->setFieldValue(QStringLiteral("tipo"), TipoBanco == QLatin1String("mysql") ? QStringLiteral("INT")
                                                                                 : QStringLiteral("INTEGER"));
    // A fresh row counts as untouched until one of its fields changes; the Down key in eventFilter
    // checks this flag.
    linhaInseridaAlterada = false;
}

void TfCriarMultiTabelas::MultiCreateTablesBeforePost()
{
    DesignRowRules regras;
    regras.family = TipoBanco;
    regras.domainList = ListaDominios;
    // Only Firebird needs the charset and collation pairs for the row rules.
    if (TipoBanco == QLatin1String("firebird"))
        regras.charCollations = listaCharCollations();
    // The blank-name rule is the prefix followed by the time down to milliseconds; for example,
    // 14:05:09.123 gives the prefix plus "140509123".
    regras.blankName = prefixoCampoNovo() + QTime::currentTime().toString(QStringLiteral("hhmmsszzz"));
    // The row being posted is read, normalised and written back in place, all before the post
    // stores it.
    sql::CreateTableColumn linha = linhaAtual();
    normaliseDesignRow(linha, regras);
    gravaLinhaAtual(linha);
}

void TfCriarMultiTabelas::atualizaNumCampos()
{
    int linhas = MultiCreateTables->rowCount();
    if (MultiCreateTables->state() == db::Dataset::State::Insert)
        --linhas;
    // Padded to four digits, so 7 rows show as 0007.
    ui->lbNumCampos->setText(QStringLiteral("%1").arg(linhas, 4, 10, QLatin1Char('0')));
    // The record numbers of the row headers disappear while a row is inserted.
    if (modeloGrade && modeloGrade->rowCount() > 0)
        emit modeloGrade->headerDataChanged(Qt::Vertical, 0, modeloGrade->rowCount() - 1);
}

void TfCriarMultiTabelas::trocaLinhas(int de, int para)
{
    db::Dataset *d = MultiCreateTables;
    // Any pending edit is posted first, so both rows are read as they are stored.
    d->post();
    const int colunaLinha = d->fieldIndex(QStringLiteral("linha"));
    d->setRecNo(de);
    // Both rows, including their linha numbers, are read before either one is written.
    const sql::CreateTableColumn origem = linhaAtual();
    const QVariant linhaOrigem = d->fieldValue(colunaLinha);
    d->setRecNo(para);
    const sql::CreateTableColumn vizinha = linhaAtual();
    const QVariant linhaVizinha = d->fieldValue(colunaLinha);
    // The destination takes the source's values and linha, then the source takes the neighbour's,
    // so each linha moves with its field. Example: moving row 3 up swaps rows 3 and 2.
    d->edit();
    d->setFieldValue(colunaLinha, linhaOrigem);
    gravaLinhaAtual(origem);
    d->post();
    d->setRecNo(de);
    d->edit();
    d->setFieldValue(colunaLinha, linhaVizinha);
    gravaLinhaAtual(vizinha);
    d->post();
    // The cursor ends on the destination row, so repeated clicks keep moving the same field.
    d->setRecNo(para);
}

void TfCriarMultiTabelas::SpeedButton1Click()
{
    const int atual = MultiCreateTables->recNo();
    // The first row cannot move up.
    if (atual > 0)
        trocaLinhas(atual, atual - 1);
}

void TfCriarMultiTabelas::SpeedButton2Click()
{
    const int atual = MultiCreateTables->recNo();
    // The last row cannot move down, and an empty design does nothing.
    if (!MultiCreateTables->isEmpty() && atual >= 0 && atual < MultiCreateTables->rowCount() - 1)
        trocaLinhas(atual, atual + 1);
}

void TfCriarMultiTabelas::SpeedButton3Click()
{
    // The open row is posted, then a new row is inserted (its defaults are filled as Insert state
    // starts) and posted at once, so it is stored with those defaults.
    MultiCreateTables->post();
    MultiCreateTables->insert();
    MultiCreateTables->post();
    ui->GridDesignTabela->setFocus();
}

void TfCriarMultiTabelas::SpeedButton4Click()
{
    MultiCreateTables->post();
    // Unlike SpeedButton3Click, the appended row stays in Insert state, with the cursor on its
    // field-name cell.
    MultiCreateTables->append();
    QTableView *grade = ui->GridDesignTabela;
    grade->setFocus();
    const QModelIndex campo = modeloGrade->index(MultiCreateTables->recNo(),
                                                 modeloGrade->columnOfField(MultiCreateTables->fieldIndex(QStringLiteral("campo"))));
    grade->selectionModel()->setCurrentIndex(campo, QItemSelectionModel::ClearAndSelect);
}

QList<int> TfCriarMultiTabelas::linhasSelecionadas() const
{
    // Cells in the same row count once, and the row numbers come back in ascending order.
    QSet<int> linhas;
    for (const QModelIndex &indice : ui->GridDesignTabela->selectionModel()->selectedIndexes())
        linhas.insert(indice.row());
    QList<int> ordem(linhas.cbegin(), linhas.cend());
    std::sort(ordem.begin(), ordem.end());
    return ordem;
}

void TfCriarMultiTabelas::SpeedButton5Click()
{
    db::Dataset *d = MultiCreateTables;
    if (!d->active() || d->isEmpty())
        return;
    const QList<int> selecionadas = linhasSelecionadas();
    const bool varias = selecionadas.size() > 1;
    // With several rows selected, the question gives their count; with one row or none, it asks
    // about the current row.
    const QString pergunta = varias ? Idioma->value("excluir") + QLatin1Char(' ') + QString::number(selecionadas.size())
                                          + QLatin1Char(' ') + Idioma->value("regs_select") + QLatin1Char('?')
                                    : Idioma->value("excluir_reg_select");
    if (!askYesNo(pergunta))
        return;
    // A row being inserted is dropped instead of posted, so a selected row number may now lie past
    // the end; the row-count check below skips such numbers.
    if (d->state() == db::Dataset::State::Insert)
        d->cancel();
    else
        d->post();
    if (varias) {
        // From the last, so the numbers of the rows still to delete stay valid.
        for (auto it = selecionadas.crbegin(); it != selecionadas.crend(); ++it)
            if (*it < d->rowCount() && d->setRecNo(*it))
                d->deleteCurrent();
        ui->GridDesignTabela->clearSelection();
    } else if (d->recNo() >= 0 && !d->isEmpty()) {
        // With one row or none selected, the dataset's current row is deleted, not the selected
        // one.
        d->deleteCurrent();
    }
}

// --- the script ----------------------------------------------------------------------------

sql::CreateTableDesign TfCriarMultiTabelas::desenho()
{
    db::Dataset *d = MultiCreateTables;
    // Posts first so that the row being edited is part of the script.
    d->post();
    sql::CreateTableDesign desenho;
    desenho.table = ui->edNomeTabela->text();
    desenho.engine = ui->cbEngine->currentText();
    desenho.collation = ui->cbColacao->currentText();
    desenho.comment = ui->edComentario->toPlainText();
    // Read row by row without moving the cursor, so the grid does not follow the walk.
    for (int linha = 0; linha < d->rowCount(); ++linha)
        desenho.columns << linhaDe(linha);
    return desenho;
}

namespace {
sql::ScriptStamp carimbo()
{
    // The stamp holds the application's name and the date and time from relogio, formatted by the
    // shared format settings.
    const QDateTime agora = TfCriarMultiTabelas::relogio()();
    return {QApplication::applicationDisplayName(), formats::dateToText(agora.date()), formats::timeToText(agora.time())};
}
} // namespace

QString TfCriarMultiTabelas::MontaScriptTabelaMySQL()
{
    return sql::mysqlCreateTable(desenho(), carimbo(), &mysqlLiteral);
}

QString TfCriarMultiTabelas::MontaScriptTabelaFirebird()
{
    return sql::firebirdCreateTable(desenho(), carimbo());
}

QString TfCriarMultiTabelas::MontaScriptTabelaSQLite()
{
    return sql::sqliteCreateTable(desenho(), carimbo());
}

QString TfCriarMultiTabelas::MontaScriptTabelaPostgreSQL()
{
    return sql::postgresqlCreateTable(desenho(), carimbo());
}

QString TfCriarMultiTabelas::MontaScript()
{
    if (TipoBanco == QLatin1String("sqlite"))
        return MontaScriptTabelaSQLite();
    if (TipoBanco == QLatin1String("postgresql"))
        return MontaScriptTabelaPostgreSQL();
    if (TipoBanco == QLatin1String("mysql"))
        return MontaScriptTabelaMySQL();
    if (TipoBanco == QLatin1String("firebird"))
        return MontaScriptTabelaFirebird();
    // Any other family gives an empty script.
    return {};
}

bool TfCriarMultiTabelas::executaScript(const QString &script)
{
    const bool sqlite = TipoBanco == QLatin1String("sqlite");
    // The statement that failed, to name it in the error box.
    int falhou = -1;
    QString comando;
    // The processor is shared. Its parameter check is saved here, and the guard restores it and
    // clears the error handler on every way out, including thrown errors.
    const bool checaParametros = ProcessadorSQL->paramCheck();
    const auto fim = qScopeGuard([checaParametros] {
        ProcessadorSQL->setErrorHandler({});
        ProcessadorSQL->setParamCheck(checaParametros);
    });
    try {
        // The wait cursor lasts until the try block ends.
        WaitCursor espera;
        ProcessadorSQL->clear();
        // The script is the user's SQL: a ":name" in it is no parameter.
        ProcessadorSQL->setParamCheck(false);
        // The handler records the failing statement's index and text, then stops the run.
        ProcessadorSQL->setErrorHandler([&](int indice, const QString &texto, const db::SqlException &) {
            falhou = indice;
            comando = texto;
            return db::ScriptProcessor::ErrorAction::Fail;
        });
        if (sqlite) {
            // SQLite runs with no isolation, on a fresh connection, with the script wrapped by
            // sqliteCreateTableTransaction. Afterwards the connection is reopened, set back to
            // ReadCommitted, and reopened again.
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
        // Read first, while still inside the handler and before the calls below.
        const QString mensagem = currentFailureMessage();
        Conexao->setTransactIsolation(db::TransactionIsolation::ReadCommitted);
        // A failed reconnect is swallowed so that the error box still shows.
        if (Conexao->connected() && sqlite) {
            try {
                Conexao->reconnect();
            } catch (...) {
            }
        }
        restoreDefaultCursor();
        QString texto = Idioma->value("dctab_c5") + QStringLiteral("\r\n\r\n");
        // The index is zero-based, so falhou 2 is shown as statement # 3.
        if (falhou >= 0)
            texto += Idioma->value("dtred_6") + QStringLiteral(" # ") + QString::number(falhou + 1)
                     + QStringLiteral(":\r\n") + comando.trimmed() + QStringLiteral("\r\n\r\n");
        // After the error box, a failure past the first statement on a non-SQLite server still
        // reports changed objects; falhou 0 means no statement ran.
        showError(texto + mensagem);
        // The statements before the failing one ran (SQLite: undone with the transaction).
        if (falhou > 0 && !sqlite)
            emit objetosAlterados();
        return false;
    }
    showInformation(Idioma->value("dctab_c4"));
    // Listeners of objetosAlterados are told after every successful run.
    emit objetosAlterados();
    return true;
}

void TfCriarMultiTabelas::SpeedButton6Click()
{
    // 1.
    if (ui->edNomeTabela->text().trimmed().isEmpty()) {
        showInformation(Idioma->value("dctab_c3"));
        ui->edNomeTabela->setFocus();
        return;
    }
    // The name is kept as typed, without trimming, for the table list below.
    const QString nome = ui->edNomeTabela->text();
    // 2. - 6. The design stays as it was when the script fails.
    if (!executaScript(MontaScript()))
        return;
    // 7. Empty for the next table; the new name joins the name list.
    EditorSQL->clear();
    // Together with the clear above, this leaves the editor with no text, no undo history and no
    // change marks. The dataset is emptied next, ready for the next table.
    EditorSQL->setModified(false);
    EditorSQL->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
    editortools::clearChangedLines(EditorSQL);
    EditorSQLChange();
    MultiCreateTables->clearRows();
    MultiCreateTables->setActive(true);
    const QString novo = sql::joinQuotedNames({nome});
    // ListaTabelas is a comma-separated list of quoted names; the first name added has no comma in
    // front of it.
    ListaTabelas = ListaTabelas.isEmpty() ? novo : ListaTabelas + QLatin1Char(',') + novo;
    ui->edNomeTabela->clear();
    ui->edComentario->clear();
    ui->edNomeTabela->setFocus();
}

// --- window events -------------------------------------------------------------------------

void TfCriarMultiTabelas::closeEvent(QCloseEvent *event)
{
    // Reset on each attempt and set only when the user keeps the window; the registry function
    // reads this flag.
    FechamentoCancelado = false;
    // An empty design closes without asking.
    if (MultiCreateTables->rowCount() > 0 && !askYesNo(Idioma->value("dctab_c1"))) {
        FechamentoCancelado = true;
        event->ignore();
        return;
    }
    MultiCreateTables->clearRows();
    event->accept();
}

bool TfCriarMultiTabelas::eventFilter(QObject *watched, QEvent *event)
{
    // The window's keys come before its controls' (the editor has bindings of its own).
    if (event->type() == QEvent::KeyPress) {
        // Any key pressed in a widget of this window goes to FormKeyDown first, which is told
        // whether the widget is the script editor. An exception there is reported, and the key
        // counts as handled.
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() == this) {
            bool tratada = false;
            try {
                tratada = FormKeyDown(static_cast<QKeyEvent *>(event), widget == EditorSQL);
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
    QTableView *grade = ui->GridDesignTabela;
    if (watched == grade && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        // Keys the grid must not act on (F2 still opens the cell editor).
        const bool consumida = tecla == Qt::Key_Insert || tecla == Qt::Key_F1
                               || (tecla >= Qt::Key_F3 && tecla <= Qt::Key_F12 && tecla != Qt::Key_F5)
                               || tecla == Qt::Key_Menu || tecla == Qt::Key_Delete || tecla == Qt::Key_Meta
                               || tecla == Qt::Key_CapsLock || tecla == Qt::Key_NumLock;
        // Delete and Insert never reach the grid through this filter, whatever the modifiers.
        if (consumida)
            return true;
        // Down on the last row (or in an empty grid) appends a row, as a data grid does; a row
        // still being inserted is not followed by another. (An open cell editor has the keys.)
        const QModelIndex atual = grade->currentIndex();
        const bool naUltima = MultiCreateTables->isEmpty() || atual.row() == modeloGrade->rowCount() - 1;
        if (tecla == Qt::Key_Down && static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier && naUltima) {
            // Example: after Down appends a row, a second Down with nothing typed does nothing.
            // Once a field of that row changes, Down posts it and appends another. Either way the
            // key is consumed on the last row.
            if (MultiCreateTables->state() != db::Dataset::State::Insert || linhaInseridaAlterada) {
                // The new row's cell keeps the current column, or the field-name column when there
                // is no current cell.
                const int coluna = atual.isValid() ? atual.column() : modeloGrade->columnOfField(MultiCreateTables->fieldIndex(QStringLiteral("campo")));
                MultiCreateTables->post();
                MultiCreateTables->append();
                grade->selectionModel()->setCurrentIndex(modeloGrade->index(MultiCreateTables->recNo(), coluna),
                                                         QItemSelectionModel::ClearAndSelect);
            }
            return true;
        }
    }
    if (watched == grade->viewport() && event->type() == QEvent::ToolTip) {
        auto *ajuda = static_cast<QHelpEvent *>(event);
        const QModelIndex indice = grade->indexAt(ajuda->pos());
        const QString campo = indice.isValid() ? modeloGrade->fieldName(indice.column()) : QString();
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
        // The tooltip event is always consumed, so a cell with no hint hides any tooltip that is
        // showing.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
