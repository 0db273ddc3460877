// XML: a "table" root with one "row" element per record and one element per field, named after
// the field (see xmlName). NULL is an empty element marked xsi:nil="true", so it stays apart
// from an empty text. With the schema, an XSD beside the file types every field and the root
// names it; values are then written in the schema's lexical forms, which the fixed export
// formats give (dates yyyy-mm-dd, times hh:mm:ss, "." decimals), with a "T" inside date-times.
// The schema is written after the rows: a column holding a value outside its type's lexical
// space (see SchemaTypes.h) is typed xs:string, so the file always validates against it.
#include "export/Escaping.h"
#include "export/FormatWriter.h"
#include "export/SchemaTypes.h"

#include <QFileInfo>

namespace dataexport {

namespace {

class XmlWriter : public FormatWriter {
public:
    XmlWriter(WriterContext context, bool withSchema)
        : FormatWriter(std::move(context), withSchema ? 'T' : ' '), m_withSchema(withSchema)
    {
        for (const db::FieldDef &f : fields()) {
            const QByteArray name = xmlName(f.name).toUtf8();
            m_names.append(name);
            m_open.append("    <" + name + '>');
            m_close.append("</" + name + ">\n");
            m_nil.append("    <" + name + " xsi:nil=\"true\"/>\n");
            m_types.append(withSchema ? schemaTypeOf(f) : SchemaType::String);
        }
    }

    void begin(QByteArray &out) override
    {
        out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<table xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"";
        if (m_withSchema) {
            out += " xsi:noNamespaceSchemaLocation=\"";
            appendXmlEscaped(out, QFileInfo(schemaFileName(settings().fileName)).fileName().toUtf8(), true);
            out += '"';
        }
        if (!settings().tableName.isEmpty()) {
            out += " name=\"";
            appendXmlEscaped(out, settings().tableName.toUtf8(), true);
            out += '"';
        }
        out += ">\n";
    }

    void row(QByteArray &out, const CellRow &cells) override
    {
        out += "  <row>\n";
        for (int i = 0; i < fields().size(); ++i) {
            if (cells.isNull(i)) {
                out += m_nil[i];
                continue;
            }
            const QByteArrayView t = text(i, cells);
            if (m_types[i] != SchemaType::String && !inLexicalSpace(m_types[i], t))
                m_types[i] = SchemaType::String;
            out += m_open[i];
            appendXmlEscaped(out, t);
            out += m_close[i];
        }
        out += "  </row>\n";
    }

    void end(QByteArray &out) override { out += "</table>\n"; }

    QList<std::pair<QString, QByteArray>> sideFiles() const override
    {
        if (!m_withSchema)
            return {};
        return {{schemaFileName(settings().fileName), schema()}};
    }

private:
    QByteArray schema() const
    {
        QByteArray xsd = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n"
                         "  <xs:element name=\"table\">\n"
                         "    <xs:complexType>\n"
                         "      <xs:sequence>\n"
                         "        <xs:element name=\"row\" minOccurs=\"0\" maxOccurs=\"unbounded\">\n"
                         "          <xs:complexType>\n"
                         "            <xs:sequence>\n";
        for (int i = 0; i < fields().size(); ++i) {
            xsd += "              <xs:element name=\"" + m_names[i] + "\" type=\"" + schemaTypeName(m_types[i])
                   + "\" nillable=\"true\"/>\n";
        }
        xsd += "            </xs:sequence>\n"
               "          </xs:complexType>\n"
               "        </xs:element>\n"
               "      </xs:sequence>\n"
               "      <xs:attribute name=\"name\" type=\"xs:string\"/>\n"
               "    </xs:complexType>\n"
               "  </xs:element>\n"
               "</xs:schema>\n";
        return xsd;
    }

    bool m_withSchema;
    QList<QByteArray> m_names;
    QList<QByteArray> m_open;
    QList<QByteArray> m_close;
    QList<QByteArray> m_nil;
    QList<SchemaType> m_types;
};

} // namespace

std::unique_ptr<FormatWriter> makeXmlWriter(WriterContext context, bool withSchema)
{
    return std::make_unique<XmlWriter>(std::move(context), withSchema);
}

} // namespace dataexport
