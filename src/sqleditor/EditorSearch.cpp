/*
 * Connects a window's find and replace dialogs to an editor. The callback m_editor is called again
 * on every search, so the editor searched is the one it names at that moment. Each dialog is made
 * on its first show, parented to the window, and wired once. showFind and showReplace close the
 * other dialog, reset the options and bring their own dialog to the front. All searching goes
 * through search(), and replace() also searches on its own for replace all.
 */
#include "sqleditor/EditorSearch.h"

#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/DataModule.h"

#include <Qsci/qsciscintilla.h>

namespace {

// QScintilla searches backwards from the selection's start, so a match just found going down
// is passed over by the next search upwards.
bool search(QsciScintilla *editor, const FindOptions &options)
{
    // No editor, or an empty search text, counts as not found and leaves the selection alone.
    if (!editor || options.text.isEmpty())
        return false;
    if (!options.down && editor->hasSelectedText()) {
        int fromLine = 0, fromIndex = 0, toLine = 0, toIndex = 0;
        editor->getSelection(&fromLine, &fromIndex, &toLine, &toIndex);
        // Upwards with a selection, the search starts at the selection's start line and index.
        // Regular expressions and wrapping are off.
        return editor->findFirst(options.text, false, options.matchCase, options.wholeWord, false, false,
                                 fromLine, fromIndex);
    }
    // Otherwise the search starts at the caret and runs in the chosen direction, again without
    // wrapping.
    return editor->findFirst(options.text, false, options.matchCase, options.wholeWord, false, options.down);
}

void showInFront(QDialog *dialog)
{
    // raise and activateWindow bring a dialog that is already open but covered back to the front,
    // with focus.
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

} // namespace

EditorSearch::EditorSearch(QWidget *window, Editor editor, const char *replacedKey)
    : QObject(window), m_window(window), m_editor(std::move(editor)), m_replacedKey(replacedKey)
{
}

void EditorSearch::showFind()
{
    if (m_replace)
        m_replace->close();
    if (!m_find) {
        m_find = new FindTextDialog(m_window);
        // Connected once, when the dialog is made; later calls reuse the dialog and its
        // connection.
        connectHandler(m_find, &FindTextDialog::findRequested, this, [this] { find(); });
    }
    // The options go back to their defaults on every show.
    m_find->setOptions({});
    // A single-line selection becomes the search text; a selection spanning lines is not used.
    if (QsciScintilla *editor = m_editor(); editor && editor->hasSelectedText() && !editor->selectedText().contains(u'\n'))
        m_find->setFindText(editor->selectedText());
    showInFront(m_find);
}

void EditorSearch::showReplace()
{
    if (m_find)
        m_find->close();
    if (!m_replace) {
        m_replace = new ReplaceTextDialog(m_window);
        // The replace dialog emits FindTextDialog's findRequested, so its Find button searches
        // with the replace dialog's options.
        connectHandler(m_replace, &FindTextDialog::findRequested, this, [this] { findForReplace(); });
        connectHandler(m_replace, &ReplaceTextDialog::replaceRequested, this, [this] { replace(false); });
        connectHandler(m_replace, &ReplaceTextDialog::replaceAllRequested, this, [this] { replace(true); });
    }
    m_replace->setOptions({});
    showInFront(m_replace);
}

void EditorSearch::closeDialogs()
{
    // Closes whichever of the two dialogs has been made.
    for (QDialog *dialog : {static_cast<QDialog *>(m_find), static_cast<QDialog *>(m_replace)})
        if (dialog)
            dialog->close();
}

bool EditorSearch::find()
{
    if (!m_find)
        return false;
    const bool found = search(m_editor(), m_find->options());
    m_find->showOutcome(found);
    return found;
}

bool EditorSearch::findForReplace()
{
    if (!m_replace)
        return false;
    const bool found = search(m_editor(), m_replace->options());
    m_replace->showOutcome(found);
    return found;
}

void EditorSearch::replace(bool todos)
{
    QsciScintilla *editor = m_editor();
    if (!editor || !m_replace)
        return;
    const FindOptions options = m_replace->options();
    if (options.text.isEmpty())
        return;
    // Replace all puts every replacement in one undo action and counts them for the message.
    if (todos) {
        int counter = 0;
        editor->beginUndoAction();
        // Upwards with a selection, the caret first moves to the selection's start, so the first
        // upward search begins before it.
        if (!options.down && editor->hasSelectedText()) {
            int fromLine = 0, fromIndex = 0, toLine = 0, toIndex = 0;
            editor->getSelection(&fromLine, &fromIndex, &toLine, &toIndex);
            editor->setCursorPosition(fromLine, fromIndex);
        }
        // Wrapping is off, so the loop ends at the document's end, or at its start when going up.
        bool found = editor->findFirst(options.text, false, options.matchCase, options.wholeWord, false,
                                       options.down);
        while (found) {
            editor->replace(options.replacement);
            ++counter;
            found = editor->findNext();
        }
        editor->endUndoAction();
        // For example, three replacements give "3 " followed by the text under m_replacedKey.
        showInformation(QString::number(counter) + QLatin1Char(' ') + languageTexts->value(m_replacedKey));
        return;
    }
    // Single replace: the selection is replaced only when it equals the search text under the
    // chosen case rule, and then the next match is looked for and shown in the dialog.
    if (editor->hasSelectedText()) {
        const Qt::CaseSensitivity box = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
        if (editor->selectedText().compare(options.text, box) == 0)
            editor->replaceSelectedText(options.replacement);
    }
    m_replace->showOutcome(search(editor, options));
}
