// The loaders: each reloads one object list, property list or DDL view of the main window
// (the tables page has its own) from the catalogue of the connected server. Only the MySQL
// family loads anything.
#include "mainwindow/MainWindow.h"

#include "core/ScreenCursor.h"
#include "core/DataModule.h"
#include "core/MariaDbCatalogue.h"
#include "mainwindow/DdlView.h"
#include "ui_MainWindow.h"

#include <Qsci/qsciscintilla.h>

namespace {

bool isMySqlFamily()
{
    return TipoBanco == QLatin1String("mysql");
}

// Every list shows all its rows after a reload: the filter text and the filter edit are emptied.
void clearListFilter(db::Dataset *list, QLineEdit *filterEdit)
{
    list->setFilter(QString());
    filterEdit->clear();
}

// The text of a field of the current row; "" when the list has no current row.
QString currentText(const db::Dataset *list, const char *field)
{
    if (list->recNo() < 0)
        return QString();
    return list->fieldText(QLatin1String(field));
}

} // namespace

void MainWindow::loadCollationsAndCharsets()
{
    if (isMySqlFamily())
        loadCollations();
}
