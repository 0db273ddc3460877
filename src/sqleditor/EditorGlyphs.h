#pragma once
// Pictures of the SQL editor's tool buttons, drawn in code at 20 x 20: a symbol or a few
// letters in the colour of its group (files, running, editing, the result grid).
//
//   ui->newTabButton->setIcon(editorGlyph(EditorGlyph::NewTab));
#include <QIcon>

enum class EditorGlyph {
    NewTab,
    Open,
    Save,
    SaveAs,
    SaveAll,
    PrintPreview,
    Print,
    RunQuery,
    RunScript,
    Undo,
    Redo,
    Cut,
    Copy,
    Paste,
    Clear,
    Indent,
    Unindent,
    Wrap,
    UpperCase,
    LowerCase,
    SwapCase,
    Find,
    Replace,
    Comment,
    SelectAll,
    LowerPanel,
    Exit,
    Insert,
    Commit,
    Cancel,
    Rollback,
    Delete,
    Post,
    Edit,
    Refresh,
    Picture,
    First,
    Prior,
    Next,
    Last,
    Memo,
    SortAscending,
    SortDescending,
    RemoveFilter,
    ApplyFilter
};

QIcon editorGlyph(EditorGlyph glyph);
