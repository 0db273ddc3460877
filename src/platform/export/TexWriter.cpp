// TeX: a longtable (it breaks across pages) with the field names in bold as its repeated head,
// numbers right-aligned; with the document option a whole LaTeX document around it, headed by
// the table's name. Every cell is put between braces, so a value starting with "[" or "*"
// cannot be read as an argument of the preceding row end.
#include "export/Escaping.h"
#include "export/FormatWriter.h"

namespace dataexport {

namespace {

class TexWriter : public FormatWriter {
public:
    using FormatWriter::FormatWriter;

    void begin(QByteArray &out) override
    {
        QString tex;
        if (settings().texDocument) {
            tex += QStringLiteral("\\documentclass{article}\n"
                                  "\\usepackage[T1]{fontenc}\n"
                                  "\\usepackage[utf8]{inputenc}\n"
                                  "\\usepackage{longtable}\n"
                                  "\\begin{document}\n");
            if (!settings().tableName.isEmpty())
                tex += QStringLiteral("\\section*{%1}\n").arg(texEscaped(settings().tableName));
        }
        QString columns;
        for (const db::FieldDef &f : fields())
            columns += isNumberField(f) ? QLatin1Char('r') : QLatin1Char('l');
        tex += QStringLiteral("\\begin{longtable}{|%1|}\n\\hline\n").arg(columns.split(QString(), Qt::SkipEmptyParts).join(QLatin1Char('|')));
        QStringList titles;
        for (const db::FieldDef &f : fields())
            titles.append(QStringLiteral("{\\textbf{%1}}").arg(texEscaped(f.label())));
        tex += titles.join(QLatin1String(" & ")) + QStringLiteral(" \\\\\n\\hline\n\\endhead\n");
        out += tex.toUtf8();
    }

    void row(QByteArray &out, const CellRow &cells) override
    {
        QString tex;
        for (int i = 0; i < fields().size(); ++i) {
            if (i > 0)
                tex += QLatin1String(" & ");
            tex += QLatin1Char('{');
            if (!cells.isNull(i))
                tex += texEscaped(text(i, cells));
            tex += QLatin1Char('}');
        }
        tex += QLatin1String(" \\\\\n");
        out += tex.toUtf8();
    }

    void end(QByteArray &out) override
    {
        out += "\\hline\n\\end{longtable}\n";
        if (settings().texDocument)
            out += "\\end{document}\n";
    }
};

} // namespace

std::unique_ptr<FormatWriter> makeTexWriter(WriterContext context)
{
    return std::make_unique<TexWriter>(std::move(context));
}

} // namespace dataexport
