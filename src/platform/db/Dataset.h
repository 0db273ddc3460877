#pragma once
// An in-memory dataset: field definitions and rows stored compactly (the bytes of each cell as
// the server sent them, converted to QVariant on demand), a current row, a filter, a sort
// order, locate, editing, and cached updates.
//
// It serves both as a free-standing list the program fills itself (set the fields, then
// appendRow) and as the result of a db::Query, whose resolver writes posted changes back.
//
//   db::Dataset d;
//   d.setFields({...});
//   d.beginLoad(); d.appendRow({1, "a"}); d.endLoad();
//   d.setFilter("tipo like 'MySQL*'");
//   for (d.first(); !d.eof(); d.next()) use(d.fieldValue("nome"));
#include "db/Driver.h"
#include "db/Field.h"

#include <QList>
#include <QObject>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace db {

class Connection;

// Writes changes of a dataset back to where its rows came from. A db::Query installs one that
// generates INSERT / UPDATE / DELETE from the result's metadata (key columns, or every column
// when the table has no key), with values bound.
class UpdateResolver {
public:
    virtual ~UpdateResolver() = default;
    enum class Kind { Insert, Update, Delete };
    struct Change {
        Kind kind;
        QList<QVariant> oldValues; // Update, Delete: the row as it was read
        QList<QVariant> newValues; // Insert, Update: the row as it is now
    };
    // Applies all changes in one transaction: on failure it rolls back and throws, and the
    // caller keeps every change pending. Returns, per change, generated auto-increment ids
    // (0 where none) so the dataset can show them.
    virtual QList<qint64> apply(const QList<Change> &changes) = 0;
};

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false; // a value matches when the field's text starts with it
};

class Dataset : public QObject, public RowSink {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };

    explicit Dataset(QObject *parent = nullptr);
    ~Dataset() override;

    // Structure.
    void setFields(const QList<FieldDef> &fields) override;
    const QList<FieldDef> &fields() const;
    int fieldCount() const;
    FieldDef &field(int index);
    const FieldDef &field(int index) const;
    // Call after changing the presentation of fields (label, visibility, width, alignment)
    // through field(), so the grids showing the dataset lay out their columns again.
    void notifyFieldLayout();
    // Case-insensitive; -1 when there is none.
    int fieldIndex(const QString &name) const;
    // Marks the dataset open (Browse) over the rows it holds; clear() empties it.
    void setActive(bool active);
    bool active() const;
    void clear();          // fields and rows
    void clearRows();

    // Bulk load, without a notification per row.
    void beginLoad();
    void addRow(const char *const *cells, const unsigned long *lengths) override;
    void appendRow(const QList<QVariant> &values);
    void endLoad();

    // Rows as seen through the filter and the sort order.
    int rowCount() const;
    bool isEmpty() const;
    QVariant value(int row, int column) const;
    bool isNull(int row, int column) const;
    QByteArray rawValue(int row, int column) const;
    QString text(int row, int column) const; // NULL gives ""

    // Rows by their storage number, as a filter function sees them (see setFilterFunction).
    QVariant storageValue(int storageRow, int column) const;
    bool storageIsNull(int storageRow, int column) const;
    QString storageText(int storageRow, int column) const;
    // The storage number of a visible row, -1 when there is none.
    int storageRowOf(int row) const;

    // The current row (-1 when there is none).
    int recNo() const;
    bool setRecNo(int row);
    void first();
    void last();
    void next();
    void prior();
    bool eof() const;
    bool bof() const;
    QVariant fieldValue(const QString &name) const;
    QVariant fieldValue(int column) const;
    QString fieldText(const QString &name) const;

    // Filter: a text of comparisons "field = 'value'", "field <> 'value'", "field like 'pat*'"
    // (* and ? wildcards, case-insensitive) joined with and / or, or a predicate on the
    // underlying row; both apply when both are set. Empty text: no filter. "=" is exact and
    // case-sensitive; with a wildcard in the value it is a case-sensitive pattern. A NULL cell
    // compares as the empty text (see db/FilterExpression.h). Throws SqlException for a text it
    // cannot read or, once the fields are known, for an unknown field; the old filter stays.
    void setFilter(const QString &filter);
    QString filter() const;
    void setFilterFunction(std::function<bool(const Dataset &, int storageRow)> predicate);
    // Sort: "field[ asc|desc][, field ...]"; empty: the order of loading.
    void setSort(const QString &sort);
    QString sort() const;
    // Finds the first visible row where each field equals its value and makes it current.
    bool locate(const QStringList &fieldNames, const QList<QVariant> &values,
                LocateOptions options = {});
    bool locate(const QString &fieldName, const QVariant &value, LocateOptions options = {});

    // Editing. post() hands the change to the resolver at once unless cached updates are on.
    State state() const;
    void edit();
    void insert();  // a new row before the current one
    void append();  // a new row at the end
    void setFieldValue(const QString &name, const QVariant &value);
    void setFieldValue(int column, const QVariant &value);
    void post();
    // Runs at the start of every post() while the row is still in edit or insert: the row's
    // values may be changed there (normalised) before they are stored. It must not move the
    // cursor or post.
    void setBeforePost(std::function<void()> hook);
    void cancel();
    void deleteCurrent();

    // False for a read-only dataset: edit, insert, append and delete then throw.
    virtual bool isEditable() const;

    void setUpdateResolver(std::shared_ptr<UpdateResolver> resolver);
    std::shared_ptr<UpdateResolver> updateResolver() const;
    void setCachedUpdates(bool on);
    bool cachedUpdates() const;
    bool updatesPending() const;
    // Applies pending changes (finishing an open edit first). On failure every pending change
    // stays pending and the exception propagates. runServerStep, when given, runs the step
    // that writes to the server (and touches nothing of the dataset), say on a worker thread
    // while the window keeps painting: it calls the step and returns or throws as it did.
    using ServerStep = std::function<void(const std::function<void()> &step)>;
    void applyUpdates(const ServerStep &runServerStep = {});
    void cancelUpdates();

signals:
    void aboutToReset();
    void fieldLayoutChanged();
    void wasReset();                      // rows or fields replaced
    void rowChanged(int row);             // a visible row's values changed
    void aboutToInsertRows(int first, int last); // visible rows, before they appear
    void rowsInserted(int first, int last);
    void aboutToRemoveRows(int first, int last);  // visible rows, before they go
    void rowsRemoved(int first, int last);
    void currentRowChanged(int row);
    void stateChanged(db::Dataset::State state);

protected:
    // Between beginLoad and endLoad: takes the fields and rows that `from` loaded (through its
    // own beginLoad and row calls, say on a worker thread), leaving it to be thrown away.
    void takeLoadedRows(Dataset &from);

private:
    void rebuildView();
    void refilter();
    void restoreCurrent(int storageRow);
    void startInsert(int row);
    void removeVisibleRow(int row, int storageRow);
    void fillGeneratedId(std::vector<std::optional<QByteArray>> &cells, qint64 id) const;
    void checkBrowseMode();
    void moveTo(int row);
    void setState(State state);
    int requireField(const QString &name) const;
    void requireEditable() const;

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace db
