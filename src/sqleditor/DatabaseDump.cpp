/*
 * Writes a database dump. writeDatabaseDump checks the connection (and the character set names
 * when CREATE DATABASE is asked), switches the session settings through DumpSession and reads the
 * object lists. It then writes the header, tables with their rows, procedures, functions, views,
 * events, triggers and footer through DumpOutput, a buffer sent to the device in blocks of a
 * megabyte. Progress counts each object as one step and throws DumpCancelled when the hook returns
 * false. DumpSession's destructor puts the settings back on every exit, and table rows stream into
 * TableRows, which packs them into multi-row INSERTs under the statement limit.
 */
#include "sqleditor/DatabaseDump.h"

#include "core/DataModule.h"
#include "core/MariaDbDdl.h"
#include "db/Query.h"
#include "db/RowSink.h"

#include <QHash>
#include <QIODevice>
#include <vector>

// The QString is kept as well, so message() returns the device's text without a round trip through
// std::string.
DumpWriteError::DumpWriteError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

DumpCancelled::DumpCancelled() : std::runtime_error("The dump was cancelled") {}

namespace {

using sql::DumpColumn;
using sql::DumpObjectKind;
using sql::DumpValueKind;

// Collects the script in blocks of about a megabyte before it goes to the device.
class DumpOutput {
public:
    // Room beyond the block size is reserved because a flush happens only after a write has
    // already crossed it.
    explicit DumpOutput(QIODevice &device) : m_device(device) { m_buffer.reserve(BlockSize + 64 * 1024); }
    // TableRows appends rows here directly and rewrites their separators before any flush; the
    // bytes stay until the next flushWhenFull or flush.
    QByteArray &buffer() { return m_buffer; }
    void write(const QString &text)
    {
        m_buffer += text.toUtf8();
        flushWhenFull();
    }
    void flushWhenFull()
    {
        if (m_buffer.size() >= BlockSize)
            flush();
    }
    void flush()
    {
        if (m_buffer.isEmpty())
            return;
        // A short write throws DumpWriteError with the device's error text, and the buffer keeps
        // its bytes.
        if (m_device.write(m_buffer) != m_buffer.size())
            throw DumpWriteError(m_device.errorString());
        m_buffer.resize(0);
    }

private:
    static constexpr qsizetype BlockSize = 1024 * 1024;
    QIODevice &m_device;
    QByteArray m_buffer;
};

// Tells the progress hook where the dump stands and stops the dump when the hook says so.
class Progress {
public:
    // The hook is held by reference and must outlive this object; writeDatabaseDump passes its own
    // parameter.
    Progress(const DumpProgressHook &hook, int total) : m_hook(hook) { m_state.total = total; }
    void begin(const QString &object, qint64 expectedRows = 0)
    {
        // The first begin marks nothing done; each later one marks the previous object done. With
        // three objects the begins report done 0, 1 and 2, and end reports 3.
        if (m_begun)
            ++m_state.done;
        m_begun = true;
        m_state.object = object;
        m_state.rows = 0;
        m_state.expectedRows = expectedRows;
        report();
    }
    void row()
    {
        // RowsPerReport is a power of two, so the mask picks every 4096th row: rows 4096, 8192 and
        // so on report, the rest do not.
        if ((++m_state.rows & (RowsPerReport - 1)) == 0)
            report();
    }
    void end()
    {
        // done is set to total even when fewer objects began, as with a dump that writes none.
        m_state.done = m_state.total;
        m_state.object.clear();
        report();
    }

private:
    static constexpr qint64 RowsPerReport = 4096;
    void report()
    {
        // With no hook the dump never cancels.
        if (m_hook && !m_hook(m_state))
            throw DumpCancelled();
    }
    const DumpProgressHook &m_hook;
    DumpProgress m_state;
    bool m_begun = false;
};

// The dump's settings on the live session, each put back in reverse order when the dump
// ends; a failure while putting back is ignored (the connection may be gone).
class DumpSession {
public:
    explicit DumpSession(db::Connection &connection) : m_connection(connection)
    {
        // Read before any change; restore sets it back only when it is not empty.
        m_previousCharset = connection.sessionCharset();
        const QStringList begin = sql::dumpSessionBegin();
        try {
            // m_applied counts the steps that succeeded, so restore undoes only those: if
            // setSessionCharset throws, m_applied is 2 and only end[1] and end[0] run.
            connection.executeDirect(begin[0]); // SQL mode
            m_applied = 1;
            connection.executeDirect(begin[1]); // the four character-set variables saved
            m_applied = 2;
            connection.setSessionCharset(sql::dumpCharset());
            m_applied = 3;
            connection.executeDirect(begin[2]); // time zone
            m_applied = 4;
        } catch (...) {
            restore();
            throw;
        }
    }
    ~DumpSession() { restore(); }
    DumpSession(const DumpSession &) = delete;
    DumpSession &operator=(const DumpSession &) = delete;

private:
    // noexcept because the destructor calls it; each step has its own catch, so one failure does
    // not skip the steps after it.
    void restore() noexcept
    {
        const QStringList end = sql::dumpSessionEnd();
        const auto run = [this](const auto &step) {
            try {
                step();
            } catch (...) {
            }
        };
        // The steps run in the reverse order of the constructor's.
        if (m_applied >= 4)
            run([&] { m_connection.executeDirect(end[2]); });
        if (m_applied >= 3 && !m_previousCharset.isEmpty())
            run([&] { m_connection.setSessionCharset(m_previousCharset); });
        if (m_applied >= 2)
            run([&] { m_connection.executeDirect(end[1]); });
        if (m_applied >= 1)
            run([&] { m_connection.executeDirect(end[0]); });
        // Set to 0 so that a second call does nothing.
        m_applied = 0;
    }

    db::Connection &m_connection;
    QString m_previousCharset;
    int m_applied = 0;
};

// The rows of a small catalogue statement, as texts.
QList<QStringList> catalogueRows(const QString &statement)
{
    // Every row is loaded into memory, so this suits only small catalogue results.
    db::Query query(serverConnection);
    query.setReadOnly(true);
    query.setSQL(statement);
    query.open();
    QList<QStringList> rows;
    for (int r = 0; r < query.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < query.fieldCount(); ++c)
            row += query.text(r, c);
        rows += row;
    }
    return rows;
}

// Tells appendDumpValue how to write a value: blobs as binary, booleans and numbers bare, every
// other type, including any not listed, as text.
DumpValueKind valueKindOf(const db::FieldDef &field)
{
    switch (field.type) {
    case db::FieldType::Blob:
        return DumpValueKind::Binary;
    case db::FieldType::Boolean:
    case db::FieldType::Integer:
    case db::FieldType::LargeInt:
    case db::FieldType::Float:
    case db::FieldType::Decimal:
        return DumpValueKind::Number;
    default:
        return DumpValueKind::Text;
    }
}

// Writes the rows of one table as they arrive, in INSERTs of many rows up to the statement
// limit; the data block opens with the first row, so an empty table writes nothing.
class TableRows : public db::RowSink {
public:
    // m_endAndPrefix closes one INSERT and opens the next in a single replace of a row's
    // separator.
    TableRows(DumpOutput &out, Progress &progress, const QString &table, sql::InsertKind kind,
              const QList<DumpColumn> &columns)
        : m_out(out), m_progress(progress), m_table(table), m_kind(kind), m_columns(columns),
          m_prefix(sql::dumpInsertPrefix(table, kind, columns).toUtf8()), m_separator(sql::dumpRowSeparator()),
          m_endAndPrefix(sql::dumpRowEnd() + m_prefix)
    {
    }

    void setFields(const QList<db::FieldDef> &fields) override
    {
        m_kinds.clear();
        for (const db::FieldDef &f : fields)
            m_kinds.push_back(valueKindOf(f));
        // What each value of a row is: a cell of the result, or -1 for DEFAULT.
        m_plan.clear();
        // listed is whether the INSERT prefix names its columns: if it does, generated columns are
        // left out; if not, they get DEFAULT so every value keeps its position.
        const bool listed = sql::dumpListsColumns(m_columns);
        int cell = 0;
        // Without a column list each field of the result is written in order.
        if (m_columns.isEmpty()) {
            for (int i = 0; i < int(fields.size()); ++i)
                m_plan.push_back(i);
            return;
        }
        // The result holds one cell per non-generated column. For columns a, g (generated), b:
        // listed gives plan [0, 1], unlisted gives [0, -1, 1]; cell ends at 2 and must match the
        // field count.
        for (const DumpColumn &c : m_columns) {
            if (!c.generated)
                m_plan.push_back(cell++);
            else if (!listed)
                m_plan.push_back(-1);
        }
        // A different count means the columns read earlier no longer fit the result.
        if (cell != fields.size())
            throw db::SqlException(QStringLiteral("The table %1 changed while it was read").arg(m_table));
    }

    void addRow(const char *const *cells, const unsigned long *lengths) override
    {
        // The data block begins only with the first row, so an empty table writes none.
        if (!m_started) {
            m_out.write(sql::dumpDataBegin(m_table, m_kind));
            m_started = true;
        }
        // The row is written after a separator that joins it to the open INSERT; when it opens
        // the first INSERT, or would take the open one past the limit, the separator gives way
        // to the INSERT's start. The row is still in the buffer: it is flushed only below.
        QByteArray &b = m_out.buffer();
        // start marks where this row's separator lies so it can be replaced once the row's size is
        // known.
        const qsizetype start = b.size();
        b += m_separator;
        bool first = true;
        for (const int cell : m_plan) {
            if (!first)
                b += ", ";
            first = false;
            if (cell < 0)
                sql::appendDumpValue(b, DumpValueKind::Default, nullptr, 0);
            else
                sql::appendDumpValue(b, m_kinds[size_t(cell)], cells[cell], qsizetype(lengths[cell]));
        }
        // Example with a 30-byte prefix, 2-byte separator and row end, and a limit of 100: a first
        // row of 40 bytes opens an INSERT (70); a 25-byte row gives 70+2+25+2 = 99, joined (97); a
        // 10-byte row gives 111, over the limit, so a new INSERT opens at 40. A row larger than
        // the limit alone still gets its own INSERT.
        const qsizetype row = b.size() - start - m_separator.size();
        const qsizetype joined = m_statementBytes + m_separator.size() + row + m_rowEndBytes;
        if (m_statementBytes == 0) {
            b.replace(start, m_separator.size(), m_prefix);
            m_statementBytes = m_prefix.size() + row;
        } else if (joined > sql::dumpStatementLimit()) {
            b.replace(start, m_separator.size(), m_endAndPrefix);
            m_statementBytes = m_prefix.size() + row;
        } else {
            m_statementBytes = joined - m_rowEndBytes;
        }
        // Flushing waits until the row is complete, since the replace above needs the row's start
        // still in the buffer.
        m_out.flushWhenFull();
        ++m_rows;
        m_progress.row();
    }

    // Closes the last INSERT and the data block; a table that had no rows writes nothing.
    void finish()
    {
        if (!m_started)
            return;
        m_out.buffer() += sql::dumpRowEnd();
        m_out.write(sql::dumpDataEnd(m_table));
    }
    qint64 rows() const { return m_rows; }

private:
    DumpOutput &m_out;
    Progress &m_progress;
    QString m_table;
    sql::InsertKind m_kind;
    QList<DumpColumn> m_columns;
    const qsizetype m_rowEndBytes = sql::dumpRowEnd().size();
    QByteArray m_prefix;
    QByteArray m_separator;
    QByteArray m_endAndPrefix;
    qsizetype m_statementBytes = 0; // of the open INSERT, without its end; 0 before the first
    std::vector<DumpValueKind> m_kinds;
    std::vector<int> m_plan;
    bool m_started = false;
    qint64 m_rows = 0;
};

// Groups the column rows by table (the first cell), in the order the catalogue returns them.
QHash<QString, QList<DumpColumn>> readColumns()
{
    QHash<QString, QList<DumpColumn>> columns;
    for (const QStringList &row : catalogueRows(sql::dumpColumnsStatement()))
        columns[row[0]] += sql::dumpColumnFrom(row[1], row[2], row[3]);
    return columns;
}

// A table missing here gets 0 from value(), and an unreadable number gives 0 from toLongLong; both
// mean no estimate.
QHash<QString, qint64> readRowEstimates()
{
    QHash<QString, qint64> estimates;
    for (const QStringList &row : catalogueRows(sql::dumpRowEstimatesStatement()))
        estimates.insert(row[0], row[1].toLongLong());
    return estimates;
}

void writeTables(const DumpOptions &o, const QStringList &tables, DumpOutput &out, Progress &progress,
                 DumpSummary &summary)
{
    // Columns and estimates are read once for all tables, and only when rows are dumped.
    const QHash<QString, QList<DumpColumn>> columns = o.data ? readColumns() : QHash<QString, QList<DumpColumn>>();
    const QHash<QString, qint64> estimates = o.data ? readRowEstimates() : QHash<QString, qint64>();
    for (const QString &table : tables) {
        progress.begin(table, estimates.value(table));
        ++summary.tables;
        if (o.tables) {
            QString ddl;
            // The DDL comes back through the out-parameter.
            fetchTableDdl(table, ddl);
            out.write(sql::dumpTableBlock(table, ddl, o.data));
        }
        if (o.data) {
            const QList<DumpColumn> tableColumns = columns.value(table);
            // A table the column query did not list gets an empty column list, and TableRows then
            // writes every field of the result.
            TableRows rows(out, progress, table, o.insertKind, tableColumns);
            // Rows reach TableRows::addRow while the query runs; finish is called only after the
            // stream ends.
            serverConnection->streamQuery(sql::dumpSelectStatement(table, tableColumns), rows);
            rows.finish();
            summary.rows += rows.rows();
        }
    }
}

// The modes each object was created with, by kind and name: {SQL mode, time zone}.
using ObjectModes = QHash<QString, QStringList>;

// The kind number in the key keeps a procedure and a function of the same name apart.
QString modeKey(DumpObjectKind kind, const QString &name)
{
    return QString::number(int(kind)) + u'/' + name;
}

// What the dump writes, as the server lists it when the dump starts.
struct DumpObjects {
    QStringList tables;
    QStringList views;
    QStringList procedures;
    QStringList functions;
    QStringList events;
    QStringList triggers; // in the order the server fires them
    ObjectModes modes;
};

// Read on the dump's session, whose utf8mb4 holds every name whole.
DumpObjects readObjects(const DumpOptions &o)
{
    DumpObjects objects;
    // The table list is needed for structure or data; views come from the same statement.
    if (o.tables || o.data || o.views) {
        for (const QStringList &row : catalogueRows(sql::dumpTablesStatement())) {
            if (row[1] == u"VIEW")
                objects.views += row[0];
            else if (row[1] != u"TEMPORARY") // a session's own temporary table
                objects.tables += row[0];
        }
    }
    if (o.procedures || o.functions) {
        for (const QStringList &row : catalogueRows(sql::dumpRoutineModesStatement())) {
            // The type is compared without regard to case; any other type counts as a procedure.
            const bool function = row[0].compare(u"FUNCTION", Qt::CaseInsensitive) == 0;
            (function ? objects.functions : objects.procedures) += row[1];
            // Routines and triggers keep only the SQL mode; events keep the time zone as well.
            objects.modes.insert(modeKey(function ? DumpObjectKind::Function : DumpObjectKind::Procedure, row[1]),
                                 {row[2]});
        }
    }
    if (o.triggers) {
        for (const QStringList &row : catalogueRows(sql::dumpTriggerModesStatement())) {
            objects.triggers += row[0];
            objects.modes.insert(modeKey(DumpObjectKind::Trigger, row[0]), {row[1]});
        }
    }
    if (o.events) {
        for (const QStringList &row : catalogueRows(sql::dumpEventModesStatement())) {
            objects.events += row[0];
            objects.modes.insert(modeKey(DumpObjectKind::Event, row[0]), {row[1], row[2]});
        }
    }
    return objects;
}

// Returns how many it wrote.
int writeObjects(DumpOutput &out, Progress &progress, DumpObjectKind kind, const QStringList &names,
                 const ObjectModes &modes)
{
    for (const QString &name : names) {
        progress.begin(name);
        QString ddl;
        switch (kind) {
        case DumpObjectKind::Procedure: fetchRoutineDdl(name, QStringLiteral("PROCEDURE"), ddl); break;
        case DumpObjectKind::Function: fetchRoutineDdl(name, QStringLiteral("FUNCTION"), ddl); break;
        case DumpObjectKind::Event: fetchEventDdl(name, ddl); break;
        case DumpObjectKind::Trigger: fetchTriggerDdl(name, ddl); break;
        }
        // An object with no entry gets the dump's SQL mode, and value(1) gives an empty time zone.
        const QStringList mode = modes.value(modeKey(kind, name), {sql::dumpSqlMode()});
        out.write(sql::dumpObjectBlock(kind, name, ddl, mode.value(0), mode.value(1)));
    }
    return int(names.size());
}

int writeViews(const QStringList &views, DumpOutput &out, Progress &progress)
{
    QHash<QString, QString> definitions;
    for (const QStringList &row : catalogueRows(sql::dumpViewDefinitionsStatement()))
        definitions.insert(row[0], row[1]);
    // Views come ordered so that each follows those it depends on; the count returned is the list
    // given.
    for (const QString &view : sql::orderViewsByDependency(views, definitions)) {
        progress.begin(view);
        QString ddl;
        fetchViewDdl(view, ddl);
        out.write(sql::dumpViewBlock(view, ddl));
    }
    return int(views.size());
}

void checkCharsetNames(const DumpOptions &o)
{
    // The names must be plain before they go into the check statement, and the server must then
    // list the pair.
    if (!sql::isPlainCharsetName(o.charset) || !sql::isPlainCharsetName(o.collation)
        || catalogueRows(sql::dumpCharsetCheckStatement(o.charset, o.collation, mysqlLiteral)).isEmpty())
        throw db::SqlException(QStringLiteral("The server lists no character set \"%1\" with the collation \"%2\"")
                                   .arg(o.charset, o.collation));
}

// The objects the options write, one step each.
int stepsOf(const DumpOptions &o, const DumpObjects &objects)
{
    // Each object counted here calls progress.begin once, so done reaches total with the last
    // object.
    const auto count = [](bool on, const QStringList &names) { return on ? int(names.size()) : 0; };
    return count(o.tables || o.data, objects.tables) + count(o.views, objects.views)
           + count(o.procedures, objects.procedures) + count(o.functions, objects.functions)
           + count(o.events, objects.events) + count(o.triggers, objects.triggers);
}

} // namespace

DumpSummary writeDatabaseDump(const DumpOptions &o, QIODevice &device, const DumpProgressHook &hook)
{
    if (!serverConnection || !serverConnection->connected())
        throw db::SqlException(QStringLiteral("Not connected"));
    // Both checks run before DumpSession changes anything, so a failure here leaves the session
    // alone.
    if (o.createDatabase)
        checkCharsetNames(o);
    // Declared first among the locals, the session is put back last, after the output and progress
    // are gone, on return or on any exception.
    DumpSession session(*serverConnection);
    const DumpObjects objects = readObjects(o);
    Progress progress(hook, stepsOf(o, objects));
    DumpSummary summary;
    DumpOutput out(device);
    out.write(sql::dumpHeader(o.header));
    if (o.createDatabase)
        out.write(sql::dumpCreateDatabase(serverConnection->database(), o.charset, o.collation));
    if (o.tables || o.data)
        writeTables(o, objects.tables, out, progress, summary);

    // Routines come before the views, which may call functions; nothing checks what a routine
    // body names when it is created.
    if (o.procedures)
        summary.routines += writeObjects(out, progress, DumpObjectKind::Procedure, objects.procedures, objects.modes);
    if (o.functions)
        summary.routines += writeObjects(out, progress, DumpObjectKind::Function, objects.functions, objects.modes);
    if (o.views)
        summary.views = writeViews(objects.views, out, progress);
    if (o.events)
        summary.events = writeObjects(out, progress, DumpObjectKind::Event, objects.events, objects.modes);
    if (o.triggers)
        summary.triggers = writeObjects(out, progress, DumpObjectKind::Trigger, objects.triggers, objects.modes);
    // progress.end runs only after the final flush; a hook returning false there still throws
    // DumpCancelled after everything is written.
    out.write(sql::dumpFooter());
    out.flush();
    progress.end();
    return summary;
}
