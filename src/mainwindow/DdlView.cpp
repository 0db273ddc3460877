#include "mainwindow/DdlView.h"

#include "core/EditorScrollWidth.h"
#include "core/SqlHighlighter.h"

#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

void configureDdlView(QsciScintilla *view, QsciLexer *highlighter)
{
    view->setReadOnly(true);
    const QFont fixed = SqlHighlighter::fixedPitchFont();
    view->setFont(fixed);
    if (highlighter && view->lexer() != highlighter)
        view->setLexer(highlighter);
    view->setMarginsFont(fixed);
    view->setMarginType(0, QsciScintilla::NumberMargin);
    view->setMarginLineNumbers(0, true);
    view->setMarginWidth(0, QStringLiteral("00000"));
    view->setUtf8(true);
    scrollWidthFollowsText(view);
}
