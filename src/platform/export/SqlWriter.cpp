// SQL: one INSERT per record into the named table, names through the family's quoting. Numbers
// are written as the server sent them, dates and times in the server's own forms (a statement
// needs them whatever the format settings say), binary values as hexadecimal literals.
//
// MySQL text literals are always written with backslash escapes, and the script pins what they
// need (the SQL mode without NO_BACKSLASH_ESCAPES, UTF-8) at its top and puts the session's
// own back at its end, so the file reads the same in every mode: the mode of the session that
// exported it never shows in its literals. Other families get standard literals (quotes doubled).
#include "export/FormatWriter.h"
#include "export/NumberText.h"
#include "sql/DumpStatements.h"
#include "sql/InsertStatements.h"

namespace dataexport {

namespace {

void appendStandardLiteral(QByteArray &out, QByteArrayView text)
{
    out += '\'';
    for (const char c : text) {
        if (c == '\'')
            out += '\'';
        out += c;
    }
    out += '\'';
}

class SqlWriter : public FormatWriter {
public:
    explicit SqlWriter(WriterContext context)
        : FormatWriter(std::move(context)), m_mysql(settings().sqlFamily == sql::Family::MySQL)
    {
        QStringList columns;
        for (const db::FieldDef &f : fields())
            columns.append(f.name);
        m_prefix = sql::insertRowPrefix(settings().sqlFamily, settings().tableName, columns).toUtf8();
    }

    void begin(QByteArray &out) override
    {
        if (m_mysql)
            out += sql::mysqlInsertScriptBegin().toUtf8();
    }

    void row(QByteArray &out, const CellRow &cells) override
    {
        out += m_prefix;
        for (int i = 0; i < fields().size(); ++i) {
            if (i > 0)
                out += ", ";
            value(out, i, cells);
        }
        out += ");\n";
    }

    void end(QByteArray &out) override
    {
        if (m_mysql)
            out += sql::mysqlInsertScriptEnd().toUtf8();
    }

private:
    void value(QByteArray &out, int column, const CellRow &cells) const
    {
        if (cells.isNull(column)) {
            out += "NULL";
            return;
        }
        const db::FieldDef &f = fields()[column];
        const QByteArrayView bytes = cells.bytes(column);
        if (f.type == db::FieldType::Blob) {
            if (m_mysql)
                sql::appendDumpValue(out, sql::DumpValueKind::Binary, bytes.data(), bytes.size());
            else
                out += sql::hexLiteral(bytes).toLatin1();
        } else if (isNumberField(f) && isPlainNumber(bytes)) {
            // A number column's cell that is not one (SQLite keeps any value in any column) is
            // written as a string literal instead.
            out += bytes;
        } else if (m_mysql) {
            sql::appendDumpValue(out, sql::DumpValueKind::Text, bytes.data(), bytes.size());
        } else {
            appendStandardLiteral(out, bytes);
        }
    }

    bool m_mysql;
    QByteArray m_prefix;
};

} // namespace

std::unique_ptr<FormatWriter> makeSqlWriter(WriterContext context)
{
    return std::make_unique<SqlWriter>(std::move(context));
}

} // namespace dataexport
