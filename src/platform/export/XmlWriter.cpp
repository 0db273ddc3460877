// XML: a "table" root with one "row" element per record and one element per field, named after
// the field (see xmlName). NULL is an empty element marked xsi:nil="true", so it stays apart
// from an empty text. With the schema, an XSD beside the file types every field and the root
// names it; values are then written in the schema's lexical forms, which the fixed export
// formats give (dates yyyy-mm-dd, times hh:mm:ss, "." decimals), with a "T" inside date-times.
#include "export/Escaping.h"
#include "export/FormatWriter.h"

#include <QFileInfo>

namespace dataexport {

namespace {

QString schemaType(const db::FieldDef &f)
{
    switch (f.type) {
    case db::FieldType::Integer:
    case db::FieldType::LargeInt:
        return f.isUnsigned ? QStringLiteral("xs:unsignedLong") : QStringLiteral("xs:long");
    case db::FieldType::Float: return QStringLiteral("xs:double");
    case db::FieldType::Decimal: return QStringLiteral("xs:decimal");
    case db::FieldType::Date: return QStringLiteral("xs:date");
    case db::FieldType::Time: return QStringLiteral("xs:time");
    case db::FieldType::DateTime: return QStringLiteral("xs:dateTime");
    case db::FieldType::Blob: return QStringLiteral("xs:hexBinary");
    default: return QStringLiteral("xs:string");
    }
}

class XmlWriter : public FormatWriter {
public:
    XmlWriter(WriterContext context, bool withSchema) : FormatWriter(std::move(context)), m_withSchema(withSchema)
    {
        for (const db::FieldDef &f : fields())
            m_names.append(xmlName(f.name));
    }

    void begin(QByteArray &out) override
    {
        QString root = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                      "<table xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"");
        if (m_withSchema) {
            root += QStringLiteral(" xsi:noNamespaceSchemaLocation=\"%1\"")
                        .arg(xmlEscaped(QFileInfo(schemaFileName(settings().fileName)).fileName(), true));
        }
        if (!settings().tableName.isEmpty())
            root += QStringLiteral(" name=\"%1\"").arg(xmlEscaped(settings().tableName, true));
        root += QStringLiteral(">\n");
        out += root.toUtf8();
    }

    void row(QByteArray &out, const CellRow &cells) override
    {
        QString xml = QStringLiteral("  <row>\n");
        const QChar join = m_withSchema ? QLatin1Char('T') : QLatin1Char(' ');
        for (int i = 0; i < fields().size(); ++i) {
            const QString &name = m_names[i];
            if (cells.isNull(i)) {
                xml += QStringLiteral("    <%1 xsi:nil=\"true\"/>\n").arg(name);
                continue;
            }
            xml += QStringLiteral("    <") + name + QLatin1Char('>') + xmlEscaped(text(i, cells, join))
                   + QStringLiteral("</") + name + QStringLiteral(">\n");
        }
        xml += QStringLiteral("  </row>\n");
        out += xml.toUtf8();
    }

    void end(QByteArray &out) override { out += "</table>\n"; }

    QList<std::pair<QString, QByteArray>> sideFiles() const override
    {
        if (!m_withSchema)
            return {};
        return {{schemaFileName(settings().fileName), schema().toUtf8()}};
    }

private:
    QString schema() const
    {
        QString xsd = QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n"
            "  <xs:element name=\"table\">\n"
            "    <xs:complexType>\n"
            "      <xs:sequence>\n"
            "        <xs:element name=\"row\" minOccurs=\"0\" maxOccurs=\"unbounded\">\n"
            "          <xs:complexType>\n"
            "            <xs:sequence>\n");
        for (int i = 0; i < fields().size(); ++i) {
            xsd += QStringLiteral("              <xs:element name=\"%1\" type=\"%2\" nillable=\"true\"/>\n")
                       .arg(m_names[i], schemaType(fields()[i]));
        }
        xsd += QStringLiteral(
            "            </xs:sequence>\n"
            "          </xs:complexType>\n"
            "        </xs:element>\n"
            "      </xs:sequence>\n"
            "      <xs:attribute name=\"name\" type=\"xs:string\"/>\n"
            "    </xs:complexType>\n"
            "  </xs:element>\n"
            "</xs:schema>\n");
        return xsd;
    }

    bool m_withSchema;
    QStringList m_names;
};

} // namespace

std::unique_ptr<FormatWriter> makeXmlWriter(WriterContext context, bool withSchema)
{
    return std::make_unique<XmlWriter>(std::move(context), withSchema);
}

} // namespace dataexport
