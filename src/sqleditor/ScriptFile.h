#pragma once
// Script files of the SQL editor, read and written so that a file opened and saved again
// without edits comes back byte for byte: the encoding it was read in (UTF-8 with or without
// its mark, UTF-16 with its mark, else Latin-1, which takes any byte) is kept for the write, and
// the text keeps its own line ends (CR LF, LF or CR) since the editor stores them as they are.
//
//   ScriptFileText file = readScriptFile(path);          // throws std::runtime_error
//   editor->setText(file.text);
//   writeScriptFile(path, editor->text(), file.encoding); // atomic: QSaveFile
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
