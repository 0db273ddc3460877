#pragma once
// The read-only SQL views of the object pages: the shared highlighter, line numbers and a
// fixed-pitch font; the view's pop-up menu (save, a separator, select all, copy) and the
// enabling of its commands.
//
//   configureDdlView(ui->tableDdlView, dataModule->sqlLexer);
//   QMenu *popup = makeDdlPopup(this, "ddlMenu", {"saveDdlAction", "selectAllDdlAction", "copyDdlAction"});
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

// A DDL reader's text, or the empty text when the reader fails (db::SqlException): the view
// then shows nothing rather than a stale definition of another object.
QString ddlOrEmpty(const std::function<void(QString &)> &reader);
