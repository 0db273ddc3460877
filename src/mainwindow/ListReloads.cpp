/*
 * Filters and reloads the main window's object lists while holding back the selection handler (a
 * DataChangeLink), so that the current object's properties load once and only when needed.
 * filterByPrefix and reloadList detach the link, run the change, attach it again and then run it.
 * loadProperties and reloadList catch a db::SqlException, reset the cursor and show the error.
 * reloadOnRowWorkedOn compares the row keys read before and after a load to find the row worked on
 * again.
 */
#include "mainwindow/ListReloads.h"

#include "core/Messages.h"
#include "core/PaintingWait.h"
#include "core/ScreenCursor.h"
#include "db/Dataset.h"
#include "db/SqlException.h"
#include "mainwindow/ObjectGrid.h"
#include "mainwindow/PrefixFilter.h"
#include "mainwindow/RowWorkedOn.h"

#include <QScopeGuard>
#include <QWidget>

void filterByPrefix(db::Dataset *list, const QString &field, const QString &prefix, DataChangeLink *selection)
{
    // Compared with the storage row after the filter to tell whether the current object changed.
    const int before = list->storageRowOf(list->recNo());
    const bool attached = selection && selection->active;
    if (selection)
        selection->active = false;
    // Puts the link's state back if setPrefixFilter throws; on success the guard is dismissed and
    // the state set by hand.
    auto reattach = qScopeGuard([&] {
        if (selection)
            selection->active = attached;
    });
    setPrefixFilter(*list, field, prefix);
    reattach.dismiss();
    if (selection)
        selection->active = attached;
    // The selection handler runs only when the current object changed.
    if (attached && list->storageRowOf(list->recNo()) != before)
        selection->run();
}

void loadProperties(const std::function<void()> &load)
{
    WaitCursor cursor;
    try {
        load();
    } catch (const db::SqlException &e) {
        cursor.restore();
        restoreDefaultCursor();
        showError(failureText("nao_possivel_acao_sql", e.message()));
    }
}

void reloadList(db::Dataset *list, QWidget *controls, DataChangeLink &selection, const std::function<void()> &load,
                bool restoreRow)
{
    WaitCursor cursor;
    const int row = list->recNo();
    const bool enabled = controls->isEnabled();
    controls->setEnabled(false);
    selection.active = false;
    const auto done = qScopeGuard([&] {
        selection.active = true;
        controls->setEnabled(enabled);
    });
    try {
        load();
        if (restoreRow && !list->isEmpty())
            list->setRecNo(qMin(row, list->rowCount() - 1));
        selection.active = true;
        // The properties of the row the list now stands on, once (while their panel is shown).
        selection.run();
    } catch (const db::SqlException &e) {
        cursor.restore();
        restoreDefaultCursor();
        showError(failureText("nao_possivel_acao_sql", e.message()));
    }
    paintPendingEvents();
}

void reloadOnRowWorkedOn(db::Dataset *list, const QStringList &fields, const std::function<void()> &load,
                         const QStringList &saved)
{
    const QStringList before = rowKeys(*list, fields);
    const int row = list->recNo();
    // Empty key when no row was current or the row lies beyond the keys read.
    const QString key = row >= 0 && row < before.size() ? before.at(row) : QString();
    load();
    const int workedOn = rowWorkedOn(before, rowKeys(*list, fields), key, row, saved.isEmpty() ? QString() : rowKey(saved));
    // A negative result leaves current the row that load left.
    if (workedOn >= 0)
        list->setRecNo(workedOn);
}
