#pragma once
// Find and replace in the editor of a window (the SQL editor's active tab, the table creator's
// script page): the window's two dialogs, one shown at a time, and the searches they ask for.
//
//   auto *search = new EditorSearch(window, [this] { return activeEditor(); }, languageKey("dedit_23"));
//   search->showFind();   // Ctrl+F: the find dialog, upwards, no case, no whole word
//   search->showReplace();  // Ctrl+R
//
// A search upwards starts before the selection, so a match just found going down is passed
// over. Replace all runs from the caret in the chosen direction as one undo step and tells how
// many it replaced ("<n> " and the text of `replacedKey`).
#include "sqleditor/FindReplaceDialogs.h"

#include <QObject>
#include <functional>

class QsciScintilla;

class EditorSearch : public QObject {
    Q_OBJECT
public:
    using Editor = std::function<QsciScintilla *()>;
    EditorSearch(QWidget *window, Editor editor, const char *replacedKey);

    // The dialogs, nullptr until first shown.
    FindTextDialog *findDialog() const { return m_find; }
    ReplaceTextDialog *replaceDialog() const { return m_replace; }

    void showFind();
    void showReplace();
    void closeDialogs();

    // What the dialogs' buttons run; the searches return whether text was found.
    bool find();
    bool findForReplace();
    void replace(bool todos);

private:
    QWidget *m_window;
    Editor m_editor;
    const char *m_replacedKey;
    FindTextDialog *m_find = nullptr;
    ReplaceTextDialog *m_replace = nullptr;
};
