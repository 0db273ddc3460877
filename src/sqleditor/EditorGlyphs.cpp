/*
 * Draws the tool button pictures at run time. lookOf maps a glyph to a short UTF-8 text and one of
 * five colours, and editorGlyph paints that text bold and centred on a transparent 20 by 20
 * pixmap. A new pixmap and icon are built on each call, and nothing is cached.
 */
#include "sqleditor/EditorGlyphs.h"

#include <QPainter>
#include <QPixmap>

namespace {

// One picture's content: its text as UTF-8 bytes and the pen colour.
struct Look {
    const char *text;
    QColor colour;
};

Look lookOf(EditorGlyph glyph)
{
    // Five colours, named for groups. The grouping is loose, for example PrintPreview takes edit
    // and Comment takes run.
    const QColor file(0, 90, 170), run(0, 140, 0), edit(90, 90, 90), grid(130, 60, 0), bad(190, 0, 0);
    switch (glyph) {
    // Some glyphs share a text and differ only in colour: NewTab and Insert, RunQuery and Next,
    // Paste and Picture.
    case EditorGlyph::NewTab: return {"+", file};
    case EditorGlyph::Open: return {"\u21D1", file};
    case EditorGlyph::Save: return {"\u21D3", file};
    case EditorGlyph::SaveAs: return {"\u2026", file};
    case EditorGlyph::SaveAll: return {"\u2261", file};
    case EditorGlyph::PrintPreview: return {"\u25EB", edit};
    case EditorGlyph::Print: return {"\u25A4", file};
    case EditorGlyph::RunQuery: return {"\u25B6", run};
    case EditorGlyph::RunScript: return {"\u25B6\u25B6", run};
    case EditorGlyph::Undo: return {"\u21B6", edit};
    case EditorGlyph::Redo: return {"\u21B7", edit};
    case EditorGlyph::Cut: return {"\u2702", edit};
    case EditorGlyph::Copy: return {"\u2750", edit};
    case EditorGlyph::Paste: return {"\u25A3", edit};
    case EditorGlyph::Clear: return {"\u232B", bad};
    case EditorGlyph::Indent: return {"\u21E5", edit};
    case EditorGlyph::Unindent: return {"\u21E4", edit};
    case EditorGlyph::Wrap: return {"\u21B5", edit};
    case EditorGlyph::UpperCase: return {"AB", edit};
    case EditorGlyph::LowerCase: return {"ab", edit};
    case EditorGlyph::SwapCase: return {"Ab", edit};
    case EditorGlyph::Find: return {"\u25CE", edit};
    case EditorGlyph::Replace: return {"\u21C4", edit};
    case EditorGlyph::Comment: return {"--", run};
    case EditorGlyph::SelectAll: return {"\u25A0", edit};
    case EditorGlyph::LowerPanel: return {"\u2584", file};
    case EditorGlyph::Exit: return {"\u2716", bad};
    case EditorGlyph::Insert: return {"+", grid};
    case EditorGlyph::Commit: return {"\u2714", run};
    case EditorGlyph::Cancel: return {"\u2718", bad};
    case EditorGlyph::Rollback: return {"\u21BA", bad};
    case EditorGlyph::Delete: return {"\u2212", bad};
    case EditorGlyph::Post: return {"\u2713", grid};
    case EditorGlyph::Edit: return {"\u270E", grid};
    case EditorGlyph::Refresh: return {"\u21BB", grid};
    case EditorGlyph::Picture: return {"\u25A3", grid};
    case EditorGlyph::First: return {"|\u25C0", grid};
    case EditorGlyph::Prior: return {"\u25C0", grid};
    case EditorGlyph::Next: return {"\u25B6", grid};
    case EditorGlyph::Last: return {"\u25B6|", grid};
    case EditorGlyph::Memo: return {"\u2630", grid};
    case EditorGlyph::SortAscending: return {"A\u2193", grid};
    case EditorGlyph::SortDescending: return {"Z\u2193", grid};
    case EditorGlyph::RemoveFilter: return {"\u2297", bad};
    case EditorGlyph::ApplyFilter: return {"\u25BD", grid};
    }
    // This is reached only for a value outside the enumerators, because every case returns.
    return {"?", edit};
}

} // namespace

QIcon editorGlyph(EditorGlyph glyph)
{
    const Look look = lookOf(glyph);
    QPixmap picture(20, 20);
    // Filled first, because a new QPixmap's content is undefined and would show through around the
    // text.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = painter.font();
    // The UTF-8 bytes become a QString here, and its length in UTF-16 units picks the size below.
    const QString text = QString::fromUtf8(look.text);
    // A one-character text is drawn at 15 px, and two or more at 11 px so they fit the 20 px
    // width. For example, First's "|" plus one symbol has length 2 and gets 11 px.
    font.setPixelSize(text.size() > 1 ? 11 : 15);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(look.colour);
    painter.drawText(picture.rect(), Qt::AlignCenter, text);
    // Painting is finished before the pixmap is handed to QIcon.
    painter.end();
    return QIcon(picture);
}
