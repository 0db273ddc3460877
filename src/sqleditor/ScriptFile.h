#pragma once
// Script files of the SQL editor, read and written so that a file opened and saved again
// without edits comes back byte for byte: the encoding it was read in (UTF-8 with or without
// its mark, UTF-16 with its mark, else Latin-1, which takes any byte) is kept for the write, and
// the text keeps its own line ends (CR LF, LF or CR) since the editor stores them as they are.
// A file is only taken as UTF-8 or UTF-16 when its bytes are exactly that (a second mark after
// the first stays in the text); anything else, a broken mark included, is read byte for byte.
//
//   ScriptFileText file = readScriptFile(path);          // throws std::runtime_error
//   editor->setText(file.text);
//   writeScriptFile(path, editor->text(), file.encoding); // atomic: QSaveFile
//
// The SQL editor keeps a file's bytes in its document instead (sqleditor/ScriptDocument.h).
#include <QByteArrayView>
#include <QString>

enum class ScriptEncoding { Utf8,
                            Utf8WithMark,
                            Utf16LE,
                            Utf16BE,
                            Latin1 };

struct ScriptFileText {
    QString text;
    ScriptEncoding encoding = ScriptEncoding::Utf8;
};

// The encoding a file of these bytes is read in (the rules above).
ScriptEncoding scriptEncodingOf(QByteArrayView bytes);
// The bytes' text in that encoding (a mark left out), which the encoding writes back exactly.
QString decodeScript(QByteArrayView bytes, ScriptEncoding encoding);
// The byte-order mark written before the text in an encoding (empty for none).
QByteArrayView scriptMark(ScriptEncoding encoding);

// Throws std::runtime_error carrying the system's reason when the file cannot be read.
ScriptFileText readScriptFile(const QString &path);

// Writes through a temporary file renamed over the target, so a failed write leaves the old
// file whole. Throws std::runtime_error with the reason. Characters Latin-1 cannot hold are
// written as UTF-8 instead of being lost.
void writeScriptFile(const QString &path, const QString &text, ScriptEncoding encoding);

// The editor's line-end mode for a text: the first line end found (LF when there is none).
enum class LineEnd { CrLf,
                     Lf,
                     Cr };
LineEnd detectLineEnd(const QString &text);
LineEnd detectLineEnd(QByteArrayView bytes);
