#pragma once
// A script file in an SQL editor, held as the file's bytes: the file is read straight into the
// editor's document, without a text copy between, and written back from it. UTF-8 files (with
// or without their mark) are held as they are, UTF-16 files as UTF-8 and written back as
// UTF-16, and any other file byte for byte, shown as Latin-1: what is saved, and what a run
// sends, are the file's own bytes. Large files get a document without colouring, which holds
// one byte per byte of the file.
//
//   panel->encoding = loadScriptDocument(editor, path);   // throws std::runtime_error
//   saveScriptDocument(editor, path, panel->encoding);
//   QByteArrayView bytes = documentBytes(editor);            // valid until the text changes
#include "sqleditor/ScriptFile.h"

#include <QByteArrayView>

class QsciScintilla;

// Replaces the editor's text with the file's, its line ends as they are (new lines typed take
// the file's first one), undo history empty, unmodified. Throws std::runtime_error with the
// system's reason when the file cannot be read.
ScriptEncoding loadScriptDocument(QsciScintilla *editor, const QString &path);

// Writes the editor's text to the file in the encoding (a mark first where it has one),
// atomically. Throws std::runtime_error with the reason.
void saveScriptDocument(QsciScintilla *editor, const QString &path, ScriptEncoding encoding);

// The document's bytes in place (UTF-8, or Latin-1 for a file read byte for byte), valid until
// the document next changes.
QByteArrayView documentBytes(QsciScintilla *editor);

// Documents of at least this many bytes are held without colouring.
constexpr qint64 kPlainDocumentBytes = 16 * 1024 * 1024;
