// The DDL views of the object pages other than the tables page (save to a file, select all, copy, and the enabling of
// those commands), and the buttons that show and hide the property and DDL panels: a panel
// is filled for the current object when it is shown and emptied when it is hidden, so a
// hidden panel costs no query.
#include "mainwindow/uPrincipal.h"

#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/ScreenCursor.h"
#include "core/ScriptSavePath.h"
#include "core/SqlHighlighter.h"
#include "core/uDados.h"
#include "db/SqlException.h"
#include "files/AtomicFile.h"
#include "mainwindow/DdlView.h"
#include "ui_uPrincipal.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSplitter>
#include <Qsci/qsciscintilla.h>

namespace {

// The view's pop-up menu: save, a separator, select all, copy.
QMenu *makeDdlPopup(QWidget *owner, const char *name)
{
    auto *popup = new QMenu(owner);
    popup->setObjectName(QLatin1String(name));
    const QString prefix = QLatin1String(name);
    popup->addAction(QString())->setObjectName(prefix + QStringLiteral("Salvar"));
    popup->addSeparator();
    popup->addAction(QString())->setObjectName(prefix + QStringLiteral("SelecionarTudo"));
    popup->addAction(QString())->setObjectName(prefix + QStringLiteral("Copiar"));
    // The language tables caption them again on every language switch.
    if (Idioma) {
        popup->actions().at(0)->setText(Idioma->value("salvar_sql"));
        popup->actions().at(2)->setText(Idioma->value("selecionar_tudo"));
        popup->actions().at(3)->setText(Idioma->value("copiar"));
    }
    return popup;
}

// Save and select all need a text, copy a selection: on the tool bar and in the pop-up alike.
void enableDdlCommands(QsciScintilla *view, QToolButton *save, QToolButton *selectAll, QToolButton *copy,
                       QMenu *popup)
{
    const bool hasText = view->length() > 0;
    const bool hasSelection = view->hasSelectedText();
    save->setEnabled(hasText);
    selectAll->setEnabled(hasText);
    copy->setEnabled(hasSelection);
    const QList<QAction *> items = popup->actions();
    items.at(0)->setEnabled(hasText);
    items.at(2)->setEnabled(hasText);
    items.at(3)->setEnabled(hasSelection);
}

void copySelection(QsciScintilla *view)
{
    if (view->hasSelectedText())
        desktop::seam().setClipboardText(view->selectedText());
}

// Shows a panel below its list. The first time, the list keeps its starting height and the
// panel takes the rest of their splitter; afterwards the division the user chose stays.
void showBelowList(QWidget *panel, int listHeight)
{
    panel->show();
    auto *splitter = qobject_cast<QSplitter *>(panel->parentWidget());
    if (!splitter || panel->property("dividedOnce").toBool())
        return;
    panel->setProperty("dividedOnce", true);
    splitter->setSizes({listHeight, qMax(1, splitter->height() - listHeight - splitter->handleWidth())});
}

// Shows or hides a panel. Shown: the button down, the pop-up's item the default one, then
// `load` for the current object; a server error is reported and the panel shown with what
// was loaded. Hidden: `empty`. The button is disabled while this works.
template <typename Load, typename Empty>
void togglePanel(QWidget *panel, QToolButton *button, QMenu *popup, QAction *item, int listHeight, Load load,
                 Empty empty)
{
    button->setEnabled(false);
    showHourglass();
    const auto done = qScopeGuard([button] {
        restoreDefaultCursor();
        button->setEnabled(true);
    });
    if (!panel->isHidden()) {
        // Its splitter gives the room to the list.
        panel->hide();
        button->setChecked(false);
        if (popup && popup->defaultAction() == item)
            popup->setDefaultAction(nullptr);
        empty();
        return;
    }
    button->setChecked(true);
    if (popup && item)
        popup->setDefaultAction(item);
    QCoreApplication::processEvents();
    try {
        load();
    } catch (const db::SqlException &e) {
        restoreDefaultCursor();
        showError(failureText("nao_possivel_acao_sql", e.message()));
    }
    showBelowList(panel, listHeight);
}

} // namespace

void TfrmInicial::ConectaDDL()
{
    struct Commands {
        QsciScintilla *view;
        QToolButton *save, *selectAll, *copy;
        QMenu **popup;
        const char *popupName;
        void (TfrmInicial::*saveClick)();
        void (TfrmInicial::*selectAllClick)();
        void (TfrmInicial::*copyClick)();
        void (TfrmInicial::*paint)();
    };
    const Commands views[] = {
        {ui->SynMemoDDLVisao, ui->ToolButton11, ui->ToolButton12, ui->ToolButton13, &PopupVisoesDDL,
         "PopupVisoesDDL", &TfrmInicial::ToolButton11Click, &TfrmInicial::ToolButton12Click,
         &TfrmInicial::ToolButton13Click, &TfrmInicial::SynMemoDDLVisaoPaint},
        {ui->SynMemoDDLRotinas, ui->ToolButton14, ui->ToolButton15, ui->ToolButton16, &PopupRotinasDDL,
         "PopupRotinasDDL", &TfrmInicial::ToolButton14Click, &TfrmInicial::ToolButton15Click,
         &TfrmInicial::ToolButton16Click, &TfrmInicial::SynMemoDDLRotinasPaint},
        {ui->SynMemoDDLGatilhos, ui->ToolButton17, ui->ToolButton18, ui->ToolButton19, &PopupGatilhosDDL,
         "PopupGatilhosDDL", &TfrmInicial::ToolButton17Click, &TfrmInicial::ToolButton18Click,
         &TfrmInicial::ToolButton19Click, &TfrmInicial::SynMemoDDLGatilhosPaint},
        {ui->SynMemoDDLEventos, ui->ToolButton20, ui->ToolButton21, ui->ToolButton22, &PopupEventosDDL,
         "PopupEventosDDL", &TfrmInicial::ToolButton20Click, &TfrmInicial::ToolButton21Click,
         &TfrmInicial::ToolButton22Click, &TfrmInicial::SynMemoDDLEventosPaint},
    };
    for (const Commands &c : views) {
        configureDdlView(c.view, dm ? dm->SynSQLSyn1 : nullptr);
        QMenu *popup = makeDdlPopup(this, c.popupName);
        *c.popup = popup;
        const QList<QAction *> items = popup->actions();
        connectHandler(c.save, &QToolButton::clicked, this, c.saveClick);
        connectHandler(items.at(0), &QAction::triggered, this, c.saveClick);
        connectHandler(c.selectAll, &QToolButton::clicked, this, c.selectAllClick);
        connectHandler(items.at(2), &QAction::triggered, this, c.selectAllClick);
        connectHandler(c.copy, &QToolButton::clicked, this, c.copyClick);
        connectHandler(items.at(3), &QAction::triggered, this, c.copyClick);
        c.view->setContextMenuPolicy(Qt::CustomContextMenu);
        QsciScintilla *view = c.view;
        connectHandler(view, &QWidget::customContextMenuRequested, this,
                       [view, popup](const QPoint &position) { popup->exec(view->mapToGlobal(position)); });
        connectHandler(view, &QsciScintilla::textChanged, this, c.paint);
        connectHandler(view, &QsciScintilla::selectionChanged, this, c.paint);
        (this->*c.paint)();
    }

    connectHandler(ui->btVerOcultPropVisoes, &QToolButton::clicked, this, &TfrmInicial::btVerOcultPropVisoesClick);
    connectHandler(ui->btVerOcultRotinaDDL, &QToolButton::clicked, this, &TfrmInicial::btVerOcultRotinaDDLClick);
    connectHandler(ui->btVerOcultGatilhoDDL, &QToolButton::clicked, this, &TfrmInicial::btVerOcultGatilhoDDLClick);
    connectHandler(ui->btVerOcultEventoDDL, &QToolButton::clicked, this, &TfrmInicial::btVerOcultEventoDDLClick);
    connectHandler(MenuItem123, &QAction::triggered, this, &TfrmInicial::btVerOcultPropVisoesClick);
    connectHandler(MenuItem144, &QAction::triggered, this, &TfrmInicial::btVerOcultRotinaDDLClick);
    connectHandler(MenuItem162, &QAction::triggered, this, &TfrmInicial::btVerOcultGatilhoDDLClick);
    connectHandler(MenuItem179, &QAction::triggered, this, &TfrmInicial::btVerOcultEventoDDLClick);
    for (QWidget *panel : {static_cast<QWidget *>(ui->pgVisoesProp), ui->PainelDDLRotinas, ui->PainelDDLGatilhos,
                           ui->PainelDDLEventos})
        panel->hide();

    connectHandler(ui->pgBancosEsquemasConexoes, &QTabWidget::currentChanged, this, [this] {
        if (ui->pgBancosEsquemasConexoes->currentWidget() == ui->TabSheet3)
            TabSheet3Show();
    });
}

// --- save, select all, copy ----------------------------------------------------------------

void TfrmInicial::salvaDDL(QsciScintilla *view)
{
    const QString pasta = m_pastaSalvarDDL.isEmpty() ? QDir::homePath() : m_pastaSalvarDDL;
    const QString arquivo = askScriptSavePath(this, Idioma->value("salvar_arquivo_sql"),
                                              QDir(pasta).filePath(QStringLiteral("script.sql")));
    if (arquivo.isEmpty())
        return;
    try {
        // Whole or not at all: a failure leaves the file that was there before.
        files::writeWholeFile(arquivo, view->text().toUtf8());
    } catch (const files::FileWriteError &e) {
        showError(failureText("erro_salvar_arquivo", e.message()));
        return;
    }
    m_pastaSalvarDDL = QFileInfo(arquivo).absolutePath();
}

void TfrmInicial::ToolButton11Click()
{
    salvaDDL(ui->SynMemoDDLVisao);
}

void TfrmInicial::ToolButton14Click()
{
    salvaDDL(ui->SynMemoDDLRotinas);
}

void TfrmInicial::ToolButton17Click()
{
    salvaDDL(ui->SynMemoDDLGatilhos);
}

void TfrmInicial::ToolButton20Click()
{
    salvaDDL(ui->SynMemoDDLEventos);
}

void TfrmInicial::ToolButton12Click()
{
    ui->SynMemoDDLVisao->selectAll();
}

void TfrmInicial::ToolButton15Click()
{
    ui->SynMemoDDLRotinas->selectAll();
}

void TfrmInicial::ToolButton18Click()
{
    ui->SynMemoDDLGatilhos->selectAll();
}

void TfrmInicial::ToolButton21Click()
{
    ui->SynMemoDDLEventos->selectAll();
}

void TfrmInicial::ToolButton13Click()
{
    copySelection(ui->SynMemoDDLVisao);
}

void TfrmInicial::ToolButton16Click()
{
    copySelection(ui->SynMemoDDLRotinas);
}

// The triggers view copies like the other four.
void TfrmInicial::ToolButton19Click()
{
    copySelection(ui->SynMemoDDLGatilhos);
}

void TfrmInicial::ToolButton22Click()
{
    copySelection(ui->SynMemoDDLEventos);
}

void TfrmInicial::SynMemoDDLVisaoPaint()
{
    enableDdlCommands(ui->SynMemoDDLVisao, ui->ToolButton11, ui->ToolButton12, ui->ToolButton13, PopupVisoesDDL);
}

void TfrmInicial::SynMemoDDLRotinasPaint()
{
    enableDdlCommands(ui->SynMemoDDLRotinas, ui->ToolButton14, ui->ToolButton15, ui->ToolButton16, PopupRotinasDDL);
}

void TfrmInicial::SynMemoDDLGatilhosPaint()
{
    enableDdlCommands(ui->SynMemoDDLGatilhos, ui->ToolButton17, ui->ToolButton18, ui->ToolButton19,
                      PopupGatilhosDDL);
}

void TfrmInicial::SynMemoDDLEventosPaint()
{
    enableDdlCommands(ui->SynMemoDDLEventos, ui->ToolButton20, ui->ToolButton21, ui->ToolButton22, PopupEventosDDL);
}

// --- show / hide ---------------------------------------------------------------------------

void TfrmInicial::btVerOcultPropVisoesClick()
{
    togglePanel(
        ui->pgVisoesProp, ui->btVerOcultPropVisoes, PopupVisoes, MenuItem123, 173,
        [this] {
            AtualizaCamposVisao();
            AtualizaDDLView();
        },
        [this] {
            mCampVisoes->clear();
            ui->SynMemoDDLVisao->clear();
        });
}

void TfrmInicial::btVerOcultRotinaDDLClick()
{
    togglePanel(
        ui->PainelDDLRotinas, ui->btVerOcultRotinaDDL, PopupRotinas, MenuItem144, 152,
        [this] {
            AtualizaDDLRotina();
            // Laid out anew now that its panel shows.
            ui->ToolBarDDLRotinas->hide();
            ui->ToolBarDDLRotinas->show();
        },
        [this] { ui->SynMemoDDLRotinas->clear(); });
}

void TfrmInicial::btVerOcultGatilhoDDLClick()
{
    togglePanel(
        ui->PainelDDLGatilhos, ui->btVerOcultGatilhoDDL, PopupGatilhos, MenuItem162, 152, [this] { AtualizaDDLGatilho(); },
        [this] { ui->SynMemoDDLGatilhos->clear(); });
}

void TfrmInicial::btVerOcultEventoDDLClick()
{
    togglePanel(
        ui->PainelDDLEventos, ui->btVerOcultEventoDDL, PopupEventos, MenuItem179, 152, [this] { AtualizaDDLEvento(); },
        [this] { ui->SynMemoDDLEventos->clear(); });
}

void TfrmInicial::TabSheet3Show()
{
    for (QWidget *barra : {ui->ToolBar3, ui->ToolBar4}) {
        barra->hide();
        barra->show();
    }
}
