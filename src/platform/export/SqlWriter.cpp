// SQL: one INSERT per record into the named table. Names go through the family's quoting
// helper, text through the literal function (the live connection's escape when the caller gives
// it), binary values as hexadecimal literals. Numbers are written as the server sent them, because
// a statement needs "." decimals whatever the format settings say.
#include "export/FormatWriter.h"
#include "sql/InsertStatements.h"

#include <QRegularExpression>

namespace dataexport {

namespace {

// A cell of a number column that is not a plain number (SQLite keeps any value in any column)
// is written as a string literal instead.
bool isSqlNumber(const QString &text)
{
    static const QRegularExpression number(QRegularExpression::anchoredPattern(
        QStringLiteral("[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?")));
    return number.match(text).hasMatch();
}

class SqlWriter : public FormatWriter {
public:
    explicit SqlWriter(WriterContext context) : FormatWriter(std::move(context))
    {
        for (const db::FieldDef &f : fields())
            m_columns.append(f.name);
        m_literal = settings().sqlLiteral;
        if (!m_literal)
            m_literal = settings().sqlFamily == sql::Family::MySQL ? &sql::mysqlLiteralOffline : &sql::quoteStandardLiteral;
    }

    void begin(QByteArray &) override {}

    void row(QByteArray &out, const CellRow &cells) override
    {
        QStringList values;
        values.reserve(fields().size());
        for (int i = 0; i < fields().size(); ++i)
            values.append(literal(i, cells));
        out += sql::insertRowStatement(settings().sqlFamily, settings().tableName, m_columns, values).toUtf8();
        out += '\n';
    }

    void end(QByteArray &) override {}

private:
    QString literal(int column, const CellRow &cells) const
    {
        if (cells.isNull(column))
            return QStringLiteral("NULL");
        const db::FieldDef &f = fields()[column];
        const QByteArrayView bytes = cells.bytes(column);
        if (f.type == db::FieldType::Blob)
            return sql::hexLiteral(bytes);
        if (isNumberField(f)) {
            const QString number = QString::fromUtf8(bytes.data(), bytes.size());
            if (isSqlNumber(number))
                return number;
        }
        return m_literal(text(column, cells));
    }

    QStringList m_columns;
    sql::QuoteLiteral m_literal;
};

} // namespace

std::unique_ptr<FormatWriter> makeSqlWriter(WriterContext context)
{
    return std::make_unique<SqlWriter>(std::move(context));
}

} // namespace dataexport
