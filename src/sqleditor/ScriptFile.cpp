#include "sqleditor/ScriptFile.h"

#include "files/AtomicFile.h"

#include <QFile>
#include <algorithm>
#include <QStringDecoder>
#include <QStringEncoder>
#include <stdexcept>

namespace {

const QByteArray kUtf8Mark("\xEF\xBB\xBF");
const QByteArray kUtf16LEMark("\xFF\xFE");
const QByteArray kUtf16BEMark("\xFE\xFF");

[[noreturn]] void fail(const QString &reason)
{
    throw std::runtime_error(reason.toStdString());
}

// A strict decode: false when the bytes are not that encoding.
bool decode(const QByteArray &bytes, QStringConverter::Encoding encoding, QString &text)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    text = decoder.decode(bytes);
    return !decoder.hasError();
}

} // namespace

ScriptFileText readScriptFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        fail(file.errorString());

    ScriptFileText result;
    if (bytes.startsWith(kUtf8Mark)) {
        result.encoding = ScriptEncoding::Utf8WithMark;
        result.text = QString::fromUtf8(bytes.mid(kUtf8Mark.size()));
    } else if (bytes.startsWith(kUtf16LEMark)
               && decode(bytes.mid(2), QStringConverter::Utf16LE, result.text)) {
        result.encoding = ScriptEncoding::Utf16LE;
    } else if (bytes.startsWith(kUtf16BEMark)
               && decode(bytes.mid(2), QStringConverter::Utf16BE, result.text)) {
        result.encoding = ScriptEncoding::Utf16BE;
    } else if (decode(bytes, QStringConverter::Utf8, result.text)) {
        result.encoding = ScriptEncoding::Utf8;
    } else {
        result.encoding = ScriptEncoding::Latin1;
        result.text = QString::fromLatin1(bytes);
    }
    return result;
}

void writeScriptFile(const QString &path, const QString &text, ScriptEncoding encoding)
{
    QByteArray bytes;
    switch (encoding) {
    case ScriptEncoding::Utf8WithMark:
        bytes = kUtf8Mark + text.toUtf8();
        break;
    case ScriptEncoding::Utf16LE:
        bytes = kUtf16LEMark + QStringEncoder(QStringConverter::Utf16LE).encode(text);
        break;
    case ScriptEncoding::Utf16BE:
        bytes = kUtf16BEMark + QStringEncoder(QStringConverter::Utf16BE).encode(text);
        break;
    case ScriptEncoding::Latin1: {
        const bool fits = std::all_of(text.cbegin(), text.cend(),
                                      [](QChar c) { return c.unicode() < 256; });
        bytes = fits ? text.toLatin1() : text.toUtf8();
        break;
    }
    case ScriptEncoding::Utf8:
        bytes = text.toUtf8();
        break;
    }
    try {
        files::writeWholeFile(path, bytes);
    } catch (const files::FileWriteError &e) {
        fail(e.message());
    }
}

LineEnd detectLineEnd(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n')
            return LineEnd::Lf;
        if (text[i] == u'\r')
            return i + 1 < text.size() && text[i + 1] == u'\n' ? LineEnd::CrLf : LineEnd::Cr;
    }
    return LineEnd::Lf;
}
