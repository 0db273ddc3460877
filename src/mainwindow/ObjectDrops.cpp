/*
 * Carries out the drop steps the main window's lists share. Rows are chosen and confirmed once,
 * and their names are read from the list. Controls stay disabled for the scope of a drop, and the
 * one script runs through scriptProcessor with the list reloaded both on success and on a server
 * error.
 */
#include "mainwindow/ObjectDrops.h"

#include "core/Messages.h"
#include "core/ScreenCursor.h"
#include "core/DataModule.h"
#include "db/SqlException.h"
#include "mainwindow/ObjectGrid.h"

#include <QWidget>

// Each control is disabled here and enabled again in the destructor, so leaving the scope by
// return or by exception gives the controls back, whatever their state was before.
DisabledWhileDropping::DisabledWhileDropping(std::initializer_list<QWidget *> controls) : m_controls(controls)
{
    for (QWidget *control : m_controls)
        control->setEnabled(false);
}

DisabledWhileDropping::~DisabledWhileDropping()
{
    for (QWidget *control : m_controls)
        control->setEnabled(true);
}

QList<int> multiSelectedRows(const ObjectGrid *grid)
{
    return grid && grid->multiSelection() ? grid->selectedRowList() : QList<int>{};
}

QList<int> askDropRows(const ObjectGrid *grid, const db::Dataset *list, const QString &many, const QString &one)
{
    QList<int> rows = multiSelectedRows(grid);
    const bool several = !rows.isEmpty();
    // With no multi-selection and current row 3, rows is {3} and the question is `one`. With rows
    // 2 and 5 selected, the question is `many` with "2". An empty list has recNo -1, so nothing is
    // asked and the result is empty.
    if (!several && list->recNo() >= 0)
        rows << list->recNo();
    if (rows.isEmpty())
        return {};
    if (!askYesNo(several ? formatPercentS(many, {QString::number(rows.size())}) : one))
        return {};
    return rows;
}

QStringList rowTexts(const db::Dataset *list, const QList<int> &rows, int column)
{
    QStringList names;
    // A column of -1, as fieldIndex gives for a field the list lacks, still yields one empty text
    // per row, so names stay aligned with rows.
    for (int row : rows)
        names << (column >= 0 ? list->text(row, column) : QString());
    return names;
}

QStringList rowTexts(const db::Dataset *list, const QList<int> &rows, const char *field)
{
    return rowTexts(list, rows, list->fieldIndex(QLatin1String(field)));
}

void endMultiSelection(ObjectGrid *grid)
{
    if (grid)
        grid->setMultiSelection(false);
}

bool reconnectsForDrop(sql::Family family)
{
    return family == sql::Family::Firebird || family == sql::Family::PostgreSQL || family == sql::Family::SQLite;
}

void runDropScript(const QString &script, bool reconnect, const std::function<void()> &closeDataTab,
                   const std::function<void()> &reload, const QString &success)
{
    scriptProcessor->clear();
    scriptProcessor->setScript(script);
    showHourglass();
    try {
        // The data tab is closed before the reconnect, so it no longer reads the object about to
        // be dropped.
        if (reconnect) {
            closeDataTab();
            serverConnection->reconnect();
        }
        scriptProcessor->execute();
        reload();
        restoreDefaultCursor();
        showInformation(success);
    } catch (const db::SqlException &e) {
        // What ran before the failing statement stays done: the list shows the server's state.
        const QString message = e.message();
        reload();
        restoreDefaultCursor();
        showError(failureText("nao_possivel_acao_sql", message));
    }
}
