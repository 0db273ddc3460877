// SQL: one INSERT per record into the named table. Names go through the family's quoting
// helper, text through the literal escape (the live connection's when the caller gives it),
// binary values as hexadecimal literals. Numbers are written as the server sent them, because
// a statement needs "." decimals whatever the format settings say.
#include "db/Quoting.h"
#include "export/FormatWriter.h"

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

QString standardLiteralContent(const QString &text)
{
    QString doubled = text;
    return doubled.replace(QLatin1Char('\''), QLatin1String("''"));
}

class SqlWriter : public FormatWriter {
public:
    explicit SqlWriter(WriterContext context) : FormatWriter(std::move(context))
    {
        const db::Family family = settings().sqlFamily;
        QStringList names;
        for (const db::FieldDef &f : fields())
            names.append(db::quoteIdentifier(family, f.name));
        m_prefix = QStringLiteral("INSERT INTO %1 (%2) VALUES (")
                       .arg(db::quoteIdentifier(family, settings().tableName), names.join(QLatin1String(", ")));
        m_escape = settings().sqlEscape;
        if (!m_escape)
            m_escape = family == db::Family::MySQL ? &db::escapeMySqlOffline : &standardLiteralContent;
    }

    void begin(QByteArray &) override {}

    void row(QByteArray &out, const CellRow &cells) override
    {
        QString sql = m_prefix;
        for (int i = 0; i < fields().size(); ++i) {
            if (i > 0)
                sql += QLatin1String(", ");
            sql += literal(i, cells);
        }
        sql += QLatin1String(");\n");
        out += sql.toUtf8();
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
            return QStringLiteral("X'") + hexText(bytes) + QLatin1Char('\'');
        if (isNumberField(f)) {
            const QString number = QString::fromUtf8(bytes.data(), bytes.size());
            if (isSqlNumber(number))
                return number;
        }
        return QLatin1Char('\'') + m_escape(text(column, cells)) + QLatin1Char('\'');
    }

    QString m_prefix;
    std::function<QString(const QString &)> m_escape;
};

} // namespace

std::unique_ptr<FormatWriter> makeSqlWriter(WriterContext context)
{
    return std::make_unique<SqlWriter>(std::move(context));
}

} // namespace dataexport
