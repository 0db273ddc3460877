#include "sqleditor/SqlEditorWindow.h"

#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/ScriptPanels.h"
#include "core/ScriptSavePath.h"
#include "core/ToolWindows.h"
#include "core/uDados.h"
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

SqlEditorWindow *fScriptSQL = nullptr;

namespace {

// One command of the window: its toolbar button, its menu item and keys.
struct Command {
    const char *button; // toolbar button, or nullptr
    const char *hintKey;
    const char *action; // object name of the menu item
    const char *captionKey;
    const char *shortcut;   // an ordinary shortcut of the menu item
    const char *previewKey; // a key the window sees before its controls (shown in the menu)
    EditorGlyph glyph;
    const char *menu; // the main menu's submenu
    bool inPopup;
};

const Command kCommands[] = {
    {"btedNovo", languageKey("btools_novo_arq"), "mNovo", languageKey("btools_novo_arq2"), nullptr, "Ctrl+N", EditorGlyph::NewTab, "mnArquivo", false},
    {"btedAbrir", languageKey("btools_abrir"), "mAbrir", languageKey("btools_abrir2"), "Ctrl+O", nullptr, EditorGlyph::Open, "mnArquivo", false},
    {"btedSalvar", languageKey("btools_salvar_script"), "mSalvar", languageKey("btools_salvar_script2"), nullptr, "Ctrl+S", EditorGlyph::Save, "mnArquivo", false},
    {"btedSalvarComo", languageKey("btools_salvarcomo"), "mSalvarComo", languageKey("btools_salvarcomo"), nullptr, nullptr, EditorGlyph::SaveAs, "mnArquivo", false},
    {"btedSalvarTudo", languageKey("btools_salvartudo"), "mSalvarTudo", languageKey("btools_salvartudo2"), "Ctrl+Shift+S", nullptr, EditorGlyph::SaveAll, "mnArquivo", false},
    {"btedVisualizarImprimir", languageKey("btools_verimp"), "mVisualizarImprimir", languageKey("btools_verimp"), nullptr, nullptr, EditorGlyph::PrintPreview, "mnArquivo", false},
    {"btedImprimir", languageKey("btools_imprimir"), "mImprimir", languageKey("btools_imprimir2"), "Ctrl+P", nullptr, EditorGlyph::Print, "mnArquivo", false},
    {"btedExecutarConsulta", languageKey("btools_exec_script"), "mExecutarConsulta", languageKey("btools_exec_script2"), nullptr, "F5", EditorGlyph::RunQuery, "mnExecutar", true},
    {"btedExecutarScript", languageKey("btools_run_query"), "mExecutarScript", languageKey("btools_run_query2"), nullptr, "F9", EditorGlyph::RunScript, "mnExecutar", true},
    {"btedDesfazer", languageKey("btools_desfazer"), "mDesfazer", languageKey("btools_desfazer2"), "Ctrl+Z", nullptr, EditorGlyph::Undo, "mnEditar", true},
    {"btedRefaser", languageKey("btools_refazer"), "mRefazer", languageKey("btools_refazer2"), "Ctrl+Shift+Z", nullptr, EditorGlyph::Redo, "mnEditar", true},
    {"btedRecortar", languageKey("btools_recortar"), "mRecortar", languageKey("btools_recortar2"), "Ctrl+X", nullptr, EditorGlyph::Cut, "mnEditar", true},
    {"btedCopiar", languageKey("btools_copiar"), "mCopiar", languageKey("btools_copiar2"), "Ctrl+C", nullptr, EditorGlyph::Copy, "mnEditar", true},
    {"btedColar", languageKey("btools_colar"), "mColar", languageKey("btools_colar2"), "Ctrl+V", nullptr, EditorGlyph::Paste, "mnEditar", true},
    {"btedApagarScript", languageKey("btools_excluir"), "mApagarScript", languageKey("btools_excluir"), "Ctrl+Del", nullptr, EditorGlyph::Clear, "mnEditar", true},
    {"btedAvancarBloco", languageKey("btools_avancar"), "mAvancarBloco", languageKey("btools_avancar2"), nullptr, nullptr, EditorGlyph::Indent, "mnEditar", true},
    {"btedRecuarBloco", languageKey("btools_recuar"), "mRecuarBloco", languageKey("btools_recuar2"), nullptr, nullptr, EditorGlyph::Unindent, "mnEditar", true},
    {"btedFonteMaiuscula", languageKey("btools_maiusculas"), "mFonteMaiuscula", languageKey("btools_maiusculas"), nullptr, nullptr, EditorGlyph::UpperCase, "mnEditar", true},
    {"btedFonteMinuscula", languageKey("btools_minusculas"), "mFonteMinuscula", languageKey("btools_minusculas"), nullptr, nullptr, EditorGlyph::LowerCase, "mnEditar", true},
    {"btedFonteAlterna", languageKey("btools_alternacaixa"), "mFonteAlterna", languageKey("btools_alternacaixa"), nullptr, nullptr, EditorGlyph::SwapCase, "mnEditar", true},
    {"btedComentar", languageKey("btools_comentar"), "mComentar", languageKey("btools_comentar2"), nullptr, "Ctrl+D", EditorGlyph::Comment, "mnEditar", true},
    {"btedSelecionarTudo", languageKey("btools_selecionar"), "mSelecionarTudo", languageKey("btools_selecionar2"), nullptr, nullptr, EditorGlyph::SelectAll, "mnEditar", true},
    {"btedLocalizar", languageKey("btools_localizar"), "mLocalizar", languageKey("btools_localizar2"), nullptr, "Ctrl+F", EditorGlyph::Find, "mnLocalizar", true},
    {"btedSubstituir", languageKey("btools_substituir"), "mSubstituir", languageKey("btools_substituir2"), nullptr, "Ctrl+R", EditorGlyph::Replace, "mnLocalizar", true},
    {"btedPainelInferior", languageKey("btools_painel_inf"), "mPainelInferior", languageKey("btools_painel_inf"), nullptr, nullptr, EditorGlyph::LowerPanel, nullptr, true},
    {"btedSair", languageKey("sair"), "mSair", languageKey("sair"), nullptr, nullptr, EditorGlyph::Exit, "mnArquivo", false},
};

QIcon modifiedTabIcon(bool modificada)
{
    QPixmap picture(12, 12);
    picture.fill(Qt::transparent);
    if (modificada) {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(220, 60, 0));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(2, 2, 8, 8);
    }
    return QIcon(picture);
}

} // namespace

SqlEditorWindow::SqlEditorWindow(QWidget *owner) : QMainWindow(owner, Qt::Window), ui(std::make_unique<Ui::SqlEditorWindow>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    registerScriptPanels();
    fScriptSQL = this;
    toolwindows::registerWindow(toolwindows::Kind::ScriptSQL, this, [this] { return FechamentoCancelado; });
    // After the main window switched the current database: the name lists and titles anew.
    toolwindows::registerRefresh(toolwindows::Kind::ScriptSQL, [this] { FormShow(); });
    FormCreate();
}

SqlEditorWindow::~SqlEditorWindow()
{
    qApp->removeEventFilter(this);
    PaineisEditor.clear();
    if (fScriptSQL == this)
        fScriptSQL = nullptr;
}

void SqlEditorWindow::FormCreate()
{
    busca = new EditorSearch(
        this, [this] { return editorAtivo(); }, languageKey("dedit_23"));
    criaComandos();
    const std::pair<QMenu *, const char *> menus[] = {
        {ui->mnArquivo, languageKey("dedit_1")},
        {ui->mnEditar, languageKey("dedit_2")},
        {ui->mnLocalizar, languageKey("dedit_3")},
        {ui->mnExibir, languageKey("dedit_4")},
        {ui->mnExecutar, languageKey("dedit_5")},
        {ui->mnFerramentas, languageKey("dedit_6")},
        {ui->mnJanela, languageKey("dedit_7")},
        {ui->mnAjuda, languageKey("dedit_8")},
    };
    for (const auto &[menu, key] : menus)
        menu->setTitle(Idioma->value(key));
    for (QMenu *hidden : {ui->mnExibir, ui->mnFerramentas, ui->mnAjuda})
        hidden->menuAction()->setVisible(false);
    ui->btedQuebraLinhas->hide(); // the hard wrap has no action
    setWindowTitle(QApplication::applicationDisplayName() + QStringLiteral(" ::: Scripts SQL"));
    FechamentoCancelado = false;

    ui->editorTabs->setTabsClosable(true);
    connectHandler(ui->editorTabs, &QTabWidget::tabCloseRequested, this, [this](int index) {
        ui->editorTabs->setCurrentIndex(index);
        mFecharClick();
    });
    connectHandler(ui->editorTabs, &QTabWidget::currentChanged, this, &SqlEditorWindow::onEditorTabChanged);

    // The window sees keys before its controls (F5, F9 and the Ctrl keys of FormKeyDown).
    qApp->installEventFilter(this);
    if (owner())
        move(owner()->geometry().center() - rect().center());
}

QWidget *SqlEditorWindow::owner() const
{
    return parentWidget();
}

void SqlEditorWindow::criaComandos()
{
    editorMenu = new QMenu(this);
    editorMenu->setObjectName(QStringLiteral("editorMenu"));
    using Handler = std::function<void()>;
    const QHash<QString, Handler> handlers = {
        {"mNovo", [this] { btedNovoClick(); }},
        {"mAbrir", [this] { btedAbrirClick(); }},
        {"mSalvar", [this] { btedSalvarClick(); }},
        {"mSalvarComo", [this] { btedSalvarComoClick(); }},
        {"mSalvarTudo", [this] { btedSalvarTudoClick(); }},
        {"mVisualizarImprimir", [this] { btedVisualizarImprimirClick(); }},
        {"mImprimir", [this] { btedImprimirClick(); }},
        {"mExecutarConsulta", [this] { btedExecutarConsultaClick(); }},
        {"mExecutarScript", [this] { btedExecutarScriptClick(); }},
        {"mDesfazer", [this] { if (editorAtivo()) editorAtivo()->undo(); atualizaEstadoEditor(); }},
        {"mRefazer", [this] { if (editorAtivo()) editorAtivo()->redo(); atualizaEstadoEditor(); }},
        {"mRecortar", [this] { if (editorAtivo()) editorAtivo()->cut(); atualizaEstadoEditor(); }},
        {"mCopiar", [this] { if (editorAtivo()) editorAtivo()->copy(); atualizaEstadoEditor(); }},
        {"mColar", [this] { if (editorAtivo()) editorAtivo()->paste(); }},
        {"mApagarScript", [this] { btedApagarScriptClick(); }},
        {"mAvancarBloco", [this] { btedAvancarBlocoClick(); }},
        {"mRecuarBloco", [this] { btedRecuarBlocoClick(); }},
        {"mFonteMaiuscula", [this] { btedFonteMaiusculaClick(); }},
        {"mFonteMinuscula", [this] { btedFonteMinusculaClick(); }},
        {"mFonteAlterna", [this] { btedFonteAlternaClick(); }},
        {"mComentar", [this] { btedComentarClick(); }},
        {"mSelecionarTudo", [this] { if (editorAtivo()) editorAtivo()->selectAll(); }},
        {"mLocalizar", [this] { btedLocalizarClick(); }},
        {"mSubstituir", [this] { btedSubstituirClick(); }},
        {"mPainelInferior", [this] { btedPainelInferiorClick(); }},
        {"mSair", [this] { close(); }},
    };
    for (const Command &command : kCommands) {
        auto *action = new QAction(this);
        action->setObjectName(QString::fromLatin1(command.action));
        QString text = Idioma->value(command.captionKey);
        if (command.previewKey)
            text += QLatin1Char('\t') + QString::fromLatin1(command.previewKey);
        action->setText(text);
        if (command.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(command.shortcut)));
        action->setIcon(editorGlyph(command.glyph));
        addAction(action);
        connectHandler(action, &QAction::triggered, this, handlers.value(QString::fromLatin1(command.action)));
        if (command.menu) {
            findChild<QMenu *>(QString::fromLatin1(command.menu))->addAction(action);
        }
        if (command.inPopup)
            editorMenu->addAction(action);
        if (command.button) {
            auto *button = findChild<QToolButton *>(QString::fromLatin1(command.button));
            button->setIcon(editorGlyph(command.glyph));
            button->setToolTip(Idioma->value(command.hintKey));
            if (command.action == std::string_view("mPainelInferior"))
                connectHandler(button, &QToolButton::clicked, this, &SqlEditorWindow::btedPainelInferiorClick);
            else
                connect(button, &QToolButton::clicked, action, &QAction::trigger);
        }
    }
    m_desfazer = findChild<QAction *>(QStringLiteral("mDesfazer"));
    m_refazer = findChild<QAction *>(QStringLiteral("mRefazer"));
    m_recortar = findChild<QAction *>(QStringLiteral("mRecortar"));
    m_copiar = findChild<QAction *>(QStringLiteral("mCopiar"));
    m_colar = findChild<QAction *>(QStringLiteral("mColar"));
    for (QAction *action : {m_desfazer, m_refazer, m_recortar, m_copiar, m_colar})
        action->setEnabled(false);
    for (const char *button : {"btedDesfazer", "btedRefaser", "btedRecortar", "btedCopiar", "btedColar"})
        findChild<QToolButton *>(QString::fromLatin1(button))->setEnabled(false);

    // Close the active tab: the file menu, Ctrl+F4, and the "X" at the right of the menu bar.
    auto *fechar = new QAction(Idioma->value("dedit_9"), this);
    fechar->setObjectName(QStringLiteral("mFecharAba"));
    fechar->setShortcut(QKeySequence(QStringLiteral("Ctrl+F4")));
    addAction(fechar);
    ui->mnArquivo->insertAction(findChild<QAction *>(QStringLiteral("mSair")), fechar);
    ui->mnArquivo->insertSeparator(findChild<QAction *>(QStringLiteral("mSair")));
    connectHandler(fechar, &QAction::triggered, this, [this] { mFecharClick(); });
    auto *mFechar = new QToolButton(ui->mainMenu);
    mFechar->setObjectName(QStringLiteral("mFechar"));
    mFechar->setText(QStringLiteral("X"));
    mFechar->setAutoRaise(true);
    mFechar->setToolTip(Idioma->value("dedit_9"));
    ui->mainMenu->setCornerWidget(mFechar, Qt::TopRightCorner);
    connectHandler(mFechar, &QToolButton::clicked, this, [this] { mFecharClick(); });

    // Full screen (F11) from the hidden view menu, and the main window from the window menu.
    auto *telaCheia = ui->mnExibir->addAction(QStringLiteral("Full screen"));
    telaCheia->setObjectName(QStringLiteral("mTelaCheia"));
    telaCheia->setShortcut(QKeySequence(Qt::Key_F11));
    addAction(telaCheia);
    connect(telaCheia, &QAction::triggered, this, [this] { setWindowState(windowState() ^ Qt::WindowFullScreen); });
    auto *principal = ui->mnJanela->addAction(QApplication::applicationDisplayName());
    principal->setObjectName(QStringLiteral("mJanelaPrincipal"));
    connect(principal, &QAction::triggered, this, [this] { toolwindows::bringToFront(owner()); });
}

void SqlEditorWindow::abre(QWidget *owner)
{
    if (!Conexao || !Conexao->connected()) {
        showInformation(Idioma->value("precisa_conexao"));
        return;
    }
    if (!fScriptSQL)
        new SqlEditorWindow(owner);
    if (fScriptSQL->isMinimized())
        fScriptSQL->showNormal();
    // The status bar repeats the main window's.
    if (owner) {
        for (const char *name : {"ImgUsuario", "ImgBanco", "ImgServidor", "lbUsuario", "lbBanco", "lbServidor"}) {
            const auto *from = owner->findChild<QLabel *>(QString::fromLatin1(name));
            auto *to = fScriptSQL->findChild<QLabel *>(QString::fromLatin1(name));
            if (!from || !to)
                continue;
            if (!from->pixmap().isNull())
                to->setPixmap(from->pixmap());
            else
                to->setText(from->text());
            to->setVisible(from->isVisibleTo(owner));
        }
        if (const auto *separador = owner->findChild<QWidget *>(QStringLiteral("SepStatus1")))
            fScriptSQL->ui->statusSeparator->setVisible(separador->isVisibleTo(owner));
    }
    toolwindows::bringToFront(fScriptSQL);
}

SqlEditorTab *SqlEditorWindow::abreNovaAba(QWidget *owner)
{
    if (fScriptSQL) {
        fScriptSQL->btedNovoClick();
        toolwindows::bringToFront(fScriptSQL);
    } else {
        abre(owner);
    }
    if (!fScriptSQL || fScriptSQL->ui->editorTabs->count() == 0)
        return nullptr;
    return painelDaAba(fScriptSQL->ui->editorTabs->widget(fScriptSQL->ui->editorTabs->count() - 1));
}

// --- tabs ----------------------------------------------------------------------------------

QWidget *SqlEditorWindow::abaAtiva() const
{
    return ui->editorTabs->currentWidget();
}

SqlEditorTab *SqlEditorWindow::painelDaAba(QWidget *aba)
{
    if (!aba)
        return nullptr;
    const int tag = aba->property("Tag").toInt();
    return tag >= 0 && tag < PaineisEditor.size() ? PaineisEditor.at(tag) : nullptr;
}

SqlEditorTab *SqlEditorWindow::painelAtivo() const
{
    return painelDaAba(abaAtiva());
}

QsciScintilla *SqlEditorWindow::editorAtivo() const
{
    SqlEditorTab *painel = painelAtivo();
    return painel ? painel->scriptEditor() : nullptr;
}

bool SqlEditorWindow::abaModificada(QWidget *aba)
{
    return aba && aba->property("ImageIndex").toInt() == 1;
}

void SqlEditorWindow::marcaAba(QWidget *aba, bool modificada)
{
    if (!aba)
        return;
    aba->setProperty("ImageIndex", modificada ? 1 : 0);
    ui->editorTabs->setTabIcon(ui->editorTabs->indexOf(aba), modifiedTabIcon(modificada));
}

void SqlEditorWindow::btedNovoClick()
{
    auto *aba = new QWidget;
    aba->setObjectName(QStringLiteral("AbaEditor"));
    auto *layout = new QVBoxLayout(aba);
    layout->setContentsMargins(0, 0, 0, 0);
    SqlEditorTab *painel = createScriptPanel();
    layout->addWidget(painel);
    const int total = int(PaineisEditor.size());
    aba->setProperty("Tag", total - 1);
    aba->setProperty("ImageIndex", 0);
    {
        const QSignalBlocker quieto(ui->editorTabs);
        const int index = ui->editorTabs->addTab(aba, Idioma->value("dedit_10") + QLatin1Char(' ') + QString::number(total));
        ui->editorTabs->setTabIcon(index, modifiedTabIcon(false));
        ui->editorTabs->setCurrentIndex(index);
    }
    painel->scriptEditor()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(painel->scriptEditor(), &QWidget::customContextMenuRequested, this, [this, painel](const QPoint &at) {
        editorMenu->exec(painel->scriptEditor()->mapToGlobal(at));
    });
    connect(painel, &SqlEditorTab::editorTextChanged, this, [this, aba] {
        marcaAba(aba, true);
        atualizaEstadoEditor();
    });
    connect(painel, &SqlEditorTab::editorStateChanged, this, &SqlEditorWindow::atualizaEstadoEditor);
    painel->show();
    onEditorTabChanged();
}

void SqlEditorWindow::onEditorTabChanged()
{
    SqlEditorTab *painel = painelAtivo();
    if (!painel)
        return;
    atualizaEstadoEditor();
    ui->btedPainelInferior->setChecked(painel->painelInferiorVisivel());
    if (painel->scriptEditor()->isVisible())
        painel->scriptEditor()->setFocus();
    painel->CarregaListaCompletion();
    painel->trataReaberturaResultado();
}

void SqlEditorWindow::FormActivate()
{
    if (SqlEditorTab *painel = painelAtivo()) {
        painel->CarregaListaCompletion();
        painel->trataReaberturaResultado();
    }
}

void SqlEditorWindow::FormShow()
{
    // The highlighter and the completion lists follow the family and the tables and views of
    // the current database.
    if (auto *realce = qobject_cast<SqlHighlighter *>(dm ? dm->SynSQLSyn1 : nullptr))
        realce->followCurrentDatabase();
    if (Tag == 0) {
        btedNovoClick();
        Tag = 1;
    } else if (SqlEditorTab *painel = painelAtivo()) {
        painel->CarregaListaCompletion();
    }
}

void SqlEditorWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void SqlEditorWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void SqlEditorWindow::atualizaEstadoEditor()
{
    QsciScintilla *editor = editorAtivo();
    const bool desfaz = editor && editor->isUndoAvailable();
    const bool refaz = editor && editor->isRedoAvailable();
    const bool selecao = editor && editor->hasSelectedText();
    const bool cola = editor && editor->SendScintilla(QsciScintilla::SCI_CANPASTE);
    m_desfazer->setEnabled(desfaz);
    ui->btedDesfazer->setEnabled(desfaz);
    m_refazer->setEnabled(refaz);
    ui->btedRefaser->setEnabled(refaz);
    for (QAction *action : {m_recortar, m_copiar})
        action->setEnabled(selecao);
    ui->btedRecortar->setEnabled(selecao);
    ui->btedCopiar->setEnabled(selecao);
    m_colar->setEnabled(cola);
    ui->btedColar->setEnabled(cola);
    int linha = 0, coluna = 0;
    if (editor)
        editor->getCursorPosition(&linha, &coluna);
    ui->lbPosicao->setText(QString::number(linha + 1) + QLatin1Char(':') + QString::number(coluna + 1));
    ui->lbPosicao->setFixedWidth(ui->lbPosicao->fontMetrics().horizontalAdvance(ui->lbPosicao->text()) + 30);
}

// --- closing -------------------------------------------------------------------------------

bool SqlEditorWindow::perguntaSalvar(QWidget *aba)
{
    // Edits of the result grid not yet sent to the server are not dropped unasked either.
    if (SqlEditorTab *painel = painelDaAba(aba); painel && !painel->podeDescartarResultado())
        return false;
    if (!abaModificada(aba))
        return true;
    const QString texto = Idioma->value("dedit_20") + QStringLiteral(" \"")
                          + ui->editorTabs->tabText(ui->editorTabs->indexOf(aba)) + QStringLiteral("\"?");
    switch (desktop::messageBox(texto, Idioma->value("dedit_21"), desktop::BoxKind::QuestionCancel)) {
    case desktop::Answer::Yes:
        // Closed only once the text is on disk.
        return salvaAba(aba, false);
    case desktop::Answer::No:
        return true;
    default:
        return false;
    }
}

void SqlEditorWindow::fechaPainel(QWidget *aba)
{
    SqlEditorTab *painel = painelDaAba(aba);
    const int tag = aba->property("Tag").toInt();
    ui->editorTabs->removeTab(ui->editorTabs->indexOf(aba));
    if (tag >= 0 && tag < PaineisEditor.size())
        PaineisEditor[tag] = nullptr; // the element stays; it is never reached again
    if (painel)
        painel->FormClose();
    else
        aba->deleteLater();
}

bool SqlEditorWindow::mFecharClick()
{
    QWidget *aba = abaAtiva();
    if (!aba)
        return true;
    if (!perguntaSalvar(aba))
        return false;
    fechaPainel(aba);
    if (ui->editorTabs->count() == 0)
        btedNovoClick();
    return true;
}

void SqlEditorWindow::closeEvent(QCloseEvent *event)
{
    FechamentoCancelado = false;
    ui->editorTabs->setCurrentIndex(0);
    const int passos = ui->editorTabs->count();
    for (int passo = 0; passo < passos && ui->editorTabs->count() > 0; ++passo) {
        QWidget *aba = abaAtiva();
        if (!perguntaSalvar(aba)) {
            FechamentoCancelado = true;
            break;
        }
        fechaPainel(aba);
    }
    if (FechamentoCancelado) {
        event->ignore();
        return;
    }
    PaineisEditor.clear();
    event->accept();
}

// --- files ---------------------------------------------------------------------------------

void SqlEditorWindow::btedAbrirClick()
{
    SqlEditorTab *atual = painelAtivo();
    const QString pasta = atual && !atual->arquivo.isEmpty() ? QFileInfo(atual->arquivo).absolutePath() : QDir::homePath();
    const QString caminho = desktop::seam().openFileName(this, Idioma->value("dedit_19"), pasta, QString());
    if (caminho.isEmpty())
        return;
    // The file goes into the only tab when it is new and unchanged; otherwise into a new tab.
    if (ui->editorTabs->count() != 1 || !atual || !atual->arquivo.isEmpty() || abaModificada(abaAtiva()))
        btedNovoClick();
    SqlEditorTab *painel = painelAtivo();
    QWidget *aba = abaAtiva();
    try {
        painel->carregaArquivo(caminho);
    } catch (const std::exception &) {
        showError(failureText(QStringLiteral("dedit_12"), currentFailureMessage()));
        return;
    }
    marcaAba(aba, false);
    const int index = ui->editorTabs->indexOf(aba);
    ui->editorTabs->setTabText(index, QFileInfo(caminho).fileName());
    ui->editorTabs->setTabToolTip(index, caminho);
    atualizaEstadoEditor();
}

bool SqlEditorWindow::salvaAba(QWidget *aba, bool pedeNome)
{
    SqlEditorTab *painel = painelDaAba(aba);
    if (!painel)
        return false;
    const int index = ui->editorTabs->indexOf(aba);
    QString caminho = painel->arquivo;
    if (pedeNome || caminho.isEmpty()) {
        // A new script is proposed in the home folder under its tab's name.
        const QString proposto = caminho.isEmpty() ? QDir::home().filePath(ui->editorTabs->tabText(index)) : caminho;
        caminho = askScriptSavePath(this, Idioma->value("dedit_11"), proposto);
        if (caminho.isEmpty())
            return false;
    }
    try {
        painel->salvaArquivo(caminho);
    } catch (const std::exception &) {
        showError(failureText(QStringLiteral("dedit_12"), currentFailureMessage()));
        return false;
    }
    marcaAba(aba, false);
    ui->editorTabs->setTabText(index, QFileInfo(caminho).fileName());
    ui->editorTabs->setTabToolTip(index, caminho);
    return true;
}

bool SqlEditorWindow::btedSalvarClick()
{
    QWidget *aba = abaAtiva();
    if (!abaModificada(aba))
        return true;
    return salvaAba(aba, false);
}

bool SqlEditorWindow::btedSalvarComoClick()
{
    return abaAtiva() && salvaAba(abaAtiva(), true);
}

void SqlEditorWindow::btedSalvarTudoClick()
{
    for (int index = 0; index < ui->editorTabs->count(); ++index) {
        QWidget *aba = ui->editorTabs->widget(index);
        if (abaModificada(aba))
            salvaAba(aba, false);
    }
}

void SqlEditorWindow::imprime(bool previa)
{
    QsciScintilla *editor = editorAtivo();
    if (!editor)
        return;
    QTextDocument documento;
    QFont fonte(QStringLiteral("Courier New"), 9);
    fonte.setStyleHint(QFont::TypeWriter);
    documento.setDefaultFont(fonte);
    documento.setPlainText(editor->text());
    const QString nome = painelAtivo()->arquivo;
    QPrinter impressora;
    impressora.setDocName(nome.isEmpty() ? ui->editorTabs->tabText(ui->editorTabs->currentIndex()) : nome);
    if (previa) {
        QPrintPreviewDialog dialogo(&impressora, this);
        connect(&dialogo, &QPrintPreviewDialog::paintRequested, this, [&documento](QPrinter *p) { documento.print(p); });
        dialogo.exec();
    } else {
        QPrintDialog dialogo(&impressora, this);
        if (dialogo.exec() == QDialog::Accepted)
            documento.print(&impressora);
    }
}

void SqlEditorWindow::btedVisualizarImprimirClick()
{
    imprime(true);
}

void SqlEditorWindow::btedImprimirClick()
{
    imprime(false);
}

// --- running -------------------------------------------------------------------------------

namespace {

// What F5 and F9 run: the selection, or the whole text when nothing is selected. Typing over a
// selection leaves the editor's selection flag set until it next repaints, so the selected text
// itself decides: an empty selection is none.
QString textoAExecutar(SqlEditorTab *painel)
{
    QsciScintilla *editor = painel->scriptEditor();
    const QString selecao = editor->selectedText();
    return selecao.isEmpty() ? editor->text() : selecao;
}

} // namespace

void SqlEditorWindow::btedExecutarConsultaClick()
{
    if (SqlEditorTab *painel = painelAtivo()) {
        painel->ExecutaConsulta(textoAExecutar(painel));
        ui->btedPainelInferior->setChecked(painel->painelInferiorVisivel());
    }
}

void SqlEditorWindow::btedExecutarScriptClick()
{
    if (SqlEditorTab *painel = painelAtivo()) {
        painel->ExecutaScript(painel->scriptAExecutar());
        ui->btedPainelInferior->setChecked(painel->painelInferiorVisivel());
    }
}

// --- editing -------------------------------------------------------------------------------

void SqlEditorWindow::btedApagarScriptClick()
{
    if (QsciScintilla *editor = editorAtivo())
        editortools::clearAll(editor);
}

void SqlEditorWindow::btedAvancarBlocoClick()
{
    if (QsciScintilla *editor = editorAtivo())
        editortools::indent(editor);
}

void SqlEditorWindow::btedRecuarBlocoClick()
{
    if (QsciScintilla *editor = editorAtivo())
        editortools::unindent(editor);
}

void SqlEditorWindow::btedFonteMaiusculaClick()
{
    if (QsciScintilla *editor = editorAtivo())
        editortools::changeSelectionCase(editor, &Tdm::ConverteMaiusculas);
}

void SqlEditorWindow::btedFonteMinusculaClick()
{
    if (QsciScintilla *editor = editorAtivo())
        editortools::changeSelectionCase(editor, &Tdm::ConverteMinusculas);
}

void SqlEditorWindow::btedFonteAlternaClick()
{
    if (QsciScintilla *editor = editorAtivo())
        editortools::changeSelectionCase(editor, &Tdm::AlternaCaixa);
}

void SqlEditorWindow::btedComentarClick()
{
    if (QsciScintilla *editor = editorAtivo())
        editortools::toggleComment(editor);
}

void SqlEditorWindow::btedPainelInferiorClick()
{
    SqlEditorTab *painel = painelAtivo();
    if (!painel)
        return;
    painel->mostraPainelInferior(!painel->painelInferiorVisivel());
    ui->btedPainelInferior->setChecked(painel->painelInferiorVisivel());
}

// --- find and replace ----------------------------------------------------------------------

void SqlEditorWindow::btedLocalizarClick()
{
    busca->mostraLocalizar();
    findDialog = busca->findDialog();
}

void SqlEditorWindow::btedSubstituirClick()
{
    busca->mostraSubstituir();
    replaceDialog = busca->replaceDialog();
}

bool SqlEditorWindow::FindSynEdit()
{
    return busca->localiza();
}

bool SqlEditorWindow::FindReplaceSynEdit()
{
    return busca->localizaParaSubstituir();
}

void SqlEditorWindow::ReplaceSynEdit(bool todos)
{
    busca->substitui(todos);
}

// --- keys ----------------------------------------------------------------------------------

bool SqlEditorWindow::FormKeyDown(QKeyEvent *event, bool paraEditor)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::NoModifier && event->key() == Qt::Key_F5) {
        btedExecutarConsultaClick();
        return true;
    }
    if (mods == Qt::NoModifier && event->key() == Qt::Key_F9) {
        btedExecutarScriptClick();
        return true;
    }
    // Tab and Shift+Tab indent and unindent in the editor, unless its completion list takes them.
    SqlEditorTab *painel = painelAtivo();
    if (painel && paraEditor && !painel->completionPopup->isVisible()) {
        if (mods == Qt::NoModifier && event->key() == Qt::Key_Tab) {
            btedAvancarBlocoClick();
            return true;
        }
        if (event->key() == Qt::Key_Backtab || (mods == Qt::ShiftModifier && event->key() == Qt::Key_Tab)) {
            btedRecuarBlocoClick();
            return true;
        }
    }
    if (mods != Qt::ControlModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_F: btedLocalizarClick(); return true;
    case Qt::Key_D: btedComentarClick(); return true;
    case Qt::Key_R: btedSubstituirClick(); return true;
    case Qt::Key_S: btedSalvarClick(); return true;
    case Qt::Key_N: btedNovoClick(); return true;
    default: return false;
    }
}

bool SqlEditorWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Before the focused control, so the editor's own bindings (Ctrl+D duplicates a line) do
    // not take these keys.
    if (event->type() == QEvent::KeyPress) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() == this) {
            auto *key = static_cast<QKeyEvent *>(event);
            bool handled = false;
            try {
                handled = FormKeyDown(key, widget == editorAtivo());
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
