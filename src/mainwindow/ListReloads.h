#pragma once
// How an object list of the main window is filtered and read again, shared by the pages:
// the prefix filter that keeps the current object's properties in step, the refresh that
// keeps the controls disabled and the properties loaded once, the reload that finds the row
// worked on again.
//
//   reloadList(list, ui->listGrid, selection, [this] { reload(); }, false);
#include <QStringList>
#include <functional>

class QWidget;
struct DataChangeLink;
namespace db {
class Dataset;
}

// The list shows only the rows whose `field` starts with `prefix`. The selection handler runs
// once afterwards when the current object changed (and it was attached).
void filterByPrefix(db::Dataset *list, const QString &field, const QString &prefix, DataChangeLink *selection);

// Runs `load` under the hourglass; a server error is reported.
void loadProperties(const std::function<void()> &load);

// The refresh of a list: `load` with `controls` disabled and the selection handler detached,
// the row number kept when `restoreRow`, then the properties of the row the list stands on
// loaded once; a server error is reported.
void reloadList(db::Dataset *list, QWidget *controls, DataChangeLink &selection, const std::function<void()> &load,
                bool restoreRow);

// Reads a list anew and makes the row worked on current again (the keys: the texts of these
// fields; none: the first column). `saved`: the key texts of the object saved, when the
// caller knows them.
void reloadOnRowWorkedOn(db::Dataset *list, const QStringList &fields, const std::function<void()> &load,
                         const QStringList &saved = {});
