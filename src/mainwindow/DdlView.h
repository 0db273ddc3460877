#pragma once
// The read-only SQL views of the object pages: the shared highlighter, line numbers and a
// fixed-pitch font; the view's pop-up menu (save, a separator, select all, copy) and the
// enabling of its commands.
//
//   configureDdlView(ui->tableDdlView, dataModule->sqlLexer);
//   wireDdlView(this, ui->ddlView, {ui->saveButton, ui->selectAllButton, ui->copyButton}, "ddlMenu",
//               {"saveDdlAction", "selectAllDdlAction", "copyDdlAction"}, [this] { saveDdl(); });
#include <QString>
#include <array>
#include <functional>

class QMenu;
class QsciLexer;
class QsciScintilla;
class QToolButton;
class QWidget;

void configureDdlView(QsciScintilla *view, QsciLexer *highlighter);

// The view's pop-up menu: save, a separator, select all, copy, their object names given in
// that order and their captions in the current language.
QMenu *makeDdlPopup(QWidget *owner, const char *name, const std::array<const char *, 3> &itemNames);

// Save and select all need a text, copy a selection: on the tool bar and in the pop-up alike.
void enableDdlCommands(QsciScintilla *view, QToolButton *save, QToolButton *selectAll, QToolButton *copy,
                       QMenu *popup);

// The selected text to the clipboard; nothing without a selection.
void copyDdlSelection(QsciScintilla *view);

// The tool-bar buttons of a DDL view.
struct DdlViewButtons {
    QToolButton *save;
    QToolButton *selectAll;
    QToolButton *copy;
};

// Everything a page's DDL view needs: configureDdlView with the shared highlighter, its pop-up
// (makeDdlPopup, owned by `owner`) on the view's context menu, save (`save`), select all and
// copy on the buttons and the pop-up's items alike, their enabling following the view's text
// and selection.
void wireDdlView(QWidget *owner, QsciScintilla *view, const DdlViewButtons &buttons, const char *popupName,
                 const std::array<const char *, 3> &itemNames, const std::function<void()> &save);

// A DDL reader's text, or the empty text when the reader fails (db::SqlException): the view
// then shows nothing rather than a stale definition of another object.
QString ddlOrEmpty(const std::function<void(QString &)> &reader);
