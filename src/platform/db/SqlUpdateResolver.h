#pragma once
// Writes a query's changes back to its table: INSERT, UPDATE and DELETE generated from the
// result's metadata, values bound (never pasted into the text), names quoted for the family,
// all changes of one apply() in one transaction.
//
// Rows are found by the primary key columns of the result; without them by its unique key
// columns (unless the row holds NULL in one of them: a unique key allows many NULLs); without
// those by every column read from the table (NULL compared with IS NULL, float columns left
// out because their text form need not compare equal), and then only one of several equal rows
// is changed. An UPDATE also requires the values read in the columns it writes, a DELETE those
// of every column read (NULL matching NULL; float columns aside), so a row someone else changed
// meanwhile is not found. An UPDATE or DELETE that finds no row (changed or deleted meanwhile)
// or more than one (a result without all its key columns) fails, and the whole apply() is
// rolled back.
//
// Generated columns (MySQL family: looked up in the catalogue at the first apply) are never
// written, nor compared to find a row: the server computes them and refuses a value, and the
// value read is stale once a column they follow has been written.
#include "db/Connection.h"
#include "db/Dataset.h"

namespace db {

class SqlUpdateResolver : public UpdateResolver {
public:
    // table / schema: where to write when the metadata does not say it (empty: from the fields).
    SqlUpdateResolver(Connection *connection, QList<FieldDef> fields, QString table = {}, QString schema = {});

    QList<qint64> apply(const QList<Change> &changes) override;

    // Whether changes to a field reach the table: false for expressions and for the columns of
    // the other tables of a join.
    bool writes(int field) const;

    struct Statement {
        QString sql; // empty: nothing to write (an update that changes no column)
        QList<QVariant> values;
    };
    // The statement for one change; throws SqlException when the result has no table to write.
    Statement statementFor(const Change &change) const;

private:
    QString qualifiedTable() const;
    // Finds the row by its keys and by the values read for the `guarded` fields.
    QString whereClause(const Change &change, const QList<int> &guarded, QList<QVariant> &values) const;
    // The fields that find the row of this change, and whether they may match several rows.
    const QList<int> &keysFor(const Change &change, bool *byAll) const;
    QString quote(const QString &name) const;
    Family family() const;
    // The fields the server generates, read once from the catalogue (MySQL family only).
    void loadGeneratedColumns();
    bool written(int field) const;

    Connection *m_connection;
    QList<FieldDef> m_fields;
    QString m_table;
    QString m_schema;
    QList<int> m_columns;  // the fields written to the table
    QList<int> m_keys;     // the fields that find a row
    QList<int> m_allKeys;  // every comparable field, when the keys cannot find the row
    bool m_keyedByAll = false;
    bool m_keyedByUnique = false;
    QList<int> m_generated;
    bool m_generatedLoaded = false;
};

} // namespace db
