// JSON: an array with one object per record, keyed by field name. Integers and floating-point
// numbers are JSON numbers where their text is one; DECIMAL values are strings, so a reader
// that parses numbers into doubles still gets every digit. NULL is null, binary values are
// hexadecimal strings.
#include "export/Escaping.h"
#include "export/FormatWriter.h"

#include <QRegularExpression>

namespace dataexport {

namespace {

bool isJsonNumber(const QString &text)
{
    static const QRegularExpression number(QRegularExpression::anchoredPattern(
        QStringLiteral("-?(0|[1-9][0-9]*)(\\.[0-9]+)?([eE][+-]?[0-9]+)?")));
    return number.match(text).hasMatch();
}

class JsonWriter : public FormatWriter {
public:
    explicit JsonWriter(WriterContext context) : FormatWriter(std::move(context))
    {
        for (const db::FieldDef &f : fields())
            m_keys.append(jsonString(f.name) + QLatin1Char(':'));
    }

    void begin(QByteArray &out) override { out += "["; }

    void row(QByteArray &out, const CellRow &cells) override
    {
        QString json = m_first ? QStringLiteral("\n  {") : QStringLiteral(",\n  {");
        m_first = false;
        for (int i = 0; i < fields().size(); ++i) {
            if (i > 0)
                json += QLatin1Char(',');
            json += m_keys[i];
            json += value(i, cells);
        }
        json += QLatin1Char('}');
        out += json.toUtf8();
    }

    void end(QByteArray &out) override { out += "\n]\n"; }

private:
    QString value(int column, const CellRow &cells) const
    {
        if (cells.isNull(column))
            return QStringLiteral("null");
        const db::FieldDef &f = fields()[column];
        const QString t = text(column, cells);
        if (isNumberField(f) && f.type != db::FieldType::Decimal && isJsonNumber(t))
            return t;
        return jsonString(t);
    }

    QStringList m_keys;
    bool m_first = true;
};

} // namespace

std::unique_ptr<FormatWriter> makeJsonWriter(WriterContext context)
{
    return std::make_unique<JsonWriter>(std::move(context));
}

} // namespace dataexport
