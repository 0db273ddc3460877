/*
 * Works out the encoding a script file's bytes are read in, turns those bytes into text and back,
 * and finds a text's first line end. scriptEncodingOf checks the mark first and then whether the
 * bytes strictly decode. decodeScript cuts that mark off and decodes the rest. writeScriptFile
 * puts the same mark back in front of the encoded text. Errors from reading, and from the atomic
 * write helper, all leave as std::runtime_error.
 */
#include "sqleditor/ScriptFile.h"

#include "files/AtomicFile.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <stdexcept>

namespace {

const QByteArray kUtf8Mark("\xEF\xBB\xBF");
const QByteArray kUtf16LEMark("\xFF\xFE");
const QByteArray kUtf16BEMark("\xFE\xFF");

[[noreturn]] void fail(const QString &reason)
{
    throw std::runtime_error(reason.toStdString());
}

// A strict decode that keeps a mark at the start of the bytes as text (the file's own mark is
// cut off before): false when the bytes are not that encoding.
bool decode(QByteArrayView bytes, QStringConverter::Encoding encoding, QString &text)
{
    // ConvertInitialBom turns a mark at the very start of these bytes into U+FEFF instead of
    // dropping it. A second mark after the file's own therefore stays in the text and is encoded
    // back by encode().
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    text = decoder.decode(bytes);
    return !decoder.hasError();
}

QByteArray encode(const QString &text, QStringConverter::Encoding encoding)
{
    QStringEncoder encoder(encoding, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return encoder.encode(text);
}

// UTF-16 whose decode writes back the same bytes: an odd last byte or a lone surrogate is not.
bool isUtf16(QByteArrayView bytes, QStringConverter::Encoding encoding)
{
    QString text;
    // Four checks in turn: an even length, a decode with no error, no lone surrogate, and a round
    // trip. For example, "41 00" after an FF FE mark decodes to "A", which encodes back to "41
    // 00", so it is Utf16LE.
    return bytes.size() % 2 == 0 && decode(bytes, encoding, text) && QStringView(text).isValidUtf16()
           && encode(text, encoding) == bytes;
}

template <typename Char>
LineEnd firstLineEnd(const Char *text, qsizetype size)
{
    // Char is char or QChar, and both compare with u'\n'. A CR counts as CrLf only when an LF
    // follows it in range, so "a\r" at the end gives Cr.
    for (qsizetype i = 0; i < size; ++i) {
        if (text[i] == u'\n')
            return LineEnd::Lf;
        if (text[i] == u'\r')
            return i + 1 < size && text[i + 1] == u'\n' ? LineEnd::CrLf : LineEnd::Cr;
    }
    return LineEnd::Lf;
}

} // namespace

ScriptEncoding scriptEncodingOf(QByteArrayView bytes)
{
    // A UTF-8 mark followed by invalid bytes gives Latin1, and then the mark itself is read as
    // three Latin-1 characters.
    if (bytes.startsWith(kUtf8Mark))
        return bytes.sliced(kUtf8Mark.size()).isValidUtf8() ? ScriptEncoding::Utf8WithMark : ScriptEncoding::Latin1;
    if (bytes.startsWith(kUtf16LEMark) && isUtf16(bytes.sliced(2), QStringConverter::Utf16LE))
        return ScriptEncoding::Utf16LE;
    if (bytes.startsWith(kUtf16BEMark) && isUtf16(bytes.sliced(2), QStringConverter::Utf16BE))
        return ScriptEncoding::Utf16BE;
    // A UTF-16 mark whose body fails falls through to here. Its FF or FE byte is never valid
    // UTF-8, so it ends as Latin1.
    return bytes.isValidUtf8() ? ScriptEncoding::Utf8 : ScriptEncoding::Latin1;
}

QByteArrayView scriptMark(ScriptEncoding encoding)
{
    switch (encoding) {
    case ScriptEncoding::Utf8WithMark: return kUtf8Mark;
    case ScriptEncoding::Utf16LE: return kUtf16LEMark;
    case ScriptEncoding::Utf16BE: return kUtf16BEMark;
    case ScriptEncoding::Utf8:
    case ScriptEncoding::Latin1: break;
    }
    return {};
}

QString decodeScript(QByteArrayView bytes, ScriptEncoding encoding)
{
    // The encoding's mark is assumed to start the bytes, as scriptEncodingOf ensures. Utf8 and
    // Latin1 have an empty mark, so nothing is cut.
    const QByteArrayView text = bytes.sliced(scriptMark(encoding).size());
    QString decoded;
    switch (encoding) {
    case ScriptEncoding::Utf8:
    case ScriptEncoding::Utf8WithMark:
        // The success flag is ignored: an encoding chosen by scriptEncodingOf has already passed
        // the strict decode.
        decode(text, QStringConverter::Utf8, decoded);
        break;
    case ScriptEncoding::Utf16LE:
        decode(text, QStringConverter::Utf16LE, decoded);
        break;
    case ScriptEncoding::Utf16BE:
        decode(text, QStringConverter::Utf16BE, decoded);
        break;
    case ScriptEncoding::Latin1:
        decoded = QString::fromLatin1(text);
        break;
    }
    return decoded;
}

ScriptFileText readScriptFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        fail(file.errorString());
    ScriptFileText result;
    result.encoding = scriptEncodingOf(bytes);
    result.text = decodeScript(bytes, result.encoding);
    return result;
}

void writeScriptFile(const QString &path, const QString &text, ScriptEncoding encoding)
{
    QByteArray bytes = scriptMark(encoding).toByteArray();
    switch (encoding) {
    case ScriptEncoding::Utf8WithMark:
    case ScriptEncoding::Utf8:
        bytes += encode(text, QStringConverter::Utf8);
        break;
    case ScriptEncoding::Utf16LE:
        bytes += encode(text, QStringConverter::Utf16LE);
        break;
    case ScriptEncoding::Utf16BE:
        bytes += encode(text, QStringConverter::Utf16BE);
        break;
    case ScriptEncoding::Latin1: {
        // The Latin-1 mark is empty, so bytes is simply replaced. A single character at or above
        // 256, such as U+20AC, sends the whole text out as UTF-8.
        const bool fits = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 256; });
        bytes = fits ? text.toLatin1() : text.toUtf8();
        break;
    }
    }
    try {
        // The write helper's own error type is turned into the std::runtime_error this file
        // throws.
        files::writeWholeFile(path, bytes);
    } catch (const files::FileWriteError &e) {
        fail(e.message());
    }
}

LineEnd detectLineEnd(const QString &text)
{
    return firstLineEnd(text.constData(), text.size());
}

LineEnd detectLineEnd(QByteArrayView bytes)
{
    return firstLineEnd(bytes.data(), bytes.size());
}
