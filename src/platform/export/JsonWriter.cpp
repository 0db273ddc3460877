// JSON: an array with one object per record, keyed by field name. Integers and floating-point
// numbers are JSON numbers where their text is one; DECIMAL values are strings, so a reader
// that parses numbers into doubles still gets every digit. NULL is null, binary values are
// hexadecimal strings.
#include "export/Escaping.h"
#include "export/FormatWriter.h"
#include "export/NumberText.h"

namespace dataexport {

namespace {

class JsonWriter : public FormatWriter {
public:
    explicit JsonWriter(WriterContext context) : FormatWriter(std::move(context))
    {
        for (const db::FieldDef &f : fields()) {
            QByteArray key;
            appendJsonString(key, f.name.toUtf8());
            key += ':';
            m_keys.append(key);
            m_numbers.append(isNumberField(f) && f.type != db::FieldType::Decimal);
        }
    }

    void begin(QByteArray &out) override { out += "["; }

    void row(QByteArray &out, const CellRow &cells) override
    {
        out += m_first ? "\n  {" : ",\n  {";
        m_first = false;
        for (int i = 0; i < fields().size(); ++i) {
            if (i > 0)
                out += ',';
            out += m_keys[i];
            if (cells.isNull(i)) {
                out += "null";
                continue;
            }
            const QByteArrayView t = text(i, cells);
            if (m_numbers[i] && isJsonNumber(t))
                out += t;
            else
                appendJsonString(out, t);
        }
        out += '}';
    }

    void end(QByteArray &out) override { out += "\n]\n"; }

private:
    QList<QByteArray> m_keys;
    QList<bool> m_numbers;
    bool m_first = true;
};

} // namespace

std::unique_ptr<FormatWriter> makeJsonWriter(WriterContext context)
{
    return std::make_unique<JsonWriter>(std::move(context));
}

} // namespace dataexport
