#include "mainwindow/EditorTabText.h"

#include "core/DataModule.h"
#include "sqleditor/SqlEditorWindow.h"
#include "sqleditor/SqlEditorTab.h"

#include <QWidget>
#include <Qsci/qsciscintilla.h>

void textInNewEditorTab(QWidget *parent, const std::function<QString()> &text, bool mysqlOnly)
{
    // The editor belongs to the main window, whose status bar it repeats, whatever page asked.
    SqlEditorTab *panel = SqlEditorWindow::openNewTab(parent ? parent->window() : nullptr);
    if (!panel)
        return;
    // The tab is open already: another family sees it empty.
    if (mysqlOnly && serverFamily != QLatin1String("mysql"))
        return;
    panel->scriptEditor()->setText(text());
}
