// CSV as RFC 4180 has it: CR LF after each record, fields quoted where they must be. A NULL is
// an empty unquoted field, an empty text an empty quoted one.
#include "export/Escaping.h"
#include "export/FormatWriter.h"

namespace dataexport {

namespace {

class CsvWriter : public FormatWriter {
public:
    using FormatWriter::FormatWriter;

    void begin(QByteArray &out) override
    {
        if (!settings().headerLine)
            return;
        QString line;
        for (int i = 0; i < fields().size(); ++i) {
            if (i > 0)
                line += settings().csvSeparator;
            line += field(fields()[i].label());
        }
        out += line.toUtf8();
        out += "\r\n";
    }

    void row(QByteArray &out, const CellRow &cells) override
    {
        QString line;
        for (int i = 0; i < fields().size(); ++i) {
            if (i > 0)
                line += settings().csvSeparator;
            if (!cells.isNull(i))
                line += field(text(i, cells));
        }
        out += line.toUtf8();
        out += "\r\n";
    }

    void end(QByteArray &) override {}

private:
    QString field(const QString &value) const
    {
        return csvField(value, settings().csvSeparator, settings().csvQuote);
    }
};

} // namespace

std::unique_ptr<FormatWriter> makeCsvWriter(WriterContext context)
{
    return std::make_unique<CsvWriter>(std::move(context));
}

} // namespace dataexport
