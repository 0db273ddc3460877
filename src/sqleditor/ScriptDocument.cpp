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
    static const struct {
        int get, set;
    } kept[] = {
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

// Whether the file from offset on is UTF-8, read forward in pieces; a character cut by the end
// of a piece is carried into the next. Stops at the first piece that is not.
bool isUtf8File(QFile &file, qint64 offset)
{
    if (!file.seek(offset))
        fail(file.errorString());
    QByteArray carried;
    while (!file.atEnd()) {
        QByteArray piece = carried + file.read(kPiece);
        if (file.error() != QFileDevice::NoError)
            fail(file.errorString());
        if (piece.size() == carried.size())
            break;
        // Back over the continuation bytes at the end to the byte that starts their character.
        qsizetype cut = piece.size();
        qsizetype lead = cut - 1;
        while (lead > 0 && cut - lead < 4 && (uchar(piece[lead]) & 0xC0) == 0x80)
            --lead;
        const uchar c = uchar(piece[lead]);
        const qsizetype length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3
                                             : c >= 0xC0   ? 2
                                                           : 1;
        if (lead + length > cut)
            cut = lead;
        if (!QByteArrayView(piece).first(cut).isValidUtf8())
            return false;
        carried = piece.sliced(cut);
    }
    return QByteArrayView(carried).isValidUtf8();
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
    const auto read = [&file](qint64 at, qint64 length) {
        if (!file.seek(at))
            fail(file.errorString());
        QByteArray bytes = file.read(length);
        if (file.error() != QFileDevice::NoError)
            fail(file.errorString());
        return bytes;
    };

    // What the file is, known before the document fills: switching a large document's
    // character handling afterwards costs a pass over all of it.
    QByteArray converted;
    ScriptEncoding encoding = ScriptEncoding::Latin1;
    if (start.startsWith("\xFF\xFE") || start.startsWith("\xFE\xFF")) {
        // UTF-16 is read whole and held as UTF-8 when it is exactly that.
        converted = read(0, size);
        encoding = scriptEncodingOf(converted);
        if (encoding != ScriptEncoding::Latin1)
            converted = decodeScript(converted, encoding).toUtf8();
    } else {
        const bool mark = start == "\xEF\xBB\xBF";
        encoding = isUtf8File(file, mark ? 3 : 0) ? (mark ? ScriptEncoding::Utf8WithMark : ScriptEncoding::Utf8)
                                                  : ScriptEncoding::Latin1;
    }

    // While the document fills: no signals (no change marks, no "modified"), no undo record.
    const QSignalBlocker quiet(editor);
    const bool readOnly = editor->isReadOnly();
    editor->setReadOnly(false);
    if (size >= kPlainDocumentBytes)
        usePlainDocument(editor, size);
    editor->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0UL);
    editor->SendScintilla(QsciScintillaBase::SCI_CLEARALL);
    editor->setUtf8(encoding != ScriptEncoding::Latin1);
    editor->SendScintilla(QsciScintillaBase::SCI_ALLOCATE, static_cast<unsigned long>(size + 1024));
    if (!converted.isEmpty()) {
        prepend(editor, converted);
    } else {
        // The bytes go in piece by piece from the end; the mark of a UTF-8 file is kept aside.
        const qint64 first = encoding == ScriptEncoding::Utf8WithMark ? 3 : 0;
        for (qint64 at = first + (size - first - 1) / kPiece * kPiece; at >= first && size > first; at -= kPiece)
            prepend(editor, read(at, std::min(kPiece, size - at)));
    }
    converted = QByteArray();

    const QByteArrayView bytes = documentBytes(editor);
    editor->setEolMode(eolModeFor(detectLineEnd(bytes.first(std::min<qsizetype>(bytes.size(), kPiece)))));
    editor->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1UL);
    editor->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    editor->SendScintilla(QsciScintillaBase::SCI_SETSAVEPOINT);
    editor->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0UL);
    editor->setReadOnly(readOnly);
    return encoding;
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
