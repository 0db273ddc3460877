// TeX: a longtable (it breaks across pages) with the field names in bold as its repeated head,
// numbers right-aligned; with the document option a whole LaTeX document around it, headed by
// the table's name. Every cell is put between braces, so a value starting with "[" or "*"
// cannot be read as an argument of the preceding row end.
//
// The document is for LuaLaTeX, which reads any Unicode text: Latin Modern sets what it holds,
// and every other character (Greek, CJK, emoji, ...) comes from the first installed font of a
// short list that holds it; a character no font holds is left out with a warning, never an
// error. pdfLaTeX would stop at the first character its encodings lack, so the document says
// which engine it is for and stops at once under another. No TeX ligatures: a value's "--" or
// "``" stays as it is.
#include "export/Escaping.h"
#include "export/FormatWriter.h"

namespace dataexport {

namespace {

// The fallback fonts, probed one by one: a name luaotfload cannot find would stop the run.
// Coverage first (symbols, emoji in outline), then the usual CJK fonts of Linux systems.
constexpr const char *FallbackFonts[] = {
    "DejaVu Sans",
    "Noto Sans CJK SC",
    "Droid Sans Fallback",
    "WenQuanYi Micro Hei",
    "Symbola",
};

QByteArray documentPreamble()
{
    QByteArray tex = "% For LuaLaTeX: lualatex <file>.tex\n"
                     "\\ifdefined\\directlua\\else\\errmessage{This document is for LuaLaTeX: run lualatex on it}\\fi\n"
                     "\\documentclass{article}\n"
                     "\\usepackage{longtable}\n"
                     "% Characters Latin Modern lacks come from the first of these fonts installed that holds them.\n"
                     "\\suppressfontnotfounderror=1\n"
                     "\\def\\exportfallbacks{}\n"
                     "\\def\\exportfallback#1{\\font\\exportprobe={#1:}\\relax\n"
                     "  \\ifx\\exportprobe\\nullfont\\else\\edef\\exportfallbacks{\\exportfallbacks\"#1:\",}\\fi}\n";
    for (const char *font : FallbackFonts)
        tex += QByteArray("\\exportfallback{") + font + "}\n";
    tex += "\\suppressfontnotfounderror=0\n"
           "\\directlua{luaotfload.add_fallback(\"exportfallback\", {\\exportfallbacks})}\n"
           "\\DeclareFontFamily{TU}{exportrm}{}\n"
           "\\DeclareFontShape{TU}{exportrm}{m}{n}{<-> \\UnicodeFontFile{lmroman10-regular}{fallback=exportfallback;}}{}\n"
           "\\DeclareFontShape{TU}{exportrm}{bx}{n}{<-> \\UnicodeFontFile{lmroman10-bold}{fallback=exportfallback;}}{}\n"
           "\\DeclareFontShape{TU}{exportrm}{b}{n}{<-> ssub * exportrm/bx/n}{}\n"
           "\\renewcommand\\rmdefault{exportrm}\n"
           "\\begin{document}\n";
    return tex;
}

class TexWriter : public FormatWriter {
public:
    using FormatWriter::FormatWriter;

    void begin(QByteArray &out) override
    {
        if (settings().texDocument) {
            out += documentPreamble();
            if (!settings().tableName.isEmpty()) {
                out += "\\section*{";
                appendTexEscaped(out, settings().tableName.toUtf8());
                out += "}\n";
            }
        } else {
            out += "% A longtable (package longtable) for a LuaLaTeX document.\n";
        }
        QByteArray columns;
        for (const db::FieldDef &f : fields()) {
            columns += columns.isEmpty() ? "" : "|";
            columns += isNumberField(f) ? 'r' : 'l';
        }
        out += "\\begin{longtable}{|" + columns + "|}\n\\hline\n";
        for (int i = 0; i < fields().size(); ++i) {
            out += i > 0 ? " & {\\textbf{" : "{\\textbf{";
            appendTexEscaped(out, fields()[i].label().toUtf8());
            out += "}}";
        }
        out += " \\\\\n\\hline\n\\endhead\n";
    }

    void row(QByteArray &out, const CellRow &cells) override
    {
        for (int i = 0; i < fields().size(); ++i) {
            out += i > 0 ? " & {" : "{";
            if (!cells.isNull(i))
                appendTexEscaped(out, text(i, cells));
            out += '}';
        }
        out += " \\\\\n";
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
