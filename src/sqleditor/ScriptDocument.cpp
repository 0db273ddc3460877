#include "sqleditor/ScriptDocument.h"

#include "files/AtomicFile.h"

#include <Qsci/qsciscintilla.h>
#include <QFile>
#include <QSignalBlocker>
#include <stdexcept>

namespace {

// Read in pieces of this size, so a large file is never held twice.
constexpr qint64 kPiece = 8 * 1024 * 1024;

[[noreturn]] void fail(const QString &reason)
{
    throw std::runtime_error(reason.toStdString());
}

// A document of its own for a large file, holding no style byte per character. The settings
// that belong to a document are carried over from the one it replaces.
void usePlainDocument(QsciScintilla *editor, qint64 size)
{
    static const struct { int get, set; } kept[] = {
        {QsciScintillaBase::SCI_GETTABWIDTH, QsciScintillaBase::SCI_SETTABWIDTH},
        {QsciScintillaBase::SCI_GETINDENT, QsciScintillaBase::SCI_SETINDENT},
        {QsciScintillaBase::SCI_GETUSETABS, QsciScintillaBase::SCI_SETUSETABS},
        {QsciScintillaBase::SCI_GETTABINDENTS, QsciScintillaBase::SCI_SETTABINDENTS},
        {QsciScintillaBase::SCI_GETBACKSPACEUNINDENTS, QsciScintillaBase::SCI_SETBACKSPACEUNINDENTS},
    };
    long values[std::size(kept)];
    for (std::size_t i = 0; i < std::size(kept); ++i)
        values[i] = editor->SendScintilla(kept[i].get);
    // Room for the file and a little more, so reading the whole text in place moves nothing.
    const long document = editor->SendScintilla(QsciScintillaBase::SCI_CREATEDOCUMENT, static_cast<unsigned long>(size + 1024),
                                                long(QsciScintillaBase::SC_DOCUMENTOPTION_STYLES_NONE));
    void *pointer = reinterpret_cast<void *>(document);
    editor->SendScintilla(QsciScintillaBase::SCI_SETDOCPOINTER, 0, pointer);
    // The editor holds its own reference now.
    editor->SendScintilla(QsciScintillaBase::SCI_RELEASEDOCUMENT, 0, pointer);
    for (std::size_t i = 0; i < std::size(kept); ++i)
        editor->SendScintilla(kept[i].set, static_cast<unsigned long>(values[i]));
}

// Puts bytes in front of the document. Filling from the front keeps each insertion cheap: the
// editor tells accessibility where text went in by counting the characters before it.
void prepend(QsciScintilla *editor, QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return;
    // Through the target, which takes a length (the bytes may hold NULs) and moves no caret
    // (a caret moved would have its line laid out).
    editor->SendScintilla(QsciScintillaBase::SCI_SETTARGETSTART, 0UL);
    editor->SendScintilla(QsciScintillaBase::SCI_SETTARGETEND, 0UL);
    editor->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()), bytes.data());
}

QsciScintilla::EolMode eolModeFor(LineEnd end)
{
    switch (end) {
    case LineEnd::CrLf: return QsciScintilla::EolWindows;
    case LineEnd::Cr: return QsciScintilla::EolMac;
    case LineEnd::Lf: break;
    }
    return QsciScintilla::EolUnix;
}

} // namespace

ScriptEncoding loadScriptDocument(QsciScintilla *editor, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(file.errorString());
    const qint64 size = file.size();
    const QByteArray start = file.peek(3);

    // While the document fills: no signals (no change marks, no "modified"), no undo record.
    const QSignalBlocker quiet(editor);
    const bool readOnly = editor->isReadOnly();
    editor->setReadOnly(false);
    if (size >= kPlainDocumentBytes)
        usePlainDocument(editor, size);
    editor->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0UL);
    editor->SendScintilla(QsciScintillaBase::SCI_CLEARALL);
    editor->SendScintilla(QsciScintillaBase::SCI_ALLOCATE, static_cast<unsigned long>(size + 1024));
    const auto finish = [&](ScriptEncoding encoding) {
        editor->setUtf8(encoding != ScriptEncoding::Latin1);
        editor->setEolMode(eolModeFor(detectLineEnd(documentBytes(editor).first(
            std::min<qsizetype>(documentBytes(editor).size(), kPiece)))));
        editor->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1UL);
        editor->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
        editor->SendScintilla(QsciScintillaBase::SCI_SETSAVEPOINT);
        editor->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0UL);
        editor->setReadOnly(readOnly);
        return encoding;
    };

    // UTF-16 is read whole and held as UTF-8 when it is exactly that.
    if (start.startsWith("\xFF\xFE") || start.startsWith("\xFE\xFF")) {
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            fail(file.errorString());
        const ScriptEncoding encoding = scriptEncodingOf(bytes);
        prepend(editor, encoding == ScriptEncoding::Latin1 ? bytes : decodeScript(bytes, encoding).toUtf8());
        return finish(encoding);
    }

    // Anything else goes in as its bytes, piece by piece from the end; a UTF-8 mark is kept
    // aside.
    const qint64 first = start == "\xEF\xBB\xBF" ? 3 : 0;
    const bool mark = first > 0;
    QByteArray piece;
    for (qint64 at = first + (size - first - 1) / kPiece * kPiece; at >= first && size > first; at -= kPiece) {
        if (!file.seek(at))
            fail(file.errorString());
        piece = file.read(std::min(kPiece, size - at));
        if (file.error() != QFileDevice::NoError)
            fail(file.errorString());
        prepend(editor, piece);
    }
    piece = QByteArray();
    if (documentBytes(editor).isValidUtf8())
        return finish(mark ? ScriptEncoding::Utf8WithMark : ScriptEncoding::Utf8);
    // Not UTF-8 after all: the whole file byte for byte, its first three bytes included.
    if (mark)
        prepend(editor, "\xEF\xBB\xBF");
    return finish(ScriptEncoding::Latin1);
}

void saveScriptDocument(QsciScintilla *editor, const QString &path, ScriptEncoding encoding)
{
    if (encoding == ScriptEncoding::Utf16LE || encoding == ScriptEncoding::Utf16BE) {
        // From the bytes: the editor's own text() would drop a mark that starts the text.
        writeScriptFile(path, decodeScript(documentBytes(editor), ScriptEncoding::Utf8), encoding);
        return;
    }
    files::AtomicFile file(path);
    const QByteArrayView mark = scriptMark(encoding);
    const QByteArrayView bytes = documentBytes(editor);
    if (!file.open(QIODevice::WriteOnly) || file.write(mark.data(), mark.size()) != mark.size()
        || file.write(bytes.data(), bytes.size()) != bytes.size() || !file.commit())
        fail(file.errorString());
}

QByteArrayView documentBytes(QsciScintilla *editor)
{
    const long length = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    const char *data = static_cast<const char *>(editor->SendScintillaPtrResult(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    return {data, qsizetype(length)};
}
