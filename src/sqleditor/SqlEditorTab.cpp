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
#include "core/uDados.h"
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
const QColor kCorSucesso(0x00, 0x00, 0xFF);
const QColor kCorFalha(0xFF, 0x00, 0x00);

// Hours, minutes, seconds and milliseconds, separated by colons.
QString tempoDecorrido(qint64 ms)
{
    return QTime(0, 0).addMSecs(int(ms % (24 * 3600 * 1000))).toString(QStringLiteral("hh:mm:ss:zzz"));
}

const InterfaceText kTexts[] = {
    hint("btImprimirDados", "imprimir"),
    hint("btAplicaFiltro", "aplicar_filtro"),
    hint("btRemoveFiltro", "remover_filtro"),
    hint("btAtualizaGridDados", "refrescar"),
    hintPart("btNavPrimeiro", 0, "bd_navegador"),
    hintPart("btNavAnterior", 1, "bd_navegador"),
    hintPart("btNavProximo", 2, "bd_navegador"),
    hintPart("btNavUltimo", 3, "bd_navegador"),
    hint("btNovoGridDados", "inserir"),
    hint("btEditarGridDados", "editar"),
    hint("btSalvarGridDados", "salvar"),
    hint("btCancelarGridDados", "cancelar"),
    hint("btExcluirGridDados", "excluir"),
    hint("btCommitGridDados", "gravar_trans"),
    hint("btRollbackGridDados", "anular_trans"),
    hint("btCampoImagem", "vo_campo_blob"),
    hint("btCampoMemo", "vo_campo_memo"),
    hint("btOrdemAsc", "ordem_asc"),
    hint("btOrdemDesc", "ordem_desc"),
    tabTitle("messagesPage", "mensagens"),
    tabTitle("resultPage", "resultado"),
    caption("filterLabel", "filtro"),
    caption("printTitleLabel", "titulo"),
    hint("edFiltrar", "dedit_filtro_hint"),
};

// Popup menu items of the grid: object name, caption key.
struct MenuEntry {
    const char *name;
    const char *key;
};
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

    static QRect buttonRect(const QRect &cell)
    {
        const int width = std::min(kButtonWidth, cell.width() / 2);
        return QRect(cell.right() - width + 1, cell.top() + 1, width, cell.height() - 2);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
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
        const bool mouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease
                           || event->type() == QEvent::MouseButtonDblClick;
        if (mouse && m_hasButton(index.column())) {
            const auto *click = static_cast<QMouseEvent *>(event);
            if (click->button() == Qt::LeftButton && buttonRect(option.rect).contains(click->position().toPoint())) {
                if (event->type() == QEvent::MouseButtonRelease)
                    m_clicked(index);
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
    ui->setupUi(this);
    FormCreate();
}

SqlEditorTab::~SqlEditorTab()
{
    // The popup watches the editor; the model reads the query.
    ui->GridDados->setModel(nullptr);
}

QsciScintilla *SqlEditorTab::scriptEditor() const
{
    return ui->scriptEditor;
}

void SqlEditorTab::FormCreate()
{
    configuraEditor();
    ui->resultsPanel->hide();
    ui->fieldPanel->hide();
    ui->imgCampoImagem->hide();
    ui->mmCampoMemo->hide();
    ui->resultTabs->setCurrentWidget(ui->resultPage);
    QFont negrito(QStringLiteral("Monospace"));
    negrito.setStyleHint(QFont::TypeWriter);
    negrito.setPixelSize(13);
    negrito.setBold(true);
    ui->mMensagens->setFont(negrito);

    // The result: a query of its own with cached updates, on the shared connection.
    tbDados = new db::Query(Conexao, this);
    tbDados->setCachedUpdates(true);
    dsDados = new db::DatasetModel(tbDados, this);
    ui->GridDados->setModel(dsDados);
    ui->GridDados->setItemDelegate(new ResultCellDelegate(
        ui->GridDados,
        [this](int coluna) {
            const int campo = dsDados->fieldOfColumn(coluna);
            return tbDados->active() && campo >= 0 && (tbDados->field(campo).isMemo() || tbDados->field(campo).isBlob());
        },
        [this](const QModelIndex &celula) {
            ui->GridDados->setCurrentIndex(celula);
            try {
                GridDadosEditButtonClick();
            } catch (...) {
                handleUnhandledException(std::current_exception());
            }
        }));
    ui->GridDados->verticalHeader()->setDefaultSectionSize(22);
    ui->GridDados->horizontalHeader()->setSectionsMovable(true);
    ui->GridDados->setSelectionBehavior(QAbstractItemView::SelectItems);
    ui->GridDados->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->GridDados->setContextMenuPolicy(Qt::CustomContextMenu);

    // Glyphs of the grid tool bar.
    const std::pair<QToolButton *, EditorGlyph> glyphs[] = {
        {ui->btNovoGridDados, EditorGlyph::Insert},
        {ui->btCommitGridDados, EditorGlyph::Commit},
        {ui->btCancelarGridDados, EditorGlyph::Cancel},
        {ui->btRollbackGridDados, EditorGlyph::Rollback},
        {ui->btExcluirGridDados, EditorGlyph::Delete},
        {ui->btSalvarGridDados, EditorGlyph::Post},
        {ui->btEditarGridDados, EditorGlyph::Edit},
        {ui->btAtualizaGridDados, EditorGlyph::Refresh},
        {ui->btCampoImagem, EditorGlyph::Picture},
        {ui->btNavPrimeiro, EditorGlyph::First},
        {ui->btNavAnterior, EditorGlyph::Prior},
        {ui->btNavProximo, EditorGlyph::Next},
        {ui->btNavUltimo, EditorGlyph::Last},
        {ui->btCampoMemo, EditorGlyph::Memo},
        {ui->btOrdemAsc, EditorGlyph::SortAscending},
        {ui->btOrdemDesc, EditorGlyph::SortDescending},
        {ui->btRemoveFiltro, EditorGlyph::RemoveFilter},
        {ui->btAplicaFiltro, EditorGlyph::ApplyFilter},
        {ui->btImprimirDados, EditorGlyph::Print},
    };
    for (const auto &[button, glyph] : glyphs)
        button->setIcon(editorGlyph(glyph));
    for (QToolButton *button : {ui->btNovoGridDados, ui->btCommitGridDados, ui->btCancelarGridDados,
                                ui->btRollbackGridDados, ui->btExcluirGridDados, ui->btSalvarGridDados,
                                ui->btEditarGridDados})
        button->setEnabled(false);

    // The grid's context menu.
    auto *popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("PopupDados"));
    for (const MenuEntry &entry : kMenu) {
        if (!entry.name) {
            popup->addSeparator();
            continue;
        }
        QAction *action = popup->addAction(Idioma->value(entry.key));
        action->setObjectName(QString::fromLatin1(entry.name));
    }
    auto item = [popup](const char *name) {
        return popup->findChild<QAction *>(QString::fromLatin1(name));
    };
    item("showPictureAction")->setCheckable(true);
    item("showMemoAction")->setCheckable(true);
    connect(ui->GridDados, &QWidget::customContextMenuRequested, this, [this, popup](const QPoint &at) {
        const QModelIndex index = ui->GridDados->indexAt(at);
        if (index.isValid() && tbDados->active()) {
            if (tbDados->state() == db::Dataset::State::Browse)
                moveLinha(index.row());
            ui->GridDados->setCurrentIndex(index);
        }
        popup->exec(ui->GridDados->viewport()->mapToGlobal(at));
    });

    struct Command {
        QToolButton *button;
        const char *menuItem;
        void (SqlEditorTab::*handler)();
    };
    const Command commands[] = {
        {ui->btNovoGridDados, "insertRowAction", &SqlEditorTab::btNovoGridDadosClick},
        {ui->btEditarGridDados, "editRowAction", &SqlEditorTab::btEditarGridDadosClick},
        {ui->btSalvarGridDados, "saveRowAction", &SqlEditorTab::btSalvarGridDadosClick},
        {ui->btCancelarGridDados, "cancelRowAction", &SqlEditorTab::btCancelarGridDadosClick},
        {ui->btExcluirGridDados, "deleteRowAction", &SqlEditorTab::btExcluirGridDadosClick},
        {ui->btCommitGridDados, "commitAction", &SqlEditorTab::btCommitGridDadosClick},
        {ui->btRollbackGridDados, "rollbackAction", &SqlEditorTab::btRollbackGridDadosClick},
        {ui->btAtualizaGridDados, "refreshAction", &SqlEditorTab::btAtualizaGridDadosClick},
        {ui->btOrdemAsc, "sortAscendingAction", &SqlEditorTab::btOrdemAscClick},
        {ui->btOrdemDesc, "sortDescendingAction", &SqlEditorTab::btOrdemDescClick},
        {ui->btCampoImagem, "showPictureAction", &SqlEditorTab::btCampoImagemClick},
        {ui->btCampoMemo, "showMemoAction", &SqlEditorTab::btCampoMemoClick},
        {ui->btImprimirDados, "printAction", &SqlEditorTab::btImprimirDadosClick},
        {nullptr, "exportAction", &SqlEditorTab::onExport},
        {ui->btRemoveFiltro, nullptr, &SqlEditorTab::btRemoveFiltroClick},
        {ui->btAplicaFiltro, nullptr, &SqlEditorTab::btAplicaFiltroClick},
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
    connectHandler(ui->btNavPrimeiro, &QToolButton::clicked, this, [this] { posicionaColuna(-2); });
    connectHandler(ui->btNavAnterior, &QToolButton::clicked, this, [this] { posicionaColuna(-1); });
    connectHandler(ui->btNavProximo, &QToolButton::clicked, this, [this] { posicionaColuna(1); });
    connectHandler(ui->btNavUltimo, &QToolButton::clicked, this, [this] { posicionaColuna(2); });
    connectHandler(ui->GridDados->horizontalHeader(), &QHeaderView::sectionClicked, this,
                   &SqlEditorTab::GridDadosTitleClick);
    connectHandler(ui->GridDados, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        const int field = dsDados->fieldOfColumn(index.column());
        if (field >= 0 && (tbDados->field(field).isMemo() || tbDados->field(field).isBlob()))
            GridDadosEditButtonClick();
    });
    connectHandler(tbDados, &db::Dataset::stateChanged, this, &SqlEditorTab::dsDadosStateChange);
    connectHandler(tbDados, &db::Dataset::rowChanged, this, &SqlEditorTab::dsDadosStateChange);
    connectHandler(tbDados, &db::Dataset::rowsRemoved, this, &SqlEditorTab::dsDadosStateChange);
    connectHandler(tbDados, &db::Dataset::currentRowChanged, this, &SqlEditorTab::dsDadosDataChange);
    connectHandler(ui->GridDados->selectionModel(), &QItemSelectionModel::currentChanged, this,
                   [this](const QModelIndex &current) {
                       if (current.isValid() && tbDados->state() == db::Dataset::State::Browse
                           && current.row() != tbDados->recNo())
                           moveLinha(current.row());
                       dsDadosDataChange();
                   });
    // A connection that goes away or comes back makes the rows shown out of date.
    if (Conexao)
        connect(Conexao, &db::Connection::connectedChanged, this, [this] {
            if (tbDados->active())
                marcaDesatualizado(true);
        });

    applyInterfaceTexts(this, kTexts, *Idioma);
    ui->filterLabel->setText(Idioma->value("filtro"));

    // Completion: Ctrl+Space, and shortly after a typed ".".
    completion = new EditorCompletion(ui->scriptEditor);
    completionPopup = completion->popup();
    completionTimer = completion->timer();
    CarregaListaCompletion();
    dsDadosStateChange();
}

void SqlEditorTab::configuraEditor()
{
    QsciScintilla *editor = ui->scriptEditor;
    QFont fonte(QStringLiteral("Courier New"));
    fonte.setStyleHint(QFont::TypeWriter);
    fonte.setFixedPitch(true);
    // QScintilla takes point sizes (a pixel-sized font reaches it as size -1): 13 px is 10 pt.
    fonte.setPointSize(10);
    editor->setFont(fonte);
    if (dm && dm->SynSQLSyn1) {
        dm->SynSQLSyn1->setDefaultFont(fonte);
        for (int style = 0; style < 128; ++style) {
            QFont own = dm->SynSQLSyn1->font(style);
            own.setFamily(fonte.family());
            own.setPointSize(10);
            dm->SynSQLSyn1->setFont(own, style);
        }
        editor->setLexer(dm->SynSQLSyn1);
    }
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
    editortools::showChangedLines(editor, 1);
    editor->setFolding(QsciScintilla::BoxedTreeFoldStyle, 2);
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    // Typed lines end as the platform's text files do; an opened file keeps its own.
    editor->setEolMode(QsciScintilla::EolUnix);
    scrollWidthFollowsText(editor);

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
    ui->scriptEditor->setFocus();
}

// --- files ---------------------------------------------------------------------------------

void SqlEditorTab::carregaArquivo(const QString &caminho)
{
    codificacao = loadScriptDocument(ui->scriptEditor, caminho);
    editortools::clearChangedLines(ui->scriptEditor);
    arquivo = caminho;
}

void SqlEditorTab::salvaArquivo(const QString &caminho)
{
    saveScriptDocument(ui->scriptEditor, caminho, codificacao);
    editortools::markChangedLinesSaved(ui->scriptEditor);
    arquivo = caminho;
}

// --- completion ----------------------------------------------------------------------------

void SqlEditorTab::CarregaListaCompletion()
{
    completion->load();
}

// --- running -------------------------------------------------------------------------------

void SqlEditorTab::mensagem(const QString &texto, const QColor &cor)
{
    QPalette cores = ui->mMensagens->palette();
    cores.setColor(QPalette::Text, cor);
    ui->mMensagens->setPalette(cores);
    ui->mMensagens->setPlainText(texto);
}

void SqlEditorTab::mostraFalhaExecucao(const QString &texto)
{
    mensagem(texto, kCorFalha);
    mostraPainelInferior(true);
    ui->resultTabs->setCurrentWidget(ui->messagesPage);
}

bool SqlEditorTab::podeDescartarResultado()
{
    if (!tbDados->active() || (!tbDados->updatesPending() && tbDados->state() == db::Dataset::State::Browse))
        return true;
    return askYesNo(Idioma->value("dedit_descartar_alteracoes"));
}

void SqlEditorTab::ExecutaConsulta(const QString &sql)
{
    if (sql.trimmed().isEmpty()) {
        showInformation(Idioma->value("dedit_13"));
        return;
    }
    // A file held byte for byte (not UTF-8) would reach the server converted: F9 sends it as
    // it stands.
    if (codificacao == ScriptEncoding::Latin1
        && std::any_of(sql.cbegin(), sql.cend(), [](QChar c) { return c.unicode() > 127; })) {
        mostraFalhaExecucao(Idioma->value("dedit_consulta_bytes"));
        return;
    }
    // A new query replaces the result: its pending edits are not dropped unasked.
    if (!podeDescartarResultado())
        return;
    reabrirResultado = 0;
    tbDados->cancel();
    tbDados->cancelUpdates();
    tbDados->close();
    tbDados->setConnection(Conexao);
    tbDados->setSQL(sql);
    marcaDesatualizado(false);
    const QString comando = QStringLiteral("\r\n") + Idioma->value("dedit_16") + QLatin1Char(' ') + sql;
    QElapsedTimer tempo;
    tempo.start();
    try {
        WaitCursor cursor;
        tbDados->open(ServerWait::stepOn(*Conexao));
    } catch (const db::SqlException &) {
        mostraFalhaExecucao(currentFailureMessage() + QStringLiteral("\r\n") + comando);
        dsDadosStateChange();
        return;
    }
    tbDadosAfterOpen();
    ajustaColunas();
    mostraPainelInferior(true);
    ui->resultTabs->setCurrentWidget(ui->resultPage);
    const qint64 decorrido = tempo.elapsed();
    desktop::seam().playSuccessSound();
    mensagem(Idioma->value("dedit_14") + QLatin1Char(' ') + QString::number(tbDados->rowCount()) + QStringLiteral("\r\n")
                 + Idioma->value("dedit_15") + QLatin1Char(' ') + tempoDecorrido(decorrido) + QStringLiteral("\r\n")
                 + comando,
             kCorSucesso);
    dsDadosStateChange();
}

void SqlEditorTab::ExecutaScript(const QString &sql)
{
    ExecutaScript(ScriptBytes{sql.toUtf8(), false});
}

void SqlEditorTab::ExecutaScript(const ScriptBytes &script)
{
    if (script.bytes.trimmed().isEmpty()) {
        showInformation(Idioma->value("dedit_13"));
        return;
    }
    ui->mMensagens->clear();
    // The run may read the document in place: nothing changes it until the run has ended.
    QsciScintilla *editor = ui->scriptEditor;
    const bool somenteLeitura = editor->isReadOnly();
    editor->setReadOnly(true);
    const auto libera = qScopeGuard([&] { editor->setReadOnly(somenteLeitura); });
    try {
        executaScriptComEspera(window(), script);
    } catch (const db::SqlException &) {
        mostraFalhaExecucao(currentFailureMessage());
    }
}

ScriptBytes SqlEditorTab::scriptAExecutar() const
{
    QsciScintilla *editor = ui->scriptEditor;
    const bool raw = codificacao == ScriptEncoding::Latin1;
    if (!editor->SendScintilla(QsciScintilla::SCI_GETSELECTIONEMPTY)) {
        // The length the call gives counts the closing NUL it writes.
        const long tamanho = editor->SendScintilla(QsciScintilla::SCI_GETSELTEXT, 0UL, static_cast<const char *>(nullptr));
        QByteArray selecao(qsizetype(tamanho) + 1, '\0');
        editor->SendScintilla(QsciScintilla::SCI_GETSELTEXT, 0UL, selecao.data());
        selecao.truncate(qMax<qsizetype>(0, tamanho - 1));
        return {selecao, raw};
    }
    const QByteArrayView documento = documentBytes(editor);
    return {QByteArray::fromRawData(documento.data(), documento.size()), raw};
}

void SqlEditorTab::tbDadosAfterOpen()
{
    ui->edFiltrar->clear();
    for (const db::FieldDef &field : tbDados->fields())
        ui->edFiltrar->addItem(field.name);
    ui->edFiltrar->setCurrentText(QString());
    reabrirResultado = 1;
    m_ordemAtual.clear();
}

void SqlEditorTab::trataReaberturaResultado()
{
    // The original opened the query again here; a result is only ever run when the user asks,
    // so a result the connection may have outdated is marked instead (see marcaDesatualizado).
    if (reabrirResultado == 1 && !tbDados->sql().isEmpty())
        reabrirResultado = 0;
}

void SqlEditorTab::marcaDesatualizado(bool desatualizado)
{
    m_desatualizado = desatualizado;
    ui->resultPage->setToolTip(desatualizado ? Idioma->value("dedit_resultado_antigo") : QString());
    const int pagina = ui->resultTabs->indexOf(ui->resultPage);
    ui->resultTabs->setTabText(pagina, desatualizado ? Idioma->value("resultado") + QStringLiteral(" (")
                                                             + Idioma->value("dedit_resultado_antigo")
                                                             + QLatin1Char(')')
                                                       : Idioma->value("resultado"));
}

// --- lower panel ---------------------------------------------------------------------------

bool SqlEditorTab::painelInferiorVisivel() const
{
    return ui->resultsPanel->isVisibleTo(const_cast<SqlEditorTab *>(this));
}

void SqlEditorTab::mostraPainelInferior(bool visivel)
{
    if (visivel == painelInferiorVisivel())
        return;
    ui->resultsPanel->setVisible(visivel);
    if (visivel) {
        const int altura = std::max(200, height() / 2);
        ui->DividePainelResultados->setSizes({std::max(50, height() - altura), altura});
    }
}

// --- result grid ---------------------------------------------------------------------------

void SqlEditorTab::moveLinha(int linha)
{
    if (linha >= 0 && linha != tbDados->recNo())
        tbDados->setRecNo(linha);
}

int SqlEditorTab::colunaSelecionada() const
{
    const QModelIndex atual = ui->GridDados->currentIndex();
    return atual.isValid() ? dsDados->fieldOfColumn(atual.column()) : -1;
}

void SqlEditorTab::posicionaColuna(int sentido)
{
    if (!tbDados->active())
        return;
    switch (sentido) {
    case -2: tbDados->first(); break;
    case -1: tbDados->prior(); break;
    case 1: tbDados->next(); break;
    default: tbDados->last(); break;
    }
    const int coluna = std::max(0, ui->GridDados->currentIndex().column());
    ui->GridDados->setCurrentIndex(dsDados->index(tbDados->recNo(), coluna));
}

void SqlEditorTab::btNovoGridDadosClick()
{
    if (!tbDados->active())
        return;
    tbDados->insert();
    ui->GridDados->setCurrentIndex(dsDados->index(tbDados->recNo(), 0));
    ui->GridDados->setFocus();
}

void SqlEditorTab::btEditarGridDadosClick()
{
    if (!tbDados->active() || tbDados->isEmpty())
        return;
    tbDados->edit();
    ui->GridDados->setFocus();
}

void SqlEditorTab::btSalvarGridDadosClick()
{
    if (!tbDados->active())
        return;
    // The editor of the cell being typed in hands its text over first.
    ui->GridDados->setCurrentIndex(ui->GridDados->currentIndex());
    tbDados->post();
    dsDadosStateChange();
}

void SqlEditorTab::btCancelarGridDadosClick()
{
    if (tbDados->active())
        tbDados->cancel();
}

void SqlEditorTab::btExcluirGridDadosClick()
{
    if (!tbDados->active() || tbDados->isEmpty())
        return;
    if (!askYesNo(Idioma->value("excluir_reg_select")))
        return;
    const QSignalBlocker congelado(ui->GridDados);
    tbDados->deleteCurrent();
    dsDadosStateChange();
}

void SqlEditorTab::mostraErroDados(const QString &mensagemServidor)
{
    restoreDefaultCursor();
    showError(failureText(QStringLiteral("erro_acesso_dados"), mensagemServidor));
}

void SqlEditorTab::btCommitGridDadosClick()
{
    if (!tbDados->active())
        return;
    try {
        WaitCursor cursor;
        // One transaction for every pending change; on failure they all stay pending. The
        // connection is used as it is: no reconnect, so nothing else of the session is lost.
        tbDados->applyUpdates(ServerWait::stepOn(*Conexao));
    } catch (const db::SqlException &) {
        mostraErroDados(currentFailureMessage());
        dsDadosStateChange();
        return;
    }
    ui->btCommitGridDados->setEnabled(false);
    ui->btRollbackGridDados->setEnabled(false);
    dsDadosStateChange();
}

void SqlEditorTab::btRollbackGridDadosClick()
{
    if (!Conexao || !Conexao->connected() || !tbDados->active())
        return;
    tbDados->cancel();
    tbDados->cancelUpdates();
    ui->btCommitGridDados->setEnabled(false);
    ui->btRollbackGridDados->setEnabled(false);
    dsDadosStateChange();
}

void SqlEditorTab::btAtualizaGridDadosClick()
{
    if (tbDados->sql().isEmpty())
        return;
    // Refreshing drops the pending edits: the user says so first.
    if (!podeDescartarResultado())
        return;
    try {
        WaitCursor cursor;
        tbDados->cancel();
        tbDados->cancelUpdates();
        tbDados->close();
        ui->btCommitGridDados->setEnabled(false);
        ui->btRollbackGridDados->setEnabled(false);
        tbDados->open(ServerWait::stepOn(*Conexao));
    } catch (const db::SqlException &) {
        mostraErroDados(currentFailureMessage());
        dsDadosStateChange();
        return;
    }
    tbDadosAfterOpen();
    marcaDesatualizado(false);
    ajustaColunas();
    dsDadosStateChange();
}

void SqlEditorTab::ajustaColunas()
{
    ui->GridDados->resizeColumnsToContents();
    for (int coluna = 0; coluna < dsDados->columnCount(); ++coluna)
        if (ui->GridDados->columnWidth(coluna) > 400)
            ui->GridDados->setColumnWidth(coluna, 400);
}

void SqlEditorTab::ordena(int campo, bool descendente)
{
    if (!tbDados->active() || tbDados->isEmpty() || campo < 0)
        return;
    const QString nome = tbDados->field(campo).name;
    m_ordemAtual = nome + (descendente ? QStringLiteral(" desc") : QStringLiteral(" asc"));
    tbDados->setSort(m_ordemAtual);
    tbDados->first();
}

void SqlEditorTab::btOrdemAscClick()
{
    ordena(colunaSelecionada(), false);
}

void SqlEditorTab::btOrdemDescClick()
{
    ordena(colunaSelecionada(), true);
}

void SqlEditorTab::GridDadosTitleClick(int coluna)
{
    const int campo = dsDados->fieldOfColumn(coluna);
    if (campo < 0)
        return;
    const QString nome = tbDados->field(campo).name;
    ordena(campo, m_ordemAtual == nome + QStringLiteral(" asc"));
}

void SqlEditorTab::btRemoveFiltroClick()
{
    tbDados->setFilter(QString());
}

void SqlEditorTab::btAplicaFiltroClick()
{
    if (!tbDados->active())
        return;
    try {
        tbDados->setFilter(ui->edFiltrar->currentText());
    } catch (const db::SqlException &) {
        showError(failureText(QStringLiteral("erro_acesso_dados"), currentFailureMessage()));
    }
}

void SqlEditorTab::btCampoImagemClick()
{
    const bool visivel = !ui->imgCampoImagem->isVisible();
    ui->imgCampoImagem->setVisible(visivel);
    ui->fieldPanel->setVisible(visivel || ui->mmCampoMemo->isVisibleTo(ui->fieldPanel));
    ui->btCampoImagem->setChecked(visivel);
    if (QAction *item = findChild<QAction *>(QStringLiteral("showPictureAction")))
        item->setChecked(visivel);
    atualizaPainelLateral();
}

void SqlEditorTab::btCampoMemoClick()
{
    const bool visivel = !ui->mmCampoMemo->isVisibleTo(ui->fieldPanel);
    ui->mmCampoMemo->setVisible(visivel);
    ui->fieldPanel->setVisible(visivel || ui->imgCampoImagem->isVisibleTo(ui->fieldPanel));
    ui->btCampoMemo->setChecked(visivel);
    if (QAction *item = findChild<QAction *>(QStringLiteral("showMemoAction")))
        item->setChecked(visivel);
    atualizaPainelLateral();
}

void SqlEditorTab::btImprimirDadosClick()
{
    if (!tbDados->active() || tbDados->isEmpty())
        return;
    desktop::previewGridPrint(tbDados, ui->printTitleEdit->text(), this);
}

void SqlEditorTab::onExport()
{
    if (!tbDados->active() || tbDados->isEmpty())
        return;
    if (!m_exportador)
        m_exportador = std::make_unique<desktop::DataExporter>([](const QString &chave) { return Idioma->value(chave); },
                                                               this);
    dataexport::DatasetRowSource linhas(*tbDados);
    exportRows(*m_exportador, linhas, Idioma->value("resultado"));
}

void SqlEditorTab::onCopyCell()
{
    const int campo = colunaSelecionada();
    if (!tbDados->active() || campo < 0 || tbDados->recNo() < 0)
        return;
    desktop::seam().setClipboardText(tbDados->text(tbDados->recNo(), campo));
}

void SqlEditorTab::onPasteCell()
{
    const int campo = colunaSelecionada();
    if (!tbDados->active() || campo < 0 || !campoAceitaValor(*tbDados, campo))
        return;
    tbDados->edit();
    tbDados->setFieldValue(campo, desktop::seam().clipboardText());
}

void SqlEditorTab::onSetNull()
{
    const int campo = colunaSelecionada();
    if (!tbDados->active() || campo < 0 || !campoAceitaValor(*tbDados, campo))
        return;
    tbDados->edit();
    tbDados->setFieldValue(campo, QVariant());
}

void SqlEditorTab::GridDadosEditButtonClick()
{
    const int campo = colunaSelecionada();
    if (!tbDados->active() || campo < 0 || tbDados->recNo() < 0 || !campoAceitaValor(*tbDados, campo))
        return;
    const db::FieldDef &definicao = tbDados->field(campo);
    if (definicao.isMemo())
        editaCelulaMemo(this, *tbDados, campo);
    else if (definicao.isBlob())
        carregaArquivoCelula(this, *tbDados, campo, Idioma->value("vo_campo_blob"));
}

void SqlEditorTab::dsDadosStateChange()
{
    const bool aberta = tbDados->active();
    const db::Dataset::State estado = tbDados->state();
    const bool editando = estado == db::Dataset::State::Edit || estado == db::Dataset::State::Insert;
    auto item = [this](const char *name) { return findChild<QAction *>(QString::fromLatin1(name)); };
    for (QToolButton *botao : {ui->btSalvarGridDados, ui->btCancelarGridDados})
        botao->setEnabled(editando);
    for (const char *nome : {"saveRowAction", "cancelRowAction"})
        item(nome)->setEnabled(editando);
    const bool navega = aberta && !editando;
    for (QWidget *controle : {static_cast<QWidget *>(ui->navegaGridDados), static_cast<QWidget *>(ui->btAtualizaGridDados),
                              static_cast<QWidget *>(ui->btNovoGridDados), static_cast<QWidget *>(ui->btEditarGridDados),
                              static_cast<QWidget *>(ui->btExcluirGridDados), static_cast<QWidget *>(ui->btOrdemAsc),
                              static_cast<QWidget *>(ui->btOrdemDesc), static_cast<QWidget *>(ui->btImprimirDados),
                              static_cast<QWidget *>(ui->btAplicaFiltro), static_cast<QWidget *>(ui->btRemoveFiltro)})
        controle->setEnabled(navega);
    for (const char *nome : {"refreshAction", "insertRowAction", "editRowAction", "deleteRowAction", "sortAscendingAction", "sortDescendingAction",
                             "exportAction", "printAction"})
        item(nome)->setEnabled(navega);
    const bool pendentes = aberta && !editando && tbDados->updatesPending();
    for (QToolButton *botao : {ui->btCommitGridDados, ui->btRollbackGridDados})
        botao->setEnabled(pendentes);
    for (const char *nome : {"commitAction", "rollbackAction"})
        item(nome)->setEnabled(pendentes);
    if (navega && tbDados->isEmpty()) {
        ui->btEditarGridDados->setEnabled(false);
        ui->btExcluirGridDados->setEnabled(false);
        item("editRowAction")->setEnabled(false);
        item("deleteRowAction")->setEnabled(false);
    }
}

void SqlEditorTab::dsDadosDataChange()
{
    atualizaPainelLateral();
}

void SqlEditorTab::atualizaPainelLateral()
{
    if (!tbDados->active() || tbDados->state() != db::Dataset::State::Browse)
        return;
    ui->imgCampoImagem->clear();
    ui->mmCampoMemo->clear();
    const int campo = colunaSelecionada();
    const int linha = tbDados->recNo();
    if (campo < 0 || linha < 0)
        return;
    if (tbDados->field(campo).isMemo()) {
        ui->mmCampoMemo->setPlainText(tbDados->text(linha, campo));
    } else if (tbDados->field(campo).isBlob()) {
        QPixmap imagem;
        if (imagem.loadFromData(tbDados->rawValue(linha, campo)))
            ui->imgCampoImagem->setPixmap(imagem.scaled(ui->imgCampoImagem->size(), Qt::KeepAspectRatio,
                                                        Qt::SmoothTransformation));
    }
}

void SqlEditorTab::FormClose()
{
    ui->GridDados->setModel(nullptr);
    tbDados->close();
    QWidget *aba = parentWidget();
    // The tab sheet goes, and the panel with it (it is the sheet's child).
    if (aba && aba->objectName() == QLatin1String("AbaEditor"))
        aba->deleteLater();
    else
        deleteLater();
}

void registerScriptPanels()
{
    if (hasScriptPanelFactory())
        return;
    registerScriptPanelFactory([](int tag) {
        auto *painel = new SqlEditorTab;
        painel->Tag = tag;
        return painel;
    });
}
