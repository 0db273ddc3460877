// CSV as RFC 4180 has it: CR LF after each record, fields quoted where they must be. A NULL is
// an empty unquoted field, an empty text an empty quoted one.
#include "export/Escaping.h"
#include "export/FormatWriter.h"

namespace dataexport {

namespace {

class CsvWriter : public FormatWriter {
public:
    explicit CsvWriter(WriterContext context)
        : FormatWriter(std::move(context)), m_separator(settings().csvSeparator.toLatin1()),
          m_quote(settings().csvQuote.toLatin1())
    {
    }

    void begin(QByteArray &out) override
    {
        if (!settings().headerLine)
            return;
        for (int i = 0; i < fields().size(); ++i) {
            if (i > 0)
                out += m_separator;
            appendCsvField(out, fields()[i].label().toUtf8(), m_separator, m_quote);
        }
        out += "\r\n";
    }

    void row(QByteArray &out, const CellRow &cells) override
    {
        for (int i = 0; i < fields().size(); ++i) {
            if (i > 0)
                out += m_separator;
            if (!cells.isNull(i))
                appendCsvField(out, text(i, cells), m_separator, m_quote);
        }
        out += "\r\n";
    }

    void end(QByteArray &) override {}

private:
    char m_separator;
    char m_quote;
};

} // namespace

std::unique_ptr<FormatWriter> makeCsvWriter(WriterContext context)
{
    return std::make_unique<CsvWriter>(std::move(context));
}

} // namespace dataexport
