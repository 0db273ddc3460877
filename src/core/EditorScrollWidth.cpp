#include "core/EditorScrollWidth.h"

#include <Qsci/qsciscintilla.h>

void scrollWidthFollowsText(QsciScintilla *editor)
{
    // One pixel to start with; tracking widens it as wider lines are shown, never narrows it.
    editor->SendScintilla(QsciScintilla::SCI_SETSCROLLWIDTH, 1);
    editor->SendScintilla(QsciScintilla::SCI_SETSCROLLWIDTHTRACKING, true);
}
