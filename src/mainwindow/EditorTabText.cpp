#include "mainwindow/EditorTabText.h"

#include "core/uDados.h"
#include "sqleditor/uScriptSQL.h"
#include "sqleditor/uScriptSQLPanel.h"

#include <Qsci/qsciscintilla.h>

void textInNewEditorTab(QWidget *parent, const std::function<QString()> &text, bool mysqlOnly)
{
    TSqlScriptPainel *panel = TfScriptSQL::abreNovaAba(parent);
    if (!panel)
        return;
    // The tab is open already: another family sees it empty.
    if (mysqlOnly && TipoBanco != QLatin1String("mysql"))
        return;
    panel->SynMemo1()->setText(text());
}
