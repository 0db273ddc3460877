/*
 * Wraps the desktop seam's save dialog with the SQL filter and adds the .sql extension when the
 * chosen name has none.
 */
#include "core/ScriptSavePath.h"

#include "core/Messages.h"
#include "core/DataModule.h"
#include "desktop/Desktop.h"

#include <QFileInfo>

QString scriptFileFilter()
{
    return QStringLiteral("Script SQL (*.sql *.SQL *.Sql)");
}

QString askScriptSavePath(QWidget *parent, const QString &title, const QString &proposed)
{
    QString file = desktop::seam().saveFileName(parent, title, proposed, scriptFileFilter());
    // Cancelled (empty) or with its own extension: returned as given, so "a.txt" stays "a.txt".
    if (file.isEmpty() || !QFileInfo(file).suffix().isEmpty())
        return file;
    file += QStringLiteral(".sql");
    if (QFileInfo::exists(file) && !askYesNo(formatPercentS(languageTexts->value("dexp_sobrescrever"), {file})))
        return {};
    return file;
}
