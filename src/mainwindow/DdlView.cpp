/*
 * Sets up read-only SQL views and binds their tool-bar buttons and context menu to save, select
 * all and copy. wireDdlView ties the pieces together: configureDdlView, makeDdlPopup, the
 * connections, then enableDdlCommands on every text or selection change and once at the end. The
 * pop-up's actions are addressed by position in three places (0 save, 1 the separator, 2 select
 * all, 3 copy), so the order in which makeDdlPopup builds the menu must stay as it is. ddlOrEmpty
 * turns a reader's SQL failure into an empty text.
 */
#include "mainwindow/DdlView.h"

#include "core/EditorScrollWidth.h"
#include "core/Handlers.h"
#include "core/SqlHighlighter.h"
#include "core/DataModule.h"
#include "core/MenuItems.h"
#include "db/SqlException.h"
#include "desktop/Desktop.h"

#include <QMenu>
#include <QToolButton>
#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

void configureDdlView(QsciScintilla *view, QsciLexer *highlighter)
{
    view->setReadOnly(true);
    const QFont fixed = SqlHighlighter::fixedPitchFont();
    view->setFont(fixed);
    // A null highlighter leaves the view's current lexer in place, and a lexer already set is not
    // assigned again.
    if (highlighter && view->lexer() != highlighter)
        view->setLexer(highlighter);
    view->setMarginsFont(fixed);
    view->setMarginType(0, QsciScintilla::NumberMargin);
    view->setMarginLineNumbers(0, true);
    // The margin width is measured on the sample text "00000", which leaves room for line numbers
    // of up to five digits.
    view->setMarginWidth(0, QStringLiteral("00000"));
    view->setUtf8(true);
    scrollWidthFollowsText(view);
}

QMenu *makeDdlPopup(QWidget *owner, const char *name, const std::array<const char *, 3> &itemNames)
{
    auto *popup = new QMenu(owner);
    popup->setObjectName(QLatin1String(name));
    addNamedItem(popup, itemNames[0]);
    // The separator counts as an action in actions(), which is why every index after it skips 1.
    popup->addSeparator();
    addNamedItem(popup, itemNames[1]);
    addNamedItem(popup, itemNames[2]);
    // The language tables caption them again on every language switch.
    if (languageTexts) {
        popup->actions().at(0)->setText(languageTexts->value("salvar_sql"));
        popup->actions().at(2)->setText(languageTexts->value("selecionar_tudo"));
        popup->actions().at(3)->setText(languageTexts->value("copiar"));
    }
    return popup;
}

void enableDdlCommands(QsciScintilla *view, QToolButton *save, QToolButton *selectAll, QToolButton *copy,
                       QMenu *popup)
{
    // An empty view gives length 0, which disables save and select all; copy depends only on a
    // selection.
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

void copyDdlSelection(QsciScintilla *view)
{
    if (view->hasSelectedText())
        desktop::seam().setClipboardText(view->selectedText());
}

void wireDdlView(QWidget *owner, QsciScintilla *view, const DdlViewButtons &buttons, const char *popupName,
                 const std::array<const char *, 3> &itemNames, const std::function<void()> &save)
{
    configureDdlView(view, dataModule ? dataModule->sqlLexer : nullptr);
    QMenu *popup = makeDdlPopup(owner, popupName, itemNames);
    // Read after makeDdlPopup has filled the menu, so indexes 0, 2 and 3 are save, select all and
    // copy.
    const QList<QAction *> items = popup->actions();
    const auto selectAll = [view] { view->selectAll(); };
    const auto copy = [view] { copyDdlSelection(view); };
    // Each command is connected twice, to its button and to its pop-up item, so both run the same
    // callable.
    connectHandler(buttons.save, &QToolButton::clicked, owner, save);
    connectHandler(items.at(0), &QAction::triggered, owner, save);
    connectHandler(buttons.selectAll, &QToolButton::clicked, owner, selectAll);
    connectHandler(items.at(2), &QAction::triggered, owner, selectAll);
    connectHandler(buttons.copy, &QToolButton::clicked, owner, copy);
    connectHandler(items.at(3), &QAction::triggered, owner, copy);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connectHandler(view, &QWidget::customContextMenuRequested, owner,
                   [view, popup](const QPoint &position) { popup->exec(view->mapToGlobal(position)); });
    const auto enable = [view, buttons, popup] {
        enableDdlCommands(view, buttons.save, buttons.selectAll, buttons.copy, popup);
    };
    connectHandler(view, &QsciScintilla::textChanged, owner, enable);
    connectHandler(view, &QsciScintilla::selectionChanged, owner, enable);
    // This first call makes the commands match the view's state before any text or selection
    // change.
    enable();
}

QString ddlOrEmpty(const std::function<void(QString &)> &reader)
{
    QString ddl;
    try {
        reader(ddl);
    } catch (const db::SqlException &) {
        // Clearing throws away anything the reader wrote before it threw, so no partial definition
        // is returned.
        ddl.clear();
    }
    return ddl;
}
