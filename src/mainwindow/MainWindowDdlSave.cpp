// Saving a DDL view's text to a file, for every page that shows DDL: the next save dialog
// opens in the folder of the last file saved.
#include "mainwindow/MainWindow.h"

#include "core/Messages.h"
#include "core/ScriptSavePath.h"
#include "core/DataModule.h"
#include "files/AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <Qsci/qsciscintilla.h>

void MainWindow::saveDdlView(QsciScintilla *view)
{
    const QString folder = m_ddlSaveFolder.isEmpty() ? QDir::homePath() : m_ddlSaveFolder;
    const QString file = askScriptSavePath(this, languageTexts->value("salvar_arquivo_sql"),
                                           QDir(folder).filePath(QStringLiteral("script.sql")));
    if (file.isEmpty())
        return;
    try {
        // Whole or not at all: a failure leaves the file that was there before.
        files::writeWholeFile(file, view->text().toUtf8());
    } catch (const files::FileWriteError &e) {
        showError(failureText("erro_salvar_arquivo", e.message()));
        return;
    }
    m_ddlSaveFolder = QFileInfo(file).absolutePath();
}
